#include "app/window_run.h"

#ifdef AURACLASH_HAS_WINDOW
#include <iostream>
#include <memory>

#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/window/mixer_output.h"
#include "engine/window/window_backend.h"

namespace app {

int runWindow(const Options& o, const std::string& executablePath, const HeadlessExtras& extras,
              const WindowRunSettings& settings) {
  engine::Engine e;
  if (std::string problem = setUpEngine(e, o, executablePath); !problem.empty()) {
    std::cerr << "auraclash: " << problem << "\n";
    return 2;
  }
  if (extras.prepare) extras.prepare(e);
  engine::window::WindowBackend window;
  engine::window::WindowOptions windowOptions;
  windowOptions.hidden = settings.hidden;
  if (o.size) {
    windowOptions.width = o.size->width;
    windowOptions.height = o.size->height;
  }
  std::string error;
  if (!window.open(e, windowOptions, error)) {
    std::cerr << "auraclash: " << error << "; run with --headless to play without a window\n";
    return 2;
  }
  // Sound through the mixer when there is a device; without one the game plays silently.
  std::shared_ptr<engine::window::MixerOutput> mixer;
  engine::window::MixerOutput::install(e, mixer);
  engine::Script script;
  registerScreenshotCommand(script, [&window](engine::Engine& engine, const std::string& path) {
    return window.screenshotNow(engine, path) ? std::string() : window.lastScreenshotError();
  });
  startGame(e, script, extras);

  engine::SteadyFrameClock clock;
  engine::RealTimeDriver driver(e, clock);
  std::optional<int> status = runRequested(e, driver, o, script);
  if (status == 2) return 2;
  if (!status) {
    driver.run({});  // until the window is closed
    status = 0;
  }
  // What the window shows at the end: the state after the last step, drawn once more.
  if (!o.screenshot.empty() && !window.screenshotNow(e, o.screenshot)) {
    std::cerr << "auraclash: screenshot failed: " << window.lastScreenshotError() << "\n";
    if (*status == 0) status = 1;
  }
  const int code = finishRun(e, extras, *status);
  window.close();
  return code;
}

}  // namespace app
#endif
