// The battle camera: the zoom between its sizes by the fighters' spread, focus shots, the stage
// clamp, and the shake.
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include "battle/camera/camera_fx_handle.h"
#include "battle/in_game_manager.h"
#include "battle/map_info.h"
#include "engine/driver.h"
#include "engine/engine.h"

namespace {

using battle::CameraFxHandle;
using battle::CameraShake;

// Checks how a camera rig frames two fighters, in a scene simple enough to work out by hand. The
// constructor builds the battle manager, a stage 4000 wide, the rig with its lens as a child, and
// two bare objects that stand in for fighters. Tests move the pair through apart(), which also
// runs a frame, then read the targets the rig settled on. The shake is a component of the lens, so
// its motion stays separate from the rig's position.
class BattleCamera : public ::testing::Test {
 protected:
  BattleCamera() {
    battle = &engine.createObject("Battle").addComponent<battle::InGameManager>();
    battle->hideLoading = true;
    battle->isFighting = true;
    auto& m = engine.createObject("Stage");
    m.setTag("MAP");
    map = &m.addComponent<battle::MapInfo>();
    map->left = -2000;
    map->right = 2000;
    map->sky = 2000;
    map->ground = -2000;
    auto& rig = engine.createObject("Rig");
    camera = &rig.addComponent<CameraFxHandle>();
    camera->orthographicSizeStart = 150;
    camera->orthographicSizeMin = 100;
    camera->orthographicSizeMax = 200;
    auto& lens = engine.createObject("Main Camera", &rig);
    lens.setTag("MainCamera");
    // The rest pose is deliberately not zero: a shake that ended at the origin would be noticed,
    // and so would view edges measured from the lens, whose centre is 2 above the rig's.
    lens.transform().setLocalPosition({1, 2, 0});
    cam = &lens.addComponent<engine::OrthographicCamera>();
    cam->setPixelSize(1600, 900);
    cam->setSize(100);
    shake = &lens.addComponent<CameraShake>();
    p1 = &engine.createObject("P1");
    p2 = &engine.createObject("P2");
    camera->SetP(p1, p2);
  }
  // The pair stands evenly about x 0, so only the spread changes and the midpoint stays put.
  void apart(float distance) {
    p1->transform().setPosition({-distance / 2, 0, 0});
    p2->transform().setPosition({distance / 2, 0, 0});
    driver.runFrames(1);
  }

  // Members are built in declaration order, and the driver is built from the engine, so engine
  // must stay above it.
  engine::Engine engine;
  engine::FixedStepDriver driver{engine};
  battle::InGameManager* battle = nullptr;
  battle::MapInfo* map = nullptr;
  CameraFxHandle* camera = nullptr;
  engine::OrthographicCamera* cam = nullptr;
  CameraShake* shake = nullptr;
  engine::SceneObject *p1 = nullptr, *p2 = nullptr;
};

TEST_F(BattleCamera, TheSizeGrowsFromTheMinimumAt180ApartToTheMaximumAt400) {
  // 290 is halfway from 180 to 400: (290 - 180) / 220 = 0.5, giving 100 + 0.5 * 100 = 150.
  const struct { float distance, size; } cases[] = {{0, 100}, {180, 100}, {290, 150}, {400, 200}, {900, 200}};
  for (const auto& c : cases) {
    apart(c.distance);
    EXPECT_FLOAT_EQ(camera->targetOrthographicSize(), c.size) << c.distance << " apart";
  }
}

TEST_F(BattleCamera, OutsideTheFightTheStartSizeIsTheBaseAndStillGrowsWithTheSpread) {
  battle->isFighting = false;
  apart(100);
  EXPECT_FLOAT_EQ(camera->targetOrthographicSize(), 150);
  // The same half now covers only the way from 150 to 200: 150 + 0.5 * 50 = 175.
  apart(290);
  EXPECT_FLOAT_EQ(camera->targetOrthographicSize(), 175);
}

TEST_F(BattleCamera, FocusShotsKeepOrSetTheirZoomAndASlowOneSlowsTime) {
  camera->ShowP1(0, false);
  apart(400);
  EXPECT_FLOAT_EQ(camera->targetOrthographicSize(), 150)
      << "focused on one fighter: no spread, the current zoom";
  camera->ShowP2(8, true);
  EXPECT_DOUBLE_EQ(engine.time().timeScale, 0.75);
  apart(400);
  // 8 is far below orthographicSizeMin, so a focus zoom is taken as given and not clamped.
  EXPECT_FLOAT_EQ(camera->targetOrthographicSize(), 8);
  EXPECT_TRUE(camera->showOnlyP2());
  EXPECT_FALSE(camera->showOnlyP1());
  camera->ResetShow();
  EXPECT_DOUBLE_EQ(engine.time().timeScale, 1);
  apart(400);
  EXPECT_FLOAT_EQ(camera->targetOrthographicSize(), 200);
}

TEST_F(BattleCamera, OnAStageNarrowerThanTheViewTheRightEdgeWins) {
  map->left = -50;
  map->right = 50;
  apart(0);
  // The view cannot fit in a stage 100 wide: at size 100 and 16:9, halfWidth is about 177.8. With
  // the right edge allowed 20 past the stage, the centre lands near 70 - 177.8 = -107.8.
  const float halfWidth = cam->size() * cam->aspect();
  EXPECT_FLOAT_EQ(camera->targetPosition().x + halfWidth, 50 + 20);
  EXPECT_FLOAT_EQ(camera->targetPosition().z, -30);
}

TEST_F(BattleCamera, TheFightSpaceIsTheViewAroundTheRigNotTheShakenLens) {
  apart(200);
  shake->Shake();
  driver.runFrames(3);
  const engine::Vec3 rig = camera->transform().position();
  EXPECT_FLOAT_EQ(camera->top(), rig.y + cam->size());
  EXPECT_FLOAT_EQ(camera->right(), rig.x + cam->size() * cam->aspect());
  EXPECT_FLOAT_EQ(camera->left(), rig.x - cam->size() * cam->aspect());
}

TEST_F(BattleCamera, ShakesRunTheirLengthAtTheirStrengthAndWaitWhileTimeIsFrozen) {
  shake->Shake();
  EXPECT_FLOAT_EQ(shake->shakeDuration(), 0.8f);
  EXPECT_FLOAT_EQ(shake->shakeAmount(), 0.7f);
  shake->ShakeShort();
  EXPECT_FLOAT_EQ(shake->shakeDuration(), 0.25f);
  EXPECT_FLOAT_EQ(shake->shakeAmount(), 0.7f / 3);

  engine.setTimeScale(0);
  shake->Shake();
  // At 60 steps a second this is half a second, which would use up most of the 0.8 if the
  // countdown ignored the time scale.
  driver.runFrames(30);
  EXPECT_FLOAT_EQ(shake->shakeDuration(), 0.8f) << "frozen time: the shake waits";
  engine.setTimeScale(1);
  driver.runFrames(24);  // 0.4 s, half of it: still at full strength
  EXPECT_NEAR(shake->shakeAmount(), 0.7f, 0.7f * 0.1f);
  shake->Shake();  // a second shake restarts at full strength
  EXPECT_FLOAT_EQ(shake->shakeAmount(), 0.7f);
  // A full second outlasts the shake, so the countdown has to stop at exactly 0 and not run below
  // it.
  driver.runFrames(60);
  EXPECT_FLOAT_EQ(shake->shakeDuration(), 0);
  EXPECT_EQ(shake->transform().localPosition(), (engine::Vec3{1, 2, 0})) << "back at rest";
}

}  // namespace
