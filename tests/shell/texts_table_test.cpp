// The shipped localization table: its sheets, its rows, and the keys the game asks it for.
// g++ 12 warns of a maybe-uninitialized std::function inside std::regex at -O2, a known false
// positive of that compiler; it must be silenced before any standard header is read.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/localization/localization.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "support/paths.h"

namespace {

const std::vector<std::string> kSheets = {"English", "Japan", "BDN", "TBN", "ThaiLan", "VietNam"};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::vector<std::string>> tableRows() {
  return engine::parseCsv(readFile(test::sourceAssets() + "/Localization.csv"));
}

bool blank(const std::string& text) {
  return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

/// The {n} arguments a text takes.
std::set<std::string> placeholders(const std::string& text) {
  static const std::regex argument(R"(\{\d+\})");
  std::set<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), argument), end; it != end; ++it)
    found.insert(it->str());
  return found;
}

TEST(LocalizationTable, HeaderNamesTheSixSheets) {
  auto rows = tableRows();
  ASSERT_FALSE(rows.empty()) << "assets/Localization.csv is missing or empty";
  std::vector<std::string> sheets(rows[0].begin() + 1, rows[0].end());
  EXPECT_EQ(sheets, kSheets);
}

// Every row is a dotted key that occurs once, with a text in every sheet that takes the same
// arguments as the English text, and rows sharing a first segment stand together.
TEST(LocalizationTable, EveryRowIsCompleteUniqueAndGrouped) {
  auto rows = tableRows();
  ASSERT_FALSE(rows.empty());
  static const std::regex dotted(R"([A-Za-z][A-Za-z0-9_]*(\.[A-Za-z0-9_]+)+)");
  std::set<std::string> keys;
  std::set<std::string> closedGroups;
  std::string group;
  for (size_t r = 1; r < rows.size(); ++r) {
    const auto& row = rows[r];
    if (row.empty() || (row.size() == 1 && blank(row[0]))) continue;  // a trailing blank line
    const std::string& key = row[0];
    SCOPED_TRACE("line " + std::to_string(r + 1) + " key \"" + key + "\"");
    EXPECT_TRUE(std::regex_match(key, dotted));
    EXPECT_TRUE(keys.insert(key).second) << "duplicate key";
    if (row.size() != kSheets.size() + 1) {
      ADD_FAILURE() << row.size() << " cells, not " << kSheets.size() + 1;
      continue;
    }
    for (size_t s = 0; s < kSheets.size(); ++s) {
      EXPECT_FALSE(blank(row[s + 1])) << "empty in " << kSheets[s];
      EXPECT_EQ(placeholders(row[s + 1]), placeholders(row[1])) << "arguments differ in " << kSheets[s];
    }
    std::string first = key.substr(0, key.find('.'));
    if (first != group) {
      EXPECT_EQ(closedGroups.count(first), 0u) << "rows of \"" << first << "\" are split";
      closedGroups.insert(group);
      group = first;
    }
  }
}

// Read as the game reads it, every key answers in every sheet without a fallback warning.
TEST(LocalizationTable, EverySheetAnswersEveryKeyWithoutWarnings) {
  engine::Resources resources(test::sourceAssets());
  engine::Localization localization(&resources);
  engine::LogCapture log;
  ASSERT_TRUE(localization.read());
  auto rows = tableRows();
  for (const auto& sheet : kSheets) {
    localization.setLanguage(sheet);
    for (size_t r = 1; r < rows.size(); ++r)
      if (!rows[r].empty() && !blank(rows[r][0])) {
        EXPECT_FALSE(localization.localize(rows[r][0]).empty());
      }
  }
  for (const auto& line : log.lines()) ADD_FAILURE() << line.text;
}

}  // namespace
