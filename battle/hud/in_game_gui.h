#pragma once
// The battle HUD's root: the two side panels and the show/hide of the controls during knock-out
// switches and cut-scenes. The end-of-fight flow builds on it.
#include "core/util/singleton.h"
#include "engine/object.h"

namespace battle {

class Hub;

class InGameGUI : public core::SingletonMono<InGameGUI> {
 public:
  Hub* p1Hub = nullptr;
  Hub* p2Hub = nullptr;
  /// The controls hidden by OnHideUI (joystick and buttons); optional.
  engine::SceneObject* objControls = nullptr;
  bool startShowDeadOne = false;
  bool isEndFight = false;

  void OnHideUI();
  void OnShowUI();
  bool uiShown() const { return uiShown_; }

  /// The live HUD of the scene, or null (never creates one).
  static InGameGUI* current();

  void onCreated() override;
  void onDestroyed() override;
  std::string typeName() const override { return "InGameGUI"; }

 private:
  bool uiShown_ = true;
};

}  // namespace battle
