#pragma once
// The fight layer's start-up: its component types for templates and the effect pool's way of
// building templates by path.
namespace engine {
class Engine;
}

namespace battle {

/// Registers every battle component type; call once at start-up, after the shell's.
void installBattle(engine::Engine& engine);

/// Lets the engine's object pools take templates by path ("Effects/HitSpark").
void installTemplatePools(engine::Engine& engine);

}  // namespace battle
