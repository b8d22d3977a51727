// The live-operations templates name only art that exists: every image's sprite and every sprite
// a component keeps for later (states, icons, stars) is a file under assets/sprites/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "support/paths.h"

namespace {

namespace fs = std::filesystem;

// Matches "sprite" or "portrait" in any letter case, or a lower-case "sp" followed by a capital:
// spIcon counts as art, speed does not. The casts to unsigned char are needed because the cctype
// functions are undefined for negative values.
bool namesArt(const std::string& key) {
  std::string lower = key;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("sprite") != std::string::npos || lower.find("portrait") != std::string::npos ||
         (key.size() > 2 && key.rfind("sp", 0) == 0 && std::isupper(static_cast<unsigned char>(key[2])));
}

// Walks the tree depth first and appends to missing without clearing it. Array elements keep the
// caller's where, so a message names the file, key and sprite but not the position.
void collect(const engine::Json& j, const std::string& where, std::vector<std::string>& missing) {
  const fs::path sprites = fs::path(test::sourceAssets()) / "sprites";
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if (namesArt(key)) {
        // A single value is wrapped as a list of one, so both forms share the check. Values that
        // are not strings, and empty names, are skipped.
        std::vector<engine::Json> names = value.is_array()
                                              ? std::vector<engine::Json>(value.begin(), value.end())
                                              : std::vector<engine::Json>{value};
        for (const auto& n : names)
          if (n.is_string() && !n.get<std::string>().empty() &&
              !fs::exists(sprites / (n.get<std::string>() + ".png")))
            missing.push_back(where + ": " + key + " = " + n.get<std::string>());
      }
      // Also descends below matching keys, where an object may hold further names.
      collect(value, where, missing);
    }
  } else if (j.is_array()) {
    for (const auto& v : j) collect(v, where, missing);
  }
}

TEST(LiveOpsTemplates, EverySpriteTheyNameExists) {
  const fs::path ui = fs::path(test::sourceAssets()) / "ui";
  for (const char* file :
       {"Quests/DailyTaskItem.json", "Fx/FxClaimMedal.json", "Dialogs/OnlineAndFreeDialog.json",
        "Dialogs/AchievementDialog.json", "Dialogs/NoelGiftDialog.json", "Views/BattlePassView.json",
        "Views/MenuView.json"}) {
    std::ifstream in(ui / file);
    std::stringstream text;
    text << in.rdbuf();
    const engine::Json json = engine::parseJson(text.str());
    // Must precede the walk: a discarded value is neither object nor array and would pass as
    // having nothing missing.
    ASSERT_FALSE(json.is_discarded()) << file;
    std::vector<std::string> missing;
    collect(json, file, missing);
    for (const auto& m : missing) ADD_FAILURE() << m;
  }
}

}  // namespace
