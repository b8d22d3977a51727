#pragma once
// The battle's three scenes, which the shell registers empty and the battle fills: "Battle" (3,
// the fighter shop's trial fight), "Tutorial" (4, the first-launch fight with its lessons) and
// "Battle3vs3" (5, every game mode's battle). Each gets the camera, the HUD and the controller,
// which builds the stage and the fighters from GameManager when it starts.
namespace engine {
class Engine;
}

namespace battle {

class InGameManager;

inline constexpr const char* kCameraTemplate = "Battle/BattleCamera";
inline constexpr const char* kHudTemplate = "ui/InGame/InGameGUI";
inline constexpr const char* kTutorialTemplate = "ui/InGame/TutorialScene";

/// Gives the shell the content of scenes 3, 4 and 5.
void installBattleScenes();

/// A battle scene's content in the engine's current scene; the controller, or null when a piece
/// could not be built (logged).
InGameManager* buildBattleScene(engine::Engine& engine, bool tutorial);

}  // namespace battle
