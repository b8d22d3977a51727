#pragma once
// The keeper of the player's persistent state: the main save with the wallet, the integer
// progress keys, the daily missions and daily reset, and every side record.
//
// The wallet never checks balances (callers do). Every wallet change is saved and made durable
// before it returns, raises OnItemChange and reports an earn or spend with the caller's location.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/achievement_data.h"
#include "core/data/game_save_data.h"
#include "core/data/side_records.h"
#include "core/util/singleton.h"
#include "engine/event.h"
#include "engine/json.h"

namespace engine {
class Preferences;
}

namespace core {

class CurrencyReporter;
struct WalletCurrency;

class DataManager : public SingletonMono<DataManager> {
 public:
  static constexpr const char* kSaveKey = "SAVE_GAME_DATA";
  /// Suffix of the key under which an unreadable stored record is kept.
  static constexpr const char* kUnreadableSuffix = ".unreadable";
  static constexpr const char* kCheatLocation = "cheat";
  static constexpr int kChapters = 10;

  /// While it lives, the lives' change event is forwarded to OnItemChange.
  DataManager();
  ~DataManager() override;

  // --- fields, in the record's order ---------------------------------------------------------
  bool firstLaunch = false;
  std::optional<GameSaveData> saveData;  ///< absent until Init
  engine::Event<> OnItemChange;
  engine::Event<> OnDailyQuestUpdate;
  engine::Event<> OnBuyPiggy;
  TournamentData tournamentData = TournamentData::skeleton();
  BattlePassData battlePassData;
  const std::string battlePassKey = "kelvora.battlepass.data";
  TalentData talentData;
  const std::string talentDataKey = "kelvora.talen.data";
  AchievementData achievementData;
  const std::string achievementKey = "com.marvundo.achivement";
  /// Where achievement entries the table lacks are kept, with their progress, until their rows return.
  const std::string achievementSetAsideKey = "com.marvundo.achivement.setAside";
  ShopFragmentData fragmentData;
  static constexpr const char* strKeyData = "com.shop.fragment.data";
  static constexpr int kFragmentOffers = 6;
  std::vector<RewardStarData> rewardStar;  ///< ten chapters once loaded; empty before
  static constexpr const char* KeyDataStar = "com.rewardstar.data";  // never used
  static constexpr const char* kRewardStarPrefix = "com.rewardstar.data_";
  PiggyBankData piggyBankData;
  static constexpr const char* keyPiggyBank = "com.piggybank.data";
  static constexpr const char* kTournamentKey = "tournament.data";
  static constexpr const char* kWinCacheKey = "cache.win.level";
  static constexpr const char* kTalentFirstKey = "kelvora.talen.data.first";

  // --- load and save -------------------------------------------------------------------------
  /// Reads the saved game, then runs `callback` when one is given.
  void Init(const std::function<void()>& callback = nullptr) {
    LoadSaveGameData();
    if (callback) callback();
  }
  void LoadSaveGameData();
  void SaveGameData();

  // --- wallet reads ----------------------------------------------------------------------------
  int zeni() const { return saveData->zeni; }
  int diamond() const { return saveData->diamond; }
  int ticket_spin() const { return saveData->ticket_spin; }
  int commonkey() const { return saveData->commonkey; }
  int epickey() const { return saveData->epickey; }
  int freeRevival() const { return saveData->freeRevival; }
  int stone_0() const { return saveData->stone_0; }
  int stone_1() const { return saveData->stone_1; }
  int stone_2() const { return saveData->stone_2; }
  int stone_3() const { return saveData->stone_3; }
  int stone_4() const { return saveData->stone_4; }
  int stone_5() const { return saveData->stone_5; }
  int stone_6() const { return saveData->stone_6; }
  int get_online_reward_counter() const { return saveData->get_online_reward_counter; }
  int get_online_reward_counter_video() const { return saveData->get_online_reward_counter_video; }
  int totalAdsWatched() const { return saveData->totalAdsWatched; }
  int totalIapPurchased() const { return saveData->totalIapPurchased; }
  bool isUnlockAds() const { return saveData->isUnlockAds; }
  bool isGetFreeVideoReward() const { return saveData->isGetFreeVideoReward; }
  /// Tiers 1..6 read their own count; every other id reads tier 0.
  int GetStone(int id) const;
  /// The preference integer "hero_" + id.
  int GetFragment(int index_hero) const;

  // --- wallet changes --------------------------------------------------------------------------
  void AddZeni(int zeni, std::string_view location);
  void SpendZeni(int zeni, std::string_view location);
  void AddDiamond(int diamond, std::string_view location);
  void SpendDiamond(int diamond, std::string_view location);
  void AddTicketSpin(int ticket, std::string_view location);
  void SpendTicketSpin(int ticket, std::string_view location);
  void AddEpicKey(int key, std::string_view location);
  void SpendEpicKey(int key, std::string_view location);
  void AddCommonKey(int key, std::string_view location);
  void SpendCommonKey(int key, std::string_view location);
  void AddFreeRevival(int value, std::string_view location);
  void SpendFreeRevival(std::string_view location);
  /// Tier 0..6; any other tier is refused with an error log and changes nothing.
  void EarnStone(int id, int value, std::string_view location);
  void SpendStone(int id, int value, std::string_view location);
  /// A negative value spends fragments. Durable when it returns.
  void AddFragment(int index_hero, int value, std::string_view location);
  void LockAds();
  void UnlockNewCharacter(int type, int price, std::string_view name, int index_hero);

  // --- achievements --------------------------------------------------------------------------
  void LoadAchievement();
  void SaveAchievement();
  /// Reconciles the record with the table, writes it, and returns the first entry whose id
  /// contains the mission type's name; null when none does.
  AchievementDataNote* GetAchievement(int typeMission);
  /// Adds to an achievement's progress and writes the record after the addition.
  void AddAchievementProgress(int typeMission, int amount);

  // --- preference-backed settings, tickets and progress ----------------------------------------
  bool isNotification() const;
  void setIsNotification(bool on);
  bool isVibrateOn() const;
  void setIsVibrateOn(bool on);
  bool isSoundOn() const;
  void setIsSoundOn(bool on);
  bool isMusicOn() const;
  void setIsMusicOn(bool on);
  bool isCollectDailyGift() const;
  void setIsCollectDailyGift(bool on);
  bool isCollectNextDailyGiftByAds() const;
  void setIsCollectNextDailyGiftByAds(bool on);
  int idHeroDailyDay7() const;
  void setIdHeroDailyDay7(int id);
  /// Tickets: a value outside [0, max] is stored as the nearest bound; each write is flushed.
  int PvPTicket() const;
  void setPvPTicket(int value);
  int TournamentTicket() const;
  void setTournamentTicket(int value);
  int BossModeTicket() const;
  void setBossModeTicket(int value);
  int totalVideoConvertTodays() const;
  void setTotalVideoConvertTodays(int value);
  bool isUnlockPvp() const;
  void setIsUnlockPvp(bool on);
  bool isBuyPiggy() const;
  void setIsBuyPiggy(bool on);
  int MapCurrent() const;
  void setMapCurrent(int value);
  int LevelCurrent() const;
  void setLevelCurrent(int value);
  int MapHardCurrent() const;
  void setMapHardCurrent(int value);
  int LevelHardCurrent() const;
  void setLevelHardCurrent(int value);
  int StarReward() const;
  void setStarReward(int value);

  void OnUnlockedLevel(int level, int dif, int map);
  int OnGetUnlockLevel(int level, int dif, int map) const;
  void SetCompletedLevel(int level, int dif, int map);
  bool GetCompletedLevel(int level, int dif, int map) const;
  void SetStarLevel(int level, int dif, int map, int st);
  int GetStarLevel(int level, int dif, int map, int st) const;
  void SetCompletedMap3vs3(int map, int dif);
  bool GetCompletedMap3vs3(int map, int dif) const;
  void Add3vs3RewardCount(int map, int dif);
  int Get3vs3RewardCount(int map, int dif) const;

  // --- daily missions and the daily reset ------------------------------------------------------
  void UpdateDailyMission(int taskID, int num);
  DailyTaskData& GetDailyMission(int taskID);
  void ClaimedDailyMission(int taskID);
  /// A claim of the mission's reward: marks it claimed, counts the claim toward the mission ALL
  /// and adds the mission's medals to the battle pass (as AddBattlePassDailyProgress), all in one
  /// save, so a stop can neither lose the medals nor let the mission be claimed twice.
  void ClaimedDailyMission(int taskID, int medals);
  /// The rolling daily reset: runs once the profile's one-day timer has run out.
  void CheckResetNewDay();
  void ResetDailyTask(bool newday);

  // --- tournament bracket, star tracks and the win cache ---------------------------------------
  void LoadTournamentData();
  void ResetTournamentData();
  /// The player's match result, applied to the bracket and stored at once (flushed).
  void OnWinTournament();
  void OnLoseTournament();
  void SaveTournamentData();
  void OnClearTour();
  void LoadDataRewardStar();
  void SaveRewardStar();
  std::vector<core::RewardStarData>& rewardStarData() { return rewardStar; }
  void CacheLevelWin(const WinCache& winCache);
  WinCache GetCacheLevelWin();
  void ClearCacheLevelWin();

  // --- talents, battle pass, piggy bank, fragment shop -----------------------------------------
  void LoadTalentData();
  void SaveTalentData();
  void CheckFirstTalent();
  int GetTalentLevel(int talent) const;
  int GetTalentUpgradeCount() const { return talentData.upgradeCount; }
  void UpgradeTalent(int talent);
  void UpTalentUpgradeCount();
  void AddSlotTalentUpgrade();
  bool CanUpgradeTalent() const { return talentData.upgradeCount < talentData.upgradeSlot; }
  bool IsMaxUpgradeTalent() const;

  void LoadBattlePassData();
  void SaveBattlePassData();
  void OnNewDayBattlePass();
  void AddBattlePassDailyProgress(int value);
  void AddBattlePassProgress(int value);
  int GetBattlePassProgress() const { return battlePassData.progress; }
  int BattlePassDay() const { return battlePassData.day; }
  bool IsBuyBattlePass() const { return battlePassData.isBuyPass; }
  bool CanClaimBattlePass(int id) const { return battlePassData.progress >= 50 * id + 50; }
  bool isClaimedBattlePass(int id) const;
  bool isClaimedBattleFree(int id) const;
  void ClaimBattlePass(int id);
  void ClaimBattleFree(int id);
  void OnBuyBattlePass();
  /// True on the first read of a day; that read clears the flag and writes the record.
  bool IsFirstViewBattlePass();

  void LoadPiggyBankData();
  void SavePiggyBankData();
  void ResetPiggyBank();
  void LoadDalyPiggyBank();
  PiggyBankData& PiggybankData() { return piggyBankData; }

  void LoadDataShopFragment();
  void OnNewDataShopFragment();
  void SaveFragmentData();
  ShopFragmentData& FragmentDataShop() { return fragmentData; }

 private:
  enum class Stored { Empty, Read, Unreadable };
  engine::Preferences& prefs() const;
  CurrencyReporter* reporter() const;
  SaveDate localNow() const;
  /// Reads the JSON text under `key`. A stored value that is not a JSON object's text is kept
  /// aside under key + ".unreadable" (numbered, made durable at once) and logged, so the next
  /// write of the record cannot destroy it. Empty (absent, or an empty text) means no record.
  Stored readStored(const std::string& key, engine::Json& out);
  /// readStored, then the record's fields into `out`; a record some of whose members do not
  /// fit is kept aside the same way, and what did fit is used.
  template <typename T>
  Stored readRecord(const std::string& key, T& out) {
    engine::Json j;
    const Stored stored = readStored(key, j);
    if (stored == Stored::Read && !fieldjson::read(j, out)) keepMisfit(key, "some of its members do not fit");
    return stored;
  }
  /// Keeps the value now under `key` aside, logging why; answers the key that holds the copy.
  std::string keepUnreadable(const std::string& key);
  void keepMisfit(const std::string& key, const std::string& why);
  void SaveTournamentOutcome();

  void changeCounter(int& member, long long delta);
  /// The one wallet change every Add/Spend makes: moves the currency's count by `amount` (up on
  /// an earn, down on a spend) within the int range, counts a spend toward its achievement, makes
  /// it durable, raises OnItemChange and reports it. `hero` names the fighter of a fragment count.
  void apply(const WalletCurrency& currency, bool earn, long long amount, std::string_view location,
             int hero = 0);
  void addAchievementProgressUnflushed(int typeMission, int amount);
  /// The medals' rule, in memory only: false when there is nothing to add.
  bool addBattlePassMedals(int value);
  /// Puts the achievement record (and the entries set aside from it) into the store, unflushed.
  void writeAchievement();
  static std::string missionTypeName(int typeMission);
  void report(bool earn, const std::string& item, long long amount, std::string_view location,
              bool skipForCheat);

  // What DataManager reads of the data tables and of its neighbours in core.
  std::vector<AchievementRowInfo> achievementTable() const;
  int starRewardCellCount(int chapter) const;
  int maxTalentsUpgrade() const;
  bool oneDayTimerCounting() const;
  void restartOneDayTimer();
  void resetOnlineSeconds();
  int randomHero(int state) const;
  int teamSlot(int slot) const;
  static void installTalentSources();
  engine::ListenerId lifeListener_ = 0;
};

}  // namespace core
