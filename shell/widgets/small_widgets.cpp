/*
 * Drives small menu visuals. UI2DManager activates one backdrop by index and plays the intro on
 * one of two skeletons while hiding the other; UIFlashFX repeats a fade and slide from a routine
 * started on enabling; MenuIcon places itself once at start from the screen's aspect ratio.
 */
#include "shell/widgets/small_widgets.h"

#include "core/util/this_platform.h"
#include "engine/anim/skeleton.h"
#include "engine/app.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween/tween.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace shell {

void UI2DManager::ShowUI(UI2D ui) {
  if (UIList.empty()) {
    engine::log::error("UIList is null in ShowUI");
    return;
  }
  idUI = static_cast<int>(ui);
  if (idUI < 0 || idUI >= static_cast<int>(UIList.size())) {
    engine::log::warning("idUI is out of bounds in ShowUI");
    return;
  }
  for (size_t i = 0; i < UIList.size(); ++i) {
    if (UIList[i])
      UIList[i]->setActive(static_cast<int>(i) == idUI);
    else
      engine::log::error("UIList[" + std::to_string(i) + "] is null in ShowUI");
  }
}

void UI2DManager::PlayVS(bool isBoss) {
  if (ravenetBoss) ravenetBoss->object().setActive(isBoss);
  if (ravenetVS) ravenetVS->object().setActive(!isBoss);
  engine::UiSkeleton* chosen = isBoss ? ravenetBoss : ravenetVS;
  if (!chosen) return;
  chosen->initialize(true);
  chosen->state().setAnimation(0, isBoss ? bossStart : vsStart, false);
  chosen->state().addAnimation(0, isBoss ? bossIdle : vsIdle, true);
}

void UI2DManager::onStarted() {
  if (!core::ThisPlatform::IsIphoneX() || !ravenetBoss) return;
  ravenetBoss->object().transform().setLocalScale({1.05f, 1.05f, 1.05f});
  if (ravenetVS) ravenetVS->object().transform().setLocalScale({1.05f, 1.05f, 1.05f});
}

void UIFlashFX::onEnabled() {
  if (!mFlashFX) {
    if (engine::SceneObject* child = object().findDeepChild("UIFlashFX")) {
      mFlashFX = child->getComponent<engine::Image>();
      // Recorded only at the lookup, so enabling again in mid-sweep does not take a shifted
      // position as the start.
      mFXInitPos = engine::rectOf(*child).anchoredPosition();
    }
  }
  if (mFlashFX) startRoutine(Shine());
}

engine::Routine UIFlashFX::Shine() {
  co_await engine::wait::seconds(engine::cosmeticRandom().range(0.0f, 1.0f));
  while (mFlashFX) {
    engine::Image& shine = *mFlashFX;
    engine::RectTransform& rect = engine::rectOf(shine.object());
    // Old tweens go first, since with Interval below Duration the previous sweep would still be
    // running. With the default Duration of 1, alpha rises from 0 to 0.8 in 0.5 s and falls back
    // in the next 0.5 s while the image slides to the mirrored position.
    engine::tweens(engine()).kill(shine);
    shine.color = engine::Color{1, 1, 1, 0};
    engine::tween::fade(shine, 0.8f, Duration * 0.5).setLoops(2, engine::LoopType::Yoyo);
    engine::tweens(engine()).kill(rect);
    rect.setAnchoredPosition(mFXInitPos);
    engine::tween::anchoredPosition(rect, -mFXInitPos, Duration);
    co_await engine::wait::seconds(Interval > 0 ? Interval : 0.1);
  }
}

void MenuIcon::onStarted() {
  const auto& app = engine().app();
  if (app.screenHeight <= 0) return;
  engine::Vec3 p = transform().localPosition();
  // A 1920 by 1080 screen gives about 1.78 × 125, so x is about 222.
  p.x = static_cast<float>(app.screenWidth) / static_cast<float>(app.screenHeight) * 125.0f;
  transform().setLocalPosition(p);
}

}  // namespace shell
