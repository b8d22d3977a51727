#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "support/engine_fixture.h"

namespace {
using engine::Routine;
namespace wait = engine::wait;

struct Host : engine::Component {};

class Routines : public testsupport::EngineTest {
 protected:
  Host& host = engine.createObject("host").addComponent<Host>();
};

// Each wait kind, with whether it lets the routine go on after 1 second of frames at time scale 0.
struct WaitCase {
  const char* name;
  std::function<wait::Simple()> make;
  bool resumesWhilePaused;
};

class WaitKinds : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitKinds, ScaledTimeStandsStillAtTimeScaleZero) {
  bool done = false;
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
  seconds(0.6);
  EXPECT_TRUE(done);
}

INSTANTIATE_TEST_SUITE_P(
    All, WaitKinds,
    ::testing::Values(WaitCase{"scaled", [] { return wait::seconds(0.5); }, false},
                      WaitCase{"unscaled", [] { return wait::unscaledSeconds(0.5); }, true},
                      WaitCase{"nextFrame", [] { return wait::nextFrame(); }, true},
                      WaitCase{"endOfFrame", [] { return wait::endOfFrame(); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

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
  frames(3);
  EXPECT_EQ(log, std::vector<std::string>{"gate-open"});
  gate = 2;
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"gate-open", "gate-left", "child-start"}));
  frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"gate-open", "gate-left", "child-start", "child-end", "parent-after-child"}));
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
  EXPECT_FALSE(h2.running());
  host.object().setActive(true);
  frames(2);
  EXPECT_EQ(ticks, 2);  // deactivation ended it for good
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
  EXPECT_EQ(r, 5);
  host.cancelInvoke();
  seconds(1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(r, 5);
}

TEST_F(Routines, MessagesNeedNoReceiver) {
  int got = 0;
  host.onMessage("OnHit", [&] { ++got; });
  host.object().sendMessage("OnHit");
  host.object().sendMessage("Nobody");
  EXPECT_EQ(got, 1);
}

TEST(Events, HandlerRemovedDuringDispatchIsNotCalled) {
  engine::Event<int> ev;
  std::vector<std::string> calls;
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
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "added-late"}));
}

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
