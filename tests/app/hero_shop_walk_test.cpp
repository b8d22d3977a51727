// The fighter shop walked through by the real executable, headless, as a player would: from the
// menu into the shop, a scroll, a fighter into slot 2, a paid level, a fragment unlock, a video
// unlock, a gem rank-up into the celebration, the rank pages, and back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/paths.h"
#include "support/run_exe.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

using test::runExe;

// The steps form one chain, so their order matters. The 3000 coins still stand after the coach
// mark's free level, and the paid level takes 500 and leaves 2500. The 400 gems stay untouched
// until the rank-up brings them to 0. The fragments of hero_3 are set to 10 twice, because the
// unlock spends the first ten and the rank-up needs ten more. The raw string keeps its line breaks
// as typed, so one source line is one script line.
constexpr const char* kWalk = R"(# the fighter shop, as a player walks through it
wait 6
expect-view MenuView
ads ready
wallet add coin 3000
wallet add gem 400
tap UIRoot/ViewManager/MenuView/Left/Shop
wait 1.5
expect-view ShopView
expect UIRoot/ViewManager/ShopView/Hero/Name "Vey Ardent"
# the first visit's coach mark: a free first level
tap UIRoot/ViewManager/ShopView/CoachMarks/Upgrade/Lifted/BtnUpgrade
wait 1
expect-pref hero.veylevel 1
expect-wallet coin 3000
# scroll to another fighter and back
tap UIRoot/ViewManager/ShopView/Roster/Content/Card3
wait 1.5
expect UIRoot/ViewManager/ShopView/Hero/Name "Tarn Kestrel"
tap UIRoot/ViewManager/ShopView/Roster/Content/Card0
wait 1.5
expect UIRoot/ViewManager/ShopView/Hero/Name "Vey Ardent"
# fighter 0 into slot 2: it leaves slot 1 and the P2 marker moves onto its card
tap UIRoot/ViewManager/ShopView/Selectors/Slot2/Frame
wait 1.5
tap UIRoot/ViewManager/ShopView/Roster/Content/Card2
wait 1.5
tap UIRoot/ViewManager/ShopView/Roster/Content/Card0
wait 1.5
expect UIRoot/ViewManager/ShopView/Actions/BtnSelect/Label Select
tap UIRoot/ViewManager/ShopView/Actions/BtnSelect
expect-pref player.current2 0
expect-pref player.current -1
expect UIRoot/ViewManager/ShopView/Roster/Content/Card0/MarkerP2/Label P2
expect UIRoot/ViewManager/ShopView/Actions/BtnSelect/Label Selected
# a paid level: rank e at level 1 costs 500 coins
tap UIRoot/ViewManager/ShopView/Actions/BtnUpgrade
wait 0.5
expect-pref hero.veylevel 2
expect-wallet coin 2500
tap UIRoot/ViewManager/ShopView/Features/Announcement
# fighter 3 unlocks for 10 fragments once the campaign reaches level 1.6
set-pref hero_3 10
set-pref campaign.target.level 5
tap UIRoot/ViewManager/ShopView/Roster/Content/Card3
wait 1.5
expect UIRoot/ViewManager/ShopView/Actions/BtnBuyFragment/Label UNLOCK
tap UIRoot/ViewManager/ShopView/Actions/BtnBuyFragment
wait 0.5
expect-pref hero.tarnunlock 1
expect-pref hero_3 0
wait 2
# fighter 1 unlocks for one rewarded video
tap UIRoot/ViewManager/ShopView/Roster/Content/Card1
wait 1.5
tap UIRoot/ViewManager/ShopView/Actions/BtnUnlockAds
wait 7
expect-pref hero.orrinunlock 1
wait 2
# fighter 3 evolves for 400 gems and 10 fragments, into the celebration
set-pref hero_3 10
tap UIRoot/ViewManager/ShopView/Roster/Content/Card3
wait 1.5
tap UIRoot/ViewManager/ShopView/Actions/BtnRankup
wait 1
tap UIRoot/DialogManager/PopupRankup/Content/ByGems/BtnRankup
wait 0.6
wait 2
expect-pref hero.tarn.rankuped 1
expect-pref hero_3 0
expect-wallet gem 0
tap UIRoot/DialogManager/PopupUnlock/BtnBack
wait 1
# the rank pages
tap UIRoot/ViewManager/ShopView/Hero/BtnInfoRank
wait 1
expect UIRoot/DialogManager/InforRankDialog/Content/Name "TARN KESTREL"
tap UIRoot/DialogManager/InforRankDialog/Content/BtnNext
wait 0.7
tap UIRoot/DialogManager/InforRankDialog/Content/BtnPrev
wait 0.7
tap UIRoot/DialogManager/InforRankDialog/Content/BtnBack
wait 0.5
# back to the menu
tap UIRoot/ViewManager/ShopView/BtnBack
wait 1.5
expect-view MenuView
)";

// Two runs share one data folder: the first only writes preferences and quits, and the second
// plays the walk on top of what was saved. Doing both in one script would set the gift flags after
// the menu had begun to start up.
TEST(HeroShopWalk, AFreshPlayerUnlocksUpgradesAndEvolvesFightersInTheShop) {
  testsupport::ScratchFolder scratch;
  const fs::path& dir = scratch.path();
  // The day's login gifts taken, or the calendar opens over the menu.
  std::ofstream(dir / "first.txt") << "set-pref vask.first 1\nset-pref isCollectDailyGift 1\nset-pref "
                                      "isCollectNextDailyGiftByAds 1\nquit\n";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file, so the whole script is on disk before the executable reads it.
  std::ofstream(dir / "walk.txt") << kWalk;
  // Ends with the script option and a space, so a run has only to append the path of its own
  // script.
  const std::string data = " --headless --data-dir " + dir.string() + " --script ";
  const test::ExeRun first = runExe(data + (dir / "first.txt").string());
  // Fatal, because the walk relies on the flags stored here; without them it would stop at the
  // menu with a misleading message.
  ASSERT_EQ(first.status, 0) << first.output;
  const test::ExeRun walk = runExe(data + (dir / "walk.txt").string());
  EXPECT_EQ(walk.status, 0) << walk.output;
  // Checked apart from the status, so a run that returns zero without printing this text still
  // fails. The status check above does not stop the test, so both results are reported.
  EXPECT_NE(walk.output.find("exit 0"), std::string::npos) << walk.output;
}

}  // namespace
