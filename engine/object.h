#pragma once
// Scene objects, their transforms and their components.
//
// Lifecycle calls a component receives, in order:
//   onCreated   once, when its object is first active in the hierarchy
//   onEnabled   each time it becomes active and enabled
//   onStarted   once, at the start of the first frame it is active and enabled, before onUpdate
//   onUpdate / onLateUpdate   every frame while active and enabled
//   onDisabled  at once (synchronously) when it or its object is switched off
//   onDestroyed when the deferred destroy runs at the end of the frame
// plus onFocusChanged, onPaused and onQuitting from the application.
// No exception leaves a lifecycle call: the engine catches and logs it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {

class Engine;
class SceneObject;

/// Position, rotation about z (degrees) and scale relative to the parent.
/// A negative x scale flips the facing of a 2D character.
class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) {
    localPosition_ = p;
    changed();
  }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) {
    localScale_ = s;
    changed();
  }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) {
    localRotation_ = degrees;
    changed();
  }

  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;  ///< world rotation about z, degrees
  void setRotation(float degrees);
  Vec3 lossyScale() const;
  /// World direction of the local +x axis (scale ignored); setting it turns the object.
  Vec2 right() const;
  void setRight(Vec2 direction);
  Vec2 up() const;
  void setUp(Vec2 direction);
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  void translate(Vec3 delta) {
    localPosition_ += delta;
    changed();
  }

 private:
  /// Tells the components that follow this object's world transform (and its subtree's).
  void changed();

  SceneObject& owner_;
  Vec3 localPosition_{};
  Vec3 localScale_{1, 1, 1};
  float localRotation_ = 0;
};

class Component : public Identified {
 public:
  Component() = default;
  ~Component() override = default;

  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onStarted() {}
  virtual void onUpdate() {}
  virtual void onLateUpdate() {}
  virtual void onDisabled() {}
  virtual void onDestroyed() {}
  virtual void onFocusChanged(bool /*hasFocus*/) {}
  virtual void onPaused(bool /*paused*/) {}
  virtual void onQuitting() {}
  /// The object's world transform changed (its own, or an ancestor's, or its parent link).
  /// Only components that asked with followTransform() are told.
  virtual void onTransformChanged() {}
  /// Text shown by the object-tree dump (a text widget returns its content).
  virtual std::string debugText() const { return {}; }
  /// Name used in dumps and templates; registered types override it.
  virtual std::string typeName() const;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const { return *engine_; }
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;
  bool created() const { return created_; }
  bool started() const { return started_; }

  template <typename T>
  T* getComponent() const;

  // Routines run on this component's behalf and stop with its object.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle& handle);
  void stopAllRoutines();

  // Delayed calls by name, on scaled time.
  void invoke(std::string name, double delaySeconds, std::function<void()> fn);
  void invokeRepeating(std::string name, double delaySeconds, double rateSeconds, std::function<void()> fn);
  void cancelInvoke(const std::string& name);
  void cancelInvoke();
  bool isInvoking(const std::string& name) const;

  /// Handlers for SceneObject::sendMessage; a message nobody handles is ignored.
  void onMessage(std::string name, std::function<void()> fn);

 protected:
  /// Managers that must run first (negative) or last (positive); set in the constructor.
  void setExecutionOrder(int order) { executionOrder_ = order; }
  /// From now on onTransformChanged() follows every change of the object's world transform.
  void followTransform();

 private:
  friend class SceneObject;
  friend class Engine;
  // The frame reads these for every component: they sit together, right after the vtable.
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // onEnabled ran and onDisabled has not yet
  bool destroyPending_ = false;
  bool dead_ = false;  // destroyed; memory freed at the next compaction
  bool followsTransform_ = false;
  SceneObject* object_ = nullptr;
  Engine* engine_ = nullptr;
  int executionOrder_ = 0;
  std::uint64_t sequence_ = 0;
  std::unique_ptr<std::unordered_map<std::string, std::function<void()>>> messages_;  // made on first use

  /// What isActiveAndEnabled() answers for a started component, from its own flags alone, so
  /// the frame does not read every object.
  bool ticks() const { return started_ && enableCalled_ && !destroyPending_; }
};

namespace detail {
// Whether T has its own onUpdate / onLateUpdate. One it does not let us see (declared private
// or protected) counts as its own: only a public inherited one is known to be the empty base.
template <typename Member>
constexpr bool isOwnCall() {
  return !std::is_same_v<Member, void (Component::*)()>;
}
template <typename T>
struct OwnCalls {
  static constexpr bool update = [] {
    if constexpr (requires { &T::onUpdate; }) return isOwnCall<decltype(&T::onUpdate)>();
    return true;
  }();
  static constexpr bool lateUpdate = [] {
    if constexpr (requires { &T::onLateUpdate; }) return isOwnCall<decltype(&T::onLateUpdate)>();
    return true;
  }();
};
}  // namespace detail

class SceneObject : public Identified {
 public:
  SceneObject(Engine& engine, std::string name);
  ~SceneObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Switching off runs the disabled calls of the whole subtree at once.
  void setActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Engine& engine() const { return *engine_; }

  SceneObject* parent() const { return parent_; }
  void setParent(SceneObject* parent, bool keepWorldPosition = true);
  const std::vector<SceneObject*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  SceneObject* child(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling() { setSiblingIndex(0); }
  /// First descendant whose name matches exactly, depth-first pre-order.
  SceneObject* findDeepChild(std::string_view name) const;
  /// A child by "a/b/c" path of names below this object.
  SceneObject* find(std::string_view path) const;
  /// "Root/Child/Leaf".
  std::string path() const;

  void keepAcrossLoads();
  int sceneIndex() const { return sceneIndex_; }
  bool destroyPending() const { return destroyPending_; }

  template <typename T, typename... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned), detail::OwnCalls<T>::update, detail::OwnCalls<T>::lateUpdate);
    return ref;
  }
  template <typename T>
  T* getComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    return out;
  }
  /// Self first, then descendants depth-first.
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto* c : children_)
      if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  template <typename T>
  T* getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  void sendMessage(const std::string& name);

 private:
  friend class Engine;
  friend class Component;
  friend class Transform;
  template <typename T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* t : getComponents<T>()) out.push_back(t);
    for (auto* c : children_) c->collectInChildren<T>(out, includeInactive);
  }
  void attach(std::unique_ptr<Component> c, bool updates, bool lateUpdates);
  void transformChanged();
  void addFollowers(std::int64_t count);
  void refreshActive(bool parentActive);
  void markKeep(bool keep);

  Engine* engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool keepAcrossLoads_ = false;
  bool destroyPending_ = false;
  bool dead_ = false;  // destroyed; memory freed at the next compaction
  int sceneIndex_ = -1;
  // Components in this subtree that follow their transform: a change walks only toward them.
  std::uint32_t followers_ = 0;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
};

inline bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyPending_ && object_ && object_->activeInHierarchy();
}

template <typename T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

}  // namespace engine
