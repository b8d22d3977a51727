#pragma once
// The one live instance of a battle singleton in the running scene, without the lazy creation of
// SingletonMono: code that only reads (the mover, the hash, the HUD) asks current() and gets null
// outside a battle instead of a fresh, empty manager. Only an instance of the running engine
// counts, so a second engine (a test that keeps two) never reaches the first one's battle.
#include "engine/engine.h"
#include "engine/handle.h"

namespace battle {

template <typename T>
class SceneInstance {
 public:
  static T* current() {
    T* live = live_.get();
    return live && &live->engine() == engine::Engine::current() ? live : nullptr;
  }
  /// The first one created while none of this engine is alive becomes the instance.
  static void claim(T* instance) {
    T* live = live_.get();
    if (!live || &live->engine() != &instance->engine()) live_ = instance;
  }
  static void release(const T* instance) {
    if (live_.get() == instance) live_.reset();
  }

 private:
  static inline engine::Handle<T> live_;
};

}  // namespace battle
