#pragma once
// Singleton bases: the lazy accessor every manager component is reached through, a base for
// managers that register themselves, one for facades that are only ever found, and a
// plain-object singleton.
#include <string>
#include <typeinfo>

#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/log.h"
#include "engine/object.h"

namespace core {

/// "DataManager" for core::DataManager: the type's name without namespaces.
std::string simpleTypeName(const std::type_info& type);

/// Base of the manager components. `I()` answers the live instance: the cached one while its
/// object lives, else the first active one in the loaded scenes, else a new holder object
/// "[@TypeName]" carrying a fresh T (with its fields at their defaults).
template <typename T>
class SingletonMono : public engine::Component {
 public:
  static T* I() {
    if (T* cached = singleton.get()) return cached;
    engine::Engine* e = engine::Engine::current();
    if (!e) {
      engine::log::error("[SingletonMono] no engine is running for " + simpleTypeName(typeid(T)));
      return nullptr;
    }
    singleton = e->findFirst<T>();
    if (!singleton.get()) {
      engine::SceneObject& holder = e->createObject("[@" + simpleTypeName(typeid(T)) + "]");
      singleton = &holder.addComponent<T>();
    }
    return singleton.get();
  }

 protected:
  SingletonMono() = default;

 private:
  // Generation-checked, so a destroyed instance is never answered.
  static inline engine::Handle<T> singleton;
};

/// Base of components that set themselves up as the instance: the first one constructed
/// while none is alive is `I()`; nothing is searched or created.
template <typename T>
class ManualSingletonMono : public engine::Component {
 public:
  // Cast on read, when the instance is whole: a downcast inside the base constructor is undefined.
  static T* I() { return static_cast<T*>(singleton.get()); }

 protected:
  ManualSingletonMono() {
    if (!singleton.get()) singleton = this;
  }

 private:
  static inline engine::Handle<ManualSingletonMono> singleton;
};

/// Base of the outside-service facades (ads, purchases). `Instance()` answers the cached one while
/// it lives, else the first active one in the loaded scenes (then cached). Nothing is created: a
/// missing facade answers null, and its callers skip the service.
template <typename T>
class FoundSingletonMono : public engine::Component {
 public:
  static T* Instance() {
    if (T* cached = singleton.get()) return cached;
    if (engine::Engine* e = engine::Engine::current()) singleton = e->findFirst<T>();
    return singleton.get();
  }

 protected:
  FoundSingletonMono() = default;
  /// For the derived onDestroyed: a destroyed component keeps its memory until the engine's next
  /// compaction, and a facade on its way out must not be answered meanwhile.
  void forgetInstance() {
    if (singleton.get() == static_cast<T*>(this)) singleton = engine::Handle<T>();
  }

 private:
  static inline engine::Handle<T> singleton;
};

/// Plain-object singleton, made at the first use of `I()` and kept for the program's life.
/// A derived class declares `friend class Singleton<Derived>;` when its constructor is private.
template <typename T>
class Singleton {
 public:
  static T& I() {
    static T singleton;
    return singleton;
  }

 protected:
  Singleton() = default;
};

}  // namespace core
