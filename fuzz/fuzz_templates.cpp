// Template files: the checker first, and a template it passes is built, as the game would build
// it, with every registered component type of the shell.
#include "engine/engine.h"
#include "engine/templates/templates.h"
#include "fuzz_support.h"
#include "shell/shell.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::LogCapture quiet;
  engine::Engine e;
  shell::installShell(e);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  const engine::Json json = engine::parseJson(fuzzsupport::text(data, size));
  if (json.is_discarded()) return 0;
  const auto errors = engine::Templates::validateJson(json, "fuzz.json");
  engine::Engine e;
  engine::SceneObject* built = engine::Templates::of(e).instantiateJson(json, "fuzz.json");
  // The builder refuses exactly what the checker reports.
  fuzzsupport::require((built != nullptr) == errors.empty());
  return 0;
}
