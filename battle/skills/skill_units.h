#pragma once
// The small strike objects that spawner skills launch ("units"): UltraSkillUnit travels and hits
// once, UltraSkillUnit1 travels and lands `hitCount` hits with a callback on its last, and
// UltraDarvikUnit falls until it hits or reaches the ground line. Each carries its skill's owner,
// hit record and target mask, waits its start time, then runs; all move by the scaled frame time,
// so they stand still while the fight is paused.
#include <functional>

#include "battle/skills/base_skill.h"

namespace battle {

/// What the three units share: the owner, the record, the mask and the wait before running.
class SkillUnit : public engine::Component, public SkillPart {
 public:
  SkillUnit();
  bool isRuning = false;
  core::HitData hitData;
  engine::LayerMask targetMask = 0;

  BaseCharacter* owner() const { return owner_.get(); }
  /// Has run and stopped (hit, timed out or landed).
  bool finished() const { return finished_; }
  /// Waiting for its start or running.
  bool busy() const { return waiting_ || isRuning; }

  void onEnabled() override;
  void onDisabled() override;
  void onUpdate() override;
  void hashInto(FightHasher& h) const override;

 protected:
  void begin(BaseCharacter& owner, const core::HitData& hit, float startTime, engine::LayerMask mask);
  virtual void Run();
  /// One running frame.
  virtual void step() = 0;
  /// Stops running for good.
  void stop();
  void destroySelf();
  float dt() const;
  /// The first fighter hitbox in a circle (KI blasts in it are erased), or null.
  BaseCharacter* firstFighterIn(engine::Vec2 centre, float radius, engine::Vec3& point);
  void spawnFx(const std::string& templatePath, engine::Vec3 point) const;

 private:
  engine::Handle<BaseCharacter> owner_;
  float startIn_ = 0;
  bool waiting_ = false;
  bool finished_ = false;
  std::vector<engine::PhysicsHit> hits_;
};

class UltraSkillUnit final : public SkillUnit {
 public:
  float height = 20;  ///< radius
  float speed = 500;  ///< units per second
  float timeLeft = 2;
  bool initActive = false;  ///< the visible part shows while waiting
  engine::SceneObject* objMain = nullptr;
  engine::Vec3 lockMainEuler{};  ///< degrees
  bool islockFlip = false;
  bool skipDestroy = false;  ///< hide instead of destroying (units built into a skill)
  float _timeLeft = 0;

  void Init(BaseCharacter& owner, const core::HitData& hit, float startTime, engine::LayerMask mask);
  void OnHide();
  void hashInto(FightHasher& h) const override;
  std::string typeName() const override { return "UltraSkillUnit"; }

 protected:
  void Run() override;
  void step() override;
};

class UltraSkillUnit1 final : public SkillUnit {
 public:
  float height = 30;
  float speed = 400;
  bool slowWhenHit = false;
  float slowSpeed = 0;
  float timeLeft = 2;
  int hitCount = 1;
  float hitTimer = 0.15f;
  float _timeLeft = 0;
  double lastHitTime = 0;
  float currenSpeed = 0;
  int hitTime = 0;
  std::function<void()> OnEndHit;
  StateID curentState = StateID::NullStateID;

  void Init(BaseCharacter& owner, const core::HitData& hit, float startTime, engine::LayerMask mask,
            std::function<void()> onEndHit);
  /// With more than one hit, a record of its own whose damage is the share of one hit.
  void SetHitData(const core::HitData& h);
  void hashInto(FightHasher& h) const override;
  std::string typeName() const override { return "UltraSkillUnit1"; }

 protected:
  void step() override;
};

class UltraDarvikUnit final : public SkillUnit {
 public:
  float height = 24;
  float speed = 700;  ///< downward, units per second

  void Init(BaseCharacter& owner, const core::HitData& hit, float startTime, engine::LayerMask mask);
  std::string typeName() const override { return "UltraDarvikUnit"; }

 protected:
  void step() override;
};

}  // namespace battle
