// The fight's controls as declared at start-up, and the README's key table that shows them.
#include "battle/input/controls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "support/paths.h"

namespace {

TEST(Controls, DeclareGivesTheInputEveryButtonAndTheKeyboardMap) {
  engine::Engine e;
  battle::controls::declare(e);
  const auto& in = engine::Input::of(e);
  EXPECT_EQ(in.declaredButtons(), (std::vector<std::string>{"ATK", "KI", "SURGE", "ULTRA", "TELEPORT",
                                                            "BLOCK", "CHARGE", "SCREEN_TAB"}));
  // Every binding drives a declared button or one of the joystick's axes.
  ASSERT_FALSE(in.keyBindings().empty());
  for (const auto& b : in.keyBindings().entries()) {
    if (b.button.empty()) {
      EXPECT_TRUE(b.axis == engine::Input::kHorizontal || b.axis == engine::Input::kVertical) << b.key;
    } else {
      EXPECT_TRUE(in.isDeclaredButton(b.button)) << b.key << " -> " << b.button;
    }
  }
}

// The rows of the README's "key | does" table: first cell, second cell.
std::vector<std::pair<std::string, std::string>> readmeKeyRows() {
  std::ifstream in(std::filesystem::path(test::sourceAssets()).parent_path() / "README.md");
  std::vector<std::pair<std::string, std::string>> rows;
  std::string line;
  bool inTable = false;
  const std::regex row(R"(^\|\s*(.*?)\s*\|\s*(.*?)\s*\|\s*$)");
  while (std::getline(in, line)) {
    std::smatch m;
    if (!std::regex_match(line, m, row)) {
      inTable = false;
      continue;
    }
    if (m[1] == "key" && m[2] == "does") {
      inTable = true;
      continue;
    }
    if (inTable && m[1].str().find("---") == std::string::npos) rows.emplace_back(m[1], m[2]);
  }
  return rows;
}

TEST(Controls, TheReadmeKeyTableShowsTheDeclaredMap) {
  const auto rows = readmeKeyRows();
  ASSERT_FALSE(rows.empty()) << "no key table in README.md";
  // What the table says each key does: a button it names in quotes, or the joystick.
  std::map<std::string, std::string> shown;
  const std::regex quoted("\"([A-Z_]+)\"");
  const std::regex word("[A-Za-z]+");
  for (const auto& [keys, does] : rows) {
    std::smatch m;
    if (std::regex_search(does, m, quoted)) {
      shown[keys] = m[1];
    } else if (does.starts_with("joystick")) {
      for (std::sregex_iterator it(keys.begin(), keys.end(), word), end; it != end; ++it)
        if (it->str() != "or") shown[it->str()] = "joystick";
    } else {
      shown[keys] = does;
    }
  }
  std::set<std::string> bound;
  const engine::KeyBindings bindings = battle::controls::keyBindings();
  for (const auto& b : bindings.entries()) {
    bound.insert(b.key);
    EXPECT_EQ(shown[b.key], b.button.empty() ? "joystick" : b.button) << "README row for key " << b.key;
  }
  EXPECT_TRUE(shown.count(std::string(battle::controls::kSwitchMemberKey)))
      << "README lacks the team switch key";
  // And no row shows a key the game does not bind (the back key and the team switch are the platform's and
  // the fighter's).
  for (const auto& [key, does] : shown) {
    if (key == "Escape" || key == battle::controls::kSwitchMemberKey) continue;
    EXPECT_TRUE(bound.count(key)) << "README shows key " << key << " (" << does << "), which nothing binds";
  }
}

}  // namespace
