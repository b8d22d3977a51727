#pragma once
// The three small screens that interrupt a fight: the pause screen of every mode but PvP (time
// and both fighters stand still; resume, help or leave), PvP's leave popup (the fight goes on
// behind it), and the revive offer when the player's last fighter falls (ten seconds of real
// time: free the first time ever or with a free-revival token, for 100 gems, or by a video).
#include <string>

#include "engine/handle.h"
#include "engine/object.h"
#include "shell/ui/view.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace battle {

/// ViewIndex::PauseView. Its buttons call OnResume, OnHelp and OnExit.
class PauseView : public shell::View {
 public:
  bool PreWalkIn() override;
  void WalkedIn() override { View::WalkedIn(); }
  void WalkedOut() override { View::WalkedOut(); }
  void OnBack() override { OnResume(); }
  void OnResume();
  void OnHelp();
  /// Leaves the battle; a tournament match left counts as lost.
  void OnExit();
  void onUpdate() override;
};

/// "ui/Popup/PopupPausePvp": its buttons call OnYes (leave) and OnNo (stay).
class PopupPausePVP : public engine::Component {
 public:
  void OnYes();
  void OnNo();
  void onCreated() override;
  std::string typeName() const override { return "PopupPausePVP"; }
};

/// "ui/Popup/PopupRevive", created once by ViewManager::ShowRevive, which sends it "OnShow".
class PopupRevive : public engine::Component {
 public:
  static constexpr float kOfferSeconds = 10;
  static constexpr double kNoThanksAfterSeconds = 3;
  static constexpr int kGemPrice = 100;
  static constexpr const char* kFirstOfferKey = "revive.tut";
  static constexpr const char* kLocation = "PopupRevive";

  engine::Image* imgProgress = nullptr;
  engine::Button* btnNoThank = nullptr;
  engine::Button* btnRevive = nullptr;
  engine::Button* btnReviveGem = nullptr;
  engine::Text* txtGem = nullptr;
  engine::Button* btnFree = nullptr;
  engine::SceneObject* objTutorial = nullptr;
  engine::SceneObject* objNormal = nullptr;
  engine::Text* txtFreeRevival = nullptr;
  engine::SceneObject* btnFreeRevival = nullptr;
  float timer = kOfferSeconds;
  bool isPause = false;  ///< the countdown is halted (a choice is being carried out)
  bool isInit = false;
  engine::Text* txtDesc = nullptr;
  engine::Text* txtTitle = nullptr;

  void OnShow();
  void OnFreeRevival();
  void OnReviveFree();
  void OnReviveGem();
  void OnReviveVideo();
  void OnNoThanks();

  void onCreated() override;
  void onUpdate() override;
  void onDisabled() override;
  std::string typeName() const override { return "PopupRevive"; }

 private:
  engine::Routine buttons();
  void revive();
  void lose();
  engine::RoutineHandle buttons_;
};

/// The revive share of max HP as the offer shows it: "30%" for (RECOVER 0 + 0.3) x 100.
std::string revivePercentText(float recoverTalent);

}  // namespace battle
