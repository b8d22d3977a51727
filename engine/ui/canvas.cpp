/*
 * Fits root canvases to the screen, finds the canvas a nested one sorts with, and combines group
 * settings up the object tree. fitScreen takes its scale from scaleFactor and skips world-space
 * and nested canvases. It has to run again after the screen size or scale settings change, because
 * nothing here watches them.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app.h"
#include "engine/engine.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::scaleFactor() const {
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return constantScaleFactor > 0 ? constantScaleFactor : 1;
  const Application& app = engine().app();
  const float wr = static_cast<float>(app.screenWidth) / referenceResolution.x;
  const float hr = static_cast<float>(app.screenHeight) / referenceResolution.y;
  // A screen side of 0 could bring the scale to 0, which fitScreen divides by.
  if (!(wr > 0) || !(hr > 0)) return 1;
  switch (screenMatchMode) {
    case ScreenMatch::Expand:
      return std::min(wr, hr);
    case ScreenMatch::Shrink:
      return std::max(wr, hr);
    case ScreenMatch::MatchWidthOrHeight:
      break;
  }
  // Blending logs keeps opposite ratios balanced: 2 and 0.5 at match 0.5 give 1, where a plain
  // average gives 1.25.
  return std::exp2(lerp(std::log2(wr), std::log2(hr), clamp01(matchWidthOrHeight)));
}

bool Canvas::isRootCanvas() const {
  for (SceneObject* p = object().parent(); p; p = p->parent())
    if (p->getComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::sortingCanvas() {
  if (overrideSorting || isRootCanvas()) return this;
  for (SceneObject* p = object().parent(); p; p = p->parent())
    if (auto* c = p->getComponent<Canvas>(); c && (c->overrideSorting || c->isRootCanvas())) return c;
  return this;
}

void Canvas::fitScreen() {
  if (worldSpace || !isRootCanvas()) return;
  const Application& app = engine().app();
  float s = scaleFactor();
  Vec2 screen{static_cast<float>(app.screenWidth), static_cast<float>(app.screenHeight)};
  RectTransform& r = rectOf(object());
  Transform& t = object().transform();
  t.setLocalScale({s, s, 1});
  t.setLocalRotation(0);
  if (r.anchorMin() != Vec2{0.5f, 0.5f} || r.anchorMax() != Vec2{0.5f, 0.5f})
    r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  if (r.pivot() != Vec2{0.5f, 0.5f}) r.setPivot({0.5f, 0.5f});
  // A 1920x1080 screen at scale 2 gives 960x540 canvas units, which the local scale turns back
  // into pixels.
  Vec2 size = screen / s;
  if (r.sizeDelta() != size) r.setSizeDelta(size);
  Vec3 centre{screen.x * 0.5f, screen.y * 0.5f, t.localPosition().z};
  // Under a parent the world position is set, so the parent's own offset does not shift the
  // canvas.
  if (object().parent()) {
    t.setPosition(centre);
  } else {
    t.setLocalPosition(centre);
  }
}

void Canvas::onCreated() {
  fitScreen();
}

void Canvas::onEnabled() {
  enableSequence_ = UiSystem::of(engine()).addCanvas(this);
}

void Canvas::onDisabled() {
  if (auto* ui = engine().service<UiSystem>()) ui->removeCanvas(this);
}

float groupAlpha(const SceneObject& object) {
  float a = 1;
  for (const SceneObject* o = &object; o; o = o->parent())
    if (auto* g = o->getComponent<CanvasGroup>(); g && g->enabled()) {
      // Multiplied before the break, so a group that ignores its parents still counts itself: 0.5
      // under such a group of 0.8 gives 0.4, whatever lies above.
      a *= g->alpha;
      if (g->ignoreParentGroups) break;
    }
  return a;
}

bool groupsInteractable(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent())
    if (auto* g = o->getComponent<CanvasGroup>(); g && g->enabled()) {
      // Tested before the break for the same reason; a disabled group is skipped along with its
      // ignoreParentGroups.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

bool groupsBlockRaycasts(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent())
    if (auto* g = o->getComponent<CanvasGroup>(); g && g->enabled()) {
      if (!g->blocksRaycasts) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

}  // namespace engine
