#pragma once
// Generation-checked ids: a weak handle answers "destroyed?" instead of dangling.
#include <cstdint>

namespace engine {

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  ///< 0 = never issued
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr bool valid() const { return generation != 0; }
};

/// Process-wide slot table. Main thread only, like the rest of the platform layer.
namespace registry {
ObjectId issue();
void retire(ObjectId id);
bool alive(ObjectId id);
}  // namespace registry

/// Base of everything a handle can point to.
class Identified {
 public:
  Identified() : id_(registry::issue()) {}
  virtual ~Identified() { registry::retire(id_); }
  Identified(const Identified&) = delete;
  Identified& operator=(const Identified&) = delete;
  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

/// A weak reference to a scene object or component.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* p) : ptr_(p), id_(p ? p->id() : ObjectId{}) {}  // NOLINT: handles are made from pointers freely
  T* get() const { return ptr_ && registry::alive(id_) ? ptr_ : nullptr; }
  /// True when the target was destroyed, or the handle never held one.
  bool destroyed() const { return get() == nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() { *this = Handle(); }
  ObjectId id() const { return id_; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }

 private:
  T* ptr_ = nullptr;
  ObjectId id_{};
};

}  // namespace engine
