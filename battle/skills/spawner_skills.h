#pragma once
// Skills that strike with units (battle/skills/skill_units.h) launched on a timetable: a fan of
// shots from points around the caster (SurgeTovanel, UltraDS, UltraDreb), shots from units built
// into the skill (SurgeCaldor), a shot that rises off screen and comes back as a rain (SurgeDreb),
// bolts falling around the opponent (UltraDarvik), and two-strike combinations whose last strike
// ends the skill (UltraQuessa, UltraQuib). Unit i starts at timeStartAttack + step x i (step: the
// custom interval of unit i, or timeNextAttack). A spawner reports its end once every unit it
// launched is done; disabled, it removes the units that have not run yet.
#include "battle/skills/base_skill.h"
#include "battle/skills/skill_units.h"
#include "engine/random.h"

namespace battle {

class SpawnerSkill : public BaseSkill {
 public:
  core::HitDataIndexName hitName = core::HitDataIndexName::ULTIMATE_MOVE_0;
  core::HitDataIndexName hitNormalName = core::HitDataIndexName::ULTIMATE_MOVE_1;
  float timeStartAttack = 0.3f;
  float timeNextAttack = 0.15f;
  bool useHitTimerCustom = false;
  std::vector<float> hitTimerCustom;
  core::HitData hit, hitNormal, hitUnit;

  void StartSkill(BaseCharacter& owner) override;
  void onDisabled() override;
  void onUpdate() override;
  void hashInto(FightHasher& h) const override;

  /// When unit i starts, seconds after the launch.
  float startTimeOf(int i) const;
  size_t unitsOut() const { return launched_.size(); }

 protected:
  /// Whether the camera focuses on the player's caster and comes back after timeStartAttack.
  bool focusesCamera_ = true;
  bool resetViewAtOnce_ = false;
  bool turnsToOpponent_ = true;
  /// The member's launch, at StartSkill (the rising shot launches later).
  virtual void launch() = 0;
  /// The member's own frame step.
  virtual void stepSpawner() {}
  /// A fresh copy of a unit template at a point, turned to a direction (a root object).
  template <typename U>
  U* copyUnit(const std::string& templatePath, engine::Vec3 point, engine::Vec2 right);
  /// Keeps a unit for the end and the disable sweep.
  void track(SkillUnit& unit, bool builtIn);
  /// Whether every launched unit is done (hit, timed out, landed or gone).
  bool allUnitsDone() const;
  void ResetView();
  engine::Random& fightRandom() const;
  bool launchedAll_ = false;

 private:
  struct Launched {
    engine::Handle<SkillUnit> unit;
    bool builtIn = false;
  };
  std::vector<Launched> launched_;
  float resetViewIn_ = -1;
};

/// Units copied at the caster's launch points, facing the opponent.
class SurgeTovanel : public SpawnerSkill {
 public:
  std::vector<engine::SceneObject*> tfUnits;
  std::string unit;  ///< UltraSkillUnit template
  std::string typeName() const override { return "SurgeTovanel"; }

 protected:
  void launch() override;
  /// The record every unit carries.
  virtual core::HitData unitRecord(int count) const;
  /// Which way unit i faces from its launch point.
  virtual engine::Vec2 unitRight(engine::Vec3 from) const;
};

class UltraDS final : public SurgeTovanel {
 public:
  UltraDS() { hitNormalName = core::HitDataIndexName::ULTIMATE_MOVE_LOSE; }
  bool followOwnerRight = false;
  std::string typeName() const override { return "UltraDS"; }

 protected:
  core::HitData unitRecord(int count) const override;
  engine::Vec2 unitRight(engine::Vec3 from) const override;
};

class UltraDreb final : public SpawnerSkill {
 public:
  std::vector<engine::SceneObject*> tfUnits;
  std::string unit;        ///< the last unit
  std::string unitNormal;  ///< the others
  std::string typeName() const override { return "UltraDreb"; }

 protected:
  void launch() override;
};

/// Units built into the skill, reused on every cast.
class SurgeCaldor final : public SpawnerSkill {
 public:
  SurgeCaldor();
  std::vector<UltraSkillUnit*> units;
  std::string typeName() const override { return "SurgeCaldor"; }

 protected:
  void launch() override;
};

/// A shot rises past the top of the view, then the built-in units rain down on the opponent.
class SurgeDreb final : public SpawnerSkill {
 public:
  SurgeDreb();
  std::vector<UltraSkillUnit*> units;
  engine::SceneObject* tfStart = nullptr;
  float speedStart = 600;  ///< the rising shot, units per second
  bool isAttack = false;
  std::string typeName() const override { return "SurgeDreb"; }
  void hashInto(FightHasher& h) const override;

 protected:
  void launch() override;
  void stepSpawner() override;
};

class UltraDarvik final : public SpawnerSkill {
 public:
  int unitCount = 4;
  std::string unit;  ///< UltraDarvikUnit template
  std::string typeName() const override { return "UltraDarvik"; }

 protected:
  void launch() override;
};

/// Two strikes: one on the opponent at once, the second after `delaySpawnUnit2`; the second's
/// last hit ends the skill.
class TwoStrikeSkill : public BaseSkill {
 public:
  std::string unit1, unit2;  ///< UltraSkillUnit1 templates
  engine::Vec3 unit2Pos{};   ///< the second strike's launch point in the caster's frame
  float unit2Delay = 0;
  float delaySpawnUnit2 = 0.5f;
  core::HitDataIndexName hitdataIndexName = core::HitDataIndexName::ULTRA_MOVE;
  core::HitDataIndexName hitDataIndexNameNormal = core::HitDataIndexName::ULTIMATE_MOVE_LOSE;
  core::HitData hitNormal, hitData;
  engine::Vec2 u2Right{0, -1};
  engine::Handle<UltraSkillUnit1> u1, u2;

  void StartSkill(BaseCharacter& owner) override;
  void OwnerPushSpeed(float) override {}
  void OppenentPushSpeed(float) override {}
  void onDisabled() override;
  void onUpdate() override;
  void hashInto(FightHasher& h) const override;

 protected:
  virtual void prepare(BaseCharacter& owner) = 0;
  virtual engine::Vec2 secondStrikeRight() const = 0;
  virtual void EndSkill();
  void Attack1();
  void Attack2();

 private:
  float attack2In_ = -1;
  bool attack2Done_ = false;
};

class UltraQuessa final : public TwoStrikeSkill {
 public:
  std::string fxEnd;
  std::string typeName() const override { return "UltraQuessa"; }

 protected:
  void prepare(BaseCharacter& owner) override;
  engine::Vec2 secondStrikeRight() const override { return {0, -1}; }
  void EndSkill() override;
};

class UltraQuib final : public TwoStrikeSkill {
 public:
  std::string typeName() const override { return "UltraQuib"; }

 protected:
  void prepare(BaseCharacter& owner) override;
  engine::Vec2 secondStrikeRight() const override { return u2Right; }
};

}  // namespace battle
