// A returning player's walk through the progression screens, through the executable from
// prepared preferences: a talent bought for coins; a fragment converted for gems and one for a
// video; two soul stones merged and one split; the spin-ticket offer bought in the store and the
// prize fighter unlocked with 10 tickets; coin, free and video spins of the casino; and a video
// offer of the fragment shop's panel; the fighter card dialog, the lucky cards and the free wheel
// shown alone, as the fight's end would show them.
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

// Holds the folder that the preparing run, the direct edit of the preferences and the walk all
// work on. GoogleTest builds a new fixture object for every test, so the folder is set up again
// for each.
class ProgressionWalk : public ::testing::Test {
 protected:
  // The name picks the script file, so the two runs of a test keep separate scripts beside the
  // shared data. The seed is fixed because the walk closes a particular sale dialog, and the seed
  // decides which combo is offered; the language is fixed because labels are compared as English
  // text.
  test::ExecutableRun run(const std::string& name, const std::string& body) {
    const fs::path script = dir / (name + ".txt");
    std::ofstream(script) << body;
    return test::runExecutable("--headless --language en --seed 7 --data-dir " + dir.string() + " --script " +
                               script.string());
  }

  /// The wallet and records of a player a few chapters in.
  void prepare() {
    // The edits below change an existing record, so the executable has to run once and write it.
    // The flag is set before the wait, and the run has ended by the time the database is opened
    // here.
    ASSERT_EQ(run("first", "set-pref vask.first 1\nwait 8\nquit\n").status, 0);  // the saved game is made
    engine::Preferences prefs(std::make_unique<engine::SqlitePrefsBackend>((dir / "prefs.db").string()));
    engine::Json save = engine::parseJson(prefs.getString("SAVE_GAME_DATA"));
    // Stops here if the record is absent or is not a JSON object, before the keyed writes below.
    ASSERT_TRUE(save.is_object());
    // The starting amounts are chosen so that the walk's totals can be followed. Coins go from
    // 30000 to 28850 after the 1150 talent and to 23850 after a coin spin of 5000. Gems go from
    // 2000 to 1810 after 100, 40 and 50. The five tickets and five bought ones make exactly the
    // ten that the prize fighter costs. Of the three stones, two are merged and one remains, and
    // the split brings the count back to three.
    save["zeni"] = 30000;
    save["diamond"] = 2000;
    save["ticket_spin"] = 5;
    save["stone_1"] = 3;
    prefs.setString("SAVE_GAME_DATA", save.dump());
    // Builds nine entries, of which only talent 0 starts at level 0 and the others at -1, with a
    // comma before each entry but the first. The closing brackets are added where the text is
    // stored. The count of 1 is why the walk reads "Upgraded 2 times" after a single purchase.
    std::string talents = R"({"upgradeCount":1,"upgradeSlot":3,"talents":[)";
    for (int t = 0; t < 9; ++t)
      talents += std::string(t ? "," : "") + R"({"talent":)" + std::to_string(t) + R"(,"level":)" +
                 (t == 0 ? "0" : "-1") + "}";
    prefs.setString("kelvora.talen.data", talents + "]}");
    prefs.setInt("kelvora.talen.data.first", 1);
    // The adjacent literals join into one JSON text. Fighter 4 stands first, so the purchase on
    // Tile0 later in the walk is expected to raise hero_4 from nothing to 1; reordering the list
    // would break that check.
    prefs.setString(
        "com.shop.fragment.data",
        R"({"listFragment":[{"heroId":4,"isBuy":false},{"heroId":2,"isBuy":false},{"heroId":3,"isBuy":false},)"
        R"({"heroId":5,"isBuy":false},{"heroId":6,"isBuy":false},{"heroId":7,"isBuy":false}],"isBuy":false})");
    prefs.setInt("campaign.target.level", 6);
    // Two fragments cover the two conversions: the one for gems leaves 1 and the one for a video
    // leaves 0. The card dialog near the end then brings the count from 0 to 2.
    prefs.setInt("hero_2", 2);
    prefs.setInt("tutorial_convert", 2);
    prefs.setInt("hero.haleunlock", 1);  // fighter 11 is owned: the prize fighter is 14
    // The walk reads these values from disk in another process, so a failed save must be reported
    // here. The preferences object is gone once this method returns, before the walk starts.
    ASSERT_TRUE(prefs.save());
  }

  // Set by a member initialiser, so it is ready before the test body calls prepare or run.
  fs::path dir = testsupport::scratchFolderOfTest("data");
};

const std::string kMenu = "UIRoot/ViewManager/MenuView/";
// Must stay above the constants built from it: strings at namespace scope in one file are
// initialised in the order they are written.
const std::string kDialogs = "UIRoot/DialogManager/";
const std::string kTalent = kDialogs + "PopupTalent/Content/";
const std::string kConvert = kDialogs + "PopupConvert/Content/";
const std::string kReward = kDialogs + "BuyZeniDialog/Content/";
const std::string kCasino = "UIRoot/ViewManager/CasinoView/";

/// Waits out the reward dialog's exit delay and closes it.
std::string closeReward() {
  // Leaves the content unchecked, so the walk puts its own expect on the title or the value in
  // front of this where it matters. The final newline lets the next command follow directly.
  return "wait 2.5\ntap " + kReward + "Exit\nwait 0.5\n";
}

// A single run visits all the screens, so each balance carries over to the next one and a moved
// section would change the figures after it.
TEST_F(ProgressionWalk, TalentsConversionStonesCasinoTicketsAndTheFragmentShop) {
  // Must come first, as the walk's prices, counts and opening dialogs depend on the saved state it
  // leaves.
  prepare();
  // Neighbouring literals are joined by the compiler before any plus sign applies, so each plus
  // has a std::string on one side. The order inside the sections matters too: the stone made by
  // the merge is the one the split uses, and tickets are bought before the prize fighter is
  // claimed. Spins are checked by the dialog's title and not by the prize, and the coin total is
  // read straight after the coin spin, before further spins can add to it.
  const std::string walk =
      "wait 8\n"
      "expect-view MenuView\n"
      "# a returning player's first menu offers the fighter-14 pack and a sale (the seed picks the combo)\n"
      "tap " +
      kDialogs +
      "PackBragoG5/Content/Close\n"
      "wait 0.5\n"
      "tap " +
      kDialogs +
      "PackCombo/Content/Close\n"
      "wait 0.5\n"
      "ads ready 10\n"
      "# a talent for 1150 coins: the coins fall and a level rises\n"
      "tap " +
      kMenu +
      "Left/Talent\n"
      "wait 1\n"
      "expect " +
      kTalent +
      "Upgrade/Price 1150\n"
      "tap " +
      kTalent +
      "Upgrade\n"
      "wait 14\n"
      "expect " +
      kTalent +
      "Upgraded Upgraded 2 times\n"
      "expect " +
      kTalent +
      "Upgrade/Price 1300\n"
      "expect " +
      kMenu +
      "TopUIMenu/Coin/Value 28850\n"
      "tap " +
      kTalent +
      "Close\n"
      "wait 1\n"
      "# fighter 2's fragment becomes one of fighter 3 (rank D) for 100 gems\n"
      "tap " +
      kMenu +
      "Left/Convert\n"
      "wait 1\n"
      "tap " +
      kConvert +
      "Fragment/SlotA\n"
      "tap " +
      kConvert +
      "Fragment/Grid/Card2\n"
      "tap " +
      kConvert +
      "Fragment/SlotB\n"
      "tap " +
      kConvert +
      "Fragment/Grid/Card3\n"
      "expect " +
      kConvert +
      "Fragment/Gems/Price 100\n"
      "tap " +
      kConvert +
      "Fragment/Gems\n"
      "wait 0.5\n"
      "expect-pref hero_2 1\n"
      "expect-pref hero_3 1\n"
      "expect " +
      kReward + "Value x1\n" + closeReward() +
      "# and the next one for a video\n"
      "tap " +
      kConvert +
      "Fragment/Video\n"
      "wait 6\n"
      "expect-pref hero_2 0\n"
      "expect-pref hero_3 2\n"
      "expect-pref com.quorvan.video.convert 4\n" +
      closeReward() + "expect " + kConvert +
      "Fragment/Video/Label FREE <size=28> [4]</size>\n"
      "# two stones of tier 1 (B) become one of tier 2 for 40 gems\n"
      "tap " +
      kConvert +
      "Tabs/Tab1\n"
      "wait 0.5\n"
      "tap " +
      kConvert +
      "Stones/Inventory/Tile1\n"
      "expect " +
      kConvert +
      "Stones/Merge/Action/Price 40\n"
      "tap " +
      kConvert +
      "Stones/Merge/Action\n"
      "wait 0.5\n" +
      closeReward() + "expect " + kConvert +
      "Stones/Inventory/Tile1/Value 1\n"
      "expect " +
      kConvert +
      "Stones/Inventory/Tile2/Value 1\n"
      "# and that one splits into two of tier 1 for 50 gems\n"
      "tap " +
      kConvert +
      "Tabs/Tab2\n"
      "wait 0.5\n"
      "tap " +
      kConvert +
      "Stones/Inventory/Tile2\n"
      "expect " +
      kConvert +
      "Stones/Split/Action/Price 50\n"
      "tap " +
      kConvert +
      "Stones/Split/Action\n"
      "wait 0.5\n" +
      closeReward() + "expect " + kConvert +
      "Stones/Inventory/Tile1/Value 3\n"
      "expect " +
      kConvert +
      "Stones/Inventory/Tile2/Value 0\n"
      "expect " +
      kMenu +
      "TopUIMenu/Gem/Value 1810\n"
      "tap " +
      kConvert +
      "Back\n"
      "wait 1\n"
      "# the casino: five tickets bought, the prize fighter unlocked for ten\n"
      "tap " +
      kMenu +
      "Left/Casino\n"
      "wait 2\n"
      "expect-view CasinoView\n"
      "expect " +
      kCasino +
      "Mid/Quessa/Name Zephra Noor\n"
      "tap " +
      kCasino +
      "TopUIMenu/TicketSpin\n"
      "wait 1\n"
      "tap " +
      kDialogs +
      "PopupTicketSpin/Content/Buy\n"
      "wait 0.5\n"
      "purchase buy\n"
      "wait 1\n"
      "expect " +
      kReward +
      "Value x5\n"
      "wait 2\n"
      "expect " +
      kCasino +
      "TopUIMenu/TicketSpin/Value 10\n"
      "tap " +
      kReward +
      "Claim\n"
      "wait 0.5\n"
      "tap " +
      kCasino +
      "Mid/Quessa/GetButton\n"
      "wait 0.5\n"
      "expect-pref hero.zephraunlock 1\n"
      "expect " +
      kCasino +
      "TopUIMenu/TicketSpin/Value 0\n"
      "# a coin spin, the day's free spin and a video spin, each handing out its prize\n"
      "tap " +
      kCasino +
      "Mid/Buttons/Coins\n"
      "wait 6.5\n"
      "expect " +
      kReward +
      "Title YOU GOT\n"
      "expect " +
      kCasino + "TopUIMenu/Coin/Value 23850\n" + closeReward() + "tap " + kCasino +
      "Mid/Buttons/FreeGroup/Free\n"
      "wait 6.5\n"
      "expect-pref casinoview.free.today 1\n"
      "expect " +
      kReward + "Title YOU GOT\n" + closeReward() + "tap " + kCasino +
      "Mid/Buttons/Video\n"
      "wait 12\n"
      "expect-pref remaining.spin 1\n"
      "expect " +
      kCasino +
      "Mid/Buttons/Remaining 1/5\n"
      "expect " +
      kReward + "Title YOU GOT\n" + closeReward() + "tap " + kCasino +
      "Header/Back\n"
      "wait 2\n"
      "expect-view MenuView\n"
      "# the fragment shop's first offer, a fragment of fighter 4, for a video\n"
      "show-panel ui/Shop/ModuleShop\n"
      "tap " +
      kDialogs +
      "ModuleShop/Tiles/Tile0/Buy\n"
      "wait 6\n"
      "expect-pref hero_4 1\n"
      "expect " +
      kReward + "Value x1\n" + closeReward() +
      "# the fighter card dialog: two fragments of fighter 2 as its face shows\n"
      "show-card 2 2\n"
      "wait 2.5\n"
      "expect-pref hero_2 2\n"
      "tap " +
      kDialogs +
      "PopupShowCardHero/Close\n"
      "wait 0.5\n"
      "# the lucky cards as the fight's end shows them: the free card, then a video card\n"
      "show-panel ui/Popup/PopupLuckyCard\n"
      "tap " +
      kDialogs +
      "PopupLuckyCard/Cards/Card0/Free\n"
      "wait 2.5\n"
      "expect " +
      kDialogs +
      "PopupShowCardHero/Card/Value x2\n"
      "tap " +
      kDialogs +
      "PopupShowCardHero/Close\n"
      "wait 0.5\n"
      "tap " +
      kDialogs +
      "PopupLuckyCard/Cards/Card1/Video\n"
      "wait 8\n"
      "expect " +
      kDialogs +
      "PopupShowCardHero/Card/Value x2\n"
      "tap " +
      kDialogs +
      "PopupShowCardHero/Close\n"
      "wait 0.5\n"
      "tap " +
      kDialogs +
      "PopupLuckyCard/Close\n"
      "wait 2\n"
      "# the free wheel after a loss: one spin for a video, its coins through the reward dialog\n"
      "show-panel ui/Popup/PopupFreeSpin\n"
      "tap " +
      kDialogs +
      "PopupFreeSpin/Content/Video\n"
      "wait 13\n"
      "expect-pref remaining.freespin 1\n"
      "expect " +
      kReward + "Title YOU GOT\n";
  const test::ExecutableRun r = run("walk", walk);
  // The expectations sit in the script, so the exit status is the only result checked here, and
  // the output is printed to show where the walk stopped.
  EXPECT_EQ(r.status, 0) << r.output;
}

}  // namespace
