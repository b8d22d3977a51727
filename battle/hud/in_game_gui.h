#pragma once
// The battle HUD: the two side panels, the touch controls and their show/hide during knock-out
// switches and cut-scenes, the intro and knock-out captions, the pause entry (the menu button
// and the back key), and the end of a fight: it caches the campaign result with its stars,
// grants a talent slot on a first clear, frames the loser and then the winner, and routes to
// the result popup of the game mode (battle/hud/result_popups.h).
//
// Its frame runs after the controller's and before the fighters' (frame_order::kHud).
#include <string>
#include <string_view>
#include <vector>

#include "core/util/singleton.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class RectTransform;
class UiSkeleton;
}  // namespace engine

namespace core {
class GameManager;
}

namespace battle {

class Hub;

/// Fills every text binding of the object's LocalizeMonoList components in the current language
/// (the HUD and the battle's popups, which are not screens of the framework).
void localizeTexts(engine::SceneObject& object);

/// A fight on a lent fighter (training, PvP) is over: the fighter put aside in GameManager's
/// cache comes back, and the cache empties.
void restoreLentFighter(core::GameManager& gm);

class InGameGUI : public core::SingletonMono<InGameGUI> {
 public:
  static constexpr const char* kPausePvpTemplate = "ui/Popup/PopupPausePvp";
  static constexpr float kShotSeconds = 3;  ///< each of the two end-of-fight camera shots

  InGameGUI();

  Hub* p1Hub = nullptr;
  Hub* p2Hub = nullptr;
  /// The full-screen caption skeleton: "fight" at the intro, "ok" at the knock-out.
  engine::UiSkeleton* skePlay = nullptr;
  engine::SceneObject* winImg = nullptr;
  engine::SceneObject* loseImg = nullptr;
  /// The pause button: shown when the fight starts, hidden at its end.
  engine::SceneObject* menuBtn = nullptr;
  /// The clash-push button, shown by the player's beam states during a clash.
  engine::SceneObject* pushBtn = nullptr;
  /// Raised by a fighter's dead state once the knocked-out fighter has landed.
  bool startShowDeadOne = false;
  std::vector<engine::RectTransform*> tfControlLeft, tfControlRight;
  /// The whole touch-control layer (scaled to 0 at the end of the fight).
  engine::RectTransform* tfControl = nullptr;
  /// The lucky cards and the free wheel (shell/hud/hud_panels.h), built hidden under the HUD
  /// when their templates can be built; null otherwise.
  engine::SceneObject* objLuckyCard = nullptr;
  engine::SceneObject* objFreeSpin = nullptr;
  /// The fighter gift popup after a won fight (ResultPopups::showUnlock) while it exists.
  engine::Handle<engine::SceneObject> unlockGift;
  /// Every control hidden and shown by OnHideUI / OnShowUI.
  std::vector<engine::SceneObject*> tfAllUI;
  /// The PvP leave popup while it exists.
  engine::Handle<engine::SceneObject> pausePVP;

  bool isEndFight() const { return isEndFight_; }
  void setEndFight(bool on) { isEndFight_ = on; }
  bool uiShown() const { return uiShown_; }
  /// Where the finished battle went: the result popup's name, or the screen it left for.
  const std::string& endRoute() const { return endRoute_; }
  void setEndRoute(std::string route) { endRoute_ = std::move(route); }

  /// The pause entry (the menu button and the back key): the pause screen, or in PvP the
  /// leave popup (closed again when it is open). Nothing during the tutorial.
  void OnPause();
  engine::Routine ReadyFX();
  engine::Routine WinFX();
  engine::Routine LoseFX();
  void OnShowUI();
  void OnHideUI();
  /// The end-of-fight flow, once per battle.
  void ActEndFight(bool isPlayerWin);
  /// A survival hand-over: the next enemy once the beaten one has landed.
  void ActShowNewEnemy();
  /// Present for the modes; not used by the battle itself.
  void ExcuteReadyFX();
  void ExcuteWinFX();
  void ExcuteLoseFX();
  void ExcuteFightFX() {}
  /// Hides both result captions.
  void HideAll();
  /// For runs nobody plays (the headless fight, tests): the lucky cards and the free wheel are
  /// hidden and the fighter gift removed, untouched, as they come up. True when one was.
  bool CloseEndOverlays();

  /// The object of the touch button with that name ("ATK", ...), or null.
  engine::SceneObject* controlButton(std::string_view button) const;

  /// The live HUD of the scene, or null (never creates one).
  static InGameGUI* current();

  void onCreated() override;
  void onStarted() override;
  void onUpdate() override;
  void onDestroyed() override;
  std::string typeName() const override { return "InGameGUI"; }

 private:
  engine::Routine ActPlayerWin();
  engine::Routine ActNPCWin();
  engine::Routine IEShowNewEnemy();
  engine::Routine resultCaption(bool win);
  void fitWideScreen();
  void cacheCampaignWin();
  engine::SceneObject* buildPanel(const char* path);
  void buildPanels();
  /// The trial fight is over: the player's own fighter back, the fighter shop on the tried one.
  void leaveTrial();

  bool isEndFight_ = false;
  bool uiShown_ = true;
  std::string endRoute_;
};

}  // namespace battle
