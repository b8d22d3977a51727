// One flying reward icon from its template: the arrival burst set by the template, the copy that
// waits for its burst (the callback before it), and the pulse of an icon before its flight.
#include "shell/fx/fx_clamp_item.h"

#include <gtest/gtest.h>

#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/render/particle_system.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphic.h"

namespace shell {
namespace {

// An icon with, or without, a burst of 0.3 s whose particles live 0.4 s.
engine::Json iconTemplate(bool burst, bool pulse) {
  // The pulse flag is passed straight through as useScaleIcon, while particleDone is written only
  // for a burst. Without that key the component's field stays null, which the first test asserts.
  engine::Json fx = {{"type", "Fx_ClampItem"}, {"icon", "Icon"}, {"useScaleIcon", pulse}};
  if (burst) fx["particleDone"] = "Burst";
  engine::Json t = {
      {"template", 1},
      {"name", "Fx"},
      {"components", {fx}},
      {"children",
       {{{"name", "Icon"}, {"rect", {{"sizeDelta", {40, 40}}}}, {"components", {{{"type", "Image"}}}}}}}};
  // The child's name has to match the "Burst" string given to particleDone. It neither plays on
  // enable nor loops, so it stays quiet until the item starts it and then ends by itself, within
  // 0.3 + 0.4 = 0.7 s.
  if (burst)
    t["children"].push_back({{"name", "Burst"},
                             {"components",
                              {{{"type", "ParticleSystem"},
                                {"playOnEnable", false},
                                {"loop", false},
                                {"duration", 0.3},
                                {"particleLifetime", 0.4}}}}});
  return t;
}

class FlyingIcon : public ::testing::Test {
 protected:
  engine::Engine e;
  engine::FixedStepDriver driver{e};
  engine::SceneObject* parent = &e.createObject("Parent");

  Fx_ClampItem* make(bool burst, bool pulse) {
    engine::SceneObject* o =
        engine::Templates::of(e).instantiateJson(iconTemplate(burst, pulse), "test", parent);
    return o ? o->getComponent<Fx_ClampItem>() : nullptr;
  }
};

TEST_F(FlyingIcon, TheTemplateSetsTheBurstAndTheCopyWaitsForItAfterTheCallback) {
  for (bool burst : {false, true}) {
    SCOPED_TRACE(burst ? "with a burst" : "without a burst");
    Fx_ClampItem* fx = make(burst, false);
    ASSERT_NE(fx, nullptr);
    ASSERT_EQ(fx->particleDone != nullptr, burst);
    // The copy destroys itself during the test, so its life is followed through a handle, which
    // turns false then; fx must not be read after that point.
    engine::Handle<engine::SceneObject> copy(&fx->object());
    int done = 0;
    bool burstPlayingAtDone = false;
    fx->OnRun(
        {0, 0, 0}, {100, 0, 0}, 0.5f, 0,
        [&] {
          ++done;
          burstPlayingAtDone = fx->particleDone && fx->particleDone->isPlaying();
        },
        1);
    // The flight takes 0.5 s, so this looks 0.05 s after landing: a copy without a burst is
    // already gone, one with a burst is still playing it.
    driver.runSeconds(0.55);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(burstPlayingAtDone) << "the callback comes before the burst";
    EXPECT_EQ(static_cast<bool>(copy), burst) << "a burst keeps the copy until it stops";
    // At 1.55 s the burst is well over, since 0.5 + 0.3 + 0.4 = 1.2 s. The second count shows that
    // its end does not fire the callback again.
    driver.runSeconds(1);
    EXPECT_FALSE(copy) << "gone once done";
    EXPECT_EQ(done, 1);
  }
}

TEST_F(FlyingIcon, APulsingIconGrowsForASecondThenShrinksBackDuringTheFlight) {
  Fx_ClampItem* fx = make(false, true);
  ASSERT_NE(fx, nullptr);
  engine::SceneObject& icon = fx->icon->object();
  bool arrived = false;
  fx->OnRun(
      {0, 0, 0}, {100, 0, 0}, 0.5f, 0, [&] { arrived = true; }, 1);
  driver.runSeconds(0.5);
  EXPECT_GT(icon.transform().localScale().x, 1.1f);
  EXPECT_NEAR(fx->transform().localPosition().x, 0, 0.01f) << "no flight during the pulse";
  // This reaches 1.01 s, the turning point: the scale is near its peak of 1.5 and the 0.5 s flight
  // has barely begun.
  driver.runSeconds(0.51);
  EXPECT_NEAR(icon.transform().localScale().x, 1.5f, 0.05f);
  EXPECT_FALSE(arrived);
  driver.runSeconds(0.4);
  EXPECT_LT(icon.transform().localScale().x, 1.4f) << "shrinking back while it flies";
  EXPECT_GT(fx->transform().localPosition().x, 10);
  // The total is now 1.53 s, just past the one-second pulse plus the 0.5 s flight.
  driver.runSeconds(0.12);
  EXPECT_TRUE(arrived);
}

}  // namespace
}  // namespace shell
