#pragma once
// The celebration of a fighter joining the roster or evolving, and the fighter gift popup.
//
// PopupUnlock (DialogIndex::PopupUnlock, template "PopupUnlock"). Opened for an unlock it
// performs it: the fighter is unlocked, saved, and put into team slot 1 (leaving any other slot
// that held it). Opened for an evolve it only celebrates. The back control shows, and the device
// back key works, only once the celebration's "end" animation has played.
// Template: "spriteRank" (by ERank), "heroUI", "skeletonFx" (UiSkeleton with "uprank" and "end",
// whose events reveal the stats), "txtName", "btnBack", "anim_showinfo" (ClipAnimation),
// "tfChar", "tfInfo", "infoShownX" (where the stats slide in to), "txtDmg", "txtHp", "txtKI",
// "txtSpeed", "txtRank", "txtLevel", "imgRank".
//
// PopupUnlockHeroByAds ("ui/Popup/PopupUnlockByAds"): built by the battle HUD over itself after a
// won fight. Show(5, false) gives fighter 5 for free, with no close control on its first showing;
// Show(10, true) offers fighter 10 for a rewarded video, with a close control after 2 seconds
// that grants nothing. It destroys itself when done.
// Template: "anim" (ClipAnimation with "PopupUnlockByAdsClose"), "heroUI", "txtName",
// "btnUnlock", "objAds", "objExit" (its button calls Off).
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/clip_animation.h"
#include "engine/anim/skeleton.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "shell/ui/base_dialog.h"

namespace heroes {

class HeroUIManager;

class PopupUnlockParams : public shell::DialogParams {
 public:
  PopupUnlockParams() = default;
  PopupUnlockParams(int id, bool rankup) : ID(id), isRankup(rankup) {}
  int ID = 0;
  bool isRankup = false;
};

/// "Unlock_Hero_" + id: the video placement of the gift popup.
std::string GiftVideoPlacement(int idHero);

class PopupUnlock : public shell::BaseDialog {
 public:
  std::vector<std::string> spriteRank;
  engine::Handle<HeroUIManager> heroUI;
  engine::Handle<engine::UiSkeleton> skeletonFx;
  engine::Handle<engine::Text> txtName, txtDmg, txtHp, txtKI, txtSpeed, txtRank, txtLevel;
  engine::Handle<engine::Button> btnBack;
  engine::Handle<engine::ClipAnimation> anim_showinfo;
  engine::Handle<engine::RectTransform> tfChar, tfInfo;
  engine::Handle<engine::Image> imgRank;
  float infoShownX = 330;

  int ID = -1;
  bool isRankup = false;

  /// Without params for a fighter of the table the dialog switches itself off (closing only itself).
  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void WalkIn() override;
  void OnBack();
  std::string typeName() const override { return "PopupUnlock"; }

 private:
  void OnShowUnlock();
  void OnShowRankup();
  void ShowStats();
  void OnEventFxUpgrade();
  void OnComplete(const std::string& animation);
  void Subscribe();

  engine::ListenerId eventListener_ = 0, completeListener_ = 0;
  const engine::AnimationState* listenedState_ = nullptr;
};

class PopupUnlockHeroByAds : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui/Popup/PopupUnlockByAds";
  static constexpr const char* kFirstShownKey = "unlock_hero_tut";

  engine::Handle<engine::ClipAnimation> anim;
  engine::Handle<HeroUIManager> heroUI;
  engine::Handle<engine::Text> txtName;
  engine::Handle<engine::Button> btnUnlock;
  engine::Handle<engine::SceneObject> objAds, objExit;

  int idHero = -1;
  bool isUnlockAds = false;

  void Show(int idHero, bool isUnlockAds);
  /// Closes the popup: a free gift still locked is given; the popup object is destroyed.
  void Off();
  std::string typeName() const override { return "PopupUnlockHeroByAds"; }

 private:
  void OnClickUnlock();
  void OnUnlockSafe();
  void OnUnlock();
  engine::Routine IEShowTut();
  engine::Routine IEShowClose();
  engine::Routine IEOff();

  engine::RoutineHandle pending_;
};

void registerUnlockPopups();

}  // namespace heroes
