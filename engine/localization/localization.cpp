/*
 * Parses a table of texts and answers lookups by key and sheet. readText() turns the cells from
 * parseCsv() into one vector of texts per key, in the order of sheets_, so a sheet's position
 * there is also its index in each row. localize() goes through the current sheet, then the
 * fallback sheet, then the key itself, and may load the default table on the way. The casing
 * methods pass the text on with the locale found for the current sheet.
 */
#include "engine/localization/localization.h"

#include <algorithm>
#include <cctype>

#include "engine/localization/text_case.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {

namespace {

std::string trimmed(std::string s) {
  // Taking unsigned char matters: std::isspace is undefined for negative values, which UTF-8 bytes
  // above 127 become where char is signed.
  auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!s.empty() && space(static_cast<unsigned char>(s.back()))) s.pop_back();
  size_t start = 0;
  while (start < s.size() && space(static_cast<unsigned char>(s[start]))) ++start;
  return s.substr(start);
}

void replaceAll(std::string& s, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement that contains `from` is not
  // replaced again. `from` must not be empty.
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

}  // namespace

std::vector<std::vector<std::string>> parseCsv(std::string_view text) {
  // Drops a UTF-8 byte order mark; left in, it would make the first cell non-empty, and a quote
  // right after it would no longer open a quoted part.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false;       // inside a quoted part
  bool cellStarted = false;  // anything read for this cell (a lone trailing line end adds no row)
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (quoted) {
      if (c == '"') {
        // A doubled quote inside quotes is one literal quote: "a""b" reads as a"b. A single one
        // ends the quoted part.
        if (i + 1 < text.size() && text[i + 1] == '"') {
          cell += '"';
          ++i;
        } else {
          quoted = false;
        }
      } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
        // A line break kept inside a cell is always \n, whatever the file's line ends.
      } else {
        cell += c;
      }
      continue;
    }
    // A quote opens a quoted part only at the start of a cell; in ab"c it is kept as an ordinary
    // character.
    if (c == '"' && cell.empty()) {
      quoted = true;
      cellStarted = true;
    } else if (c == ',') {
      row.push_back(std::move(cell));
      cell.clear();
      // After a comma another cell always exists, even an empty one: "a," gives the two cells "a"
      // and "".
      cellStarted = true;
    } else if (c == '\n' || c == '\r') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      // Blank lines add no row. Rows that are added hold at least one cell, which lets readText()
      // take cell 0 unchecked.
      if (cellStarted || !row.empty() || !cell.empty()) {
        row.push_back(std::move(cell));
        rows.push_back(std::move(row));
      }
      row.clear();
      cell.clear();
      cellStarted = false;
    } else {
      cell += c;
      cellStarted = true;
    }
  }
  // Keeps the last row when the text does not end with a line break.
  if (cellStarted || !row.empty() || !cell.empty()) {
    row.push_back(std::move(cell));
    rows.push_back(std::move(row));
  }
  return rows;
}

bool Localization::read(const std::string& path) {
  // Set before anything can fail, so a missing table is not looked for again at each localize().
  triedDefault_ = true;
  if (!resources_) {
    log::error("Localization: no resources to read " + path + " from");
    return false;
  }
  auto text = resources_->loadText(path);
  if (!text) {
    log::error("Localization: the table " + path + " is missing");
    return false;
  }
  return readText(*text, path);
}

// Builds the new table in locals and stores it at the end, so a failed read leaves the earlier
// table in use. It does not raise localizationChanged.
bool Localization::readText(std::string_view csv, const std::string& sourceName) {
  auto rows = parseCsv(csv);
  if (rows.empty() || rows[0].size() < 2) {
    log::error("Localization: " + sourceName + " has no header with sheet names");
    return false;
  }
  std::vector<std::string> sheets;
  for (size_t i = 1; i < rows[0].size(); ++i) sheets.push_back(trimmed(rows[0][i]));
  std::unordered_map<std::string, std::vector<std::string>> table;
  for (size_t r = 1; r < rows.size(); ++r) {
    std::string key = trimmed(rows[r][0]);
    if (key.empty()) continue;
    // Sized to the sheet count, so short rows are padded with empty texts and text() can index by
    // any sheet position. Cells beyond the header's columns are ignored.
    std::vector<std::string> texts(sheets.size());
    for (size_t s = 0; s < sheets.size() && s + 1 < rows[r].size(); ++s) {
      texts[s] = std::move(rows[r][s + 1]);
      replaceAll(texts[s], "[Newline]", "\n");
    }
    if (!table.emplace(key, std::move(texts)).second)
      log::warning("Localization: " + sourceName + " repeats the key " + key + "; the first one counts");
  }
  sheets_ = std::move(sheets);
  rows_ = std::move(table);
  triedDefault_ = true;
  return true;
}

void Localization::setLanguage(const std::string& sheet) {
  // An unknown sheet is still stored, since a table read later may have it. Before a table is
  // loaded there is nothing to check against.
  if (loaded() && std::find(sheets_.begin(), sheets_.end(), sheet) == sheets_.end())
    log::warning("Localization: no sheet " + sheet + "; its texts will come from " + kFallbackSheet);
  language_ = sheet;
  localizationChanged.raise();
}

// Null means the key or the sheet is unknown; an untranslated cell gives a pointer to an empty
// string. The pointer lasts only until the table is replaced.
const std::string* Localization::text(const std::string& key, const std::string& sheet) const {
  auto row = rows_.find(key);
  if (row == rows_.end()) return nullptr;
  auto column = std::find(sheets_.begin(), sheets_.end(), sheet);
  if (column == sheets_.end()) return nullptr;
  return &row->second[static_cast<size_t>(column - sheets_.begin())];
}

std::string Localization::localize(const std::string& key) {
  if (!loaded() && !triedDefault_) read(kDefaultTable);
  const std::string* t = text(key, language_);
  if (t && !t->empty()) return *t;
  log::warning("Translation not found: " + key + " (" + language_ + ").");
  // An empty fallback text is returned as it is; the key itself comes back only when this lookup
  // gives null.
  if (const std::string* english = text(key, kFallbackSheet)) return *english;
  log::error("Localization: no sheet has the key " + key);
  return key;
}

std::string Localization::localize(const std::string& key, const std::vector<std::string>& args) {
  return format(localize(key), args);
}

// Works in one pass and does not scan inserted arguments again, so braces inside them stay
// literal. With the argument "x", "{0} {{0}} {name}" becomes "x {0} {name}".
std::string Localization::format(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    char c = pattern[i];
    if ((c == '{' || c == '}') && i + 1 < pattern.size() && pattern[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = pattern.find('}', i + 1);
      std::string_view inside =
          close == std::string_view::npos ? std::string_view() : pattern.substr(i + 1, close - i - 1);
      // At most three digits count as an index, which keeps std::stoul far from overflow. Without
      // a closing brace `inside` is empty and the brace is copied as text.
      bool number = !inside.empty() && inside.size() < 4 &&
                    std::all_of(inside.begin(), inside.end(), [](char d) { return d >= '0' && d <= '9'; });
      if (number) {
        size_t n = std::stoul(std::string(inside));
        if (n < args.size()) {
          out += args[n];
          i = close;
          continue;
        }
        log::warning("Localization: no argument " + std::string(inside) + " for \"" + std::string(pattern) +
                     "\"");
      }
    }
    // Also reached when the argument is missing: only the brace is copied here and the loop copies
    // the rest, so "{5}" stays visible in the result.
    out += c;
  }
  return out;
}

std::string Localization::locale() const {
  // Registered locales come first, so they can override the built-in names. An unknown sheet gives
  // "", which the casing functions take as the root locale.
  if (auto it = locales_.find(language_); it != locales_.end()) return it->second;
  static const std::pair<const char*, const char*> known[] = {
      {"English", "en"},    {"Japanese", "ja"}, {"Portuguese", "pt"}, {"Spanish", "es"}, {"Thai", "th"},
      {"Vietnamese", "vi"}, {"French", "fr"},   {"German", "de"},     {"Italian", "it"}, {"Russian", "ru"},
      {"Korean", "ko"},     {"Chinese", "zh"},  {"Indonesian", "id"}, {"Turkish", "tr"}, {"Dutch", "nl"}};
  for (const auto& [name, id] : known)
    if (language_ == name) return id;
  return "";
}

std::string Localization::upper(std::string_view text) const {
  return upperCase(text, locale());
}
std::string Localization::lower(std::string_view text) const {
  return lowerCase(text, locale());
}
std::string Localization::title(std::string_view text) const {
  return titleCase(text, locale());
}
std::string Localization::upperFirst(std::string_view text) const {
  // The engine:: prefix is needed: the member of the same name hides the free function here.
  return engine::upperFirst(text, locale());
}

}  // namespace engine
