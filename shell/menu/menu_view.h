#pragma once
// The main menu screen (ViewIndex::MenuView, the main scene's default screen): the team of three,
// the notification dots, the replay of a cached campaign win, the first-visit offers and coach
// marks, and every button with its story-progress gate.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "core/game/navigation.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "shell/ui/view.h"

namespace core {
class DataManager;
}

namespace shell {

/// Template form (component "MenuView"; references are paths below the screen's root):
///   "menuRank1".."menuRank3"  Text of the rank badge of each team slot
///   "imgBtnP1".."imgBtnP3"    the add-a-fighter image of each slot (shown while it is empty)
///   "heroUI".."heroUI3"       the fighter preview of each slot
///   "heroName1".."heroName3"  Text naming the slot's fighter
///   "objChestNote", "objOnlineRewardNote", "objTalentNote", "objUpgradeHeroNote", "objSpinNote",
///   "OBJ_DAILY_TASK_NOTE", "notePiggyBank"                 notification dots
///   "objSaleHero", "objStarterPack", "objBragoG5", "objPackRemoveAds", "objPackStarter"  offer icons
///   "OBJ_DAILY_QUESTSA"       the quests panel object
///   "imgTalent", "imgpiggy"   Images greyed below their gates
///   "tfShop", "tfSetting", "tfHandTut1", "tfHandTut2"     rect transforms moved on tall phones
///   "tutorialView", "tutorialKey", "tutorialTalent", "tutorialStart", "tutorialChest"  coach marks
class MenuView : public View {
 public:
  /// Raised on every walk-in, never read.
  static inline int visitCounter = 0;
  /// True until the first setup, never read.
  static inline bool firstTime = true;

  std::array<engine::Handle<engine::Text>, 3> menuRank;
  std::array<engine::Handle<engine::SceneObject>, 3> imgBtnP;
  std::array<engine::Handle<engine::SceneObject>, 3> heroUI;
  std::array<engine::Handle<engine::Text>, 3> heroName;
  engine::Handle<engine::SceneObject> objChestNote, objOnlineRewardNote, objTalentNote, objUpgradeHeroNote,
      objSpinNote;
  engine::Handle<engine::SceneObject> objSaleHero, objStarterPack, objBragoG5;
  engine::Handle<engine::SceneObject> OBJ_DAILY_TASK_NOTE;
  engine::Handle<engine::SceneObject> OBJ_DAILY_QUESTSA;
  engine::Handle<engine::Image> imgTalent;
  /// The quests panel is open.
  bool dailyTaskPanelOpen = false;
  /// Raised on every setup, never read.
  int showCounter = 0;
  engine::Handle<engine::RectTransform> tfShop, tfSetting;
  engine::Handle<engine::SceneObject> tutorialView, tutorialKey, tutorialTalent, tutorialStart, tutorialChest;
  engine::Handle<engine::RectTransform> tfHandTut1, tfHandTut2;
  engine::Handle<engine::SceneObject> objPackRemoveAds, objPackStarter;
  engine::Handle<engine::SceneObject> notePiggyBank;
  engine::Handle<engine::Image> imgpiggy;

  // --- the screen framework's calls ---------------------------------------------------------
  void Setup(std::shared_ptr<core::ViewParams> params) override;
  /// The remove-ads and pack-starter icons.
  void Refresh() override;
  bool PreWalkIn() override;
  void WalkedIn() override;
  void WalkedOut() override;
  /// Opens the shop dialog on the chest panel, advancing the key and chest coach marks.
  void OnShowChest() override;
  /// The device back key: the quit dialog.
  void OnBack() override;

  // --- checks ---------------------------------------------------------------------------------
  /// Every dot; also runs on each wallet change while the menu is shown.
  void OnRefreshItem();
  void CheckNotePiggybank();
  void OnRefreshObjPack();
  /// Credits a campaign win the battle cached and the win popup never claimed.
  void CheckWinCache();
  /// Some fighter is affordable now.
  bool isTutorialShop();
  /// Opens the gifts dialog on its daily tab.
  void OnDailyLoginReward();
  void CheckBattlePass() {}
  void CheckDailyLogin() {}

  // --- buttons ----------------------------------------------------------------------------------
  void OnStartGame();
  void OnStartTournament();
  void OnArena();
  void OnShop();
  void OnPlayerUI(int idPlayer);
  void OnHowToPlay();
  void OnCasino();
  void OnPVP();
  void OnTalent();
  void OnPiggyBank();
  void OnSetting();
  void OnShowConvert();
  void OnConvert();
  void OnShowShopFragment();
  void OnShowSaleHero();
  void OnShowStarterPack();
  void OnShowRemoveAds();
  void OnBragoG5();
  void OnAdsAchievement();
  void OnNoelGift();
  void OnFighterPack(int index);
  /// Toggles the quests panel.
  void OnDailyMission();
  /// The battle-pass screen, through the curtain.
  void OnBattlePass();

  void onCreated() override;
  void onStarted() override;
  void onUpdate() override;
  void onDisabled() override;
  void onDestroyed() override;

 private:
  /// The curtain, then the switch; a screen without a template logs the framework's "not found"
  /// line and the menu stays as it is.
  void SwitchWithCurtain(core::ViewIndex id, std::shared_ptr<core::ViewParams> params = nullptr);
  /// The warning of a gated feature, with a "GO" option to the world map.
  void ShowFeatureWarning(const std::string& a, const std::string& b, const std::string& c);
  void ShowTeamSlots();
  void SetQuestsDot();
  void SubscribeQuestUpdates(core::DataManager& data);
  void UnsubscribeQuestUpdates();

  engine::Handle<core::DataManager> questsSource_;
  engine::ListenerId questsListener_ = 0;
  engine::Handle<core::DataManager> itemSource_;
  engine::ListenerId itemListener_ = 0;
};

/// Registers MenuView with the template system.
void registerMenu(engine::Engine& engine);

}  // namespace shell
