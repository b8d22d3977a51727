#include "battle/in_game_manager.h"

#include "battle/camera/camera_fx_handle.h"
#include "battle/fight_random.h"
#include "battle/fight_state.h"
#include "battle/fighter/base_character.h"
#include "battle/frame_order.h"
#include "battle/map_info.h"
#include "battle/scene_instance.h"
#include "engine/engine.h"
#include "engine/pool/object_pool.h"

namespace battle {

InGameManager::InGameManager() {
  setExecutionOrder(frame_order::kBattleController);
}

InGameManager* InGameManager::current() {
  return SceneInstance<InGameManager>::current();
}

BaseCharacter* InGameManager::Player() const {
  return playerP1.get();
}
BaseCharacter* InGameManager::NPC() const {
  return npcP2.get();
}

void InGameManager::onCreated() {
  SceneInstance<InGameManager>::claim(this);
  core::PlayerFighterView::install(this);
  random_.setSeed(drawFightSeed());  // a set-up that knows its seed reseeds it (seedFight)
  // The battle's effect pool: fighters and skills take their effects from it by name.
  engine::SceneObject& holder = engine().createObject(kEffectPoolObject);
  holder.transform().setPosition({0, 0, 0});
  holder.transform().setLocalScale({1, 1, 1});
  effectPool_ = &holder.addComponent<engine::ObjectPool>(kEffectPoolName);
  isFighting = false;
  hideLoading = false;
  if (!currentMap) currentMap = MapInfo::find(engine());
}

void InGameManager::onDestroyed() {
  core::PlayerFighterView::uninstall(this);
  SceneInstance<InGameManager>::release(this);
}

void InGameManager::onUpdate() {
  if (!pause && isFighting) fightTime += static_cast<float>(engine().time().deltaTime);
}

void InGameManager::LinkFighters(BaseCharacter& player, BaseCharacter& npc) {
  playerP1 = &player;
  npcP2 = &npc;
  player._oppenent = &npc;
  npc._oppenent = &player;
  if (!currentMap) currentMap = MapInfo::find(engine());
  if (auto* camera = CameraFxHandle::current()) camera->SetP(&player.object(), &npc.object());
}

int InGameManager::playerMaxHP() const {
  const BaseCharacter* p = Player();
  return p ? p->maxHP : 0;
}

int InGameManager::playerLevel() const {
  const BaseCharacter* p = Player();
  return p ? p->Level : 0;
}

std::uint64_t InGameManager::StateHash() const {
  return fightStateHash(*this);
}

}  // namespace battle
