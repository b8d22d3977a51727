/*
 * Reuses the overlays object held by GlobalData, or builds one from the template, giving null when
 * that fails.
 */
#include "shell/scenes/global_gui.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/templates/templates.h"
#include "shell/scenes/global_data.h"

namespace shell {

engine::SceneObject* GlobalGUI::Ensure(engine::Engine& engine) {
  // The cache is static, so an object belonging to another engine is not reused.
  if (auto* kept = GlobalData::Find("GlobalGUI"); kept && &kept->engine() == &engine) return kept;
  engine::SceneObject* built = engine::Templates::of(engine).instantiate(kTemplate);
  if (!built) engine::log::error("[GlobalGUI] the overlays template is missing: " + std::string(kTemplate));
  return built;
}

}  // namespace shell
