#include "engine/engine.h"

#include <algorithm>
#include <exception>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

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
  for (auto* r : rootObjects()) destroyNow(r);
  updateList_.clear();
  pendingStart_.clear();
  owned_.clear();
  graveyard_.clear();
  services_.clear();
  if (g_current == this) g_current = previous_;
}

Engine* Engine::current() { return g_current; }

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

void Engine::registerComponent(Component* c) {
  c->sequence_ = ++componentSequence_;
  auto pos = std::upper_bound(updateList_.begin(), updateList_.end(), c, [](Component* a, Component* b) {
    if (!b) return true;
    if (!a) return false;
    return a->executionOrder_ != b->executionOrder_ ? a->executionOrder_ < b->executionOrder_
                                                    : a->sequence_ < b->sequence_;
  });
  updateList_.insert(pos, c);
}

void Engine::callCreated(Component& c) {
  if (c.created_) return;
  c.created_ = true;
  guarded(c, "onCreated", [&] { c.onCreated(); });
}

void Engine::callEnabled(Component& c) {
  if (c.enableCalled_ || c.destroyPending_) return;
  c.enableCalled_ = true;
  if (!c.started_) pendingStart_.push_back(&c);
  guarded(c, "onEnabled", [&] { c.onEnabled(); });
}

void Engine::callDisabled(Component& c) {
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
  invoke(o->id(), "__destroy", delaySeconds, 0, [this, h] {
    if (auto* p = h.get()) destroy(p);
  });
}

void Engine::destroyNow(SceneObject* o) {
  // Children first so nothing outlives its parent; each object's components get their calls.
  // Memory is released at the next compaction, so the frame's lists never hold a dangling entry.
  o->destroyPending_ = true;
  auto kids = o->children_;
  for (auto* k : kids) destroyNow(k);
  for (auto& c : o->components_) {
    callDisabled(*c);
    scheduler_.stopOwnedBy(c->id());
    cancelInvoke(c->id(), nullptr);
  }
  for (auto& c : o->components_)
    if (c->created_ && !c->dead_) guarded(*c, "onDestroyed", [&] { c->onDestroyed(); });
  for (auto& c : o->components_) c->dead_ = c->destroyPending_ = true;
  cancelInvoke(o->id(), nullptr);
  if (o->parent_) std::erase(o->parent_->children_, o);
  o->parent_ = nullptr;
  o->dead_ = true;
  dirty_ = true;
}

void Engine::flushDestroys() {
  flushing_ = true;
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
      c->dead_ = true;
      for (auto& p : o->components_)
        if (p.get() == c) graveyard_.push_back(std::move(p));
      std::erase(o->components_, nullptr);
      dirty_ = true;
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
  for (const auto& o : owned_)
    if (!o->dead_ && !o->parent_ && !o->destroyPending_) out.push_back(o.get());
  return out;
}

size_t Engine::objectCount() const {
  size_t n = 0;
  for (const auto& o : owned_) n += !o->dead_;
  return n;
}

SceneObject* Engine::findByPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  auto slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (auto* r : rootObjects()) {
    if (r->name() != rootName) continue;
    if (slash == std::string_view::npos) return r;
    if (auto* hit = r->find(path.substr(slash + 1))) return hit;
  }
  return nullptr;
}

// -------------------------------------------------------------------------------- scenes

void Engine::registerScene(int index, std::string name, SceneBuilder builder) {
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
    load->done = true;
    return load;
  }
  asyncLoads_.push_back(load);
  return load;
}

void Engine::switchScene(int index) {
  for (auto* r : rootObjects())
    if (!r->keepAcrossLoads_) destroyNow(r);
  compact();
  activeScene_ = index;
  time_.sceneLoadedAt = time_.time;
  for (const auto& s : scenes_)
    if (s.index == index && s.builder) {
      try {
        s.builder(*this);
      } catch (const std::exception& e) {
        log::exception("building scene " + std::to_string(index) + ": " + e.what());
      }
    }
  sceneLoaded.raise(index);
}

// ----------------------------------------------------------------------- delayed calls

void Engine::invoke(ObjectId owner, std::string name, double delay, double repeatRate, std::function<void()> fn) {
  delayed_.push_back({owner, std::move(name), time_.time + std::max(0.0, delay), repeatRate, time_.frameCount,
                      std::move(fn)});
}

void Engine::cancelInvoke(ObjectId owner, const std::string* name) {
  for (auto& d : delayed_)
    if (d.owner == owner && (!name || d.name == *name)) {
      d.dead = true;
      dirty_ = true;
    }
}

bool Engine::isInvoking(ObjectId owner, const std::string& name) const {
  return std::any_of(delayed_.begin(), delayed_.end(),
                     [&](const Delayed& d) { return !d.dead && d.owner == owner && d.name == name; });
}

void Engine::runDelayed() {
  const size_t n = delayed_.size();
  for (size_t i = 0; i < n; ++i) {
    if (delayed_[i].dead || delayed_[i].frame >= time_.frameCount) continue;
    if (time_.time + 1e-9 < delayed_[i].due) continue;
    if (!registry::alive(delayed_[i].owner)) {
      delayed_[i].dead = true;
      dirty_ = true;
      continue;
    }
    auto fn = delayed_[i].fn;  // the call may add delayed calls, which can move the vector
    if (delayed_[i].repeat > 0) {
      delayed_[i].due += delayed_[i].repeat;
    } else {
      delayed_[i].dead = true;
      dirty_ = true;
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
  inFrame_ = true;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  ++time_.frameCount;

  phase_ = FramePhase::Input;
  inputSampling.raise();

  phase_ = FramePhase::Start;
  runStarts();

  phase_ = FramePhase::Update;
  for (size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) guarded(*c, "onUpdate", [&] { c->onUpdate(); });
  }

  phase_ = FramePhase::Routines;
  scheduler_.tick();
  runDelayed();

  phase_ = FramePhase::LateUpdate;
  for (size_t i = 0; i < updateList_.size(); ++i) {
    Component* c = updateList_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) guarded(*c, "onLateUpdate", [&] { c->onLateUpdate(); });
  }

  phase_ = FramePhase::Draw;
  if (backend_ && draw) backend_->render(*this);

  phase_ = FramePhase::EndOfFrame;
  scheduler_.tickEndOfFrame();

  phase_ = FramePhase::Cleanup;
  flushDestroys();
  for (auto& load : asyncLoads_) {
    if (load->done) continue;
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
    pendingScene_ = -1;
    switchScene(index);
  }
  compact();
  phase_ = FramePhase::Idle;
  inFrame_ = false;
  frameEnded.raise();
}

void Engine::compact() {
  scheduler_.compact();
  if (!dirty_) return;
  dirty_ = false;
  auto deadComponent = [](const Component* c) { return c == nullptr || c->dead_; };
  std::erase_if(updateList_, deadComponent);
  std::erase_if(pendingStart_, deadComponent);
  std::erase_if(owned_, [](const auto& o) { return o->dead_; });
  graveyard_.clear();
  std::erase_if(delayed_, [](const Delayed& d) { return d.dead; });
}

// ------------------------------------------------------------------- application events

void Engine::setFocus(bool hasFocus) {
  for (size_t i = 0; i < updateList_.size(); ++i)
    if (Component* c = updateList_[i]; c && c->isActiveAndEnabled())
      guarded(*c, "onFocusChanged", [&] { c->onFocusChanged(hasFocus); });
  if (!hasFocus) prefs_->save();
}

void Engine::setPaused(bool paused) {
  for (size_t i = 0; i < updateList_.size(); ++i)
    if (Component* c = updateList_[i]; c && c->isActiveAndEnabled())
      guarded(*c, "onPaused", [&] { c->onPaused(paused); });
  if (paused) prefs_->save();
}

void Engine::quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  for (size_t i = 0; i < updateList_.size(); ++i)
    if (Component* c = updateList_[i]; c && c->isActiveAndEnabled())
      guarded(*c, "onQuitting", [&] { c->onQuitting(); });
  prefs_->save();
}

}  // namespace engine
