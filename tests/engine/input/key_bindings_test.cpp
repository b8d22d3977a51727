// The keyboard map as a keyboard source applies it: keys hold buttons and push axes, several
// keys may share a target, opposite keys cancel, and focus loss lets go of everything.
#include "engine/input/key_bindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/input.h"

namespace {

TEST(KeyBindings, KeysHoldButtonsAndPushAxesUntilTheLastOneLetsGo) {
  engine::KeyBindings map;
  map.button("J", "Fire").button("X", "Fire").button("Space", "Guard");
  map.axis("Left", "Horizontal", -1).axis("A", "Horizontal", -1).axis("Right", "Horizontal", 1);
  map.axis("Up", "Vertical", 0.5f);

  struct Step {
    const char* key;
    bool down;
    bool fire, guard;
    float horizontal, vertical;
  } steps[] = {
      {"J", true, true, false, 0, 0},       {"X", true, true, false, 0, 0},
      {"J", false, true, false, 0, 0},  // X still holds it
      {"X", false, false, false, 0, 0},     {"Space", true, false, true, 0, 0},
      {"Left", true, false, true, -1, 0},   {"Right", true, false, true, 0, 0},  // opposite keys cancel
      {"A", true, false, true, 0, 0},  // a second key the same way pushes no harder
      {"Right", false, false, true, -1, 0}, {"Left", false, false, true, -1, 0},  // A still pushes
      {"A", false, false, true, 0, 0},      {"Up", true, false, true, 0, 0.5f},
      {"Q", true, false, true, 0, 0.5f},  // unbound: changes nothing
  };
  engine::Input in;
  std::vector<std::string> held;
  for (const Step& s : steps) {
    std::erase(held, s.key);
    if (s.down) held.push_back(s.key);
    map.apply(s.key, held, in);
    in.sample(0);
    SCOPED_TRACE(std::string(s.key) + (s.down ? " down" : " up"));
    EXPECT_EQ(in.buttonHeld("Fire"), s.fire);
    EXPECT_EQ(in.buttonHeld("Guard"), s.guard);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), s.horizontal);
    EXPECT_FLOAT_EQ(in.axis("Vertical"), s.vertical);
  }

  map.releaseAll(in);
  in.sample(0);
  EXPECT_FALSE(in.buttonHeld("Guard"));
  EXPECT_TRUE(in.buttonReleased("Guard"));
  EXPECT_FLOAT_EQ(in.axis("Vertical"), 0);
}

TEST(Input, DeclaredButtonsAreListedOnceInTheirOrder) {
  engine::Input in;
  in.declareButtons({"Fire", "Guard"});
  in.declareButtons({"Guard", "Dash"});
  EXPECT_EQ(in.declaredButtons(), (std::vector<std::string>{"Fire", "Guard", "Dash"}));
  EXPECT_TRUE(in.isDeclaredButton("Dash"));
  EXPECT_FALSE(in.isDeclaredButton("Jump"));
  EXPECT_FALSE(in.buttonHeld("Jump"));  // never declared, never set: up
}

}  // namespace
