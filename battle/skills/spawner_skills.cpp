/*
 * Runs skills that strike through separate unit objects. StartSkill fetches the hit records and
 * calls the skill's own launch(), which copies or repositions units, gives each a record and a
 * start time through Init, and registers it with track(). From then on onUpdate polls the tracked
 * units and reports the end once launchedAll_ is set and none is still active; until that flag is
 * set the skill goes on, even with nothing tracked. The two-strike skills keep no list: they hold
 * two handles and a countdown, and the second strike's callback ends them.
 */
#include "battle/skills/spawner_skills.h"

#include "battle/camera/camera_fx_handle.h"
#include "battle/fight_hash.h"
#include "battle/fighter/base_character.h"
#include "battle/in_game_manager.h"
#include "battle/map_info.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/templates/templates.h"

namespace battle {

namespace {
// Gives a zero vector when the points practically coincide, which copyUnit takes as "leave the
// rotation alone".
engine::Vec2 toward(engine::Vec3 from, engine::Vec3 to) {
  const engine::Vec2 d = to.xy() - from.xy();
  return d.length() < 0.00001f ? engine::Vec2{} : d.normalized();
}
engine::Vec3 positionOf(const BaseCharacter* f) {
  return f ? f->transform().position() : engine::Vec3{};
}
float cameraTop() {
  const CameraFxHandle* camera = CameraFxHandle::current();
  if (camera && camera->hasFightSpace()) return camera->top();
  const InGameManager* battle = InGameManager::current();
  return battle && battle->currentMap ? battle->currentMap->sky : 400.0f;
}
}  // namespace

// ---------------------------------------------------------------------------------- common

void SpawnerSkill::StartSkill(BaseCharacter& owner) {
  BaseSkill::StartSkill(owner);
  launched_.clear();
  launchedAll_ = false;
  resetViewIn_ = -1;
  // Both records must be in place before launch(), which hands them to the units or derives
  // hitUnit from them.
  hit = ownerHit(hitName);
  hitNormal = ownerHit(hitNormalName);
  if (focusesCamera_ && ownerIsPlayer())
    if (auto* camera = CameraFxHandle::current()) camera->ShowP1(100, true);
  if (turnsToOpponent_)
    if (const engine::Vec2 d = towardOpponent(); d.length() > 0) transform().setRight(d);
  if (focusesCamera_) {
    if (resetViewAtOnce_)
      ResetView();
    else
      resetViewIn_ = timeStartAttack;
  }
  launch();
}

// The interval is multiplied by the index, not summed over earlier entries. With the defaults unit
// 2 starts at 0.3 + 0.15 x 2 = 0.6; with a custom entry of 0.4 for it, at 0.3 + 0.4 x 2 = 1.1.
// Unit 0 starts at timeStartAttack either way.
float SpawnerSkill::startTimeOf(int i) const {
  const float step = useHitTimerCustom ? entryOrLast(hitTimerCustom, i, timeNextAttack) : timeNextAttack;
  return timeStartAttack + step * static_cast<float>(i);
}

template <typename U>
U* SpawnerSkill::copyUnit(const std::string& templatePath, engine::Vec3 point, engine::Vec2 right) {
  engine::SceneObject* o = engine::Templates::of(engine()).instantiate(templatePath, nullptr, point);
  U* u = o ? o->getComponent<U>() : nullptr;
  if (!u) {
    // A template without the wanted component is removed again, so callers only have to skip a
    // null result.
    if (o) engine().destroy(o);
    return nullptr;
  }
  if (right.length() > 0) o->transform().setRight(right);
  return u;
}

void SpawnerSkill::track(SkillUnit& unit, bool builtIn) {
  launched_.push_back({&unit, builtIn});
}

// A unit whose handle has gone empty counts as done, and so does an empty list: a launch that made
// no unit ends at the next update.
bool SpawnerSkill::allUnitsDone() const {
  for (const Launched& l : launched_)
    if (const SkillUnit* u = l.unit.get(); u && !u->finished() && !u->object().destroyPending()) return false;
  return true;
}

void SpawnerSkill::ResetView() {
  if (auto* camera = CameraFxHandle::current()) camera->ResetShow();
}

engine::Random& SpawnerSkill::fightRandom() const {
  InGameManager* battle = InGameManager::current();
  return battle ? battle->random() : engine::logicRandom();
}

void SpawnerSkill::onUpdate() {
  if (!owner()) return;
  // Negative means disarmed, so the reset fires once, on the frame the countdown crosses below
  // zero.
  if (resetViewIn_ >= 0) {
    resetViewIn_ -= dt();
    if (resetViewIn_ < 0) ResetView();
  }
  // Runs before the end check, so units launched in this step are already tracked when it looks.
  stepSpawner();
  if (launchedAll_ && allUnitsDone()) Report(true, false, false);
}

void SpawnerSkill::onDisabled() {
  // Units that never ran go with the skill; running ones finish on their own.
  for (const Launched& l : launched_) {
    SkillUnit* u = l.unit.get();
    if (!u || u->isRuning) continue;
    // Built-in units belong to the skill and serve the next cast, so they are hidden; copies are
    // destroyed.
    if (l.builtIn) {
      if (auto* built = dynamic_cast<UltraSkillUnit*>(u)) built->OnHide();
    } else {
      engine().destroy(&u->object());
    }
  }
  launched_.clear();
  BaseSkill::onDisabled();
}

void SpawnerSkill::hashInto(FightHasher& h) const {
  BaseSkill::hashInto(h);
  h.add(resetViewIn_);
  h.add(launchedAll_);
  h.add(static_cast<std::uint64_t>(launched_.size()));
}

// ------------------------------------------------------------------------- fans of shots

core::HitData SurgeTovanel::unitRecord(int count) const {
  return deriveHitData(hit, shareOf(hit.dame, count));
}

engine::Vec2 SurgeTovanel::unitRight(engine::Vec3 from) const {
  return toward(from, positionOf(opponent()));
}

void SurgeTovanel::launch() {
  BaseCharacter* o = owner();
  const int n = static_cast<int>(tfUnits.size());
  // The damage is shared over all slots, empty ones included. An empty slot also keeps its place
  // in the timetable, so later units are not moved forward.
  hitUnit = unitRecord(n);
  for (int i = 0; i < n; ++i) {
    if (!tfUnits[static_cast<size_t>(i)]) continue;
    const engine::Vec3 at =
        o->CalculatorSpawnPos(tfUnits[static_cast<size_t>(i)]->transform().localPosition());
    // Each unit aims from its own launch point, so the fan converges on the opponent.
    if (auto* u = copyUnit<UltraSkillUnit>(unit, at, unitRight(at))) {
      u->Init(*o, hitUnit, startTimeOf(i), targetMask);
      track(*u, false);
    }
  }
  launchedAll_ = true;
}

core::HitData UltraDS::unitRecord(int count) const {
  // Each unit deals the full normal damage plus its share of the main hit.
  return deriveHitData(hit, hitNormal.dame + shareOf(hit.dame, count));
}

engine::Vec2 UltraDS::unitRight(engine::Vec3 from) const {
  if (followOwnerRight && owner()) return owner()->Right();
  return SurgeTovanel::unitRight(from);
}

void UltraDreb::launch() {
  BaseCharacter* o = owner();
  const int n = static_cast<int>(tfUnits.size());
  const engine::Vec3 op = positionOf(opponent());
  for (int i = 0; i < n; ++i) {
    if (!tfUnits[static_cast<size_t>(i)]) continue;
    const bool last = i == n - 1;
    const engine::Vec3 at =
        o->CalculatorSpawnPos(tfUnits[static_cast<size_t>(i)]->transform().localPosition());
    auto* u = copyUnit<UltraSkillUnit>(last ? unit : unitNormal, at, toward(at, op));
    if (!u) continue;
    // Turning a unit to face left leaves its picture upside down, so it is mirrored in y to stand
    // upright again.
    if (last) u->transform().setLocalScale(op.x > at.x ? engine::Vec3{1, 1, 1} : engine::Vec3{1, -1, 1});
    u->Init(*o, last ? hit : hitNormal, startTimeOf(i), targetMask);
    track(*u, false);
  }
  launchedAll_ = true;
}

// ---------------------------------------------------------------------- built-in volleys

SurgeCaldor::SurgeCaldor() {
  // Without the focus StartSkill also arms no view reset.
  focusesCamera_ = false;
}

void SurgeCaldor::launch() {
  BaseCharacter* o = owner();
  const int n = static_cast<int>(units.size());
  for (int i = 0; i < n; ++i) {
    UltraSkillUnit* u = units[static_cast<size_t>(i)];
    if (!u) continue;
    // The last cast left the unit wherever its flight ended, so it goes back to the skill's origin
    // before Init.
    u->transform().setLocalPosition({0, 0, 0});
    u->transform().setRight(o->Right());
    u->Init(*o, i == n - 1 ? hit : hitNormal, startTimeOf(i), targetMask);
    track(*u, true);
  }
  launchedAll_ = true;
}

SurgeDreb::SurgeDreb() {
  resetViewAtOnce_ = true;
}

void SurgeDreb::launch() {
  // Re-arms stepSpawner for this cast. launchedAll_ stays false during the climb, which holds off
  // the end report.
  isAttack = false;
  if (!tfStart) return;
  tfStart->transform().setPosition(transform().position());
  tfStart->transform().setRotation(owner()->Flip() ? 45.0f : -45.0f);
  tfStart->setActive(true);
}

void SurgeDreb::stepSpawner() {
  if (isAttack || !tfStart) return;
  // Read on each step, because the camera's top can move while the shot climbs.
  const float top = cameraTop();
  if (tfStart->transform().position().y < top) {
    const engine::Vec2 up = tfStart->transform().up() * (speedStart * dt());
    tfStart->transform().setPosition(tfStart->transform().position() + engine::Vec3{up.x, up.y, 0});
    if (tfStart->transform().position().y < top) return;
  }
  // At or above the top: the rain comes down on the opponent.
  isAttack = true;
  tfStart->setActive(false);
  BaseCharacter* o = owner();
  const int n = static_cast<int>(units.size());
  // With a share of 25 and a normal damage of 10, each unit carries 25 + 2 x 10 = 45.
  hitUnit = deriveHitData(hit, shareOf(hit.dame, n) + 2 * hitNormal.dame);
  const float ox = positionOf(opponent()).x;
  engine::Random& random = fightRandom();
  for (int i = 0; i < n; ++i) {
    UltraSkillUnit* u = units[static_cast<size_t>(i)];
    if (!u) continue;
    u->transform().setPosition({ox + static_cast<float>(random.range(-30, 30)), top + 150, 0});
    u->transform().setRight({0, -1});
    // Start times count from this moment, not from the cast, so the climb delays the whole rain.
    u->Init(*o, hitUnit, startTimeOf(i), targetMask);
    track(*u, true);
  }
  launchedAll_ = true;
}

void SurgeDreb::hashInto(FightHasher& h) const {
  SpawnerSkill::hashInto(h);
  h.add(isAttack);
  // The rising shot is not a tracked unit, so its position is hashed here.
  h.add(tfStart ? tfStart->transform().position() : engine::Vec3{});
}

// ---------------------------------------------------------------------------- bolts

void UltraDarvik::launch() {
  BaseCharacter* o = owner();
  const engine::Vec3 op = positionOf(opponent());  // read once: the bolts fall where it stood
  hitUnit = deriveHitData(hit, shareOf(hit.dame, unitCount) * 2);
  engine::Random& random = fightRandom();
  for (int i = 0; i < unitCount; ++i) {
    // The draw comes before the copy, so a failed copy still uses up one random number and the
    // later bolts keep their places.
    const engine::Vec3 at{random.range(op.x - 50, op.x + 50), op.y + 300, 0};
    if (auto* u = copyUnit<UltraDarvikUnit>(unit, at, {})) {
      u->Init(*o, hitUnit, startTimeOf(i), targetMask);
      track(*u, false);
    }
  }
  launchedAll_ = true;
}

// ------------------------------------------------------------------------- two strikes

void TwoStrikeSkill::StartSkill(BaseCharacter& owner) {
  BaseSkill::StartSkill(owner);
  hitData = ownerHit(hitdataIndexName);
  hitNormal = ownerHit(hitDataIndexNameNormal);
  attack2Done_ = false;
  // Must precede the strikes: UltraQuib stores the second strike's direction here.
  prepare(owner);
  Attack1();
  attack2In_ = delaySpawnUnit2;
}

void TwoStrikeSkill::Attack1() {
  BaseCharacter* o = owner();
  engine::SceneObject* made =
      engine::Templates::of(engine()).instantiate(unit1, nullptr, positionOf(opponent()));
  UltraSkillUnit1* u = made ? made->getComponent<UltraSkillUnit1>() : nullptr;
  if (!u) {
    if (made) engine().destroy(made);
    return;
  }
  // No callback, so the first strike never ends the skill.
  u->Init(*o, hitNormal, 0, targetMask, nullptr);
  u1 = u;
}

void TwoStrikeSkill::Attack2() {
  attack2Done_ = true;
  BaseCharacter* o = owner();
  engine::SceneObject* made =
      engine::Templates::of(engine()).instantiate(unit2, nullptr, o->CalculatorSpawnPos(unit2Pos));
  UltraSkillUnit1* u = made ? made->getComponent<UltraSkillUnit1>() : nullptr;
  if (!u) {
    if (made) engine().destroy(made);
    Report(true, false, false);  // no second strike to wait for
    return;
  }
  if (const engine::Vec2 r = secondStrikeRight(); r.length() > 0) made->transform().setRight(r.normalized());
  // The callback keeps a handle instead of a raw pointer, so a last hit that lands after the skill
  // is gone does nothing.
  engine::Handle<TwoStrikeSkill> self = this;
  u->Init(*o, hitData, unit2Delay, targetMask, [self] {
    if (TwoStrikeSkill* s = self.get()) s->EndSkill();
  });
  u2 = u;
}

void TwoStrikeSkill::EndSkill() {
  Report(true, false, false);
}

void TwoStrikeSkill::onUpdate() {
  if (!owner()) return;
  if (attack2In_ >= 0) {
    attack2In_ -= dt();
    if (attack2In_ < 0) Attack2();
    // The end check below waits until the frame after the second strike is launched.
    return;
  }
  // The second strike gone without its last hit (timed out): nothing more will come.
  if (attack2Done_ && (!u2 || u2->finished() || u2->object().destroyPending())) Report(true, false, false);
}

// Unlike the spawners, this removes both strikes even while they run.
void TwoStrikeSkill::onDisabled() {
  attack2In_ = -1;  // the pending second strike never comes
  for (engine::Handle<UltraSkillUnit1>* u : {&u1, &u2})
    if (UltraSkillUnit1* unit = u->get()) engine().destroy(&unit->object());
  u1.reset();
  u2.reset();
  BaseSkill::onDisabled();
}

void TwoStrikeSkill::hashInto(FightHasher& h) const {
  BaseSkill::hashInto(h);
  h.add(attack2In_);
  h.add(attack2Done_);
}

void UltraQuessa::prepare(BaseCharacter& owner) {
  owner.OnRightBody();
}

// Reached only through the second strike's last hit; a strike that times out is reported from
// onUpdate without this effect.
void UltraQuessa::EndSkill() {
  if (BaseCharacter* o = owner()) spawnFx(fxEnd, o->transform().position());
  TwoStrikeSkill::EndSkill();
}

void UltraQuib::prepare(BaseCharacter& owner) {
  // Fixed at the start of the cast, so the second strike ignores later movement. A caster at x 100
  // and an opponent at x 400 on the same height give (300, 0), which Attack2 normalizes to (1, 0).
  u2Right = (positionOf(owner.opponent()) - owner.transform().position()).xy();
}

}  // namespace battle
