// The auraclash executable: the window when a display is there, --headless without one.
#include <cstdlib>
#include <iostream>
#include <memory>

#include "app/fight_run.h"
#include "app/options.h"
#include "app/runtime.h"
#include "app/window_run.h"

#ifdef AURACLASH_HAS_WINDOW
#include "engine/app.h"
#include "engine/automation/script.h"
#include "engine/engine.h"
#include "engine/window/offscreen.h"

namespace {

// Headless screenshots draw offscreen at the device's screen size: the pixels a window of that
// size would show, with no display needed.
struct HeadlessShots {
  // Created by the first screenshot and kept for later ones, so its size is the screen size at
  // that first shot.
  std::unique_ptr<engine::window::OffscreenRenderer> renderer;
  std::string take(engine::Engine& e, const std::string& path) {
    std::string error;
    if (!renderer) {
      renderer = std::make_unique<engine::window::OffscreenRenderer>();
      if (!renderer->open(e.app().screenWidth, e.app().screenHeight, error)) {
        // Dropping the renderer that failed to open lets the next screenshot try again instead of
        // drawing with it.
        renderer.reset();
        return error;
      }
    }
    renderer->draw(e);
    renderer->savePng(path, error);
    return error;
  }
};

// Both callbacks hold shots by reference, so it must outlive the run; main declares it before
// calling runHeadless. The screenshot path is copied.
app::HeadlessExtras headlessExtras(const app::Options& o, HeadlessShots& shots) {
  app::HeadlessExtras x;
  x.install = [&shots](engine::Engine&, engine::Script& script) {
    app::registerScreenshotCommand(
        script, [&shots](engine::Engine& e, const std::string& path) { return shots.take(e, path); });
  };
  if (!o.screenshot.empty())
    x.finish = [&shots, path = o.screenshot](engine::Engine& e) {
      std::string error = shots.take(e, path);
      if (error.empty()) return 0;
      std::cerr << "auraclash: screenshot failed: " << error << "\n";
      // finishRun takes this status over only if the run itself had succeeded.
      return 1;
    };
  return x;
}

}  // namespace
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::Options options;
  std::string error;
  if (!app::parseOptions(args, options, error)) {
    std::cerr << "auraclash: " << error << "\n" << app::usageText();
    return 2;
  }
  if (options.help) {
    std::cout << app::usageText();
    return 0;
  }
  // Must come before the headless test, because parseOptions sets headless for a fight too and the
  // run would end up in runHeadless.
  if (options.fight) return app::runFightCommand(options, argv[0]);
  // A script alone implies headless; --window is what brings it into the window.
  if (options.headless || (!options.script.empty() && !options.window)) {
#ifdef AURACLASH_HAS_WINDOW
    HeadlessShots shots;
    return app::runHeadless(options, argv[0], headlessExtras(options, shots));
#else
    return app::runHeadless(options, argv[0]);
#endif
  }

  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as missing, and either of the two is enough.
  if ((!display || !*display) && (!wayland || !*wayland)) {
    std::cerr << "auraclash: no display found; run with --headless to play without a window\n";
    return 2;
  }
#ifdef AURACLASH_HAS_WINDOW
  return app::runWindow(options, argv[0]);
#else
  std::cerr << "auraclash: this build has no window backend (SDL2 was not found); run with --headless\n";
  return 2;
#endif
}
