#pragma once
// A fighter's visual effects, all taken from the battle's pool "InGameEffect": energy auras,
// landing and running dust, smoke, block sparks, the member-switch flash and every template the
// states and skills register; the after-image trail switch; the rank aura behind a fighter; the
// full-screen skill highlight; and two behaviours of pooled effect templates.
#include <string>
#include <vector>

#include "core/tables/currency_type.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/pool/object_pool.h"

namespace engine {
class AnimatedSkeleton;
class Image;
class Canvas;
class UiSkeleton;
}  // namespace engine
namespace shell {
class AudioHandle;
}

namespace battle {

/// An effect template and where it appears, in the body root's local frame.
struct FighterEffectItem {
  std::string prefab;  ///< template path; empty: none
  engine::Vec3 offset{};
  bool has() const { return !prefab.empty(); }
};

class FighterEffectSpam : public engine::Component {
 public:
  static constexpr const char* kPointName = "SpamEffPoint";

  FighterEffectItem auraPrefab;
  FighterEffectItem chargeKiGround1Prefab, chargeKiGround2Prefab;
  FighterEffectItem tranformAuraPrefab;
  FighterEffectItem superAuraFx;
  FighterEffectItem jumpFXPrefab;
  FighterEffectItem moveFXPrefab;
  FighterEffectItem smokeFXPrefab;
  FighterEffectItem groundSmash;
  FighterEffectItem blockFxPrefab;
  FighterEffectItem fxChangeHero;
  engine::Vec3 effectScaleSize{1, 1, 1};

  void Init();
  /// Registers a template with the pool once; `limit` is not used.
  void AddNewPrefab(const std::string& templatePath, int preload, int limit);
  engine::SceneObject* SpawnPrefab(const std::string& templatePath);
  void DespawnPrefab(engine::SceneObject* instance);
  void DespawnPrefabs(std::vector<engine::SceneObject*>& instances);

  void ShowAura(bool show, engine::Color color);
  void ShowAuraTranform(bool show, engine::Color color);
  void ActiveSuperAuraFX();
  void SpawnJumpFX();
  void SpawnMoveFX(bool flipX);
  void SpawnSmokeFX();
  void SpawnBlockFX(engine::Vec3 position, engine::Vec2 right);
  void SpawnFxChangeHero(engine::Vec3 position);
  void SpawnGroundSmashFX() {}
  void SetBodySize(engine::Vec3) {}
  engine::Vec3 CalculatorSpawnPosition(engine::Vec3 offset);

  engine::ObjectPool* effectPool() const { return effectPool_.get(); }
  const std::vector<engine::SceneObject*>& objectSpawn() const { return objectSpawn_; }

  std::string typeName() const override { return "FighterEffectSpam"; }

 private:
  engine::SceneObject* spawnAt(const FighterEffectItem& item);
  void showAuraOf(const FighterEffectItem& item, bool show, engine::Color color, bool withSound);

  engine::Handle<engine::ObjectPool> effectPool_;
  engine::SceneObject* _trans = nullptr;
  engine::SceneObject* _spriteTrans = nullptr;
  engine::SceneObject* _tmpTrans = nullptr;
  shell::AudioHandle* audioHandle_ = nullptr;
  std::vector<engine::SceneObject*> objectSpawn_;
};

/// The after-image trail of the fighter's skeleton.
class GhostEffect : public engine::Component {
 public:
  engine::AnimatedSkeleton* skeletonGhost = nullptr;
  /// Turns the trail on (the colour is not applied).
  void RunGhostFx(engine::Color color);
  void StopGhostFx();
  void SetSprSortingOrder(int) {}
  bool running() const;
  std::string typeName() const override { return "GhostEffect"; }
};

/// The rank aura skeleton behind a fighter (also on menu screens).
class FxHero : public engine::Component {
 public:
  engine::AnimatedSkeleton* skeleton = nullptr;
  std::vector<std::string> anim_rank;  ///< one animation per rank
  void OnShow(core::ERank rank);
  std::string typeName() const override { return "FxHero"; }
};

/// The highlight skeleton and background of an ultimate's full-screen overlay.
class HighLightSkill : public engine::Component {
 public:
  engine::UiSkeleton* highlightSkeleton = nullptr;
  std::string anim;       ///< the player's highlight
  std::string anim_boss;  ///< the NPC's highlight
  engine::Image* imgBG = nullptr;
  std::vector<std::string> sprites_bg;  ///< player background, NPC background
  void OnShowFx(bool isPlayer);
  std::string typeName() const override { return "HighLightSkill"; }
};

/// The full-screen overlay shown while an ultimate or ultra is cast.
class FxSkill : public engine::Component {
 public:
  HighLightSkill* hlSkill = nullptr;
  engine::Canvas* myCanvas = nullptr;
  void OnShow(bool isPlayer);
  void onStarted() override;
  std::string typeName() const override { return "FxSkill"; }
};

/// Moves its object along a direction every frame.
class AutoMoveFX : public engine::Component {
 public:
  AutoMoveFX();
  engine::Vec3 moveDirection{1, 0, 0};
  float speed = 0;
  void onUpdate() override;
  std::string typeName() const override { return "AutoMoveFX"; }
};

/// Asks the pool to take its instance back `lifeTime` seconds after it was handed out.
class AutoDestroyFX : public engine::Component, public engine::PoolListener {
 public:
  float lifeTime = 1;
  void onSpawned(engine::ObjectPool& pool) override;
  std::string typeName() const override { return "AutoDestroyFX"; }
};

}  // namespace battle
