// Every asset a template names exists, so no screen shows a placeholder's name. Templates are
// found in the source tree (assets/**/*.json marked "template": 1), so screens added later are
// checked without touching this test. A name is any text in a component's values that begins
// with "ui/": a sprite ("ui/panel": sprites/ui/panel.png), a template ("ui/Fx/FxClaimCoin"), a
// template folder ("ui/Dialogs") or the stem of numbered templates ("ui/Map/Map": Map1, Map2…). An image
// drawn in nine slices names a sprite whose borders are in slices.json beside it, or it would stretch its
// corners.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/localization/localization.h"
#include "support/paths.h"

namespace {

namespace fs = std::filesystem;

struct Named {
  std::string name;
  std::string where;  ///< template file and object path
};

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

engine::Json readJson(const fs::path& path) {
  return engine::parseJson(readText(path));
}

/// Every text binding ("textsLocalize" with its "key") in a template, with where it is.
void collectBindings(const engine::Json& value, const std::string& where,
                     std::vector<std::pair<engine::Json, std::string>>& out) {
  if (value.is_object() && value.contains("textsLocalize") && value.contains("key"))
    out.push_back({value, where});
  if (value.is_array() || value.is_object())
    for (const auto& item : value) collectBindings(item, where, out);
}

void collectNames(const engine::Json& value, const std::string& where, std::vector<Named>& out) {
  if (value.is_string()) {
    const std::string& s = value.get_ref<const std::string&>();
    if (s.starts_with("ui/")) out.push_back({s, where});
  } else if (value.is_array() || value.is_object()) {
    for (const auto& item : value) collectNames(item, where, out);
  }
}

void walkObject(const engine::Json& object, const std::string& where, std::vector<Named>& names,
                std::vector<Named>& sliced) {
  const std::string here = where + "/" + object.value("name", std::string("?"));
  if (auto it = object.find("components"); it != object.end() && it->is_array())
    for (const auto& component : *it) {
      collectNames(component, here, names);
      if (component.value("type", "") == "Image" && component.value("imageType", "") == "Sliced")
        sliced.push_back({component.value("sprite", ""), here});
    }
  if (auto it = object.find("children"); it != object.end() && it->is_array())
    for (const auto& child : *it) walkObject(child, here, names, sliced);
}

TEST(TemplateAssets, EverySpriteTemplateAndFolderATemplateNamesExists) {
  const fs::path assets = test::sourceAssets();
  std::vector<Named> names, sliced;
  int templates = 0;
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const engine::Json json = readJson(entry.path());
    if (!json.is_object() || json.value("template", 0) != 1) continue;
    ++templates;
    walkObject(json, fs::relative(entry.path(), assets).string(), names, sliced);
  }
  ASSERT_GT(templates, 0) << "no templates under " << assets;

  // The first of a numbered run of templates ("ui/Map/Map" for Map1, Map2, ...).
  auto numberedRun = [&](const std::string& name) {
    const fs::path path = assets / name;
    const std::string stem = path.filename().string();
    const fs::path first = path.parent_path() / (stem + "1.json");
    return !stem.empty() && fs::is_regular_file(first);
  };
  for (const auto& n : names) {
    const bool exists = fs::is_regular_file(assets / "sprites" / (n.name + ".png")) ||
                        fs::is_regular_file(assets / (n.name + ".png")) ||
                        fs::is_regular_file(assets / (n.name + ".json")) ||
                        fs::is_directory(assets / n.name) || numberedRun(n.name);
    EXPECT_TRUE(exists) << n.where << " names '" << n.name << "', which is no sprite, template or folder";
  }

  for (const auto& s : sliced) {
    const fs::path file(s.name);
    const fs::path table = assets / "sprites" / file.parent_path() / "slices.json";
    const engine::Json borders = fs::is_regular_file(table) ? readJson(table) : engine::Json();
    EXPECT_TRUE(borders.is_object() && borders.contains(file.filename().string()))
        << s.where << " draws '" << s.name << "' in nine slices, but " << table << " has no borders for it";
  }
}

// A binding without a "typeText" lower-cases its text: a sentence the sheet writes with capitals
// then reads "you are ready. defeat the enemy team!". Such a binding says how it cases its text.
TEST(TemplateAssets, NoBindingLowerCasesASentenceTheSheetWritesWithCapitals) {
  const fs::path assets = test::sourceAssets();
  std::map<std::string, std::string> english;
  for (const auto& row : engine::parseCsv(readText(assets / "Localization.csv")))
    if (row.size() > 1) english[row[0]] = row[1];
  for (const auto& entry : fs::recursive_directory_iterator(assets)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
    const engine::Json json = readJson(entry.path());
    if (!json.is_object() || json.value("template", 0) != 1) continue;
    std::vector<std::pair<engine::Json, std::string>> bindings;
    collectBindings(json, fs::relative(entry.path(), assets).string(), bindings);
    for (const auto& [binding, where] : bindings) {
      const engine::Json& casing = binding.contains("typeText") ? binding["typeText"] : engine::Json(0);
      if (!(casing == engine::Json(0) || casing == engine::Json("abc"))) continue;
      const std::string key = binding["key"].is_string() ? binding["key"].get<std::string>() : "";
      const std::string& text = english[key];
      const bool capitals =
          std::any_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
      EXPECT_FALSE(capitals) << where << " shows \"" << key << "\" (\"" << text << "\") lower-cased";
    }
  }
}

}  // namespace
