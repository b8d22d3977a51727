#pragma once
// The engine: owns every scene object, runs the frame loop and holds the platform services.
//
// One frame, always in this order:
//   1. time advances (scaled = unscaled x time scale)
//   2. input sampling            (inputSampling event; the backend's input sources)
//   3. start calls               (components that became active since the last frame)
//   4. update calls              (enabled components, by execution order, then creation order)
//   5. routines and delayed calls whose wait is over
//   6. late update calls
//   7. drawing                   (through the backend; the headless backend draws nothing)
//   8. end-of-frame routines
//   9. deferred destroys
//  10. pending scene switch
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assert.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/time.h"

namespace engine {

class Preferences;
class Resources;
class Application;

/// Draws a frame. The headless backend draws nothing.
class Backend {
 public:
  virtual ~Backend() = default;
  virtual void render(Engine& engine) = 0;
};

/// Progress of an asynchronous scene load: 0..1, done once the scene is switched.
struct SceneLoad {
  int sceneIndex = -1;
  float progress = 0;
  bool done = false;
  bool allowActivation = true;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  /// The engine currently running (the most recently constructed one still alive).
  static Engine* current();

  // --- objects -------------------------------------------------------------------
  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  /// Deferred to the end of the frame; children go with their parent.
  void destroy(SceneObject* object);
  void destroy(Component* component);
  void destroyAfter(SceneObject* object, double delaySeconds);
  /// Runs the deferred destroys now (tests and scene switches).
  void flushDestroys();

  /// First component of type T on an active object of the loaded scenes, in creation order.
  template <typename T>
  T* findFirst() const {
    for (const auto& o : owned_)
      if (o->activeInHierarchy() && !o->destroyPending())
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    for (const auto& o : owned_)
      if (o->activeInHierarchy() && !o->destroyPending())
        for (auto* t : o->getComponents<T>()) out.push_back(t);
    return out;
  }
  SceneObject* findWithTag(std::string_view tag) const;
  std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;
  /// An object by "Root/Child/Leaf" path; the first segment is a root object's name.
  SceneObject* findByPath(std::string_view path) const;
  std::vector<SceneObject*> rootObjects() const;
  size_t objectCount() const;

  // --- scenes ------------------------------------------------------------------------
  using SceneBuilder = std::function<void(Engine&)>;
  void registerScene(int index, std::string name, SceneBuilder builder);
  bool hasScene(int index) const;
  /// Switches at the end of the current frame (at once when no frame is running).
  void loadScene(int index);
  std::shared_ptr<SceneLoad> loadSceneAsync(int index);
  int activeScene() const { return activeScene_; }
  std::string sceneName(int index) const;
  Event<int> sceneLoaded;

  // --- time -------------------------------------------------------------------------------
  const FrameTime& time() const { return time_; }
  void setTimeScale(double scale) { time_.timeScale = scale < 0 ? 0 : scale; }
  FramePhase phase() const { return phase_; }
  DeviceClock& clock() const { return *clock_; }
  void setClock(std::shared_ptr<DeviceClock> clock) { clock_ = std::move(clock); }

  // --- routines and delayed calls ---------------------------------------------------------
  Scheduler& scheduler() { return scheduler_; }
  void invoke(ObjectId owner, std::string name, double delay, double repeatRate, std::function<void()> fn);
  void cancelInvoke(ObjectId owner, const std::string* name);
  bool isInvoking(ObjectId owner, const std::string& name) const;

  // --- the frame ------------------------------------------------------------------------------
  /// One frame. draw false skips the backend (a catch-up step the window does not show).
  void step(double unscaledDeltaSeconds, bool draw = true);
  Event<> inputSampling;
  Event<> frameEnded;
  void setBackend(Backend* backend) { backend_ = backend; }
  Backend* backend() const { return backend_; }

  // --- application events -------------------------------------------------------------
  /// Focus lost also makes the preferences durable.
  void setFocus(bool hasFocus);
  void setPaused(bool paused);
  /// Runs the quitting calls, saves the preferences and asks the driver to stop.
  void quit();
  bool quitRequested() const { return quitRequested_; }

  // --- platform services ----------------------------------------------------------------
  Preferences& prefs() const { return *prefs_; }
  void setPrefs(std::shared_ptr<Preferences> prefs) { prefs_ = std::move(prefs); }
  Resources& resources() const { return *resources_; }
  void setResources(std::shared_ptr<Resources> r) { resources_ = std::move(r); }
  Application& app() const { return *app_; }
  void setApplication(std::shared_ptr<Application> a) { app_ = std::move(a); }

  /// Services of later layers kept for the engine's lifetime, found by type.
  template <typename T>
  T* service() const {
    for (const auto& s : services_)
      if (auto* t = dynamic_cast<Holder<T>*>(s.get())) return t->value.get();
    return nullptr;
  }
  /// Drops the service of type T (a later service<T>() answers null).
  template <typename T>
  void clearService() {
    std::erase_if(services_, [](const auto& s) { return dynamic_cast<Holder<T>*>(s.get()) != nullptr; });
  }
  /// Installs (or replaces) the service of type T; value must not be null (use clearService).
  template <typename T>
  T& setService(std::shared_ptr<T> value) {
    ENGINE_ASSERT(value, "setService takes a service; clearService drops one");
    for (auto& s : services_)
      if (auto* t = dynamic_cast<Holder<T>*>(s.get())) {
        t->value = std::move(value);
        return *t->value;
      }
    auto h = std::make_unique<Holder<T>>();
    h->value = std::move(value);
    T& ref = *h->value;
    services_.push_back(std::move(h));
    return ref;
  }

 private:
  friend class SceneObject;
  friend class Component;
  struct HolderBase {
    virtual ~HolderBase() = default;
  };
  template <typename T>
  struct Holder : HolderBase {
    std::shared_ptr<T> value;
  };
  struct Scene {
    int index;
    std::string name;
    SceneBuilder builder;
  };
  struct Delayed {
    ObjectId owner;
    std::string name;
    double due;
    double repeat;  // 0 = once
    std::int64_t frame;
    std::function<void()> fn;
    std::uint64_t serial;  // grows with each call, so delayed_ stays sorted by it
    bool dead = false;
  };

  static void insertSorted(std::vector<Component*>& list, Component* c);
  void registerComponent(Component* c, bool updates, bool lateUpdates);
  void callCreated(Component& c);
  void callTransformChanged(Component& c);
  void forget(Component& c);
  void callEnabled(Component& c);
  void callDisabled(Component& c);
  void destroyNow(SceneObject* o);
  void runStarts();
  void runDelayed();
  size_t delayedIndex(std::uint64_t serial) const;  // delayed_.size() when gone
  void dropDelayed(Delayed& d);
  void switchScene(int index);
  void compact();
  template <typename F>
  void guarded(Component& c, const char* what, F&& f);
  /// Outside a frame destroys happen at once, unless a lifecycle call is still running.
  void flushOutsideFrame();
  /// Held while an object runs the created/enabled/disabled calls of its components; destroys
  /// asked for meanwhile outside a frame happen when the outermost scope closes.
  struct CallScope {
    explicit CallScope(Engine& e) : engine(e) { ++engine.callDepth_; }
    ~CallScope() {
      --engine.callDepth_;
      engine.flushOutsideFrame();
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;
    Engine& engine;
  };

  FrameTime time_;
  FramePhase phase_ = FramePhase::Idle;
  Scheduler scheduler_{time_, phase_};
  std::vector<std::unique_ptr<SceneObject>> owned_;  // every object, creation order (nulls compacted)
  // Sorted by (execution order, sequence): every component (application events), and the ones
  // with an onUpdate / onLateUpdate of their own, so the frame never calls an empty one.
  std::vector<Component*> components_;
  std::vector<Component*> updateList_;
  std::vector<Component*> lateUpdateList_;
  std::vector<Component*> pendingStart_;
  std::vector<std::unique_ptr<Component>> graveyard_;  // destroyed components, freed at compaction
  std::vector<Handle<SceneObject>> pendingDestroyObjects_;
  std::vector<Handle<Component>> pendingDestroyComponents_;
  std::vector<Delayed> delayed_;
  // The live delayed calls of each owner (by serial), so a destroy never scans everyone's.
  std::unordered_map<std::uint64_t, std::vector<std::uint64_t>> delayedByOwner_;
  std::uint64_t delayedSerial_ = 0;
  std::vector<Scene> scenes_;
  std::vector<std::shared_ptr<SceneLoad>> asyncLoads_;
  int pendingScene_ = -1;
  int activeScene_ = -1;
  bool quitRequested_ = false;
  bool inFrame_ = false;
  // Lifecycle calls running now. Outside a frame a destroy waits until the outermost call has
  // returned, so a component that destroys its own object in onCreated is not freed under it.
  int callDepth_ = 0;
  bool flushing_ = false;
  size_t deaths_ = 0;  // objects, components and delayed calls gone since the last compaction
  // Below this many list entries a compaction is cheap enough to run whenever something died.
  static constexpr size_t kEagerCompaction = 1024;
  std::uint64_t componentSequence_ = 0;
  Backend* backend_ = nullptr;
  std::shared_ptr<DeviceClock> clock_;
  std::shared_ptr<Preferences> prefs_;
  std::shared_ptr<Resources> resources_;
  std::shared_ptr<Application> app_;
  std::vector<std::unique_ptr<HolderBase>> services_;
  Engine* previous_ = nullptr;
};

}  // namespace engine
