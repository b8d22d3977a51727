// Drawing cost of a busy screen: 300 widgets and two fighters at 1280 x 720, drawn and shown
// by a hidden window with the renderer the window really picks on this machine (the label
// names it; under Xvfb, SDL's software renderer, as OpenGL there is Mesa's llvmpipe).
// Cases: the screen as it stands (its canvases are copied from the last frame), a label
// changing every frame (everything is drawn again), that again with the accelerated renderer
// kept even where its OpenGL runs on the CPU (what the window used to pick), and SDL's own
// rasteriser doing all the drawing into memory (the painter not writing the surface itself).
#ifdef AURACLASH_HAS_WINDOW
#include <benchmark/benchmark.h>

#include <functional>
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
#include "engine/window/window_backend.h"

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

enum class Case { Standing, LabelChanging, AcceleratedLabelChanging, RendererRasteriser };

// The two fighters as the world draws them: posed from the library, one charging with its aura.
void drawFightersAfter(window::FrameDrawer& drawer, Engine& e, const float& clock) {
  const battle::look::PoseLibrary& poses = battle::look::install(e).poses();
  drawer.afterDraw = [&poses, &clock](window::Painter& p, window::TextRenderer&, int, int height) {
    window::PainterShapes shapes = window::PainterShapes::screen(p, height);
    for (int k = 0; k < 2; ++k) {
      battle::look::FighterLook look;
      look.feet = {k == 0 ? 480.0f : 800.0f, static_cast<float>(height) - 600};
      look.height = 220;
      look.facing = k == 0 ? 1.0f : -1.0f;
      look.colors = poses.skin(k == 0 ? "red" : "blue");
      look.clock = clock;
      battle::look::paintFighter(shapes, poses,
                                 poses.pose(k == 0 ? "buff_power_2_2_2" : "Atk_Combo_2", clock), look);
    }
  };
}

void drawScreen(benchmark::State& state, Case which) {
  log::setQuiet(true);
  Engine e;
  buildWidgets(e, 300);
  Text* counter = e.findAll<Text>().front();
  std::string error;
  window::OffscreenRenderer offscreen;
  window::WindowBackend w;
  std::function<void()> draw;
  window::FrameDrawer* drawer = nullptr;
  if (which == Case::RendererRasteriser) {
    e.app().screenWidth = 1280;
    e.app().screenHeight = 720;
    if (!offscreen.open(1280, 720, error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    offscreen.drawer().painter().drawDirectlyInto(nullptr);
    drawer = &offscreen.drawer();
    draw = [&] { offscreen.draw(e); };
    state.SetLabel("renderer: SDL software, into memory");
  } else {
    window::WindowOptions o;
    o.hidden = true;
    o.keepAccelerated = which == Case::AcceleratedLabelChanging;
    if (!window::WindowBackend::displayAvailable() || !w.open(e, o, error)) {
      state.SkipWithError(("no window (run under xvfb-run): " + error).c_str());
      return;
    }
    drawer = &w.drawer();
    draw = [&] { w.render(e); };
    state.SetLabel("renderer: " + w.rendererName());
  }
  float clock = 0;
  drawFightersAfter(*drawer, e, clock);
  e.step(1.0 / 60);
  draw();  // fills the glyph and sprite caches
  int frame = 0;
  for (auto _ : state) {
    clock += 1.0f / 60.0f;
    if (which != Case::Standing) counter->setText("Lv " + std::to_string(++frame % 1000));
    draw();
    benchmark::ClobberMemory();
  }
  state.counters["widgets"] = drawer->stats().widgets + drawer->stats().texts;
  state.counters["fighters"] = 2;
}
void BM_WindowDrawScreen300WidgetsTwoFighters(benchmark::State& state) {
  drawScreen(state, Case::Standing);
}
void BM_WindowDrawScreen300WidgetsTwoFightersLabelChanging(benchmark::State& state) {
  drawScreen(state, Case::LabelChanging);
}
void BM_WindowDrawScreen300WidgetsTwoFightersLabelChangingAcceleratedKept(benchmark::State& state) {
  drawScreen(state, Case::AcceleratedLabelChanging);
}
void BM_DrawScreen300WidgetsTwoFightersRendererRasteriser(benchmark::State& state) {
  drawScreen(state, Case::RendererRasteriser);
}
// CPU time is what the budget is about, the whole process's: OpenGL on the CPU draws on
// threads of its own.
BENCHMARK(BM_WindowDrawScreen300WidgetsTwoFighters)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
BENCHMARK(BM_WindowDrawScreen300WidgetsTwoFightersLabelChanging)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_WindowDrawScreen300WidgetsTwoFightersLabelChangingAcceleratedKept)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_DrawScreen300WidgetsTwoFightersRendererRasteriser)->Unit(benchmark::kMillisecond);

}  // namespace
#endif
