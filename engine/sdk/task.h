#pragma once
// The answer of an asynchronous platform call. A service completes it on the main thread;
// callers either poll it once per frame (done(), state()) or hand it a continuation, which
// runs on the main thread and never inside the call that attaches it.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/main_thread.h"

namespace engine::sdk {

enum class TaskState { Running, Completed, Faulted, Cancelled };
const char* taskStateName(TaskState state);

/// The result of a task that answers nothing but its end.
struct Done {};

template <typename T = Done>
class Task {
 public:
  explicit Task(std::shared_ptr<MainThreadQueue> queue) : queue_(std::move(queue)) {}

  TaskState state() const { return state_; }
  bool done() const { return state_ != TaskState::Running; }
  bool completed() const { return state_ == TaskState::Completed; }
  bool faulted() const { return state_ == TaskState::Faulted; }
  bool cancelled() const { return state_ == TaskState::Cancelled; }
  /// Meaningful once completed; a default value otherwise.
  const T& result() const { return result_; }
  /// Why it faulted or was cancelled.
  const std::string& error() const { return error_; }

  void then(std::function<void(const Task&)> continuation) {
    if (!done()) {
      continuations_.push_back(std::move(continuation));
      return;
    }
    auto self = weakSelf_.lock();
    queue_->post([self, continuation = std::move(continuation)] {
      if (self) continuation(*self);
    });
  }

  // --- the service's side ------------------------------------------------------------
  void complete(T value) { finish(TaskState::Completed, std::move(value), {}); }
  void fault(std::string why) { finish(TaskState::Faulted, T{}, std::move(why)); }
  void cancel(std::string why = "cancelled") { finish(TaskState::Cancelled, T{}, std::move(why)); }

  static std::shared_ptr<Task> create(std::shared_ptr<MainThreadQueue> queue) {
    auto t = std::make_shared<Task>(std::move(queue));
    t->weakSelf_ = t;
    return t;
  }

 private:
  void finish(TaskState s, T value, std::string why) {
    if (done()) return;
    state_ = s;
    result_ = std::move(value);
    error_ = std::move(why);
    auto pending = std::move(continuations_);
    continuations_.clear();
    for (auto& c : pending) c(*this);
  }
  std::shared_ptr<MainThreadQueue> queue_;
  std::weak_ptr<Task> weakSelf_;
  TaskState state_ = TaskState::Running;
  T result_{};
  std::string error_;
  std::vector<std::function<void(const Task&)>> continuations_;
};

template <typename T = Done>
using TaskPtr = std::shared_ptr<Task<T>>;

}  // namespace engine::sdk
