#pragma once
// A fighter's tuning asset: base numbers (HP, defence, speeds, cool-downs), colours, the records
// that drive each fighter state and skill, its hit records and sounds, and the formulas that turn
// the base numbers into a hero's or an enemy's values in a fight and in the menus.
//
// Assets live under "CharacterInfo/Hero/" + a hero's level-data name and "CharacterInfo/AI_" +
// the first level-data item of an enemy row. Every fight works on its own copy.
#include <memory>
#include <string>
#include <vector>

#include "core/fighter/asset_fields.h"
#include "core/fighter/hit_data.h"
#include "engine/json.h"
#include "engine/math.h"

namespace engine {
class Resources;
}

namespace core {

/// A template spawned at a time of a state: `timeCreate` seconds after entry, at `offset` in the
/// caster's local frame; an instance that is not `isAutoDestroy` goes back to the pool when the
/// state ends. An empty `prefab` spawns nothing.
struct TimedSpawn {
  std::string prefab;
  float timeCreate = 0;
  engine::Vec3 offset{};
  bool isAutoDestroy = true;
};
using Projectile = TimedSpawn;
using ParticleEffect = TimedSpawn;

/// One combo hit.
struct AtkStateData {
  std::string animATK_0 = "Atk_Combo_0";
  std::string animATK_1 = "Atk_Combo_7";
  std::string animATK_2 = "Atk_Combo_2";
  std::string animATK_3 = "Atk_Combo_3";
  float spdMax = 0;  ///< lunge speed at entry, units per second
  SoundIndex atkSound = SoundIndex::None;
  float friction = 0;    ///< lunge slow-down per second
  float moveTime = 0;    ///< lunge duration, s
  float endTime = 0;     ///< state length, s
  float changeTime = 0;  ///< from then on the next input is taken, s
  /// The animation of combo hit `comboIndex` (0 to 3; 3 and beyond: the last).
  const std::string& animATK(int comboIndex) const {
    switch (comboIndex) {
      case 0:
        return animATK_0;
      case 1:
        return animATK_1;
      case 2:
        return animATK_2;
      default:
        return animATK_3;
    }
  }
};

struct ChargeEnergyData {
  float recoverySpd = 0;   ///< KI per second
  float waitTime = 0;      ///< delay before charging starts, s
  float tranformTime = 0;  ///< delay after a power-up, s
};

struct CounterStateData {
  float spd = 0;
  float moveTime = 0;
  float friction = 0;     ///< speed factor per frame
  float endTime = 0;      ///< length of a counter that never fired, s
  float counterTime = 0;  ///< length after the counter fired, s
  std::vector<Projectile> projectile;
  std::vector<ParticleEffect> particleFx;
};

struct DashStateData {
  float waitTime = 0;    ///< time before the teleport lands, s
  float changeTime = 0;  ///< the enemy's dash asks its AI from then until endTime
  float endTime = 0;
  float kiCost = 0;
};

struct NormalMoveData {
  Projectile projectile;
  ParticleEffect particleFx;
  std::string anim0 = "Normal_Skill_0";
  std::string anim1 = "Normal_Skill_1";
  float endTime = 0;
  float kiCost = 0;
};

/// What the two upper skill tiers share (the beam and the ultra).
struct SkillMoveData {
  bool useDataWithRankUp = false;  ///< pick animation, skill entry and prepare effect by rank-ups
  bool isUpSorting = false;        ///< draw the caster above other sprites during the cast
  Projectile projectile;
  std::vector<Projectile> projectiles;
  std::vector<ParticleEffect> prepareFx;
  std::vector<ParticleEffect> auraFx;
  std::string anim;
  std::vector<std::string> anims;
  float endTime = 0;
  float chargeEnergyTime = 0;  ///< the window in which the caster can be dash-attacked, s
  float pushSpeed = 0;
  float kiCost = 0;
  bool flash = false;  ///< move next to the opponent before the skill is spawned
  float flashDelta = 10;
  float zoomSize = 0;
  float viewSize = 0;
  bool hasRanger = false;  ///< the NPC casts only within `ranger` of the opponent
  float ranger = 0;
};

/// The beam skill (the "SURGE" button).
struct UltimateMoveData : SkillMoveData {
  UltimateMoveData() { anim = "Skill_Ultimate_1"; }
  float flashTime = 0;  ///< glide time of the flash (0: instant)
};

/// The ultra skill (the "ULTRA" button).
struct UltraMoveData : SkillMoveData {
  bool rightProjectile = false;  ///< turn the skill object to the caster's facing
};

struct SuperMoveData {
  SoundIndex pushSound = SoundIndex::None;
  SoundIndex atkSound = SoundIndex::None;
  float moveTime = 0;
  float endMoveTime = 0;
  float endAtkTime = 0;
  float spdMax = 0;
  float friction = 0;
};

class CharacterInfo {
 public:
  static constexpr const char* kHeroFolder = "CharacterInfo/Hero/";
  static constexpr const char* kEnemyPrefix = "CharacterInfo/AI_";

  std::string fighterName;
  int ID = 0;  ///< hero id whose saved progress, features and damage rules the hero formulas use
  std::string animatorController;
  int maxHP = 0;
  int def = 0;
  float coolDownSurge = 5;
  float coolDownUltra = 10;
  engine::Vec2 moveSpd{};
  engine::Color kiColor = engine::Color::white();
  engine::Color ghostColor = engine::Color::white();
  std::string animIdle = "idle_3_1";
  NormalMoveData normalMoveData;
  UltimateMoveData ultimateMoveData;
  UltraMoveData ultraMoveData;
  SuperMoveData superMoveData;
  ChargeEnergyData chargeEnergyData;
  std::vector<AtkStateData> atkData;
  CounterStateData counterStateData;
  DashStateData dashStateData;
  std::vector<HitData> hitDataList;
  /// The fighter's sounds as authored: entries the shell's fighter sound player reads.
  std::vector<engine::Json> soundData;

  // --- hero side (level: the hero's saved, 0-based level) -------------------------------------
  int getMaxHP(int level) const;
  int getMaxHP_NextRank(int level) const;
  float getMaxKI() const;
  float getMoveSpeed_X(int level) const;
  float getMoveSpeed_Y(int level) const;
  int totalMoveSpeed(int level) const;
  int totalDamage(int level) const;
  int totalDamage_NextRank(int level) const;
  float getCoolDownSurge(int) const { return coolDownSurge; }
  float getCoolDownUltra(int) const { return coolDownUltra; }

  // --- enemy side -----------------------------------------------------------------------------
  int getMaxHP_NPC() const;
  float getMaxKI_NPC() const;
  float getMoveSpeed_X_NPC() const;
  float getMoveSpeed_Y_NPC() const;
  int totalMoveSpeed_NPC() const;
  int totalDamage_NPC() const;

  /// The first hit record of a slot, or null.
  const HitData* FindHitData(HitDataIndexName index) const;

  // --- the asset --------------------------------------------------------------------------------
  static std::string HeroAssetPath(const std::string& levelData) { return kHeroFolder + levelData; }
  static std::string EnemyAssetPath(const std::string& levelDataItem) { return kEnemyPrefix + levelDataItem; }
  /// Reads one asset; every fault is appended to `errors` with its member path (the record keeps
  /// its defaults there).
  static std::shared_ptr<CharacterInfo> Parse(const engine::Json& json, std::vector<std::string>& errors);
  /// A fresh record of the asset at `path` (a fight owns its copy); null and a warning when it is
  /// missing; faults inside it are logged as warnings with the path.
  static std::shared_ptr<CharacterInfo> LoadCopy(engine::Resources& resources, const std::string& path);

 private:
  int heroMaxHP(int level, int rankUps, bool logTalent) const;
};

void visitFields(FieldVisitor& v, TimedSpawn& r);
void visitFields(FieldVisitor& v, AtkStateData& r);
void visitFields(FieldVisitor& v, ChargeEnergyData& r);
void visitFields(FieldVisitor& v, CounterStateData& r);
void visitFields(FieldVisitor& v, DashStateData& r);
void visitFields(FieldVisitor& v, NormalMoveData& r);
void visitFields(FieldVisitor& v, UltimateMoveData& r);
void visitFields(FieldVisitor& v, UltraMoveData& r);
void visitFields(FieldVisitor& v, SuperMoveData& r);
void visitFields(FieldVisitor& v, CharacterInfo& r);

}  // namespace core
