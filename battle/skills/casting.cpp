/*
 * Helpers for casting a skill: they pick the spawn, animation and preparation effects for the
 * caster's rank, place and turn the spawned objects, and hand them back afterwards. Effects that
 * do not destroy themselves are collected by spawnCastEffect in a list the caller holds, and that
 * list must later go through returnCastEffects.
 */
#include "battle/skills/casting.h"

#include "battle/fighter/base_character.h"
#include "battle/fx/fighter_effects.h"
#include "battle/skills/base_skill.h"
#include "engine/object.h"

namespace battle {

const core::TimedSpawn& castEntry(const core::SkillMoveData& move, int rankUp) {
  return move.useDataWithRankUp ? entryOrLast(move.projectiles, rankUp, move.projectile) : move.projectile;
}

const std::string& castAnimation(const core::SkillMoveData& move, int rankUp) {
  return move.useDataWithRankUp ? entryOrLast(move.anims, rankUp, move.anim) : move.anim;
}

std::vector<const core::ParticleEffect*> castPrepareEffects(const core::SkillMoveData& move, int rankUp) {
  std::vector<const core::ParticleEffect*> out;
  if (move.useDataWithRankUp) {
    // Ranked moves show a single effect, unranked ones all of them. The pointers refer to the
    // move's data, which must outlive the result.
    if (!move.prepareFx.empty()) out.push_back(&entryOrLast(move.prepareFx, rankUp, move.prepareFx.front()));
    return out;
  }
  for (const core::ParticleEffect& fx : move.prepareFx) out.push_back(&fx);
  return out;
}

engine::Vec3 flashPoint(engine::Vec3 opponent, engine::Vec3 caster, float delta) {
  const engine::Vec3 away = caster - opponent;
  const float length = away.length();
  // With the opponent at x 0, the caster at 100 and delta 20 the result is 20, on the caster's
  // side. When both coincide there is no direction to scale, so the opponent's point is returned.
  return length < 0.00001f ? opponent : opponent + away * (delta / length);
}

engine::SceneObject* spawnTurned(BaseCharacter& caster, const core::TimedSpawn& fx, engine::Vec3 facing) {
  if (fx.prefab.empty() || !caster.effectSpam) return nullptr;
  engine::SceneObject* o = caster.effectSpam->SpawnPrefab(fx.prefab);
  if (!o) return nullptr;
  o->transform().setPosition(caster.CalculatorSpawnPos(fx.offset));
  if (facing.length() > 0) o->transform().setRight({facing.x, facing.y});
  return o;
}

void spawnCastEffect(BaseCharacter& caster, const core::ParticleEffect& fx, engine::Vec3 facing,
                     std::vector<engine::SceneObject*>& keep) {
  if (engine::SceneObject* o = spawnTurned(caster, fx, facing); o && !fx.isAutoDestroy) keep.push_back(o);
}

void returnCastEffects(BaseCharacter& caster, std::vector<engine::SceneObject*>& first,
                       std::vector<engine::SceneObject*>& second) {
  if (caster.effectSpam) {
    caster.effectSpam->DespawnPrefabs(first);
    caster.effectSpam->DespawnPrefabs(second);
  }
  // Cleared even without effectSpam, so no pointers linger in the caller's lists.
  first.clear();
  second.clear();
}

}  // namespace battle
