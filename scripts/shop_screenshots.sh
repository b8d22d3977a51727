#!/bin/sh
# usage: shop_screenshots.sh BINARY OUTDIR [LANG]: the shop's panels, the pack dialog and the combo offer, in a window (run it under xvfb-run at 1280x720)
B=$1; O=$2; L=${3:-en}
mkdir -p "$O"; D="$O/data-$L"; rm -rf "$D"
printf 'set-pref vask.first 1\nset-pref isCollectDailyGift 1\nset-pref isCollectNextDailyGiftByAds 1\nquit\n' > "$O/first.txt"
"$B" --headless --language $L --data-dir "$D" --script "$O/first.txt" >/dev/null 2>&1
S=UIRoot/DialogManager/PopupIAP/
{
  printf 'wait 8\ntap UIRoot/ViewManager/MenuView/TopUIMenu/Gem\nwait 1\nscreenshot %s/shop-gems-%s.png\n' "$O" $L
  for t in Packs Coins Chests Shards; do printf 'tap %sTabs/%s\nwait 1\nscreenshot %s/shop-%s-%s.png\n' $S $t "$O" $t $L; done
  printf 'tap %sTabs/Packs\nwait 0.5\ntap %sContent/Packs/Supply/Buy\nwait 0.5\npurchase buy\nwait 1.5\nscreenshot %s/pack-dialog-%s.png\nquit\n' $S $S "$O" $L
} > "$O/shop-$L.txt"
"$B" --window --size 1280x720 --language $L --data-dir "$D" --script "$O/shop-$L.txt" > "$O/shop-$L.log" 2>&1
printf 'wait 8\ntap UIRoot/ViewManager/MenuView/Offers/SaleHero\nwait 1\nscreenshot %s/combo-%s.png\nquit\n' "$O" $L > "$O/combo-$L.txt"
"$B" --window --size 1280x720 --language $L --data-dir "$D" --script "$O/combo-$L.txt" > "$O/combo-$L.log" 2>&1
