#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"
#include "support/ui_fixture.h"

namespace {
using engine::Vec2;
using testsupport::makeBox;
using testsupport::makeCanvas;
using testsupport::screenAt;

struct Clicks {
  int a = 0, b = 0;
};

// Two overlapping buttons on one canvas: "A" first, "B" its later sibling, both over (0, 0).
struct PointerScene {
  engine::Engine e;
  Clicks clicks;
  engine::SceneObject* canvas;
  engine::Button* a;
  engine::Button* b;
  PointerScene() {
    canvas = &makeCanvas(e, "Canvas");
    auto& ao = makeBox(e, *canvas, "A", {0, 0}, {200, 100});
    ao.addComponent<engine::Image>();
    a = &ao.addComponent<engine::Button>();
    a->addListener([this] { ++clicks.a; });
    auto& bo = makeBox(e, *canvas, "B", {50, 0}, {200, 100});
    bo.addComponent<engine::Image>();
    b = &bo.addComponent<engine::Button>();
    b->addListener([this] { ++clicks.b; });
    engine::UiSystem::of(e);
  }
  void tap(Vec2 at) {
    engine::ScriptedInput::of(e).tap(screenAt(at));
    e.step(1.0 / 60);
    e.step(1.0 / 60);
  }
};

TEST(Pointer, ClickGoesToTheTopmostInteractableButton) {
  PointerScene s;
  s.tap({0, 0});  // both under the point: the later sibling draws on top
  EXPECT_EQ(s.clicks.a, 0);
  EXPECT_EQ(s.clicks.b, 1);
  s.tap({-90, 0});  // only A there
  EXPECT_EQ(s.clicks.a, 1);
  s.tap({400, 0});  // nothing there
  EXPECT_EQ(s.clicks.a + s.clicks.b, 2);

  // A non-interactable button on top eats the click: nothing reaches the one below.
  s.b->interactable = false;
  s.tap({0, 0});
  EXPECT_EQ(s.clicks.a, 1);
  EXPECT_EQ(s.clicks.b, 1);
  // Switched off, it is no longer there at all.
  s.b->object().setActive(false);
  s.tap({0, 0});
  EXPECT_EQ(s.clicks.a, 2);
}

TEST(Pointer, CanvasOrderBeatsSiblingOrder) {
  PointerScene s;
  // A later canvas with a lower sort order draws below the first one.
  auto& under = makeCanvas(s.e, "Under", -1);
  auto& co = makeBox(s.e, under, "C", {0, 0}, {200, 100});
  co.addComponent<engine::Image>();
  int c = 0;
  co.addComponent<engine::Button>().addListener([&] { ++c; });
  s.tap({0, 0});
  EXPECT_EQ(c, 0);
  EXPECT_EQ(s.clicks.b, 1);
  under.getComponent<engine::Canvas>()->sortOrder = 5;
  s.tap({0, 0});
  EXPECT_EQ(c, 1);
  EXPECT_EQ(s.clicks.b, 1);
}

TEST(Pointer, CanvasGroupsBlockOrLetThrough) {
  PointerScene s;
  // A full-screen overlay with an image blocks everything under it.
  auto& overlay = makeBox(s.e, *s.canvas, "Overlay", {0, 0}, {1920, 1080});
  overlay.addComponent<engine::Image>();
  auto& group = overlay.addComponent<engine::CanvasGroup>();
  s.tap({0, 0});
  EXPECT_EQ(s.clicks.a + s.clicks.b, 0);
  // The same overlay letting the pointer through.
  group.blocksRaycasts = false;
  s.tap({0, 0});
  EXPECT_EQ(s.clicks.b, 1);
  overlay.setActive(false);

  // A group that is not interactable stops the buttons below it in the tree.
  auto& bGroup = s.b->object().addComponent<engine::CanvasGroup>();
  bGroup.interactable = false;
  s.tap({0, 0});
  EXPECT_EQ(s.clicks.b, 1);
  EXPECT_EQ(s.clicks.a, 0);
  EXPECT_FALSE(s.b->click());  // nor can code click it
}

TEST(Pointer, PressOnOneButtonReleasedOnAnotherIsNoClick) {
  PointerScene s;
  auto& in = engine::Input::of(s.e);
  in.setPointer(screenAt({-90, 0}), true);
  s.e.step(1.0 / 60);
  in.setPointer(screenAt({200, 0}), false);
  s.e.step(1.0 / 60);
  EXPECT_EQ(s.clicks.a + s.clicks.b, 0);
}

TEST(Pointer, ToggleGroupKeepsOneOn) {
  engine::Engine e;
  auto& canvas = makeCanvas(e, "Canvas");
  auto& group = canvas.addComponent<engine::ToggleGroup>();
  engine::Toggle* t[2];
  int changes = 0;
  for (int i = 0; i < 2; ++i) {
    auto& o = makeBox(e, canvas, "T" + std::to_string(i), {i * 300.0f, 0}, {100, 100});
    t[i] = &o.addComponent<engine::Toggle>();
    t[i]->setGroup(&group);
    t[i]->onValueChanged.add([&](bool) { ++changes; });
  }
  t[0]->setIsOn(true);
  auto tap = [&](Vec2 at) {
    engine::ScriptedInput::of(e).tap(screenAt(at));
    e.step(1.0 / 60);
    e.step(1.0 / 60);
  };
  tap({300, 0});
  EXPECT_FALSE(t[0]->isOn());
  EXPECT_TRUE(t[1]->isOn());
  tap({300, 0});  // tapping the one that is on does not switch it off
  EXPECT_TRUE(t[1]->isOn());
  EXPECT_EQ(changes, 3);
}

TEST(Pointer, TapPointNamesWhatCoversTheTarget) {
  PointerScene s;
  Vec2 p;
  EXPECT_EQ(s.e.service<engine::UiSystem>()->tapPoint(s.b->object(), p), "");
  EXPECT_EQ(p, screenAt({50, 0}));
  EXPECT_EQ(s.e.service<engine::UiSystem>()->tapPoint(s.a->object(), p),
            "'Canvas/A' is covered by 'Canvas/B'");
  s.b->object().transform().translate({150, 0, 0});
  EXPECT_EQ(s.e.service<engine::UiSystem>()->tapPoint(s.a->object(), p), "");
}
}  // namespace
