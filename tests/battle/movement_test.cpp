// The fighter's mover: resting on the ground line, jumps under gravity, moves clamped to the
// camera's fight space or the stage, and attack lunges that stop where the bodies touch.
#include <gtest/gtest.h>

#include "battle/camera/camera_fx_handle.h"
#include "battle/fighter/move_controller.h"
#include "battle/in_game_manager.h"
#include "battle/map_info.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"

namespace {

using battle::FighterMoveController2D;

// Sets up one stage and one fighter, whose mover every test drives either by calling it directly
// or by running frames. The engine is declared before the driver because members are built in
// declaration order and the driver takes the engine.
class Movement : public ::testing::Test {
 protected:
  Movement() {
    auto& m = engine.createObject("Stage");
    m.setTag("MAP");
    map = &m.addComponent<battle::MapInfo>();
    map->left = -300;
    map->right = 300;
    map->sky = 400;
    map->ground = 10;
    mover = &makeFighter("Fighter", {0, 0, 0}, 0, {6, 20});  // below the line: put onto it
  }
  FighterMoveController2D& makeFighter(const char* name, engine::Vec3 at, int layer, engine::Vec2 body) {
    auto& root = engine.createObject(name);
    root.transform().setPosition(at);
    auto& b = engine.createObject("BODY", &root);
    b.setLayer(layer);
    b.addComponent<engine::BoxCollider>(body);
    auto& m = root.addComponent<FighterMoveController2D>();
    m.colliderSize = body;
    m.gravity = 1000;
    m.maxForce = 500;
    // The opponent of the lunge test is put on layer 9, while the mover's own body sits on layer
    // 0, outside its own mask.
    m.EnemyMask = engine::layerBit(9);
    m.onCreated();  // bind the body added after the component
    return m;
  }
  engine::Vec3 at() const { return mover->transform().position(); }
  void frames(int n) { driver.runFrames(n); }

  engine::Engine engine;
  engine::FixedStepDriver driver{engine};
  battle::MapInfo* map = nullptr;
  FighterMoveController2D* mover = nullptr;
};

TEST_F(Movement, AFighterRestsOnTheGroundLinePlusHalfItsHeightAndTwoHundredthsAndCountsAsGrounded) {
  frames(1);
  EXPECT_FLOAT_EQ(at().y, 10 + 10 + 1.99f);
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_FALSE(mover->isJump());
  frames(30);
  EXPECT_FLOAT_EQ(at().y, 10 + 10 + 1.99f) << "and stays there";
  EXPECT_FALSE(mover->isJump());
  // About 178 units above rest, gravity 1000 needs about 0.6 s, or 36 frames, so 60 are enough.
  mover->transform().setPosition({0, 200, 0});
  frames(60);
  EXPECT_FLOAT_EQ(at().y, 10 + 10 + 1.99f) << "one in the air falls onto it";
}

TEST_F(Movement, AJumpRisesFallsAndLandsOnceAtTheRestingHeight) {
  frames(1);
  int landings = 0;
  mover->becameGroundedAction = [&] { ++landings; };
  mover->setJump(true);
  EXPECT_FLOAT_EQ(mover->jumpForce(), 500);
  float top = 0;
  int landedFrames = 0;
  // Force 500 against gravity 1000 rises for 0.5 s and falls for as long, about 60 frames. The
  // other 60 would show a second landing.
  for (int i = 0; i < 120; ++i) {
    frames(1);
    top = std::max(top, at().y);
    landedFrames += mover->becameGroundedThisFrame() ? 1 : 0;
  }
  EXPECT_GT(top, 21.99f + 100);  // v² / 2g = 125 units
  EXPECT_FLOAT_EQ(at().y, 21.99f);
  EXPECT_FLOAT_EQ(mover->jumpForce(), 0);
  EXPECT_EQ(landedFrames, 1);
  EXPECT_EQ(landings, 1);
}

TEST_F(Movement, AMoveStopsAtTheCameraEdgeOrDuringAnUltraAtTheStageEdge) {
  auto& rig = engine.createObject("Rig");
  auto& camera = rig.addComponent<battle::CameraFxHandle>();
  auto& lens = engine.createObject("Main Camera", &rig);
  auto& cam = lens.addComponent<engine::OrthographicCamera>();
  cam.setPixelSize(200, 100);  // aspect 2
  cam.setSize(50);             // the fight space spans x -100 .. 100
  camera.SetP(&mover->object(), &mover->object());
  ASSERT_TRUE(camera.hasFightSpace());
  ASSERT_FLOAT_EQ(camera.right(), 100);
  frames(1);
  // 500 overshoots both limits, so the result is the limit itself: 97 here, 297 once the fight
  // space is skipped.
  mover->move({500, 0});
  EXPECT_FLOAT_EQ(at().x, 100 - 3) << "the edge minus half the body";
  camera.skipUseFightSpace = true;
  mover->move({500, 0});
  EXPECT_FLOAT_EQ(at().x, 300 - 3);
  mover->move({0, -500});
  // This is 20, not the 21.99 of rest: the move clamps to the line plus half the height, and no
  // frame has run since.
  EXPECT_FLOAT_EQ(at().y, 10 + 10) << "never below the ground line";
}

TEST_F(Movement, ALungeStopsWhereTheBodiesTouch) {
  makeFighter("Opponent", {0, 0, 0}, 9, {20, 20});
  const struct {
    float gap;       ///< from the lunging fighter's centre to the opponent's body
    // Half the lunging body is 3 wide, so a gap of 5 leaves 2. A gap of 2 already overlaps and
    // gives 0, not a push back. A gap of 50 leaves 47, more than the 10 asked for.
    float expected;  ///< how far it moves
  } cases[] = {{5, 2}, {2, 0}, {50, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    // The opponent is 20 wide around x 0, so its left side is at -10.
    mover->transform().setPosition({-10 - c.gap, at().y, 0});
    const float from = at().x;
    mover->moveATK({10, 0});
    EXPECT_NEAR(at().x - from, c.expected, 1e-4);
  }
}

TEST_F(Movement, AFrameWithoutTimeTranslatesButKeepsTheVelocity) {
  frames(1);
  mover->move({6, 0});
  const engine::Vec2 v = mover->velocity;
  // The velocity is the move divided by the frame's time, 1/60 s.
  EXPECT_FLOAT_EQ(v.x, 6 * 60);
  engine.setTimeScale(0);
  frames(1);
  const float x = at().x;
  // With a frame time of zero that division has no usable result, so the earlier velocity has to
  // stand.
  mover->move({4, 0});
  EXPECT_FLOAT_EQ(at().x, x + 4);
  EXPECT_EQ(mover->velocity, v);
}

TEST_F(Movement, TheDashDirectionIsTwentyLongAndDrawnFromTheFightsGenerator) {
  auto& battle = engine.createObject("Battle").addComponent<battle::InGameManager>();
  // Seeding again before the second call makes both draw the same numbers.
  battle.seedFight(9);
  const engine::Vec2 a = mover->CalDashPosition({});
  battle.seedFight(9);
  const engine::Vec2 b = mover->CalDashPosition({});
  EXPECT_EQ(a, b);
  EXPECT_NEAR(a.length(), 20, 1e-4);
}

}  // namespace
