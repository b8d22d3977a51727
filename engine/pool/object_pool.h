#pragma once
// Named object pools: instances of templates are kept inactive and handed out again, so that
// effects and projectiles cost no object building during a fight.
//
//   auto& pool = engine.createObject("InGameEffectPool").addComponent<ObjectPool>("InGameEffect");
//   pool.addTemplate("HitSpark", makeHitSpark, /*preload*/ 2);
//   SceneObject* fx = ObjectPool::find(engine, "InGameEffect")->spawn("HitSpark", point, right);
//   pool.despawn(fx, 0.5);  // back into the pool after half a second (scaled time)
//
// One sub-pool per template name. Spawning takes a stored instance (or builds one while the
// sub-pool is below its maximum), puts it under the given parent (the pool's object when none)
// at the position, with the template's rotation and scale or the given right axis, switches it
// on, then tells the instance's PoolListener components and raises `spawned`. Despawning tells
// them and raises `despawned`, then switches the instance off (its disabled calls run) and puts
// it back under the pool's object. Instances keep their own state between uses.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class ObjectPool;

/// Builds one instance of a template (a prefab-like factory).
using TemplateFactory = std::function<SceneObject&(Engine&)>;
/// Turns a template path ("Effects/HitSpark") into a factory; empty when there is no such template.
using TemplateResolver = std::function<TemplateFactory(const std::string& path)>;

/// Components told when the pool hands their object out or takes it back.
class PoolListener {
 public:
  virtual ~PoolListener() = default;
  virtual void onSpawned(ObjectPool& pool) { (void)pool; }
  virtual void onDespawned(ObjectPool& pool) { (void)pool; }
};

class ObjectPool : public Component {
 public:
  explicit ObjectPool(std::string poolName = "");
  ~ObjectPool() override;

  const std::string& poolName() const { return poolName_; }
  void setPoolName(std::string name);

  /// The pool registered under a name, or null.
  static ObjectPool* find(Engine& engine, std::string_view poolName);
  /// Installed by the template loader: lets pools take templates by path.
  static void setTemplateResolver(Engine& engine, TemplateResolver resolver);

  /// Registers a template and builds `preload` stored instances. `maximum` 0 means no limit.
  /// A name registered before keeps its first sub-pool (and answers false).
  bool addTemplate(const std::string& templateName, TemplateFactory factory, int preload = 0,
                   int maximum = 0);
  /// A template by path, through the template resolver.
  bool addTemplate(const std::string& templatePath, int preload = 0, int maximum = 0);
  bool hasTemplate(std::string_view templateName) const;

  /// Null when the template is unknown (and cannot be resolved by path) or at its maximum.
  SceneObject* spawn(std::string_view templateName, Vec3 position, SceneObject* parent = nullptr);
  SceneObject* spawn(std::string_view templateName, Vec3 position, Vec2 right, SceneObject* parent = nullptr);
  void despawn(SceneObject* instance);
  /// Takes the instance back after a delay in scaled seconds, unless it was taken back (and
  /// perhaps handed out again) in the meantime.
  void despawn(SceneObject* instance, double delaySeconds);
  void despawnAll();

  bool isSpawned(const SceneObject* instance) const;
  bool owns(const SceneObject* instance) const;
  /// Live instances of a template: out in the game, and in total.
  size_t spawnedCount(std::string_view templateName) const;
  size_t instanceCount(std::string_view templateName) const;

  Event<SceneObject&> spawned;
  Event<SceneObject&> despawned;

  void onCreated() override;
  void onDestroyed() override;
  std::string typeName() const override { return "ObjectPool"; }

 private:
  enum class State { Stored, Out, Returning };
  struct Instance {
    Handle<SceneObject> object;
    State state = State::Stored;
    std::uint32_t serial = 0;  // grows each time it goes out or comes back
    Vec3 templateScale{1, 1, 1};
    float templateRotation = 0;
  };
  struct SubPool {
    std::string name;
    TemplateFactory factory;
    int maximum = 0;
    std::vector<Instance> instances;
  };

  SubPool* subPool(std::string_view name);
  const SubPool* subPool(std::string_view name) const;
  bool build(const std::string& templateName);
  SceneObject* spawnImpl(std::string_view templateName, Vec3 position, const Vec2* right,
                         SceneObject* parent);
  Instance* record(const SceneObject* instance, size_t* poolIndex = nullptr);
  const Instance* record(const SceneObject* instance) const;
  template <typename F>
  void tellListeners(SceneObject& instance, F&& call);
  void registerName();
  void unregisterName();

  std::string poolName_;
  std::vector<SubPool> pools_;
  bool registered_ = false;
};

/// The engine service that knows the pools by name and the template resolver.
class PoolRegistry {
 public:
  static PoolRegistry& of(Engine& engine);
  ObjectPool* find(std::string_view name) const;
  /// The latest pool registered under a name wins (a reloaded scene brings a new one).
  void add(const std::string& name, ObjectPool& pool);
  void remove(const std::string& name, const ObjectPool& pool);
  TemplateResolver resolver;

 private:
  struct Named {
    std::string name;
    Handle<ObjectPool> pool;
  };
  std::vector<Named> pools_;
};

}  // namespace engine
