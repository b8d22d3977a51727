#pragma once
// A small multicast event. Handlers may be added or removed while the event is being raised:
// a removed handler is not called again, one added during a raise waits for the next raise.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  ListenerId add(Handler h) {
    ListenerId id = ++nextId_;
    entries_.push_back({id, std::move(h)});
    return id;
  }
  void remove(ListenerId id) {
    for (auto& e : entries_)
      if (e.id == id) e.handler = nullptr;
    if (depth_ == 0) compact();
  }
  void clear() {
    for (auto& e : entries_) e.handler = nullptr;
    if (depth_ == 0) entries_.clear();
  }
  size_t size() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.handler != nullptr;
    return n;
  }
  bool empty() const { return size() == 0; }

  void raise(Args... args) {
    // The depth drops again even when a handler throws, so later removals still compact.
    struct Depth {
      Event& e;
      explicit Depth(Event& ev) : e(ev) { ++e.depth_; }
      ~Depth() {
        if (--e.depth_ == 0) e.compact();
      }
    } depth(*this);
    const size_t n = entries_.size();  // handlers added now wait for the next raise
    for (size_t i = 0; i < n; ++i) {
      if (entries_[i].handler) {
        auto h = entries_[i].handler;  // copy: the handler may remove itself
        h(args...);
      }
    }
  }
  void operator()(Args... args) { raise(args...); }

 private:
  struct Entry {
    ListenerId id;
    Handler handler;
  };
  void compact() {
    std::erase_if(entries_, [](const Entry& e) { return !e.handler; });
  }
  std::vector<Entry> entries_;
  ListenerId nextId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
