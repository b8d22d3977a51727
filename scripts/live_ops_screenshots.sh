#!/bin/sh
# Screenshots at 1280x720 of the live-operations screens of a new player's first visit, in English,
# Thai and Vietnamese: the gifts dialog's three tabs, the quests panel's two tabs, the battle pass.
#   scripts/live_ops_screenshots.sh [EXECUTABLE] [OUT_FOLDER]
set -e
exe=${1:-build/dev/auraclash}
out=${2:-live-ops-screenshots}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
gifts=UIRoot/DialogManager/OnlineAndFreeDialog/Content
menu=UIRoot/ViewManager/MenuView
for lang in en th vi; do
  data="$work/$lang"
  # Every sale offer taken: leaving the daily tab after its gift would open them over the dialog.
  {
    printf 'set-pref vask.first 1\nset-pref OnBuyPackRemoveAds 1\nset-pref PopupComboBragoG5 1\n'
    for page in 0 1 2 3 4 5 6 7 8 9 10; do printf 'set-pref combo.pack%s 1\n' "$page"; done
    printf 'quit\n'
  } > "$work/first.txt"
  "$exe" --headless --language "$lang" --data-dir "$data" --script "$work/first.txt" > /dev/null
  cat > "$work/shots.txt" <<SCRIPT
wait 10.5
tap UIRoot/DialogManager/BuyZeniDialog/Content/Exit
wait 1
screenshot $out/gifts_daily_$lang.png
tap $gifts/Tabs/TabOnline
wait 1
screenshot $out/gifts_online_$lang.png
tap $gifts/Tabs/TabFree
wait 1
screenshot $out/gifts_free_$lang.png
tap $gifts/Close
wait 1
tap $menu/Left/Quests
wait 1
screenshot $out/quests_daily_$lang.png
tap $menu/QuestsPanel/Window/Tabs/TabAchievements
wait 1
screenshot $out/quests_achievements_$lang.png
tap $menu/QuestsPanel/Window/Close
wait 1
tap $menu/Left/BattlePass
wait 2
screenshot $out/battle_pass_$lang.png
SCRIPT
  "$exe" --headless --size 1280x720 --language "$lang" --data-dir "$data" --script "$work/shots.txt" > /dev/null
done
echo "screenshots in $out"
