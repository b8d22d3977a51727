#pragma once
// The battle controller: the one place a fight's state is reached from. It owns the fight's
// generator (seeded explicitly at set-up), the fight clock and phase flags, the battle's effect
// pool "InGameEffect" and the links to the two fighters, the camera and the stage; the state
// hash of a frame is computed from here.
//
// The scene set-up, intro, knock-out routing and end of the battle build on this controller.
#include <cstdint>

#include "core/fighter/player_fighter.h"
#include "core/util/singleton.h"
#include "engine/handle.h"
#include "engine/random.h"

namespace engine {
class ObjectPool;
}

namespace battle {

class BaseCharacter;
class MapInfo;

class InGameManager : public core::SingletonMono<InGameManager>, public core::PlayerFighterView {
 public:
  static constexpr const char* kEffectPoolName = "InGameEffect";
  static constexpr const char* kEffectPoolObject = "InGameEffectPool";
  static inline int sMaxReborn = 1;

  InGameManager();

  MapInfo* currentMap = nullptr;
  engine::Handle<BaseCharacter> npcP2;
  engine::Handle<BaseCharacter> playerP1;
  bool isMute = false;
  int RebornCounter = 0;
  bool isFighting = false;   ///< the fight is live: clock, input, AI and pause work
  bool hideLoading = false;  ///< the camera follows the fighters only once set
  float fightTime = 0;       ///< seconds of live fighting, scaled time
  bool pause = false;

  BaseCharacter* Player() const;
  BaseCharacter* NPC() const;

  /// The fight's own generator: every draw of fight logic comes from here.
  engine::Random& random() { return random_; }
  const engine::Random& random() const { return random_; }
  /// Seeds the generator for a new fight (see drawFightSeed for where a seed comes from).
  void seedFight(std::uint64_t seed) { random_.setSeed(seed); }

  /// Links two built fighters as each other's opponent and frames them with the camera.
  void LinkFighters(BaseCharacter& player, BaseCharacter& npc);
  engine::ObjectPool* effectPool() const { return effectPool_.get(); }

  /// The hash of everything that makes up the fight now (see fight_state.h).
  std::uint64_t StateHash() const;

  // --- the player fighter as the enemy formulas see it ---------------------------------------
  int playerMaxHP() const override;
  int playerLevel() const override;

  /// The live controller of the scene, or null (never creates one).
  static InGameManager* current();

  void onCreated() override;
  void onUpdate() override;
  void onDestroyed() override;
  std::string typeName() const override { return "InGameManager"; }

 private:
  engine::Random random_{1};
  engine::Handle<engine::ObjectPool> effectPool_;
};

}  // namespace battle
