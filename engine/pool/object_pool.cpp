/*
 * Keeps scene objects built by factories in one sub-pool per template and moves them between
 * stored, out and returning. Spawning reuses a stored object or builds one, and despawning tells
 * listeners before the object becomes available again. Pools are found by name through
 * PoolRegistry, an engine service that also holds the resolver for templates given by path.
 * Factories, listeners and events can call back into the pool and move its vectors, so sub-pools
 * and records are looked up again after such calls.
 */
#include "engine/pool/object_pool.h"

#include <algorithm>
#include <exception>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

// ------------------------------------------------------------------------- PoolRegistry

PoolRegistry& PoolRegistry::of(Engine& engine) {
  // Created on first use, so callers can rely on a registry being there.
  if (auto* r = engine.service<PoolRegistry>()) return *r;
  return engine.setService(std::make_shared<PoolRegistry>());
}

ObjectPool* PoolRegistry::find(std::string_view name) const {
  // Searches from the newest entry, as add appends. Entries whose pool is gone are passed over,
  // which lets an older live pool of the same name answer again.
  for (auto it = pools_.rbegin(); it != pools_.rend(); ++it)
    if (it->name == name)
      if (auto* p = it->pool.get()) return p;
  return nullptr;
}

void PoolRegistry::add(const std::string& name, ObjectPool& pool) {
  // Drops this pool's earlier entry under whatever name, so a pool is listed once and becomes the
  // newest. Dead entries are swept out on the way.
  std::erase_if(pools_, [&](const Named& n) { return n.pool.get() == &pool || !n.pool; });
  pools_.push_back({name, &pool});
}

void PoolRegistry::remove(const std::string& name, const ObjectPool& pool) {
  // Both name and pool must match; by name alone, an old pool going away would take out the newer
  // one that replaced it.
  std::erase_if(pools_, [&](const Named& n) { return (n.name == name && n.pool.get() == &pool) || !n.pool; });
}

// --------------------------------------------------------------------------- ObjectPool

ObjectPool::ObjectPool(std::string poolName) : poolName_(std::move(poolName)) {}

ObjectPool::~ObjectPool() = default;

ObjectPool* ObjectPool::find(Engine& engine, std::string_view poolName) {
  return PoolRegistry::of(engine).find(poolName);
}

void ObjectPool::setTemplateResolver(Engine& engine, TemplateResolver resolver) {
  // One resolver serves all pools of the engine, and a later call replaces it.
  PoolRegistry::of(engine).resolver = std::move(resolver);
}

void ObjectPool::setPoolName(std::string name) {
  if (name == poolName_) return;
  // Must come before the name changes, because the registry entry is removed by the old name.
  unregisterName();
  poolName_ = std::move(name);
  // Before the component is created only the name is kept; onCreated registers it.
  if (created()) registerName();
}

void ObjectPool::registerName() {
  // A pool without a name works but cannot be found through the registry.
  if (poolName_.empty()) return;
  PoolRegistry::of(engine()).add(poolName_, *this);
  registered_ = true;
}

void ObjectPool::unregisterName() {
  if (!registered_) return;
  registered_ = false;
  // Asks for the service directly, so that no registry is created just to remove something from
  // it.
  if (auto* r = engine().service<PoolRegistry>()) r->remove(poolName_, *this);
}

void ObjectPool::onCreated() {
  registerName();
}

void ObjectPool::onDestroyed() {
  unregisterName();
}

// The pointer is into pools_ and holds only until another template is added.
ObjectPool::SubPool* ObjectPool::subPool(std::string_view name) {
  for (auto& p : pools_)
    if (p.name == name) return &p;
  return nullptr;
}

const ObjectPool::SubPool* ObjectPool::subPool(std::string_view name) const {
  for (const auto& p : pools_)
    if (p.name == name) return &p;
  return nullptr;
}

bool ObjectPool::hasTemplate(std::string_view templateName) const {
  return subPool(templateName) != nullptr;
}

bool ObjectPool::addTemplate(const std::string& templateName, TemplateFactory factory, int preload,
                             int maximum) {
  if (subPool(templateName)) return false;
  if (!factory) {
    log::error("[ObjectPool] " + poolName_ + ": no factory for template '" + templateName + "'");
    return false;
  }
  // The sub-pool goes in before the preload because build finds it by name. A negative maximum
  // becomes 0, no limit.
  pools_.push_back({templateName, std::move(factory), std::max(0, maximum), {}});
  // The maximum caps the preload: preload 10 with maximum 4 builds 4.
  const int count = maximum > 0 ? std::min(preload, maximum) : preload;
  // Stops at the first failed build. The template stays registered with the instances made so far,
  // and the answer is still true.
  for (int i = 0; i < count; ++i)
    if (!build(templateName)) break;
  return true;
}

bool ObjectPool::addTemplate(const std::string& templatePath, int preload, int maximum) {
  if (subPool(templatePath)) return false;
  const auto& resolver = PoolRegistry::of(engine()).resolver;
  // With no resolver installed, the path is treated like one that was not found.
  TemplateFactory factory = resolver ? resolver(templatePath) : TemplateFactory{};
  if (!factory) {
    log::error("[ObjectPool] " + poolName_ + ": template not found: " + templatePath);
    return false;
  }
  // The full path becomes the template name, so later spawns must use the same text.
  return addTemplate(templatePath, std::move(factory), preload, maximum);
}

bool ObjectPool::build(const std::string& templateName) {
  SubPool* pool = subPool(templateName);
  if (!pool) return false;
  // A copy: the factory may register templates of its own, which moves the sub-pools.
  TemplateFactory factory = pool->factory;
  SceneObject* made = nullptr;
  // An exception from a factory is logged and counts as a failed build, so it does not reach the
  // code that asked to spawn.
  try {
    made = &factory(engine());
  } catch (const std::exception& e) {
    log::exception("[ObjectPool] " + poolName_ + ": building '" + templateName + "' failed: " + e.what());
  } catch (...) {
    log::exception("[ObjectPool] " + poolName_ + ": building '" + templateName + "' failed");
  }
  // The factory may have added sub-pools, which leaves the earlier pointer invalid.
  pool = subPool(templateName);
  if (!made || !pool) return false;
  Instance inst;
  inst.object = made;
  // Recorded while the object is as the factory left it; spawnImpl puts these values back at each
  // use, undoing changes made during the last one.
  inst.templateScale = made->transform().localScale();
  inst.templateRotation = made->transform().rotation();
  made->setActive(false);
  made->setParent(&object(), false);
  pool->instances.push_back(inst);
  return true;
}

template <typename F>
void ObjectPool::tellListeners(SceneObject& instance, F&& call) {
  // The listeners are collected once, before the loop. If one destroys the instance the remaining
  // pointers are no longer usable, so the handle is checked before each call.
  const Handle<SceneObject> alive(&instance);
  for (PoolListener* l : instance.getComponentsInChildren<PoolListener>()) {
    if (!alive) return;  // a listener destroyed it
    // Guarded one by one, so that a listener that throws does not keep the others from being told.
    try {
      call(*l);
    } catch (const std::exception& e) {
      log::exception("[ObjectPool] " + poolName_ + ": listener on '" + instance.name() + "': " + e.what());
    } catch (...) {
      log::exception("[ObjectPool] " + poolName_ + ": listener on '" + instance.name() + "' failed");
    }
  }
}

SceneObject* ObjectPool::spawn(std::string_view templateName, Vec3 position, SceneObject* parent) {
  return spawnImpl(templateName, position, nullptr, parent);
}

SceneObject* ObjectPool::spawn(std::string_view templateName, Vec3 position, Vec2 right,
                               SceneObject* parent) {
  // A non-null axis replaces the template's rotation; the other overload passes null to keep it.
  return spawnImpl(templateName, position, &right, parent);
}

SceneObject* ObjectPool::spawnImpl(std::string_view templateName, Vec3 position, const Vec2* right,
                                   SceneObject* parent) {
  SubPool* pool = subPool(templateName);
  // An unknown name is tried as a template path. If it resolves, the sub-pool is added with no
  // preload and no limit, and later spawns find it directly.
  if (!pool && PoolRegistry::of(engine()).resolver) {
    addTemplate(std::string(templateName), 0, 0);
    pool = subPool(templateName);
  }
  if (!pool) {
    log::warning("[ObjectPool] " + poolName_ + ": unknown template '" + std::string(templateName) + "'");
    return nullptr;
  }
  // Instances destroyed with a parent they were spawned under are forgotten.
  std::erase_if(pool->instances, [](const Instance& i) { return !i.object; });
  // An object waiting to be destroyed still has a live handle, so it has to be skipped explicitly.
  auto it = std::find_if(pool->instances.begin(), pool->instances.end(), [](const Instance& i) {
    return i.state == State::Stored && !i.object->destroyPending();
  });
  if (it == pool->instances.end()) {
    // Counts all records, not only those out: with a maximum of 3, two out and one still
    // returning, the spawn is refused.
    if (pool->maximum > 0 && static_cast<int>(pool->instances.size()) >= pool->maximum) {
      log::warning("[ObjectPool] " + poolName_ + ": '" + pool->name + "' is at its maximum of " +
                   std::to_string(pool->maximum));
      return nullptr;
    }
    // A copy, since build can move the sub-pools and with them the string it was given.
    const std::string name = pool->name;
    if (!build(name)) return nullptr;
    pool = subPool(name);
    // build appends the new record as its last step, so it is at the end.
    it = pool->instances.end() - 1;
  }
  // Marked before any callback runs, so a listener that spawns the same template cannot be given
  // this object.
  it->state = State::Out;
  // Makes delayed despawns left over from an earlier use recognisable as stale.
  ++it->serial;
  SceneObject& o = *it->object;
  // Copied out because the record may move once callbacks can add instances; `it` is not used
  // after this.
  const Vec3 scale = it->templateScale;
  const float rotation = it->templateRotation;
  // The parent is set before scale, rotation and position, so that these are applied with the
  // final parent in place.
  o.setParent(parent ? parent : &object(), false);
  o.transform().setLocalScale(scale);
  if (right)
    o.transform().setRight(*right);
  else
    o.transform().setRotation(rotation);
  o.transform().setPosition(position);
  // Switched on only when fully placed, so code that runs on activation sees the final transform.
  o.setActive(true);
  tellListeners(o, [&](PoolListener& l) { l.onSpawned(*this); });
  spawned.raise(o);
  return &o;
}

ObjectPool::Instance* ObjectPool::record(const SceneObject* instance, size_t* poolIndex) {
  // Null has to be refused here: the handle of a destroyed object also gives null and would match.
  if (!instance) return nullptr;
  for (size_t p = 0; p < pools_.size(); ++p)
    for (auto& i : pools_[p].instances)
      if (i.object.get() == instance) {
        if (poolIndex) *poolIndex = p;
        return &i;
      }
  return nullptr;
}

const ObjectPool::Instance* ObjectPool::record(const SceneObject* instance) const {
  return const_cast<ObjectPool*>(this)->record(instance);
}

void ObjectPool::despawn(SceneObject* instance) {
  Instance* rec = record(instance);
  if (!rec) {
    if (instance)
      log::warning("[ObjectPool] " + poolName_ + ": '" + instance->name() + "' does not belong to this pool");
    return;
  }
  // A second despawn is ignored, including one made by a listener while the object is on its way
  // back.
  if (rec->state != State::Out) return;
  rec->state = State::Returning;  // not handed out again by a listener that spawns meanwhile
  ++rec->serial;
  const Handle<SceneObject> alive(instance);
  tellListeners(*instance, [&](PoolListener& l) { l.onDespawned(*this); });
  if (alive) despawned.raise(*instance);
  // The callbacks may have built instances (moving the records) or destroyed this one.
  if (!alive || instance->destroyPending()) return;
  instance->setActive(false);
  instance->setParent(&object(), false);
  // Stored comes last, so the object can be handed out again only once it is off and back under
  // the pool.
  if (Instance* again = record(instance)) again->state = State::Stored;
}

void ObjectPool::despawn(SceneObject* instance, double delaySeconds) {
  const Instance* rec = record(instance);
  if (!rec) {
    // The immediate form warns about an object that is not from this pool and ignores null.
    despawn(instance);  // reports it
    return;
  }
  if (rec->state != State::Out) return;
  // Ties the timer to this use. A first spawn makes the serial 1; an early despawn makes it 2 and
  // the next spawn 3, so a timer holding 1 leaves the object alone.
  const std::uint32_t serial = rec->serial;
  Handle<SceneObject> target(instance);
  engine().invoke(id(), "despawn", delaySeconds, 0, [this, target, serial] {
    SceneObject* o = target.get();
    const Instance* r = o ? record(o) : nullptr;
    if (r && r->serial == serial) despawn(o);
  });
}

void ObjectPool::despawnAll() {
  // Gathered first, because despawning runs callbacks that can change the vectors being walked.
  // Handles let objects destroyed meanwhile be skipped, and objects spawned by those callbacks
  // stay out.
  std::vector<Handle<SceneObject>> out;
  for (const auto& p : pools_)
    for (const auto& i : p.instances)
      if (i.state == State::Out && i.object) out.push_back(i.object);
  for (auto& h : out)
    if (auto* o = h.get()) despawn(o);
}

bool ObjectPool::isSpawned(const SceneObject* instance) const {
  const Instance* rec = record(instance);
  // False while the object is returning, so a listener asking during onDespawned already gets no.
  return rec && rec->state == State::Out;
}

bool ObjectPool::owns(const SceneObject* instance) const {
  return record(instance) != nullptr;
}

size_t ObjectPool::spawnedCount(std::string_view templateName) const {
  const SubPool* p = subPool(templateName);
  if (!p) return 0;
  // Records of destroyed objects stay until the next spawn of the template, so the handle is
  // checked as well as the state.
  return static_cast<size_t>(std::count_if(p->instances.begin(), p->instances.end(), [](const Instance& i) {
    return i.object && i.state == State::Out;
  }));
}

// Counts live objects in any state, stored and returning ones included.
size_t ObjectPool::instanceCount(std::string_view templateName) const {
  const SubPool* p = subPool(templateName);
  if (!p) return 0;
  return static_cast<size_t>(std::count_if(p->instances.begin(), p->instances.end(),
                                           [](const Instance& i) { return bool(i.object); }));
}

}  // namespace engine
