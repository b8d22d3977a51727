// A player's first day of live operations through the real executable, headless: the login
// calendar's gifts, an online gift after four minutes of play and its video twin, a free gift by
// video, the quests panel's login mission and online-gift mission; then, later that day, a medal
// milestone, an achievement and the battle pass from the menu (its first node and a skip).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/json.h"
#include "engine/prefs.h"
#include "support/executable_run.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

// Writes the body under the given name in the data folder and runs the executable on that same
// folder, so preferences saved by one script are there for the next. The language is fixed because
// the scripts compare English labels such as COMPLETED.
test::ExecutableRun runScript(const fs::path& dir, const std::string& name, const std::string& body) {
  std::ofstream(dir / name) << body;
  return test::runExecutable("--headless --language en --data-dir " + dir.string() + " --script " +
                             (dir / name).string());
}

// These prefixes end in a slash, so a script line appends just the child's path. The part after
// the slash may also carry the expected text, separated by a space.
const std::string kGifts = "UIRoot/DialogManager/OnlineAndFreeDialog/Content/";
const std::string kReward = "UIRoot/DialogManager/BuyZeniDialog/Content/";
const std::string kQuests = "UIRoot/ViewManager/MenuView/QuestsPanel/Window/";
const std::string kPass = "UIRoot/ViewManager/BattlePassView/";

/// The reward dialog's amount, then its close once the exit shows (or its claim after a video).
std::string takeReward(const std::string& value, const std::string& button = "Exit") {
  // For x500 this gives an expect line on the Value label, a wait of 2.5 seconds, a tap on Exit
  // and a wait of one second. The text ends with a newline, so the next command can be appended
  // directly. The amount is checked before the tap, while the dialog is still open.
  return "expect " + kReward + "Value " + value + "\nwait 2.5\ntap " + kReward + button + "\nwait 1\n";
}

// Three runs and one direct edit of the saved data share a folder: the first run sets flags, the
// morning run collects gifts, the edit stands in for further play, and the evening run spends the
// result. Later figures build on earlier ones, so changing one reward in the morning also moves
// the totals expected in the evening.
TEST(HeadlessLiveOps, TheFirstDaysGiftsMissionsAndBattlePass) {
  const testsupport::ScratchFolder data;
  const fs::path& dir = data.path();
  // Every sale offer taken: leaving the calendar after its gifts opens the offers still on sale.
  std::string offersTaken = "set-pref OnBuyPackRemoveAds 1\nset-pref PopupComboBragoG5 1\n";
  // Both ends are included, so this sets eleven flags, from combo.pack0 to combo.pack10.
  for (int page = 0; page <= 10; ++page) offersTaken += "set-pref combo.pack" + std::to_string(page) + " 1\n";
  // The flags have to be stored before the morning run starts, since that run meets the calendar,
  // and the offers behind it, straight after reaching the menu.
  ASSERT_EQ(runScript(dir, "first.txt", "set-pref vask.first 1\n" + offersTaken).status, 0);

  // The waits before the tap on Online0 add up to 242 seconds (8, 3.5, 6, 3.5, 1 and 220), just
  // past the four minutes the gift needs, so shortening an earlier wait can break that step. The
  // final 2525 coins are 500 from day 1, 500 from the online gift, 1000 from its twin, 500 from
  // the free gift, and 10 and 15 from the two missions. The x20 gift is not part of that sum.
  const test::ExecutableRun morning =
      runScript(dir, "morning.txt",
                "wait 8\n"
                "expect-view MenuView\n"
                "# the calendar opens by itself on the first visit and collects day 1 a second later\n"
                "expect-pref isCollectDailyGift 1\n" +
                    takeReward("x500") +
                    "# tomorrow's gift, early, by video\n"
                    "ads ready 10\n"
                    "tap " +
                    kGifts +
                    "Daily/Week/Day2\n"
                    "wait 6\n"
                    "expect-pref isCollectNextDailyGiftByAds 1\n" +
                    takeReward("x20") +
                    "# four minutes of play open the first online gift\n"
                    "tap " +
                    kGifts +
                    "Tabs/TabOnline\n"
                    "wait 1\n"
                    "expect " +
                    kGifts +
                    "Online/Chain/Online1/Timer/Text 04:00\n"
                    "wait 220\n"
                    "tap " +
                    kGifts +
                    "Online/Chain/Online0\n"
                    "wait 0.5\n" +
                    takeReward("x500") + "expect " + kGifts +
                    "Online/Chain/Online2/Timer/Text 04:00\n"
                    "# its twin, by video\n"
                    "ads ready 10\n"
                    "tap " +
                    kGifts +
                    "Online/Twins/Video0\n"
                    "wait 6\n"
                    "expect-pref onlinereward.itemonline0 1\n" +
                    takeReward("x1000", "Claim") +
                    "# a free gift, one video each\n"
                    "tap " +
                    kGifts +
                    "Tabs/TabFree\n"
                    "wait 1\n"
                    "ads ready 10\n"
                    "tap " +
                    kGifts +
                    "Free/Gift0\n"
                    "wait 6\n"
                    "expect-pref freegift_0 1\n"
                    "expect-pref daily_freegift_0 1\n" +
                    takeReward("x500", "Claim") + "tap " + kGifts +
                    "Close\n"
                    "wait 1\n"
                    "# the quests panel: the login mission pays 10 coins and 10 medals\n"
                    "tap UIRoot/ViewManager/MenuView/Left/Quests\n"
                    "wait 1\n"
                    "tap " +
                    kQuests +
                    "Daily/List/Content/Task0/Claim\n"
                    "wait 0.5\n"
                    "expect-pref mission.all 1\n" +
                    takeReward("x10") + "expect " + kQuests +
                    "Daily/MedalCount 10/150\n"
                    "expect " +
                    kQuests +
                    "Daily/List/Content/Task0/Claim/Label COMPLETED\n"
                    "# the two online gifts made a mission of 15 medals\n"
                    "tap " +
                    kQuests +
                    "Daily/List/Content/Task6/Claim\n"
                    "wait 0.5\n" +
                    takeReward("x15") + "expect " + kQuests +
                    "Daily/MedalCount 25/150\n"
                    "expect UIRoot/ViewManager/MenuView/TopUIMenu/Coin/Value 2525\n");
  // Fatal, because the edit below parses records that this run must have saved.
  ASSERT_EQ(morning.status, 0) << morning.output;

  {
    // Later that day, as more play would have left it: five medals more, ten wheel spins, gems.
    engine::Preferences prefs(std::make_unique<engine::SqlitePrefsBackend>((dir / "prefs.db").string()));
    // The records are JSON text inside a preference, so they are parsed, changed and written back
    // whole, which keeps the fields not touched here.
    engine::Json pass = engine::parseJson(prefs.getString("kelvora.battlepass.data"));
    // Both counters rise by the same five, from 25 to 30. The evening reads that number in two
    // places: 30/150 on the quests panel and 30/50 on the battle pass.
    pass["dailyProgress"] = pass["dailyProgress"].get<int>() + 5;
    pass["progress"] = pass["progress"].get<int>() + 5;
    prefs.setString("kelvora.battlepass.data", pass.dump());
    engine::Json achievements = engine::parseJson(prefs.getString("com.marvundo.achivement"));
    // Taken by reference so that the change lands in the document itself, and matched by id so
    // that the order of the list does not matter. The ten spins are what the evening sees as 10/50
    // once the first stage is claimed.
    for (auto& note : achievements["achievementDataNotes"])
      if (note["achivementId"] == "CASINO") note["number"] = 10;
    prefs.setString("com.marvundo.achivement", achievements.dump());
    engine::Json save = engine::parseJson(prefs.getString("SAVE_GAME_DATA"));
    // An absolute value, not an addition, so gems won in the morning do not matter: 250 less the
    // skip's 200 leaves the 50 expected at the end.
    save["diamond"] = 250;
    prefs.setString("SAVE_GAME_DATA", save.dump());
    // The evening run reads the file, not this object, so the changes must be saved first. The
    // enclosing block then destroys the preferences and their database backend before the
    // executable opens the same file.
    ASSERT_TRUE(prefs.save());
  }

  // The coins start at the morning's 2525. The milestone adds 500 and the achievement 2000, making
  // 5025, and the first node's 1000 brings the 6025 checked after its claim. The pass has to be
  // opened after those two claims for that total to hold. The skip moves the target to 3 but
  // leaves the progress at 30/50, so the bar is read again afterwards to show that no medals were
  // spent.
  const test::ExecutableRun evening =
      runScript(dir, "evening.txt",
                "wait 8\n"
                "expect-view MenuView\n"
                "tap UIRoot/ViewManager/MenuView/Left/Quests\n"
                "wait 1\n"
                "# 30 medals open the first milestone\n"
                "expect " +
                    kQuests +
                    "Daily/MedalCount 30/150\n"
                    "tap " +
                    kQuests +
                    "Daily/MedalBar/Milestone0\n"
                    "wait 0.5\n"
                    "expect-pref mission.complete.id0 1\n" +
                    takeReward("x500") +
                    "# ten spins reached the wheel achievement's first stage\n"
                    "tap " +
                    kQuests +
                    "Tabs/TabAchievements\n"
                    "wait 1\n"
                    "tap " +
                    kQuests +
                    "Achievements/List/Content/Achievement2/Claim\n"
                    "wait 0.5\n" +
                    takeReward("x2000") + "expect " + kQuests +
                    "Achievements/List/Content/Achievement2/Progress 10/50\n"
                    "tap " +
                    kQuests +
                    "Close\n"
                    "wait 1\n"
                    "# the battle pass from the menu: node 0, then a skip for 200 gems\n"
                    "tap UIRoot/ViewManager/MenuView/Left/BattlePass\n"
                    "wait 2\n"
                    "expect-view BattlePassView\n"
                    "# the day's first view offers the premium pass\n"
                    "tap UIRoot/DialogManager/PopupPremiumPass/Content/Close\n"
                    "wait 0.5\n"
                    "expect " +
                    kPass +
                    "Info/Next/BarBack/Text 30/50\n"
                    "tap " +
                    kPass +
                    "Track/Content/Node0/Free/Claim\n"
                    "wait 2\n"
                    "expect " +
                    kPass +
                    "TopUIMenu/Coin/Value 6025\n"
                    "tap " +
                    kPass +
                    "Info/Skip\n"
                    "wait 0.5\n"
                    "tap " +
                    kPass +
                    "PopupBuySkip/Window/Yes\n"
                    "wait 0.5\n"
                    "expect " +
                    kPass +
                    "TopUIMenu/Gem/Value 50\n"
                    "expect " +
                    kPass +
                    "Info/Next/Target/Text 3\n"
                    "expect " +
                    kPass + "Info/Next/BarBack/Text 30/50\n");
  // Not fatal, as nothing follows; the output is attached so that a failing step can be found in
  // it.
  EXPECT_EQ(evening.status, 0) << evening.output;
}

}  // namespace
