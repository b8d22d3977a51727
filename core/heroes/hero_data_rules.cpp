// The rules of a hero row joined with its saved progress, and the hero price row.
#include <algorithm>

#include "core/game/game_manager.h"
#include "core/game/tutorial_state.h"
#include "core/profile/current_user.h"
#include "core/tables/config_data_manager.h"
#include "core/tables/hero_data_record.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace core {

namespace {
// Null when no engine is current. The readers below then answer their fallbacks and writeDurable
// drops the write, so the rules still work without an engine.
engine::Preferences* prefs() {
  auto* e = engine::Engine::current();
  return e ? &e->prefs() : nullptr;
}

int readInt(const std::string& key, int fallback) {
  auto* p = prefs();
  return p ? p->getInt(key, fallback) : fallback;
}

// Hero progress is bought with coins or gems that are flushed at once: flush it too, so that
// a kill between the two writes cannot keep the payment and lose the purchase.
void writeDurable(const std::string& key, int value) {
  // Without preferences the write is dropped silently. A failed flush is only logged, so callers
  // such as AddLevel and OnUpRank never learn that progress may not outlast the process.
  auto* p = prefs();
  if (!p) return;
  p->setInt(key, value);
  if (!p->save()) engine::log::error("HeroDataRecord: " + key + " could not be made durable");
}

// Authored per-rank arrays should hold MaxRank_CanUp + 1 entries; a short one reads as the default.
template <typename T>
T entry(const std::vector<T>& list, int index, const char* what) {
  if (index >= 0 && static_cast<size_t>(index) < list.size()) return list[static_cast<size_t>(index)];
  engine::log::error(std::string("HeroDataRecord: ") + what + " has no entry " + std::to_string(index));
  return T{};
}

// A missing table counts as zero heroes, so the range checks in GetGemUnlock and GetCostUpgrade
// reject every id before the table is dereferenced.
int heroCount() {
  const auto& table = ConfigDataManager::configHeroData;
  return table ? static_cast<int>(table->records.size()) : 0;
}

// Neither the table nor the id is checked here: call it only after idHero has passed the
// heroCount() test.
int heroRank(int idHero) {
  const auto& table = ConfigDataManager::configHeroData;
  return static_cast<int>(table->records[static_cast<size_t>(idHero)].getRank());
}
}  // namespace

// During the tutorial fight the stored level is ignored and the hero counts as MaxLevel_UpRank.
// Code that needs the real progress must call getSavedLevel.
int HeroDataRecord::getLevel() const {
  if (TutorialState::isTutorial) return MaxLevel_UpRank;
  return getSavedLevel();
}

// Levels are stored from zero: 0 is the first level, also for a hero that has no entry yet. The
// suffix is joined to saveKey without a dot, unlike ".rankuped"; changing either spelling would
// orphan saved progress.
int HeroDataRecord::getSavedLevel() const {
  return readInt(saveKey + "level", 0);
}

// Nothing here stops at MaxLevel; isShowUpgrade is the check that compares against it.
void HeroDataRecord::AddLevel() {
  writeDurable(saveKey + "level", getLevel() + 1);
}

// isUnockDefault counts only while no value is saved. Once one is, just the exact value 1 means
// unlocked.
bool HeroDataRecord::getUnlocked() const {
  return readInt(saveKey + "unlock", isUnockDefault ? 1 : 0) == 1;
}

void HeroDataRecord::setUnlocked() {
  writeDurable(saveKey + "unlock", 1);
}

// A saved rank above MaxRank_CanUp is cut down when read, so lowering that limit in the table does
// not send old saves past the end of the per-rank arrays.
int HeroDataRecord::getRank_Upped() const {
  return std::min(readInt(saveKey + ".rankuped", 0), MaxRank_CanUp);
}

// At the top rank the count stays put and is simply written again. The hero's own rank is stored
// first, then the profile's best rank if this beats it. As currentMaxRank starts at 1, a first
// rank-up (count 1) leaves the profile alone, while a count of 2 updates and saves it.
void HeroDataRecord::OnUpRank() {
  const int count = std::min(getRank_Upped() + 1, MaxRank_CanUp);
  writeDurable(saveKey + ".rankuped", count);
  if (const auto& user = CurrentUser::main(); user && count > user->currentMaxRank) {
    user->currentMaxRank = count;
    user->Save();
  }
}

ERank HeroDataRecord::getRank() const {
  return entry(ranks, getRank_Upped(), "ranks");
}
// At the top rank this asks for index MaxRank_CanUp + 1. With a limit of 3 and four entries that
// is index 4, which logs an error and gives a default ERank, so test the rank against the limit
// first. The other "Next" getters behave alike.
ERank HeroDataRecord::getRankNext() const {
  return entry(ranks, getRank_Upped() + 1, "ranks");
}
ERank HeroDataRecord::getMaxRank() const {
  return entry(ranks, MaxRank_CanUp, "ranks");
}
int HeroDataRecord::ValueStoneRequire() const {
  return entry(rankup.StoneRequire, getRank_Upped(), "StoneRequire");
}

std::string HeroDataRecord::getLevelData() const {
  return useLevelDataWithRank ? entry(levelDataWithRanks, getRank_Upped(), "levelDataWithRanks") : levelData;
}

std::string HeroDataRecord::getSkin() const {
  return entry(skin_name, getRank_Upped(), "skin_name");
}

// The inner max keeps the upper bound at zero or more, because std::clamp is undefined when its
// bounds are reversed.
std::string HeroDataRecord::getSkin(int rank) const {
  return entry(skin_name, std::clamp(rank, 0, std::max(0, MaxRank_CanUp)), "skin_name");
}

// A locked hero shows the lock picture, or its rank 0 avatar when isSkipLock is set.
std::string HeroDataRecord::getSprite(bool isSkipLock) const {
  if (getUnlocked()) return entry(sprite_avatar, getRank_Upped(), "sprite_avatar");
  return isSkipLock ? entry(sprite_avatar, 0, "sprite_avatar") : spriteLocked;
}

std::string HeroDataRecord::getSprite2(bool isSkipLock) const {
  // Tested before the unlock state, so in the tutorial even a ranked-up hero appears with its rank
  // 0 picture, provided the caller skips the lock.
  if (isSkipLock && TutorialState::isTutorial) return entry(sprite_avatar2, 0, "sprite_avatar2");
  if (getUnlocked()) return entry(sprite_avatar2, getRank_Upped(), "sprite_avatar2");
  return isSkipLock ? entry(sprite_avatar2, 0, "sprite_avatar2") : spriteLocked2;
}

// Unlike getSprite2 this ignores the lock and reports a missing entry as nullopt, without logging
// an error.
std::optional<std::string> HeroDataRecord::OnGetAvatarRankCurrent() const {
  const int r = getRank_Upped();
  if (r < 0 || static_cast<size_t>(r) >= sprite_avatar2.size()) return std::nullopt;
  return sprite_avatar2[static_cast<size_t>(r)];
}

int HeroDataRecord::GetKI_RankCurrent() const {
  return entry(rankup.MAX_KI, getUnlocked() ? getRank_Upped() : 0, "MAX_KI");
}
int HeroDataRecord::GetKI_RankNext() const {
  return entry(rankup.MAX_KI, getRank_Upped() + 1, "MAX_KI");
}

// A locked hero gets the fixed cap of 50 and the table is not consulted.
int HeroDataRecord::getMaxLevel_RankCurrent() const {
  return getUnlocked() ? entry(rankup.MAX_LEVELUP, getRank_Upped(), "MAX_LEVELUP") : 50;
}
int HeroDataRecord::getMaxLevel_RankNext() const {
  return entry(rankup.MAX_LEVELUP, getRank_Upped() + 1, "MAX_LEVELUP");
}
// The highest level counted from one, whereas MaxLevel and the stored level count from zero.
int HeroDataRecord::getMaxLevel_1() const {
  return MaxLevel + 1;
}

bool HeroDataRecord::isShowUpgrade() const {
  return getUnlocked() && getLevel() < MaxLevel;
}
// Also false once the hero has reached MaxLevel, because isShowUpgrade is part of the test.
bool HeroDataRecord::isShowRankup() const {
  return isShowUpgrade() && getRank_Upped() < MaxRank_CanUp;
}

// Open in the tutorial and in TRANING mode whatever the level. Otherwise the first feature row
// decides, and having no row means locked. Level_Require counts from one, hence the + 1: a
// requirement of 10 is met at stored level 9.
bool HeroDataRecord::isUnlockUltra() const {
  if (TutorialState::isTutorial) return true;
  if (auto* gm = GameManager::I(); gm && gm->gameMode == GameMode::TRANING) return true;
  if (feature_atlevel.empty()) return false;
  return getLevel() + 1 >= feature_atlevel.front().Level_Require;
}

int CostUpgrade::LevelRequire() const {
  return cost.empty() ? 0 : cost.front().LevelRequire;
}

Cost CostUpgrade::GetCoin() const {
  return cost.empty() ? Cost{} : cost.front();
}

Cost ConfigUpgradeHeroRecord::CreateEmptyCost(CurrencyType type) {
  Cost c;
  c.currencyType = type;
  return c;
}

// Holds one ZENIE entry instead of an empty list, so a caller that reads the first cost after a
// failed lookup still finds one.
CostUpgrade ConfigUpgradeHeroRecord::CreateEmptyCostUpgrade() {
  CostUpgrade u;
  u.cost.push_back(CreateEmptyCost(CurrencyType::ZENIE));
  return u;
}

Cost ConfigUpgradeHeroRecord::GetGemUnlock(int idHero) {
  if (idHero < 0 || idHero >= heroCount()) {
    engine::log::error("GetGemUnlock: idHero " + std::to_string(idHero) + " out of range!");
    return CreateEmptyCost(CurrencyType::GEM);
  }
  if (gem_unlock.empty()) {
    engine::log::error("GetGemUnlock: gem_unlock array is empty!");
    return CreateEmptyCost(CurrencyType::GEM);
  }
  // The table entry itself is priced: heroes beyond the end share the last entry.
  Cost& c = gem_unlock[static_cast<size_t>(std::min(idHero, static_cast<int>(gem_unlock.size()) - 1))];
  // c refers into gem_unlock, so the value set below stays in the table, and heroes sharing an
  // entry overwrite each other's price there. Callers receive a copy, so use the returned Cost and
  // not the table. A GEM price follows the rank number: rank 3 costs 1500. Currencies not listed
  // keep their authored value.
  const int k = heroRank(idHero);
  switch (c.currencyType) {
    case CurrencyType::FRAGMENT:
      c.value = 50;
      break;
    case CurrencyType::ADS:
    case CurrencyType::DIRECT_ADS:
      c.value = 5;
      break;
    case CurrencyType::GEM:
      c.value = k * 500;
      break;
    case CurrencyType::TICKET_SPIN:
      c.value = 10;
      break;
    default:
      break;
  }
  return c;
}

Cost ConfigUpgradeHeroRecord::GetFragmentUnlock(int idHero) {
  if (fragment_unlock.empty()) {
    engine::log::error("GetFragmentUnlock: fragment_unlock array is empty!");
    return CreateEmptyCost(CurrencyType::FRAGMENT);
  }
  // The id is clamped, not rejected: -1 reads the first entry, and an id past the end the last.
  // The amount is 10 for every hero.
  Cost& c = fragment_unlock[static_cast<size_t>(
      std::clamp(idHero, 0, static_cast<int>(fragment_unlock.size()) - 1))];
  c.value = 10;
  return c;
}

CostUpgrade ConfigUpgradeHeroRecord::GetCostUpgrade(int idHero) {
  if (idHero < 0 || idHero >= heroCount()) {
    engine::log::error("GetCostUpgrade: idHero " + std::to_string(idHero) + " out of range!");
    return CreateEmptyCostUpgrade();
  }
  if (upgradeCosts.empty()) {
    engine::log::error("GetCostUpgrade: upgradeCosts is empty!");
    return CreateEmptyCostUpgrade();
  }
  const auto& hero = ConfigDataManager::configHeroData->records[static_cast<size_t>(idHero)];
  const int k = static_cast<int>(hero.getRank());
  const int level = hero.getLevel();
  // Only the row lookup is clamped; the price below uses the full level. With 10 rows, level 12
  // takes its currency and requirement from row 9 but is priced as level 12.
  const int index = std::clamp(level, 0, static_cast<int>(upgradeCosts.size()) - 1);
  CostUpgrade& u = upgradeCosts[static_cast<size_t>(index)];
  if (!u.cost.empty()) {
    // Rank sets both the base and the step per level. Rank 2 at level 3 costs 2 * 1500 + (2 * 400
    // + 500) * 3 = 6900; at level 0 only the base of 3000 remains. The result is written into the
    // shared row, so it is right just for the hero priced last.
    u.cost.front().value = k * 1500 + (k * 400 + 500) * level;
  } else {
    engine::log::warning("GetCostUpgrade: cost array rỗng tại level " + std::to_string(index));
  }
  return u;
}

}  // namespace core
