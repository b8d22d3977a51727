// DataManager: talents, the battle pass, the piggy bank and the daily fragment-shop offers.
#include <algorithm>

#include "core/data/data_manager.h"
#include "core/tables/config_data_manager.h"
#include "core/tables/table_records.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"

namespace core {

namespace {
void flushOrLog(engine::Preferences& p, const std::string& what) {
  if (!p.save()) engine::log::error("DataManager: " + what + " could not be made durable");
}
}  // namespace

// ---------------------------------------------------------------------------------- talents

void DataManager::LoadTalentData() {
  TalentData loaded;
  if (readRecord(talentDataKey, loaded) == Stored::Read) {
    talentData = std::move(loaded);
    return;
  }
  talentData = TalentData{};
  // Only a player without a readable talent record gets here; a stored record already carries its
  // slots.
  CheckFirstTalent();
}

void DataManager::SaveTalentData() {
  prefs().setString(talentDataKey, fieldjson::toText(talentData));
  flushOrLog(prefs(), "the talent record");
}

// Gives upgrade slots for campaign levels finished before the talent record existed. The flag is
// set before counting, so the grant is made once.
void DataManager::CheckFirstTalent() {
  if (prefs().getInt(kTalentFirstKey, 0) == 1) return;
  prefs().setInt(kTalentFirstKey, 1);
  const int max = maxTalentsUpgrade();
  for (int m = 0; m <= 9; ++m) {
    for (int l = 0; l <= 13; ++l) {
      // The first four levels of map 0 earn no slot: a player who has finished levels 0 to 6 there
      // gets three, for 4, 5 and 6. Only dif 0 counts, and the total stops at the table's maximum.
      if (m == 0 && l <= 3) continue;
      if (GetCompletedLevel(l, 0, m) && talentData.upgradeSlot < max) talentData.upgradeSlot += 1;
    }
  }
  SaveTalentData();
}

// Returns -1 for an id outside the list, the same answer levelSource gives when there is no
// manager.
int DataManager::GetTalentLevel(int talent) const {
  if (talent < 0 || talent >= static_cast<int>(talentData.talents.size())) return -1;
  return talentData.talents[static_cast<size_t>(talent)].level;
}

void DataManager::UpgradeTalent(int talent) {
  if (talent >= 0 && talent < static_cast<int>(talentData.talents.size()))
    talentData.talents[static_cast<size_t>(talent)].level += 1;
  // Saves the raised level together with the count, so the record is written once.
  UpTalentUpgradeCount();
}

void DataManager::UpTalentUpgradeCount() {
  talentData.upgradeCount += 1;
  SaveTalentData();
}

void DataManager::AddSlotTalentUpgrade() {
  if (talentData.upgradeSlot >= maxTalentsUpgrade()) return;
  talentData.upgradeSlot += 1;
  SaveTalentData();
}

bool DataManager::IsMaxUpgradeTalent() const {
  // Compares upgrades made, not slots owned. While the talent table is not loaded the maximum is
  // 0, so this returns true.
  return talentData.upgradeCount >= maxTalentsUpgrade();
}

// ------------------------------------------------------------------------------ battle pass

void DataManager::LoadBattlePassData() {
  BattlePassData loaded;
  if (readRecord(battlePassKey, loaded) != Stored::Read) {
    battlePassData = BattlePassData{};
    return;
  }
  battlePassData = std::move(loaded);
  // The record is written back only when IsConfigData returns true; otherwise loading leaves the
  // stored text alone.
  if (battlePassData.IsConfigData()) SaveBattlePassData();
}

void DataManager::SaveBattlePassData() {
  prefs().setString(battlePassKey, fieldjson::toText(battlePassData));
  flushOrLog(prefs(), "the battle pass");
}

void DataManager::OnNewDayBattlePass() {
  auto& b = battlePassData;
  b.day += 1;
  // Day 10 turns into 11 and resets the whole pass. On earlier days only the daily part is
  // cleared, and progress carries over.
  if (b.day >= 11) {
    b.Reset();
  } else {
    b.tasksInDay.clear();
    b.dailyProgress = 0;
    b.isFirstView = true;
  }
  SaveBattlePassData();
}

// Credits medals without saving, so that a caller can combine them with other changes; false means
// nothing changed and no save is needed.
bool DataManager::addBattlePassMedals(int value) {
  if (value < 1) return false;
  auto& b = battlePassData;
  // The sum is made in long long so that a large value cannot overflow int before the cap applies.
  // The two caps work separately: progress 950 and dailyProgress 180 plus 60 give 1000 and 200,
  // while progress 300 with dailyProgress already at 200 still rises to 360.
  b.progress = static_cast<int>(std::min<long long>(static_cast<long long>(b.progress) + value, 1000));
  b.dailyProgress =
      static_cast<int>(std::min<long long>(static_cast<long long>(b.dailyProgress) + value, 200));
  return true;
}

void DataManager::AddBattlePassDailyProgress(int value) {
  if (addBattlePassMedals(value)) SaveBattlePassData();
}

// Call it once per claim: isClaimed is not tested here, and each call adds one to the ALL mission
// and credits the medals.
void DataManager::ClaimedDailyMission(int taskID, int medals) {
  saveData->dailyTask.getOrAdd(taskID).isClaimed = true;
  const int all = static_cast<int>(ConfigDailyMissionRecord::TypeMission::ALL);
  if (auto* task = saveData->dailyTask.find(all))
    changeCounter(task->number, 1);
  else
    saveData->dailyTask.getOrAdd(all) = {1, false};
  // Sets the pass record without flushing, because the save on the next line covers it;
  // SaveBattlePassData would add a second one.
  if (addBattlePassMedals(medals)) prefs().setString(battlePassKey, fieldjson::toText(battlePassData));
  SaveGameData();  // the one save of the claim, its count and its medals
  OnDailyQuestUpdate.raise();
}

// Adds to the overall progress only, so the daily cap of 200 neither limits this amount nor is
// used up by it.
void DataManager::AddBattlePassProgress(int value) {
  auto& b = battlePassData;
  b.progress = static_cast<int>(std::min<long long>(static_cast<long long>(b.progress) + value, 1000));
  SaveBattlePassData();
}

// An id outside the pass, or beyond a shorter stored list, reads as not claimed instead of
// indexing past the end.
bool DataManager::isClaimedBattlePass(int id) const {
  return id >= 0 && id < 20 && static_cast<size_t>(id) < battlePassData.isPassClaims.size() &&
         battlePassData.isPassClaims[static_cast<size_t>(id)];
}

bool DataManager::isClaimedBattleFree(int id) const {
  return id >= 0 && id < 20 && static_cast<size_t>(id) < battlePassData.isFreeClaims.size() &&
         battlePassData.isFreeClaims[static_cast<size_t>(id)];
}

// Callers pass ids below 20; anything else would write past the claim list, so it is refused.
void DataManager::ClaimBattlePass(int id) {
  if (id < 0 || static_cast<size_t>(id) >= battlePassData.isPassClaims.size()) {
    engine::log::error("DataManager: ClaimBattlePass(" + std::to_string(id) + ") is outside the pass");
    return;
  }
  battlePassData.isPassClaims[static_cast<size_t>(id)] = true;
  SaveBattlePassData();
}

void DataManager::ClaimBattleFree(int id) {
  // Checked against the free list's own length, as the two claim lists are separate and could
  // differ in size.
  if (id < 0 || static_cast<size_t>(id) >= battlePassData.isFreeClaims.size()) {
    engine::log::error("DataManager: ClaimBattleFree(" + std::to_string(id) + ") is outside the pass");
    return;
  }
  battlePassData.isFreeClaims[static_cast<size_t>(id)] = true;
  SaveBattlePassData();
}

void DataManager::OnBuyBattlePass() {
  battlePassData.isBuyPass = true;
  SaveBattlePassData();
}

// Asking changes the answer: the first call after the flag is raised returns true, lowers it and
// saves. OnNewDayBattlePass raises it again, so call this only when the view is really shown.
bool DataManager::IsFirstViewBattlePass() {
  const bool first = battlePassData.isFirstView;
  if (first) {
    battlePassData.isFirstView = false;
    SaveBattlePassData();
  }
  return first;
}

// ------------------------------------------------------------------------------- piggy bank

void DataManager::LoadPiggyBankData() {
  PiggyBankData loaded;
  if (readRecord(keyPiggyBank, loaded) == Stored::Read) {
    piggyBankData = std::move(loaded);
    engine::log::info("PiggyBankData loaded successfully.");
    return;
  }
  piggyBankData = PiggyBankData{};
  // Fills in the amounts for the default record's iRank before the first save.
  ResetPiggyBank();
  engine::log::info("No PiggyBankData found; a new one is created.");
  SavePiggyBankData();
}

void DataManager::SavePiggyBankData() {
  prefs().setString(keyPiggyBank, fieldjson::toText(piggyBankData));
  flushOrLog(prefs(), "the piggy bank");
  engine::log::info("PiggyBankData saved successfully.");
}

void DataManager::ResetPiggyBank() {
  auto& p = piggyBankData;
  switch (p.iRank) {
    case 0:
      // In each rank the full score is the starting score times Xvalue: 500 x 5 = 2500, 1300 x 4 =
      // 5200 and 2500 x 4 = 10000. Keep the three in step when changing one.
      p.isCurrenScore = 500, p.isScoreFull = 2500, p.Xvalue = 5;
      break;
    case 1:
      p.isCurrenScore = 1300, p.isScoreFull = 5200, p.Xvalue = 4;
      break;
    case 2:
      p.isCurrenScore = 2500, p.isScoreFull = 10000, p.Xvalue = 4;
      break;
    default:
      // Any other rank keeps the amounts it already has, and only isScore goes back to the
      // starting score.
      break;
  }
  p.isScore = p.isCurrenScore;
}

void DataManager::LoadDalyPiggyBank() {
  if (isBuyPiggy()) {
    setIsBuyPiggy(false);
    // Ranks with amounts of their own are 0 to 2, so a rank of 3 or more starts over at 0.
    if (piggyBankData.iRank >= 3) piggyBankData.iRank = 0;
  }
  SavePiggyBankData();
}

// ---------------------------------------------------------------------------- fragment shop

void DataManager::LoadDataShopFragment() {
  ShopFragmentData loaded;
  if (readRecord(strKeyData, loaded) == Stored::Read) {
    // The shop's tiles index the fighters by these ids: a set that is not six offers of fighters
    // of the table is kept aside and drawn anew.
    const auto& heroes = ConfigDataManager::configHeroData;
    // With no hero table the count is 0, so no stored set can fit and the offers are drawn anew.
    const int rows = heroes ? static_cast<int>(heroes->records.size()) : 0;
    const bool fits =
        loaded.CoutLst() == kFragmentOffers &&
        std::all_of(loaded.listFragment.begin(), loaded.listFragment.end(),
                    [rows](const ShopFragmentNote& n) { return n.heroId >= 0 && n.heroId < rows; });
    if (fits) {
      fragmentData = std::move(loaded);
      return;
    }
    // Has to come before the redraw, which overwrites the record under the same key.
    keepMisfit(strKeyData, "not six offers of fighters of the hero table");
  }
  OnNewDataShopFragment();
}

void DataManager::OnNewDataShopFragment() {
  fragmentData = ShopFragmentData{};
  auto& r = engine::logicRandom();
  // Drawn in advance as the fallback for when no team slot wins its flip. With three filled slots
  // the chances are 1/2, 1/4 and 1/8 in slot order, which leaves 1/8 for this fighter.
  int first = randomHero(-1);
  // The team's fighters are offered first, each with a fresh coin flip; an empty slot is skipped.
  for (int slot = 0; slot < 3; ++slot) {
    const int hero = teamSlot(slot);
    if (hero >= 0 && r.range(0, 2) == 1) {
      first = hero;
      break;
    }
  }
  // One, two and three entries make the six offers that LoadDataShopFragment requires; a different
  // number would be rejected and redrawn at the next load.
  fragmentData.listFragment.emplace_back(first, false);
  for (int i = 0; i < 2; ++i) fragmentData.listFragment.emplace_back(randomHero(1), false);
  for (int i = 0; i < 3; ++i) fragmentData.listFragment.emplace_back(randomHero(-1), false);
  SaveFragmentData();
}

void DataManager::SaveFragmentData() {
  prefs().setString(strKeyData, fieldjson::toText(fragmentData));
}

}  // namespace core
