/*
 * Supplies what the skills share: a registry of live parts for the state hash, the tick counter,
 * the derivation of hit records, and the base component. StartSkill ties a pooled instance to its
 * owner and to the state that cast it. During updates the derived skill uses the probes, hit and
 * effect helpers here, and Report carries the outcome back to that state. Enabling and disabling
 * keep the registry in step with the instances in use.
 */
#include "battle/skills/base_skill.h"

#include <algorithm>

#include "battle/fight_hash.h"
#include "battle/fighter/base_character.h"
#include "battle/fighter/hit_detection.h"
#include "battle/frame_order.h"
#include "battle/fx/fighter_effects.h"
#include "battle/in_game_manager.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"

namespace battle {

// --------------------------------------------------------------------------- live parts

LiveSkillParts& LiveSkillParts::of(engine::Engine& engine) {
  // Created on first use and then owned by the engine, so callers need no setup.
  if (auto* parts = engine.service<LiveSkillParts>()) return *parts;
  return engine.setService<LiveSkillParts>(std::make_unique<LiveSkillParts>());
}

void LiveSkillParts::add(SkillPart& part) {
  if (std::find(parts_.begin(), parts_.end(), &part) == parts_.end()) parts_.push_back(&part);
}

void LiveSkillParts::remove(SkillPart& part) {
  // Keeps the remaining parts in their order, which hashInto follows; swapping in the last element
  // would change that order. Removing a part that is not listed does nothing.
  parts_.erase(std::remove(parts_.begin(), parts_.end(), &part), parts_.end());
}

void LiveSkillParts::hashInto(FightHasher& h) const {
  h.add(static_cast<std::uint64_t>(parts_.size()));
  for (const SkillPart* p : parts_) p->hashInto(h);
}

// --------------------------------------------------------------------------- tick model

float SkillTicks::interval() const {
  // hitTime is the number of ticks landed, so it indexes the wait before the next one. With {0.1,
  // 0.3} the first wait is 0.1 and each later one 0.3; an empty list falls back to hitTimer.
  return useHitTimerCustom ? entryOrLast(hitTimerCustom, hitTime, hitTimer) : hitTimer;
}

void SkillTicks::hashInto(FightHasher& h) const {
  h.add(hitTime);
  h.add(lastHitTime);
}

const std::string& rankedHitFx(const core::HitData& hit, int rankUp) {
  return hit.useFxWithRankUp ? entryOrLast(hit.hitFxs, rankUp, hit.hitFx) : hit.hitFx;
}

SkillTicks::Contact SkillTicks::areaContact(double now, bool& isEndSkill) {
  if (hitTime < hitCount) {
    // A second hitbox in the same walk sees no time passed and gets None. After the last tick this
    // test no longer applies, so the next contact is final at once, even within the same walk.
    if (!(now - lastHitTime > hitTimer)) return Contact::None;
    land(now);
    return Contact::Tick;
  }
  if (isEndSkill) return Contact::None;
  // Sets the caller's own flag, which is what limits the final hit to one per activation.
  isEndSkill = true;
  return Contact::Final;
}

// Copies field by field: whatever is not listed keeps its default, which is how the rank-up
// effects drop out. A field added to HitData must be added here to carry over.
core::HitData reactionOf(const core::HitData& source, int dame) {
  core::HitData d;
  d.index = source.index;
  d.hitType = source.hitType;
  d.hitDirection = source.hitDirection;
  d.hitSound = source.hitSound;
  d.friction = source.friction;
  d.stunTime = source.stunTime;
  d.moveTime = source.moveTime;
  d.canCounter = source.canCounter;
  d.canBreakBlock = source.canBreakBlock;
  d.hitFx = source.hitFx;
  d.pushForce = source.pushForce;
  d.dame = dame;
  return d;
}

core::HitData deriveHitData(const core::HitData& source, int dame) {
  core::HitData d = reactionOf(source, dame);
  d.pushForce = source.pushForce / 100;
  return d;
}

// ------------------------------------------------------------------------------- skill

BaseSkill::BaseSkill() {
  setExecutionOrder(frame_order::kSkill);
}

void BaseSkill::StartSkill(BaseCharacter& owner) {
  owner_ = &owner;
  // The state must already be the owner's current one when it calls StartSkill, since Report later
  // compares against this pointer.
  castingState_ = owner.currentState;
  targetMask = engine::layerBit(object().layer()) | owner.opMask;
  terminalSent_ = clashSent_ = false;
  reportsSent_ = 0;
}

void BaseSkill::onEnabled() {
  // The registry holds bare pointers, so a part has to be removed before it is destroyed.
  LiveSkillParts::of(engine()).add(*this);
}

void BaseSkill::onDisabled() {
  LiveSkillParts::of(engine()).remove(*this);
}

void BaseSkill::hashInto(FightHasher& h) const {
  h.add(transform().position());
  h.add(transform().rotation());
  h.add(terminalSent_);
  h.add(clashSent_);
}

BaseSkill* BaseSkill::of(engine::SceneObject& object) {
  return object.getComponentInParent<BaseSkill>();
}

void BaseSkill::Report(bool isEndSkill, bool isHitSuperSkill, bool isLosehitFight) {
  // (true, false, false) and (false, false, false) are terminal. (false, true, false) and (false,
  // false, true) share the clash flag, so sending one drops the other.
  const bool terminal = isEndSkill || (!isHitSuperSkill && !isLosehitFight);
  bool& sent = terminal ? terminalSent_ : clashSent_;
  if (sent) return;
  // Set before the state is called, so a nested report of the same kind is dropped. A report that
  // finds the owner in another state is used up as well, not kept for later.
  sent = true;
  ++reportsSent_;
  BaseCharacter* o = owner();
  if (!o || !castingState_ || o->currentState != castingState_) return;
  const SuperSkillReloadParam report(isEndSkill, isHitSuperSkill, isLosehitFight);
  castingState_->ReloadState(&report);
}

// The nearest ancestor with a skill decides, so another skill parented under this one does not
// count as own.
bool BaseSkill::isOwn(const engine::SceneObject& hitObject) const {
  for (const engine::SceneObject* o = &hitObject; o; o = o->parent())
    if (o->getComponent<BaseSkill>()) return o == &object();
  return false;
}

BaseCharacter* BaseSkill::fighterOf(const engine::PhysicsHit& hit) {
  engine::SceneObject* o = hit.object();
  const HitboxArea* area = o ? o->getComponent<HitboxArea>() : nullptr;
  return area ? area->parent : nullptr;
}

bool BaseSkill::tagged(const engine::PhysicsHit& hit, const char* tag) {
  return hit.collider && hit.collider->tag() == tag;
}

bool BaseSkill::probeFindsFighter(const std::vector<engine::PhysicsHit>& hits) const {
  for (const engine::PhysicsHit& hit : hits) {
    engine::SceneObject* o = hit.object();
    // Unlike walkHits, the probe passes over KI blasts without erasing them, so asking changes
    // nothing in the fight.
    if (!o || isOwn(*o) || tagged(hit, kKiBlastTag) || tagged(hit, kKiBeamTag)) continue;
    if (fighterOf(hit)) return true;
  }
  return false;
}

bool BaseSkill::probeCircle(engine::Vec2 centre, float radius) {
  physics().overlapCircleAll(centre, radius, targetMask, probeHits_);
  return probeFindsFighter(probeHits_);
}

void BaseSkill::landAreaContact(SkillTicks::Contact contact, BaseCharacter& fighter, engine::Vec3 point,
                                engine::Vec3 fxAt, const core::HitData& tick, const core::HitData& final,
                                int rankUp) {
  if (contact == SkillTicks::Contact::Tick) {
    fighter.OnGetHit(tick, point);
    spawnFx(rankedHitFx(tick, rankUp), fxAt);
  } else if (contact == SkillTicks::Contact::Final) {
    fighter.OnGetHit(final, point);
    spawnFx(final.hitFx, fxAt);
    // Comes last because the state may answer by sending the skill back to its pool.
    Report(true, false, false);
  }
}

engine::PhysicsWorld& BaseSkill::physics() const {
  return engine::PhysicsWorld::of(engine());
}

float BaseSkill::dt() const {
  return static_cast<float>(engine().time().deltaTime);
}

double BaseSkill::now() const {
  return engine().time().time;
}

core::HitData BaseSkill::ownerHit(core::HitDataIndexName slot) const {
  const BaseCharacter* o = owner();
  const core::HitData* hit = o ? o->GetHitData(slot) : nullptr;
  // Returned by value, so a skill can alter its record without touching the owner's.
  return hit ? *hit : core::HitData{};
}

engine::SceneObject* BaseSkill::spawnFx(const std::string& templatePath, engine::Vec3 point) const {
  const BaseCharacter* o = owner();
  if (!o || !o->effectSpam || templatePath.empty()) return nullptr;
  engine::SceneObject* fx = o->effectSpam->SpawnPrefab(templatePath);
  if (fx) fx->transform().setPosition(point);
  return fx;
}

void BaseSkill::playOwnerSound(core::SoundIndex sound) const {
  if (BaseCharacter* o = owner()) o->PlaySound(sound);
}

bool BaseSkill::ownerIsPlayer() const {
  const InGameManager* battle = InGameManager::current();
  // The owner() test keeps a missing owner from matching a missing player.
  return battle && owner() && battle->Player() == owner();
}

BaseCharacter* BaseSkill::opponent() const {
  const BaseCharacter* o = owner();
  return o ? o->opponent() : nullptr;
}

engine::Vec2 BaseSkill::towardOpponent() const {
  const BaseCharacter* op = opponent();
  if (!op) return {};
  const engine::Vec2 d = op->transform().position().xy() - transform().position().xy();
  // The length check avoids normalising a zero vector. An offset of (3, 4) gives (0.6, 0.8).
  return d.length() < 0.00001f ? engine::Vec2{} : d.normalized();
}

}  // namespace battle
