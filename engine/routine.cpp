#include "engine/routine.h"

#include <exception>
#include <string>

#include "engine/assert.h"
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

namespace {
std::uint64_t ownerKey(ObjectId id) {
  return (std::uint64_t{id.index} << 32) | id.generation;
}
}  // namespace

Scheduler::~Scheduler() {
  stopAll();
}

void Scheduler::link(RoutineCore& core) {
  OwnerList& list = byOwner_[ownerKey(core.owner)];
  core.prevOfOwner = list.last;
  core.nextOfOwner = nullptr;
  (list.last ? list.last->nextOfOwner : list.first) = &core;
  list.last = &core;
}

void Scheduler::unlink(RoutineCore& core) {
  auto it = byOwner_.find(ownerKey(core.owner));
  ENGINE_ASSERT(it != byOwner_.end(), "a running routine is missing from its owner's list");
  if (it == byOwner_.end()) return;
  OwnerList& list = it->second;
  (core.prevOfOwner ? core.prevOfOwner->nextOfOwner : list.first) = core.nextOfOwner;
  (core.nextOfOwner ? core.nextOfOwner->prevOfOwner : list.last) = core.prevOfOwner;
  core.prevOfOwner = core.nextOfOwner = nullptr;
  if (!list.first) byOwner_.erase(it);
}

RoutineHandle Scheduler::adopt(std::coroutine_handle<Routine::promise_type> h, ObjectId owner,
                               std::shared_ptr<RoutineCore>* out) {
  auto core = h.promise().core;
  core->handle = h;
  core->owner = owner;
  core->scheduler = this;
  core->slot = static_cast<std::uint32_t>(slots_.size() + incoming_.size());
  Slot slot;
  slot.core = core;
  (inPass_ ? incoming_ : slots_).push_back(std::move(slot));
  link(*core);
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
  parentCore->child = childCore;
  suspend(*parentCore, WaitKind::Routine, 0, nullptr);
  return true;
}

Scheduler::Slot& Scheduler::slotOf(const RoutineCore& core) {
  Slot& slot = core.slot < slots_.size() ? slots_[core.slot] : incoming_[core.slot - slots_.size()];
  ENGINE_ASSERT(slot.core.get() == &core, "a routine's slot does not lead back to it");
  return slot;
}

template <typename Pass>
void Scheduler::pass(Pass&& body) {
  ENGINE_ASSERT(!inPass_, "a pass over the routines began inside another");
  inPass_ = true;
  body();
  inPass_ = false;
  for (auto& s : incoming_) slots_.push_back(std::move(s));
  incoming_.clear();
}

void Scheduler::suspend(RoutineCore& core, WaitKind kind, double amount, std::function<bool()> predicate) {
  Slot& slot = slotOf(core);
  slot.wait = kind;
  slot.suspendedFrame = time_.frameCount;
  slot.suspendedPhase = static_cast<std::int8_t>(phase_);
  slot.predicate = std::move(predicate);
  if (kind == WaitKind::EndOfFrame) endOfFrameWaiters_ = true;
  if (kind == WaitKind::Seconds) slot.until = time_.time + amount;
  if (kind == WaitKind::UnscaledSeconds) slot.until = time_.unscaledTime + amount;
}

void Scheduler::resume(const std::shared_ptr<RoutineCore>& core) {
  ENGINE_ASSERT(core->handle || core->state != RoutineState::Running, "a running routine lost its coroutine");
  if (core->state != RoutineState::Running || core->resuming || !core->handle) return;
  Slot& slot = slotOf(*core);
  slot.wait = WaitKind::None;
  slot.predicate = nullptr;
  core->child.reset();
  core->resuming = true;
  core->handle.resume();
  core->resuming = false;
  if (core->handle.done() || core->state != RoutineState::Running) finish(core);
}

void Scheduler::finish(const std::shared_ptr<RoutineCore>& core) {
  ENGINE_ASSERT(!core->resuming, "a routine is finished while it runs");
  if (core->state == RoutineState::Running) core->state = RoutineState::Succeeded;
  Slot& slot = slotOf(*core);
  if (!slot.ended) {
    slot.ended = true;
    slot.wait = WaitKind::None;
    slot.predicate = nullptr;  // a predicate that stopped its own routine is held by tick()
    ++ended_;
    unlink(*core);
  }
  if (core->handle) {
    auto h = core->handle;
    core->handle = {};
    h.destroy();  // drops the promise's reference to the core
  }
  core->child.reset();
  // A parent waiting on this child goes on at once, as if the child's last step returned to it.
  if (auto parent = core->parent.lock()) {
    if (parent->state == RoutineState::Running && slotOf(*parent).wait == WaitKind::Routine &&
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

bool Scheduler::due(Slot& s) {
  constexpr double kEpsilon = 1e-9;
  switch (s.wait) {
    case WaitKind::None:
    case WaitKind::EndOfFrame:
      return false;
    case WaitKind::NextFrame:
      return true;
    case WaitKind::Seconds:
      return time_.time + kEpsilon >= s.until;
    case WaitKind::UnscaledSeconds:
      return time_.unscaledTime + kEpsilon >= s.until;
    case WaitKind::Until:
    case WaitKind::While: {
      if (!s.predicate) return true;
      // Held here while it runs: it may stop its own routine, which drops the slot's copy.
      const WaitKind kind = s.wait;
      auto predicate = std::move(s.predicate);
      const bool holds = predicate();
      if (s.wait == kind && !s.ended) s.predicate = std::move(predicate);
      return kind == WaitKind::Until ? holds : !holds;
    }
    case WaitKind::Routine:
      return !s.core->child || s.core->child->state != RoutineState::Running;
  }
  return false;
}

void Scheduler::tick() {
  pass([this] {
    const size_t n = slots_.size();  // routines started during this pass wait for their own turn
    for (size_t i = 0; i < n; ++i) {
      Slot& s = slots_[i];
      // never in the frame it began waiting
      if (s.wait == WaitKind::None || s.wait == WaitKind::EndOfFrame || s.suspendedFrame >= time_.frameCount)
        continue;
      ENGINE_ASSERT(s.core->state == RoutineState::Running && !s.core->resuming,
                    "a routine that ended or runs now is still waiting");
      bool ready = false;
      try {
        ready = due(s);
      } catch (const std::exception& e) {
        log::exception(std::string("routine wait condition: ") + e.what());
        stop(std::shared_ptr<RoutineCore>(s.core));
        continue;
      }
      if (ready) resume(std::shared_ptr<RoutineCore>(s.core));  // keep it alive while it runs
    }
  });
}

void Scheduler::tickEndOfFrame() {
  if (!endOfFrameWaiters_) return;
  endOfFrameWaiters_ = false;  // set again by any routine that waits for the end of a frame
  pass([this] {
    const size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i) {
      const Slot& s = slots_[i];
      if (s.wait != WaitKind::EndOfFrame) continue;
      bool sameFrameEarlier = s.suspendedFrame == time_.frameCount &&
                              s.suspendedPhase < static_cast<std::int8_t>(FramePhase::EndOfFrame);
      if (s.suspendedFrame < time_.frameCount || sameFrameEarlier) {
        resume(std::shared_ptr<RoutineCore>(s.core));
      } else {
        endOfFrameWaiters_ = true;
      }
    }
  });
}

void Scheduler::stopOwnedBy(ObjectId owner) {
  // Stopping one can resume another (a parent whose child ends): take the list afresh each round.
  std::vector<std::shared_ptr<RoutineCore>> running;
  for (;;) {
    running.clear();
    auto it = byOwner_.find(ownerKey(owner));
    if (it == byOwner_.end()) return;
    for (RoutineCore* c = it->second.first; c; c = c->nextOfOwner)
      if (c->state == RoutineState::Running) running.push_back(slotOf(*c).core);
    if (running.empty()) return;
    for (const auto& core : running) stop(core);
  }
}

void Scheduler::stopAll() {
  for (size_t i = 0; i < slots_.size(); ++i) stop(std::shared_ptr<RoutineCore>(slots_[i].core));
  compactNow();
}

size_t Scheduler::runningCount() const {
  size_t n = 0;
  for (const auto& s : slots_) n += s.core->state == RoutineState::Running;
  for (const auto& s : incoming_) n += s.core->state == RoutineState::Running;
  return n;
}

void Scheduler::compact() {
  // Dropping ended slots moves the others, and each moved routine learns its new place: worth it
  // once the ended ones make up a good share, so a frame where one routine ends stays cheap.
  if (ended_ > 32 && ended_ * 4 > slots_.size()) compactNow();
}

void Scheduler::compactNow() {
  if (ended_ == 0 || inPass_) return;
  size_t kept = 0;
  for (size_t i = 0; i < slots_.size(); ++i) {
    // A routine that stopped itself ends once it is back at a wait; until then it keeps its slot.
    if (slots_[i].ended) continue;
    if (kept != i) {
      slots_[kept] = std::move(slots_[i]);
      slots_[kept].core->slot = static_cast<std::uint32_t>(kept);
    }
    ++kept;
  }
  slots_.resize(kept);
  ended_ = 0;
}

}  // namespace engine
