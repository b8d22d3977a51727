#pragma once
// Beam skills. The growing beams (SurgeBeam and its members UltraTovanel, SurgeTeska, UltraTeska)
// stretch from a start point to a tip, tick while they touch a fighter, end with a final hit, and
// in a clash are pushed back: their length changes by frame time x (own speed - opposing speed)
// x 3, and a beam pushed to length 0 reports its loss once. SkillLighNight is a fixed lightning
// beam, NeedleBeam a growing beam of light that never hits. UltraBeamKrastel is a ray sweeping
// around its caster after a delay: the only skill that starts clashes, on meeting a "KI_BEAM"
// body while both its probe and the beam's find a fighter. A Krastel that sweeps a full turn
// without a clash contact or a hit ends by itself, so a clash can never hold its caster's state.
#include "battle/skills/base_skill.h"
#include "engine/pool/object_pool.h"

namespace engine {
class BoxCollider;
class LineRenderer;
}  // namespace engine

namespace battle {

class LightningBoltPath;

/// What the SurgeBeam family shares; each member sets its rules in its constructor.
class GrowingBeam : public BaseSkill {
 public:
  float height = 20;         ///< thickness of the hit box; radius of the hit circle with isCircleHit
  bool isCircleHit = false;  ///< a circle around the tip instead of the box along the beam
  engine::SceneObject* startPoint = nullptr;
  engine::SceneObject* midPoint = nullptr;
  engine::SceneObject* endPoint = nullptr;
  float moveSpeed = 1;  ///< growth speed (the length grows by three times it a second)
  bool slowWhenHit = false;
  float slowSpeed = 0;
  bool lockFlip = false;  ///< mirror the pieces vertically when the beam points left
  engine::LineRenderer* lineRenderer = nullptr;
  SkillTicks ticks;
  bool hitStopMove = false;        ///< the tip stops once a tick has landed
  bool waitAnimCompleted = false;  ///< after the final hit the beam hides and leaves the state be
  core::HitDataIndexName hitdataIndexName = core::HitDataIndexName::ULTIMATE_MOVE_0;
  core::HitDataIndexName hitDataIndexNameNormal = core::HitDataIndexName::ULTIMATE_MOVE_1;
  engine::BoxCollider* boxCollider2D = nullptr;  ///< the body other skills see

  // per activation
  float currentSpeed = 0, oppSpeed = 0;
  float currentDistance = 0;
  float moveDirection = 1;
  core::HitData hitNormal, hitData;
  bool isCheckHitKiBeam = false, canHitOp = false, isEndSkill = false;

  void StartSkill(BaseCharacter& owner) override;
  void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
  void OppenentPushSpeed(float speed) override { oppSpeed = speed; }
  bool CanHitOppenent() override;

  /// The start and tip now (world), for the look and tests.
  engine::Vec3 startPosition() const;
  engine::Vec3 tipPosition() const;
  /// The beam's direction: the start point's right axis times moveDirection.
  engine::Vec2 direction() const;

  void onCreated() override;
  void onDisabled() override;
  void onUpdate() override;
  void hashInto(FightHasher& h) const override;

 protected:
  // The member's rules.
  bool grows_ = true;
  bool finalWaitsForTimer_ = false;  ///< the final hit also waits hitTimer after the last tick
  bool tickFxAtPoint_ = false;       ///< else at the hit fighter's position
  bool lastTickShowsFinalFx_ = false;
  bool finalAlwaysEnds_ = false;  ///< else (not waitAnimCompleted, false, false)
  bool hitsOnlyAfterLaunch_ = false;

  void ResetSkill();
  void UpdateLinePoint();
  void UpdateLineOffset(float frameTime);
  void Move();
  void CheckHit();
  /// The length of the body before the activation (the template's, from start to tip).
  float templateLength() const;
  /// The member's own frame step before the beam's (a launch in flight returns false).
  virtual bool stepLaunch() { return true; }
  void placeTip(float length);
  void sizeCollider(float length);

 private:
  engine::Vec3 endPointStart_{};
  bool hasEndPointStart_ = false;
};

class SurgeBeam final : public GrowingBeam {
 public:
  std::string typeName() const override { return "SurgeBeam"; }
};

class UltraTovanel final : public GrowingBeam {
 public:
  UltraTovanel();
  engine::SceneObject* tfFx = nullptr;
  void StartSkill(BaseCharacter& owner) override;
  std::string typeName() const override { return "UltraTovanel"; }
};

/// A ball thrown to a point, from which the main body opens; the body keeps its length.
class SurgeTeska : public GrowingBeam {
 public:
  SurgeTeska();
  float timeStartBall = 0.4f;  ///< seconds of the ball's flight
  engine::SceneObject* tfStartBall = nullptr;
  engine::SceneObject* tfMain = nullptr;

  void StartSkill(BaseCharacter& owner) override;
  bool ballArrived() const { return isCheckHitKiBeam; }
  void hashInto(FightHasher& h) const override;
  std::string typeName() const override { return "SurgeTeska"; }

 protected:
  bool stepLaunch() override;
  /// Where the ball flies.
  virtual engine::Vec3 ballTarget() const;
  virtual void arrive();
  engine::Vec3 ballFrom_{}, ballTo_{};
  float ballTime_ = 0;
};

class UltraTeska final : public SurgeTeska {
 public:
  bool targetTop = false;  ///< over the opponent; else level to the screen edge beyond it
  std::string typeName() const override { return "UltraTeska"; }

 protected:
  engine::Vec3 ballTarget() const override;
  void arrive() override;
};

class SkillLighNight final : public BaseSkill {
 public:
  float height = 20;
  engine::SceneObject* startPoint = nullptr;
  engine::SceneObject* endPoint = nullptr;
  LightningBoltPath* lightningBoltPath = nullptr;
  SkillTicks ticks;
  core::HitDataIndexName hitdataIndexName = core::HitDataIndexName::ULTIMATE_MOVE_0;
  core::HitDataIndexName hitDataIndexNameNormal = core::HitDataIndexName::ULTIMATE_MOVE_1;
  core::HitData hitNormal, hitData;
  bool isEndSkill = false;

  void StartSkill(BaseCharacter& owner) override;
  bool CanHitOppenent() override;
  void onDisabled() override;
  void onUpdate() override;
  void hashInto(FightHasher& h) const override;
  std::string typeName() const override { return "SkillLighNight"; }
};

/// A beam of light that grows by `moveSpeed` units a second, hits nothing and never ends by
/// itself: the casting state returns it. Also works as a pooled effect (reset when handed out).
class NeedleBeam final : public BaseSkill, public engine::PoolListener {
 public:
  float height = 6;
  engine::SceneObject* startPoint = nullptr;
  engine::SceneObject* midPoint = nullptr;
  engine::SceneObject* endPoint = nullptr;
  float moveSpeed = 1;
  float midSprWidth = 1, startSprWidth = 0, endSprWidth = 0;
  float currentDistance = 0;
  float moveDirection = 1;
  engine::BoxCollider* boxCollider2D = nullptr;
  engine::ObjectPool* spawnPool = nullptr;
  std::vector<int> hitedId;

  void StartSkill(BaseCharacter& owner) override;
  void ResetSkill();
  void onSpawned(engine::ObjectPool& pool) override;
  void onUpdate() override;
  void hashInto(FightHasher& h) const override;
  std::string typeName() const override { return "NeedleBeam"; }

 private:
  void apply();
};

class UltraBeamKrastel final : public BaseSkill {
 public:
  engine::SceneObject* tfStart = nullptr;
  engine::SceneObject* tfEnd = nullptr;
  engine::LineRenderer* lineRenderer = nullptr;
  engine::BoxCollider* box = nullptr;
  float height = 400;    ///< the ray's length
  float moveSpeed = 1;   ///< sweep, degrees per second
  float delay = 0.6f;    ///< seconds before sweeping
  float delayScale = 0;  ///< seconds before growing in
  float currentSpeed = 0, oppSpeed = 0;
  core::HitData hitData;
  bool isCheckHitKiBeam = false, canHitOp = false, isEndSkill = false;
  float _coolDown = 0;
  float _skillDirect = 1;
  /// Degrees swept since the start or the last clash contact; a full turn ends the skill.
  float sweptSinceContact = 0;

  void StartSkill(BaseCharacter& owner) override;
  void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
  void OppenentPushSpeed(float speed) override { oppSpeed = speed; }
  bool CanHitOppenent() override;
  /// The ray now: from the object along tfStart's up axis, `height` long.
  engine::Vec2 rayDirection() const;

  void onUpdate() override;
  void hashInto(FightHasher& h) const override;
  std::string typeName() const override { return "UltraBeamKrastel"; }

 private:
  void UpdateLine();
  void Move();
  void CheckHit();
  float growElapsed_ = 0;
};

}  // namespace battle
