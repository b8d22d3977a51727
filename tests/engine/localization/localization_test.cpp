/*
 * Feeds a small translation table to the localization and checks the texts that come out. The
 * header row names the language sheets, and each further row holds a key with its text per sheet.
 * Lookups use the current sheet, English until setLanguage() picks another, so the tests load a
 * table first, then choose a language, then look up.
 */
#include "engine/localization/localization.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/localization/text_case.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "support/scratch.h"

namespace {

using engine::Localization;

// CRLF line ends, as spreadsheet exports write them.
const char* kTable =
    "Key,English,VietNam\r\n"
    "Other.Loading,Loading,Đang tải\r\n"
    "Other.Quote,\"He said \"\"hi, there\"\"\r\nand left\",\"Anh ấy nói \"\"chào\"\"\"\r\n"
    "Other.Lines,First[Newline]Second,\r\n"
    ",orphan text without a key,\r\n"
    "Other.EnglishOnly,Only in English\r\n"
    "Other.Score,{0} beats {1} by {2}%,{0} thắng {1}\r\n";

// Inside a quoted cell a doubled quote stands for one quote and the CRLF becomes a single newline.
// The [Newline] marker gives the same newline in an unquoted cell.
TEST(Localization, ReadsQuotedCellsNewlineMarkersAndSkipsRowsWithoutAKey) {
  Localization loc;
  ASSERT_TRUE(loc.readText(kTable));
  EXPECT_EQ(loc.sheets(), (std::vector<std::string>{"English", "VietNam"}));
  EXPECT_EQ(loc.localize("Other.Quote"), "He said \"hi, there\"\nand left");
  EXPECT_EQ(loc.localize("Other.Lines"), "First\nSecond");
  EXPECT_FALSE(loc.hasKey(""));
  int changes = 0;
  loc.localizationChanged.add([&] { ++changes; });
  loc.setLanguage("VietNam");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(loc.localize("Other.Loading"), "Đang tải");
  EXPECT_EQ(loc.localize("Other.Quote"), "Anh ấy nói \"chào\"");
}

// A lookup falls back in two stages: from the current sheet to English with a warning, and for an
// unknown key to the key itself with an error.
TEST(Localization, AMissingOrEmptyTextFallsBackToEnglishWithAWarning) {
  Localization loc;
  ASSERT_TRUE(loc.readText(kTable));
  loc.setLanguage("VietNam");
  struct Case {
    const char* key;
    const char* english;
  } cases[] = {{"Other.Lines", "First\nSecond"},
               {"Other.EnglishOnly", "Only in English"}};  // empty cell; no cell
  for (const auto& c : cases) {
    // A fresh capture for each case, so a warning from the case before cannot satisfy this one.
    engine::LogCapture logs;
    EXPECT_EQ(loc.localize(c.key), c.english);
    EXPECT_TRUE(logs.contains(engine::LogKind::Warning,
                              std::string("Translation not found: ") + c.key + " (VietNam)."));
  }
  engine::LogCapture logs;
  EXPECT_EQ(loc.localize("No.Such.Key"), "No.Such.Key");
  EXPECT_TRUE(logs.contains(engine::LogKind::Error, "No.Such.Key"));
}

// Only a plain number within the arguments is replaced. With two arguments {2} stays as written,
// as do {x} and {0:00}, while doubled braces come out as single ones.
TEST(Localization, FormatsNumberedArguments) {
  Localization loc;
  ASSERT_TRUE(loc.readText(kTable));
  EXPECT_EQ(loc.localize("Other.Score", {"Ryn", "Kade", "40"}), "Ryn beats Kade by 40%");
  struct Case {
    const char* pattern;
    const char* expected;
  } cases[] = {{"{1} then {0}", "b then a"},
               {"{{0}} is {0}", "{0} is a"},
               {"{2} stays", "{2} stays"},
               {"{x} and {", "{x} and {"},
               {"{0:00}", "{0:00}"}};
  for (const auto& c : cases) EXPECT_EQ(Localization::format(c.pattern, {"a", "b"}), c.expected) << c.pattern;
}

TEST(Localization, CasesTextInTheCurrentSheetsCulture) {
  struct Case {
    const char* text;
    const char* locale;
    std::string (*convert)(std::string_view, const std::string&);
    const char* expected;
  } cases[] = {
      {"TRẬN ĐẤU CUỐI CÙNG", "vi", engine::titleCase, "Trận Đấu Cuối Cùng"},
      {"đang tải", "vi", engine::upperCase, "ĐANG TẢI"},
      {"ĐANG TẢI", "vi", engine::lowerCase, "đang tải"},
      {"istanbul", "tr", engine::upperCase, "İSTANBUL"},  // the dotted capital of this culture
      {"istanbul", "en", engine::upperCase, "ISTANBUL"},
      {"ánh sáng mới", "vi", engine::upperFirst, "Ánh sáng mới"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.convert(c.text, c.locale), c.expected) << c.text;

  Localization loc;
  // A header without rows is enough to create the sheets. The locale belongs to a sheet, so
  // title() follows it only once that sheet is the current language.
  loc.readText("Key,English,VietNam\n");
  loc.setSheetLocale("VietNam", "vi");
  loc.setLanguage("VietNam");
  EXPECT_EQ(loc.locale(), "vi");
  EXPECT_EQ(loc.title("TRẬN ĐẤU"), "Trận Đấu");
}

// No table is read by hand here; the lookup itself loads Localization.csv through the resources.
// The temporary stream closes at the end of its statement, so the file is complete by then. The
// folder is declared first and therefore outlives the resources that read from it.
TEST(Localization, TheFirstLookupReadsTheDefaultTable) {
  const testsupport::ScratchFolder dir;
  std::ofstream(dir.file("Localization.csv")) << kTable;
  engine::Resources resources(dir.path().string());
  Localization loc(&resources);
  EXPECT_EQ(loc.localize("Other.Loading"), "Loading");
}

}  // namespace
