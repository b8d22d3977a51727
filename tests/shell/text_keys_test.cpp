// Every localization key the game asks for exists in the English sheet. Keys are found in the
// source tree, so keys added later are checked without touching this test:
//  - templates (assets/ui/**/*.json): the "key" of every text binding (an object that also has
//    "textsLocalize");
//  - code of the game's layers: dotted string literals inside the arguments of any call whose
//    name contains "localiz" (Localize, localize, localizationOf(e).localize, LocalizeMono::Format,
//    helpers of the same kind). A literal followed by "+" is a key prefix ("Hero.Name_" + id)
//    and must begin at least one key.
// g++ 12 warns of a maybe-uninitialized std::function inside std::regex at -O2, a known false
// positive of that compiler; it must be silenced before any standard header is read.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/localization/localization.h"
#include "support/paths.h"

namespace {

namespace fs = std::filesystem;

struct FoundKey {
  std::string key;
  bool prefix = false;
  std::string where;  ///< file:line
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool looksLikeKey(const std::string& s) {
  static const std::regex key(R"([A-Z][A-Za-z0-9_]*(\.[A-Za-z0-9_]+)+)");
  return std::regex_match(s, key);
}

int lineAt(const std::string& text, size_t pos) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(pos), '\n'));
}

/// The end of the string literal opening at `quote`, and its content.
size_t readLiteral(const std::string& text, size_t quote, std::string& content) {
  content.clear();
  size_t i = quote + 1;
  for (; i < text.size() && text[i] != '"'; ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) ++i;
    content += text[i];
  }
  return i;  // at the closing quote
}

/// A quote that opens a character literal, not a digit separator (1'000).
bool opensCharLiteral(const std::string& text, size_t i) {
  return text[i] == '\'' && (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1])));
}

/// The end of the character literal opening at i (at its closing quote).
size_t skipCharLiteral(const std::string& text, size_t i) {
  for (++i; i < text.size() && text[i] != '\''; ++i)
    if (text[i] == '\\') ++i;
  return i;
}

/// The text with comments blanked (line breaks kept, so line numbers stay), literals untouched.
std::string withoutComments(std::string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      std::string literal;
      i = readLiteral(text, i, literal);
    } else if (opensCharLiteral(text, i)) {
      i = skipCharLiteral(text, i);
    } else if (text.compare(i, 2, "//") == 0) {
      for (; i < text.size() && text[i] != '\n'; ++i) text[i] = ' ';
    } else if (text.compare(i, 2, "/*") == 0) {
      size_t end = text.find("*/", i + 2);
      end = end == std::string::npos ? text.size() : end + 2;
      for (; i < end; ++i)
        if (text[i] != '\n') text[i] = ' ';
      --i;
    }
  }
  return text;
}

/// Keys passed to localization calls in one source text.
std::vector<FoundKey> keysInCode(const std::string& source, const std::string& file) {
  std::vector<FoundKey> found;
  std::string lower = source;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower.find("localiz") == std::string::npos) return found;  // most files: skip the slow scan
  const std::string text = withoutComments(source);
  std::set<size_t> seen;  // literals inside nested calls are met once per enclosing call
  static const std::regex call(R"(([A-Za-z_][A-Za-z0-9_:]*)\s*\()");
  for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
    std::string name = (*it)[1].str();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.find("localiz") == std::string::npos) continue;
    // Walk the arguments to the matching parenthesis, skipping over literals.
    int depth = 1;
    for (size_t i = static_cast<size_t>(it->position() + it->length()); i < text.size() && depth > 0; ++i) {
      char c = text[i];
      if (c == '(')
        ++depth;
      else if (c == ')')
        --depth;
      else if (opensCharLiteral(text, i))
        i = skipCharLiteral(text, i);
      else if (c == '"') {
        size_t start = i;
        std::string literal;
        i = readLiteral(text, i, literal);
        if (!looksLikeKey(literal) || !seen.insert(start).second) continue;
        size_t next = text.find_first_not_of(" \t\r\n", i + 1);
        bool prefix = next != std::string::npos && text[next] == '+';
        found.push_back({literal, prefix, file + ":" + std::to_string(lineAt(text, start))});
      }
    }
  }
  return found;
}

void keysInJson(const engine::Json& j, const std::string& file, std::vector<FoundKey>& out) {
  if (j.is_object()) {
    auto key = j.find("key");
    if (key != j.end() && key->is_string() && j.contains("textsLocalize"))
      out.push_back({key->get<std::string>(), false, file});
    for (const auto& [name, value] : j.items()) keysInJson(value, file, out);
  } else if (j.is_array()) {
    for (const auto& value : j) keysInJson(value, file, out);
  }
}

fs::path sourceRoot() {
  return fs::path(test::sourceAssets()).parent_path();
}

std::vector<FoundKey> keysInTree() {
  std::vector<FoundKey> found;
  const fs::path root = sourceRoot();
  for (const char* folder :
       {"core", "services", "shell", "battle", "modes", "heroes", "shop", "preview", "app"}) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      auto keys = keysInCode(readFile(entry.path()), fs::relative(entry.path(), root).string());
      found.insert(found.end(), keys.begin(), keys.end());
    }
  }
  if (fs::is_directory(root / "assets/ui"))
    for (const auto& entry : fs::recursive_directory_iterator(root / "assets/ui")) {
      if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
      const std::string file = fs::relative(entry.path(), root).string();
      auto json = engine::parseJson(readFile(entry.path()));
      EXPECT_FALSE(json.is_discarded()) << file << " is not JSON";
      keysInJson(json, file, found);
    }
  return found;
}

TEST(TextKeys, FinderSeesTheCallShapesTheGameUses) {
  struct Case {
    const char* code;
    std::vector<std::string> keys;  // "+" marks a prefix
  } cases[] = {
      {R"(label = loc.localize("Other.TapToPlay");)", {"Other.TapToPlay"}},
      {R"(shell::localizationOf(engine()).localize("Other.Loading") + "...")", {"Other.Loading"}},
      {R"(Localize("Other.WarningFeature", {"10", "1", Localize("Tournament.Title")}))",
       {"Other.WarningFeature", "Tournament.Title"}},
      {R"(LocalizeMono::Format(loc, "Other.OK", LocalizeMono::TypeText::ABC, false))", {"Other.OK"}},
      {"localize(\n    \"Hero.Name_\" + std::to_string(id))", {"+Hero.Name_"}},
      {R"(localize(kKey); prefs.getInt("vask.first"); log("Other.NotAKeyHere");)", {}},
      // Parentheses inside literals do not end the arguments early, nor late.
      {R"(localize(std::string("(Other.A") + ')' + "x"); play("Other.B"))", {}},
      // Comments are not code: an apostrophe or a parenthesis in one changes nothing.
      {"localize(  // the player's own name\n  \"Other.Name\", {n}); // localize(\"Other.Old\")\n"
       "/* Localize(\"Other.Gone\") */ localize(\"Other.Next\" /* ) */)",
       {"Other.Name", "Other.Next"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> got;
    for (const auto& k : keysInCode(c.code, "x.cpp")) got.push_back((k.prefix ? "+" : "") + k.key);
    EXPECT_EQ(got, c.keys) << c.code;
  }

  std::vector<FoundKey> inJson;
  keysInJson(engine::parseJson(R"({ "components": [ { "type": "LocalizeMonoList", "localizeMonos": [
      { "textsLocalize": "Title", "key": "Other.Notice" } ] }, { "type": "Store", "key": "Not.AText" } ] })"),
             "t.json", inJson);
  ASSERT_EQ(inJson.size(), 1u);
  EXPECT_EQ(inJson[0].key, "Other.Notice");
}

TEST(TextKeys, EveryKeyTheGameUsesIsInEnglish) {
  auto rows = engine::parseCsv(readFile(fs::path(test::sourceAssets()) / "Localization.csv"));
  ASSERT_FALSE(rows.empty());
  auto column = std::find(rows[0].begin(), rows[0].end(), engine::Localization::kFallbackSheet);
  ASSERT_NE(column, rows[0].end());
  const size_t englishColumn = static_cast<size_t>(column - rows[0].begin());
  std::set<std::string> english;  // keys with an English text
  for (size_t r = 1; r < rows.size(); ++r)
    if (rows[r].size() > englishColumn && !rows[r][0].empty() && !rows[r][englishColumn].empty())
      english.insert(rows[r][0]);

  for (const auto& found : keysInTree()) {
    if (found.prefix) {
      auto it = english.lower_bound(found.key);
      EXPECT_TRUE(it != english.end() && it->rfind(found.key, 0) == 0)
          << found.where << ": no key in English begins with \"" << found.key << "\"";
    } else {
      EXPECT_TRUE(english.count(found.key)) << found.where << ": \"" << found.key << "\" is not in English";
    }
  }
}

}  // namespace
