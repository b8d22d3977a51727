/*
 * Drives three menu screens. TutorialView keeps one page active, chosen by currentStep, and its
 * buttons move that index round the list. Leaving TutorialView or CreditView goes through
 * StartCurtain, with the view change as its callback, and both call EndCurtain once they have
 * walked in; HelpView switches back directly.
 */
#include "shell/help/help_views.h"

#include "shell/audio/audio_manager.h"
#include "shell/dialogs/ui_curtain.h"
#include "shell/ui/view_manager.h"
#include "shell/widgets/small_widgets.h"

namespace shell {

// ------------------------------------------------------------------------------- TutorialView

void TutorialView::Setup(std::shared_ptr<core::ViewParams> params) {
  View::Setup(std::move(params));
  // The base setup comes first; then the pages are matched to currentStep, 0 on a new object,
  // whatever their active state in the template.
  ShowStep();
}

bool TutorialView::PreWalkIn() {
  // Only a manager the scene has: an empty one made here would have no backdrops to show.
  if (auto* backdrops = engine().findFirst<UI2DManager>()) backdrops->ShowUI(UI2DManager::UI2D::ARCADE);
  return View::PreWalkIn();
}

void TutorialView::WalkedIn() {
  View::WalkedIn();
  EndCurtain();
}

void TutorialView::ShowStep() {
  for (size_t i = 0; i < tutorialStep.size(); ++i)
    if (engine::SceneObject* page = tutorialStep[i].get())
      page->setActive(static_cast<int>(i) == currentStep);
}

void TutorialView::OnNext() {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  const int n = static_cast<int>(tutorialStep.size());
  // An empty list leaves here, since the remainder by n below would divide by zero.
  if (n == 0) return;
  currentStep = (currentStep + 1) % n;
  ShowStep();
}

void TutorialView::OnPre() {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  const int n = static_cast<int>(tutorialStep.size());
  if (n == 0) return;
  // Adding n keeps the left side from going negative, as C++ remainders keep the sign: with 3
  // pages, page 0 gives (0 - 1 + 3) % 3 = 2.
  currentStep = (currentStep - 1 + n) % n;
  ShowStep();
}

void TutorialView::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  StartCurtain([] { ViewManager::BackEmptyWithView(core::ViewIndex::MenuView, nullptr, nullptr); });
}

void TutorialView::onUpdate() {
  CheckDeviceBack();
}

// ----------------------------------------------------------------------------------- HelpView

void HelpView::OnClose() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  ViewManager::SwitchPrevious(nullptr, nullptr);
}

// --------------------------------------------------------------------------------- CreditView

void CreditView::WalkedIn() {
  View::WalkedIn();
  EndCurtain();
}

void CreditView::OnClose() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  StartCurtain([] { ViewManager::SwitchPrevious(nullptr, nullptr); });
}

}  // namespace shell
