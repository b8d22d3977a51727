/*
 * Fades full-screen overlays in and out and runs scene loads behind them. For the two scene
 * overlays, FadeIn activates the object and its completion action calls StartLoading, whose
 * routine polls the load once per frame. At 100% the overlay fades out by itself only if
 * hideWhenLoaded() agrees; otherwise it stays until its hide method is called. LoadUIView loads
 * nothing: it fades its own group and runs the caller's callbacks.
 */
#include "shell/scenes/loading_overlays.h"

#include <string>

#include "core/game/game_manager.h"
#include "engine/engine.h"
#include "engine/localization/localization.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "shell/scenes/scene_index.h"

namespace shell {

namespace {
// Overlays also cover changes made while the game is paused (time scale 0), so they fade on
// unscaled time.
engine::Tween fadeGroup(engine::CanvasGroup& group, float alpha, double seconds) {
  return engine::tween::fade(group, alpha, seconds).setIgnoreTimeScale();
}
}  // namespace

// ---------------------------------------------------------------------- LoadingOverlay

void LoadingOverlay::KillFades() {
  // The handles may be empty, so each is checked before its tweens are killed.
  auto& tw = engine::tweens(engine());
  if (auto* g = canv.get()) tw.kill(*g);
  if (auto* i = imgLoading.get()) tw.kill(*i);
}

void LoadingOverlay::FadeIn(OverlayAction whenShown, bool atOnce) {
  object().setActive(true);
  if (auto* art = obj.get()) art->setActive(true);
  // A fade-out still running would otherwise finish later and deactivate the overlay just shown.
  KillFades();
  SetLoadingText();
  languageChanged_.Subscribe(engine(), [this] { SetLoadingText(); });
  auto* group = canv.get();
  // With no group there is no fade to wait for, so whenShown runs inside this call, before FadeIn
  // returns.
  if (atOnce || !group) {
    if (auto* i = imgLoading.get()) i->setAlpha(1);
    if (group) group->alpha = 1;
    if (whenShown) whenShown();
    return;
  }
  if (auto* i = imgLoading.get()) engine::tween::fade(*i, 1, kFadeSeconds).setIgnoreTimeScale();
  // Only the group's fade carries whenShown, so it runs once although two fades are started.
  fadeGroup(*group, 1, kFadeSeconds).onComplete(std::move(whenShown));
}

void LoadingOverlay::FadeOut() {
  KillFades();
  if (auto* i = imgLoading.get()) engine::tween::fade(*i, 0, kFadeSeconds).setIgnoreTimeScale();
  // Deactivation waits for the end of the group's fade, or happens at once without a group.
  auto deactivate = [this] { object().setActive(false); };
  if (auto* g = canv.get()) {
    fadeGroup(*g, 0, kFadeSeconds).onComplete(deactivate);
  } else {
    deactivate();
  }
}

void LoadingOverlay::SetLoadingText() {
  if (auto* t = textLoading.get()) t->setText(localizationOf(engine()).localize("Other.Loading") + "...");
}

// 40 shows "40%" and fills the image to 0.4.
void LoadingOverlay::ShowPercent(int percent) {
  percent_ = percent;
  if (auto* t = progressTx.get()) t->setText(engine::Localization::format("{0}%", {std::to_string(percent)}));
  if (auto* i = imgProgress.get()) i->setFillAmount(static_cast<float>(percent) / 100.0f);
}

void LoadingOverlay::StartLoading(int sceneIndex) {
  // Stops the previous routine so that two loads do not write the percent in turn.
  stopRoutine(loading_);
  loading_ = startRoutine(LoadScene(sceneIndex));
}

engine::Routine LoadingOverlay::LoadScene(int sceneIndex) {
  std::shared_ptr<engine::SceneLoad> load = engine().loadSceneAsync(sceneIndex);
  int percent = 0;
  ShowPercent(percent);
  // The check reads the percent of the previous frame, so 100% is shown for one frame first.
  while (percent < 100) {
    // The cast cuts off the fraction: 0.5 gives 50 and 0.996 gives 99, so the loop goes on until
    // progress reaches 1.
    percent = static_cast<int>(load->progress * 100.0f);
    ShowPercent(percent);
    co_await engine::wait::nextFrame();
  }
  if (hideWhenLoaded(sceneIndex)) FadeOut();
}

// ---------------------------------------------------------------------- LoadMainMenu

void LoadMainMenu::ShowBackground(int sceneIndex, bool atOnce) {
  // The index is captured by value because the action may run after this call has returned.
  FadeIn([this, sceneIndex] { StartLoading(sceneIndex); }, atOnce);
}

void LoadMainMenu::HideBackground() {
  FadeOut();
}

bool LoadMainMenu::hideWhenLoaded(int sceneIndex) const {
  if (sceneIndex == SceneIndex::Tutorial) return true;
  auto* gm = core::GameManager::I();
  // Without a game manager the answer is false and the overlay stays up.
  return gm && gm->gameMode == core::GameMode::TRANING;
}

// ---------------------------------------------------------------------- LoadBattle

void LoadBattle::EnterBattle(OverlayAction callback) {
  FadeIn([this, callback = std::move(callback)] {
    // The load is started before the callback is called.
    StartLoading(SceneIndex::Battle3vs3);
    if (callback) callback();
  });
}

void LoadBattle::HideLoadBattle() {
  FadeOut();
}

// ---------------------------------------------------------------------- LoadUIView

void LoadUIView::StartoadView(OverlayAction callback) {
  object().setActive(true);
  auto* g = canv.get();
  if (!g) {
    if (callback) callback();
    return;
  }
  // Ends a closing fade still in progress, whose completion would deactivate the curtain.
  engine::tweens(engine()).kill(*g);
  fadeGroup(*g, 1, kFadeSeconds).onComplete([callback = std::move(callback)] {
    if (callback) callback();
  });
}

void LoadUIView::EndLoadView(OverlayAction callback) {
  // The callback runs while the curtain is still active; deactivation comes last.
  auto finish = [this, callback = std::move(callback)] {
    if (callback) callback();
    object().setActive(false);
  };
  auto* g = canv.get();
  if (!g) {
    finish();
    return;
  }
  engine::tweens(engine()).kill(*g);
  fadeGroup(*g, 0, kFadeSeconds).onComplete(finish);
}

}  // namespace shell
