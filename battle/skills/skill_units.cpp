/*
 * Runs the moving parts that skills throw: a straight flier, one that strikes several times and a
 * falling bolt. Their Init functions go through begin, which stores owner, hit and mask and starts
 * a countdown; onUpdate then calls Run once the delay is over, and step each frame until stop. A
 * step moves first and tests a circle at the new place through firstFighterIn. Enabled units are
 * listed in the engine's LiveSkillParts, and hashInto adds their changing state to the fight hash.
 */
#include "battle/skills/skill_units.h"

#include "battle/fight_hash.h"
#include "battle/fighter/base_character.h"
#include "battle/fighter/hit_detection.h"
#include "battle/frame_order.h"
#include "battle/fx/fighter_effects.h"
#include "battle/in_game_manager.h"
#include "battle/map_info.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/physics/collider.h"

namespace battle {

// ---------------------------------------------------------------------------------- common

SkillUnit::SkillUnit() {
  setExecutionOrder(frame_order::kSkillUnit);
}

void SkillUnit::onEnabled() {
  LiveSkillParts::of(engine()).add(*this);
}

void SkillUnit::onDisabled() {
  LiveSkillParts::of(engine()).remove(*this);
}

void SkillUnit::begin(BaseCharacter& owner, const core::HitData& hit, float startTime,
                      engine::LayerMask mask) {
  owner_ = &owner;
  hitData = hit;
  targetMask = mask;
  // All flags are reset, so a unit that was stopped but kept can be started again.
  isRuning = false;
  finished_ = false;
  waiting_ = true;
  startIn_ = startTime;
}

void SkillUnit::Run() {
  isRuning = true;
}

void SkillUnit::stop() {
  isRuning = false;
  waiting_ = false;
  finished_ = true;
}

void SkillUnit::destroySelf() {
  engine().destroy(&object());
}

float SkillUnit::dt() const {
  return static_cast<float>(engine().time().deltaTime);
}

void SkillUnit::onUpdate() {
  // A delay of 0.05 s at 0.02 s a frame ends on the third update, and the first step follows in
  // that same update. Calling Run from outside skips the rest of the wait.
  if (waiting_ && !isRuning) {
    startIn_ -= dt();
    if (startIn_ > 0) return;
    waiting_ = false;
    Run();
  }
  if (isRuning) step();
}

// Blasts met on the way are destroyed and the search goes on; the first hitbox with a parent ends
// it, leaving later entries untouched. `point` is written only when a fighter is returned.
BaseCharacter* SkillUnit::firstFighterIn(engine::Vec2 centre, float radius, engine::Vec3& point) {
  engine::PhysicsWorld::of(engine()).overlapCircleAll(centre, radius, targetMask, hits_);
  for (const engine::PhysicsHit& hit : hits_) {
    engine::SceneObject* o = hit.object();
    if (!o) continue;
    if (hit.collider->tag() == kKiBlastTag) {
      if (BaseSkill* blast = BaseSkill::of(*o)) blast->GetDestroy();
      continue;
    }
    if (const HitboxArea* area = o->getComponent<HitboxArea>(); area && area->parent) {
      point = {hit.point.x, hit.point.y, 0};
      return area->parent;
    }
  }
  return nullptr;
}

void SkillUnit::spawnFx(const std::string& templatePath, engine::Vec3 point) const {
  const BaseCharacter* o = owner();
  if (!o || !o->effectSpam || templatePath.empty()) return;
  if (engine::SceneObject* fx = o->effectSpam->SpawnPrefab(templatePath)) fx->transform().setPosition(point);
}

void SkillUnit::hashInto(FightHasher& h) const {
  h.add(transform().position());
  h.add(isRuning);
  h.add(waiting_);
  h.add(finished_);
  h.add(startIn_);
}

// ------------------------------------------------------------------------ travelling unit

void UltraSkillUnit::Init(BaseCharacter& owner, const core::HitData& hit, float startTime,
                          engine::LayerMask mask) {
  begin(owner, hit, startTime, mask);
  // The setting stays as it is and the copy is counted down, while the unit runs but not during
  // its delay.
  _timeLeft = timeLeft;
  if (objMain) {
    // With `initActive` the main object already shows during the delay; otherwise Run reveals it.
    objMain->setActive(initActive);
    if (islockFlip) objMain->transform().setRotation(lockMainEuler.z);
  }
}

void UltraSkillUnit::Run() {
  SkillUnit::Run();
  if (objMain) objMain->setActive(true);
}

void UltraSkillUnit::step() {
  const engine::Vec2 r = transform().right() * (speed * dt());
  transform().setPosition(transform().position() + engine::Vec3{r.x, r.y, 0});
  engine::Vec3 point;
  if (BaseCharacter* fighter = firstFighterIn(transform().position().xy(), height, point)) {
    fighter->OnGetHit(hitData, point);
    spawnFx(hitData.hitFx, point);
    // Stopped before hiding, because with `skipDestroy` the object lives on and would go on moving
    // and hitting.
    stop();
    OnHide();
    return;
  }
  _timeLeft -= dt();
  if (_timeLeft <= 0) {
    stop();
    OnHide();
  }
}

void UltraSkillUnit::OnHide() {
  if (skipDestroy) {
    if (objMain) objMain->setActive(false);
    return;
  }
  destroySelf();
}

void UltraSkillUnit::hashInto(FightHasher& h) const {
  SkillUnit::hashInto(h);
  h.add(_timeLeft);
}

// ----------------------------------------------------------------------- multi-hit unit

void UltraSkillUnit1::Init(BaseCharacter& owner, const core::HitData& hit, float startTime,
                           engine::LayerMask mask, std::function<void()> onEndHit) {
  OnEndHit = std::move(onEndHit);
  begin(owner, hit, startTime, mask);
  curentState = owner.stateID();
  lastHitTime = 0;
  hitTime = 0;
  _timeLeft = timeLeft;
  currenSpeed = speed;
  // Replaces the full hit that begin stored with the share for a single strike.
  SetHitData(hit);
}

void UltraSkillUnit1::SetHitData(const core::HitData& h) {
  if (hitCount <= 1) {
    hitData = h;
    return;
  }
  // A damage of 100 over 4 hits gives 25 each. The early return above also keeps a zero count out
  // of this division.
  hitData = reactionOf(h, h.dame / hitCount);  // the push is not reduced: each hit pushes in full
}

void UltraSkillUnit1::step() {
  // By the scaled frame time: it stands still while the fight is paused.
  const engine::Vec2 r = transform().right() * (currenSpeed * dt());
  transform().setPosition(transform().position() + engine::Vec3{r.x, r.y, 0});
  engine::Vec3 point;
  if (BaseCharacter* fighter = firstFighterIn(transform().position().xy(), height, point)) {
    // The slow speed stays for the rest of the flight, even after the fighter is left behind.
    if (slowWhenHit) currenSpeed = slowSpeed;
    const double now = engine().time().time;
    // With hitCount 3, two hits take the timed branch and bring hitTime to 2; the next overlap is
    // the final hit and ends the unit.
    if (hitCount > 1 && hitTime < hitCount - 1) {
      if (now - lastHitTime > hitTimer) {
        ++hitTime;
        lastHitTime = now;
        engine::log::info("-----------------hit_" + std::to_string(hitTime) + "_" +
                          std::to_string(lastHitTime));
        fighter->OnGetHit(hitData, point);
        spawnFx(hitData.hitFx, point);
      }
    } else {
      engine::log::info("-----------------hit_end_" + object().name());
      fighter->OnGetHit(hitData, point);
      spawnFx(hitData.hitFx, point);
      stop();
      // Called while the object still exists, and only after the final hit: a unit that runs out
      // of time ends without it.
      if (OnEndHit) OnEndHit();
      destroySelf();
      return;
    }
  }
  _timeLeft -= dt();
  const BaseCharacter* o = owner();
  // The unit also ends early when its owner is gone or has no state.
  if (_timeLeft <= 0 || !o || o->stateID() == StateID::NullStateID) {
    stop();
    destroySelf();
  }
}

void UltraSkillUnit1::hashInto(FightHasher& h) const {
  SkillUnit::hashInto(h);
  h.add(_timeLeft);
  h.add(currenSpeed);
  h.add(hitTime);
  h.add(lastHitTime);
}

// ---------------------------------------------------------------------------- falling bolt

void UltraDarvikUnit::Init(BaseCharacter& owner, const core::HitData& hit, float startTime,
                           engine::LayerMask mask) {
  begin(owner, hit, startTime, mask);
}

void UltraDarvikUnit::step() {
  // Falls along the world's vertical axis, whatever its rotation.
  transform().setPosition(transform().position() + engine::Vec3{0, -speed * dt(), 0});
  engine::Vec3 point;
  if (BaseCharacter* fighter = firstFighterIn(transform().position().xy(), height, point)) {
    fighter->OnGetHit(hitData, point);
    spawnFx(hitData.hitFx, point);
    stop();
    destroySelf();
    return;
  }
  const InGameManager* battle = InGameManager::current();
  // Without a battle or map the ground line is taken as 0.
  const float ground = battle && battle->currentMap ? battle->currentMap->ground : 0.0f;
  if (transform().position().y <= ground) {
    // A bolt that missed lands on the ground line with its effect.
    stop();
    spawnFx(hitData.hitFx, transform().position());
    destroySelf();
  }
}

}  // namespace battle
