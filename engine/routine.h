#pragma once
// Resumable routines on C++20 coroutines.
//
//   Routine IEShow() { co_await wait::seconds(1); ... co_await child(); }
//   component.startRoutine(IEShow());
//
// A started routine runs synchronously up to its first wait. The scheduler resumes it when
// the wait is over, in the routine phase of a later frame (end-of-frame waits: at the end
// of the frame). States: running, succeeded, aborted; stopping is always safe, also from
// inside the routine itself.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/handle.h"

namespace engine {

class Scheduler;

enum class RoutineState { Running, Succeeded, Aborted };

namespace detail {
enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, UnscaledSeconds, Until, While, Routine };

// What the scheduler knows of a routine beyond its wait (the wait itself sits in the
// scheduler's slot table, so the frame's pass over waits reads one packed array).
struct RoutineCore {
  std::coroutine_handle<> handle;
  RoutineState state = RoutineState::Running;
  bool resuming = false;
  std::shared_ptr<RoutineCore> child;  // Routine
  std::weak_ptr<RoutineCore> parent;
  ObjectId owner{};
  Scheduler* scheduler = nullptr;
  std::uint32_t slot = 0;  // index in the scheduler's slot table
  // The owner's running routines, in start order, so stopping them never scans the others.
  RoutineCore* prevOfOwner = nullptr;
  RoutineCore* nextOfOwner = nullptr;
};
}  // namespace detail

class Routine;

/// A weak reference to a started routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<detail::RoutineCore> c) : core_(std::move(c)) {}
  bool running() const;
  RoutineState state() const;
  void stop();
  bool operator==(const RoutineHandle& o) const { return core_.lock() == o.core_.lock(); }

 private:
  friend class Scheduler;
  std::weak_ptr<detail::RoutineCore> core_;
};

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<detail::RoutineCore> core = std::make_shared<detail::RoutineCore>();
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() { core->state = RoutineState::Succeeded; }
    void unhandled_exception();
  };

  Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  /// Waiting on a routine starts it as a child; the parent goes on when the child ends.
  struct ChildAwaiter {
    std::coroutine_handle<promise_type> childHandle;
    bool await_ready() const noexcept { return !childHandle; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() && {
    ChildAwaiter a{handle_};
    handle_ = {};
    return a;
  }

  std::coroutine_handle<promise_type> release() {
    auto h = handle_;
    handle_ = {};
    return h;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
  std::coroutine_handle<promise_type> handle_;
};

namespace wait {
struct Simple {
  detail::WaitKind kind;
  double amount = 0;
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};
inline Simple nextFrame() {
  return {detail::WaitKind::NextFrame, 0, nullptr};
}
inline Simple endOfFrame() {
  return {detail::WaitKind::EndOfFrame, 0, nullptr};
}
/// Scaled seconds: stands still while the time scale is 0.
inline Simple seconds(double s) {
  return {detail::WaitKind::Seconds, s, nullptr};
}
inline Simple unscaledSeconds(double s) {
  return {detail::WaitKind::UnscaledSeconds, s, nullptr};
}
inline Simple until(std::function<bool()> p) {
  return {detail::WaitKind::Until, 0, std::move(p)};
}
inline Simple whileTrue(std::function<bool()> p) {
  return {detail::WaitKind::While, 0, std::move(p)};
}

/// Waits for an already started routine to end.
struct Started {
  RoutineHandle target;
  bool await_ready() const noexcept { return !target.running(); }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h);
  void await_resume() const noexcept {}
};
inline Started routine(RoutineHandle h) {
  return {std::move(h)};
}
}  // namespace wait

/// Frame phases, in the order a frame runs them.
enum class FramePhase { Idle, Input, Start, Update, Routines, LateUpdate, Draw, EndOfFrame, Cleanup };

struct FrameTime;

class Scheduler {
 public:
  explicit Scheduler(const FrameTime& time, const FramePhase& phase) : time_(time), phase_(phase) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  RoutineHandle start(Routine routine, ObjectId owner);
  /// Resumes every routine whose wait is over (routine phase), in start order.
  void tick();
  /// Resumes routines waiting for the end of the frame.
  void tickEndOfFrame();
  /// Costs what the owner's own routines cost, however many others run.
  void stopOwnedBy(ObjectId owner);
  void stopAll();
  size_t runningCount() const;
  /// Drops ended routines from the table once they are a good part of it.
  void compact();

  // used by the awaiters
  void suspend(detail::RoutineCore& core, detail::WaitKind kind, double amount,
               std::function<bool()> predicate);
  bool startChild(std::coroutine_handle<Routine::promise_type> child,
                  std::coroutine_handle<Routine::promise_type> parent);
  void stop(const std::shared_ptr<detail::RoutineCore>& core);

 private:
  // One per started routine, in start order: what its wait needs to be tested.
  struct Slot {
    std::shared_ptr<detail::RoutineCore> core;
    double until = 0;  // Seconds / UnscaledSeconds
    std::int64_t suspendedFrame = 0;
    detail::WaitKind wait = detail::WaitKind::None;  // None: running now, or ended
    std::int8_t suspendedPhase = 0;
    bool ended = false;
    std::function<bool()> predicate;  // Until / While
  };
  struct OwnerList {
    detail::RoutineCore* first = nullptr;
    detail::RoutineCore* last = nullptr;
  };

  RoutineHandle adopt(std::coroutine_handle<Routine::promise_type> h, ObjectId owner,
                      std::shared_ptr<detail::RoutineCore>* out);
  void resume(const std::shared_ptr<detail::RoutineCore>& core);
  void finish(const std::shared_ptr<detail::RoutineCore>& core);
  bool due(Slot& slot);
  Slot& slotOf(const detail::RoutineCore& core);
  /// Runs a pass over the slots; routines started meanwhile wait in incoming_ until it ends.
  template <typename Pass>
  void pass(Pass&& body);
  void link(detail::RoutineCore& core);
  void unlink(detail::RoutineCore& core);
  void compactNow();

  const FrameTime& time_;
  const FramePhase& phase_;
  std::vector<Slot> slots_;
  // Slots of routines started during a pass: appending to slots_ then could move the
  // predicate being called. Their indices continue slots_'s, so they keep them on arrival.
  std::vector<Slot> incoming_;
  bool inPass_ = false;
  std::unordered_map<std::uint64_t, OwnerList> byOwner_;
  size_t ended_ = 0;  // slots whose routine ended since the last compaction
  bool endOfFrameWaiters_ = false;
};

}  // namespace engine
