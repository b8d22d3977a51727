/*
 * Spawns, places and takes back a fighter's effects, mostly through the shared effect pool. Init
 * has to run first: until it has found the pool, SpawnPrefab returns null and the pooled effects
 * do not appear. Offsets become world positions through a helper object under the fighter's first
 * child. Auras are remembered until they are hidden, while the other spawned effects are not
 * tracked here. The small components at the end drive skeleton animations, the after-image,
 * sorting, movement and timed removal.
 */
#include "battle/fx/fighter_effects.h"

#include "battle/frame_order.h"
#include "battle/in_game_manager.h"
#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/templates/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "shell/audio/audio_handle.h"

namespace battle {

namespace {
/// Tints an effect instance: its sprites and particles take the colour.
void tint(engine::SceneObject& o, engine::Color color) {
  for (auto* s : o.getComponentsInChildren<engine::SpriteRenderer>(true)) s->setColor(color);
  for (auto* p : o.getComponentsInChildren<engine::ParticleSystem>(true)) p->color = color;
}
}  // namespace

void FighterEffectSpam::Init() {
  objectSpawn_.clear();
  audioHandle_ = getComponent<shell::AudioHandle>();
  _trans = object().child(0);
  _spriteTrans = _trans ? _trans->find("SPRITE") : nullptr;
  // The helper sits at the child's origin with unit scale, so an offset written to it takes on the
  // child's position, turn and scale. A repeated Init keeps the existing one.
  if (_trans && !_tmpTrans) {
    _tmpTrans = &engine().createObject(kPointName, _trans);
    _tmpTrans->transform().setLocalPosition({0, 0, 0});
    _tmpTrans->transform().setLocalScale({1, 1, 1});
  }
  effectPool_ = engine::ObjectPool::find(engine(), InGameManager::kEffectPoolName);
  // Nothing is preloaded. superAuraFx is not in the list because ActiveSuperAuraFX instantiates it
  // outside the pool.
  for (const FighterEffectItem* item :
       {&auraPrefab, &tranformAuraPrefab, &chargeKiGround1Prefab, &chargeKiGround2Prefab, &jumpFXPrefab,
        &smokeFXPrefab, &moveFXPrefab, &groundSmash, &blockFxPrefab, &fxChangeHero})
    if (item->has()) AddNewPrefab(item->prefab, 0, 0);
}

void FighterEffectSpam::AddNewPrefab(const std::string& templatePath, int preload, int) {
  engine::ObjectPool* pool = effectPool_.get();
  // The pool is shared, so another fighter may already have added the same template.
  if (!pool || templatePath.empty() || pool->hasTemplate(templatePath)) return;
  pool->addTemplate(templatePath, preload, 0);
}

// The instance appears at this component's position, and callers move it afterwards. Null means no
// pool or an empty path, among other failures, so they test it first.
engine::SceneObject* FighterEffectSpam::SpawnPrefab(const std::string& templatePath) {
  engine::ObjectPool* pool = effectPool_.get();
  if (!pool || templatePath.empty()) return nullptr;
  return pool->spawn(templatePath, transform().position());
}

void FighterEffectSpam::DespawnPrefab(engine::SceneObject* instance) {
  if (auto* pool = effectPool_.get(); pool && instance) pool->despawn(instance);
}

void FighterEffectSpam::DespawnPrefabs(std::vector<engine::SceneObject*>& instances) {
  for (auto* i : instances) DespawnPrefab(i);
}

// Moves the shared helper, so its position holds only until the next call. With the child at x 100
// and mirrored by a scale of -1, an offset of 10 gives 90; the fallback without a helper ignores
// the mirroring and simply adds the offset.
engine::Vec3 FighterEffectSpam::CalculatorSpawnPosition(engine::Vec3 offset) {
  if (!_tmpTrans) return transform().position() + offset;
  _tmpTrans->transform().setLocalPosition(offset);
  return _tmpTrans->transform().position();
}

engine::SceneObject* FighterEffectSpam::spawnAt(const FighterEffectItem& item) {
  if (!item.has()) return nullptr;
  engine::SceneObject* fx = SpawnPrefab(item.prefab);
  if (fx) fx->transform().setPosition(CalculatorSpawnPosition(item.offset));
  return fx;
}

// Showing adds one instance to objectSpawn_; hiding returns everything in that list to the pool
// and ignores the item and colour.
void FighterEffectSpam::showAuraOf(const FighterEffectItem& item, bool show, engine::Color color,
                                   bool withSound) {
  if (show) {
    // The sounds start before the spawn, so they play even when no effect instance is available.
    // The loop runs on until a hide call with sound stops it.
    if (withSound && audioHandle_) {
      audioHandle_->PlaySound(core::SoundIndex::KI_CHARGE_START);
      audioHandle_->PlaySound(core::SoundIndex::KI_CHARGE_LOOP);
    }
    engine::SceneObject* fx = SpawnPrefab(item.prefab);
    if (!fx) return;
    tint(*fx, color);
    if (_spriteTrans) fx->transform().setPosition(_spriteTrans->transform().position());
    if (_trans) fx->transform().setRotation(_trans->transform().rotation());
    const engine::Vec3 s = fx->transform().localScale();
    // The fighter's factor multiplies the scale the instance already has, axis by axis: 2 with a
    // factor of 1.5 becomes 3.
    fx->transform().setLocalScale(
        {s.x * effectScaleSize.x, s.y * effectScaleSize.y, s.z * effectScaleSize.z});
    objectSpawn_.push_back(fx);
    return;
  }
  if (withSound && audioHandle_) audioHandle_->StopSoundSmooth(core::SoundIndex::KI_CHARGE_LOOP);
  DespawnPrefabs(objectSpawn_);
  objectSpawn_.clear();
}

void FighterEffectSpam::ShowAura(bool show, engine::Color color) {
  showAuraOf(auraPrefab, show, color, true);
}

// Silent, but it shares objectSpawn_ with ShowAura, so hiding either aura removes the instances of
// both.
void FighterEffectSpam::ShowAuraTranform(bool show, engine::Color color) {
  showAuraOf(tranformAuraPrefab, show, color, false);
}

void FighterEffectSpam::ActiveSuperAuraFX() {
  if (!superAuraFx.has() || !_trans) return;
  // A copy of its own, not pooled: it stays on the fighter.
  engine::SceneObject* fx = engine::Templates::of(engine()).instantiate(superAuraFx.prefab, _trans);
  if (!fx) return;
  // The offset is resolved once, here; afterwards the effect follows the fighter as a child of
  // _trans.
  fx->transform().setPosition(CalculatorSpawnPosition(superAuraFx.offset));
  if (_tmpTrans) fx->transform().setRotation(_tmpTrans->transform().rotation());
  const engine::Vec3 s = fx->transform().localScale();
  fx->transform().setLocalScale({s.x * effectScaleSize.x, s.y * effectScaleSize.y, s.z * effectScaleSize.z});
}

void FighterEffectSpam::SpawnJumpFX() {
  if (audioHandle_) audioHandle_->PlaySound(core::SoundIndex::JUMP);
  spawnAt(jumpFXPrefab);
}

void FighterEffectSpam::SpawnMoveFX(bool flipX) {
  // The flip is written for false as well as true, because a pooled instance may still carry the
  // one from its last use.
  if (engine::SceneObject* fx = spawnAt(moveFXPrefab))
    for (auto* s : fx->getComponentsInChildren<engine::SpriteRenderer>(true)) s->setFlipX(flipX);
}

void FighterEffectSpam::SpawnSmokeFX() {
  spawnAt(smokeFXPrefab);
}

// Uses the caller's position as it is, without the item's offset, and turns the effect so that its
// right axis matches the given direction.
void FighterEffectSpam::SpawnBlockFX(engine::Vec3 position, engine::Vec2 right) {
  if (!blockFxPrefab.has()) return;
  if (engine::SceneObject* fx = SpawnPrefab(blockFxPrefab.prefab)) {
    fx->transform().setPosition(position);
    fx->transform().setRight(right);
  }
}

void FighterEffectSpam::SpawnFxChangeHero(engine::Vec3 position) {
  if (!fxChangeHero.has()) return;
  if (engine::SceneObject* fx = SpawnPrefab(fxChangeHero.prefab)) fx->transform().setPosition(position);
}

// ------------------------------------------------------------------------- small effects

void GhostEffect::RunGhostFx(engine::Color) {
  if (skeletonGhost) skeletonGhost->setAfterImage(true);
}

void GhostEffect::StopGhostFx() {
  if (skeletonGhost) skeletonGhost->setAfterImage(false);
}

bool GhostEffect::running() const {
  return skeletonGhost && skeletonGhost->afterImage();
}

// A rank outside the table, or one with an empty name, leaves the current animation running. A
// negative rank becomes a huge index in the cast and fails the same test.
void FxHero::OnShow(core::ERank rank) {
  if (!skeleton) return;
  const auto i = static_cast<size_t>(rank);
  if (i >= anim_rank.size() || anim_rank[i].empty()) return;
  // The skeleton may not have been set up yet, and its animation state is needed on the next line.
  if (!skeleton->initialized()) skeleton->initialize();
  skeleton->state().setAnimation(0, anim_rank[i], true);
}

void HighLightSkill::OnShowFx(bool isPlayer) {
  if (highlightSkeleton) {
    // The skeleton is initialised again on each show, before the animation is set, and the
    // animation then plays once without looping.
    highlightSkeleton->initialize(true);
    const std::string& name = isPlayer ? anim : anim_boss;
    if (!name.empty()) highlightSkeleton->state().setAnimation(0, name, false);
  }
  engine::log::info(std::string("isplayer: ") + (isPlayer ? "True" : "False"));
  // Entry 0 is the player's background and entry 1 the other side's; if the list is too short, the
  // image keeps its sprite.
  const size_t i = isPlayer ? 0 : 1;
  if (imgBG && i < sprites_bg.size()) imgBG->sprite = sprites_bg[i];
}

void FxSkill::onStarted() {
  if (myCanvas) {
    // The override makes the order of 100 count for this canvas itself instead of the order of its
    // parent canvas.
    myCanvas->overrideSorting = true;
    myCanvas->sortOrder = 100;
  }
}

void FxSkill::OnShow(bool isPlayer) {
  // The object is switched on before the highlight starts, so the animation does not begin on an
  // inactive object.
  object().setActive(true);
  if (hlSkill) hlSkill->OnShowFx(isPlayer);
}

AutoMoveFX::AutoMoveFX() {
  setExecutionOrder(frame_order::kEffect);
}

void AutoMoveFX::onUpdate() {
  // Speed is per second, so the path does not depend on the frame rate: 300 along a unit direction
  // for 0.02 s moves 6 units.
  transform().translate(moveDirection * (speed * static_cast<float>(engine().time().deltaTime)));
}

// The countdown starts with each spawn from a pool, so a reused instance gets its full lifeTime
// again.
void AutoDestroyFX::onSpawned(engine::ObjectPool& pool) {
  pool.despawn(&object(), lifeTime);
}

}  // namespace battle
