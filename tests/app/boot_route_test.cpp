#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "engine/prefs.h"
#include "shell/rewards/owed_rewards.h"
#include "support/paths.h"
#include "support/scratch.h"

namespace fs = std::filesystem;

namespace {

struct ExeRun {
  int status;
  std::string output;
};

ExeRun runScript(const fs::path& dataDir, const fs::path& script, const std::string& body) {
  std::ofstream(script) << body;
  const std::string cmd = test::executablePath() + " --headless --language en --data-dir " +
                          dataDir.string() + " --script " + script.string() + " 2>&1";
  ExeRun r{-1, {}};
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), p)) r.output += buf.data();
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return r;
}

// The day's login gifts taken, or the calendar opens over the menu (a daily reset on the way
// clears only the second flag).
const std::string kGiftsTaken = "set-pref isCollectDailyGift 1\nset-pref isCollectNextDailyGiftByAds 1\n";

// A fresh data folder of this process and test (removed when the test ends), where a first run
// has set the preferences given (the first-launch fight won and the day's gifts taken, at least),
// so the next run boots to the menus.
fs::path returningPlayer(const std::string& name, const std::string& prefs = "") {
  const fs::path dir = testsupport::scratchFolderOfTest(name);
  EXPECT_EQ(runScript(dir, dir / "first.txt", "set-pref vask.first 1\n" + kGiftsTaken + prefs).status, 0);
  return dir;
}

// Two runs of the game on one data folder: the first launch plays the tutorial fight, lesson by
// lesson, wins it and leaves through the win popup; the next launch goes to the menus.
TEST(HeadlessBoot, FreshDataPlaysTheTutorialAndTheNextRunGoesToTheMainScene) {
  const testsupport::ScratchFolder data;
  const fs::path& dir = data.path();

  const fs::path tutorial =
      fs::path(test::sourceAssets()).parent_path() / "tests" / "app" / "walks" / "first_launch.txt";
  std::ifstream walk(tutorial);
  ASSERT_TRUE(walk) << tutorial;
  const std::string lessons((std::istreambuf_iterator<char>(walk)), std::istreambuf_iterator<char>());
  const ExeRun first = runScript(dir, dir / "first.txt", lessons);
  EXPECT_EQ(first.status, 0) << first.output;

  const ExeRun second = runScript(dir, dir / "second.txt",
                                  "wait 8\n"
                                  "expect-scene MainScene\n"
                                  "expect-view MenuView\n");
  EXPECT_EQ(second.status, 0) << second.output;
}

// A newer build on the remote configuration: the update dialog is drawn over the boot screen and
// its buttons take taps. Only the offer lets the player go on to the menus.
TEST(HeadlessBoot, TheUpdateDialogsButtonsTakeTaps) {
  struct Case {
    const char* name;
    const char* remote;
    const char* tap;
    const char* sceneAfter;
  } cases[] = {
      {"offer-later", R"({"version_current": 30, "lock_update": 0})",
       "MessageWithOptionDialog/Content/CloseButton", "MainScene"},
      {"offer-update", R"({"version_current": 30, "lock_update": 0})",
       "MessageWithOptionDialog/Content/OptionButton", "MainScene"},
      {"locked", R"({"version_current": 30, "lock_update": 1})", "MessageDialog/Content/CloseButton",
       "BootScene"},
  };
  for (const auto& c : cases) {
    const fs::path dir = returningPlayer(std::string("update-") + c.name);
    std::ofstream(dir / "remote_config.json") << c.remote;
    const ExeRun run = runScript(dir, dir / "update.txt",
                                 std::string("wait 2\n"
                                             "expect-scene BootScene\n"
                                             "tap UIRoot/DialogManager/") +
                                     c.tap +
                                     "\n"
                                     "wait 3\n"
                                     "expect-scene " +
                                     c.sceneAfter + "\n");
    EXPECT_EQ(run.status, 0) << c.name << "\n" << run.output;
    fs::remove_all(dir);
  }
}

// The start coach mark moves on when PLAY is pressed: it is seen, and PLAY leads on to the map.
TEST(HeadlessBoot, PlayMovesTheStartCoachMarkOnToTheWorldMap) {
  const fs::path dir = returningPlayer("coach", "set-pref MenuStart 1\n");
  const ExeRun run = runScript(dir, dir / "coach.txt",
                               "wait 8\n"
                               "tap UIRoot/ViewManager/MenuView/CoachMarks/Start/Play\n"
                               "wait 2\n"
                               "expect-pref MenuStart 2\n"
                               "expect-view SelectMapView\n");
  EXPECT_EQ(run.status, 0) << run.output;
  fs::remove_all(dir);
}

// A player's first look around the menus: settings open and close, a new language reaches the
// menu's own labels at once, and the lives counter opens the lives dialog.
TEST(HeadlessBoot, TheMenuOpensTheSettingsTakesANewLanguageAndOpensTheLivesDialog) {
  const testsupport::ScratchFolder data;
  const fs::path& dir = data.path();
  ASSERT_EQ(runScript(dir, dir / "first.txt", "set-pref vask.first 1\n" + kGiftsTaken).status, 0);

  const std::string menu = "UIRoot/ViewManager/MenuView/";
  const std::string settings = "UIRoot/DialogManager/SettingView/Content/";
  const ExeRun walk = runScript(dir, dir / "walk.txt",
                                "wait 8\n"
                                "expect-view MenuView\n"
                                "expect " +
                                    menu +
                                    "Bottom/Setting/Label Settings\n"
                                    "tap " +
                                    menu +
                                    "Bottom/Setting\n"
                                    "wait 1\n"
                                    "expect " +
                                    settings +
                                    "LanguageRow/Current English\n"
                                    "tap " +
                                    settings +
                                    "LanguageRow/Change\n"
                                    "wait 1\n"
                                    "tap UIRoot/DialogManager/PopupLanguage/Content/Spanish\n"
                                    "wait 1\n"
                                    "tap " +
                                    settings +
                                    "BackButton\n"
                                    "wait 1\n"
                                    "expect " +
                                    menu +
                                    "Bottom/Setting/Label Ajustes\n"
                                    "tap " +
                                    menu +
                                    "TopUIMenu/Lives\n"
                                    "wait 1\n"
                                    "expect UIRoot/DialogManager/PopupLife/Content/BtnFree/Remaining 0/3\n");
  EXPECT_EQ(walk.status, 0) << walk.output;
}

}  // namespace

namespace {

// A cleared level brings the sale offers at launch; every one of them is bought here, so none covers the
// menu.
std::string noOffers() {
  std::string prefs =
      "set-pref StarterPack 1\nset-pref PopupComboBragoG5 1\nset-pref OnBuyPackRemoveAds 1\n"
      "set-pref OnBuyPackGem 4\n";
  for (int page = 0; page <= 10; ++page) prefs += "set-pref combo.pack" + std::to_string(page) + " 1\n";
  return prefs;
}

// From the menu into level 1-1's fight: Play, the level's node, the team dialog's Fight.
const std::string kToFirstFight =
    "wait 8\n"
    "tap UIRoot/ViewManager/MenuView/Right/Play\n"
    "wait 2\n"
    "tap UIRoot/ViewManager/SelectMapView/BGContent/Map/Levels_Map_0/Nodes/Lv0_15\n"
    "wait 1\n"
    "tap UIRoot/DialogManager/BoosterDialog3vs3/Content/Play\n";

// A new player's way through the first campaign fight: the menu's Play opens the world map on
// chapter 1 with its first level open, level 1-1 opens the team dialog at the cost of 5 lives,
// Fight charges them on the way to the VS screen, the bot wins the fight, the win popup offers
// 1500 coins and 20 gems with x2, No thanks lands the coins, and Next opens the dialog for 1-2.
// The level is saved complete with its stars, and 1-2 open.
TEST(HeadlessCampaign, PlayLeadsThroughTheWorldMapAndTheTeamDialogToAWonFightAndTheNextLevel) {
  const testsupport::ScratchFolder data;
  const fs::path& dir = data.path();
  // A returning player has seen the tutorial's fighter gift, so the next gift can be let go.
  ASSERT_EQ(
      runScript(dir, dir / "first.txt", "set-pref vask.first 1\nset-pref unlock_hero_tut 1\n" + kGiftsTaken)
          .status,
      0);

  const std::string map = "UIRoot/ViewManager/SelectMapView/";
  const std::string team = "UIRoot/DialogManager/BoosterDialog3vs3/Content/";
  const std::string win = "InGameGUI/PopupWin/";
  const ExeRun walk =
      runScript(dir, dir / "walk.txt",
                "bot 3\n"
                "wait 8\n"
                "expect-view MenuView\n"
                "tap UIRoot/ViewManager/MenuView/Right/Play\n"
                "wait 2\n"
                "expect-view SelectMapView\n"
                "expect " +
                    map +
                    "Header/ChapterName Chapter 1\n"
                    "expect " +
                    map +
                    "Chapters/Content/Chapter1/Progress/Text 1/15\n"
                    "expect " +
                    map +
                    "TopUIMenu/Lives/Value 100/100\n"
                    "tap " +
                    map +
                    "BGContent/Map/Levels_Map_0/Nodes/Lv0_15\n"
                    "wait 1\n"
                    "expect " +
                    team +
                    "Title Level 1-1\n"
                    "expect " +
                    team +
                    "Play/Cost 5\n"
                    "expect " +
                    team +
                    "Rewards/Coin/Value 1500\n"
                    "tap " +
                    team +
                    "Play\n"
                    "wait 1\n"
                    "expect-pref life 95\n"
                    "expect-view PrepareFightView\n"
                    "expect UIRoot/ViewManager/PrepareFightView/Left/P1_0/Name Vey Ardent\n"
                    "wait 5\n"
                    "expect-scene Battle3vs3\n"
                    "wait 200\n"
                    // A first clear deals the lucky cards before the win popup: the free one is taken.
                    "tap InGameGUI/PopupLuckyCard/Cards/Card0/Free\n"
                    "wait 2.5\n"
                    "tap UIRoot/DialogManager/PopupShowCardHero/Close\n"
                    "wait 0.5\n"
                    "tap InGameGUI/PopupLuckyCard/Close\n"
                    "# the very first clear offers a fighter for a video; it is let go\n"
                    "wait 4\n"
                    "tap InGameGUI/PopupUnlockByAds/Content/BtnExit\n"
                    "wait 4\n"
                    "expect " +
                    win +
                    "Content/Title VICTORY!\n"
                    "expect " +
                    win +
                    "Content/Rewards/Coin/Value 1500\n"
                    "expect " +
                    win +
                    "Content/Rewards/Gem/Value 20\n"
                    "expect " +
                    win +
                    "Content/Offer/BtnX2/Multiplier x2\n"
                    "expect-pref campaign.complete.level.0.dif.0.map0 0\n"
                    "tap " +
                    win +
                    "Content/Offer/BtnNoThank\n"
                    "wait 5\n"
                    "expect " +
                    win +
                    "Coin 1500\n"
                    "expect " +
                    win +
                    "Diamond 20\n"
                    // The counters show the wallet: the coins are credited, not only drawn.
                    "expect-wallet coin 1500\n"
                    "expect-wallet gem 20\n"
                    "expect-pref campaign.complete.level.0.dif.0.map0 1\n"
                    "expect-pref campaign.star.level.0.dif.0.map0.st0 1\n"
                    "expect-pref storymode.level.1.dif.0.map0 1\n"
                    "expect-pref storymode.level.0.dif.1.map0 1\n"
                    "expect-pref popupwin.counter 1\n"
                    "tap " +
                    win +
                    "Content/End/BtnNext\n"
                    "wait 1\n"
                    "expect " +
                    team + "Title Level 1-2\n");
  EXPECT_EQ(walk.status, 0) << walk.output;
}

// A fight the player does not fight is lost: the lose popup, with a new player's buttons only
// (Replay, no Home), the defeat counted and nothing completed.
TEST(HeadlessCampaign, ALostCampaignFightOpensTheLosePopup) {
  const testsupport::ScratchFolder data;
  const fs::path& dir = data.path();
  ASSERT_EQ(runScript(dir, dir / "first.txt", "set-pref vask.first 1\n" + kGiftsTaken).status, 0);
  const std::string lose = "InGameGUI/PopupLose/Content/";
  const ExeRun walk =
      runScript(dir, dir / "walk.txt",
                kToFirstFight +
                    "wait 6\n"
                    "expect-scene Battle3vs3\n"
                    "wait 250\n"
                    "expect " +
                    lose +
                    "Title DEFEAT\n"
                    "expect " +
                    lose +
                    "End/BtnReplay/Label Replay\n"
                    "expect-pref popuplose.counter 1\n"
                    "expect-pref campaign.complete.level.0.dif.0.map0 0\n"
                    "expect-pref campaign.star.level.0.dif.0.map0.st0 0\n"
                    "expect-pref storymode.level.1.dif.0.map0 0\n"
                    "tap " +
                    lose +
                    "End/BtnReplay\n"
                    "wait 1\n"
                    "expect UIRoot/DialogManager/BoosterDialog3vs3/Content/Title Level 1-1\n");
  EXPECT_EQ(walk.status, 0) << walk.output;
}

// A later player's defeat, whose first fighter can take its next level: the upgrade coach mark
// points at Upgrade (for the team's first slot, though another member fell last), and Upgrade
// leads to the fighter shop.
TEST(HeadlessCampaign, ALaterDefeatPointsTheFirstFighterAtItsUpgrade) {
  const testsupport::ScratchFolder data;
  const fs::path& dir = data.path();
  ASSERT_EQ(runScript(dir, dir / "first.txt",
                      "set-pref vask.first 1\nset-pref campaign.target.level 3\nset-pref hero_0 10\n" +
                          noOffers() + kGiftsTaken + "wait 8\nwallet add coin 5000\n")
                .status,
            0);
  const std::string lose = "InGameGUI/PopupLose/";
  const ExeRun walk =
      runScript(dir, dir / "walk.txt",
                kToFirstFight +
                    "wait 256\n"
                    "expect " +
                    lose +
                    "CoachMarks/Upgrade/Message/Label Your fighter can level up: tap Upgrade!\n"
                    "expect-pref PopupLose 2\n"
                    "tap " +
                    lose +
                    "CoachMarks/Upgrade/BtnUpgrade\n"
                    "wait 3\n"
                    "expect-view ShopView\n");
  EXPECT_EQ(walk.status, 0) << walk.output;
}

// A full piggy bank bought from the menu: the store's confirmation, the item-received dialog with
// the jar's gems flying into the counter, and the jar done for the day.
TEST(HeadlessCampaign, AFullPiggyBankIsBoughtAndItsGemsArrive) {
  const testsupport::ScratchFolder data;
  const fs::path& dir = data.path();
  ASSERT_EQ(runScript(dir, dir / "first.txt",
                      "set-pref vask.first 1\nset-pref campaign.target.level 2\n" + noOffers() + kGiftsTaken)
                .status,
            0);
  {
    // The jar as campaign wins would have left it: full at rank 0.
    engine::Preferences prefs(std::make_unique<engine::SqlitePrefsBackend>((dir / "prefs.db").string()));
    prefs.setString(
        "com.piggybank.data",
        R"({"isLevelUnlock":false,"isOnBuy":false,"iRank":0,"isCurrenScore":500,"isScoreFull":2500,)"
        R"("Xvalue":5,"isScore":2500})");
    ASSERT_TRUE(prefs.save());
  }
  const std::string piggy = "UIRoot/DialogManager/PiggyBankDialog/Content/";
  const std::string reward = "UIRoot/DialogManager/BuyZeniDialog/Content/";
  const ExeRun walk = runScript(dir, dir / "walk.txt",
                                "wait 8\n"
                                "tap UIRoot/ViewManager/MenuView/Bottom/PiggyBank\n"
                                "wait 2.5\n"
                                "expect " +
                                    piggy +
                                    "Title Bronze Piggy Bank\n"
                                    "expect " +
                                    piggy +
                                    "Amount/Value 2500\n"
                                    "tap " +
                                    piggy +
                                    "Buy\n"
                                    "wait 0.5\n"
                                    "purchase buy\n"
                                    "wait 1\n"
                                    "expect " +
                                    reward +
                                    "Value x2500\n"
                                    "wait 2\n"
                                    "expect UIRoot/ViewManager/MenuView/TopUIMenu/Gem/Value 2500\n"
                                    "expect-pref com.Piggybank.OnBuy 1\n"
                                    "tap " +
                                    reward +
                                    "Claim\n"
                                    "wait 1\n"
                                    "expect " +
                                    piggy +
                                    "Buy/Label Complete\n"
                                    "expect " +
                                    piggy + "Title PIGGY BANK\n");
  EXPECT_EQ(walk.status, 0) << walk.output;
}

}  // namespace

namespace {

// A player's walk through the shop: the currency bar's gem button opens it, every tab shows, a
// doubled gem pack is bought (its flag cleared), a coin pack for gems, free coins for a video,
// the supply pack's first level, the first chapter's key pack and the ad removal (the next
// fight's interstitial stays away); the combo offer's starter page gives a common key, the chests
// open for free, by key and for gems, each into the collection's card reveal (the first played
// card by card to its summary, the others closed early, which credits the rest), and the menu's
// starter offer unlocks its fighters, one celebration after another, and pays its gems and coins.
// Nothing is left owed.
TEST(HeadlessShop, AWalkThroughTheShopAndItsOffers) {
  const testsupport::ScratchFolder data;
  const fs::path& dir = data.path();
  ASSERT_EQ(runScript(dir, dir / "first.txt", "set-pref vask.first 1\n" + kGiftsTaken).status, 0);

  const std::string shop = "UIRoot/DialogManager/PopupIAP/";
  const std::string cards = "UIRoot/DialogManager/PopupShowReward/";
  const std::string closeCards = "wait 1\ntap " + cards + "BtnClose\nwait 0.5\n";
  const std::string unlock = "UIRoot/DialogManager/PopupUnlock/";
  const std::string bar = shop + "TopUIMenu/";
  const std::string reward = "UIRoot/DialogManager/BuyZeniDialog/Content/";
  const std::string pack = "UIRoot/DialogManager/BuyPackDialog/Content/";
  const std::string menu = "UIRoot/ViewManager/MenuView/";
  const ExeRun walk = runScript(
      dir, dir / "walk.txt",
      "wait 8\n"
      "ads ready\n"
      "tap " +
          menu +
          "TopUIMenu/Gem\n"
          "wait 1\n"
          "expect " +
          shop +
          "Title Gems\n"
          "tap " +
          shop + "Tabs/Packs\nwait 0.5\nexpect " + shop +
          "Title Packs\n"
          "tap " +
          shop + "Tabs/Coins\nwait 0.5\nexpect " + shop +
          "Title Coins\n"
          "tap " +
          shop + "Tabs/Chests\nwait 0.5\nexpect " + shop +
          "Title Chests\n"
          "tap " +
          shop + "Tabs/Shards\nwait 0.5\nexpect " + shop +
          "Title Shards\n"
          "tap " +
          shop +
          "Tabs/Gems\nwait 0.5\n"
          // A gem pack doubled at every launch.
          "expect-pref packgemx21 1\n"
          "expect " +
          shop +
          "Content/Gems/Pack1/Value 1,000\n"
          "tap " +
          shop +
          "Content/Gems/Pack1\nwait 0.5\npurchase buy\nwait 1\n"
          "expect " +
          reward +
          "Value x1000\n"
          "wait 2\n"
          "expect " +
          bar +
          "Gem/Value 1000\n"
          "expect-pref packgemx21 0\n"
          "tap " +
          reward +
          "Claim\nwait 0.5\n"
          // A coin pack for 20 gems.
          "tap " +
          shop +
          "Tabs/Coins\nwait 0.5\n"
          "tap " +
          shop +
          "Content/Coins/Pack0\nwait 0.5\n"
          "expect " +
          reward +
          "Value x2000\n"
          "wait 2\n"
          "expect " +
          bar +
          "Gem/Value 980\n"
          "expect " +
          bar +
          "Coin/Value 2000\n"
          "tap " +
          reward +
          "Claim\nwait 0.5\n"
          // Free coins for a video.
          "tap " +
          shop +
          "Content/Coins/Free/Button\nwait 6.5\n"
          "expect " +
          reward +
          "Value x5000\n"
          "expect-pref remaining.coinpack 4\n"
          "wait 2.5\n"
          "expect " +
          bar +
          "Coin/Value 7000\n"
          "tap " +
          reward +
          "Exit\nwait 0.5\n"
          // The supply pack's first level, the first chapter's keys, the ad removal.
          "tap " +
          shop +
          "Tabs/Packs\nwait 0.5\n"
          "expect " +
          shop +
          "Content/Packs/Supply/Gems/Value 1,350\n"
          "tap " +
          shop +
          "Content/Packs/Supply/Buy\nwait 0.5\npurchase buy\nwait 3\n"
          "expect-pref OnBuyPackGem 1\n"
          "expect " +
          bar +
          "Gem/Value 2330\n"
          "expect " +
          bar +
          "Coin/Value 47000\n"
          "tap " +
          pack +
          "Collect\nwait 0.5\n"
          "expect " +
          shop +
          "Content/Packs/Supply/Title Supply pack 2\n"
          "tap " +
          shop +
          "Content/Packs/Chapter/Chapter0\nwait 0.5\npurchase buy\nwait 3\n"
          "expect-pref buy_pack_chap0 1\n"
          "expect " +
          bar +
          "Gem/Value 2830\n"
          "tap " +
          pack +
          "Collect\nwait 0.5\n"
          "tap " +
          shop +
          "Content/Packs/RemoveAds/Buy\nwait 0.5\n"
          "tap UIRoot/DialogManager/PopupRemoveAds/Content/Options/Pack1/Buy\nwait 0.5\n"
          "purchase buy\nwait 2\n"
          "expect-pref OnBuyPackRemoveAds 1\n"
          "tap " +
          pack +
          "Collect\nwait 0.5\n"
          "tap " +
          shop +
          "Back\nwait 0.5\n"
          // The combo offer's starter page: gems, coins, fragments and a common key.
          "tap " +
          menu +
          "Offers/SaleHero\nwait 0.5\n"
          "tap UIRoot/DialogManager/PackCombo/Content/Next\ntap UIRoot/DialogManager/PackCombo/Content/Next\n"
          "tap UIRoot/DialogManager/PackCombo/Content/Next\ntap UIRoot/DialogManager/PackCombo/Content/Next\n"
          "tap UIRoot/DialogManager/PackCombo/Content/Next\nwait 0.5\n"
          "tap UIRoot/DialogManager/PackCombo/Content/Page5/Buy\nwait 0.5\npurchase buy\nwait 3\n"
          "expect-pref combo.pack5 1\n"
          "expect " +
          menu +
          "TopUIMenu/Gem/Value 3330\n"
          "tap " +
          pack +
          "Collect\nwait 0.5\n"
          // The chests: free for a video, then by key, then for gems.
          "tap " +
          menu +
          "Left/Chest\nwait 1\n"
          "tap " +
          shop +
          "Content/Chest/Common/Free/Button\nwait 6.5\n"
          // The first card opens by itself; each tap opens the next.
          "expect " +
          cards +
          "Remaining/Value 2\n"
          "tap " +
          cards + "Tap\nwait 2\nexpect " + cards +
          "Remaining/Value 1\n"
          "tap " +
          cards + "Tap\nwait 2\nexpect " + cards +
          "Remaining/Value 0\n"
          "wait 2.5\ntap " +
          cards +
          "NoThanks\nwait 1\n"
          "expect " +
          cards +
          "AllReward/Title REWARDS\n"
          "tap " +
          cards +
          "AllReward/BtnOK\nwait 0.5\n"
          "expect " +
          shop +
          "Content/Chest/Common/HasKey/Button/Label 1/1\n"
          "tap " +
          shop + "Content/Chest/Common/HasKey/Button\n" + closeCards + "tap " + shop +
          "Content/Chest/Common/Gem\n" + closeCards + "expect " + bar +
          "Gem/Value 3230\n"
          "expect " +
          shop +
          "Content/Chest/Epic/HasKey/Button/Label 2/1\n"
          "tap " +
          shop + "Content/Chest/Epic/HasKey/Button\n" + closeCards + "expect " + shop +
          "Content/Chest/Epic/HasKey/Button/Label 1/1\n"
          "tap " +
          shop + "Content/Chest/Epic/Gem1\n" + closeCards + "expect " + bar +
          "Gem/Value 2830\n"
          "tap " +
          shop +
          "Back\nwait 0.5\n"
          // The starter offer from the menu.
          "tap " +
          menu +
          "Offers/StarterPack\nwait 0.5\n"
          "tap UIRoot/DialogManager/StarterPack/Content/Buy\nwait 0.5\npurchase buy\nwait 3\n"
          "expect-pref StarterPack 1\n"
          // Each fighter is celebrated in turn; the next waits for the back button.
          "expect-pref hero.sableunlock 1\n"
          "expect-pref hero.pellunlock 0\n"
          "expect " +
          unlock +
          "Name You unlocked SABLE WREN\n"
          "tap " +
          unlock +
          "BtnBack\nwait 3\n"
          "expect-pref hero.pellunlock 1\n"
          "expect " +
          unlock +
          "Name You unlocked PELL MARROW\n"
          "tap " +
          unlock +
          "BtnBack\nwait 3\n"
          "expect " +
          menu +
          "TopUIMenu/Gem/Value 3830\n"
          "tap " +
          pack +
          "Collect\nwait 0.5\n"
          "tap UIRoot/DialogManager/StarterPack/Content/Close\nwait 0.5\n"
          // Ads removed: the fight's interstitial stays away.
          "tap " +
          menu +
          "Right/Play\nwait 2\n"
          "tap UIRoot/ViewManager/SelectMapView/BGContent/Map/Levels_Map_0/Nodes/Lv0_15\nwait 1\n"
          "tap UIRoot/DialogManager/BoosterDialog3vs3/Content/Play\nwait 1\n"
          "expect-pref total_inter 0\n");
  EXPECT_EQ(walk.status, 0) << walk.output;
  engine::Preferences prefs(std::make_unique<engine::SqlitePrefsBackend>((dir / "prefs.db").string()));
  EXPECT_FALSE(prefs.has(shell::OwedRewards::kKey)) << prefs.getString(shell::OwedRewards::kKey);
}

}  // namespace
