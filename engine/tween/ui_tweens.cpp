/*
 * Makes tweens for widget properties by passing a small getter and setter to one shared template.
 * onComponent wraps both around a handle to the component, builds the value core, marks the
 * component as its target and gives it to the manager of the component's engine. The getter does
 * not run at creation but when the core captures its start.
 */
#include "engine/tween/ui_tweens.h"

#include <string>

#include "engine/engine.h"
#include "engine/tween/tween_detail.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::tween {
namespace {

/// A value tween on a component, read and written through the live component.
template <typename T, typename C, typename Get, typename Set>
Tween onComponent(C& component, T end, double seconds, Get get, Set set) {
  // Captured instead of the reference, since the tween can outlive the component.
  Handle<C> h(&component);
  auto core =
      detail::makeValueCore<T>([h, get] { return get(*h); }, [h, set](T v) { set(*h, v); }, end, seconds);
  // Lets targetGone report the component's destruction; set here because add takes the core away.
  core->hasTarget = true;
  core->target = component.id();
  return tweens(component.engine()).add(std::move(core));
}

}  // namespace

Tween fade(CanvasGroup& group, float alpha, double seconds) {
  return onComponent(
      group, alpha, seconds, [](CanvasGroup& g) { return g.alpha; },
      [](CanvasGroup& g, float v) { g.alpha = v; });
}

Tween fade(Graphic& graphic, float alpha, double seconds) {
  return onComponent(
      graphic, alpha, seconds, [](Graphic& g) { return g.alpha(); },
      [](Graphic& g, float v) { g.setAlpha(v); });
}

Tween color(Graphic& graphic, Color target, double seconds) {
  return onComponent(
      graphic, target, seconds, [](Graphic& g) { return g.color; }, [](Graphic& g, Color c) { g.color = c; });
}

// setFillAmount clamps, so a curve that overshoots 1 holds at full.
Tween fillAmount(Image& image, float target, double seconds) {
  return onComponent(
      image, target, seconds, [](Image& i) { return i.fillAmount; },
      [](Image& i, float v) { i.setFillAmount(v); });
}

Tween anchoredPosition(RectTransform& rect, Vec2 target, double seconds) {
  return onComponent(
      rect, target, seconds, [](RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, Vec2 v) { r.setAnchoredPosition(v); });
}

Tween anchoredPositionX(RectTransform& rect, float x, double seconds) {
  return onComponent(
      rect, x, seconds, [](RectTransform& r) { return r.anchoredPosition().x; },
      [](RectTransform& r, float v) {
        // y is read again at each write, so a change made to it meanwhile is kept.
        r.setAnchoredPosition({v, r.anchoredPosition().y});
      });
}

Tween sliderValue(Slider& slider, float target, double seconds) {
  return onComponent(
      slider, target, seconds, [](Slider& s) { return s.value(); },
      [](Slider& s, float v) { s.setValue(v); });
}

// The getter ignores the text shown and starts at from. Counting 0 to 10, a blend of 0.25 gives
// 2.5, written as "2".
Tween countText(Text& text, int from, int to, double seconds) {
  return onComponent(
      text, to, seconds, [from](Text&) { return from; },
      [](Text& t, int v) { t.setText(std::to_string(v)); });
}

}  // namespace engine::tween
