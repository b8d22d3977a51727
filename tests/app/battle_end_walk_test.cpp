// The end of a fight and the trial fight walked through by the real executable, headless: the
// lucky cards after a first campaign clear and the free wheel after a campaign defeat, as the
// HUD shows them, each prize credited once (also across the next start); the fighter shop's
// trial into a battle and back, the player's own fighter restored after a finished trial, a
// trial left through the pause screen and a trial stopped by a quit.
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

const std::string kDialogs = "UIRoot/DialogManager/";
const std::string kShop = "UIRoot/ViewManager/ShopView/";
const std::string kLucky = "InGameGUI/PopupLuckyCard/";
const std::string kWheel = "InGameGUI/PopupFreeSpin/";
constexpr int kFighters = 20;

class BattleEndWalk : public ::testing::Test {
 protected:
  // The day's gifts taken and the shop's coach mark seen, or they cover the walk.
  void SetUp() override {
    std::ofstream(dir / "remote_config.json") << R"({"show_button_try": "1"})";  // the shop's Try button
    const auto first = run("first",
                           "set-pref vask.first 1\nset-pref isCollectDailyGift 1\n"
                           "set-pref isCollectNextDailyGiftByAds 1\nset-pref ShopView 2\nwait 8\nquit\n");
    ASSERT_EQ(first.status, 0) << first.output;
  }

  test::ExecutableRun run(const std::string& name, const std::string& body) {
    const fs::path script = dir / (name + ".txt");
    std::ofstream(script) << body;
    return test::runExecutable("--headless --language en --seed 7 --data-dir " + dir.string() + " --script " +
                               script.string());
  }

  /// Every fighter's fragments, the coins and the owed-rewards record as saved.
  struct Saved {
    int fragments = 0;
    int zeni = 0;
    std::string owed;
  };
  Saved saved() {
    engine::Preferences prefs(std::make_unique<engine::SqlitePrefsBackend>((dir / "prefs.db").string()));
    Saved s;
    for (int f = 0; f < kFighters; ++f) s.fragments += prefs.getInt("hero_" + std::to_string(f), 0);
    const engine::Json save = engine::parseJson(prefs.getString("SAVE_GAME_DATA"));
    if (save.is_object() && save.contains("zeni")) s.zeni = save["zeni"].get<int>();
    s.owed = prefs.getString("rewards.owed");
    return s;
  }

  /// A start that only waits: whatever a stop left owed is credited now.
  void restart() {
    const auto again = run("again", "wait 8\nquit\n");
    ASSERT_EQ(again.status, 0) << again.output;
  }

  fs::path dir = testsupport::scratchFolderOfTest("data");
};

/// Taps a lucky card's button, waits for its card dialog's face (2 fragments) and closes it.
std::string openCard(const std::string& button, const std::string& seconds) {
  return "tap " + kLucky + "Cards/" + button + "\nwait " + seconds + "\nexpect " + kDialogs +
         "PopupShowCardHero/Card/Value x2\ntap " + kDialogs + "PopupShowCardHero/Close\nwait 0.5\n";
}

TEST_F(BattleEndWalk, AFirstClearsLuckyCardsPayTheFreeAndTheVideoCardOnce) {
  const Saved before = saved();
  const std::string fight =
      "wait 8\n"
      "set-pref campaign.target.level 6\n"
      "# a first clear of level 7 of chapter 1 (the bot wins with this seed)\n"
      "fight campaign 1 0 6\n"
      "wait 100\n";
  const std::string close = "tap " + kLucky +
                            "Close\n"
                            "# the win popup follows\n"
                            "wait 4\n"
                            "expect InGameGUI/PopupWin/Content/Title VICTORY!\n";
  const auto walk = run("walk", fight + openCard("Card0/Free", "2.5") + openCard("Card1/Video", "8") + close);
  ASSERT_EQ(walk.status, 0) << walk.output;
  EXPECT_EQ(saved().fragments, before.fragments + 4) << "two cards of 2 fragments";
  restart();
  const Saved after = saved();
  EXPECT_EQ(after.fragments, before.fragments + 4) << "nothing credited twice at the next start";
  EXPECT_TRUE(after.owed.empty() || after.owed == "[]" || after.owed == "{}") << after.owed;
}

TEST_F(BattleEndWalk, ADefeatsFreeWheelPaysItsChaptersCoinsOnceAndStopsAtTheDailyCap) {
  const Saved before = saved();
  const auto walk = run("walk",
                        "wait 8\n"
                        "set-pref campaign.target.level 6\n"
                        "# a defeat in chapter 10 (the draws offer the wheel with this seed)\n"
                        "fight campaign 1 9 10\n"
                        "wait 100\n"
                        "tap " +
                            kWheel +
                            "Content/Video\n"
                            "wait 13\n"
                            "expect-pref remaining.freespin 1\n"
                            "expect " +
                            kDialogs +
                            "BuyZeniDialog/Content/Title YOU GOT\n"
                            "wait 2.5\n"
                            "tap " +
                            kDialogs +
                            "BuyZeniDialog/Content/Exit\n"
                            "# the wheel closes by itself; the lose popup follows\n"
                            "wait 6\n"
                            "expect InGameGUI/PopupLose/Content/Title DEFEAT\n");
  ASSERT_EQ(walk.status, 0) << walk.output;
  const int won = saved().zeni - before.zeni;
  EXPECT_GE(won, 46000);
  EXPECT_LE(won, 49000);
  EXPECT_EQ(won % 1000, 0);
  restart();
  EXPECT_EQ(saved().zeni - before.zeni, won) << "nothing credited twice at the next start";

  // The day's fifth video used: the same defeat goes straight on to the lose popup.
  const auto capped = run("capped",
                          "wait 8\n"
                          "set-pref remaining.freespin 5\n"
                          "fight campaign 1 9 10\n"
                          "wait 100\n"
                          "expect InGameGUI/PopupLose/Content/Title DEFEAT\n");
  EXPECT_EQ(capped.status, 0) << capped.output;
}

/// From the menu into the shop, onto fighter 3 (locked), and into its trial, played by a bot or
/// by nobody (a fight that goes on until the player leaves it).
std::string intoTrial(bool bot) {
  return "wait 6\n"
         "expect-view MenuView\n"
         "tap UIRoot/ViewManager/MenuView/Left/Shop\n"
         "wait 1.5\n"
         "tap " +
         kShop +
         "Roster/Content/Card3\n"
         "wait 1.5\n"
         "expect " +
         kShop + "Hero/Name \"Tarn Kestrel\"\n" + (bot ? "bot 1\n" : "") + "tap " + kShop +
         "Actions/BtnTrial\n"
         "wait 5\n"
         "expect-scene Battle\n"
         "expect-pref player.current 3\n"
         "expect-pref player.cache 0\n";
}

TEST_F(BattleEndWalk, ATrialGoesFromTheShopIntoABattleAndBackWithThePlayersOwnFighter) {
  struct Case {
    const char* name;
    bool bot;
    std::string leave;  ///< how the trial ends
    const char* view;   ///< where the player lands
  };
  const Case cases[] = {
      {"finished", true, "wait 120\n", "ShopView"},
      {"left from the pause screen", false,
       "wait 4\ntap InGameGUI/MenuBtn\nwait 1\ntap UIRoot/ViewManager/PauseView/Content/Exit\nwait 6\n",
       "MenuView"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string walk = intoTrial(c.bot) + c.leave + "expect-view " + c.view + "\n" +
                       "expect-pref player.current 0\n"
                       "expect-pref player.cache -1\n";
    if (std::string(c.view) == "ShopView") walk += "expect " + kShop + "Hero/Name \"Tarn Kestrel\"\n";
    const auto r = run("trial", walk);
    EXPECT_EQ(r.status, 0) << r.output;
  }

  // Stopped in the middle of the trial: the next start gives the player's fighter back.
  const auto stopped = run("stopped", intoTrial(false) + "wait 3\nquit\n");
  ASSERT_EQ(stopped.status, 0) << stopped.output;
  const auto next = run("next", "wait 8\nexpect-pref player.current 0\nexpect-pref player.cache -1\n");
  EXPECT_EQ(next.status, 0) << next.output;
}

}  // namespace
