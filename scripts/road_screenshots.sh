#!/bin/sh
# usage: road_screenshots.sh BINARY OUTDIR [LANG]: the VS screen, the campaign win popup (before and
# after No thanks) and the lose popup, each at 1280x720, by walks from the menu through fights
# (run it under xvfb-run at 1280x720; the fights take a few minutes of real time in a window)
B=$1; O=$2; L=${3:-en}
mkdir -p "$O"
first() {
  rm -rf "$1"
  printf 'set-pref vask.first 1\nset-pref isCollectDailyGift 1\nset-pref isCollectNextDailyGiftByAds 1\nset-pref OnBuyPackRemoveAds 1\nquit\n' > "$O/first.txt"
  "$B" --headless --language $L --data-dir "$1" --script "$O/first.txt" >/dev/null 2>&1
}
TO_FIGHT='wait 8\ntap UIRoot/ViewManager/MenuView/Right/Play\nwait 2\ntap UIRoot/ViewManager/SelectMapView/BGContent/Map/Levels_Map_0/Nodes/Lv0_15\nwait 1\ntap UIRoot/DialogManager/BoosterDialog3vs3/Content/Play\n'
first "$O/data-win-$L"
printf "bot 3\n${TO_FIGHT}wait 1.5\nscreenshot %s/vs-%s.png\nwait 203.5\nscreenshot %s/win-%s.png\ntap InGameGUI/PopupWin/Content/Offer/BtnNoThank\nwait 5\nscreenshot %s/win-claimed-%s.png\nquit\n" "$O" $L "$O" $L "$O" $L > "$O/win-$L.txt"
"$B" --window --size 1280x720 --language $L --data-dir "$O/data-win-$L" --script "$O/win-$L.txt" > "$O/win-$L.log" 2>&1
first "$O/data-lose-$L"
printf "${TO_FIGHT}wait 256\nscreenshot %s/lose-%s.png\nquit\n" "$O" $L > "$O/lose-$L.txt"
"$B" --window --size 1280x720 --language $L --data-dir "$O/data-lose-$L" --script "$O/lose-$L.txt" > "$O/lose-$L.log" 2>&1
