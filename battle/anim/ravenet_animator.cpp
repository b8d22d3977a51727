/*
 * Plays a fighter's skeleton animations on track 0 and turns their events into hits. OnStart adds
 * listeners that switch the attack collider on and off and, on a "Hit" event, write the matching
 * hit data slot into the character. The slot is looked up by animation name, so renaming an
 * animation means changing the tables here too. onCreated has to come first, as it finds the
 * character, skeleton and collider the rest relies on. Most methods do nothing without a skeleton.
 */
#include "battle/anim/ravenet_animator.h"

#include <array>
#include <utility>

#include "battle/fight_hash.h"
#include "battle/fighter/base_character.h"
#include "core/game/game_manager.h"
#include "engine/anim/skeleton.h"
#include "engine/log.h"

namespace battle {

using Slot = core::HitDataIndexName;

namespace {
// Names must match exactly, and their numbers do not follow the combo order: Atk_Combo_7 is the
// second hit. Several animations may share a slot, as the three dash attacks do.
constexpr std::array<std::pair<std::string_view, Slot>, 11> kHitSlots{{
    {"Atk_Combo_0", Slot::ATK_COMBO_1},
    {"Atk_Combo_7", Slot::ATK_COMBO_2},
    {"Atk_Combo_2", Slot::ATK_COMBO_3},
    {"Atk_Combo_3", Slot::ATK_COMBO_4},
    {"Atk_Combo_3-Holvi", Slot::ATK_COMBO_4},
    {"Atk_Strong_1", Slot::SUPER_ATK_1},
    {"Atk_Strong_Dash", Slot::SUPER_ATK_PUSH},
    {"Atk_Combo_1", Slot::DASH_ATK},
    {"Atk_Combo_4", Slot::DASH_ATK},
    {"Atk_Combo_5", Slot::DASH_ATK},
    {"Counter_prepare", Slot::COUNTER_ATK},
}};
// Skills hit through their own objects: their "Hit" events arm nothing.
constexpr std::array<std::string_view, 6> kSkillAnimations{"Skill_Ultimate_Trask", "Skill_Surge_Trask",
                                                           "Skill_Ultimate_Holvi", "2Skill_Surge_Darvik4567",
                                                           "Normal_Skill_Plimbo",  "Normal_Skill_Plimbo2"};
// Looks only at the current entry of track 0, not at queued ones.
bool plays(const engine::AnimatedSkeleton& s, std::string_view name) {
  auto entry = s.state().current(0);
  return entry && entry->name() == name;
}
// The dash attacks hit from their first frame.
bool armsAtStart(std::string_view name) {
  return name == "Atk_Combo_1" || name == "Atk_Combo_4" || name == "Atk_Combo_5";
}
}  // namespace

// Has three outcomes: a slot for a listed attack, NONE with skill set to true for a skill, and
// nullopt for an unknown name. The skill pointer may be null.
std::optional<core::HitDataIndexName> RavenetAnimator::hitSlotOf(std::string_view animation, bool* skill) {
  if (skill) *skill = false;
  for (const auto& [name, slot] : kHitSlots)
    if (name == animation) return slot;
  for (auto name : kSkillAnimations)
    if (name == animation) {
      if (skill) *skill = true;
      return Slot::NONE;
    }
  return std::nullopt;
}

void RavenetAnimator::onCreated() {
  if (!mCharacter) mCharacter = getComponent<BaseCharacter>();
  if (!mSkeleton) mSkeleton = object().getComponentInChildren<engine::AnimatedSkeleton>(true);
  if (mSkeleton) starSorting = mSkeleton->sortingOrder();
  if (!mAttackCollider) mAttackCollider = object().findDeepChild(kAttackColliderName);
}

void RavenetAnimator::GetDataAsset(bool isPlayer) {
  if (!mSkeleton) return;
  auto* gm = core::GameManager::I();
  const int id = gm ? (isPlayer ? gm->player() : gm->npc) : 0;
  mSkeleton->setSkeletonDataAsset(std::string(isPlayer ? kPlayersPath : kEnemysPath) + std::to_string(id));
}

void RavenetAnimator::setCollider(bool on) {
  if (mAttackCollider && mAttackCollider->activeSelf() != on) mAttackCollider->setActive(on);
}

// Adds its listeners without looking for earlier ones, so a second call on the same animation
// state would register them twice.
void RavenetAnimator::OnStart() {
  if (!mSkeleton) return;
  if (!mSkeleton->initialized()) mSkeleton->initialize();
  engine::AnimationState& state = mSkeleton->state();
  // Starting an animation other than a dash attack switches the collider off, so an attack that is
  // cut short does not leave it armed.
  state.start.add([this](const engine::TrackEntry& entry) { setCollider(armsAtStart(entry.name())); });
  state.complete.add([this](const engine::TrackEntry&) { setCollider(false); });
  state.event.add([this](const engine::TrackEntry& entry, const engine::SkeletonEventData& event) {
    if (event.name != "Hit") return;
    bool skill = false;
    auto slot = hitSlotOf(entry.name(), &skill);
    // Leaves before the collider is touched, so a skill's event neither arms it nor changes the
    // hit data. An unknown animation is logged and still arms the collider, with the character's
    // previous index kept.
    if (skill) return;
    if (slot) {
      if (mCharacter) mCharacter->currentHitDataIndex = *slot;
    } else {
      engine::log::info("khong co su kien ----------->>" + entry.name());
    }
    setCollider(true);
  });
}

void RavenetAnimator::Play(const std::string& name) {
  if (!mSkeleton) return;
  if (!mSkeleton->initialized()) mSkeleton->initialize();
  // Repeated requests for the running animation are dropped, so a state can call this each frame
  // without restarting it. The overload with a loop flag has no such check and sets the animation
  // anew.
  if (plays(*mSkeleton, name)) return;
  mSkeleton->state().setAnimation(0, name, loops(name));
}

void RavenetAnimator::Play(const std::string& anim, bool loop) {
  if (!mSkeleton) return;
  if (!mSkeleton->initialized()) mSkeleton->initialize();
  mSkeleton->state().setAnimation(0, anim, loop);
}

void RavenetAnimator::Add(const std::string& name) {
  if (!mSkeleton) return;
  if (!mSkeleton->initialized()) mSkeleton->initialize();
  if (plays(*mSkeleton, name)) return;
  mSkeleton->state().addAnimation(0, name, loops(name), 0);
}

// Rebuilds the skeleton so that the new initial skin is used; addEvent then registers the
// listeners again through OnStart.
void RavenetAnimator::ChangeSkin(const std::string& skin, bool addEvent) {
  if (!mSkeleton) return;
  mSkeleton->setInitialSkin(skin);
  mSkeleton->initialize(true);
  if (addEvent) OnStart();
}

void RavenetAnimator::Clear() {
  if (mSkeleton && mSkeleton->initialized()) mSkeleton->state().clearTracks();
}

void RavenetAnimator::UpSorting(bool up) {
  // The offset is taken from the order stored in onCreated, so repeated calls do not add up: from
  // 5, up gives 15 each time and down gives 5.
  if (mSkeleton) mSkeleton->setSortingOrder(up ? starSorting + 10 : starSorting);
}

std::string RavenetAnimator::currentAnimation() const {
  return mSkeleton && mSkeleton->initialized() ? mSkeleton->state().currentAnimationName(0) : std::string();
}

void RavenetAnimator::hashInto(FightHasher& h) const {
  h.add(mAttackCollider && mAttackCollider->activeSelf());
  if (!mSkeleton || !mSkeleton->initialized()) return;
  const engine::AnimationState& state = mSkeleton->state();
  if (auto entry = state.current(0)) {
    h.add(entry->name());
    h.add(entry->trackTime);
    h.add(entry->loop);
  }
  h.add(static_cast<int>(state.queuedCount(0)));
}

}  // namespace battle
