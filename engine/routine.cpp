#include "engine/routine.h"

#include <exception>
#include <string>

#include "engine/log.h"
#include "engine/time.h"

namespace engine {

using detail::RoutineCore;
using detail::WaitKind;

void Routine::promise_type::unhandled_exception() {
  core->state = RoutineState::Aborted;
  try {
    throw;
  } catch (const std::exception& e) {
    log::exception(std::string("routine: ") + e.what());
  } catch (...) {
    log::exception("routine: unknown exception");
  }
}

bool RoutineHandle::running() const {
  auto c = core_.lock();
  return c && c->state == RoutineState::Running;
}

RoutineState RoutineHandle::state() const {
  auto c = core_.lock();
  return c ? c->state : RoutineState::Aborted;
}

void RoutineHandle::stop() {
  auto c = core_.lock();
  if (c && c->scheduler) c->scheduler->stop(c);
}

bool Routine::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) {
  auto& core = *parent.promise().core;
  return core.scheduler->startChild(childHandle, parent);
}

void wait::Simple::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  auto& core = *h.promise().core;
  core.scheduler->suspend(core, kind, amount, std::move(predicate));
}

void wait::Started::await_suspend(std::coroutine_handle<Routine::promise_type> h) {
  auto& core = *h.promise().core;
  auto target = this->target;
  core.scheduler->suspend(core, WaitKind::Until, 0, [target] { return !target.running(); });
}

Scheduler::~Scheduler() { stopAll(); }

RoutineHandle Scheduler::adopt(std::coroutine_handle<Routine::promise_type> h, ObjectId owner,
                               std::shared_ptr<RoutineCore>* out) {
  auto core = h.promise().core;
  core->handle = h;
  core->owner = owner;
  core->scheduler = this;
  routines_.push_back(core);
  if (out) *out = core;
  return RoutineHandle(core);
}

RoutineHandle Scheduler::start(Routine routine, ObjectId owner) {
  auto h = routine.release();
  if (!h) return {};
  std::shared_ptr<RoutineCore> core;
  RoutineHandle handle = adopt(h, owner, &core);
  resume(core);
  return handle;
}

bool Scheduler::startChild(std::coroutine_handle<Routine::promise_type> child,
                           std::coroutine_handle<Routine::promise_type> parent) {
  auto parentCore = parent.promise().core;
  std::shared_ptr<RoutineCore> childCore;
  adopt(child, parentCore->owner, &childCore);
  childCore->parent = parentCore;
  resume(childCore);
  // A child that ended before its first wait lets the parent go straight on, unless the child
  // stopped the parent meanwhile: then the parent stays suspended and is destroyed.
  if (childCore->state != RoutineState::Running) return parentCore->state != RoutineState::Running;
  parentCore->wait = WaitKind::Routine;
  parentCore->child = childCore;
  parentCore->suspendedFrame = time_.frameCount;
  parentCore->suspendedPhase = static_cast<int>(phase_);
  return true;
}

void Scheduler::suspend(RoutineCore& core, WaitKind kind, double amount, std::function<bool()> predicate) {
  core.wait = kind;
  core.predicate = std::move(predicate);
  core.suspendedFrame = time_.frameCount;
  core.suspendedPhase = static_cast<int>(phase_);
  if (kind == WaitKind::EndOfFrame) endOfFrameWaiters_ = true;
  if (kind == WaitKind::Seconds) core.until = time_.time + amount;
  if (kind == WaitKind::UnscaledSeconds) core.until = time_.unscaledTime + amount;
}

void Scheduler::resume(const std::shared_ptr<RoutineCore>& core) {
  if (core->state != RoutineState::Running || core->resuming || !core->handle) return;
  core->wait = WaitKind::None;
  core->predicate = nullptr;
  core->child.reset();
  core->resuming = true;
  core->handle.resume();
  core->resuming = false;
  if (core->handle.done() || core->state != RoutineState::Running) finish(core);
}

void Scheduler::finish(const std::shared_ptr<RoutineCore>& core) {
  dirty_ = true;
  if (core->state == RoutineState::Running) core->state = RoutineState::Succeeded;
  if (core->handle) {
    auto h = core->handle;
    core->handle = {};
    h.destroy();  // drops the promise's reference to the core
  }
  core->predicate = nullptr;
  core->child.reset();
  // A parent waiting on this child goes on at once, as if the child's last step returned to it.
  if (auto parent = core->parent.lock()) {
    if (parent->state == RoutineState::Running && parent->wait == WaitKind::Routine &&
        parent->child == core) {
      resume(parent);
    }
  }
}

void Scheduler::stop(const std::shared_ptr<RoutineCore>& core) {
  if (core->state != RoutineState::Running) return;
  core->state = RoutineState::Aborted;
  // A routine stopping itself is destroyed once it is back at a wait, never under its own feet.
  if (!core->resuming) finish(core);
}

bool Scheduler::due(const RoutineCore& c) const {
  constexpr double kEpsilon = 1e-9;
  if (c.suspendedFrame >= time_.frameCount) return false;  // never in the frame it began waiting
  switch (c.wait) {
    case WaitKind::None:
    case WaitKind::NextFrame: return true;
    case WaitKind::EndOfFrame: return false;
    case WaitKind::Seconds: return time_.time + kEpsilon >= c.until;
    case WaitKind::UnscaledSeconds: return time_.unscaledTime + kEpsilon >= c.until;
    case WaitKind::Until: return !c.predicate || c.predicate();
    case WaitKind::While: return !c.predicate || !c.predicate();
    case WaitKind::Routine: return !c.child || c.child->state != RoutineState::Running;
  }
  return false;
}

void Scheduler::tick() {
  const size_t n = routines_.size();  // routines started during this pass wait for their own turn
  for (size_t i = 0; i < n; ++i) {
    const RoutineCore& c = *routines_[i];
    if (c.state != RoutineState::Running || c.resuming || c.wait == WaitKind::EndOfFrame) continue;
    bool ready = false;
    try {
      ready = due(c);
    } catch (const std::exception& e) {
      log::exception(std::string("routine wait condition: ") + e.what());
      stop(std::shared_ptr<RoutineCore>(routines_[i]));
      continue;
    }
    if (ready) resume(std::shared_ptr<RoutineCore>(routines_[i]));  // keep it alive while it runs
  }
}

void Scheduler::tickEndOfFrame() {
  if (!endOfFrameWaiters_) return;
  endOfFrameWaiters_ = false;  // set again by any routine that waits for the end of a frame
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    auto core = routines_[i];
    if (core->state != RoutineState::Running || core->wait != WaitKind::EndOfFrame || core->resuming) continue;
    bool sameFrameEarlier = core->suspendedFrame == time_.frameCount &&
                            core->suspendedPhase < static_cast<int>(FramePhase::EndOfFrame);
    if (core->suspendedFrame < time_.frameCount || sameFrameEarlier) {
      resume(core);
    } else {
      endOfFrameWaiters_ = true;
    }
  }
}

void Scheduler::stopOwnedBy(ObjectId owner) {
  for (size_t i = 0; i < routines_.size(); ++i) {
    auto core = routines_[i];
    if (core->owner == owner) stop(core);
  }
}

void Scheduler::stopAll() {
  for (size_t i = 0; i < routines_.size(); ++i) stop(routines_[i]);
  compact();
}

size_t Scheduler::runningCount() const {
  size_t n = 0;
  for (const auto& c : routines_) n += c->state == RoutineState::Running;
  return n;
}

void Scheduler::compact() {
  if (!dirty_) return;
  dirty_ = false;
  std::erase_if(routines_, [](const auto& c) { return c->state != RoutineState::Running && !c->resuming; });
}

}  // namespace engine
