/*
 * Loads the saved game and the achievement record from preferences, carries the wallet changes and
 * writes the results back. LoadSaveGameData has to run before the counts held in saveData are
 * read. An Add or Spend call goes through apply, which moves the count, puts any achievement
 * progress into the store, flushes, and then calls report to raise OnItemChange and tell the
 * reporter. A stored record that cannot be used whole is copied to another key before a later save
 * can overwrite it.
 */
#include "core/data/data_manager.h"

#include <iterator>
#include <limits>

#include "core/data/currency_report.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace core {

namespace {
// The result serves twice: as the preference key of the count and as the item name in reports,
// e.g. "hero_7" for 7.
std::string fragmentKey(int hero) {
  return "hero_" + std::to_string(hero);
}

constexpr int kUsingMoney = 16;    // TypeMission USINGMONNEY
constexpr int kUsingDiamond = 17;  // TypeMission USINGDIAMO

// The argument is wider than int so that a sum past the range arrives intact: 2147483647 + 1 comes
// in as 2147483648 and goes out as 2147483647.
int clampToInt(long long v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
}  // namespace

engine::Preferences& DataManager::prefs() const {
  return engine().prefs();
}

CurrencyReporter* DataManager::reporter() const {
  return engine().service<CurrencyReporter>();
}

SaveDate DataManager::localNow() const {
  return SaveDate::fromLocal(engine().clock().local());
}

// ------------------------------------------------------------------------------ load and save

void DataManager::LoadSaveGameData() {
  installTalentSources();
  const SaveDate now = localNow();
  std::optional<GameSaveData> loaded;
  // Only an absent key means a new player; anything stored that cannot be used is kept aside.
  const bool present = prefs().has(kSaveKey);
  if (const engine::PrefValue* stored = prefs().find(kSaveKey)) {
    const auto* text = std::get_if<std::string>(stored);
    bool clean = true;
    if (text) loaded = GameSaveData::fromJson(*text, now, &clean);
    // Two causes land here: a value that is not text leaves `loaded` unset, and so does text that
    // fromJson rejects. The copy is made before the fresh game's first save replaces the key.
    if (!loaded) {
      const std::string kept = keepUnreadable(kSaveKey);
      engine::log::error(std::string("DataManager: the saved game under \"") + kSaveKey +
                         "\" could not be read (" + (text ? "not a JSON object" : "not stored as text") +
                         "); it is kept under \"" + kept + "\" and a fresh game starts");
    } else if (!clean) {
      keepMisfit(kSaveKey, "some of its members do not fit");
    }
  }
  if (loaded) {
    saveData = std::move(loaded);
  } else {
    saveData.emplace(now);
    saveData->InitData(now);
  }
  // Follows the key, not the outcome of reading: an unreadable save starts a fresh game, yet
  // firstLaunch is false.
  firstLaunch = !present;
  LoadTournamentData();
  LoadTalentData();
  LoadBattlePassData();
  LoadAchievement();
  LoadDataShopFragment();
  LoadPiggyBankData();
  LoadDataRewardStar();
}

void DataManager::SaveGameData() {
  if (!saveData) return;
  const std::string text = saveData->toJson();
  // Text this short, such as a bare "{}", does not replace the stored save.
  if (text.size() <= 10) return;
  prefs().setString(kSaveKey, text);
  // Flushes values set earlier without a flush as well, such as the achievement progress from
  // apply.
  if (!prefs().save()) engine::log::error("DataManager: the saved game could not be made durable");
}

std::string DataManager::keepUnreadable(const std::string& key) {
  const engine::PrefValue* value = prefs().find(key);
  if (!value) return {};
  // Copies the value in whatever type it was stored. The name returned may differ from the one
  // asked for, so callers log the result rather than build the key themselves.
  const std::string kept = engine::keepAside(prefs(), key + kUnreadableSuffix, *value);
  if (!prefs().save())
    engine::log::error("DataManager: the unreadable record of \"" + key + "\" could not be kept");
  return kept;
}

void DataManager::keepMisfit(const std::string& key, const std::string& why) {
  const std::string kept = keepUnreadable(key);
  engine::log::error("DataManager: the record under \"" + key + "\" was read in part (" + why +
                     "); the whole text is kept under \"" + kept + "\" and defaults stand in for the rest");
}

// `out` is meaningful only when the answer is Read: "" gives Empty and leaves it alone, while
// "[1,2]" parses into it but gives Unreadable because it is no object. A number stored under the
// key is Unreadable as well.
DataManager::Stored DataManager::readStored(const std::string& key, engine::Json& out) {
  const engine::PrefValue* stored = prefs().find(key);
  if (!stored) return Stored::Empty;
  const auto* text = std::get_if<std::string>(stored);
  if (text && text->empty()) return Stored::Empty;
  if (text) {
    out = engine::parseJson(*text);
    if (out.is_object()) return Stored::Read;
  }
  const std::string kept = keepUnreadable(key);
  engine::log::error("DataManager: the record under \"" + key + "\" could not be read (" +
                     (text ? "not a JSON object" : "not stored as text") + "); it is kept under \"" + kept +
                     "\" and a new one is used");
  return Stored::Unreadable;
}

// --------------------------------------------------------------------------------- wallet

int DataManager::GetStone(int id) const {
  switch (id) {
    case 1:
      return saveData->stone_1;
    case 2:
      return saveData->stone_2;
    case 3:
      return saveData->stone_3;
    case 4:
      return saveData->stone_4;
    case 5:
      return saveData->stone_5;
    case 6:
      return saveData->stone_6;
    // Reads are more lenient than changes: 7 reads tier 0 here, while EarnStone and SpendStone
    // refuse it.
    default:
      return saveData->stone_0;
  }
}

int DataManager::GetFragment(int index_hero) const {
  return prefs().getInt(fragmentKey(index_hero), 0);
}

// No lower bound (a charge larger than the balance leaves a negative count); only the int
// range limits the result, so an extreme amount cannot overflow.
void DataManager::changeCounter(int& member, long long delta) {
  member = clampToInt(member + delta);
}

void DataManager::report(bool earn, const std::string& item, long long amount, std::string_view location,
                         bool skipForCheat) {
  // Raised ahead of both early returns, so listeners also hear of cheat changes and of changes
  // made with no reporter registered.
  OnItemChange.raise();
  if (skipForCheat && location == kCheatLocation) return;
  auto* sink = reporter();
  if (!sink) return;
  const std::string value = std::to_string(amount);
  const std::string where(location);
  if (earn) {
    sink->earnVirtualCurrency(item, value, "", where);
  } else {
    sink->spendVirtualCurrency(item, value, "", where);
  }
}

// --- the currency table: what each wallet change reports, where its count lives and what its
// spending counts toward.

struct WalletCurrency {
  const char* item;            ///< the reported name; a fragment adds its fighter ("hero_3")
  int GameSaveData::*count;    ///< where the saved game keeps it; null: a preference per fighter
  int spendMission;            ///< the achievement its spending counts toward; kNoMission when none
  bool cheatEarnsUnreported;   ///< earns at the cheat location are not reported
  bool cheatSpendsUnreported;  ///< nor spends
};

namespace {
constexpr int kNoMission = -1;
constexpr WalletCurrency kCoin{"coin", &GameSaveData::zeni, kUsingMoney, true, false};
constexpr WalletCurrency kGem{"gem", &GameSaveData::diamond, kUsingDiamond, true, false};
constexpr WalletCurrency kTicketSpin{"ticket_spin", &GameSaveData::ticket_spin, kNoMission, true, false};
constexpr WalletCurrency kEpicKey{"epic_key", &GameSaveData::epickey, kNoMission, true, false};
constexpr WalletCurrency kCommonKey{"common_key", &GameSaveData::commonkey, kNoMission, true, false};
constexpr WalletCurrency kFreeRevival{"freeRevival", &GameSaveData::freeRevival, kNoMission, false, false};
// The one currency whose cheat spends go unreported. Its null count sends apply to the
// preferences, where the full key replaces this item text.
constexpr WalletCurrency kFragment{"hero_", nullptr, kNoMission, true, true};
// Indexed by tier, so the order must follow the numbers in the names.
constexpr WalletCurrency kStones[] = {
    {"stone_0", &GameSaveData::stone_0, kNoMission, true, false},
    {"stone_1", &GameSaveData::stone_1, kNoMission, true, false},
    {"stone_2", &GameSaveData::stone_2, kNoMission, true, false},
    {"stone_3", &GameSaveData::stone_3, kNoMission, true, false},
    {"stone_4", &GameSaveData::stone_4, kNoMission, true, false},
    {"stone_5", &GameSaveData::stone_5, kNoMission, true, false},
    {"stone_6", &GameSaveData::stone_6, kNoMission, true, false},
};

// `operation` is used for the log line only. Callers skip apply on null, so a refused tier raises
// no event and sends no report.
const WalletCurrency* stoneTier(int id, const char* operation) {
  if (id >= 0 && id < static_cast<int>(std::size(kStones))) return &kStones[id];
  engine::log::error(std::string("DataManager: ") + operation + " refused: stone tier " + std::to_string(id) +
                     " is outside 0-6");
  return nullptr;
}
}  // namespace

// Order matters: the count first, achievement progress second, the flush third, the report last.
// Listeners of OnItemChange therefore read the new balance, and one flush covers both count and
// progress.
void DataManager::apply(const WalletCurrency& currency, bool earn, long long amount,
                        std::string_view location, int hero) {
  // Negated as a long long, so even an amount of -2147483648 has a representable opposite.
  const long long delta = earn ? amount : -amount;
  std::string item = currency.item;
  if (currency.count) {
    if (!saveData) {
      engine::log::error(std::string("DataManager: a change of ") + item +
                         " before the saved game is loaded; ignored");
      return;
    }
    changeCounter((*saveData).*currency.count, delta);
    // Only puts the progress into the store; SaveGameData below makes it durable along with the
    // count. A spend of 300 coins adds 300 to the achievement's number. The cast loses nothing, as
    // these amounts began as int.
    if (!earn && currency.spendMission != kNoMission)
      addAchievementProgressUnflushed(currency.spendMission, static_cast<int>(amount));
    SaveGameData();
  } else {
    item = fragmentKey(hero);
    // A local copy, unlike the member changed above, so it has to be written back. This branch
    // does not touch saveData and so works before loading.
    int count = GetFragment(hero);
    changeCounter(count, delta);
    prefs().setInt(item, count);
    // Flushed like the charge that paid for it, so a kill in between cannot lose the fragments.
    if (!prefs().save()) engine::log::error("DataManager: fragments could not be made durable");
  }
  report(earn, item, amount, location, earn ? currency.cheatEarnsUnreported : currency.cheatSpendsUnreported);
}

void DataManager::AddZeni(int zeni, std::string_view location) {
  apply(kCoin, true, zeni, location);
}
void DataManager::SpendZeni(int zeni, std::string_view location) {
  apply(kCoin, false, zeni, location);
}
void DataManager::AddDiamond(int diamond, std::string_view location) {
  apply(kGem, true, diamond, location);
}
void DataManager::SpendDiamond(int diamond, std::string_view location) {
  apply(kGem, false, diamond, location);
}
void DataManager::AddTicketSpin(int ticket, std::string_view location) {
  apply(kTicketSpin, true, ticket, location);
}
void DataManager::SpendTicketSpin(int ticket, std::string_view location) {
  apply(kTicketSpin, false, ticket, location);
}
void DataManager::AddEpicKey(int key, std::string_view location) {
  apply(kEpicKey, true, key, location);
}
void DataManager::SpendEpicKey(int key, std::string_view location) {
  apply(kEpicKey, false, key, location);
}
void DataManager::AddCommonKey(int key, std::string_view location) {
  apply(kCommonKey, true, key, location);
}
void DataManager::SpendCommonKey(int key, std::string_view location) {
  apply(kCommonKey, false, key, location);
}
void DataManager::AddFreeRevival(int value, std::string_view location) {
  apply(kFreeRevival, true, value, location);
}
void DataManager::SpendFreeRevival(std::string_view location) {
  apply(kFreeRevival, false, 1, location);
}

void DataManager::EarnStone(int id, int value, std::string_view location) {
  if (const WalletCurrency* stone = stoneTier(id, "EarnStone")) apply(*stone, true, value, location);
}

void DataManager::SpendStone(int id, int value, std::string_view location) {
  if (const WalletCurrency* stone = stoneTier(id, "SpendStone")) apply(*stone, false, value, location);
}

void DataManager::AddFragment(int index_hero, int value, std::string_view location) {
  engine::log::info("____________>>hero: " + std::to_string(index_hero) + "/value: " + std::to_string(value));
  // A negative value spends; the report carries the size of the change.
  const long long amount = value < 0 ? -static_cast<long long>(value) : value;
  // A value of -3 arrives as a spend of 3. Zero goes through as a spend of 0: the count stays, yet
  // the flush and the event still happen.
  apply(kFragment, value > 0, amount, location, index_hero);
}

void DataManager::LockAds() {
  saveData->isUnlockAds = false;
  SaveGameData();
}

void DataManager::UnlockNewCharacter(int, int, std::string_view, int) {}

// --------------------------------------------------------------------------- achievements

void DataManager::LoadAchievement() {
  AchievementData loaded;
  if (readRecord(achievementKey, loaded) == Stored::Read) {
    achievementData = std::move(loaded);
  } else {
    achievementData = AchievementData(achievementTable());
  }
  // Has to come second: either assignment above replaces the whole object, setAside included, and
  // would wipe entries read earlier.
  engine::Json aside;
  if (readStored(achievementSetAsideKey, aside) == Stored::Read)
    if (!fieldjson::read(aside["notes"], achievementData.setAside))
      keepMisfit(achievementSetAsideKey, "an entry does not fit");
}

void DataManager::SaveAchievement() {
  writeAchievement();
  if (!prefs().save()) engine::log::error("DataManager: the achievement record could not be made durable");
}

void DataManager::writeAchievement() {
  // setAside is not among the visited fields, so this text lacks it and its entries need the
  // second key.
  prefs().setString(achievementKey, fieldjson::toText(achievementData));
  if (!achievementData.setAside.empty()) {
    engine::OrderedJson aside = engine::OrderedJson::object();
    aside["notes"] = fieldjson::write(achievementData.setAside);
    prefs().setString(achievementSetAsideKey, aside.dump());
  } else if (prefs().has(achievementSetAsideKey)) {
    // Without the removal, entries already restored to the list would be read back into setAside
    // at the next load.
    prefs().remove(achievementSetAsideKey);
  }
}

// Writes and flushes on each call, changed or not. The pointer leads into the live list, so it
// holds only until CheckConfig next alters that list, and edits made through it need a later write
// such as SaveAchievement.
AchievementDataNote* DataManager::GetAchievement(int typeMission) {
  achievementData.CheckConfig(achievementTable());
  SaveAchievement();
  return achievementData.find(missionTypeName(typeMission));
}

void DataManager::AddAchievementProgress(int typeMission, int amount) {
  addAchievementProgressUnflushed(typeMission, amount);
  if (!prefs().save()) engine::log::error("DataManager: the achievement record could not be made durable");
}

// Written after the addition, so the progress reaches storage with the change that caused it
// (the wallet's own flush makes both durable in one transaction).
void DataManager::addAchievementProgressUnflushed(int typeMission, int amount) {
  achievementData.CheckConfig(achievementTable());
  // With no matching entry nothing is added, but the reconciled record is still written.
  if (auto* note = achievementData.find(missionTypeName(typeMission))) changeCounter(note->number, amount);
  writeAchievement();
}

}  // namespace core
