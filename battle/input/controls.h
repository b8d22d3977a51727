#pragma once
// The fight's controls as the game declares them at start-up: the touch controls' buttons (the
// HUD's on-screen buttons write them, the player's fighter reads them), the keyboard map that
// plays them in the window, and the hardware key that switches team members. The README's key
// table shows the same map; a test keeps the two equal.
#include <array>
#include <string_view>

#include "engine/input/key_bindings.h"

namespace engine {
class Engine;
}

namespace battle::controls {

inline constexpr std::string_view kAtk = "ATK";
inline constexpr std::string_view kKi = "KI";        ///< the KI blast
inline constexpr std::string_view kSurge = "SURGE";  ///< the beam skill
inline constexpr std::string_view kUltra = "ULTRA";
inline constexpr std::string_view kTeleport = "TELEPORT";
inline constexpr std::string_view kBlock = "BLOCK";
inline constexpr std::string_view kCharge = "CHARGE";
/// A tap anywhere on the screen (the fight tutorial waits for it).
inline constexpr std::string_view kScreenTab = "SCREEN_TAB";

inline constexpr std::array<std::string_view, 8> kButtons = {kAtk,      kKi,    kSurge,  kUltra,
                                                             kTeleport, kBlock, kCharge, kScreenTab};

/// Pressed in a fight, switches to the next team member.
inline constexpr std::string_view kSwitchMemberKey = "E";

/// The keyboard map: arrows and W A S D steer the joystick, one key for each skill button.
engine::KeyBindings keyBindings();

/// Declares the buttons and the keyboard map on the engine's input.
void declare(engine::Engine& engine);

}  // namespace battle::controls
