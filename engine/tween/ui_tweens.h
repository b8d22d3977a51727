#pragma once
// Tweens of UI widget properties. Each tween's target is the widget component, so it stops when
// the widget is destroyed and is killed with tweens(engine).kill(widget).
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
class Text;

namespace tween {
Tween fade(CanvasGroup& group, float alpha, double seconds);
Tween fade(Graphic& graphic, float alpha, double seconds);
Tween color(Graphic& graphic, Color target, double seconds);
Tween fillAmount(Image& image, float target, double seconds);
Tween anchoredPosition(RectTransform& rect, Vec2 target, double seconds);
Tween anchoredPositionX(RectTransform& rect, float x, double seconds);
/// Through setValue, so the slider's value-changed listeners hear every step.
Tween sliderValue(Slider& slider, float target, double seconds);
/// Writes each whole number of a count from `from` to `to` into the text.
Tween countText(Text& text, int from, int to, double seconds);
}  // namespace tween

}  // namespace engine
