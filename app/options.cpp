#include "app/options.h"

#include "engine/automation/script.h"

namespace app {

const char* usageText() {
  return "usage: auraclash [options]\n"
         "  --headless          run without a window\n"
         "  --window            run a --script in the window, in real time\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of game time\n"
         "  --seed N            seed of the run's random draws (default 1)\n"
         "  --size WxH          the window's size, or the headless screen's (default 1280x720\n"
         "                      for the window, 1920x1080 headless)\n"
         "  --data-dir DIR      where the player's data is kept\n"
         "  --assets DIR        the assets folder\n"
         "  --language CODE     device language (en, ja, pt, es, th, vi, ...)\n"
         "  --script FILE       drive a headless session from a script\n"
         "  --screenshot FILE   write what the window shows as PNG when the run ends\n"
         "  --verbose           every log line on the console (the log file in the data folder has them all)\n"
         "  --help              this text\n";
}

bool parseScreenSize(const std::string& text, ScreenSize& out) {
  const size_t x = text.find('x');
  long long w = 0, h = 0;
  if (x == std::string::npos || !engine::parseCount(text.substr(0, x), w) || !engine::parseCount(text.substr(x + 1), h))
    return false;
  if (w < 320 || h < 180 || w > 16384 || h > 16384) return false;
  out = {static_cast<int>(w), static_cast<int>(h)};
  return true;
}

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      out.headless = true;
    } else if (a == "--window") {
      out.window = true;
    } else if (a == "--verbose") {
      out.verbose = true;
    } else if (a == "--help" || a == "-h") {
      out.help = true;
    } else if (a == "--frames") {
      long long n;
      if (!value(v)) return false;
      if (!engine::parseCount(v, n)) {
        error = "--frames needs a whole number, got '" + v + "'";
        return false;
      }
      out.frames = n;
    } else if (a == "--seconds") {
      double s;
      if (!value(v)) return false;
      if (!engine::parseSeconds(v, s)) {
        error = "--seconds needs a number of seconds (at most 1e9), got '" + v + "'";
        return false;
      }
      out.seconds = s;
    } else if (a == "--seed") {
      long long n;
      if (!value(v)) return false;
      if (!engine::parseCount(v, n)) {
        error = "--seed needs a whole number, got '" + v + "'";
        return false;
      }
      out.seed = static_cast<std::uint64_t>(n);
    } else if (a == "--size") {
      if (!value(v)) return false;
      if (!parseScreenSize(v, out.size.emplace())) {
        error = "--size needs WIDTHxHEIGHT in pixels, 320x180 to 16384x16384, got '" + v + "'";
        return false;
      }
    } else if (a == "--data-dir") {
      if (!value(out.dataDir)) return false;
    } else if (a == "--assets") {
      if (!value(out.assets)) return false;
    } else if (a == "--language") {
      if (!value(out.language)) return false;
    } else if (a == "--script") {
      if (!value(out.script)) return false;
    } else if (a == "--screenshot") {
      if (!value(out.screenshot)) return false;
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  if (out.headless && out.window) {
    error = "--headless and --window exclude each other";
    return false;
  }
  return true;
}

}  // namespace app
