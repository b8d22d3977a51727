#!/bin/sh
# usage: collection_screenshots.sh BINARY OUTDIR [LANG]: the fighter shop, the rank-up dialog and the
# unlock celebration along the fighter shop's walk, in a window (run it under xvfb-run at 1280x720)
B=$1; O=$2; L=${3:-en}
mkdir -p "$O"; D="$O/data-$L"; rm -rf "$D"
printf 'set-pref vask.first 1\nset-pref isCollectDailyGift 1\nset-pref isCollectNextDailyGiftByAds 1\nquit\n' > "$O/first.txt"
"$B" --headless --language "$L" --data-dir "$D" --script "$O/first.txt" >/dev/null 2>&1
sed "s#OUT#$O#g; s#LANG#$L#g" <<'WALK' > "$O/walk-$L.txt"
# the fighter shop, as a player walks through it
wait 6
ads ready
wallet add coin 3000
wallet add gem 400
tap UIRoot/ViewManager/MenuView/Left/Shop
wait 1.5
screenshot OUT/fighter-shop-LANG.png
wait 1.5
# the first visit's coach mark: a free first level
tap UIRoot/ViewManager/ShopView/CoachMarks/Upgrade/Lifted/BtnUpgrade
wait 1
# scroll to another fighter and back
tap UIRoot/ViewManager/ShopView/Roster/Content/Card3
wait 1.5
tap UIRoot/ViewManager/ShopView/Roster/Content/Card0
wait 1.5
# fighter 0 into slot 2: it leaves slot 1 and the P2 marker moves onto its card
tap UIRoot/ViewManager/ShopView/Selectors/Slot2/Frame
wait 1.5
tap UIRoot/ViewManager/ShopView/Roster/Content/Card2
wait 1.5
tap UIRoot/ViewManager/ShopView/Roster/Content/Card0
wait 1.5
tap UIRoot/ViewManager/ShopView/Actions/BtnSelect
# a paid level: rank e at level 1 costs 500 coins
tap UIRoot/ViewManager/ShopView/Actions/BtnUpgrade
wait 0.5
tap UIRoot/ViewManager/ShopView/Features/Announcement
# fighter 3 unlocks for 10 fragments once the campaign reaches level 1.6
set-pref hero_3 10
set-pref campaign.target.level 5
tap UIRoot/ViewManager/ShopView/Roster/Content/Card3
wait 1.5
tap UIRoot/ViewManager/ShopView/Actions/BtnBuyFragment
wait 0.5
wait 2
# fighter 1 unlocks for one rewarded video
tap UIRoot/ViewManager/ShopView/Roster/Content/Card1
wait 1.5
tap UIRoot/ViewManager/ShopView/Actions/BtnUnlockAds
wait 7
wait 2
# fighter 3 evolves for 400 gems and 10 fragments, into the celebration
set-pref hero_3 10
tap UIRoot/ViewManager/ShopView/Roster/Content/Card3
wait 1.5
tap UIRoot/ViewManager/ShopView/Actions/BtnRankup
wait 1
screenshot OUT/rankup-dialog-LANG.png
tap UIRoot/DialogManager/PopupRankup/Content/ByGems/BtnRankup
wait 0.6
wait 2
wait 1
screenshot OUT/celebration-LANG.png
tap UIRoot/DialogManager/PopupUnlock/BtnBack
wait 1
# the rank pages
tap UIRoot/ViewManager/ShopView/Hero/BtnInfoRank
wait 1
tap UIRoot/DialogManager/InforRankDialog/Content/BtnNext
wait 0.7
tap UIRoot/DialogManager/InforRankDialog/Content/BtnPrev
wait 0.7
tap UIRoot/DialogManager/InforRankDialog/Content/BtnBack
wait 0.5
# back to the menu
tap UIRoot/ViewManager/ShopView/BtnBack
wait 1.5
quit
WALK
"$B" --window --size 1280x720 --language "$L" --data-dir "$D" --script "$O/walk-$L.txt" > "$O/walk-$L.log" 2>&1
