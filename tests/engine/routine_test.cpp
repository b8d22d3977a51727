/*
 * Drives coroutine routines, named delayed calls, object messages and events through an engine
 * whose frames are advanced by hand. A routine belongs to the component that starts it: it runs at
 * once up to its first wait, then goes on as later frames satisfy its waits, until it finishes,
 * throws, is stopped or loses its owner. The tests therefore start work, step frames or seconds,
 * and compare a counter or a log of strings with what should have happened by then. The event
 * tests stand apart and need no engine.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "support/engine_fixture.h"

namespace {
using engine::Routine;
namespace wait = engine::wait;

// An empty component, there only to own the routines and delayed calls.
struct Host : engine::Component {};

class Routines : public testsupport::EngineTest {
 protected:
  // The fixture base, which holds the engine, is constructed first, so the object can be created
  // here.
  Host& host = engine.createObject("host").addComponent<Host>();
};

// Each wait kind, with whether it lets the routine go on after 1 second of frames at time scale 0.
struct WaitCase {
  const char* name;
  // A factory, so that each wait is made inside the routine at the moment it is awaited.
  std::function<wait::Simple()> make;
  bool resumesWhilePaused;
};

class WaitKinds : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitKinds, ScaledTimeStandsStillAtTimeScaleZero) {
  bool done = false;
  // State comes in as parameters because a coroutine keeps those in its own frame. Captures would
  // stay in the lambda object, which would then have to outlive the routine.
  auto body = [](std::function<wait::Simple()> make, bool& flag) -> Routine {
    co_await make();
    flag = true;
  };
  host.startRoutine(body(GetParam().make, done));
  EXPECT_FALSE(done);
  engine.setTimeScale(0);
  seconds(1.0);
  EXPECT_EQ(done, GetParam().resumesWhilePaused);
  engine.setTimeScale(1);
  // The scaled wait has made no progress so far, and 0.6 s at normal speed covers its full 0.5 s.
  // The other kinds had already finished.
  seconds(0.6);
  EXPECT_TRUE(done);
}

INSTANTIATE_TEST_SUITE_P(All, WaitKinds,
                         ::testing::Values(WaitCase{"scaled", [] { return wait::seconds(0.5); }, false},
                                           WaitCase{"unscaled", [] { return wait::unscaledSeconds(0.5); },
                                                    true},
                                           WaitCase{"nextFrame", [] { return wait::nextFrame(); }, true},
                                           WaitCase{"endOfFrame", [] { return wait::endOfFrame(); }, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A routine that reaches its end without waiting is complete before startRoutine returns, so its
// handle already reports success and no frame is needed.
TEST_F(Routines, RunsSynchronouslyUpToFirstWait) {
  std::vector<int> steps;
  auto body = [](std::vector<int>& s) -> Routine {
    s.push_back(1);
    co_return;
  };
  auto h = host.startRoutine(body(steps));
  EXPECT_EQ(steps, std::vector<int>{1});
  EXPECT_FALSE(h.running());
  EXPECT_EQ(h.state(), engine::RoutineState::Succeeded);
}

TEST_F(Routines, NextFrameResumesInRoutinePhaseEndOfFrameAfterDrawing) {
  std::vector<std::string> order;
  struct Marker : engine::Component {
    std::vector<std::string>* out;
    explicit Marker(std::vector<std::string>* o) : out(o) {}
    void onLateUpdate() override { out->push_back("late"); }
  };
  engine.createObject("m").addComponent<Marker>(&order);
  auto a = [](std::vector<std::string>& o) -> Routine {
    co_await wait::nextFrame();
    o.push_back("next-frame");
  };
  auto b = [](std::vector<std::string>& o) -> Routine {
    co_await wait::endOfFrame();
    o.push_back("end-of-frame");
  };
  // The end-of-frame routine is started first on purpose: the expected order then shows that the
  // phase decides, not the order of starting.
  host.startRoutine(b(order));
  host.startRoutine(a(order));
  frames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"next-frame", "late", "end-of-frame"}));
}

TEST_F(Routines, ConditionsAndNestedRoutines) {
  int gate = 0;
  std::vector<std::string> log;
  auto child = [](std::vector<std::string>& l) -> Routine {
    l.push_back("child-start");
    co_await wait::nextFrame();
    l.push_back("child-end");
  };
  // This lambda captures gate by reference, so both it and gate must live until the routine has
  // ended; here they are locals of the test.
  auto parent = [&](std::vector<std::string>& l) -> Routine {
    co_await wait::until([&] { return gate == 1; });
    l.push_back("gate-open");
    co_await wait::whileTrue([&] { return gate == 1; });
    l.push_back("gate-left");
    co_await child(l);
    l.push_back("parent-after-child");
  };
  host.startRoutine(parent(log));
  frames(3);
  EXPECT_TRUE(log.empty());
  gate = 1;
  // The first of these frames opens the gate; in the others the second condition holds the routine
  // back.
  frames(3);
  EXPECT_EQ(log, std::vector<std::string>{"gate-open"});
  gate = 2;
  frames(1);
  // One frame takes the parent past its wait and into the child, which runs at once to its own
  // first wait.
  EXPECT_EQ(log, (std::vector<std::string>{"gate-open", "gate-left", "child-start"}));
  frames(1);
  // The parent goes on in the same frame in which its child ends, without losing one in between.
  EXPECT_EQ(log, (std::vector<std::string>{"gate-open", "gate-left", "child-start", "child-end",
                                           "parent-after-child"}));
}

TEST_F(Routines, StopByHandleAllAndOnDeactivation) {
  int ticks = 0;
  auto loop = [](int& t) -> Routine {
    for (;;) {
      co_await wait::nextFrame();
      ++t;
    }
  };
  auto h1 = host.startRoutine(loop(ticks));
  frames(2);
  EXPECT_EQ(ticks, 2);
  h1.stop();
  frames(2);
  EXPECT_EQ(ticks, 2);

  host.startRoutine(loop(ticks));
  host.startRoutine(loop(ticks));
  host.stopAllRoutines();
  frames(2);
  EXPECT_EQ(ticks, 2);

  auto h2 = host.startRoutine(loop(ticks));
  host.object().setActive(false);
  // Deactivation ends the routine immediately, before another frame runs.
  EXPECT_FALSE(h2.running());
  host.object().setActive(true);
  frames(2);
  EXPECT_EQ(ticks, 2);  // deactivation ended it for good
}

// Stopping goes by owner: one component's routines (and the children they wait on) end, in
// whatever way the owner goes, while everyone else's keep their turn.
TEST_F(Routines, StoppingByOwnerLeavesTheOthersRunning) {
  // The name is taken by value because callers pass temporaries, such as the joined child name;
  // the copy lives in the coroutine frame. The vector is only referenced and must outlive the
  // routine.
  auto loop = [](std::string name, std::vector<std::string>& out) -> Routine {
    for (;;) {
      co_await wait::nextFrame();
      out.push_back(name);
    }
  };
  auto withChild = [&](std::string name, std::vector<std::string>& out) -> Routine {
    co_await loop(name + "'s child", out);
  };
  struct Case {
    const char* name;
    std::function<void(Host&)> end;
  };
  const std::vector<Case> cases = {
      {"stopAllRoutines", [](Host& h) { h.stopAllRoutines(); }},
      {"switched off", [](Host& h) { h.object().setActive(false); }},
      {"component destroyed", [this](Host& h) { engine.destroy(&h); }},
      {"object destroyed", [this](Host& h) { engine.destroy(&h.object()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> ran;
    auto& a = engine.createObject("a").addComponent<Host>();
    auto& b = engine.createObject("b").addComponent<Host>();
    // One of the cases destroys a's object, after which the reference a may no longer be used; the
    // clean-up below goes through this handle instead.
    const engine::Handle<engine::SceneObject> aObject(&a.object());
    auto a1 = a.startRoutine(loop("a1", ran));
    b.startRoutine(loop("b1", ran));
    auto a2 = a.startRoutine(withChild("a2", ran));
    b.startRoutine(withChild("b2", ran));
    frames(1);
    // Within a frame, routines take their turns in the order they were started, whoever owns them.
    EXPECT_EQ(ran, (std::vector<std::string>{"a1", "b1", "a2's child", "b2's child"}));
    ran.clear();
    c.end(a);
    frames(2);
    // Two frames give two rounds of b's entries. Nothing from a2's child appears, so stopping a
    // routine also ends the child it waits on.
    EXPECT_EQ(ran, (std::vector<std::string>{"b1", "b2's child", "b1", "b2's child"}));
    EXPECT_FALSE(a1.running());
    EXPECT_FALSE(a2.running());
    // ran dies with this pass of the loop, so the routines that write to it must be ended first.
    engine.destroy(&b.object());
    engine.destroy(aObject.get());
  }
  EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

// A wait's condition is the routine's own code: it may stop its routine (and go on reading what
// it holds) or start routines, which run to their first wait at once and take their turn later.
TEST_F(Routines, AConditionMayStopItsOwnRoutineOrStartOthers) {
  // The condition needs a handle that exists only once startRoutine has returned, so both share
  // this one and it is filled in afterwards.
  auto stopped = std::make_shared<engine::RoutineHandle>();
  std::vector<std::string> log;
  auto waiter = [](std::function<bool()> until, std::vector<std::string>& l) -> Routine {
    co_await wait::until(std::move(until));
    l.push_back("waiter went on");
  };
  auto started = [](std::vector<std::string>& l) -> Routine {
    l.push_back("started, first step");
    co_await wait::nextFrame();
    l.push_back("started, second step");
  };
  auto held = std::make_shared<std::string>("still here");
  *stopped = host.startRoutine(waiter(
      [stopped, held, &log] {
        stopped->stop();
        // held is captured by value and lives inside the condition itself. If stop destroyed the
        // condition straight away, this line would read freed memory.
        log.push_back(*held);  // the condition is not destroyed under its own feet
        // Even though the condition reports true, the stopped routine must not go on: "waiter went
        // on" is logged once, by the second waiter.
        return true;
      },
      log));
  bool once = false;
  host.startRoutine(waiter(
      [&] {
        if (!once) host.startRoutine(started(log));
        // Guards against starting a second routine should the condition be asked again.
        once = true;
        return true;
      },
      log));
  frames(1);
  // The routine started in mid-frame runs its first step at once, but its second has to wait for
  // the next frame.
  EXPECT_EQ(log, (std::vector<std::string>{"still here", "started, first step", "waiter went on"}));
  EXPECT_FALSE(stopped->running());
  frames(1);
  EXPECT_EQ(log.back(), "started, second step");
  EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

TEST_F(Routines, RoutineThatDeactivatesItsOwnObjectIsStoppedSafely) {
  int after = 0;
  auto body = [](Host& h, int& a) -> Routine {
    co_await wait::nextFrame();
    h.object().setActive(false);
    ++a;  // the current step still finishes
    co_await wait::nextFrame();
    ++a;
  };
  host.startRoutine(body(host, after));
  frames(3);
  // The step that switched the object off ran on to its next wait and counted once; the second
  // increment is never reached, even with frames to spare.
  EXPECT_EQ(after, 1);
}

TEST_F(Routines, ExceptionIsLoggedNotThrown) {
  auto body = []() -> Routine {
    co_await wait::nextFrame();
    throw std::runtime_error("bad step");
  };
  engine::LogCapture logs;
  auto h = host.startRoutine(body());
  EXPECT_NO_THROW(frames(2));
  // The exception ends the routine as Aborted, which sets it apart from one that ran to its end,
  // and does not escape from the frame loop.
  EXPECT_EQ(h.state(), engine::RoutineState::Aborted);
  EXPECT_TRUE(logs.contains(engine::LogKind::Exception, "bad step"));
}

TEST_F(Routines, DelayedCallsRunOnceAndCancel) {
  int a = 0, b = 0, r = 0;
  host.invoke("a", 0.5, [&] { ++a; });
  host.invoke("b", 0.5, [&] { ++b; });
  host.invokeRepeating("r", 0.1, 0.1, [&] { ++r; });
  EXPECT_TRUE(host.isInvoking("a"));
  host.cancelInvoke("b");
  EXPECT_FALSE(host.isInvoking("b"));
  seconds(0.55);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
  // The repeats fall at 0.1, 0.2, 0.3, 0.4 and 0.5 s. Stopping at 0.55 s, halfway to the sixth,
  // keeps the count clear of rounding to whole frames.
  EXPECT_EQ(r, 5);
  // Without a name this cancels everything the component has pending, the repeating call included.
  host.cancelInvoke();
  seconds(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(r, 5);
}

// Delayed calls go by owner too: a destroyed component's calls never run, the others' do, and
// a call that ran or was cancelled leaves nothing behind for the next one of that name.
TEST_F(Routines, DelayedCallsGoWithTheirOwnerOnly) {
  auto& other = engine.createObject("other").addComponent<Host>();
  int mine = 0, theirs = 0;
  host.invoke("hit", 0.2, [&] { ++mine; });
  other.invoke("hit", 0.2, [&] { ++theirs; });
  other.invoke("later", 0.4, [&] { ++theirs; });
  engine.destroy(&host.object());
  seconds(0.3);
  EXPECT_EQ(mine, 0);
  EXPECT_EQ(theirs, 1);
  EXPECT_FALSE(other.isInvoking("hit"));
  EXPECT_TRUE(other.isInvoking("later"));
  other.cancelInvoke("later");
  other.invoke("later", 0.1, [&] { theirs += 10; });
  seconds(0.2);
  // The first "hit" gave 1 and the new "later" adds 10. Had the cancelled "later", due at about
  // the same moment, run as well, the sum would be 12.
  EXPECT_EQ(theirs, 11);
  EXPECT_FALSE(other.isInvoking("later"));
}

TEST_F(Routines, MessagesNeedNoReceiver) {
  int got = 0;
  host.onMessage("OnHit", [&] { ++got; });
  host.object().sendMessage("OnHit");
  // A message that no handler listens for is dropped without an error.
  host.object().sendMessage("Nobody");
  EXPECT_EQ(got, 1);
}

TEST(Events, HandlerRemovedDuringDispatchIsNotCalled) {
  engine::Event<int> ev;
  std::vector<std::string> calls;
  // Declared ahead of the first handler, which captures it by reference; the real id is assigned
  // below, before the first raise.
  engine::ListenerId second = 0;
  ev.add([&](int) {
    calls.push_back("first");
    ev.remove(second);
    ev.add([&](int) { calls.push_back("added-late"); });
  });
  second = ev.add([&](int) { calls.push_back("second"); });
  ev.raise(1);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
  calls.clear();
  engine::Event<> none;
  none.raise();  // nothing happens
  ev.raise(2);
  // A handler added during a raise waits for the next one. This raise adds another "added-late",
  // which is not called yet, so the text appears once.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added-late"}));
}

// Unlike a routine's exception, a handler's passes through raise to the caller. The event must
// still end its dispatch properly, or the removal that follows would not take effect at once.
TEST(Events, AThrowingHandlerLeavesTheEventUsable) {
  engine::Event<> ev;
  int calls = 0;
  auto id = ev.add([&] {
    ++calls;
    throw std::runtime_error("handler failed");
  });
  EXPECT_THROW(ev.raise(), std::runtime_error);
  ev.remove(id);  // outside a raise again: removed at once
  EXPECT_TRUE(ev.empty());
  ev.raise();
  EXPECT_EQ(calls, 1);
}

}  // namespace
