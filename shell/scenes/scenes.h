#pragma once
#include <functional>

// The scene folder's start-up: component types for templates, and the six scenes.
namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace shell {

/// Registers GlobalData, GlobalGUI and the three overlays with the template system.
void registerScenes(engine::Engine& engine);

/// Registers the six scene builders by build index (SceneIndex). Every scene makes sure the
/// kept managers, UI root and overlays exist; the boot scene adds the boot screen.
void registerGameScenes(engine::Engine& engine);

/// What a layer above the shell puts into one of the scenes registered here (the battle's
/// three scenes): built after the kept managers, UI root and overlays. Replaces an earlier one.
void setSceneContent(int sceneIndex, std::function<void(engine::Engine&)> build);

/// The UI root (screen and dialog frameworks with their pools): the kept one, else built.
engine::SceneObject* ensureUiRoot(engine::Engine& engine);

/// The managers' object, kept across loads: the game clock, the profile, the data tables, the
/// saved game, the match state, ads and analytics. Built once; later calls answer the same one.
engine::SceneObject* ensureManagers(engine::Engine& engine);

}  // namespace shell
