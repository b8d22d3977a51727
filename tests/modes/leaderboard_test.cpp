// The local leaderboard and its country side: names made safe to show, the country table and
// the name pool, the country look-up through the HTTP client, the generated board, the drift,
// the player's entry and the opponent, and stored records that cannot be trusted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/prefs.h"
#include "engine/resources.h"
#include "modes/leaderboard/flag_manager.h"
#include "modes/leaderboard/leaderboard_manager.h"
#include "modes/leaderboard/player_info.h"
#include "tests/modes/modes_fixture.h"
#include "tests/support/scratch.h"

namespace modes {
namespace {

using testing_support::ModesFixture;

// --- names ---------------------------------------------------------------------------------

TEST(PlayerName, ShownNamesAreMadeSafe) {
  // The raw names cover trimming, dropped control characters, angle brackets turned into ‹ and ›,
  // and the cut to 16 characters. In the tag example the brackets count too: ‹color=red› takes 11,
  // Boss brings it to 15 and the next ‹ is the sixteenth. The limit counts code points, not bytes,
  // so 16 three-byte characters keep all 48 bytes. Trimming also applies after the cut: "Fifteen
  // letters" has 15 characters, and the space in sixteenth place is removed.
  struct Case {
    const char* raw;
    const char* shown;
  } cases[] = {
      {"  Nova Quill  ", "Nova Quill"},
      {"\tTab\nNew\rLine\x7f", "TabNewLine"},
      {"\xc2\x85Next\xc2\x9f", "Next"},  // C1 controls
      {"<color=red>Boss</color>",
       "\xe2\x80\xb9"
       "color=red\xe2\x80\xba"
       "Boss\xe2\x80\xb9"},  // cut at 16
      {"<b>",
       "\xe2\x80\xb9"
       "b\xe2\x80\xba"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOP"},
      {"\xe3\x83\x92\xe3\x83\xbc\xe3\x83\xad\xe3\x83\xbc\xe3\x83\x92\xe3\x83\xbc\xe3\x83\xad\xe3\x83\xbc"
       "\xe3\x83\x92\xe3\x83\xbc\xe3\x83\xad\xe3\x83\xbc\xe3\x83\x92\xe3\x83\xbc\xe3\x83\xad\xe3\x83\xbc"
       "\xe3\x83\x92",
       "\xe3\x83\x92\xe3\x83\xbc\xe3\x83\xad\xe3\x83\xbc\xe3\x83\x92\xe3\x83\xbc\xe3\x83\xad\xe3\x83\xbc"
       "\xe3\x83\x92\xe3\x83\xbc\xe3\x83\xad\xe3\x83\xbc\xe3\x83\x92\xe3\x83\xbc\xe3\x83\xad\xe3\x83"
       "\xbc"},                                              // 17 code points of 3 bytes
      {"Fifteen letters  x", "Fifteen letters"},             // the cut leaves no trailing space
      {"Ok\xff\xfe", "Ok"},                                  // broken UTF-8 bytes
      {"\xe2\x80\x83\xe3\x80\x80Wide\xe3\x80\x80", "Wide"},  // other white space
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(SanitizePlayerName(c.raw), c.shown) << c.raw;
}

// --- stored records ------------------------------------------------------------------------

TEST(StoredBoard, ListsTheEntriesThereAreWithTheirMembersChecked) {
  // An empty list is still a board with 0 entries, while a missing or wrongly typed list makes the
  // whole record unusable. Elements that are not objects are dropped one by one, so of the four in
  // the second case one remains.
  struct Case {
    const char* name;
    const char* json;
    int entries;  ///< -1: not a board
  } cases[] = {
      {"three entries", R"({"playerInfos":[{"name":"A","score":3},{"name":"B"},{"name":"C"}]})", 3},
      {"non-objects skipped", R"({"playerInfos":[1,"x",{"name":"A"},null]})", 1},
      {"empty list", R"({"playerInfos":[]})", 0},
      {"no list", R"({"players":[]})", -1},
      {"list of the wrong type", R"({"playerInfos":{"name":"A"}})", -1},
      {"not an object", R"([{"name":"A"}])", -1},
  };
  for (const auto& c : cases) {
    // A null table is turned into -1, which keeps "not a board" apart from "a board without
    // entries".
    const auto table = FLBTable::fromJson(engine::parseJson(c.json));
    EXPECT_EQ(table ? static_cast<int>(table->playerInfos.size()) : -1, c.entries) << c.name;
  }
  // A bad member falls back to its default without spoiling the rest of the record: the score with
  // a fraction becomes 0 and the number 1 is not accepted as true, while pvpTop 3 is kept. The
  // name goes through the same cleaning as a typed one, so the control character written as an
  // escape in the JSON disappears.
  const auto p = PlayerInfo::fromJson(engine::parseJson(
      R"({"name":"  <i>Mo\u0007</i>  ","code":"DE","iconId":"7","heroId":5e20,"score":12.5,"pvpTop":3,"isPlayer":1})"));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->name, "\xe2\x80\xb9i\xe2\x80\xbaMo\xe2\x80\xb9/i\xe2\x80\xba");
  EXPECT_EQ(p->code, "de");
  EXPECT_EQ(p->iconId, 0) << "a text is not an id";
  EXPECT_EQ(p->heroId, 0) << "out of the int range";
  EXPECT_EQ(p->score, 0);
  EXPECT_EQ(p->pvpTop, 3);
  EXPECT_FALSE(p->isPlayer);
  // Writing back gives all eight members in a fixed order, including heroRank, which the input did
  // not have, and leaves the non-ASCII brackets unescaped.
  EXPECT_EQ(
      p->toJson().dump(),
      R"({"name":"‹i›Mo‹/i›","code":"de","iconId":0,"heroId":0,"heroRank":0,"score":0,"pvpTop":3,"isPlayer":false})");
}

// --- the country table and the name pool -----------------------------------------------------

class FlagsTest : public ::testing::Test {
 protected:
  // The order of these members matters. assets refers into folder and so must come after it, and
  // the engine is destroyed before the folder whose files it reads.
  testsupport::ScratchFolder folder{"assets"};
  const std::filesystem::path& assets = folder.path();
  engine::Engine engine;
  FlagManager* flags = nullptr;

  // The pictures and both JSON files are written before Init, which builds the country table and
  // the name pool from them.
  void SetUp() override {
    std::filesystem::create_directories(assets / "sprites" / "Flags");
    // Japan is in the table below but gets no picture here, which gives the case of a known
    // country without a flag. The files hold no real image, as only the returned path is compared.
    for (const char* code : {"de", "fr", "us"})
      std::ofstream(assets / "sprites" / "Flags" / (std::string(code) + ".png")) << "png";
    // Eight rows leave four countries. The second "de" loses to the first, "usa", "1x" and "../"
    // are not two letters, and "FR" is accepted in lower case.
    write("dataFlag",
          R"([{"name":"Germany","code":"de"},{"name":"Deutschland","code":"de"},{"name":"France","code":"FR"},
                         {"name":"Nowhere","code":"usa"},{"name":"Digits","code":"1x"},{"name":"Path","code":"../"},
                         {"name":"United States","code":"us"},{"name":"Japan","code":"jp"}])");
    // Six rows give a pool of five, since the entry whose name is only spaces is dropped. "Di"
    // stays although her country has no picture.
    write("newFakeUser",
          R"([{"name":"Ann","code":"US"},{"name":"  ","code":"de"},{"name":"<b>Bo</b>","code":"fr"},
                            {"name":"Cy","code":"de"},{"name":"Di","code":"jp"},{"name":"Ed","code":"us"}])");
    engine.setResources(std::make_shared<engine::Resources>(assets.string()));
    flags = &engine.createObject("Flags").addComponent<FlagManager>();
    flags->Init();
  }
  void write(const std::string& name, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is fully on disk before
    // anything reads it.
    std::ofstream(assets / (name + ".json")) << text;
  }
};

TEST_F(FlagsTest, CountriesFirstEntryWinsAndOnlyTwoLetterCodesNameAFlag) {
  EXPECT_EQ(flags->cachedFlags.size(), 4u);
  EXPECT_EQ(flags->cachedFlags.at("de").countryName, "Germany");
  // The answer is an empty path both for a code that is not in the table and for one without a
  // picture. "un", the code of a player whose country is not known yet, is among those without a
  // flag.
  struct Case {
    const char* code;
    const char* flag;
  } cases[] = {{"de", "Flags/de"}, {"fr", "Flags/fr"}, {"us", "Flags/us"}, {"jp", ""},  // no picture for jp
               {"usa", ""},        {"../", ""},        {"un", ""},         {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(flags->GetCountryFlag(c.code), c.flag) << c.code;
}

TEST_F(FlagsTest, PoolCodesAreLowerCasedAndNamesMadeSafe) {
  // Names and codes are compared as one ordered list, so this also holds the pool to the order of
  // the file.
  std::vector<std::pair<std::string, std::string>> pool;
  for (const auto& p : flags->cachedFakeUsers) pool.emplace_back(p->name, p->code);
  EXPECT_EQ(pool, (std::vector<std::pair<std::string, std::string>>{{"Ann", "us"},
                                                                    {"\xe2\x80\xb9"
                                                                     "b\xe2\x80\xba"
                                                                     "Bo\xe2\x80\xb9/b\xe2\x80\xba",
                                                                     "fr"},
                                                                    {"Cy", "de"},
                                                                    {"Di", "jp"},
                                                                    {"Ed", "us"}}));
}

TEST_F(FlagsTest, NewFakeUsersAreThoseNotOnTheBoardByIdentity) {
  // The choice is random, so the rules are checked over thirty fixed seeds, which makes a failure
  // repeatable.
  for (int seed = 0; seed < 30; ++seed) {
    core::CollectionUtil::SetSeed(static_cast<std::uint64_t>(seed));
    const auto board = flags->GetFakeUser(3);
    ASSERT_EQ(board.size(), 3u);
    // The comparator looks up where each record stands in the pool and compares those places. It
    // finds them by pointer, which works because GetFakeUser hands out the pool's own records.
    EXPECT_TRUE(std::is_sorted(board.begin(), board.end(), [&](const auto& a, const auto& b) {
      const auto at = [&](const auto& p) {
        return std::find(flags->cachedFakeUsers.begin(), flags->cachedFakeUsers.end(), p);
      };
      return at(a) < at(b);
    })) << "in pool order";
    // Three of the five pool records are on the board, so two is exactly what is left. A single
    // wrong exclusion would make the result too short.
    const auto fresh = flags->GetNewFakeUser(board, 2);
    ASSERT_EQ(fresh.size(), 2u);
    for (const auto& p : fresh) EXPECT_EQ(std::count(board.begin(), board.end(), p), 0);
  }
  // A stored board holds records of its own: a name shared with the pool excludes nothing.
  std::vector<std::shared_ptr<PlayerInfo>> stored;
  // Copies have equal contents but other addresses, so all five pool records still count as new
  // against them.
  for (const auto& p : flags->cachedFakeUsers) stored.push_back(std::make_shared<PlayerInfo>(*p));
  EXPECT_EQ(flags->GetNewFakeUser(stored, 5).size(), 5u);
  // With the whole pool on the board the result is empty. Callers have to be ready for that, as no
  // record is given out twice to fill the count.
  EXPECT_TRUE(flags->GetNewFakeUser(flags->cachedFakeUsers, 1).empty());
}

// --- the country look-up ------------------------------------------------------------------------

struct LookupCase {
  // One reply of the country service and what should come of it. requested tells whether a request
  // may go out at all, delivered what the callback gets.
  const char* name;
  bool reachable;
  const char* url;
  bool answers;  ///< the service answers 200 with the body
  std::string body;
  bool requested;
  const char* delivered;  ///< "" when no callback
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const LookupCase& c, std::ostream* os) {
  *os << c.name;
}

class CountryLookup : public ::testing::TestWithParam<LookupCase> {};

TEST_P(CountryLookup, DeliversOnlyATwoLetterCountryFromAnHttpsService) {
  const LookupCase& c = GetParam();
  engine::Engine engine;
  // The fake client is tied to the engine's main thread queue, so its replies arrive while the
  // engine is being stepped and not inside the call.
  auto fake = std::make_shared<engine::net::FakeHttpClient>(engine::MainThreadQueue::of(engine));
  engine.setService<engine::net::HttpClient>(fake);
  auto& http = *fake;
  engine.setService(std::make_shared<engine::net::Reachability>()).setInternetReachable(c.reachable);
  auto& flags = engine.createObject("Flags").addComponent<FlagManager>();
  flags.url = c.url;
  // Cases with no request expected still get a good reply prepared where they have an address.
  // Their empty result therefore comes from the refusal and not from a failed request.
  if (c.answers) http.respondOk(c.url, c.body, 0.1);
  std::vector<std::string> delivered;
  flags.GetMyCountryFlag([&](const std::string& code) { delivered.push_back(code); });
  // Thirty steps of 1/60 are half a second, well past the reply's delay of 0.1.
  for (int i = 0; i < 30; ++i) engine.step(1.0 / 60);
  EXPECT_EQ(!http.requestedUrls().empty(), c.requested);
  // Collecting the codes in a list also catches a second callback. A failure is silent: the
  // callback is not called with an empty code.
  EXPECT_EQ(delivered, c.delivered[0] ? std::vector<std::string>{c.delivered} : std::vector<std::string>{});
}

const char* kGeo = "https://geo.example.test/json";

// "d3" and "/." have the right length, so they show that the letters are checked as well. The long
// reply carries a valid "de" followed by 20000 characters of padding, so its size alone causes the
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Replies, CountryLookup,
    ::testing::Values(LookupCase{"UpperCaseIsLowered", true, kGeo, true, R"({"country":"DE","city":"x"})",
                                 true, "de"},
                      LookupCase{"LowerCaseIsKept", true, kGeo, true, R"({"country":"vn"})", true, "vn"},
                      LookupCase{"EmptyCountry", true, kGeo, true, R"({"country":""})", true, ""},
                      LookupCase{"ThreeLetters", true, kGeo, true, R"({"country":"USA"})", true, ""},
                      LookupCase{"NotLetters", true, kGeo, true, R"({"country":"d3"})", true, ""},
                      LookupCase{"APathInside", true, kGeo, true, R"({"country":"/."})", true, ""},
                      LookupCase{"NotText", true, kGeo, true, R"({"country":49})", true, ""},
                      LookupCase{"NotJson", true, kGeo, true, "<html>", true, ""},
                      LookupCase{"TooLong", true, kGeo, true,
                                 R"({"country":"de","pad":")" + std::string(20000, 'x') + "\"}", true, ""},
                      LookupCase{"FailedRequest", true, kGeo, false, "", true, ""},
                      LookupCase{"NoNetwork", false, kGeo, true, R"({"country":"de"})", false, ""},
                      LookupCase{"NoAddress", true, "", false, "", false, ""},
                      LookupCase{"PlainHttpIsRefused", true, "http://geo.example.test/json", true,
                                 R"({"country":"de"})", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- the board ------------------------------------------------------------------------------

class BoardTest : public ::testing::Test {
 protected:
  ModesFixture f;
  FLeaderBoardManager& board() { return f.board(); }
  FlagManager& flags() { return *FlagManager::I(); }
  // Reads the raw stored text past the manager, so the tests see what was really saved and not
  // what is held in memory.
  std::string stored(const char* key) { return f.engine.prefs().getString(key); }
};

TEST_F(BoardTest, AFirstBoardHasFiftyPoolPlayersAndThePlayerStartsAtTheBottom) {
  auto& b = board();
  // A reference to the live table, not a copy.
  const auto& entries = b.flbTable.playerInfos;
  ASSERT_EQ(entries.size(), 50u);
  const auto& heroRanks = core::ConfigDataManager::configFighterNPC->listHeroRank;
  for (size_t i = 0; i < entries.size(); ++i) {
    const PlayerInfo& e = *entries[i];
    // The first three places are left out because the boost for the leaders may lift them past the
    // starting range.
    if (i >= 3) {
      EXPECT_TRUE(e.score >= b.initScoreMin && e.score < b.initScoreMax) << i;
    }
    // Starts at the fifth entry, so that it compares only entries that were not boosted with each
    // other.
    if (i > 3) {
      EXPECT_LE(e.score, entries[i - 1]->score) << "highest first";
    }
    EXPECT_EQ(e.pvpTop, 0);
    EXPECT_FALSE(e.isPlayer);
    // The pointers are compared, not the contents: board and pool share the records, so a score
    // changed on the board changes in the pool as well.
    EXPECT_NE(std::find(flags().cachedFakeUsers.begin(), flags().cachedFakeUsers.end(), entries[i]),
              flags().cachedFakeUsers.end())
        << "the very pool records";
    EXPECT_TRUE(
        std::any_of(heroRanks.begin(), heroRanks.end(), [&](const auto& h) { return h.heroId == e.iconId; }));
    // Hero and rank must come from the same row of the fighter table, whereas the icon above may
    // belong to any hero in it.
    EXPECT_TRUE(std::any_of(heroRanks.begin(), heroRanks.end(),
                            [&](const auto& h) { return h.heroId == e.heroId && h.heroRank == e.heroRank; }));
  }
  const PlayerInfo& me = *b.pvpPlayerInfo();
  EXPECT_EQ(me.score, 0);
  EXPECT_EQ(me.iconId, 43);
  EXPECT_TRUE(me.isPlayer);
  EXPECT_EQ(me.code, "un");
  EXPECT_TRUE(me.pvpTop >= b.initScoreMin && me.pvpTop < b.initScoreMax / 3) << me.pvpTop;
  // The generated board must already be stored, or the next start would draw a different one.
  EXPECT_EQ(FLBTable::fromJson(engine::parseJson(stored(FLeaderBoardManager::kTableKey)))->playerInfos.size(),
            50u);
  EXPECT_TRUE(b.waitTime >= 300 && b.waitTime <= 899 && b.waitTime == static_cast<int>(b.waitTime));
}

TEST(BoardBoost, TheLeadersPullAheadOnlyWithRoomBelowTheMaximum) {
  // The room is the maximum less the leader's score, here 400 - 100 = 300, and has to be greater
  // than min. So 50 boosts, while 300 and 350 do not.
  struct Case {
    const char* name;
    int min, max;
    bool boosts;
  } cases[] = {{"room above the minimum", 50, 400, true},
               {"room equal to the minimum", 300, 400, false},
               {"no room", 350, 400, false}};
  for (const auto& c : cases)
    for (int seed = 0; seed < 40; ++seed) {
      core::CollectionUtil::SetSeed(static_cast<std::uint64_t>(seed));
      FLBTable t;
      // The scores go in highest first, since the boost works on the first three positions.
      for (int s : {100, 90, 80, 70})
        t.playerInfos.push_back(std::make_shared<PlayerInfo>(PlayerInfo("x", "de", s)));
      BoostTopThree(t, c.min, c.max);
      const int a = t.playerInfos[0]->score - 100, b = t.playerInfos[1]->score - 90,
                cc = t.playerInfos[2]->score - 80;
      EXPECT_EQ(t.playerInfos[3]->score, 70) << c.name;
      if (!c.boosts) {
        EXPECT_EQ(a + b + cc, 0) << c.name;
        continue;
      }
      // Each leader gains from half up to two thirds of the room left by the one before. If the
      // first takes 150 of the 300, 150 remain and the second gains 75 to 99. If that is 75, the
      // third gains 37 to 49 of the last 75. The fourth entry stays untouched.
      const int d = c.max - 100;  // 300
      EXPECT_TRUE(a >= d / 2 && a < 2 * d / 3) << c.name << " a=" << a;
      const int d2 = d - a;
      EXPECT_TRUE(b >= d2 / 2 && b < 2 * d2 / 3) << c.name << " b=" << b;
      EXPECT_TRUE(cc >= (d2 - b) / 2 && cc < 2 * (d2 - b) / 3) << c.name << " c=" << cc;
    }
}

TEST_F(BoardTest, OneDriftPerLobbyVisitOnceTheWaitHasRunOut) {
  auto& b = board();
  // The scores are copied as numbers, because a drift changes the shared records in place and the
  // old values would be gone.
  std::vector<int> scores;
  for (const auto& e : b.flbTable.playerInfos) scores.push_back(e->score);
  const int myScore = b.pvpPlayerInfo()->score, myRank = b.pvpPlayerInfo()->pvpTop;
  b.OnRefresh();  // within the wait
  EXPECT_EQ(b.flbTable.playerInfos[0]->pvpTop, 0) << "no drift yet";

  // Moves the start of the wait back by its full length, so it counts as over without any time
  // passing.
  b.timer -= b.waitTime;
  const std::string before = stored(FLeaderBoardManager::kTableKey);
  b.OnRefresh();
  b.OnRefresh();  // the second visit comes within the new wait
  const auto& e = b.flbTable.playerInfos;
  for (size_t i = 0; i < e.size(); ++i) {
    // A drift also sorts the board again and numbers it from 1. Before the first drift these ranks
    // are 0.
    EXPECT_EQ(e[i]->pvpTop, static_cast<int>(i) + 1);
    if (i) {
      EXPECT_LE(e[i]->score, e[i - 1]->score);
    }
  }
  // Sorting may move entries to other places, so old and new scores cannot be compared by index.
  // The sums can: fifty entries gaining 0 to 99 each add at most 4950.
  int total = 0;
  for (const auto& p : e) total += p->score;
  int oldTotal = 0;
  for (int s : scores) oldTotal += s;
  EXPECT_TRUE(total - oldTotal >= 0 && total - oldTotal <= 99 * 50) << "0..99 each, one step";
  EXPECT_EQ(b.pvpPlayerInfo()->score, myScore);
  // The player's score does not drift, but the rank number may grow by up to 4, which means
  // falling back.
  EXPECT_TRUE(b.pvpPlayerInfo()->pvpTop - myRank >= 0 && b.pvpPlayerInfo()->pvpTop - myRank <= 4);
  EXPECT_NE(stored(FLeaderBoardManager::kTableKey), before);
  EXPECT_NE(
      stored(FLeaderBoardManager::kPlayerKey).find("\"pvpTop\":" + std::to_string(b.pvpPlayerInfo()->pvpTop)),
      std::string::npos);
}

TEST_F(BoardTest, AWinRaisesTheRankAndARankAtZeroIsDrawnAgainOnTheNextVisit) {
  auto& b = board();
  // A smaller number is a better rank, so a win lowers it by 0 to 9. Starting from 5 that can pass
  // zero, and for that reason only the difference is checked here.
  for (int rank : {50, 5}) {
    b.pvpPlayerInfo()->pvpTop = rank;
    const int score = b.pvpPlayerInfo()->score;
    b.AddPlayerScore(30);
    EXPECT_EQ(b.pvpPlayerInfo()->score, score + 30);
    EXPECT_TRUE(rank - b.pvpPlayerInfo()->pvpTop >= 0 && rank - b.pvpPlayerInfo()->pvpTop <= 9);
  }
  b.pvpPlayerInfo()->pvpTop = 0;
  // LoadPlayerInfo reads the stored entry, so the rank of 0 has to be saved first to be found
  // there.
  b.SavePvpPlayer();
  b.LoadPlayerInfo();
  EXPECT_TRUE(b.pvpPlayerInfo()->pvpTop >= b.initScoreMin / 2 && b.pvpPlayerInfo()->pvpTop < b.initScoreMin);
  // The entry began at 0 and won 30 points twice.
  EXPECT_EQ(b.pvpPlayerInfo()->score, 60) << "the stored entry, read back";
}

TEST_F(BoardTest, OpponentScoresFollowThePlayersPoints) {
  struct Case {
    // The expected scores run from 50 below the player's points to 99 above, but not under 20. For
    // 200 points that is 150 to 299. For 40 the lower end would be -10 and becomes 20, and the
    // upper end is 139.
    int points, low, high;
  } cases[] = {{0, 20, 99}, {200, 150, 299}, {40, 20, 139}};
  auto& b = board();
  for (const auto& c : cases) {
    b.pvpPlayerInfo()->score = c.points;
    int seenLow = 1 << 30, seenHigh = -1;
    // Both ends must be hit exactly, so many draws are needed. The widest range has 150 values,
    // which gives each about 13 hits in 2000 even draws.
    for (int i = 0; i < 2000; ++i) {
      b.GetPvpNPC(false);
      const auto& npc = *b.pvpNPCInfo();
      seenLow = std::min(seenLow, npc.score);
      seenHigh = std::max(seenHigh, npc.score);
      EXPECT_FALSE(npc.isPlayer);
      EXPECT_LE(std::abs(npc.heroRank - 1), 2) << "a fighter near the player's best rank";
      // Checked by identity: the opponent must not be one of the records on the board.
      EXPECT_EQ(std::count(b.flbTable.playerInfos.begin(), b.flbTable.playerInfos.end(), b.pvpNPCInfo()), 0);
    }
    EXPECT_EQ(seenLow, c.low) << c.points;
    EXPECT_EQ(seenHigh, c.high) << c.points;
  }
}

TEST_F(BoardTest, APoolNoBiggerThanTheBoardStillGivesAnOpponent) {
  auto& b = board();
  // Copies the pointers, so pool and board hold the very same records and the search for a new
  // player comes back empty.
  flags().cachedFakeUsers = b.flbTable.playerInfos;  // every pool record is on the board
  b.GetPvpNPC(false);
  ASSERT_NE(b.pvpNPCInfo(), nullptr);
  EXPECT_FALSE(b.pvpNPCInfo()->name.empty());
  // The board keeps its own shared pointers, so emptying the pool does not destroy the records on
  // it.
  flags().cachedFakeUsers.clear();
  b.GetPvpNPC(true);
  ASSERT_NE(b.pvpNPCInfo(), nullptr);
  EXPECT_FALSE(b.pvpNPCInfo()->name.empty()) << "the fighter's name when there is no pool at all";
}

TEST_F(BoardTest, PlayerNamesAreMadeSafeAndAnEmptyOneKeepsTheOldName) {
  auto& b = board();
  // The order of the rows matters: the two empty names must leave the "Mira" set by the first row.
  struct Case {
    const char* typed;
    const char* kept;
  } cases[] = {{"  Mira  ", "Mira"},
               {"", "Mira"},
               {" \t ", "Mira"},
               {"<size=90>Big",
                "\xe2\x80\xb9size=90\xe2\x80\xba"
                "Big"},
               {"A name far too long to show", "A name far too lo"}};
  for (const auto& c : cases) {
    b.ChangePlayerName(c.typed);
    // The expected text is cleaned as well. "A name far too lo" has 17 characters and so is
    // compared as "A name far too l".
    const std::string expected = SanitizePlayerName(c.kept);
    EXPECT_EQ(b.pvpPlayerInfo()->name, expected) << c.typed;
    // The change has to be in the stored entry right after the call, without a separate save.
    EXPECT_EQ(PlayerInfo::fromJson(engine::parseJson(stored(FLeaderBoardManager::kPlayerKey)))->name,
              expected);
  }
  b.ChangePlayerIconId(12);
  EXPECT_EQ(PlayerInfo::fromJson(engine::parseJson(stored(FLeaderBoardManager::kPlayerKey)))->iconId, 12);
}

TEST_F(BoardTest, StoredBoardsKeepTheirEntriesAndUnreadableRecordsAreKeptAside) {
  auto& p = f.engine.prefs();
  const std::string table = FLeaderBoardManager::kTableKey, player = FLeaderBoardManager::kPlayerKey;
  // Stored before the manager is first used, so its first load finds this board. Two entries must
  // stay two: a short board that can be read is not filled up to fifty.
  p.setString(table, R"({"playerInfos":[{"name":"Una","score":9,"iconId":999},{"name":"<Dos>","score":5}]})");
  auto& b = board();
  ASSERT_EQ(b.flbTable.playerInfos.size(), 2u) << "the entries there are";
  EXPECT_EQ(b.flbTable.playerInfos[1]->name,
            "\xe2\x80\xb9"
            "Dos\xe2\x80\xba");

  // Three ways to be unreadable: JSON that breaks off, valid JSON that is not an object, and an
  // object without the list of players.
  for (const char* broken : {"{\"playerInfos\": [", "[1,2,3]", "{\"rows\":[]}"}) {
    p.setString(table, broken);
    p.setString(player, "not json");
    // The copies set aside in the previous round are removed, so the ones found below must come
    // from this round.
    p.remove(table + FLeaderBoardManager::kUnreadableSuffix);
    p.remove(player + FLeaderBoardManager::kUnreadableSuffix);
    b.LoadFLBTable();
    b.LoadPlayerInfo();
    EXPECT_EQ(b.flbTable.playerInfos.size(), 50u) << broken;
    // The unreadable text is kept unchanged under a second key, because the new board and the new
    // entry are stored under the original keys.
    EXPECT_EQ(p.getString(table + FLeaderBoardManager::kUnreadableSuffix), broken);
    EXPECT_EQ(p.getString(player + FLeaderBoardManager::kUnreadableSuffix), "not json");
    EXPECT_EQ(b.pvpPlayerInfo()->iconId, 43) << "a new entry";
    EXPECT_TRUE(PlayerInfo::fromJson(engine::parseJson(p.getString(player))) != nullptr);
  }
}

TEST_F(BoardTest, TheCountryIsLookedUpUntilOneComesAndRetriedAfterAFailure) {
  auto& b = board();
  auto& p = f.engine.prefs();
  EXPECT_TRUE(f.http->requestedUrls().empty()) << "no address is set by default: no request";
  // Set after the manager has loaded, so the request count above belongs to the default settings.
  flags().url = kGeo;

  f.reach->setInternetReachable(false);
  b.LoadPlayerInfo();
  f.run(0.3);
  EXPECT_TRUE(f.http->requestedUrls().empty()) << "no network: no request";

  f.reach->setInternetReachable(true);
  // A failed reply leaves the code at "un" and the code key unset, and that is what lets the next
  // visit ask again.
  f.http->respond(kGeo, engine::net::HttpResponse{false, 503, "", "unavailable"});
  b.LoadPlayerInfo();
  f.run(0.3);
  EXPECT_EQ(f.http->requestedUrls().size(), 1u);
  EXPECT_EQ(b.pvpPlayerInfo()->code, "un");
  EXPECT_FALSE(p.has(FLeaderBoardManager::kCodeKey));

  f.http->respondOk(kGeo, R"({"country":"PT"})");
  b.LoadPlayerInfo();
  b.LoadPlayerInfo();  // a visit while the look-up runs asks no second time
  f.run(0.3);
  // One request more than before although there were two visits, so the second joined the look-up
  // already running.
  EXPECT_EQ(f.http->requestedUrls().size(), 2u);
  EXPECT_EQ(b.pvpPlayerInfo()->code, "pt");
  EXPECT_EQ(p.getInt(FLeaderBoardManager::kCodeKey, 0), 1);
  EXPECT_EQ(PlayerInfo::fromJson(engine::parseJson(p.getString(FLeaderBoardManager::kPlayerKey)))->code,
            "pt");

  b.LoadPlayerInfo();
  f.run(0.3);
  EXPECT_EQ(f.http->requestedUrls().size(), 2u) << "known: no more look-ups";

  // A look-up is left out only when the key is set and the stored code is a real one. Here the key
  // is still 1 and "un" alone causes the third request.
  b.pvpPlayerInfo()->code = "un";  // a stored "un" asks again even with the code key set
  b.SavePvpPlayer();
  b.LoadPlayerInfo();
  f.run(0.3);
  EXPECT_EQ(f.http->requestedUrls().size(), 3u);
}

TEST_F(BoardTest, TheEntrysFighterFollowsTheTeamInMemoryOnly) {
  auto& b = board();
  // The hero is the first of the three team slots that is not -1, and 0 when all are empty. With
  // -1, 2 and 1 it is 2, so the order of the slots counts and not the size of the number.
  struct Case {
    int p1, p2, p3, hero;
  } cases[] = {{6, 2, 1, 6}, {-1, 2, 1, 2}, {-1, -1, 4, 4}, {-1, -1, -1, 0}};
  for (const auto& c : cases) {
    f.gm->setPlayer(c.p1);
    f.gm->setPlayer2(c.p2);
    f.gm->setPlayer3(c.p3);
    // The team was changed in the game manager only, and this load is what brings the entry's hero
    // up to date.
    b.LoadPlayerInfo();
    EXPECT_EQ(b.pvpPlayerInfo()->heroId, c.hero);
  }
}

}  // namespace
}  // namespace modes
