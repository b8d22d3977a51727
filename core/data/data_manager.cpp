#include "core/data/data_manager.h"

#include <limits>

#include "core/data/currency_report.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace core {

namespace {
std::string fragmentKey(int hero) { return "hero_" + std::to_string(hero); }

constexpr int kUsingMoney = 16;    // TypeMission USINGMONNEY
constexpr int kUsingDiamond = 17;  // TypeMission USINGDIAMO

int clampToInt(long long v) {
  if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}
}  // namespace

engine::Preferences& DataManager::prefs() const { return engine().prefs(); }

CurrencyReporter* DataManager::reporter() const { return engine().service<CurrencyReporter>(); }

SaveDate DataManager::localNow() const { return SaveDate::fromLocal(engine().clock().local()); }

// ------------------------------------------------------------------------------ load and save

void DataManager::LoadSaveGameData() {
  installTalentSources();
  const std::string text = prefs().getString(kSaveKey, "");
  const SaveDate now = localNow();
  std::optional<GameSaveData> loaded;
  if (text.size() >= 11) {
    loaded = GameSaveData::fromJson(text, now);
    if (!loaded) {
      keepUnreadable(kSaveKey, text);
      engine::log::error(std::string("DataManager: the saved game under \"") + kSaveKey +
                         "\" could not be read; it is kept under \"" + kSaveKey + kUnreadableSuffix +
                         "\" and a fresh game starts");
    }
  }
  if (loaded) {
    saveData = std::move(loaded);
    firstLaunch = false;
  } else {
    saveData.emplace(now);
    saveData->InitData(now);
    firstLaunch = true;
  }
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
  if (text.size() <= 10) return;
  prefs().setString(kSaveKey, text);
  if (!prefs().save()) engine::log::error("DataManager: the saved game could not be made durable");
}

void DataManager::keepUnreadable(const std::string& key, const std::string& text) {
  std::string backup = key + kUnreadableSuffix;
  // Never overwrite an earlier, different unreadable text: the next free numbered key holds this one.
  for (int n = 1; prefs().has(backup) && prefs().getString(backup) != text; ++n)
    backup = key + kUnreadableSuffix + "." + std::to_string(n);
  prefs().setString(backup, text);
  if (!prefs().save()) engine::log::error("DataManager: the unreadable record of \"" + key + "\" could not be kept");
}

DataManager::Stored DataManager::readStored(const std::string& key, engine::Json& out) {
  const std::string text = prefs().getString(key, "");
  if (text.empty()) return Stored::Empty;
  out = engine::parseJson(text);
  if (out.is_object()) return Stored::Read;
  keepUnreadable(key, text);
  engine::log::error("DataManager: the record under \"" + key + "\" could not be read; it is kept under \"" + key +
                     kUnreadableSuffix + "\" and a new one is used");
  return Stored::Unreadable;
}

// --------------------------------------------------------------------------------- wallet

int DataManager::GetStone(int id) const {
  switch (id) {
    case 1: return saveData->stone_1;
    case 2: return saveData->stone_2;
    case 3: return saveData->stone_3;
    case 4: return saveData->stone_4;
    case 5: return saveData->stone_5;
    case 6: return saveData->stone_6;
    default: return saveData->stone_0;
  }
}

int DataManager::GetFragment(int index_hero) const { return prefs().getInt(fragmentKey(index_hero), 0); }

// No lower bound (a charge larger than the balance leaves a negative count); only the int
// range limits the result, so an extreme amount cannot overflow.
void DataManager::changeCounter(int& member, long long delta) { member = clampToInt(member + delta); }

void DataManager::report(bool earn, const std::string& item, long long amount, std::string_view location,
                         bool skipForCheat) {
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

void DataManager::AddZeni(int zeni, std::string_view location) {
  changeCounter(saveData->zeni, zeni);
  SaveGameData();
  report(true, "coin", zeni, location, true);
}

void DataManager::SpendZeni(int zeni, std::string_view location) {
  changeCounter(saveData->zeni, -static_cast<long long>(zeni));
  addAchievementProgressUnflushed(kUsingMoney, zeni);
  SaveGameData();
  report(false, "coin", zeni, location, false);
}

void DataManager::AddDiamond(int diamond, std::string_view location) {
  changeCounter(saveData->diamond, diamond);
  SaveGameData();
  report(true, "gem", diamond, location, true);
}

void DataManager::SpendDiamond(int diamond, std::string_view location) {
  changeCounter(saveData->diamond, -static_cast<long long>(diamond));
  addAchievementProgressUnflushed(kUsingDiamond, diamond);
  SaveGameData();
  report(false, "gem", diamond, location, false);
}

void DataManager::AddTicketSpin(int ticket, std::string_view location) {
  changeCounter(saveData->ticket_spin, ticket);
  SaveGameData();
  report(true, "ticket_spin", ticket, location, true);
}

void DataManager::SpendTicketSpin(int ticket, std::string_view location) {
  changeCounter(saveData->ticket_spin, -static_cast<long long>(ticket));
  SaveGameData();
  report(false, "ticket_spin", ticket, location, false);
}

void DataManager::AddEpicKey(int key, std::string_view location) {
  changeCounter(saveData->epickey, key);
  SaveGameData();
  report(true, "epic_key", key, location, true);
}

void DataManager::SpendEpicKey(int key, std::string_view location) {
  changeCounter(saveData->epickey, -static_cast<long long>(key));
  SaveGameData();
  report(false, "epic_key", key, location, false);
}

void DataManager::AddCommonKey(int key, std::string_view location) {
  changeCounter(saveData->commonkey, key);
  SaveGameData();
  report(true, "common_key", key, location, true);
}

void DataManager::SpendCommonKey(int key, std::string_view location) {
  changeCounter(saveData->commonkey, -static_cast<long long>(key));
  SaveGameData();
  report(false, "common_key", key, location, false);
}

void DataManager::AddFreeRevival(int value, std::string_view location) {
  changeCounter(saveData->freeRevival, value);
  SaveGameData();
  report(true, "freeRevival", value, location, false);
}

void DataManager::SpendFreeRevival(std::string_view location) {
  changeCounter(saveData->freeRevival, -1);
  SaveGameData();
  report(false, "freeRevival", 1, location, false);
}

void DataManager::EarnStone(int id, int value, std::string_view location) {
  int* count = saveData->stone(id);
  if (!count) {
    engine::log::error("DataManager: EarnStone refused: stone tier " + std::to_string(id) + " is outside 0-6");
    return;
  }
  changeCounter(*count, value);
  SaveGameData();
  report(true, "stone_" + std::to_string(id), value, location, true);
}

void DataManager::SpendStone(int id, int value, std::string_view location) {
  int* count = saveData->stone(id);
  if (!count) {
    engine::log::error("DataManager: SpendStone refused: stone tier " + std::to_string(id) + " is outside 0-6");
    return;
  }
  changeCounter(*count, -static_cast<long long>(value));
  SaveGameData();
  report(false, "stone_" + std::to_string(id), value, location, false);
}

void DataManager::AddFragment(int index_hero, int value, std::string_view location) {
  engine::log::info("____________>>hero: " + std::to_string(index_hero) + "/value: " + std::to_string(value));
  int count = GetFragment(index_hero);
  changeCounter(count, value);
  prefs().setInt(fragmentKey(index_hero), count);
  // Flushed like the charge that paid for it, so a kill in between cannot lose the fragments.
  if (!prefs().save()) engine::log::error("DataManager: fragments could not be made durable");
  const long long amount = value < 0 ? -static_cast<long long>(value) : value;
  report(value > 0, fragmentKey(index_hero), amount, location, true);
}

void DataManager::LockAds() {
  saveData->isUnlockAds = false;
  SaveGameData();
}

void DataManager::UnlockNewCharacter(int, int, std::string_view, int) {}

// --------------------------------------------------------------------------- achievements

void DataManager::LoadAchievement() {
  engine::Json j;
  if (readStored(achievementKey, j) == Stored::Read) {
    achievementData = AchievementData{};
    fieldjson::read(j, achievementData);
  } else {
    achievementData = AchievementData(achievementTable());
  }
}

void DataManager::SaveAchievement() {
  prefs().setString(achievementKey, fieldjson::toText(achievementData));
  if (!prefs().save()) engine::log::error("DataManager: the achievement record could not be made durable");
}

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
  if (auto* note = achievementData.find(missionTypeName(typeMission))) changeCounter(note->number, amount);
  prefs().setString(achievementKey, fieldjson::toText(achievementData));
}

}  // namespace core
