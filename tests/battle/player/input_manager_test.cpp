// The player's input as the states read it: nothing stays latched when input is not read, the
// refused buttons and their notices, the beam and ultra cooldowns, and the KI a fight starts with.
#include "battle/player/input_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/fighter/move_controller.h"
#include "battle/hud/input_note.h"
#include "engine/ui/graphic.h"
#include "tests/support/fight_fixture.h"

namespace {

using battle::ControlFrame;
namespace controls = battle::controls;

// Presses everything at once, both flags of every button included, so a field that survives when
// it should not has been given a value to keep.
ControlFrame everything() {
  ControlFrame f;
  f.axes = {1, 1};
  for (auto& b : f.buttons) b = {true, true};
  f.switchKey = true;
  return f;
}

// Lists the fields one by one. A field added to InputManager has to be added here too, or the test
// below will not notice it staying set.
bool anyField(const battle::InputManager& in) {
  return in.moveX != 0 || in.moveY != 0 || in.attack || in.charge || in.blockPress || in.blockHold || in.ki ||
         in.surge || in.ultra || in.teleport || in.screenTab || in.switchNext;
}

class PlayerInput : public testing_support::FightFixture {
 protected:
  PlayerInput() {
    fight({.heroes = {0, 5}, .enemies = {15}});
    // Far apart, so nothing the presses start reaches the other side.
    player().transform().setPosition({-300, player().transform().position().y, 0});
    arena.npc->transform().setPosition({300, arena.npc->transform().position().y, 0});
    frames(1);  // the HUD starts
  }
  /// The texts of the floating notices shown now.
  std::vector<std::string> notices() {
    std::vector<std::string> out;
    battle::InputNote* note = battle::InputNote::current();
    if (!note || !note->txtNoti) return out;
    // Copies hang beside the template, under its parent. Anything there before a press, the
    // template included if it has that name, is screened out by the caller's earlier count.
    for (engine::SceneObject* o : note->txtNoti->object().parent()->children())
      if (o->name() == "Noti" && !o->destroyPending())
        if (auto* t = o->getComponent<engine::Text>()) out.push_back(t->text());
    return out;
  }
};

TEST_F(PlayerInput, WhenInputIsNotReadEveryFieldReadsFalseOrZero) {
  // A press kept from an earlier frame would repeat in every later one (a combo chaining by
  // itself through a team switch).
  const struct {
    const char* why;
    std::function<void(PlayerInput&)> stopReading;
  } cases[] = {
      {"outside the fighting phase", [](PlayerInput& t) { t.arena.battle->isFighting = false; }},
      {"paused", [](PlayerInput& t) { t.arena.battle->OnPause(); }},
      {"no source", [](PlayerInput& t) { t.player().inputCtr.setSource(nullptr); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    // Undoes what the previous row did to the fight. The row that removes the source comes last.
    arena.battle->OnResume();
    arena.battle->isFighting = true;
    battle::RecordedInput& in = controls();
    in.push(everything());
    // Full KI keeps the buttons that cost it from being refused in the frame that must be read.
    player().setKI(player().maxKI);
    frames(1);
    EXPECT_TRUE(anyField(player().inputCtr)) << "the pressed frame is read";
    // A second full press is waiting when reading stops, so the fields must be cleared although
    // there is input to take.
    in.push(everything());
    c.stopReading(*this);
    frames(1);
    EXPECT_FALSE(anyField(player().inputCtr));
    player().ChangeState(player().states.idleState);
  }
}

// Each row presses its buttons for one frame from idle and compares the notices that frame added.
// A beam is refused silently while it cools or in the air, and two refusals in the same frame
// share one notice.
TEST_F(PlayerInput, RefusedButtonsShowTheirNoticeOnlyWhereTheyApply) {
  const std::string energy = battle::InputManager::kNotEnoughEnergy;
  const std::string level = "The ultimate opens at level 10.";
  const struct {
    const char* why;
    std::vector<std::string_view> buttons;
    float kiShare;
    bool airborne;
    bool ultraUnlocked;
    bool surgeCooling;
    std::vector<std::string> shown;
    bool (*field)(const battle::InputManager&);
  } cases[] = {
      {"beam cooling down", {controls::kSurge}, 1, false, false, true, {}, nullptr},
      {"beam without the energy on the ground",
       {controls::kSurge},
       0,
       false,
       false,
       false,
       {energy},
       nullptr},
      {"beam without the energy in the air", {controls::kSurge}, 0, true, false, false, {}, nullptr},
      {"ultra not unlocked", {controls::kUltra}, 1, false, false, false, {level}, nullptr},
      {"ultra unlocked without the energy", {controls::kUltra}, 0, false, true, false, {energy}, nullptr},
      {"KI blast without the energy", {controls::kKi}, 0, false, false, false, {energy}, nullptr},
      {"KI blast with it",
       {controls::kKi},
       1,
       false,
       false,
       false,
       {},
       [](const battle::InputManager& i) { return i.ki; }},
      {"teleport without the energy", {controls::kTeleport}, 0, false, false, false, {energy}, nullptr},
      {"two refusals, one notice",
       {controls::kKi, controls::kTeleport},
       0,
       false,
       false,
       false,
       {energy},
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    battle::PlayerControl& p = player();
    p.ChangeState(p.states.idleState);
    // Carries out pending destructions now, so leftovers of the previous row are not among the
    // children when counting starts.
    engine.flushDestroys();
    p.setKI(c.kiShare * p.maxKI);
    p.unlockUltra = c.ultraUnlocked;
    battle::InputNote* note = battle::InputNote::current();
    ASSERT_NE(note, nullptr);
    // The clock is set in every row, to five seconds or to nothing, so a cooldown from an earlier
    // row cannot carry over.
    note->coolDownSurge->Active(c.surgeCooling ? 5.0f : 0.0f, c.surgeCooling);
    if (c.airborne) p.moveHandler->setJump(true);
    const size_t before = notices().size();
    ControlFrame f;
    for (auto b : c.buttons) f[b] = {true, true};
    controls().push(f);
    frames(1);
    const std::vector<std::string> now = notices();
    // Only the tail after the old count is compared: with one entry before and two now, just the
    // second is checked. This needs new notices to be added at the end and none to vanish within
    // the frame.
    EXPECT_EQ(std::vector<std::string>(now.begin() + static_cast<long>(before), now.end()), c.shown);
    if (c.field) {
      EXPECT_TRUE(c.field(p.inputCtr));
    }
    // Holds for every row, including those that press other buttons, since none of them may start
    // a beam.
    EXPECT_FALSE(p.inputCtr.surge) << "a refused or cooling beam is not taken";
    seconds(2.5);  // the notices go, the fighter lands
  }
}

// The clock goes from 1 to 0.5, stays there for a whole second while the fight is not live, and
// then needs only 0.6 s more to run out. Had it kept running or been reset, one of these values
// would be off.
TEST_F(PlayerInput, TheBeamCooldownRunsOnlyWhileTheFightIsLive) {
  battle::CoolDownSkill* clock = battle::InputNote::current()->coolDownSurge;
  clock->Active(1.0f, true);
  controls();
  seconds(0.5);
  EXPECT_NEAR(clock->remaining(), 0.5f, 0.02f);
  arena.battle->isFighting = false;
  seconds(1);
  EXPECT_NEAR(clock->remaining(), 0.5f, 0.02f) << "outside the fight it waits";
  arena.battle->isFighting = true;
  seconds(0.6);
  EXPECT_FALSE(clock->Enable());
}

class StartingKi : public testing_support::FightFixture {};

TEST_F(StartingKi, ACampaignFightStartsAtHalfKiTrainingAndTheBoosterAtFull) {
  const struct {
    core::GameMode mode;
    bool booster;
    float share;
  } cases[] = {{core::GameMode::VERSUS, false, 0.5f},
               {core::GameMode::TRANING, false, 1.0f},
               {core::GameMode::VERSUS, true, 1.0f}};
  for (const auto& c : cases) {
    // Mode times ten plus the booster gives each row its own number in a failure message.
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.booster);
    // The booster is set before the arena is built, because building it gives the fighter its KI
    // and uses the booster up.
    gm->BoostKi = c.booster;
    battle::Arena a = battle::buildArena(engine, {.heroes = {0}, .enemies = {15}, .mode = c.mode});
    ASSERT_TRUE(a);
    EXPECT_FLOAT_EQ(a.player->KI(), c.share * a.player->maxKI);
    EXPECT_FALSE(gm->BoostKi) << "a booster lasts one fight";
    // The rows share one engine, so the old fighters and battle must be gone before the next arena
    // is built. Destruction is deferred, hence the flush.
    engine.destroy(&a.player->object());
    engine.destroy(&a.npc->object());
    engine.destroy(&a.battle->object());
    engine.flushDestroys();
  }
}

}  // namespace
