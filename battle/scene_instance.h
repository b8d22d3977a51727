#pragma once
// The one live instance of a battle singleton in the running scene, without the lazy creation of
// SingletonMono: code that only reads (the mover, the hash, the HUD) asks current() and gets null
// outside a battle instead of a fresh, empty manager.
#include "engine/handle.h"

namespace battle {

template <typename T>
class SceneInstance {
 public:
  static T* current() { return live_.get(); }
  /// The first one created while none is alive becomes the instance.
  static void claim(T* instance) {
    if (!live_) live_ = instance;
  }
  static void release(const T* instance) {
    if (live_.get() == instance) live_.reset();
  }

 private:
  static inline engine::Handle<T> live_;
};

}  // namespace battle
