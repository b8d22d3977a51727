#include "app/options.h"

#include "engine/automation/script.h"

namespace app {

const char* usageText() {
  return "usage: auraclash [options]\n"
         "  --headless          run without a window\n"
         "  --window            run a --script in the window, in real time\n"
         "  --frames N          stop after N frames\n"
         "  --seconds S         stop after S seconds of game time\n"
         "  --seed N            seed of the random generator (default 1)\n"
         "  --data-dir DIR      where the player's data is kept\n"
         "  --assets DIR        the assets folder\n"
         "  --language CODE     device language (en, ja, pt, es, th, vi, ...)\n"
         "  --script FILE       drive a headless session from a script\n"
         "  --screenshot FILE   write what the window shows as PNG when the run ends\n"
         "  --help              this text\n";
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
        error = "--seconds needs a number of seconds, got '" + v + "'";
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
