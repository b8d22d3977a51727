/*
 * Exercises the orthographic camera's mapping between world and screen, the life of a one-shot
 * particle system, and the order in which renderers and line points come out. Each test builds its
 * own Engine, hangs components on objects and reads the results straight back from them, so
 * nothing carries over between tests. Only the particle test advances time, with fixed steps of a
 * sixtieth of a second; the other two read their components without stepping a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/app.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

TEST(OrthographicCamera, WorldAndScreenRoundTrip) {
  Engine e;
  e.app().screenWidth = 1920;
  e.app().screenHeight = 1080;
  auto& rig = e.createObject("CameraRig");
  rig.transform().setLocalPosition({100, 50, -10});
  auto& shake = e.createObject("Main Camera", &rig);
  shake.setTag("MainCamera");
  shake.transform().setLocalPosition({3, -2});  // a shake offset moves the view too
  auto& cam = shake.addComponent<OrthographicCamera>();
  cam.setSize(270);  // 540 units tall: 2 pixels per unit

  EXPECT_EQ(OrthographicCamera::main(e), &cam);
  EXPECT_NEAR(cam.aspect(), 16.0f / 9.0f, 1e-6f);
  EXPECT_NEAR(cam.top(), 48 + 270, 1e-3f);
  // The view centre is the rig plus the child offset: x is 100 + 3 = 103 and y is 50 - 2 = 48. The
  // half width is 270 * 16 / 9 = 480.
  EXPECT_NEAR(cam.left(), 103 - 480, 1e-3f);

  const Vec2 centre = cam.worldToScreen({103, 48, 0});
  EXPECT_NEAR(centre.x, 960, 1e-3f);
  EXPECT_NEAR(centre.y, 540, 1e-3f);
  const Vec2 corner = cam.worldToScreen({cam.left(), cam.bottom(), 0});
  EXPECT_NEAR(corner.x, 0, 1e-2f);
  EXPECT_NEAR(corner.y, 0, 1e-2f);

  for (Vec3 w : {Vec3{0, 0, 0}, Vec3{-250.5f, 300.25f, 0}, Vec3{560, -220, 0}}) {
    const Vec3 back = cam.screenToWorld(cam.worldToScreen(w));
    EXPECT_NEAR(back.x, w.x, 1e-2f);
    EXPECT_NEAR(back.y, w.y, 1e-2f);
  }
  cam.setPixelSize(800, 800);  // a square target ignores the screen
  EXPECT_NEAR(cam.aspect(), 1.0f, 1e-6f);
  // Screen y grows upward, so pixel 800 of 800 is the top edge: the centre at 48 plus the half
  // height of 270.
  EXPECT_NEAR(cam.screenToWorld({400, 800}).y, 48 + 270, 1e-3f);
}

TEST(ParticleSystem, NonLoopingSystemEndsAfterItsLastParticle) {
  Engine e;
  auto& o = e.createObject("Dust");
  auto& ps = o.addComponent<ParticleSystem>();
  ps.setLoop(false);
  ps.setDuration(0.5f);
  ps.particleLifetime = 0.25f;
  ps.emissionRate = 20;
  EXPECT_TRUE(ps.isPlaying());                    // played on enable
  for (int i = 0; i < 31; ++i) e.step(1.0 / 60);  // 0.517 s: emission is over, particles remain
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying());
  int live = 0;
  ps.forEachParticle([&](const Particle& p) {
    ++live;
    EXPECT_LT(p.age, 1.0f);
  });
  EXPECT_EQ(live, 5);  // born every 0.05 s during the last 0.25 s
  // 47 steps in all make 0.783 s, past the 0.75 s (0.5 s of emission plus a 0.25 s lifetime) by
  // which the last particle must be gone.
  for (int i = 0; i < 16; ++i) e.step(1.0 / 60);
  EXPECT_FALSE(ps.isPlaying());

  ps.play();
  EXPECT_EQ(ps.time(), 0);
  o.setActive(false);  // switching off stops and clears
  EXPECT_FALSE(ps.isPlaying());
}

TEST(Renderers, DrawingOrderAndLinePoints) {
  Engine e;
  setSortingLayers(e, {"BG", "Default", "FX"});
  auto& fx = e.createObject("fx").addComponent<SpriteRenderer>();
  fx.setSortingLayer("FX");
  auto& front = e.createObject("front").addComponent<SpriteRenderer>();
  front.setSortingOrder(5);
  auto& back = e.createObject("back").addComponent<SpriteRenderer>();
  back.setSortingLayer("BG");
  // The layer is compared before the order, so even 100 in BG comes ahead of order 0 in Default.
  back.setSortingOrder(100);
  auto& plain = e.createObject("plain").addComponent<SpriteRenderer>();
  auto& odd = e.createObject("odd").addComponent<SpriteRenderer>();
  odd.setSortingLayer("NoSuchLayer");  // ranks as Default
  auto& hidden = e.createObject("hidden").addComponent<SpriteRenderer>();
  hidden.setEnabled(false);
  std::vector<Renderer*> order;
  collectRenderers(e, order);
  // plain and odd tie on layer and order and come out in the order they were created; hidden is
  // left out because it is disabled.
  EXPECT_EQ(order, (std::vector<Renderer*>{&back, &plain, &odd, &front, &fx}));

  auto& beamObject = e.createObject("beam");
  beamObject.transform().setLocalPosition({10, 0});
  beamObject.transform().setLocalScale({-1, 1, 1});
  auto& beam = beamObject.addComponent<LineRenderer>();
  beam.setUseWorldSpace(false);
  beam.setPositions({{0, 0, 0}, {0, 30, 0}, {4, 0, 0}});
  // Shrinking the count drops the third point and keeps the first two.
  beam.setPositionCount(2);
  EXPECT_EQ(beam.positionCount(), 2u);
  EXPECT_EQ(beam.worldPosition(1), (Vec3{10, 30, 0}));
  beam.setPosition(1, {4, 0, 0});
  // The object's x scale of -1 mirrors the local point before the offset is added: 10 - 4 = 6.
  EXPECT_EQ(beam.worldPosition(1), (Vec3{6, 0, 0}));
  beam.setPosition(7, {1, 1, 1});  // out of range: ignored
  // Reading past the end gives a zero vector, and the ignored write did not grow the line.
  EXPECT_EQ(beam.position(7), Vec3{});
  beam.material().textureOffset.x -= 3 * 0.5f;
  EXPECT_EQ(beam.material().textureOffset, (Vec2{-1.5f, 0}));
}

}  // namespace
}  // namespace engine
