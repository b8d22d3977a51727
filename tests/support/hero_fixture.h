/*
 * Publishes a made-up roster through the static table pointers of core::ConfigDataManager, then
 * boots an engine, the player's data and the real UI over it. SetUp drives that sequence from
 * `roster`, `upgradeLevelRequire` and `withAds`, which a test sets beforehand. Tests then act
 * through the wallet and progress setters and read results back from the recorded reports, the
 * mission counters and the current dialog or view. A position in the roster is the hero's id
 * throughout.
 */
#pragma once
// The fighter collection on the real screen and dialog frameworks and templates, over a small
// hero table written by the test: one row per HeroSpec (ranks per rank-up step, unlock currency,
// the campaign level its fragment unlock needs), the price row, and achievements that count
// unlocks and upgrades. Optionally the ad stand-in, loaded, for videos that answer later.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/driver.h"
#include "engine/prefs.h"
#include "engine/sdk/ads.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/remote_config.h"
#include "engine/templates/templates.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"
#include "tests/support/data_manager_fixture.h"
#include "tests/support/game_clock.h"
#include "tests/support/small_tables.h"

namespace testing_support {

// The length of `ranks` decides how many steps the hero has, and the per-step lists of its table
// row are sized to match.
struct HeroSpec {
  std::vector<core::ERank> ranks{core::ERank::e, core::ERank::D, core::ERank::C};
  core::CurrencyType unlock = core::CurrencyType::GEM;
  int levelRequire = 0;  ///< of the fragment unlock
  bool unlocked = false;
  bool firstRankUpByVideo = false;
  int maxLevelUpRank = 29;
  std::vector<std::string> skins;  ///< per step; "s<row>_<step>" when empty
};

/// Features at these levels (from 1): the ultimate, then damage, HP, speed, KI, all-hero damage.
inline constexpr int kFeatureLevels[] = {3, 10, 20, 28, 36, 45};

// Replaces the hero, price and achievement tables whole, so a second call leaves nothing of the
// first. Levels past the end of `upgradeLevelRequire` need 0: {0, 0, 5} restricts just the third
// entry.
inline void installHeroTables(const std::vector<HeroSpec>& specs, std::vector<int> upgradeLevelRequire = {}) {
  using core::CurrencyType;
  auto heroes = std::make_shared<core::ConfigHeroData>();
  auto prices = std::make_shared<core::ConfigUpgradeHero>();
  core::ConfigUpgradeHeroRecord row;
  for (size_t i = 0; i < specs.size(); ++i) {
    const HeroSpec& s = specs[i];
    const size_t steps = s.ranks.size();
    core::HeroDataRecord h;
    h.name = "Fighter " + std::to_string(i);
    h.saveKey = "f" + std::to_string(i) + ".";
    h.levelData = "f" + std::to_string(i);
    h.ranks = s.ranks;
    // The last index into `ranks`, not their count: three ranks give 2.
    h.MaxRank_CanUp = static_cast<int>(steps) - 1;
    h.MaxLevel = 50;
    h.MaxLevel_UpRank = s.maxLevelUpRank;
    h.isUnockDefault = s.unlocked;
    h.isFirstRankUpByVideo = s.firstRankUpByVideo;
    h.SkillSurgeName = "Beam " + std::to_string(i);
    h.SkillUltraName = "Ultimate " + std::to_string(i);
    // Five values are written, then cut to the hero's steps: three steps keep 30, 40, 50. A sixth
    // step would be padded with 0, here and in the two lists below.
    h.rankup.MAX_LEVELUP.assign({30, 40, 50, 50, 50});
    h.rankup.MAX_LEVELUP.resize(steps);
    h.rankup.MAX_KI.assign({150, 200, 250, 300, 350});
    h.rankup.MAX_KI.resize(steps);
    h.rankup.StoneRequire.assign({10, 20, 30, 40, 50});
    h.rankup.StoneRequire.resize(steps);
    for (size_t k = 0; k < steps; ++k) {
      // A short `skins` list is used as far as it goes: hero 2 with one skin given keeps it, then
      // gets s2_1 and s2_2.
      h.skin_name.push_back(k < s.skins.size() ? s.skins[k]
                                               : "s" + std::to_string(i) + "_" + std::to_string(k));
      h.sprite_avatar.push_back("test/avatar_" + std::to_string(i));
      h.sprite_avatar2.push_back("test/avatar2_" + std::to_string(i));
    }
    const core::HeroDataRecord::Option options[] = {core::HeroDataRecord::Option::Ultimate_Skill,
                                                    core::HeroDataRecord::Option::Damge,
                                                    core::HeroDataRecord::Option::HP,
                                                    core::HeroDataRecord::Option::Speed,
                                                    core::HeroDataRecord::Option::KI,
                                                    core::HeroDataRecord::Option::Damge};
    // Parallel to `options` and kFeatureLevels, so the three must keep one order and length: index
    // 1 is 0.125 damage at level 10.
    const float percents[] = {0, 0.125f, 0.1f, 0.05f, 0.1f, 0.02f};
    // Damage is listed twice; the flag set at k == 5 tells the all-hero entry from the hero's own.
    for (size_t k = 0; k < 6; ++k)
      h.feature_atlevel.push_back({"feature", options[k], percents[k], k == 5, kFeatureLevels[k]});
    heroes->records.push_back(h);
    // Both lists get an entry whatever the hero's unlock currency, which keeps index i pointing at
    // the same hero in each.
    row.gem_unlock.push_back({0, 0, s.unlock});
    row.fragment_unlock.push_back({s.levelRequire, 10, CurrencyType::FRAGMENT});
  }
  // Sixty entries reach past the MaxLevel of 50 given to each hero.
  for (int level = 0; level < 60; ++level) {
    const int need = static_cast<size_t>(level) < upgradeLevelRequire.size()
                         ? upgradeLevelRequire[static_cast<size_t>(level)]
                         : 0;
    row.upgradeCosts.push_back({{{need, 0, CurrencyType::ZENIE}}});
  }
  // One record holds the prices of the whole roster, so it is copied in only once both loops have
  // filled it.
  prices->records.push_back(row);
  core::ConfigDataManager::configHeroData = heroes;
  core::ConfigDataManager::configHeroUpgrade = prices;

  auto achievements = std::make_shared<core::ConfigAchivement>();
  for (auto type : {core::ConfigDailyMissionRecord::TypeMission::UNLOCK_HERO,
                    core::ConfigDailyMissionRecord::TypeMission::UPGRADE_HERO,
                    core::ConfigDailyMissionRecord::TypeMission::USINGMONNEY,
                    core::ConfigDailyMissionRecord::TypeMission::USINGDIAMO}) {
    core::ConfigDailyMissionRecord r;
    r.idMission = type;
    // Count, then value: three equal tiers with target 10 and reward 5.
    r.targets.assign(3, 10);
    r.rewards.assign(3, 5);
    achievements->records.push_back(r);
  }
  core::ConfigDataManager::configAchivement = achievements;
}

class HeroShopTest : public ::testing::Test {
 protected:
  using Mission = core::ConfigDailyMissionRecord::TypeMission;

  SmallTables tables;
  GameClockEngine env;
  // Refers into `env`, so `env` has to stay declared above it, and `driver` below.
  engine::Engine& engine = env.engine;
  engine::FixedStepDriver driver{engine};
  core::DataManager* data = nullptr;
  core::GameManager* gm = nullptr;
  services::AdsManager* ads = nullptr;
  /// The wallet's earn and spend reports, with their locations.
  std::shared_ptr<CurrencyReportRecorder> reports = std::make_shared<CurrencyReportRecorder>();
  // Null until startAds() has run, like `ads`.
  engine::sdk::AdMediation* mediation = nullptr;

  /// The default roster: fighter 0 owned (rank e), 1 by video, 2 by gems (rank D), 3 by fragments
  /// from campaign level 5, 4 by gems (rank B), 5 by tickets, 6 by purchase.
  static std::vector<HeroSpec> defaultRoster() {
    using core::CurrencyType;
    using core::ERank;
    // Entries start from the HeroSpec defaults, so 2 and 4 change only their ranks and keep the
    // gem unlock.
    std::vector<HeroSpec> r(7);
    r[0].unlocked = true;
    r[1].unlock = CurrencyType::ADS;
    r[2].ranks = {ERank::D, ERank::C, ERank::B};
    r[3].ranks = {ERank::D, ERank::C, ERank::B};
    r[3].unlock = CurrencyType::FRAGMENT;
    r[3].levelRequire = 5;
    r[4].ranks = {ERank::B, ERank::A, ERank::AA};
    r[5].unlock = CurrencyType::TICKET_SPIN;
    r[6].unlock = CurrencyType::IAP;
    return r;
  }

  /// Call from SetUp of a test that wants another roster, before HeroShopTest::SetUp.
  std::vector<HeroSpec> roster = defaultRoster();
  std::vector<int> upgradeLevelRequire;
  bool withAds = false;

  // The tables go in before any component exists, and the reporter before the managers, so wallet
  // changes made from their creation on can reach it.
  void SetUp() override {
    installHeroTables(roster, upgradeLevelRequire);
    env.boot();
    engine.setService<core::CurrencyReporter>(reports);
    gm = &engine.createObject("GameManager").addComponent<core::GameManager>();
    data = &engine.createObject("DataManager").addComponent<core::DataManager>();
    data->Init();
    data->setIsCollectDailyGift(true);
    if (withAds) startAds();
    // A failed assertion here leaves SetUp at once, and gtest then skips the test body.
    ASSERT_NE(engine::Templates::of(engine).instantiate("ui/UIRoot"), nullptr);
    frames(3);
  }

  // Registers the services before the components that work with them, and sets the unit ids before
  // the first frame is stepped. It ends with run(), not frames(), because ad loading waits on the
  // device clock.
  void startAds() {
    engine.setService(std::make_shared<engine::sdk::Analytics>(engine));
    engine.setService(std::make_shared<engine::sdk::RemoteConfig>(engine));
    mediation =
        &engine.setService(std::make_shared<engine::sdk::AdMediation>(engine, engine::sdk::AdSettings{}));
    engine.createObject("NubrixAnalyticsManager")
        .addComponent<services::NubrixAnalyticsManager>()
        .InitializeNubrix();
    ads = &engine.createObject("AdsManager").addComponent<services::AdsManager>();
    ads->InterstitialAdUnitId = "inter-unit";
    ads->RewardedAdUnitId = "rv-unit";
    run(2.5);
  }

  void frames(int n) { driver.runFrames(n); }
  /// Runs frames of 1/60 s, the device clock moving with them (ads and purchases wait on it).
  void run(double seconds) {
    // Rounds to the nearest frame, so 2.5 s is 150 frames and 0 s is none.
    const int n = static_cast<int>(seconds * 60 + 0.5);
    for (int i = 0; i < n; ++i) {
      // The clock moves first, so the frame already sees its new time.
      env.clock->advanceSeconds(1.0 / 60.0);
      engine.step(1.0 / 60.0);
    }
  }

  engine::Preferences& prefs() { return engine.prefs(); }
  /// The placement of the latest rewarded video shown.
  std::string lastVideoPlacement() const {
    if (!mediation) return "<no ads>";
    const auto& calls = mediation->calls();
    // Searches from the newest call back, passing over interstitials and calls that are not shows.
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->kind == engine::sdk::AdCall::Kind::Show && it->format == engine::sdk::AdFormat::Rewarded)
        return it->placement;
    return "<none>";
  }
  // Gives the live table row, so a write changes the installed table itself; the id is not
  // range-checked.
  core::HeroDataRecord& row(int id) {
    return core::ConfigDataManager::configHeroData->records[static_cast<size_t>(id)];
  }
  // The wallet takes changes, not totals, so the difference is added: from 100 coins, setCoins(30)
  // adds -70.
  void setCoins(int coins) { data->AddZeni(coins - data->zeni(), "test"); }
  void setGems(int gems) { data->AddDiamond(gems - data->diamond(), "test"); }
  void setTickets(int t) { data->AddTicketSpin(t - data->ticket_spin(), "test"); }
  // Splits a running level count into maps of 15: 20 becomes level 5 of map 1, both counted from
  // 0.
  void setProgress(int totalLevel) {
    data->setLevelCurrent(totalLevel % 15);
    data->setMapCurrent(totalLevel / 15);
  }
  /// The location of the latest spend report of an item ("gem", "coin", "hero_3", …).
  std::string spentAt(const std::string& item) {
    // Skips earn reports, so a later gain of the same item does not hide the spend.
    for (auto it = reports->reports.rbegin(); it != reports->reports.rend(); ++it)
      if (!it->earn && it->itemsID == item) return it->location;
    return "<none>";
  }
  int daily(Mission m) { return data->GetDailyMission(static_cast<int>(m)).number; }
  // Returns -1 when there is no record for the mission, which keeps that apart from a count of 0.
  int achievement(Mission m) {
    auto* note = data->GetAchievement(static_cast<int>(m));
    return note ? note->number : -1;
  }

  // Null when the current dialog is of another type or is no longer showing, as well as when there
  // is none.
  template <typename T>
  T* currentDialog() {
    auto* d = dynamic_cast<T*>(shell::DialogManager::CurrentDialog());
    return d && d->isShow ? d : nullptr;
  }
  // Checks the type alone; null means another view or none.
  template <typename T>
  T* shownView() {
    return dynamic_cast<T*>(shell::ViewManager::CurrentView());
  }
};

}  // namespace testing_support
