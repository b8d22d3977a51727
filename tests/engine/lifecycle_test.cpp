/*
 * Pins down when the engine calls a component's lifecycle methods, and how objects, handles,
 * lookups and transforms behave around those calls. Recording components append a tagged entry to
 * one shared list at each callback, and the tests compare that list with the expected order.
 * Creating objects and adding components happens directly in the test body, while frames() runs
 * the started, update and late update calls. Destruction is immediate outside a frame but deferred
 * inside one, so many tests depend on which side of a frame they act.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "support/engine_fixture.h"

namespace {
using engine::Component;
using engine::SceneObject;

// A global rather than a member of the recorders, so the entries can still be read after the
// objects, or the whole engine, are gone.
std::vector<std::string> g_calls;

// Writes one entry per callback, the tag followed by the phase, such as "a.created". The types
// derived from it call the base version first, so the record shows the callback before whatever it
// sets off.
struct Recorder : Component {
  std::string tag;
  explicit Recorder(std::string t = "r") : tag(std::move(t)) {}
  void onCreated() override { g_calls.push_back(tag + ".created"); }
  void onEnabled() override { g_calls.push_back(tag + ".enabled"); }
  void onStarted() override { g_calls.push_back(tag + ".started"); }
  void onUpdate() override { g_calls.push_back(tag + ".update"); }
  void onLateUpdate() override { g_calls.push_back(tag + ".late"); }
  void onDisabled() override { g_calls.push_back(tag + ".disabled"); }
  void onDestroyed() override { g_calls.push_back(tag + ".destroyed"); }
};

// Switches its own object off in the middle of its update, as dialogs do when they close.
struct SelfCloser : Recorder {
  using Recorder::Recorder;
  // Limits the switch-off to the first update, so an object switched on again is not closed by its
  // next one.
  bool closed = false;
  void onUpdate() override {
    Recorder::onUpdate();
    if (!closed) {
      closed = true;
      object().setActive(false);
      g_calls.push_back(tag + ".after-setActive");
    }
  }
};

class Lifecycle : public testsupport::EngineTest {
 protected:
  // The list outlives each test, so entries left by an earlier one would otherwise spoil the
  // comparisons.
  void SetUp() override { g_calls.clear(); }
};

// A component that removes its own object as soon as it is created (a duplicate that yields to
// the one already kept), and one that switches itself off as it is enabled.
struct SelfRemover : Recorder {
  using Recorder::Recorder;
  void onCreated() override {
    Recorder::onCreated();
    engine().destroy(&object());
  }
};
// Asks for the destruction one callback later than SelfRemover. The test expects the same four
// calls from both.
struct SelfDisabler : Recorder {
  using Recorder::Recorder;
  void onEnabled() override {
    Recorder::onEnabled();
    engine().destroy(&object());
  }
};

// The enabled call still follows a created call that asked for destruction, and only then come
// disabled and destroyed. The handles are taken before addComponent because the references a and b
// no longer name live objects once it returns.
TEST_F(Lifecycle, OutsideAFrameAnObjectDestroyedByItsOwnCreatedCallGoesOnceTheCallReturns) {
  auto& a = engine.createObject("dupe");
  engine::Handle<SceneObject> ha(&a);
  a.addComponent<SelfRemover>("a");
  auto& b = engine.createObject("dupe2");
  engine::Handle<SceneObject> hb(&b);
  b.addComponent<SelfDisabler>("b");
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hb);
  // As inside a frame: the calls already under way finish, then the object goes.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.created", "a.enabled", "a.disabled", "a.destroyed",
                                               "b.created", "b.enabled", "b.disabled", "b.destroyed"}));
}

// Switched off, destroys another root object (as a spawner removes the units it launched).
struct TakesAnotherAlong : Recorder {
  using Recorder::Recorder;
  // Null until the test links the pair, which it does only after both objects exist.
  SceneObject* other = nullptr;
  void onDisabled() override {
    Recorder::onDisabled();
    if (other) engine().destroy(other);
  }
};

// Builds the pair in both creation orders, so whether the engine tears its objects down in that
// order or in reverse, one taker goes before its target and the other after it. The inner scope
// ends the engine before the counting. This is a plain TEST with an engine of its own, so no SetUp
// runs and the list is cleared by hand.
TEST(LifecycleEnd, AnEngineGoingAwayDestroysObjectsThatDestroyOthersOnTheWayEachOnce) {
  g_calls.clear();
  {
    engine::Engine e;
    for (bool otherFirst : {false, true}) {
      SceneObject* other = nullptr;
      if (otherFirst) other = &e.createObject("other");
      auto& taker = e.createObject("taker").addComponent<TakesAnotherAlong>(otherFirst ? "t2" : "t1");
      if (!otherFirst) other = &e.createObject("other");
      other->addComponent<Recorder>(otherFirst ? "o2" : "o1");
      taker.other = other;
    }
  }
  for (const char* tag : {"t1", "o1", "t2", "o2"})
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), std::string(tag) + ".destroyed"), 1) << tag;
}

// Created and enabled run inside addComponent. Started waits for the first frame, where it comes
// just before the first update.
TEST_F(Lifecycle, WholeLifeInOrder) {
  auto& o = engine.createObject("A");
  o.addComponent<Recorder>("a");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.created", "a.enabled"}));
  frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.created", "a.enabled", "a.started", "a.update", "a.late"}));

  g_calls.clear();
  // The reference o is no use once the object has been destroyed, so the handle is what can still
  // be asked about it afterwards.
  engine::Handle<SceneObject> h(&o);
  // Reads its victim right after asking for its destruction. That works because inside a frame
  // destroy() only marks the object, which is still there until the late updates have run.
  struct Killer : Component {
    SceneObject* victim;
    explicit Killer(SceneObject* v) : victim(v) {}
    void onUpdate() override {
      engine().destroy(victim);
      g_calls.push_back(std::string("destroy-called, pending=") + (victim->destroyPending() ? "1" : "0"));
    }
  };
  auto& killer = engine.createObject("K").addComponent<Killer>(&o);
  frames(1);  // killer starts this frame and destroys A; A still runs its late update
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a.update", "destroy-called, pending=1", "a.late",
                                               "a.disabled", "a.destroyed"}));
  EXPECT_TRUE(h.destroyed());
  // The killer still points at the destroyed object and would pass that pointer to destroy() again
  // in another frame.
  engine.destroy(&killer.object());
}

// Switching off differs from destroying: inside a frame, destroy() waits for the late updates,
// while setActive(false) runs the disabled call within itself. The record therefore reads update,
// disabled, after-setActive.
TEST_F(Lifecycle, DeactivationInsideUpdateRunsDisabledAtOnce) {
  auto& o = engine.createObject("Dialog");
  o.addComponent<SelfCloser>("d");
  frames(1);
  auto it = std::find(g_calls.begin(), g_calls.end(), "d.disabled");
  ASSERT_NE(it, g_calls.end());
  EXPECT_EQ(*(it + 1), "d.after-setActive");  // synchronous, before setActive returns
  g_calls.clear();
  frames(2);
  EXPECT_TRUE(g_calls.empty());  // no updates while inactive
  o.setActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"d.enabled"}));  // created and started only once
}

// The child's own switch is never touched; it is inactive only through its parent. Its component
// gets no calls when added, and both created and enabled run when the parent is switched on.
TEST_F(Lifecycle, InactiveParentDefersCreationOfChildren) {
  auto& parent = engine.createObject("P");
  parent.setActive(false);
  auto& child = engine.createObject("C", &parent);
  child.addComponent<Recorder>("c");
  EXPECT_TRUE(g_calls.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.setActive(true);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"c.created", "c.enabled"}));
}

// Lower numbers run earlier. The late component is created first, so creation order alone would
// give the opposite result. The record also holds started and late entries, hence the filter on
// the ".update" ending.
TEST_F(Lifecycle, ExecutionOrderRunsManagersFirst) {
  struct Late : Recorder {
    Late() : Recorder("late") {}
  };
  struct Early : Recorder {
    Early() : Recorder("early") { setExecutionOrder(-100); }
  };
  engine.createObject("1").addComponent<Late>();
  engine.createObject("2").addComponent<Early>();
  g_calls.clear();
  frames(1);
  std::vector<std::string> updates;
  for (auto& c : g_calls)
    if (c.ends_with(".update")) updates.push_back(c);
  EXPECT_EQ(updates, (std::vector<std::string>{"early.update", "late.update"}));
}

// The frame calls only the components with an update of their own; one it cannot see from
// outside (private, or inherited from a base of the game's) must still be called.
TEST_F(Lifecycle, UpdatesReachEveryOverrideHoweverDeclared) {
  class Hidden : public Component {
    void onUpdate() override { g_calls.push_back("hidden.update"); }
    void onLateUpdate() override { g_calls.push_back("hidden.late"); }
  };
  struct Base : Component {
    void onLateUpdate() override { g_calls.push_back("inherited.late"); }
  };
  // Declares nothing itself, so a check that looked only at the component's own class would miss
  // the late update it gets from Base.
  struct Inherited : Base {};
  struct Idle : Component {};
  engine.createObject("h").addComponent<Hidden>();
  engine.createObject("i").addComponent<Inherited>();
  engine.createObject("n").addComponent<Idle>();
  frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"hidden.update", "hidden.late", "inherited.late"}));
}

// Switching off in the created call holds back enabled, unlike a destroy there, which lets enabled
// run first. Switching on later continues from that point without a second created call.
TEST_F(Lifecycle, AnObjectSwitchedOffByItsOwnCreatedCallIsNotEnabled) {
  struct Hider : Recorder {
    using Recorder::Recorder;
    void onCreated() override {
      Recorder::onCreated();
      object().setActive(false);
    }
  };
  auto& o = engine.createObject("Popup");
  o.addComponent<Hider>("p");
  frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.created"}));
  o.setActive(true);
  frames(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p.created", "p.enabled", "p.started", "p.update", "p.late"}));
}

// In a world too big to compact after every destroy, what is destroyed still answers so at once.
TEST_F(Lifecycle, DestroyedThingsAnswerDestroyedAtOnceInABigWorld) {
  std::vector<SceneObject*> crowd;
  for (int i = 0; i < 3000; ++i) crowd.push_back(&engine.createObject("extra"));
  auto& parent = engine.createObject("P");
  auto& child = engine.createObject("C", &parent);
  child.setTag("Enemy");
  auto& r = child.addComponent<Recorder>("c");
  engine::Handle<SceneObject> hp(&parent), hc(&child);
  engine::Handle<Component> hr(&r);
  // The count is 3002 here, the crowd plus parent and child. Destroying the parent takes the child
  // along and leaves 3000.
  const size_t before = engine.objectCount();
  engine.destroy(&parent);
  EXPECT_TRUE(hp.destroyed());
  EXPECT_TRUE(hc.destroyed());
  EXPECT_TRUE(hr.destroyed());
  EXPECT_EQ(engine.objectCount(), before - 2);
  EXPECT_EQ(engine.findWithTag("Enemy"), nullptr);
  EXPECT_EQ(engine.findFirst<Recorder>(), nullptr);
  // Drops the entries of the destroy itself, so the check after the frame sees only calls that
  // reach the component after its end.
  g_calls.clear();
  frames(1);
  EXPECT_TRUE(g_calls.empty());
  for (auto* o : crowd) engine.destroy(o);
  EXPECT_EQ(engine.objectCount(), 0u);
}

// A component following its transform hears of every change of its world transform: its own
// object's, any ancestor's, a new parent, and nothing once it is gone.
TEST_F(Lifecycle, TransformFollowersHearEveryChangeOfTheirWorldTransform) {
  // Hears nothing unless it signs up with followTransform(), which it does as it is created. The
  // loop below only asks whether it heard anything, so one change may notify it more than once.
  struct Follower : Component {
    int heard = 0;
    void onCreated() override { followTransform(); }
    void onTransformChanged() override { ++heard; }
  };
  auto& root = engine.createObject("Root");
  auto& mid = engine.createObject("Mid", &root);
  auto& leaf = engine.createObject("Leaf", &mid);
  auto& aside = engine.createObject("Aside", &root);
  auto& f = leaf.addComponent<Follower>();
  struct Step {
    const char* what;
    std::function<void()> change;
    bool heard;
  };
  // The order matters, since each step works on the hierarchy the previous ones left. The leaf
  // moves under Aside and then back under Mid, which makes Mid the new parent and Aside the old
  // one in the last two steps.
  const std::vector<Step> steps = {
      {"own position",
       [&] {
         leaf.transform().setLocalPosition({1, 0});
       },
       true},
      {"parent's rotation", [&] { mid.transform().setLocalRotation(30); }, true},
      {"root moved",
       [&] {
         root.transform().translate({0, 2, 0});
       },
       true},
      {"world position set",
       [&] {
         leaf.transform().setPosition({3, 3});
       },
       true},
      {"a sibling subtree moved",
       [&] {
         aside.transform().setLocalScale({2, 2, 1});
       },
       false},
      {"reparented, keeping its place", [&] { leaf.setParent(&aside); }, true},
      {"reparented, keeping its local values", [&] { leaf.setParent(&mid, false); }, true},
      {"the new parent moved",
       [&] {
         mid.transform().translate({1, 0, 0});
       },
       true},
      {"the old parent moved",
       [&] {
         aside.transform().translate({1, 0, 0});
       },
       false},
  };
  for (const auto& s : steps) {
    f.heard = 0;
    s.change();
    EXPECT_EQ(f.heard > 0, s.heard) << s.what;
  }
  engine.destroy(&f);
  root.transform().translate({1, 0, 0});  // nothing left to tell; the counts stay balanced
  auto& again = leaf.addComponent<Follower>();
  root.transform().translate({1, 0, 0});
  // Exactly one: the new follower hears the single move made after it was added, and being added
  // does not count as a change.
  EXPECT_EQ(again.heard, 1);
}

// The thrower is added before the recorder, so with updates in creation order an exception that
// ended the frame would leave "r.update" out of the record.
TEST_F(Lifecycle, ExceptionInUpdateIsLoggedAndFrameGoesOn) {
  struct Thrower : Component {
    void onUpdate() override { throw std::runtime_error("boom"); }
  };
  engine.createObject("T").addComponent<Thrower>();
  engine.createObject("R").addComponent<Recorder>("r");
  engine::LogCapture logs;
  frames(1);
  EXPECT_TRUE(logs.contains(engine::LogKind::Exception, "boom"));
  EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "r.update"), g_calls.end());
}

TEST_F(Lifecycle, LookupsFollowActivityAndOrder) {
  auto& root = engine.createObject("Root");
  auto& a = engine.createObject("A", &root);
  auto& deep = engine.createObject("Target", &engine.createObject("Inner", &a));
  auto& b = engine.createObject("B", &root);
  auto& shallowLater = engine.createObject("Target", &b);
  // depth-first pre-order: the deeper match under the earlier sibling wins
  EXPECT_EQ(root.findDeepChild("Target"), &deep);
  // A path given to find() starts below the object it is called on, while findByPath() starts with
  // the name of a root object.
  EXPECT_EQ(root.find("B/Target"), &shallowLater);
  EXPECT_EQ(engine.findByPath("Root/A/Inner/Target"), &deep);

  auto& r1 = a.addComponent<Recorder>("1");
  b.addComponent<Recorder>("2");
  EXPECT_EQ(engine.findFirst<Recorder>(), &r1);
  // Only the search over the whole engine skips the inactive object. The climb from the deep
  // target through Inner to A still finds the recorder there.
  a.setActive(false);
  EXPECT_NE(engine.findFirst<Recorder>(), &r1);  // inactive objects are not found
  EXPECT_EQ(deep.getComponentInParent<Recorder>(), &r1);
  b.setTag("Player");
  EXPECT_EQ(engine.findWithTag("Player"), &b);
}

// The parent sits at x = 10 and mirrors x, so the child's local 2 lands at 10 - 2 = 8. Placing the
// child at world 0 turns that round: (0 - 10) / -1 gives a local x of 10.
TEST_F(Lifecycle, WorldAndLocalTransforms) {
  auto& parent = engine.createObject("P");
  parent.transform().setLocalPosition({10, 0});
  parent.transform().setLocalScale({-1, 1, 1});  // facing left
  auto& child = engine.createObject("C", &parent);
  child.transform().setLocalPosition({2, 1});
  EXPECT_FLOAT_EQ(child.transform().position().x, 8);
  EXPECT_FLOAT_EQ(child.transform().position().y, 1);
  child.transform().setPosition({0, 0});
  EXPECT_FLOAT_EQ(child.transform().localPosition().x, 10);
  parent.transform().setLocalScale({1, 1, 1});
  // Pointing the right axis straight up is a rotation of 90 degrees. The trip out to world space
  // and back passes through that rotation, hence the tolerance.
  parent.transform().setRight({0, 1});
  EXPECT_NEAR(parent.transform().rotation(), 90, 1e-4);
  engine::Vec3 back = parent.transform().inverseTransformPoint(parent.transform().transformPoint({3, 4}));
  EXPECT_NEAR(back.x, 3, 1e-4);
  EXPECT_NEAR(back.y, 4, 1e-4);
}

// Indices count from 0. Moving a to the end gives b, c, a, and putting c at 0 then gives c, b, a,
// which leaves a at index 2.
TEST_F(Lifecycle, SiblingOrder) {
  auto& p = engine.createObject("P");
  auto& a = engine.createObject("a", &p);
  auto& b = engine.createObject("b", &p);
  auto& c = engine.createObject("c", &p);
  a.setAsLastSibling();
  EXPECT_EQ(p.children(), (std::vector<SceneObject*>{&b, &c, &a}));
  c.setSiblingIndex(0);
  EXPECT_EQ(p.children(), (std::vector<SceneObject*>{&c, &b, &a}));
  EXPECT_EQ(a.siblingIndex(), 2);
}

// The second object may take over the place the first one had. The old handle must go on answering
// destroyed and not come to mean the newcomer.
TEST_F(Lifecycle, HandlesOfReusedSlotsStayDead) {
  auto* first = &engine.createObject("first");
  engine::Handle<SceneObject> old(first);
  engine.destroy(first);  // outside a frame: at once
  auto& second = engine.createObject("second");
  EXPECT_TRUE(old.destroyed());
  EXPECT_FALSE(engine::Handle<SceneObject>(&second).destroyed());
}

}  // namespace
