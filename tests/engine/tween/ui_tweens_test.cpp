/*
 * Drives UI widgets through the tween helpers and checks their final values. The first part runs a
 * fade, a text counter and a slider together; the second destroys a widget while its tween is
 * running.
 */
#include "engine/tween/ui_tweens.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace {

TEST(UiTweens, WidgetsFollowTheirTweensAndStopWithTheirWidget) {
  engine::Engine engine;
  auto& panel = engine.createObject("Panel");
  auto& group = panel.addComponent<engine::CanvasGroup>();
  auto& counter = engine.createObject("Counter").addComponent<engine::Text>();
  auto& bar = engine.createObject("Bar").addComponent<engine::Slider>();
  std::vector<float> heard;
  bar.onValueChanged.add([&](float v) { heard.push_back(v); });

  group.alpha = 0;
  engine::tween::fade(group, 1, 0.3).setEase(engine::Ease::Linear);
  engine::tween::countText(counter, 10, 20, 0.5);
  engine::tween::sliderValue(bar, 1, 0.5).setEase(engine::Ease::OutQuad);
  // Five steps of 0.1 s cover the 0.5 s tweens exactly and run past the 0.3 s fade, which must
  // hold its end value.
  for (int i = 0; i < 5; ++i) engine.step(0.1);
  EXPECT_FLOAT_EQ(group.alpha, 1);
  EXPECT_EQ(counter.text(), "20");
  EXPECT_FLOAT_EQ(bar.value(), 1);
  EXPECT_EQ(heard.size(), 5u);  // every step reaches the slider's listeners

  auto& image = engine.createObject("Fill").addComponent<engine::Image>();
  image.fillAmount = 0;
  auto fill = engine::tween::fillAmount(image, 1, 1.0);
  engine.step(0.1);
  // The one-second fill is a tenth done here, so an inactive handle after the next step comes from
  // the lost widget, not from reaching the end.
  engine.destroy(&image.object());
  engine.step(0.1);
  EXPECT_FALSE(fill.active());
}

}  // namespace
