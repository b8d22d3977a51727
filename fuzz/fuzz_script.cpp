// The headless script parser with the engine's, the stand-ins' and the services' commands: a
// script either parses or names its bad line, and no number it accepts overflows a run.
#include <cmath>

#include "engine/automation/input_commands.h"
#include "engine/automation/script.h"
#include "engine/sdk/stand_ins.h"
#include "fuzz_support.h"
#include "services/script_commands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  const std::string text(fuzzsupport::text(data, size));
  engine::Script script;
  engine::registerInputCommands(script);
  engine::sdk::registerStandInScriptCommands(script);
  services::registerScriptCommands(script);
  std::string error;
  const bool parsed = script.parse(text, "fuzz.txt", error);
  fuzzsupport::require(parsed == error.empty());

  std::string tokenError;
  for (const auto& token : engine::Script::tokenize(text, tokenError)) {
    double seconds = 0;
    if (engine::parseSeconds(token, seconds))
      fuzzsupport::require(std::isfinite(seconds) && seconds >= 0 && seconds <= engine::kMaxRunSeconds);
  }
  return 0;
}
