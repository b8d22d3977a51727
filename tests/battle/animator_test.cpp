// The skeleton animator bridge: the game's looping rule, and the "Hit" events that arm the hit
// slot and the attack collider.
#include <gtest/gtest.h>

#include "battle/anim/ravenet_animator.h"
#include "battle/fighter/fighters.h"
#include "battle/player/player_control.h"
#include "engine/anim/skeleton.h"
#include "engine/anim/skeleton_data.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace {

using battle::RavenetAnimator;
using Slot = core::HitDataIndexName;

// Builds one fighter in code: a root with the PlayerControl and the animator, BODY below it, and
// under BODY the skeleton object and ATK_COLLIDER. The animations are written inline, so each test
// knows exactly which names carry a "Hit" and when.
class AnimatorBridge : public ::testing::Test {
 protected:
  // The order matters: the skeleton, its data and the collider are in place before OnStart, which
  // is called by hand here. The collider starts inactive, so a test that finds it active knows the
  // animator switched it on.
  AnimatorBridge() {
    auto& root = engine.createObject("Fighter");
    fighter = &root.addComponent<battle::PlayerControl>();
    auto& body = engine.createObject("BODY", &root);
    auto& skeletonObject = engine.createObject("Skeleton", &body);
    skeleton = &skeletonObject.addComponent<engine::AnimatedSkeleton>();
    collider = &engine.createObject("ATK_COLLIDER", &body);
    collider->setActive(false);
    skeleton->setSkeletonData(engine::SkeletonData::parse(engine::Json::parse(R"({
      "name": "probe", "animations": [
        {"name": "run", "duration": 0.6},
        {"name": "idle_3_1", "duration": 1},
        {"name": "Atk_Combo_0", "duration": 0.4, "events": [{"name": "Hit", "time": 0.1}]},
        {"name": "Atk_Combo_3-Holvi", "duration": 0.5, "events": [{"name": "Hit", "time": 0.1}]},
        {"name": "Atk_Combo_1", "duration": 0.4},
        {"name": "Mystery_Swing", "duration": 0.4, "events": [{"name": "Hit", "time": 0.1}]},
        {"name": "Skill_Surge_Trask", "duration": 0.4, "events": [{"name": "Hit", "time": 0.1}]},
        {"name": "Step", "duration": 0.4, "events": [{"name": "Footfall", "time": 0.1}]}]})"),
                                                          "probe"));
    animator = &root.addComponent<RavenetAnimator>();
    skeleton->initialize(true);
    animator->OnStart();
  }
  // Needs an animation of at least 0.4 s with its event at 0.1 s, as the probe data has. Stopping
  // at 0.15 s matters because the animation's end switches the collider off again.
  void playUntilPastEvent(const std::string& name) {
    animator->Play(name);
    driver.runFrames(9);  // 0.15 s: past the events at 0.1 s, before the ends
  }

  // Declared before the driver, which is constructed from it; members are initialized in
  // declaration order.
  engine::Engine engine;
  engine::FixedStepDriver driver{engine};
  battle::PlayerControl* fighter = nullptr;
  engine::AnimatedSkeleton* skeleton = nullptr;
  engine::SceneObject* collider = nullptr;
  RavenetAnimator* animator = nullptr;
};

// hitSlotOf works on the name alone, so no skeleton is needed. The number in a name is not the
// slot's number: Atk_Combo_7 gives ATK_COMBO_2, and a suffix such as "-Holvi" leaves the slot
// unchanged.
TEST(AnimatorHitSlots, EveryAttackAnimationArmsItsSlotAndSkillsArmNothing) {
  const struct {
    const char* animation;
    Slot slot;
  } cases[] = {{"Atk_Combo_0", Slot::ATK_COMBO_1},        {"Atk_Combo_7", Slot::ATK_COMBO_2},
               {"Atk_Combo_2", Slot::ATK_COMBO_3},        {"Atk_Combo_3", Slot::ATK_COMBO_4},
               {"Atk_Combo_3-Holvi", Slot::ATK_COMBO_4},  {"Atk_Strong_1", Slot::SUPER_ATK_1},
               {"Atk_Strong_Dash", Slot::SUPER_ATK_PUSH}, {"Atk_Combo_1", Slot::DASH_ATK},
               {"Atk_Combo_4", Slot::DASH_ATK},           {"Atk_Combo_5", Slot::DASH_ATK},
               {"Counter_prepare", Slot::COUNTER_ATK}};
  for (const auto& c : cases) EXPECT_EQ(RavenetAnimator::hitSlotOf(c.animation), c.slot) << c.animation;
  for (const char* skill : {"Skill_Ultimate_Trask", "Skill_Surge_Trask", "Skill_Ultimate_Holvi",
                            "2Skill_Surge_Darvik4567", "Normal_Skill_Plimbo", "Normal_Skill_Plimbo2"}) {
    // Reset for each name, so one skill's true cannot pass for the next one's.
    bool isSkill = false;
    EXPECT_EQ(RavenetAnimator::hitSlotOf(skill, &isSkill), Slot::NONE) << skill;
    EXPECT_TRUE(isSkill) << skill;
  }
  // An empty result means the name is not listed, which differs from NONE: NONE marks a skill,
  // whose hits arm nothing, while an unlisted name still arms the collider.
  EXPECT_FALSE(RavenetAnimator::hitSlotOf("Push").has_value());
}

TEST_F(AnimatorBridge, AHitEventArmsTheSlotOfItsAnimationAndSwitchesTheColliderOn) {
  playUntilPastEvent("Atk_Combo_3-Holvi");
  EXPECT_EQ(fighter->currentHitDataIndex, Slot::ATK_COMBO_4);
  EXPECT_TRUE(collider->activeSelf());
  // Together with the 9 frames before, 39 frames make 0.65 s, past this animation's 0.5 s.
  driver.runFrames(30);
  EXPECT_FALSE(collider->activeSelf()) << "the animation's end switches it off";
}

// The first attack leaves ATK_COMBO_1 behind, so the test can tell a kept slot from one that was
// never set.
TEST_F(AnimatorBridge, AnUnlistedAnimationKeepsTheSlotButStillArmsTheCollider) {
  playUntilPastEvent("Atk_Combo_0");
  animator->Play("idle_3_1");
  ASSERT_FALSE(collider->activeSelf()) << "another animation starting switches it off";
  engine::LogCapture log;
  playUntilPastEvent("Mystery_Swing");
  EXPECT_EQ(fighter->currentHitDataIndex, Slot::ATK_COMBO_1);
  EXPECT_TRUE(collider->activeSelf());
  EXPECT_TRUE(log.contains("khong co su kien ----------->>Mystery_Swing"));
}

TEST_F(AnimatorBridge, SkillHitsAndOtherEventsChangeNothing) {
  for (const char* name : {"Skill_Surge_Trask", "Step"}) {
    // Neither name maps to this slot, so a skill's NONE written by mistake would show.
    fighter->currentHitDataIndex = Slot::DASH_ATK;
    playUntilPastEvent(name);
    EXPECT_EQ(fighter->currentHitDataIndex, Slot::DASH_ATK) << name;
    EXPECT_FALSE(collider->activeSelf()) << name;
  }
}

// The probe's Atk_Combo_1 has no events and no frame runs after Play, so only Play itself can have
// switched the collider on.
TEST_F(AnimatorBridge, DashAttacksArmFromTheirFirstFrame) {
  animator->Play("Atk_Combo_1");
  EXPECT_TRUE(collider->activeSelf());
}

TEST_F(AnimatorBridge, OnlyIdleAndRunLoopAndPlayingWhatPlaysDoesNotRestartIt) {
  animator->Play("run");
  // 12 frames are 0.2 s, well inside run's 0.6 s, so a restart could not be mistaken for the
  // loop's own wrap.
  driver.runFrames(12);
  auto entry = skeleton->state().current(0);
  animator->Play("run");
  EXPECT_EQ(skeleton->state().current(0), entry) << "not restarted";
  EXPECT_TRUE(entry->loop);
  // An explicit loop flag starts a fresh entry even for the name that is already playing.
  animator->Play("run", false);
  EXPECT_NE(skeleton->state().current(0), entry);
  EXPECT_FALSE(skeleton->state().current(0)->loop);
  EXPECT_DOUBLE_EQ(skeleton->state().current(0)->trackTime, 0);
  animator->Play("Atk_Combo_0");
  EXPECT_FALSE(skeleton->state().current(0)->loop);
  animator->Add("Atk_Combo_0");
  EXPECT_EQ(skeleton->state().queuedCount(0), 0u) << "the playing name is not queued again";
  animator->Add("idle_3_1");
  EXPECT_EQ(skeleton->state().queuedCount(0), 1u);
}

}  // namespace
