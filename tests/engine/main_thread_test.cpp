/*
 * Checks a queue that takes calls from any thread and runs them when it is delivered, either by an
 * engine step or by a direct deliver(). Calls may be delayed, cancelled by ticket, or tied to a
 * scope that drops them when it ends.
 */
#include "engine/main_thread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace {

TEST(MainThreadQueue, DeliversInTheFrameOnTheMainThreadInDueThenPostingOrder) {
  engine::Engine e;
  auto q = engine::MainThreadQueue::of(e);
  EXPECT_EQ(q, engine::MainThreadQueue::of(e));
  std::vector<int> order;
  const auto mainThread = std::this_thread::get_id();
  std::thread::id ranOn;
  std::thread worker([&] { q->post([&] { order.push_back(1), ranOn = std::this_thread::get_id(); }); });
  // Joining before the next post makes sure that 1 is queued first, so the expected order does not
  // depend on thread timing.
  worker.join();
  q->postAfter(0.5, [&] { order.push_back(3); });
  q->post([&] {
    order.push_back(2);
    q->post([&] { order.push_back(4); });  // posted during a delivery: waits for the next frame
  });
  EXPECT_TRUE(order.empty());
  e.step(0.1);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(ranOn, mainThread);
  e.step(0.1);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4}));
  for (int i = 0; i < 3; ++i) e.step(0.1);  // 0.1 s steps reach 0.5 s with rounding error
  EXPECT_EQ(order, (std::vector<int>{1, 2, 4, 3}));
}

TEST(MainThreadQueue, CancelStopsALaterCallOfTheSameBatchAndExceptionsStayInside) {
  engine::MainThreadQueue q;
  engine::LogCapture logs;
  int ran = 0;
  engine::MainThreadQueue::Ticket second = 0;
  q.post([&] { EXPECT_TRUE(q.cancel(second)); });
  second = q.post([&] { ++ran; });
  q.post([] { throw std::runtime_error("boom"); });
  q.post([&] { ++ran; });
  // Four calls were posted and one was cancelled, which leaves 3. The throwing call counts as
  // delivered.
  EXPECT_EQ(q.deliver(0), 3u);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(logs.contains(engine::LogKind::Exception, "boom"));
  EXPECT_FALSE(q.cancel(second));
}

TEST(PostScope, DropsQueuedCallsOfAnOwnerThatIsGone) {
  engine::MainThreadQueue q;
  int ran = 0;
  {
    // The queue lives on the stack, so the shared pointer gets a deleter that does nothing.
    engine::PostScope scope(std::shared_ptr<engine::MainThreadQueue>(&q, [](auto*) {}));
    scope.post([&] { ++ran; });
  }
  q.deliver(0);
  EXPECT_EQ(ran, 0);
}

// The queue holds the call and the call holds the queue, so the pair would keep itself alive
// unless the engine's end dropped the waiting calls.
TEST(MainThreadQueue, AnEngineThatGoesFreesCallsThatHoldItsQueue) {
  std::weak_ptr<engine::MainThreadQueue> weak;
  {
    engine::Engine e;
    auto q = engine::MainThreadQueue::of(e);
    weak = q;
    // An SDK task waiting to answer holds the queue it answers through.
    q->postAfter(10, [q] {});
  }
  EXPECT_TRUE(weak.expired());
}

}  // namespace
