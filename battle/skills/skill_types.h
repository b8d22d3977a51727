#pragma once
// The skill component types templates may name, with their properties, and the one way a casting
// state starts a skill entry.
#include <optional>

#include "core/fighter/character_info.h"
#include "engine/math.h"

namespace engine {
class SceneObject;
}

namespace battle {

class BaseCharacter;
class BaseSkill;

/// Registers every skill, unit and look type (called by installBattle).
void registerSkillTypes();

/// Spawns an entry's template from the caster's effect pool at the caster's spawn position for
/// the entry's offset, turns it to `right` when given, and starts its skill. The instance is
/// written to `instance` (also when it carries no skill: it is then an effect); null without one.
BaseSkill* castSkill(BaseCharacter& caster, const core::TimedSpawn& entry, std::optional<engine::Vec2> right,
                     engine::SceneObject** instance = nullptr);

}  // namespace battle
