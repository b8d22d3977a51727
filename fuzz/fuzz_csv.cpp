// The comma-separated reader and the localization table built on it, with every lookup and
// format a screen makes of a loaded table.
#include "engine/localization/localization.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  const std::string_view text = fuzzsupport::text(data, size);
  const auto rows = engine::parseCsv(text);

  engine::Localization texts;
  texts.readText(text, "fuzz");
  for (const auto& sheet : texts.sheets()) {
    texts.setLanguage(sheet);
    for (const auto& row : rows) {
      if (row.empty()) continue;
      const std::string shown = texts.localize(row[0], {"1", "two"});
      texts.upper(shown);
      texts.title(shown);
    }
  }
  engine::Localization::format(text, {"a", "b", "c"});
  return 0;
}
