#!/bin/sh
# usage: road_screenshots.sh BINARY OUTDIR [LANG]: the campaign road at 1280x720 in one language
# (default en): the VS screen, the win popup (before and after No thanks), the lose popup (a new
# player's and a later one's), both popups' coach marks, the piggy-bank dialog and the
# item-received dialog its purchase opens. Headless runs on the fixed
# step draw the same picture offscreen, so a fight takes seconds, not minutes.
set -e
B=$1; O=$2; L=${3:-en}
mkdir -p "$O"
RUN="$B --headless --size 1280x720 --language $L"
# A returning player (the first-launch fight won, the day's gifts taken, every sale offer bought
# so none covers the menu) in a fresh data folder.
first() {
  rm -rf "$1"
  {
    printf 'set-pref vask.first 1\nset-pref unlock_hero_tut 1\nset-pref isCollectDailyGift 1\nset-pref isCollectNextDailyGiftByAds 1\n'
    printf 'set-pref OnBuyPackRemoveAds 1\nset-pref StarterPack 1\nset-pref PopupComboBragoG5 1\nset-pref OnBuyPackGem 4\n'
    for page in 0 1 2 3 4 5 6 7 8 9 10; do printf 'set-pref combo.pack%s 1\n' "$page"; done
    printf '%b' "$2"
    printf 'quit\n'
  } > "$O/first-$L.txt"
  $RUN --data-dir "$1" --script "$O/first-$L.txt" >/dev/null 2>&1
}
TO_FIGHT='wait 8\ntap UIRoot/ViewManager/MenuView/Right/Play\nwait 2\ntap UIRoot/ViewManager/SelectMapView/BGContent/Map/Levels_Map_0/Nodes/Lv0_15\nwait 1\ntap UIRoot/DialogManager/BoosterDialog3vs3/Content/Play\n'
# A first clear deals the lucky cards before the win popup: the free one is taken.
LUCKY='tap InGameGUI/PopupLuckyCard/Cards/Card0/Free\nwait 2.5\ntap UIRoot/DialogManager/PopupShowCardHero/Close\nwait 0.5\ntap InGameGUI/PopupLuckyCard/Close\nwait 4\n'
# The very first clear then offers a fighter for a video; its close control comes after 2 s.
GIFT='wait 4\nscreenshot %s/gift-%s.png\ntap InGameGUI/PopupUnlockByAds/Content/BtnExit\nwait 4\n'

first "$O/data-win-$L"
printf "bot 3\n${TO_FIGHT}wait 1.5\nscreenshot %s/vs-%s.png\nwait 203.5\n${LUCKY}${GIFT}screenshot %s/win-%s.png\ntap InGameGUI/PopupWin/Content/Offer/BtnNoThank\nwait 5\nscreenshot %s/win-claimed-%s.png\nquit\n" \
  "$O" "$L" "$O" "$L" "$O" "$L" "$O" "$L" > "$O/win-$L.txt"
$RUN --data-dir "$O/data-win-$L" --script "$O/win-$L.txt" > "$O/win-$L.log" 2>&1

first "$O/data-lose-$L"
printf "${TO_FIGHT}wait 256\nscreenshot %s/lose-%s.png\nquit\n" "$O" "$L" > "$O/lose-$L.txt"
$RUN --data-dir "$O/data-lose-$L" --script "$O/lose-$L.txt" > "$O/lose-$L.log" 2>&1

# The same defeat of a player at level 1-4: every way to get stronger, and the piggy bank.
first "$O/data-lose-later-$L" 'set-pref campaign.target.level 3\n'
printf "${TO_FIGHT}wait 256\nscreenshot %s/lose-later-%s.png\nquit\n" "$O" "$L" > "$O/lose-later-$L.txt"
$RUN --data-dir "$O/data-lose-later-$L" --script "$O/lose-later-$L.txt" > "$O/lose-later-$L.log" 2>&1

# Coach marks: the first clear of 1-5 opens the talents and points at Home; a later player's
# defeat whose first fighter can level up points at Upgrade.
first "$O/data-talents-$L" 'set-pref campaign.target.level 4\nset-pref storymode.level.4.dif.0.map0 1\n'
printf "bot 3\n${TO_FIGHT}" | sed 's|Nodes/Lv0_15|Nodes/Lv4_51_Boss|' > "$O/talents-$L.txt"
printf "wait 205\n${LUCKY}tap InGameGUI/PopupWin/Content/Offer/BtnNoThank\nwait 5\nscreenshot %s/win-talents-%s.png\nquit\n" "$O" "$L" >> "$O/talents-$L.txt"
$RUN --data-dir "$O/data-talents-$L" --script "$O/talents-$L.txt" > "$O/talents-$L.log" 2>&1
first "$O/data-coach-$L" 'set-pref campaign.target.level 3\nset-pref hero_0 10\nwait 8\nwallet add coin 5000\n'
printf "${TO_FIGHT}wait 256\nscreenshot %s/lose-coach-%s.png\nquit\n" "$O" "$L" > "$O/coach-$L.txt"
$RUN --data-dir "$O/data-coach-$L" --script "$O/coach-$L.txt" > "$O/coach-$L.log" 2>&1

# The jar as campaign wins would have left it: full at rank 0, from level 3 on (the dialog opens
# from the menu's piggy button).
first "$O/data-piggy-$L" 'set-pref campaign.target.level 2\n'
sqlite3 "$O/data-piggy-$L/prefs.db" "INSERT OR REPLACE INTO prefs (key, kind, sval) VALUES ('com.piggybank.data', 2, '{\"isLevelUnlock\":false,\"isOnBuy\":false,\"iRank\":0,\"isCurrenScore\":500,\"isScoreFull\":2500,\"Xvalue\":5,\"isScore\":2500}');"
P=UIRoot/DialogManager/PiggyBankDialog/Content
printf "wait 8\ntap UIRoot/ViewManager/MenuView/Bottom/PiggyBank\nwait 2.5\nscreenshot %s/piggy-%s.png\ntap $P/Buy\nwait 0.5\npurchase buy\nwait 1\nscreenshot %s/item-received-%s.png\nwait 2\nscreenshot %s/item-received-landed-%s.png\nquit\n" \
  "$O" "$L" "$O" "$L" "$O" "$L" > "$O/piggy-$L.txt"
$RUN --data-dir "$O/data-piggy-$L" --script "$O/piggy-$L.txt" > "$O/piggy-$L.log" 2>&1
