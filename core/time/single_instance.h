#pragma once
// Base of scene components of which one instance is alive at a time: `main` is that
// instance from the moment it is constructed until it is destroyed.
#include "engine/object.h"

namespace core {

template <typename T>
class SingleInstanceComponent : public engine::Component {
 public:
  static inline T* main = nullptr;

 protected:
  SingleInstanceComponent() { main = static_cast<T*>(this); }
  ~SingleInstanceComponent() override {
    if (main == static_cast<T*>(this)) main = nullptr;
  }
};

}  // namespace core
