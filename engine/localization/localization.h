#pragma once
// The localization package: one comma-separated table of texts, one column (sheet) per
// language, read from resources.
//
//   Key,English,VietNam
//   Other.Loading,Loading,Đang tải
//   "Other.Quote","He said ""hi"", twice[Newline]and left",...
//
// The first header cell heads the key column; the other header cells name the sheets. A row
// with an empty key is skipped. A quoted cell may hold commas, line breaks and doubled quotes;
// "[Newline]" in a cell is a line break. A key missing (or empty) in the current sheet falls
// back to "English" with a warning.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/event.h"

namespace engine {

class Resources;

/// Rows of cells of a comma-separated text, quotes resolved. Line ends may be \n or \r\n.
std::vector<std::vector<std::string>> parseCsv(std::string_view text);

class Localization {
 public:
  static constexpr const char* kFallbackSheet = "English";
  static constexpr const char* kDefaultTable = "Localization";

  /// resources: where read() and the first lookup find the table; may be null.
  explicit Localization(Resources* resources = nullptr) : resources_(resources) {}

  /// Loads the text asset at path, replacing any table read before.
  bool read(const std::string& path = kDefaultTable);
  /// The same from text; sourceName only names it in warnings.
  bool readText(std::string_view csv, const std::string& sourceName = "table");
  bool loaded() const { return !sheets_.empty(); }
  const std::vector<std::string>& sheets() const { return sheets_; }
  bool hasKey(const std::string& key) const { return rows_.count(key) != 0; }

  /// The current sheet; "English" until set.
  const std::string& language() const { return language_; }
  /// Raises localizationChanged, also when the sheet stays the same.
  void setLanguage(const std::string& sheet);
  Event<> localizationChanged;

  /// The current sheet's text; reads the default table first when none is loaded.
  std::string localize(const std::string& key);
  /// The same with {0}, {1}, … replaced by the arguments.
  std::string localize(const std::string& key, const std::vector<std::string>& args);
  /// {n} replaced by args[n]; "{{" and "}}" stand for single braces; other braces stay as they are.
  static std::string format(std::string_view pattern, const std::vector<std::string>& args);

  // --- casing in the current sheet's culture ---------------------------------------------
  /// The ICU locale of a sheet ("VietNam" → "vi"). Sheets named after a language in English
  /// ("Japanese") need no entry.
  void setSheetLocale(const std::string& sheet, std::string locale) { locales_[sheet] = std::move(locale); }
  std::string locale() const;
  std::string upper(std::string_view text) const;
  std::string lower(std::string_view text) const;
  std::string title(std::string_view text) const;
  std::string upperFirst(std::string_view text) const;

 private:
  const std::string* text(const std::string& key, const std::string& sheet) const;
  Resources* resources_;
  bool triedDefault_ = false;
  std::vector<std::string> sheets_;
  std::unordered_map<std::string, std::vector<std::string>> rows_;  // key → text per sheet
  std::unordered_map<std::string, std::string> locales_;
  std::string language_ = kFallbackSheet;
};

}  // namespace engine
