/*
 * Keeps a mutex-guarded list of delayed calls that other threads may fill and that deliver works
 * off. A post stamps its call with a due time counted from the last delivery; deliver moves the
 * due ones into a batch, sorts them and runs them with the mutex free, so a call may itself post
 * or cancel. The running_ set holds the batch tickets not yet begun, which lets cancel reach those
 * too. PostScope wraps a call in an owner check that is made when the call runs.
 */
#include "engine/main_thread.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

namespace {
// Frame steps add up with rounding; a call due "in 1 s" must not slip a frame because of it.
constexpr double kDueSlack = 1e-9;
}  // namespace

std::shared_ptr<MainThreadQueue> MainThreadQueue::of(Engine& engine) {
  struct Hooked {
    std::shared_ptr<MainThreadQueue> queue;
    Hooked(std::shared_ptr<MainThreadQueue> q) : queue(std::move(q)) {}
    Hooked(const Hooked&) = delete;
    Hooked& operator=(const Hooked&) = delete;
    ~Hooked() { queue->dropAll(); }
  };
  // A second call finds the service and returns here, so the handler is added once per engine.
  if (auto* h = engine.service<Hooked>()) return h->queue;
  auto queue = std::make_shared<MainThreadQueue>();
  engine.setService(std::make_shared<Hooked>(queue));
  std::weak_ptr<MainThreadQueue> weak = queue;
  Engine* e = &engine;  // the event is the engine's own member, so the engine outlives the handler
  engine.inputSampling.add([weak, e] {
    if (auto q = weak.lock()) q->deliver(e->time().unscaledTime);
  });
  return queue;
}

MainThreadQueue::Ticket MainThreadQueue::post(std::function<void()> fn) {
  return postAfter(0, std::move(fn));
}

MainThreadQueue::Ticket MainThreadQueue::postAfter(double delaySeconds, std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  Ticket t = ++next_;
  // A 0.5 s delay is due at 10.5 if the last delivery was at 10.0, even if real time has moved on
  // since. A negative delay counts as 0.
  pending_.push_back({t, now_.load() + std::max(0.0, delaySeconds), std::move(fn)});
  return t;
}

bool MainThreadQueue::cancel(Ticket ticket) {
  std::lock_guard lock(mutex_);
  // A ticket leaves running_ just before its call runs, so a call that cancels itself gets false.
  if (running_.erase(ticket)) return true;
  auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Item& i) { return i.ticket == ticket; });
  if (it == pending_.end()) return false;
  pending_.erase(it);
  return true;
}

void MainThreadQueue::dropAll() {
  std::vector<Item> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(pending_);
  }
  // Destroyed outside the lock: a dropped call's captures may cancel or post on this queue.
}

size_t MainThreadQueue::pendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

size_t MainThreadQueue::deliver(double nowSeconds) {
  std::vector<Item> batch;
  {
    std::lock_guard lock(mutex_);
    now_.store(nowSeconds);
    auto due = std::stable_partition(pending_.begin(), pending_.end(),
                                     [&](const Item& i) { return i.due <= nowSeconds + kDueSlack; });
    batch.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(due));
    pending_.erase(pending_.begin(), due);
    // With one call due at 12 and a later-posted one due at 11, a delivery at 12 runs the second
    // first.
    std::stable_sort(batch.begin(), batch.end(), [](const Item& a, const Item& b) {
      return a.due != b.due ? a.due < b.due : a.ticket < b.ticket;
    });
    for (const auto& i : batch) running_.insert(i.ticket);
  }
  size_t ran = 0;
  for (auto& item : batch) {
    {
      std::lock_guard lock(mutex_);
      if (!running_.erase(item.ticket)) continue;  // cancelled by an earlier call of this batch
    }
    try {
      item.fn();
    } catch (const std::exception& ex) {
      log::exception(std::string("main-thread call failed: ") + ex.what());
    } catch (...) {
      log::exception("main-thread call failed");
    }
    ++ran;
  }
  return ran;
}

MainThreadQueue::Ticket PostScope::postAfter(double delaySeconds, std::function<void()> fn) {
  std::weak_ptr<int> alive = alive_;
  // After the owner has gone the entry stays queued and still counts in pendingCount; it just does
  // nothing when delivered.
  return queue_->postAfter(delaySeconds, [alive, fn = std::move(fn)] {
    if (!alive.expired()) fn();
  });
}

}  // namespace engine
