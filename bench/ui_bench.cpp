// Per-frame costs of the UI and input: a HUD's frame, the draw list, and building a template.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/selectable.h"
#include "engine/ui/touch_controls.h"
#include "engine/ui/ui_system.h"

namespace {

// A battle HUD: a joystick, eight on-screen buttons, three laid-out rows of ten icons with
// texts, one finger held on the joystick and one on a button.
struct Hud {
  engine::Engine e;
  engine::SceneObject* canvas;
  Hud() {
    canvas = &e.createObject("Hud");
    engine::rectOf(*canvas);
    canvas->addComponent<engine::Canvas>().referenceResolution = {1920, 1080};
    // Places a child by its offset from the parent's centre and returns it, so the caller can add
    // the control beside the image.
    auto box = [&](engine::SceneObject& parent, const std::string& name, engine::Vec2 at,
                   engine::Vec2 size) -> engine::SceneObject& {
      auto& o = e.createObject(name, &parent);
      engine::rectOf(o).place({0.5f, 0.5f}, at, size);
      o.addComponent<engine::Image>();
      return o;
    };
    box(*canvas, "Joystick", {-700, -300}, {300, 300}).addComponent<engine::VirtualJoystick>();
    const char* buttons[] = {"ATK", "KI", "SURGE", "ULTRA", "TELEPORT", "BLOCK", "CHARGE", "SCREEN_TAB"};
    for (int i = 0; i < 8; ++i)
      box(*canvas, buttons[i], {400.0f + 60 * i, -300}, {50, 50})
          .addComponent<engine::VirtualButton>()
          .button = buttons[i];
    for (int r = 0; r < 3; ++r) {
      auto& row = box(*canvas, "Row" + std::to_string(r), {0, 300.0f - 80 * r}, {1200, 70});
      row.addComponent<engine::HorizontalLayoutGroup>().spacing = 8;
      // Ten icons of 60 and nine gaps of 8 take 672 of the row's 1200. The group sets their
      // positions, hence 0, 0.
      for (int i = 0; i < 10; ++i) {
        auto& icon = box(row, "Icon" + std::to_string(i), {0, 0}, {60, 60});
        box(icon, "Count", {0, -20}, {60, 20}).addComponent<engine::Text>().setText("x" + std::to_string(i));
      }
    }
    auto& in = engine::Input::of(e);
    // Touches count from the screen's corner, the boxes from its centre: at 1920 x 1080 the
    // joystick is at 960 - 700 = 260, 540 - 300 = 240, and the ATK button at 960 + 400 = 1360,
    // 240. Move a box and its finger must follow.
    in.setTouch(1, {260, 240}, true);
    in.setTouch(2, {1360, 240}, true);
    e.step(1.0 / 60);
  }
};

void BM_HudFrame(benchmark::State& state) {
  Hud hud;
  auto& in = engine::Input::of(hud.e);
  float x = 0;
  for (auto _ : state) {
    // x climbs to 51 and drops back to 0, so the finger moves every frame yet stays on the
    // joystick, which reaches 150 from its centre.
    x = x > 50 ? 0 : x + 1;
    in.setTouch(1, {260 + x, 240}, true);
    hud.e.step(1.0 / 60);
  }
}
BENCHMARK(BM_HudFrame)->Unit(benchmark::kMicrosecond);

void BM_HudDrawList(benchmark::State& state) {
  Hud hud;
  std::vector<engine::UiDrawItem> items;
  auto& ui = engine::UiSystem::of(hud.e);
  for (auto _ : state) {
    ui.collectDrawList(items);
    benchmark::DoNotOptimize(items.data());
  }
  // The HUD is not stepped between passes, so the last list's length is counted for each of them.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(items.size()));
}
BENCHMARK(BM_HudDrawList)->Unit(benchmark::kMicrosecond);

void BM_InstantiatePopup(benchmark::State& state) {
  engine::log::setQuiet(true);
  Hud hud;
  auto& templates = engine::Templates::of(hud.e);
  for (auto _ : state) {
    // No frame is stepped here: the time covers building the popup and the destroy call, not its
    // layout or drawing.
    auto* popup = templates.instantiate("ui/Samples/ConfirmPopup", hud.canvas);
    hud.e.destroy(popup);
  }
}
BENCHMARK(BM_InstantiatePopup)->Unit(benchmark::kMicrosecond);

}  // namespace
