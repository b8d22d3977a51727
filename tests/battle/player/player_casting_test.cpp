// The player's beam and ultra casting states and its strong rush on the shipped tuning: a whole
// cast with its cooldown, camera and overlay; the cooldown's floor; the glide that spawns one
// skill and none once the state is left; the push button and the lose hits; a clash end to end
// against the NPC's beam; and the rush's decay and what counts as its connection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "battle/ai/ai_control.h"
#include "battle/camera/camera_fx_handle.h"
#include "battle/fx/fighter_effects.h"
#include "battle/hud/in_game_gui.h"
#include "battle/hud/input_note.h"
#include "battle/in_game_manager.h"
#include "battle/input/controls.h"
#include "battle/npc/npc_control.h"
#include "battle/npc/npc_states.h"
#include "battle/player/player_control.h"
#include "battle/player/player_states.h"
#include "battle/skills/beam_skills.h"
#include "core/game/map_selection.h"
#include "core/game/tutorial_state.h"
#include "tests/support/rush_check.h"
#include "tests/support/skill_fixture.h"

namespace {

using battle::PlayerSkillMoveState;
using battle::StateID;
using core::HitDataIndexName;

constexpr int kIronSentinel = 19;  ///< an enemy with a growing beam

// Places the two fighters 240 apart with KI enough for either tier. Hits on each side are logged
// by the base fixture, and the helpers below pick the state, record and clock that belong to a
// tier.
class PlayerCasting : public testing_support::SkillFixture {
 public:
  PlayerCasting() : SkillFixture(kIronSentinel) {
    const float y = player().transform().position().y;
    player().transform().setPosition({-120, y, 0});
    arena.npc->transform().setPosition({120, y, 0});
    player().maxKI = 400;
    // A HUD without a push button gets a plain object in its place; otherwise the button could not
    // be seen to appear in the clash tests.
    if (battle::InGameGUI* gui = battle::InGameGUI::current(); gui && !gui->pushBtn)
      gui->pushBtn = &engine.createObject("PushButton");
    frames(1);
  }
  // The casts are unchecked, so both slots must hold a PlayerSkillMoveState. Any tier other than
  // the ultimate gives the ultra.
  PlayerSkillMoveState& state(StateID tier) {
    return *static_cast<PlayerSkillMoveState*>(tier == StateID::UltimateMoveStateID
                                                   ? player().states.ultimateMoveState
                                                   : player().states.ultraMoveState);
  }
  void edit(StateID tier, const std::function<void(core::SkillMoveData&)>& change) {
    // All power levels are changed so that the edit does not depend on the current one. A value
    // written to the records outside this helper needs a LoadData of its own.
    for (auto& info : player().levelPowerInfo)
      change(tier == StateID::UltimateMoveStateID ? static_cast<core::SkillMoveData&>(info->ultimateMoveData)
                                                  : info->ultraMoveData);
    state(tier).LoadData();
  }
  // Goes straight to the state without asking CanEnterState. The refill comes first because entry
  // takes the cost, and tests enter several times.
  void enter(StateID tier) {
    player().setKI(player().maxKI);
    player().ChangeState(&state(tier));
  }
  // A missing HUD or button counts as not shown, so a false result alone does not prove that a
  // button was hidden.
  bool pushButtonShown() {
    battle::InGameGUI* gui = battle::InGameGUI::current();
    return gui && gui->pushBtn && gui->pushBtn->activeSelf();
  }
  // The ultimate tier uses the surge clock and the ultra its own. The result is null when there is
  // no overlay, so callers check it first.
  battle::CoolDownSkill* clock(StateID tier) {
    battle::InputNote* note = battle::InputNote::current();
    return note ? (tier == StateID::UltimateMoveStateID ? note->coolDownSurge : note->coolDownUltra)
                : nullptr;
  }
};

const char* tierName(StateID tier) {
  return tier == StateID::UltimateMoveStateID ? "Ultimate" : "Ultra";
}

class PlayerCastingTier : public PlayerCasting, public testing::WithParamInterface<StateID> {};

// The cost, the strong-skill flag, the camera and the cooldown are checked before any frame runs,
// since entry itself must set them. After the cast the flags and the camera must be back, however
// the state ended.
TEST_P(PlayerCastingTier, PaysStartsItsCooldownTakesTheCameraSpawnsOneSkillAndGivesItAllBack) {
  const StateID tier = GetParam();
  PlayerSkillMoveState& s = state(tier);
  const core::SkillMoveData& d = s.stateData();
  battle::CameraFxHandle* camera = battle::CameraFxHandle::current();
  ASSERT_NE(camera, nullptr);
  enter(tier);
  ASSERT_EQ(player().stateID(), tier);
  EXPECT_FLOAT_EQ(player().KI(), player().maxKI - d.kiCost);
  EXPECT_TRUE(player().isStrongSkill());
  EXPECT_TRUE(camera->skipUseFightSpace);
  if (battle::CoolDownSkill* c = clock(tier)) {
    EXPECT_GT(c->remaining(), 0) << "the button's cooldown began";
  }
  frames(1);
  EXPECT_EQ(player().canBeDashAtk, d.chargeEnergyTime > 0);
  battle::BaseSkill* skill = nullptr;
  // Stops after 480 frames, eight seconds, so a cast that hangs fails on the stateID check below
  // instead of looping for ever.
  for (int frame = 0; frame < 60 * 8 && player().stateID() == tier; ++frame) {
    frames(1);
    // Ignores the null left once the skill is gone and repeats of the same pointer. Only a change
    // to another skill counts as a second one.
    if (battle::BaseSkill* now = s.superSkill(); now && now != skill) {
      EXPECT_EQ(skill, nullptr) << "a second skill";
      skill = now;
    }
  }
  ASSERT_NE(skill, nullptr);
  EXPECT_NE(player().stateID(), tier) << "it never left";
  EXPECT_FALSE(npcHits.empty()) << "the skill never connected";
  EXPECT_FALSE(player().isStrongSkill());
  EXPECT_FALSE(player().canBeDashAtk);
  EXPECT_FALSE(camera->skipUseFightSpace) << "the camera is given back";
  if (battle::InGameManager* igm = battle::InGameManager::current()) {
    EXPECT_FALSE(igm->isHightLightSkill());
  }
}

INSTANTIATE_TEST_SUITE_P(Tiers, PlayerCastingTier,
                         testing::Values(StateID::UltimateMoveStateID, StateID::UlTraMoveStateID),
                         [](const testing::TestParamInfo<StateID>& info) { return tierName(info.param); });

// The expected value is the larger of the fighter's own cooldown and 0.5: 4 and 9 stay as they
// are, while 0.2 and 0 are both raised to 0.5.
TEST_F(PlayerCasting, TheButtonCooldownIsTheFightersOwnButNeverBelowHalfASecond) {
  ASSERT_NE(clock(StateID::UltimateMoveStateID), nullptr);
  const struct {
    StateID tier;
    float own, expected;
  } cases[] = {{StateID::UltimateMoveStateID, 4, 4},
               {StateID::UltimateMoveStateID, 0.2f, 0.5f},
               {StateID::UlTraMoveStateID, 9, 9},
               {StateID::UlTraMoveStateID, 0, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(tierName(c.tier)) + " " + std::to_string(c.own));
    // The conditional picks which of the two fields is assigned. No LoadData follows, so the new
    // cooldown has to be taken from the power data on entry.
    for (auto& info : player().levelPowerInfo)
      (c.tier == StateID::UltimateMoveStateID ? info->coolDownSurge : info->coolDownUltra) = c.own;
    enter(c.tier);
    EXPECT_FLOAT_EQ(clock(c.tier)->remaining(), c.expected);
    // Leaving the state makes the next round a fresh entry, which is what starts the clock.
    player().ChangeState(player().states.idleState);
  }
}

TEST_F(PlayerCasting, AGlidingBeamSpawnsExactlyOneSkillWhenTheGlideEndsAndNoneOnceLeft) {
  edit(StateID::UltimateMoveStateID, [](core::SkillMoveData& d) {
    d.flash = true;
    d.flashDelta = 10;
  });
  // flashTime is set on the ultimate's own record and not through the common type that edit
  // passes, so the state has to load once more to see it.
  for (auto& info : player().levelPowerInfo) info->ultimateMoveData.flashTime = 0.3f;
  state(StateID::UltimateMoveStateID).LoadData();
  for (const bool leaveOnTheWay : {false, true}) {
    SCOPED_TRACE(leaveOnTheWay ? "hit on the way" : "glides through");
    // The first round leaves the player next to the opponent, so both are put back to give the
    // second a full glide.
    const float y = player().transform().position().y;
    player().transform().setPosition({-120, y, 0});
    arena.npc->transform().setPosition({120, y, 0});
    PlayerSkillMoveState& s = state(StateID::UltimateMoveStateID);
    enter(StateID::UltimateMoveStateID);
    int glideFrames = 0;
    // Ends when a skill is out, when the state is left, or after two seconds. Which one it was is
    // settled by the checks that follow.
    for (int i = 0; i < 120 && !s.superSkill() && player().stateID() == StateID::UltimateMoveStateID; ++i) {
      frames(1);
      if (s.gliding()) ++glideFrames;
      // The fifth gliding frame is well inside a glide of about 18, so the state is left before
      // the skill is due.
      if (leaveOnTheWay && glideFrames == 5) player().ChangeState(player().states.idleState);
    }
    if (leaveOnTheWay) {
      // One second is more than three times the glide, so a spawn still pending from the abandoned
      // cast would show up here.
      seconds(1);
      EXPECT_EQ(s.superSkill(), nullptr) << "a glide cut short spawns nothing";
      EXPECT_FALSE(s.gliding());
      continue;
    }
    ASSERT_NE(s.superSkill(), nullptr);
    // 0.3 s at 60 frames a second is 18 frames; the tolerance of 1.5 covers the first and last
    // frame of the glide.
    EXPECT_NEAR(glideFrames, 0.3 * 60, 1.5) << "the glide lasts flashTime";
    EXPECT_NEAR(std::fabs(arena.npc->transform().position().x - player().transform().position().x), 10, 0.5)
        << "it arrives flashDelta from the opponent";
    battle::BaseSkill* first = s.superSkill();
    seconds(0.5);
    // If the state has already been left, its skill pointer says nothing about a second spawn, so
    // the comparison counts only during the cast.
    EXPECT_TRUE(s.superSkill() == first || player().stateID() != StateID::UltimateMoveStateID)
        << "one skill only";
    player().ChangeState(player().states.idleState);
  }
}

TEST_F(PlayerCasting, APushButtonShowsOnAClashGoesWithTheStateAndALossCostsTheTiersOwnLoseHit) {
  const struct {
    StateID tier;
    HitDataIndexName lose;
  } cases[] = {{StateID::UltimateMoveStateID, HitDataIndexName::ULTIMATE_MOVE_LOSE},
               {StateID::UlTraMoveStateID, HitDataIndexName::ULTRA_MOVE}};
  for (const auto& c : cases) {
    SCOPED_TRACE(tierName(c.tier));
    PlayerSkillMoveState& s = state(c.tier);
    // A creation time of 100 s lies beyond the whole test. Both the single projectile and the list
    // are changed, so neither can spawn something that reports an end by itself.
    edit(c.tier, [](core::SkillMoveData& d) {  // no skill of its own to end the clash
      d.projectile.timeCreate = 100;
      for (auto& entry : d.projectiles) entry.timeCreate = 100;
    });
    // A clash holds the state past its time; a won clash's end still takes the button away.
    enter(c.tier);
    // The flags are, in order, false, true, false for the clash, true, false, false for an end
    // without a loss, and true for all three when it is lost.
    const battle::SuperSkillReloadParam clash(false, true, false), end(true, false, false),
        lose(true, true, true);
    s.ReloadState(&clash);
    EXPECT_TRUE(pushButtonShown());
    // Half a second past endTime an ordinary cast would be over, so still being in the state shows
    // that the clash holds it.
    seconds(s.stateData().endTime + 0.5);
    EXPECT_EQ(player().stateID(), c.tier) << "only a report ends a clash";
    // The checks follow without a frame in between: the report itself must bring the fighter to
    // idle and take the button away.
    s.ReloadState(&end);
    EXPECT_EQ(player().stateID(), StateID::IdleStateID);
    EXPECT_FALSE(pushButtonShown()) << "the button stayed after the clash";
    // A lost clash: the button goes and the caster takes its own lose hit.
    enter(c.tier);
    s.ReloadState(&clash);
    // The log keeps hits from the earlier tier, so the loss is measured as exactly one more entry,
    // and its index is read from the last one.
    const size_t before = playerHits.size();
    s.ReloadState(&lose);
    EXPECT_FALSE(pushButtonShown());
    ASSERT_EQ(playerHits.size(), before + 1);
    EXPECT_EQ(playerHits.back().index, c.lose);
    player().ChangeState(player().states.idleState);
  }
}

TEST_F(PlayerCasting, TheTutorialShowsNoPushButtonAndReportsOfOtherKindsAreIgnored) {
  // The flag is raised before the clash is reported, since that is when the button would appear.
  // It is lowered again before the other reports, which are ignored outside the tutorial too.
  PlayerSkillMoveState& s = state(StateID::UltimateMoveStateID);
  core::TutorialState::isTutorial = true;
  enter(StateID::UltimateMoveStateID);
  const battle::SuperSkillReloadParam clash(false, true, false);
  s.ReloadState(&clash);
  EXPECT_FALSE(pushButtonShown());
  core::TutorialState::isTutorial = false;
  const battle::AtkReloadParam combo(true, false);
  s.ReloadState(&combo);
  // A null report does nothing to a casting state, whereas the rush takes it as its connection.
  s.ReloadState(nullptr);
  EXPECT_EQ(player().stateID(), StateID::UltimateMoveStateID);
  player().ChangeState(player().states.idleState);
}

// The player casts first and so holds the camera and the overlay. The NPC then enters and leaves
// its own cast, and the leaving may give back only what its entry took.
TEST_F(PlayerCasting, TheNpcLeavesTheCameraToThePlayersCast) {
  core::MapSelection::LevelSelected = 14;  // the final boss: the NPC would take it
  battle::InGameManager* igm = battle::InGameManager::current();
  ASSERT_NE(igm, nullptr);
  // The overlay starts inactive, so the assertion after entering shows that the player's cast
  // switched it on.
  if (!igm->fxSkill) {
    engine::SceneObject& overlay = engine.createObject("FxSkill");
    igm->fxSkill = &overlay.addComponent<battle::FxSkill>();
    overlay.setActive(false);
  }
  enter(StateID::UltimateMoveStateID);
  ASSERT_TRUE(igm->isHightLightSkill());
  auto& npc = *static_cast<battle::NpcControl*>(arena.npc);
  npc.setKI(npc.maxKI);
  npc.ChangeState(npc.ultimateMoveState);
  battle::CameraFxHandle* camera = battle::CameraFxHandle::current();
  npc.ChangeState(npc.states.idleState);
  EXPECT_TRUE(camera->skipUseFightSpace) << "the NPC's exit gave back a camera it never had";
  EXPECT_TRUE(igm->isHightLightSkill()) << "the NPC's exit took the player's overlay";
  player().ChangeState(player().states.idleState);
  // The level is static and outlives the test, so it is set back for the tests that run later.
  core::MapSelection::LevelSelected = 1;
}

// ------------------------------------------------------------------------ the strong rush

using testsupport::RushCase;

class PlayerRush : public PlayerCasting, public testing::WithParamInterface<RushCase> {};

TEST_P(PlayerRush, DecaysItsSpeedAndAConnectionStrikesForEndAtkTimeFromThen) {
  const RushCase& c = GetParam();
  auto& rush = *static_cast<battle::PlayerSuperMoveState*>(player().states.superMoveState);
  // The record is changed on every power level before the rush loads it, and d is then read from
  // the current level, so state and check use the same friction.
  for (auto& info : player().levelPowerInfo) info->superMoveData.friction = c.friction;
  rush.LoadData();
  const core::SuperMoveData& d = player().currentPowerData().superMoveData;
  // The NPC stays at 120, so 2120 lies between them and the rush cannot reach it during the check.
  player().transform().setPosition({-2000, player().transform().position().y, 0});  // nothing to hit
  frames(1);
  player().ChangeState(&rush);
  testsupport::checkRush(player(), rush, c, d, [this] { frames(1); });
}

// Two cases let the speed develop undisturbed, with no friction and with 2.5. The other two
// connect at 0.1 s and at 0.45 s, so the strike time is measured from an early and from a late
// start.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerRush,
                         testing::Values(RushCase{"NoFrictionKeepsItsSpeed", 0, -1},
                                         RushCase{"ShippedDecayRunsOut", 2.5f, -1},
                                         RushCase{"ConnectsEarly", 2.5f, 0.1},
                                         RushCase{"ConnectsAfterItsMoveTime", 2.5f, 0.45}),
                         testsupport::rushCaseName);

// The two reports with a parameter come first and must leave the rush unconnected, so the null
// report after them is shown to be what sets the flag.
TEST_F(PlayerCasting, OnlyTheRushsOwnHitCountsAsItsConnection) {
  auto& rush = *static_cast<battle::PlayerSuperMoveState*>(player().states.superMoveState);
  player().ChangeState(&rush);
  const battle::SuperSkillReloadParam skill(true, false, false);
  const battle::AtkReloadParam combo(true, false);
  rush.ReloadState(&skill);
  rush.ReloadState(&combo);
  EXPECT_FALSE(rush.connected());
  rush.ReloadState(nullptr);
  EXPECT_TRUE(rush.connected());
}

}  // namespace

namespace {

// ------------------------------------------------------------------- a clash end to end

constexpr int kHale = 11;  ///< a hero whose ultra is a sweeping ray

/// The player's ray ultra against the NPC's growing beam, both cast by their own states: the
/// ray meets the beam, the player's state hears of the clash and shows the push button, the
/// player's taps push, and the beam that shrinks to nothing costs the NPC its lose hit.
class PlayerClash : public testing_support::FightFixture {
 public:
  void SetUp() override {
    fight({.heroes = {kHale}, .enemies = {kIronSentinel}, .chapter = 0, .level = 1});
    for (battle::BaseCharacter* f : {arena.player, arena.npc}) {
      // 1 << 28 is about 268 million HP, far more than these skills should take, so no knockout
      // cuts the clash short. Both the team records and the live fighter are set, to keep the two
      // in step.
      for (auto& m : f->baseCharInfos) m.maxHP = m.hp = 1 << 28;
      f->maxHP = 1 << 28;
      f->setHP(1 << 28);
    }
    // Both hit states of the NPC are replaced by one that logs, so its lose hit can be counted.
    // The NPC holds plain pointers; the fixture owns the object.
    npcHitLog = std::make_unique<testing_support::HitLogState>(*arena.npc, npcHits);
    arena.npc->states.hitNormalState = arena.npc->states.hitHardState = npcHitLog.get();
    if (battle::InGameGUI* gui = battle::InGameGUI::current(); gui && !gui->pushBtn)
      gui->pushBtn = &engine.createObject("PushButton");
    const float y = player().transform().position().y;
    player().transform().setPosition({-150, y, 0});
    arena.npc->transform().setPosition({150, y, 0});
    // A default record leaves the AI with nothing to start, so the NPC casts when the test tells
    // it to.
    npc().aiControl->aiParam = core::ConfigAIRecord{};
    frames(1);
  }
  battle::NpcControl& npc() { return *static_cast<battle::NpcControl*>(arena.npc); }
  // Declared before the log state that writes into it, so it is destroyed after it.
  std::vector<testing_support::LoggedHit> npcHits;
  std::unique_ptr<testing_support::HitLogState> npcHitLog;
};

TEST_F(PlayerClash, TheRaysTapsPushTheNpcsBeamToALossAndTheButtonGoesWithTheCast) {
  // A thousand KI on both sides covers either cast, whatever the tuning asks for it.
  npc().maxKI = 1000;
  player().maxKI = 1000;
  player().setKI(1000);
  auto& ultra = *static_cast<PlayerSkillMoveState*>(player().states.ultraMoveState);
  player().ChangeState(&ultra);
  battle::RecordedInput& in = controls();
  bool clashed = false, buttonShown = false, npcCast = false, slowed = false;
  // The NPC casts once the ray is out; the ray holds its sweep until the NPC's beam is out, and
  // the beam grows slowly enough that the ray, sweeping down onto it, meets its body between the
  // two before it reaches the player.
  constexpr float kSlowGrowth = 20;
  for (int i = 0; i < 60 * 12 && player().stateID() == StateID::UlTraMoveStateID; ++i) {
    // Both skills are looked up again in every frame, because each appears some time after its
    // state was entered and may be gone later. A null means not out, or not of the expected kind.
    auto* ray = dynamic_cast<battle::UltraBeamKrastel*>(ultra.superSkill());
    auto* beam = dynamic_cast<battle::GrowingBeam*>(npc().ultimateMoveState->superSkill());
    if (ray && !npcCast) {
      npcCast = true;
      npc().setKI(1000);
      npc().ChangeState(npc().ultimateMoveState);
    }
    // Raising the ray's cooldown to at least 1 in every frame keeps it from running out, and so
    // from starting the sweep, before there is a beam to meet.
    if (ray && !beam) ray->_coolDown = std::max(ray->_coolDown, 1.0f);
    if (beam && !slowed) {
      // Done once, because pushes change the beam's speed later and writing it in every frame
      // would wipe them out. Setting the ray's cooldown to 0 releases the sweep that was held
      // back.
      slowed = true;
      beam->moveSpeed = beam->currentSpeed = kSlowGrowth;
      if (ray) ray->_coolDown = 0;
    }
    // A new frame with the tab pressed is pushed each time, which gives a tap per frame. Taps
    // before the clash are harmless, so the loop need not wait for it.
    battle::ControlFrame f;
    f[battle::controls::kScreenTab] = {true, true};
    in.push(f);
    frames(1);
    // Remembered across frames, because the state's flag need not still be set once the cast is
    // over.
    clashed = clashed || ultra.hitUltimateMove;
    if (ultra.hitUltimateMove) {
      battle::InGameGUI* gui = battle::InGameGUI::current();
      buttonShown = buttonShown || (gui && gui->pushBtn && gui->pushBtn->activeSelf());
    }
  }
  // The checks follow the order of events, so the first that fails names the stage where the clash
  // broke down.
  ASSERT_TRUE(npcCast) << "the player's ray never came out";
  EXPECT_TRUE(slowed) << "the NPC's beam never came out";
  EXPECT_TRUE(clashed) << "the ray never met the beam";
  EXPECT_TRUE(buttonShown);
  EXPECT_EQ(testing_support::SkillFixture::hitsOf(npcHits, HitDataIndexName::ULTIMATE_MOVE_LOSE), 1)
      << "the NPC's beam never lost";
  EXPECT_NE(player().stateID(), StateID::UlTraMoveStateID) << "the cast hung";
  battle::InGameGUI* gui = battle::InGameGUI::current();
  EXPECT_FALSE(gui && gui->pushBtn && gui->pushBtn->activeSelf()) << "the button outlived the cast";
}

}  // namespace
