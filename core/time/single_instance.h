#pragma once
// Base of scene components of which one instance is alive at a time: `main` is that
// instance from the moment it is constructed until it is destroyed.
#include "engine/object.h"

namespace core {

// The derived class hands over its own `this` (`TrueTime() : SingleInstanceComponent(this) {}`):
// casting the base down to T while T is still being built, or already torn down, is undefined.
template <typename T>
class SingleInstanceComponent : public engine::Component {
 public:
  static inline T* main = nullptr;

 protected:
  explicit SingleInstanceComponent(T* self) : self_(self) { main = self; }
  ~SingleInstanceComponent() override {
    if (main == self_) main = nullptr;
  }

 private:
  T* self_;
};

}  // namespace core
