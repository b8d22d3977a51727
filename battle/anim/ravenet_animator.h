#pragma once
// A fighter's bridge to the skeletal animation runtime: picks the fighter's skeleton data, plays
// and queues animations with the game's looping rule ("idle_3_1" and "run" loop), swaps skins,
// raises the render order during casts, and turns the skeleton's "Hit" events into the armed hit
// slot and the attack collider that the hit detection uses.
#include <optional>
#include <string>
#include <string_view>

#include "core/fighter/hit_data.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace engine {
class AnimatedSkeleton;
}

namespace battle {

class BaseCharacter;
class FightHasher;

class RavenetAnimator : public engine::Component {
 public:
  static constexpr const char* kPlayersPath = "characters/DataAssets/Players/";
  static constexpr const char* kEnemysPath = "characters/DataAssets/Enemys/";
  static constexpr const char* kAttackColliderName = "ATK_COLLIDER";

  engine::AnimatedSkeleton* mSkeleton = nullptr;
  engine::SceneObject* mAttackCollider = nullptr;
  BaseCharacter* mCharacter = nullptr;
  int starSorting = 0;

  /// The skeleton data of the active fighter id: GameManager.player or .npc.
  void GetDataAsset(bool isPlayer);
  /// Subscribes the start, complete and event callbacks (again after a re-initialise).
  void OnStart();
  /// Plays on track 0 unless that animation already plays; "idle_3_1" and "run" loop.
  void Play(const std::string& name);
  /// Plays with the given loop flag, even when it already plays.
  void Play(const std::string& anim, bool loop);
  /// Queues after the current animation unless that one already has the name.
  void Add(const std::string& name);
  void ChangeSkin(const std::string& skin, bool addEvent);
  void Clear();
  void UpSorting(bool up);

  /// The animation on track 0, or empty.
  std::string currentAnimation() const;
  static bool loops(std::string_view name) { return name == "idle_3_1" || name == "run"; }
  /// The hit slot a "Hit" event arms in an animation: NONE for the skill animations (their
  /// skills hit by themselves), no value for an animation the table does not list.
  static std::optional<core::HitDataIndexName> hitSlotOf(std::string_view animation, bool* skill = nullptr);

  void onCreated() override;
  std::string typeName() const override { return "RavenetAnimator"; }
  void hashInto(FightHasher& h) const;

 private:
  void setCollider(bool on);
};

}  // namespace battle
