/*
 * Builds UI templates from inline JSON and checks that their animation components start with the
 * values written there. One test steps the engine and follows a clip, a state machine and a
 * skeleton through time. The other validates malformed component documents without building them,
 * and looks for the part of the error text that names the bad place.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/clip_animation.h"
#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/templates/templates.h"

namespace {

TEST(AnimTemplates, AnimationComponentsComeUpWithTheirTemplateValues) {
  engine::Engine e;
  engine::LogCapture logs;
  auto* root = engine::Templates::of(e).instantiateJson(engine::parseJson(R"({
    "template": 1, "name": "Popup",
    "components": [
      { "type": "ClipAnimation", "defaultClip": "Glow",
        "clips": [ { "name": "Glow", "length": 0.5, "loop": true } ] },
      { "type": "Animator", "controller": {
          "defaultState": "Open",
          "states": [ { "name": "Open", "length": 0.3, "next": "Idle" }, { "name": "Idle", "length": 1, "loop": true } ] } }
    ],
    "children": [ { "name": "Hero", "components": [
      { "type": "AnimatedSkeleton", "skeletonData": "skeletons/fighter", "startingAnimation": "run",
        "afterImage": true, "color": "#FF8000" } ] } ] })"),
                                                        "ui/Popup.json");
  ASSERT_NE(root, nullptr);
  // One frame of 1/60 s is far shorter than Open's 0.3 s, so the default state must still be
  // current.
  e.step(1.0 / 60);
  EXPECT_EQ(root->getComponent<engine::ClipAnimation>()->currentClip(), "Glow");
  EXPECT_EQ(root->getComponent<engine::Animator>()->currentState(), "Open");
  // With the first step this makes 31 frames, about 0.52 s, which is past Open's 0.3 s, so its
  // "next" link must have led to Idle.
  for (int i = 0; i < 30; ++i) e.step(1.0 / 60);
  EXPECT_EQ(root->getComponent<engine::Animator>()->currentState(), "Idle");
  auto* hero = root->find("Hero")->getComponent<engine::AnimatedSkeleton>();
  EXPECT_EQ(hero->animationName(), "run");
  EXPECT_TRUE(hero->afterImage());
  EXPECT_EQ(logs.count(engine::LogKind::Error) + logs.count(engine::LogKind::Warning), 0u);
}

TEST(AnimTemplates, ABadAnimationDocumentFailsTheTemplate) {
  struct Case {
    const char* what;
    const char* component;
    const char* want;
  } cases[] = {
      {"clips not a list", R"({"type": "ClipAnimation", "clips": {"name": "A"}})", "/components/0/clips"},
      {"clip without length", R"({"type": "ClipAnimation", "clips": [{"name": "A"}]})", "clip 0:"},
      {"controller not an object", R"({"type": "Animator", "controller": "Open"})",
       "expected an animator controller"},
      {"skeleton path not text", R"({"type": "UiSkeleton", "skeletonData": 3})",
       "/components/0/skeletonData"},
  };
  for (const auto& c : cases) {
    // The fragment becomes the sole component of a minimal template, which is why the expected
    // paths start at /components/0.
    auto json = engine::parseJson(std::string(R"({"template": 1, "name": "P", "components": [)") +
                                  c.component + "]}");
    auto errors = engine::Templates::validateJson(json, "ui/P.json");
    // Stops the test before errors[0] is read if the list is empty, and also refuses follow-up
    // errors for the same mistake.
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_NE(errors[0].find(c.want), std::string::npos) << c.what << ": " << errors[0];
  }
}

}  // namespace
