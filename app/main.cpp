// The auraclash executable: the window when a display is there, --headless without one.
#include <cstdlib>
#include <memory>
#include <iostream>

#include "app/options.h"
#include "app/runtime.h"

#ifdef AURACLASH_HAS_WINDOW
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/app.h"
#include "engine/automation/script.h"
#include "engine/window/mixer_output.h"
#include "engine/window/offscreen.h"
#include "engine/window/window_backend.h"

namespace {

// Headless screenshots draw offscreen at the device's screen size: the pixels a window of that
// size would show, with no display needed.
struct HeadlessShots {
  std::unique_ptr<engine::window::OffscreenRenderer> renderer;
  std::string take(engine::Engine& e, const std::string& path) {
    std::string error;
    if (!renderer) {
      renderer = std::make_unique<engine::window::OffscreenRenderer>();
      if (!renderer->open(e.app().screenWidth, e.app().screenHeight, error)) {
        renderer.reset();
        return error;
      }
    }
    renderer->draw(e);
    renderer->savePng(path, error);
    return error;
  }
};

app::HeadlessExtras headlessExtras(const app::Options& o, HeadlessShots& shots) {
  app::HeadlessExtras x;
  x.install = [&shots](engine::Engine&, engine::Script& script) {
    script.registerCommand(
        "screenshot",
        [](const std::vector<std::string>& args) -> std::string {
          if (args.size() != 1) return "screenshot needs one file name (FILE.png)";
          if (!args[0].ends_with(".png") && !args[0].ends_with(".PNG")) return "screenshot writes PNG: FILE.png";
          return {};
        },
        [&shots](engine::Script::Context& c, const std::vector<std::string>& args) -> std::string {
          std::string error = shots.take(c.engine, args[0]);
          if (error.empty()) c.output += "screenshot " + args[0] + "\n";
          return error.empty() ? "" : "screenshot " + args[0] + ": " + error;
        });
  };
  if (!o.screenshot.empty())
    x.finish = [&shots, path = o.screenshot](engine::Engine& e) {
      std::string error = shots.take(e, path);
      if (error.empty()) return 0;
      std::cerr << "auraclash: screenshot failed: " << error << "\n";
      return 1;
    };
  return x;
}

// The same game and frame order as the headless run; the window draws, reads input and plays sound.
int runWindow(const app::Options& o, const std::string& executablePath) {
  engine::Engine e;
  app::setUpEngine(e, o, executablePath);
  engine::window::WindowBackend window;
  std::string error;
  if (!window.open(e, engine::window::WindowOptions{}, error)) {
    std::cerr << "auraclash: " << error << "; run with --headless to play without a window\n";
    return 2;
  }
  // Sound through the mixer when there is a device; without one the game plays silently.
  std::shared_ptr<engine::window::MixerOutput> mixer;
  engine::window::MixerOutput::install(e, mixer);
  engine::Script script;
  app::installGame(e, script);

  engine::RealTimeDriver driver(e);
  std::int64_t frames = 0;
  driver.run([&] {
    if (o.frames && frames >= *o.frames) return false;
    if (o.seconds && e.time().time >= *o.seconds) return false;
    // The last frame of a counted run is the one the screenshot shows.
    if (o.frames && frames == *o.frames - 1 && !o.screenshot.empty()) window.requestScreenshot(o.screenshot);
    ++frames;
    return true;
  });
  int status = 0;
  if (!o.screenshot.empty() && (window.screenshotPending() || !o.frames)) {
    if (!window.screenshotNow(e, o.screenshot)) status = 1;
  } else if (!o.screenshot.empty() && !window.lastScreenshotError().empty()) {
    status = 1;
  }
  if (status != 0) std::cerr << "auraclash: screenshot failed: " << window.lastScreenshotError() << "\n";
  e.quit();
  window.close();
  std::cout << "auraclash: " << e.time().frameCount << " frames, " << e.time().time << " game seconds, exit "
            << status << "\n";
  return status;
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
  if (options.headless || !options.script.empty()) {
#ifdef AURACLASH_HAS_WINDOW
    HeadlessShots shots;
    return app::runHeadless(options, argv[0], headlessExtras(options, shots));
#else
    return app::runHeadless(options, argv[0]);
#endif
  }

  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    std::cerr << "auraclash: no display found; run with --headless to play without a window\n";
    return 2;
  }
#ifdef AURACLASH_HAS_WINDOW
  return runWindow(options, argv[0]);
#else
  std::cerr << "auraclash: this build has no window backend (SDL2 was not found); run with --headless\n";
  return 2;
#endif
}
