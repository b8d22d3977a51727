// The auraclash executable: the window when a display is there, --headless without one.
#include <cstdlib>
#include <iostream>

#include "app/options.h"
#include "app/runtime.h"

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
  if (options.headless || !options.script.empty()) return app::runHeadless(options, argv[0]);

  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) {
    std::cerr << "auraclash: no display found; run with --headless to play without a window\n";
    return 2;
  }
  std::cerr << "auraclash: this build has no window backend yet; run with --headless\n";
  return 2;
}
