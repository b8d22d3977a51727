#pragma once
// Skills that hit without a beam body. UltimateMorvel strikes the opponent wherever it stands.
// UltraOrbis is a ball that grows in, then travels toward the opponent ticking while it overlaps
// a fighter. The area ultras test a circle: UltraBrannoc covers the arena for a set time,
// UltraTenrow dashes caster and skill to a point and hits once on the way, UltraVorin carries the
// caster (and, once it has hit, the opponent) across the stage while ticking, and UltraHolvi
// ticks around the standing caster with its record's damage split into five ticks and a rest.
// The timed ones (Brannoc, Tenrow, Vorin) report their end once when their time is up.
#include "battle/skills/base_skill.h"

namespace battle {

class UltimateMorvel final : public BaseSkill {
 public:
  SkillTicks ticks;
  core::HitDataIndexName hitdataIndexName = core::HitDataIndexName::ULTIMATE_MOVE_0;
  core::HitDataIndexName hitDataIndexNameNormal = core::HitDataIndexName::ULTIMATE_MOVE_1;
  core::HitData hitNormal, hitData;
  bool isEndSkill = false;

  void StartSkill(BaseCharacter& owner) override;
  void onUpdate() override;
  void hashInto(FightHasher& h) const override;
  std::string typeName() const override { return "UltimateMorvel"; }
};

class UltraOrbis final : public BaseSkill {
 public:
  float height = 40;  ///< radius of the ball's hit circle
  float moveSpeed = 1;
  bool slowWhenHit = false;
  float slowSpeed = 0;
  float delay = 0.5f;  ///< seconds of growing in
  SkillTicks ticks;
  bool hitStopMove = false;
  core::HitDataIndexName hitdataIndexName = core::HitDataIndexName::ULTRA_MOVE;
  core::HitDataIndexName hitDataIndexNameNormal = core::HitDataIndexName::ULTIMATE_MOVE_LOSE;
  float currentSpeed = 0, oppSpeed = 0;
  core::HitData hitNormal, hitData;
  bool isCheckHitKiBeam = false, canHitOp = false, isEndSkill = false;
  float _coolDown = 0;

  void StartSkill(BaseCharacter& owner) override;
  void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
  void OppenentPushSpeed(float speed) override { oppSpeed = speed; }
  bool CanHitOppenent() override;
  void onUpdate() override;
  void hashInto(FightHasher& h) const override;
  std::string typeName() const override { return "UltraOrbis"; }

 private:
  void Move();
  void CheckHit();
  engine::Vec2 moveDirection_{};
  float growElapsed_ = 0;
};

class UltraBrannoc final : public BaseSkill {
 public:
  static constexpr float kRadius = 300;
  engine::SceneObject* tfFx = nullptr;
  float timeLeft = 2;
  core::HitDataIndexName hitName = core::HitDataIndexName::ULTRA_MOVE;
  core::HitDataIndexName hitNormalName = core::HitDataIndexName::ULTIMATE_MOVE_LOSE;
  SkillTicks ticks;  ///< hitCount and hitTimer; no custom intervals
  core::HitData hitData, hitNormal;
  bool isEndSkill = false;
  float _coolDown = 0;

  void StartSkill(BaseCharacter& owner) override;
  void onUpdate() override;
  void hashInto(FightHasher& h) const override;
  /// The centre of the area.
  engine::Vec3 centre() const;
  std::string typeName() const override { return "UltraBrannoc"; }
};

class UltraTenrow final : public BaseSkill {
 public:
  float height = 60;  ///< radius around the caster
  float speed = 600;  ///< dash, units per second
  float space = 300;  ///< dash length
  core::HitDataIndexName hitName = core::HitDataIndexName::ULTRA_MOVE;
  float currentSpeed = 0, oppSpeed = 0;
  core::HitData hitUnit;
  bool isCheckHitKiBeam = false, canHitOp = false, isEndSkill = false;
  float _coolDown = 0;
  int hitTime = 0;
  double lastHitTime = 0;

  void StartSkill(BaseCharacter& owner) override;
  void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
  void OppenentPushSpeed(float speed) override { oppSpeed = speed; }
  bool CanHitOppenent() override;
  /// The skill's position plus its right axis times `space`, clamped to the stage.
  engine::Vec3 GetTargetPos() const;
  float dashSeconds() const { return dashSeconds_; }
  void onUpdate() override;
  void hashInto(FightHasher& h) const override;
  std::string typeName() const override { return "UltraTenrow"; }

 private:
  engine::Vec3 target_{}, skillFrom_{}, ownerFrom_{};
  float dashSeconds_ = 0, dashElapsed_ = 0;
};

class UltraVorin final : public BaseSkill {
 public:
  static constexpr float kEdgeMargin = 40;
  float height = 60;
  float speed = 300;
  float timeLeft = 1.5f;
  core::HitDataIndexName hitName = core::HitDataIndexName::ULTRA_MOVE;
  core::HitDataIndexName hitNormalName = core::HitDataIndexName::ULTIMATE_MOVE_LOSE;
  SkillTicks ticks;
  float currentSpeed = 0, oppSpeed = 0;
  core::HitData hitData, hitNormal;
  bool isEndSkill = false;
  float _coolDown = 0;
  engine::Vec2 moveDirect{1, 0};

  void StartSkill(BaseCharacter& owner) override;
  void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
  void OppenentPushSpeed(float speed) override { oppSpeed = speed; }
  bool CanHitOppenent() override;
  void onUpdate() override;
  void hashInto(FightHasher& h) const override;
  std::string typeName() const override { return "UltraVorin"; }
};

class UltraHolvi final : public BaseSkill {
 public:
  static constexpr int kShares = 5;  ///< the record's damage is split in five ticks and a rest
  float height = 80;
  float moveSpeed = 1;
  SkillTicks ticks;  ///< hitCount and hitTimer
  core::HitDataIndexName hitName = core::HitDataIndexName::ULTRA_MOVE;
  float delay = 0.4f;
  float currentSpeed = 0, oppSpeed = 0;
  core::HitData hitData;
  bool isCheckHitKiBeam = false, canHitOp = false, isEndSkill = false;
  float _coolDown = 0;
  core::HitData hitNormal, hitEnd;

  void StartSkill(BaseCharacter& owner) override;
  void OwnerPushSpeed(float speed) override { currentSpeed += speed; }
  void OppenentPushSpeed(float speed) override { oppSpeed = speed; }
  bool CanHitOppenent() override;
  void onUpdate() override;
  void hashInto(FightHasher& h) const override;
  /// The tick and end records of a source record: raw `dame` / 5 and the rest.
  static void SplitHitData(const core::HitData& source, core::HitData& tick, core::HitData& end);
  std::string typeName() const override { return "UltraHolvi"; }
};

}  // namespace battle
