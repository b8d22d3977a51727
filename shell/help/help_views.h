#pragma once
// The how-to-play pages (TutorialView), the help screen (HelpView, opened from the pause screen)
// and the credit screen (CreditView).
#include <memory>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "shell/ui/view.h"

namespace shell {

/// ViewIndex::TutorialView. Template: "tutorialStep" (the page objects, in order); the buttons
/// call OnNext, OnPre and OnBack.
class TutorialView : public View {
 public:
  std::vector<engine::Handle<engine::SceneObject>> tutorialStep;
  int currentStep = 0;

  void OnBack() override;
  void Setup(std::shared_ptr<core::ViewParams> params) override;
  bool PreWalkIn() override;
  void WalkedIn() override;
  void WalkedOut() override {}
  /// The next page, wrapping from the last to the first.
  void OnNext();
  /// The previous page, wrapping from the first to the last.
  void OnPre();
  void onUpdate() override;

 private:
  void ShowStep();
};

/// ViewIndex::HelpView. The close button calls OnClose (back at once, without the curtain).
class HelpView : public View {
 public:
  void WalkedIn() override { View::WalkedIn(); }
  void WalkedOut() override { View::WalkedOut(); }
  void OnClose();
};

/// ViewIndex::CreditView. The close button calls OnClose.
class CreditView : public View {
 public:
  void WalkedIn() override;
  void OnClose();
};

/// Registers the coach-mark overlay and the three screens with the template system.
void registerHelp(engine::Engine& engine);

}  // namespace shell
