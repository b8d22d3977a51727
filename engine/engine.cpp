/*
 * Owns the scene objects, keeps their components in ordered lists and advances them one frame per
 * step call. A frame goes from input through starts, updates, routines, delayed calls and late
 * updates to drawing, and ends with a cleanup. Destruction has stages: destroy queues,
 * flushDestroys makes the last lifecycle calls and marks things dead, and compact later frees the
 * memory once the lists have dropped their pointers. A scene load asked for during a frame also
 * waits for the cleanup. Exceptions derived from std::exception that component callbacks, delayed
 * calls and scene builders throw are logged, and the frame goes on.
 */
#include "engine/engine.h"

#include <algorithm>
#include <exception>

#include "engine/app.h"
#include "engine/assert.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"

namespace engine {
namespace {
// The engine constructed last. Each engine remembers the one before it and puts it back on
// destruction, if it is itself still current.
Engine* g_current = nullptr;

std::uint64_t ownerKey(ObjectId id) {
  // Index 3 with generation 2 gives 0x300000002, so ids that share an index but differ in
  // generation get different keys.
  return (std::uint64_t{id.index} << 32) | id.generation;
}

// The frame's passes go through components scattered over the heap; asking for the ones a few
// places ahead keeps a pass over 100,000 near the cost per item of one over 1,000.
constexpr size_t kPrefetchAhead = 16;

void prefetchAhead(const std::vector<Component*>& list, size_t i) {
  if (i + kPrefetchAhead >= list.size()) return;
  // The base's flags and vtable, and the first members of the subclass, which its call reads.
  const auto* c = reinterpret_cast<const char*>(list[i + kPrefetchAhead]);
  __builtin_prefetch(c);
  __builtin_prefetch(c + 64);
}
}  // namespace

Engine::Engine()
    : clock_(std::make_shared<SystemClock>()),
      prefs_(std::make_shared<Preferences>(std::make_unique<MemoryPrefsBackend>())),
      resources_(std::make_shared<Resources>(Resources::findAssetsFolder(""))),
      app_(std::make_shared<Application>()),
      previous_(g_current) {
  g_current = this;
}

Engine::~Engine() {
  // Everything goes, without lifecycle calls beyond onDestroyed: the process or test is ending.
  scheduler_.stopAll();
  // A component switched off here may destroy other objects (a spawner its waiting units): they
  // only queue, so no flush frees one of the roots listed below before the loop reaches it.
  flushing_ = true;
  for (auto* r : rootObjects())
    if (!r->dead_) destroyNow(r);
  pendingDestroyObjects_.clear();
  pendingDestroyComponents_.clear();
  // The lists of raw pointers are emptied before owned_ and graveyard_ free what they point to.
  components_.clear();
  updateList_.clear();
  lateUpdateList_.clear();
  pendingStart_.clear();
  owned_.clear();
  graveyard_.clear();
  services_.clear();
  if (g_current == this) g_current = previous_;
}

Engine* Engine::current() {
  return g_current;
}

// Callers carry on after a failure as if the callback had returned. The log text reads c after the
// call, so c must still be in memory even if the callback destroyed it.
template <typename F>
void Engine::guarded(Component& c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::exception(std::string(what) + " of " + c.typeName() + " on '" + c.name() + "': " + e.what());
  } catch (...) {
    log::exception(std::string(what) + " of " + c.typeName() + " on '" + c.name() + "': unknown exception");
  }
}

void Engine::flushOutsideFrame() {
  // Inside a frame the queue waits for the cleanup, and during a flush the running loop picks it
  // up.
  if (!inFrame_ && callDepth_ == 0 && !flushing_) flushDestroys();
}

// ------------------------------------------------------------------------------- objects

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
  auto owned = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* o = owned.get();
  o->sceneIndex_ = activeScene_;
  owned_.push_back(std::move(owned));
  if (parent) o->setParent(parent, false);
  return *o;
}

void Engine::insertSorted(std::vector<Component*>& list, Component* c) {
  auto before = [](const Component* a, const Component* b) {
    // Lower executionOrder_ first, then registration order: orders 0, 0 and -5 registered in that
    // sequence run as third, first, second. The order must not change while a component is listed,
    // as the binary search relies on it.
    return a->executionOrder_ != b->executionOrder_ ? a->executionOrder_ < b->executionOrder_
                                                    : a->sequence_ < b->sequence_;
  };
  list.insert(std::upper_bound(list.begin(), list.end(), c, before), c);
}

void Engine::registerComponent(Component* c, bool updates, bool lateUpdates) {
  // sequence_ is 0 until a component is registered, which is how a second registration is caught.
  ENGINE_ASSERT(c && c->sequence_ == 0, "a component is registered twice");
  c->sequence_ = ++componentSequence_;
  insertSorted(components_, c);
  if (updates) insertSorted(updateList_, c);
  if (lateUpdates) insertSorted(lateUpdateList_, c);
}

void Engine::callTransformChanged(Component& c) {
  guarded(c, "onTransformChanged", [&] { c.onTransformChanged(); });
}

void Engine::forget(Component& c) {
  // The last step of a destroy. Its handles answer "destroyed" from now on, though the memory
  // waits for the next compaction.
  if (c.dead_) return;
  if (c.followsTransform_) c.object_->addFollowers(-1);
  c.dead_ = c.destroyPending_ = true;
  registry::retire(c.id());
  ++deaths_;
}

void Engine::callCreated(Component& c) {
  if (c.created_) return;
  // Set before the call, so neither a nested call nor an onCreated that throws makes it run again.
  c.created_ = true;
  guarded(c, "onCreated", [&] { c.onCreated(); });
}

void Engine::callEnabled(Component& c) {
  if (c.enableCalled_ || c.destroyPending_) return;
  c.enableCalled_ = true;
  // A component enabled, disabled and enabled again before its start is queued twice; runStarts
  // skips the second entry because started_ is set by then.
  if (!c.started_) pendingStart_.push_back(&c);
  guarded(c, "onEnabled", [&] { c.onEnabled(); });
}

void Engine::callDisabled(Component& c) {
  // onDisabled only answers an earlier onEnabled, so a component that was never enabled gets
  // neither.
  if (!c.enableCalled_) return;
  c.enableCalled_ = false;
  guarded(c, "onDisabled", [&] { c.onDisabled(); });
}

void Engine::destroy(SceneObject* o) {
  if (!o || o->destroyPending_) return;
  o->destroyPending_ = true;
  pendingDestroyObjects_.push_back(o);
  flushOutsideFrame();
}

void Engine::destroy(Component* c) {
  if (!c || c->destroyPending_) return;
  pendingDestroyComponents_.push_back(c);
  c->destroyPending_ = true;
  flushOutsideFrame();
}

void Engine::destroyAfter(SceneObject* o, double delaySeconds) {
  if (!o) return;
  Handle<SceneObject> h(o);
  // An ordinary delayed call owned by the object: it follows scaled time, and cancelling all of
  // the object's calls cancels this one too.
  invoke(o->id(), "__destroy", delaySeconds, 0, [this, h] {
    if (auto* p = h.get()) destroy(p);
  });
}

void Engine::destroyNow(SceneObject* o) {
  // Children first so nothing outlives its parent; each object's components get their calls.
  // Memory is released at the next compaction, so the frame's lists never hold a dangling entry.
  o->destroyPending_ = true;
  // The children go with it: the list empties at once instead of one child at a time.
  auto kids = std::move(o->children_);
  o->children_.clear();
  for (auto* k : kids) destroyNow(k);
  // Separate passes: every component is disabled before the first onDestroyed, and none is retired
  // until all have had theirs, so handles to siblings still work inside onDestroyed.
  for (auto& c : o->components_) {
    callDisabled(*c);
    scheduler_.stopOwnedBy(c->id());
    // Comes after onDisabled, so a delayed call made there is cancelled as well.
    cancelInvoke(c->id(), nullptr);
  }
  for (auto& c : o->components_)
    if (c->created_ && !c->dead_) guarded(*c, "onDestroyed", [&] { c->onDestroyed(); });
  for (auto& c : o->components_) forget(*c);
  cancelInvoke(o->id(), nullptr);
  if (o->parent_) std::erase(o->parent_->children_, o);
  o->parent_ = nullptr;
  o->dead_ = true;
  registry::retire(o->id());
  ++deaths_;
}

void Engine::flushDestroys() {
  flushing_ = true;
  // Callbacks may destroy more things, so this repeats until both queues stay empty. Each batch is
  // moved to a local first, because those callbacks append to the member queues.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    auto comps = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (auto& h : comps) {
      Component* c = h.get();
      if (!c || c->dead_) continue;
      SceneObject* o = c->object_;
      callDisabled(*c);
      scheduler_.stopOwnedBy(c->id());
      cancelInvoke(c->id(), nullptr);
      if (c->created_) guarded(*c, "onDestroyed", [&] { c->onDestroyed(); });
      forget(*c);
      // The component leaves its object now, but the engine's lists still point to it, so the
      // graveyard keeps its memory until compact.
      for (auto& p : o->components_)
        if (p.get() == c) graveyard_.push_back(std::move(p));
      std::erase(o->components_, nullptr);
    }
    auto objs = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    for (auto& h : objs)
      if (auto* o = h.get(); o && !o->dead_) destroyNow(o);
  }
  flushing_ = false;
  compact();
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
  // Scans objects in creation order, so the oldest match wins.
  for (const auto& o : owned_)
    if (!o->dead_ && o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) return o.get();
  return nullptr;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (const auto& o : owned_)
    if (!o->dead_ && o->activeInHierarchy_ && !o->destroyPending_ && o->tag_ == tag) out.push_back(o.get());
  return out;
}

std::vector<SceneObject*> Engine::rootObjects() const {
  std::vector<SceneObject*> out;
  // The result is a copy, so callers can destroy roots while looping over it.
  for (const auto& o : owned_)
    if (!o->dead_ && !o->parent_ && !o->destroyPending_) out.push_back(o.get());
  return out;
}

size_t Engine::objectCount() const {
  size_t n = 0;
  // Objects queued for destruction still count until the flush marks them dead.
  for (const auto& o : owned_) n += !o->dead_;
  return n;
}

SceneObject* Engine::findByPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // For "a/b/c" the root name is "a" and "b/c" is searched below it; without a slash substr takes
  // the whole path.
  auto slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (auto* r : rootObjects()) {
    if (r->name() != rootName) continue;
    if (slash == std::string_view::npos) return r;
    // Several roots may share a name, so a miss under one moves on to the next.
    if (auto* hit = r->find(path.substr(slash + 1))) return hit;
  }
  return nullptr;
}

// -------------------------------------------------------------------------------- scenes

void Engine::registerScene(int index, std::string name, SceneBuilder builder) {
  // Registering an index again replaces that scene.
  std::erase_if(scenes_, [index](const Scene& s) { return s.index == index; });
  scenes_.push_back({index, std::move(name), std::move(builder)});
}

bool Engine::hasScene(int index) const {
  return std::any_of(scenes_.begin(), scenes_.end(), [index](const Scene& s) { return s.index == index; });
}

std::string Engine::sceneName(int index) const {
  for (const auto& s : scenes_)
    if (s.index == index) return s.name;
  return {};
}

void Engine::loadScene(int index) {
  if (!hasScene(index)) {
    log::error("loadScene: no scene with build index " + std::to_string(index));
    return;
  }
  if (inFrame_) {
    // A later request in the same frame overwrites this one.
    pendingScene_ = index;
  } else {
    switchScene(index);
  }
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(int index) {
  auto load = std::make_shared<SceneLoad>();
  load->sceneIndex = index;
  if (!hasScene(index)) {
    log::error("loadSceneAsync: no scene with build index " + std::to_string(index));
    // Marked done though nothing loads, so code waiting for done doesn't wait forever.
    load->done = true;
    return load;
  }
  asyncLoads_.push_back(load);
  return load;
}

void Engine::switchScene(int index) {
  // Only the root's flag counts; children stay or go with it.
  for (auto* r : rootObjects())
    if (!r->keepAcrossLoads_) destroyNow(r);
  compact();
  // Set before the builder runs, because createObject stamps new objects with it.
  activeScene_ = index;
  time_.sceneLoadedAt = time_.time;
  for (const auto& s : scenes_)
    if (s.index == index && s.builder) {
      try {
        s.builder(*this);
      } catch (const std::exception& e) {
        // A builder that throws leaves what it had already created, and sceneLoaded is still
        // raised.
        log::exception("building scene " + std::to_string(index) + ": " + e.what());
      }
    }
  sceneLoaded.raise(index);
}

// ----------------------------------------------------------------------- delayed calls

void Engine::invoke(ObjectId owner, std::string name, double delay, double repeatRate,
                    std::function<void()> fn) {
  const std::uint64_t serial = ++delayedSerial_;
  // Serials only grow and entries are appended, so delayed_ stays sorted by serial, which
  // delayedIndex needs. A negative delay counts as 0.
  delayed_.push_back({owner, std::move(name), time_.time + std::max(0.0, delay), repeatRate, time_.frameCount,
                      std::move(fn), serial});
  delayedByOwner_[ownerKey(owner)].push_back(serial);
}

size_t Engine::delayedIndex(std::uint64_t serial) const {
  auto it = std::lower_bound(delayed_.begin(), delayed_.end(), serial,
                             [](const Delayed& d, std::uint64_t s) { return d.serial < s; });
  const bool found = it != delayed_.end() && it->serial == serial && !it->dead;
  ENGINE_ASSERT(found, "an owner lists a delayed call that is gone");
  // delayed_.size() stands for "not found", and callers test for it.
  return found ? static_cast<size_t>(it - delayed_.begin()) : delayed_.size();
}

void Engine::dropDelayed(Delayed& d) {
  // The entry stays in place until compact, so indexes held by a running loop remain valid.
  d.dead = true;
  ++deaths_;
  auto it = delayedByOwner_.find(ownerKey(d.owner));
  if (it == delayedByOwner_.end()) return;
  std::erase(it->second, d.serial);
  if (it->second.empty()) delayedByOwner_.erase(it);
}

void Engine::cancelInvoke(ObjectId owner, const std::string* name) {
  auto it = delayedByOwner_.find(ownerKey(owner));
  if (it == delayedByOwner_.end()) return;
  std::vector<std::uint64_t>& serials = it->second;
  // Entries are marked dead here and not through dropDelayed, which would erase from the very list
  // this loop is filtering. A null name cancels all of the owner's calls.
  std::erase_if(serials, [&](std::uint64_t serial) {
    const size_t i = delayedIndex(serial);
    if (i == delayed_.size()) return true;
    if (name && delayed_[i].name != *name) return false;
    delayed_[i].dead = true;
    ++deaths_;
    return true;
  });
  if (serials.empty()) delayedByOwner_.erase(it);
}

bool Engine::isInvoking(ObjectId owner, const std::string& name) const {
  auto it = delayedByOwner_.find(ownerKey(owner));
  if (it == delayedByOwner_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](std::uint64_t serial) {
    const size_t i = delayedIndex(serial);
    return i < delayed_.size() && delayed_[i].name == name;
  });
}

void Engine::runDelayed() {
  // Calls added while this runs lie beyond n and wait for a later frame.
  const size_t n = delayed_.size();
  for (size_t i = 0; i < n; ++i) {
    // A call made in frame 10 runs in frame 11 at the earliest, even with no delay.
    if (delayed_[i].dead || delayed_[i].frame >= time_.frameCount) continue;
    // The tolerance absorbs rounding: many steps of 1/60 s may add up to slightly less than a
    // whole second.
    if (time_.time + 1e-9 < delayed_[i].due) continue;
    if (!registry::alive(delayed_[i].owner)) {
      dropDelayed(delayed_[i]);
      continue;
    }
    auto fn = delayed_[i].fn;  // the call may add delayed calls, which can move the vector
    if (delayed_[i].repeat > 0) {
      // Counted from the due time and not from now, so repeats don't drift: due at 1.0 every 0.5
      // and run at 1.01, the next is due at 1.5.
      delayed_[i].due += delayed_[i].repeat;
    } else {
      // Dropped before the call, so inside it isInvoking no longer counts this entry and the same
      // name can be scheduled afresh.
      dropDelayed(delayed_[i]);
    }
    try {
      fn();
    } catch (const std::exception& e) {
      log::exception(std::string("delayed call: ") + e.what());
    }
  }
}

// -------------------------------------------------------------------------------- frame

void Engine::runStarts() {
  // Components enabled by an onStarted go into the emptied list and start in the next frame.
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto* c : pending) {
    if (!c || c->started_) continue;
    if (!c->isActiveAndEnabled()) continue;  // started when it is next enabled
    c->started_ = true;
    guarded(*c, "onStarted", [&] { c->onStarted(); });
  }
}

void Engine::step(double dt, bool draw) {
  // From here until the cleanup is over, destroy and loadScene only queue their work.
  inFrame_ = true;
  time_.unscaledDeltaTime = dt;
  // With dt 1/60 and timeScale 0.5, time moves by 1/120 and unscaledTime by 1/60. Delayed calls go
  // by time, so they stand still at scale 0.
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  ++time_.frameCount;

  phase_ = FramePhase::Input;
  inputSampling.raise();

  phase_ = FramePhase::Start;
  runStarts();

  phase_ = FramePhase::Update;
  // An index loop that reads the size again each time, because onUpdate may register components
  // and move the vector.
  for (size_t i = 0; i < updateList_.size(); ++i) {
    prefetchAhead(updateList_, i);
    Component* c = updateList_[i];
    ENGINE_ASSERT(c->ticks() == (c->started_ && c->isActiveAndEnabled()),
                  "a component's own flags disagree with its object's state");
    // Asked right before the call, so a component disabled earlier in this pass is skipped.
    if (c->ticks()) guarded(*c, "onUpdate", [&] { c->onUpdate(); });
  }

  phase_ = FramePhase::Routines;
  scheduler_.tick();
  runDelayed();

  phase_ = FramePhase::LateUpdate;
  for (size_t i = 0; i < lateUpdateList_.size(); ++i) {
    prefetchAhead(lateUpdateList_, i);
    Component* c = lateUpdateList_[i];
    if (c->ticks()) guarded(*c, "onLateUpdate", [&] { c->onLateUpdate(); });
  }

  phase_ = FramePhase::Draw;
  // A step with draw false skips only the rendering, so catch-up steps change the game's state
  // just like drawn ones.
  if (backend_ && draw) backend_->render(*this);

  phase_ = FramePhase::EndOfFrame;
  scheduler_.tickEndOfFrame();

  phase_ = FramePhase::Cleanup;
  // Runs before a scene switch, so queued destroys finish while the old scene still exists.
  flushDestroys();
  for (auto& load : asyncLoads_) {
    if (load->done) continue;
    // Progress counts frames: 0.3, 0.6, then 0.9, where it holds until activation is allowed. A
    // load also waits if another scene is already pending, so one frame switches at most once.
    load->progress = std::min(0.9f, load->progress + 0.3f);
    if (load->progress >= 0.9f && load->allowActivation && pendingScene_ < 0) {
      pendingScene_ = load->sceneIndex;
      load->progress = 1.0f;
      load->done = true;
    }
  }
  std::erase_if(asyncLoads_, [](const auto& l) { return l->done; });
  if (pendingScene_ >= 0) {
    int index = pendingScene_;
    // Cleared before the switch, so a loadScene made by the builder is kept for the next frame's
    // cleanup.
    pendingScene_ = -1;
    switchScene(index);
  }
  compact();
  phase_ = FramePhase::Idle;
  // Lowered before frameEnded, so a listener that loads a scene switches at once.
  inFrame_ = false;
  frameEnded.raise();
}

void Engine::compact() {
  scheduler_.compact();
  // Each pass reads every entry of every list, so a frame or a destroy where one thing died
  // would cost the whole world: a big world waits until the dead are a good share of it.
  const size_t entries = owned_.size() + components_.size() + delayed_.size();
  // If kEagerCompaction is below 80,000, a world of 80,000 entries waits at 9,999 deaths (79,992
  // is less than 80,000) and compacts at 10,000.
  if (deaths_ == 0 || (entries > kEagerCompaction && deaths_ * 8 < entries)) return;
  deaths_ = 0;
  auto deadComponent = [](const Component* c) { return c->dead_; };
  // The pointer lists drop their dead entries before owned_ and graveyard_ free the memory, since
  // these tests read dead_ from it.
  std::erase_if(components_, deadComponent);
  std::erase_if(updateList_, deadComponent);
  std::erase_if(lateUpdateList_, deadComponent);
  std::erase_if(pendingStart_, deadComponent);
  std::erase_if(owned_, [](const auto& o) { return o->dead_; });
  graveyard_.clear();
  std::erase_if(delayed_, [](const Delayed& d) { return d.dead; });
}

// ------------------------------------------------------------------- application events

void Engine::setFocus(bool hasFocus) {
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c->isActiveAndEnabled())
      guarded(*c, "onFocusChanged", [&] { c->onFocusChanged(hasFocus); });
  // Saved after the callbacks, so preferences they write are included.
  if (!hasFocus) prefs_->save();
}

void Engine::setPaused(bool paused) {
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c->isActiveAndEnabled())
      guarded(*c, "onPaused", [&] { c->onPaused(paused); });
  if (paused) prefs_->save();
}

void Engine::quit() {
  if (quitRequested_) return;
  // Set first, so an onQuitting that calls quit again returns at once. The current frame still
  // finishes; the drivers check the flag before the next step.
  quitRequested_ = true;
  for (size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c->isActiveAndEnabled())
      guarded(*c, "onQuitting", [&] { c->onQuitting(); });
  prefs_->save();
}

}  // namespace engine
