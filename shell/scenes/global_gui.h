#pragma once
// Holder of the three loading overlays, kept across scene loads with the UI.
#include <string>

#include "core/util/singleton.h"
#include "engine/handle.h"
#include "shell/scenes/loading_overlays.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace shell {

class GlobalGUI : public core::SingletonMono<GlobalGUI> {
 public:
  static constexpr const char* kTemplate = "ui/GlobalGUI";

  engine::Handle<LoadBattle> loadBattle;
  engine::Handle<LoadMainMenu> loadMainMenu;
  engine::Handle<LoadUIView> loadUIView;
  /// Material name screens draw locked art with.
  std::string GrayscaleMaterial = "grey";

  /// The overlays' object: the kept one, else built from the template and kept.
  static engine::SceneObject* Ensure(engine::Engine& engine);
};

}  // namespace shell
