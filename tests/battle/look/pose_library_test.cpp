// The pose library as authored: it loads, interpolates, and covers every animation the fighters play.
#include "battle/look/pose_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/json.h"
#include "engine/resources.h"

namespace {

using battle::look::Pose;
using battle::look::PoseLibrary;

// A missing asset comes back as a null value, so the caller's load() check reports it and nothing
// is dereferenced. The JSON is returned by value and outlives the local Resources.
nlohmann::json readAsset(const std::string& path) {
  engine::Resources r(engine::Resources::findAssetsFolder(""));
  auto j = r.loadJson(path);
  return j ? *j : nlohmann::json();
}

// Looks names up with find(), which gives null for an unknown one. resolve() would fall back to
// the default animation and hide the gap.
TEST(PoseLibrary, AuthoredLibraryCoversEveryFighterAnimation) {
  PoseLibrary lib;
  std::string error;
  // Stops the test on a failed load, since every lookup below would then fail for the same reason.
  ASSERT_TRUE(lib.load(readAsset("poses/fighter"), error)) << error;

  // The names the fighter states and the animation bridge play.
  std::vector<std::string> names = {"idle_3_1",
                                    "idle_2_1",
                                    "run",
                                    "Jump_Up_1",
                                    "Jump_Up_1_1",
                                    "Jump_Down_1",
                                    "Jump_Down_1_1",
                                    "Move_Up",
                                    "Move_Down",
                                    "Move_Forward",
                                    "Move_Back",
                                    "Teleport",
                                    "Block",
                                    "buff_power_2_2_2",
                                    "buff_power_2_1_2",
                                    "Tranform_1_1",
                                    "Tranform_2_2",
                                    "Atk_Combo_0",
                                    "Atk_Combo_1",
                                    "Atk_Combo_2",
                                    "Atk_Combo_3",
                                    "Atk_Combo_3-Holvi",
                                    "Atk_Combo_4",
                                    "Atk_Combo_5",
                                    "Atk_Combo_7",
                                    "Atk_Strong_1",
                                    "Atk_Strong_Dash",
                                    "Counter_prepare",
                                    "Push",
                                    "Normal_Skill_0",
                                    "Normal_Skill_1",
                                    "Skill_Ultimate_1",
                                    "Skill_Ultimate_Trask",
                                    "Skill_Surge_Trask",
                                    "Skill_Ultimate_Holvi",
                                    "2Skill_Surge_Darvik4567",
                                    "Normal_Skill_Plimbo",
                                    "Normal_Skill_Plimbo2",
                                    "Hit_Normal_0",
                                    "Hit_Normal_1",
                                    "Hit_die"};
  // And every animation of every skeleton data asset.
  engine::Resources res(engine::Resources::findAssetsFolder(""));
  // Walks the folder and not a fixed list, so a skeleton added later is checked without touching
  // this test.
  for (const auto& path : res.list("skeletons")) {
    auto data = res.loadJson(path);
    ASSERT_TRUE(data) << path;
    if (auto a = data->find("animations"); a != data->end()) {
      // Skeleton data comes in two shapes: an array of objects with a "name", or an object whose
      // keys are the names. Array entries without a string name are passed over, and a file with
      // no "animations" adds nothing.
      if (a->is_array()) {
        for (const auto& anim : *a)
          if (anim.contains("name") && anim["name"].is_string())
            names.push_back(anim["name"].get<std::string>());
      } else if (a->is_object()) {
        for (auto it = a->begin(); it != a->end(); ++it) names.push_back(it.key());
      }
    }
  }
  // A name may be in the list twice, which only repeats the lookup. EXPECT keeps going, so one run
  // reports every animation that lacks a pose.
  for (const auto& n : names) EXPECT_NE(lib.find(n), nullptr) << "no pose for animation \"" << n << "\"";

  // Names that pick a specific move keep their own look.
  struct Case {
    const char* name;
    const char* animation;
  };
  // Finding something is not enough here: a variant such as Atk_Combo_3-Holvi starts like the
  // plain Atk_Combo_3 but has to reach combo4. These names are all in the list above, so find()
  // has already been checked for them.
  for (Case c : {Case{"Atk_Combo_3-Holvi", "combo4"}, Case{"Skill_Surge_Trask", "beam"},
                 Case{"2Skill_Surge_Darvik4567", "beam"}, Case{"Atk_Strong_Dash", "strongDash"},
                 Case{"Hit_die", "death"}, Case{"idle_2_1", "victory"}})
    EXPECT_EQ(lib.find(c.name)->name, c.animation) << c.name;
}

TEST(PoseLibrary, SamplesBetweenKeysAndWrapsLoops) {
  PoseLibrary lib;
  std::string error;
  // One entry for each way in: "Swing_1" is matched exactly through "names", while "Sway_Left" is
  // reached by its prefix "Sway". Pose b starts from a and replaces its lean, and a key can also
  // set lean itself without naming a pose.
  auto data = nlohmann::json::parse(R"({
    "poses": { "a": { "lean": 0 }, "b": { "from": "a", "lean": 40 } },
    "animations": {
      "swing": { "keys": [ { "t": 0, "pose": "a" }, { "t": 1, "pose": "b", "aura": 1 } ] },
      "sway": { "loop": true, "keys": [ { "t": 0, "lean": 0 }, { "t": 0.5, "lean": 20 } ] }
    },
    "default": "swing",
    "names": { "Swing_1": "swing" },
    "prefixes": [ ["Sway", "sway"] ]
  })");
  ASSERT_TRUE(lib.load(data, error)) << error;
  struct Case {
    const char* anim;
    float t;
    float lean;
  };
  // Swing doesn't loop, so times outside its keys hold the nearest end: 3 gives 40 and -1 gives 0,
  // with 20 halfway. Sway loops over 1 s although its last key is at 0.5: from there it blends
  // back to the first key, so 0.75 gives 10, 1.0 gives 0 and 1.5 is 0.5 again, giving 20.
  for (Case c : {Case{"Swing_1", 0, 0}, Case{"Swing_1", 0.5f, 20}, Case{"Swing_1", 1, 40},
                 Case{"Swing_1", 3, 40}, Case{"Swing_1", -1, 0}, Case{"Sway_Left", 0.5f, 20},
                 Case{"Sway_Left", 0.75f, 10}, Case{"Sway_Left", 1.5f, 20}, Case{"Sway_Left", 1.0f, 0}})
    EXPECT_NEAR(lib.pose(c.anim, c.t).lean, c.lean, 1e-3) << c.anim << " at " << c.t;
  // An unknown name plays the default instead of drawing nothing.
  EXPECT_EQ(lib.find("Nope"), nullptr);
  // find() and resolve() differ on purpose for the same name: the first tells a caller that
  // nothing matches, the second always has something to draw, here "swing".
  EXPECT_EQ(lib.resolve("Nope").name, "swing");
}

TEST(PoseLibrary, BadDataIsRefusedWithWhere) {
  struct Case {
    const char* json;
    // A fragment the message must contain. It names the place or the broken rule, so the rest of
    // the wording can change freely.
    const char* error;
  };
  // Each document breaks one rule: no animations at all, a misspelt joint, times going from 0.5
  // back to 0.2, a base pose that isn't defined, a name mapped to an absent animation, and a joint
  // value with one number in its array.
  for (Case c : {Case{R"({"animations": {}})", "non-empty"},
                 Case{R"({"animations": {"a": {"keys": [{"t": 0, "leen": 3}]}}})", "animations.a at t=0"},
                 Case{R"({"animations": {"a": {"keys": [{"t": 0.5}, {"t": 0.2}]}}})", "must not decrease"},
                 Case{R"({"animations": {"a": {"keys": [{"t": 0, "pose": "x"}]}}})", "unknown base pose"},
                 Case{R"({"animations": {"a": {"keys": [{"t": 0}]}}, "names": {"Run": "b"}})", "names.Run"},
                 Case{R"({"animations": {"a": {"keys": [{"t": 0, "armFront": [1]}]}}})", "armFront"}}) {
    // A new library and error string for each case, so that a message left by one can't satisfy
    // the next.
    PoseLibrary lib;
    std::string error;
    EXPECT_FALSE(lib.load(nlohmann::json::parse(c.json), error)) << c.json;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// Compares accents with each other and never with fixed colours, so the authored table can be
// recoloured without breaking the test.
TEST(PoseLibrary, SkinsComeFromTheTableOrTheName) {
  PoseLibrary lib;
  std::string error;
  ASSERT_TRUE(lib.load(readAsset("poses/fighter"), error)) << error;
  // An empty skin name has to give the same accent as "default", so a skeleton with no skin set is
  // drawn like the default one.
  EXPECT_EQ(lib.skin("default").accent, lib.skin("").accent);
  // Unlisted skins differ from each other and stay the same between runs.
  EXPECT_NE(lib.skin("blue-gi").accent, lib.skin("red-gi").accent);
  EXPECT_EQ(lib.skin("blue-gi").accent, lib.skin("blue-gi").accent);
}

}  // namespace
