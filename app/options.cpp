/*
 * Turns the command line into an Options value and holds the usage text. parseOptions walks the
 * arguments once from left to right, gives sizes and id lists to their own parsers, and checks
 * combinations after the loop, so those checks do not depend on the order of the options. The
 * first problem ends parsing with a message; the output may be partly filled by then and should be
 * used only after a true result. A repeated option replaces its earlier value.
 */
#include "app/options.h"

#include "engine/automation/script.h"

namespace app {

// The defaults and ranges quoted here are plain text. They have to be changed by hand together
// with the seed in Options and the chapter and level limits in parseOptions.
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
         "  --verbose           every log line on the console (the log file in the data folder has them "
         "all)\n"
         "  --fight MODE        with --headless: one battle without the menus, both sides by AI, on the\n"
         "                      fixed step; prints one JSON line (MODE: campaign, boss, tournament, pvp,\n"
         "                      training, survival)\n"
         "  --team A,B,C        the fight's heroes (hero ids; default: the saved team)\n"
         "  --enemies X,Y,Z     the fight's enemies (fighter ids; default: the level's enemies)\n"
         "  --chapter C         the campaign chapter 0-9 (default 0)\n"
         "  --level L           the level within the chapter 0-14 (default 0)\n"
         "  --help              this text\n";
}

bool parseScreenSize(const std::string& text, ScreenSize& out) {
  const size_t x = text.find('x');
  long long w = 0, h = 0;
  // The text is split at the first 'x', so "900x700" is parsed as 900 and 700.
  if (x == std::string::npos || !engine::parseCount(text.substr(0, x), w) ||
      !engine::parseCount(text.substr(x + 1), h))
    return false;
  // Limits are inclusive: 320x180 passes, 319x180 does not. Testing before the casts keeps both
  // values within int and leaves out unchanged on failure.
  if (w < 320 || h < 180 || w > 16384 || h > 16384) return false;
  out = {static_cast<int>(w), static_cast<int>(h)};
  return true;
}

// Takes one item per round up to the next comma, so "3,7,-1" gives 3, 7 and -1. On failure out
// keeps the ids read so far.
bool parseIdList(const std::string& text, std::vector<int>& out) {
  out.clear();
  size_t start = 0;
  // The comparison includes the end of the text, so the empty item after the comma in "3," still
  // reaches parseCount instead of being dropped unnoticed.
  while (start <= text.size()) {
    const size_t comma = text.find(',', start);
    const std::string item =
        text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    long long v = 0;
    // The empty slot is recognised by its exact text; everything else has to pass parseCount.
    const bool negativeOne = item == "-1";
    if (!negativeOne && !engine::parseCount(item, v)) return false;
    // Keeps the cast to int below in range; 1000000 itself is accepted.
    if (v > 1000000) return false;
    out.push_back(negativeOne ? -1 : static_cast<int>(v));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  // The count is tested after the whole text was read, so "1,2,3,4" is refused only here.
  return !out.empty() && out.size() <= 3;
}

namespace {
// Compared as exact text, so "Boss" is not accepted for "boss".
const char* const kFightModes[] = {"campaign", "boss", "tournament", "pvp", "training", "survival"};

bool fightArgument(const std::string& a) {
  return a == "--team" || a == "--enemies" || a == "--chapter" || a == "--level";
}
}  // namespace

bool parseOptions(const std::vector<std::string>& args, Options& out, std::string& error) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Advances the outer loop's index so that the value is not read as an option next. It takes
    // the following argument whatever it looks like: "--assets --verbose" names a folder
    // "--verbose".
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
      // emplace fills the optional before parsing, so after a refused size it holds 0x0; the false
      // result tells the caller not to use it.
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
    } else if (a == "--fight") {
      if (!value(v)) return false;
      bool known = false;
      for (const char* m : kFightModes) known = known || v == m;
      if (!known) {
        error =
            "--fight needs a mode (campaign, boss, tournament, pvp, training or survival), got '" + v + "'";
        return false;
      }
      // --team and its companions may come before --fight and have created the fight already.
      // Creating it again would wipe what they stored.
      if (!out.fight) out.fight.emplace();
      out.fight->mode = v;
    } else if (fightArgument(a)) {
      if (!value(v)) return false;
      if (!out.fight) out.fight.emplace();
      if (a == "--team" || a == "--enemies") {
        std::vector<int>& ids = a == "--team" ? out.fight->team : out.fight->enemies;
        if (!parseIdList(v, ids)) {
          error = a + " needs one to three ids separated by commas (-1: an empty slot), got '" + v + "'";
          return false;
        }
      } else {
        long long n = 0;
        const long long most = a == "--chapter" ? 9 : 14;
        if (!engine::parseCount(v, n) || n > most) {
          error = a + " needs a whole number from 0 to " + std::to_string(most) + ", got '" + v + "'";
          return false;
        }
        (a == "--chapter" ? out.fight->chapter : out.fight->level) = static_cast<int>(n);
      }
    } else {
      error = "unknown option '" + a + "'";
      return false;
    }
  }
  if (out.headless && out.window) {
    error = "--headless and --window exclude each other";
    return false;
  }
  if (out.fight) {
    // An empty mode means that the fight was created by one of its companion options alone, as
    // with "--team 3" and no --fight.
    if (out.fight->mode.empty()) {
      error = "--team, --enemies, --chapter and --level go with --fight MODE";
      return false;
    }
    if (out.window || !out.script.empty()) {
      error = "--fight runs headless, without a script";
      return false;
    }
    // Set after the --window checks, so --fight works with or without --headless on the command
    // line.
    out.headless = true;
  }
  return true;
}

}  // namespace app
