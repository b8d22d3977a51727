#!/bin/sh
# usage: progression_screenshots.sh BINARY OUTDIR [LANG]: the talents, the conversion and the casino of a
# player a few chapters in, in a window (run it under xvfb-run at 1280x720)
B=$1; O=$2; L=${3:-en}
mkdir -p "$O"; D="$O/data-$L"; rm -rf "$D"
printf 'set-pref vask.first 1\nset-pref isCollectDailyGift 1\nset-pref isCollectNextDailyGiftByAds 1\nwait 8\nset-pref campaign.target.level 6\nset-pref tutorial_convert 2\nwallet add coin 30000\nwallet add gem 2000\nquit\n' > "$O/first.txt"
"$B" --headless --language "$L" --data-dir "$D" --script "$O/first.txt" >/dev/null 2>&1
M=UIRoot/ViewManager/MenuView/Left
G=UIRoot/DialogManager
cat > "$O/walk-$L.txt" <<WALK
wait 8
# a returning player's first menu offers the fighter-14 pack and a sale
tap $G/PackBragoG5/Content/Close
wait 0.5
tap $G/PackCombo/Content/Close
wait 0.5
tap $M/Talent
wait 1.5
screenshot $O/talents-$L.png
tap $G/PopupTalent/Content/Close
wait 0.5
tap $M/Convert
wait 1.5
screenshot $O/conversion-$L.png
tap $G/PopupConvert/Content/Back
wait 0.5
tap $M/Casino
wait 1.5
screenshot $O/casino-$L.png
quit
WALK
"$B" --window --size 1280x720 --language "$L" --data-dir "$D" --script "$O/walk-$L.txt" > "$O/walk-$L.log" 2>&1
