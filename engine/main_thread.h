#pragma once
// Work handed to the main thread. Platform services answer through it so that no callback runs
// inside the call that caused it, and a worker thread never touches game state: calls posted
// from any thread run in the input phase of a later frame, by due time, then by posting order.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_set>
#include <vector>

namespace engine {

class Engine;

class MainThreadQueue {
 public:
  using Ticket = std::uint64_t;

  /// The engine's queue, created and hooked to its frame (input phase) on first use.
  static std::shared_ptr<MainThreadQueue> of(Engine& engine);

  /// Runs fn at the next delivery. Thread-safe.
  Ticket post(std::function<void()> fn);
  /// Runs fn at the first delivery at least delaySeconds (real time) from the last delivery.
  Ticket postAfter(double delaySeconds, std::function<void()> fn);
  /// Drops a call that has not run yet; false when it already ran or is unknown.
  bool cancel(Ticket ticket);

  /// Real seconds as of the last delivery.
  double now() const { return now_.load(); }
  /// Runs every call due at nowSeconds that was posted before this delivery began; calls posted
  /// while it runs wait for the next one. An exception from a call is logged, not passed on.
  size_t deliver(double nowSeconds);
  size_t pendingCount() const;
  /// Drops every queued call. The engine does this as it goes: a queued call may hold the
  /// queue itself (an SDK task waiting to answer), and that cycle would never be freed.
  void dropAll();

 private:
  struct Item {
    Ticket ticket;
    double due;
    std::function<void()> fn;
  };
  mutable std::mutex mutex_;
  std::vector<Item> pending_;
  std::unordered_set<Ticket> running_;  // the batch being delivered, so a call can cancel a later one
  Ticket next_ = 0;
  std::atomic<double> now_{0};
};

/// Posts on behalf of one owner: whatever the owner posted and is still queued when it goes is
/// dropped, so a posted call never reaches a destroyed service. Main thread only.
class PostScope {
 public:
  explicit PostScope(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}
  PostScope(const PostScope&) = delete;
  PostScope& operator=(const PostScope&) = delete;

  MainThreadQueue::Ticket post(std::function<void()> fn) { return postAfter(0, std::move(fn)); }
  MainThreadQueue::Ticket postAfter(double delaySeconds, std::function<void()> fn);
  bool cancel(MainThreadQueue::Ticket ticket) { return queue_->cancel(ticket); }
  double now() const { return queue_->now(); }
  const std::shared_ptr<MainThreadQueue>& queue() const { return queue_; }

 private:
  std::shared_ptr<MainThreadQueue> queue_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
