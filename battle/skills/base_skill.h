#pragma once
// The skill framework. Every special move that leaves a fighter's body (a KI blast, a beam, a
// sweeping ray, a ball, an area, a volley of units) is a skill object: a template carrying exactly
// one BaseSkill component. A casting state takes an instance from the fighter's effect pool,
// places and turns it, and calls StartSkill(owner); from then on the skill moves itself, tests its
// hits once a frame, hits the opposing fighter through that fighter's hitbox and reports back
// with SuperSkillReloadParam records (battle/states/basic_state.h).
//
// Reports reach the state that cast the skill, and only while it is still the owner's current
// state: a state the owner has moved on to never sees them. Each activation sends its terminal
// report (the end, the lost clash, or "nothing to do" of a beam that hides itself) once and its
// clash report once, and a skill that has ended does no more per-frame work.
//
// Hit test of every skill (walkHits): its own object is skipped, a "KI_BLAST" is erased
// (GetDestroy) and the walk goes on, a collider without a HitboxArea is skipped, a hitbox hits
// its fighter by the family's rule. Multi-hit skills count ticks with SkillTicks.
#include <string>
#include <vector>

#include "battle/states/basic_state.h"
#include "core/fighter/hit_data.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/physics/physics_world.h"

namespace battle {

class BaseCharacter;
class FightHasher;
class InGameManager;

inline constexpr const char* kKiBlastTag = "KI_BLAST";
inline constexpr const char* kKiBeamTag = "KI_BEAM";

/// What the fight's state hash reads of a live skill or unit.
class SkillPart {
 public:
  virtual ~SkillPart() = default;
  virtual void hashInto(FightHasher& h) const = 0;
};

/// The skills and units that are out in a fight, in the order they came out (an engine service).
class LiveSkillParts {
 public:
  static LiveSkillParts& of(engine::Engine& engine);
  void add(SkillPart& part);
  void remove(SkillPart& part);
  size_t size() const { return parts_.size(); }
  void hashInto(FightHasher& h) const;

 private:
  std::vector<SkillPart*> parts_;
};

/// The tick model of multi-hit skills: `hitCount` ticks `hitTimer` apart (or tick n
/// `hitTimerCustom[n]` after tick n-1), then the final hit on the next contact. `lastHitTime`
/// starts at 0 so the first tick lands on the first contact frame.
struct SkillTicks {
  int hitCount = 5;
  float hitTimer = 0.15f;  ///< seconds
  bool isOneHit = false;
  bool useHitTimerCustom = false;
  std::vector<float> hitTimerCustom;
  int hitTime = 0;         ///< ticks landed
  double lastHitTime = 0;  ///< game seconds of the last tick

  void reset() {
    hitTime = 0;
    lastHitTime = 0;
  }
  bool finalDue() const { return isOneHit || hitTime >= hitCount; }
  /// The wait before the next tick; a custom list shorter than the ticks repeats its last entry.
  float interval() const;
  bool tickDue(double now) const { return now - lastHitTime > interval(); }
  void land(double now) {
    ++hitTime;
    lastHitTime = now;
  }
  enum class Contact { None, Tick, Final };
  /// The areas' rule for one contact: a tick when fewer than hitCount have landed and hitTimer
  /// has passed; once they all have, the next contact is the final hit (one per activation).
  Contact areaContact(double now, bool& isEndSkill);
  void hashInto(FightHasher& h) const;
};

/// The entry of a list picked by an index (rank-ups, ticks); past the end the last entry, and
/// `fallback` when the list is empty.
template <typename T>
const T& entryOrLast(const std::vector<T>& list, int index, const T& fallback) {
  if (list.empty()) return fallback;
  if (index < 0) index = 0;
  return list[static_cast<size_t>(index) < list.size() ? static_cast<size_t>(index) : list.size() - 1];
}

/// The effect of a hit record for a rank-up: `hitFxs[rankUp]` when `useFxWithRankUp` (past its
/// end the last, `hitFx` when empty), else `hitFx`.
const std::string& rankedHitFx(const core::HitData& hit, int rankUp);

/// A record of its own with the reaction, timing, sound and effect of `source`, its `dame`, and
/// no rank-up effects.
core::HitData reactionOf(const core::HitData& source, int dame);
/// A unit's record from one of the owner's: as reactionOf, the push force a hundredth.
core::HitData deriveHitData(const core::HitData& source, int dame);

/// One unit's share of a damage: truncated toward zero, 0 over no units.
inline int shareOf(int dame, int units) {
  return units > 0 ? dame / units : 0;
}

class BaseSkill : public engine::Component, public SkillPart {
 public:
  BaseSkill();

  engine::LayerMask targetMask = 0;

  /// Stores the owner and the state that cast (the owner's current state), aims the casts at the
  /// skill's own layer and the opponent's layers. Overrides call it first, then reset their own
  /// per-activation values (instances are pooled and reused).
  virtual void StartSkill(BaseCharacter& owner);
  /// Clash input from the owner's side (a push).
  virtual void OwnerPushSpeed(float speed) { (void)speed; }
  /// Clash pressure from an opposing skill.
  virtual void OppenentPushSpeed(float speed) { (void)speed; }
  /// Whether the skill's line of fire reaches a fighter's hitbox now.
  virtual bool CanHitOppenent() { return false; }
  /// Removes the skill at once.
  virtual void GetDestroy() {}

  BaseCharacter* owner() const { return owner_.get(); }
  /// Reports sent to the caster this activation (the last kept), for tests and the hash.
  int reportsSent() const { return reportsSent_; }
  bool endReported() const { return terminalSent_; }

  void onEnabled() override;
  void onDisabled() override;
  void hashInto(FightHasher& h) const override;

  /// The skill on an object or its nearest ancestor, or null.
  static BaseSkill* of(engine::SceneObject& object);

 protected:
  /// To the casting state: once for a terminal report (isEndSkill, or all false), once for a
  /// clash report; repeats are dropped.
  void Report(bool isEndSkill, bool isHitSuperSkill, bool isLosehitFight);
  /// The hit lies on this skill's own objects.
  bool isOwn(const engine::SceneObject& hitObject) const;
  /// The fighter of a hitbox collider, or null.
  static BaseCharacter* fighterOf(const engine::PhysicsHit& hit);
  static bool tagged(const engine::PhysicsHit& hit, const char* tag);
  /// The common walk: own objects skipped, KI blasts erased, hitless colliders skipped, and
  /// `onFighter(fighter, hit)` for each hitbox; it returns false to stop the walk.
  template <typename F>
  void walkHits(const std::vector<engine::PhysicsHit>& hits, F&& onFighter);
  /// The look-ahead probe: true at the first hit that is neither own, a KI blast nor a KI beam
  /// and carries a hitbox.
  bool probeFindsFighter(const std::vector<engine::PhysicsHit>& hits) const;
  /// The probe of a circle: whether it overlaps a fighter's hitbox.
  bool probeCircle(engine::Vec2 centre, float radius);

  /// Lands an area contact on a fighter at `point`: a tick with `tick` and its rank-up spark, or
  /// the final hit with `final`, its effect and the end report; effects at `fxAt`.
  void landAreaContact(SkillTicks::Contact contact, BaseCharacter& fighter, engine::Vec3 point,
                       engine::Vec3 fxAt, const core::HitData& tick, const core::HitData& final, int rankUp);
  engine::PhysicsWorld& physics() const;
  /// Scaled frame time and game time, seconds.
  float dt() const;
  double now() const;
  /// The owner's hit record of a slot (an empty record when it has none).
  core::HitData ownerHit(core::HitDataIndexName slot) const;
  /// An instance of an effect template from the owner's effect pool at a point; null when none.
  engine::SceneObject* spawnFx(const std::string& templatePath, engine::Vec3 point) const;
  void playOwnerSound(core::SoundIndex sound) const;
  /// The owner is the player's fighter of the running battle.
  bool ownerIsPlayer() const;
  /// The owner's opponent, or null.
  BaseCharacter* opponent() const;
  static engine::Vec3 at(engine::Vec2 p) { return {p.x, p.y, 0}; }
  /// Unit vector from the skill toward the opponent (zero when closer than 0.00001 or none).
  engine::Vec2 towardOpponent() const;

  std::vector<engine::PhysicsHit> hits_;       // kept between frames: no allocation per cast
  std::vector<engine::PhysicsHit> probeHits_;  // probes run inside another skill's walk

 private:
  engine::Handle<BaseCharacter> owner_;
  BasicState* castingState_ = nullptr;
  bool terminalSent_ = false;
  bool clashSent_ = false;
  int reportsSent_ = 0;
};

template <typename F>
void BaseSkill::walkHits(const std::vector<engine::PhysicsHit>& hits, F&& onFighter) {
  for (const engine::PhysicsHit& hit : hits) {
    engine::SceneObject* o = hit.object();
    if (!o || isOwn(*o)) continue;
    if (tagged(hit, kKiBlastTag)) {
      if (BaseSkill* blast = of(*o)) blast->GetDestroy();
      continue;
    }
    BaseCharacter* fighter = fighterOf(hit);
    if (!fighter) continue;
    if (!onFighter(*fighter, hit)) return;
    if (!object().activeInHierarchy()) return;  // a report sent the skill back to its pool
  }
}

}  // namespace battle
