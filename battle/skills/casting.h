#pragma once
// What the casting states of both sides share, apart from their flow: the skill entry, cast
// animation and prepare effects a rank-up picks, the button cooldown after a cast, and where a
// flash puts the caster.
#include <string>
#include <vector>

#include "core/fighter/character_info.h"
#include "engine/math.h"

namespace engine {
class SceneObject;
}

namespace battle {

class BaseCharacter;

/// The skill entry of a cast: `projectiles[rankUp]` with `useDataWithRankUp` (past the end the
/// last; the plain `projectile` when the list is empty), else `projectile`.
const core::TimedSpawn& castEntry(const core::SkillMoveData& move, int rankUp);
/// The cast animation: `anims[rankUp]` with `useDataWithRankUp` (the same fallbacks), else `anim`.
const std::string& castAnimation(const core::SkillMoveData& move, int rankUp);
/// The prepare effects a cast spawns: only `prepareFx[rankUp]` (or the last) with
/// `useDataWithRankUp`, else all of them.
std::vector<const core::ParticleEffect*> castPrepareEffects(const core::SkillMoveData& move, int rankUp);
/// The button cooldown after a cast: the fighter's cooldown less the talent's, never below 0.5 s.
inline float castCooldown(float buttonCooldown, float talentReduction) {
  return buttonCooldown - talentReduction > 0.5f ? buttonCooldown - talentReduction : 0.5f;
}
/// Where a flash puts the caster: `delta` from the opponent on the line toward the caster (on
/// the opponent when the two stand closer than 0.00001).
engine::Vec3 flashPoint(engine::Vec3 opponent, engine::Vec3 caster, float delta);
/// An effect from the caster's pool at its offset, turned to `facing` (a zero `facing` leaves
/// its turn); null when there is no template, pool or free instance.
engine::SceneObject* spawnTurned(BaseCharacter& caster, const core::TimedSpawn& fx, engine::Vec3 facing);
/// A prepare or aura effect (spawnTurned); kept in `keep` for the state to return unless it
/// destroys itself.
void spawnCastEffect(BaseCharacter& caster, const core::ParticleEffect& fx, engine::Vec3 facing,
                     std::vector<engine::SceneObject*>& keep);
/// Every effect (and skill instance) a cast kept goes back to the caster's pool.
void returnCastEffects(BaseCharacter& caster, std::vector<engine::SceneObject*>& first,
                       std::vector<engine::SceneObject*>& second);

}  // namespace battle
