// Drawing cost of a busy screen: 300 widgets and two fighters at 1280 x 720, drawn by the
// window's software renderer into memory (what the window does under Xvfb, minus presenting).
// Three cases: the screen as it stands (its canvases are copied from the last frame), a label
// changing every frame (everything is drawn again), and the renderer's own rasteriser doing
// all the drawing (the painter not writing the surface itself).
#ifdef AURACLASH_HAS_WINDOW
#include <benchmark/benchmark.h>

#include <string>

#include "battle/look/fighter_look.h"
#include "engine/app.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/window/frame_drawer.h"
#include "engine/window/offscreen.h"
#include "engine/window/painter_shapes.h"

namespace {

using namespace engine;

// A grid of cards: each a panel, an icon (a placeholder sprite), a fill bar and a label.
void buildWidgets(Engine& e, int count) {
  auto& root = e.createObject("Canvas");
  rectOf(root);
  auto& canvas = root.addComponent<Canvas>();
  canvas.referenceResolution = {1280, 720};
  int made = 0;
  for (int i = 0; made < count; ++i) {
    float x = -600 + static_cast<float>(i % 12) * 100, y = 320 - static_cast<float>(i / 12) * 90;
    auto& card = e.createObject("Card" + std::to_string(i), &root);
    rectOf(card).place({0.5f, 0.5f}, {x + 45, y - 40}, {92, 80});
    card.addComponent<Image>().color = {0.15f, 0.18f, 0.3f, 0.9f};
    ++made;
    auto& icon = e.createObject("Icon", &card);
    rectOf(icon).place({0.5f, 0.5f}, {0, 10}, {50, 40});
    icon.addComponent<Image>().sprite = "ui/Icons/item_" + std::to_string(i % 17);
    ++made;
    auto& bar = e.createObject("Bar", &card);
    rectOf(bar).place({0.5f, 0.5f}, {0, -20}, {80, 8});
    auto& fill = bar.addComponent<Image>();
    fill.color = {0.3f, 0.9f, 0.4f, 1};
    fill.type = ImageType::Filled;
    fill.fillMethod = i % 3 == 0 ? FillMethod::Radial360 : FillMethod::Horizontal;
    fill.fillAmount = static_cast<float>(i % 10) / 10.0f + 0.05f;
    ++made;
    auto& label = e.createObject("Label", &card);
    rectOf(label).place({0.5f, 0.5f}, {0, -33}, {90, 16});
    auto& t = label.addComponent<Text>();
    t.setText("Lv " + std::to_string(i) + " <color=#ffcc00>" + std::to_string(i * 37) + "</color>");
    t.fontSize = 12;
    t.alignment = TextAlignment::MiddleCenter;
    ++made;
  }
}

enum class Case { Standing, LabelChanging, RendererRasteriser };

void drawScreen(benchmark::State& state, Case which) {
  log::setQuiet(true);
  Engine e;
  e.app().screenWidth = 1280;
  e.app().screenHeight = 720;
  buildWidgets(e, 300);
  Text* counter = e.findAll<Text>().front();
  window::OffscreenRenderer r;
  std::string error;
  if (!r.open(1280, 720, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  if (which == Case::RendererRasteriser) r.drawer().painter().drawDirectlyInto(nullptr);
  // The two fighters as the world draws them: posed from the library, one charging with its aura.
  const battle::look::PoseLibrary& poses = battle::look::install(e).poses();
  float clock = 0;
  r.drawer().afterDraw = [&](window::Painter& p, window::TextRenderer&, int, int height) {
    window::PainterShapes shapes = window::PainterShapes::screen(p, height);
    for (int k = 0; k < 2; ++k) {
      battle::look::FighterLook look;
      look.feet = {k == 0 ? 480.0f : 800.0f, static_cast<float>(height) - 600};
      look.height = 220;
      look.facing = k == 0 ? 1.0f : -1.0f;
      look.colors = poses.skin(k == 0 ? "red" : "blue");
      look.clock = clock;
      battle::look::paintFighter(shapes, poses, poses.pose(k == 0 ? "buff_power_2_2_2" : "Atk_Combo_2", clock), look);
    }
  };
  e.step(1.0 / 60);
  r.draw(e);  // fills the glyph and sprite caches
  int frame = 0;
  for (auto _ : state) {
    clock += 1.0f / 60.0f;
    if (which == Case::LabelChanging) counter->setText("Lv " + std::to_string(++frame % 1000));
    r.draw(e);
    benchmark::ClobberMemory();
  }
  state.counters["widgets"] = r.drawer().stats().widgets + r.drawer().stats().texts;
  state.counters["fighters"] = 2;
}
void BM_DrawScreen300WidgetsTwoFighters(benchmark::State& state) { drawScreen(state, Case::Standing); }
void BM_DrawScreen300WidgetsTwoFightersLabelChanging(benchmark::State& state) {
  drawScreen(state, Case::LabelChanging);
}
void BM_DrawScreen300WidgetsTwoFightersRendererRasteriser(benchmark::State& state) {
  drawScreen(state, Case::RendererRasteriser);
}
// CPU time is what the budget is about; the software renderer runs on this thread.
BENCHMARK(BM_DrawScreen300WidgetsTwoFighters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawScreen300WidgetsTwoFightersLabelChanging)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawScreen300WidgetsTwoFightersRendererRasteriser)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
