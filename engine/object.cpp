/*
 * Computes world transforms by walking up the parent chain and keeps the tree's derived state in
 * step with its links. No world value is cached, so a world getter costs a step per ancestor, and
 * a world setter converts to a local value before storing it. Three things are carried through the
 * tree when a link or switch changes: the active state, which leads to lifecycle calls on
 * components, the follower counts, which steer transform notifications, and the keep mark.
 * Components pass routines and delayed calls on to the engine under their own id.
 */
#include "engine/object.h"

#include <cxxabi.h>

#include <algorithm>
#include <cmath>

#include "engine/assert.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {
namespace {
struct Affine {
  // | a c tx |
  // | b d ty |
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // The right-hand map acts first: (p * l).apply(v) equals p.apply(l.apply(v)), hence parent times
  // local in worldAffine.
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine inverse() const {
    float det = a * d - b * c;
    // A zero scale makes det 0, and the division would give infinities or NaN. The identity comes
    // back instead, so callers go on with the world coordinates unchanged.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

// Scales first, then turns, then moves. With 90 degrees, scale (2, 1) and position (5, 0), the
// local point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
Affine localAffine(Vec3 pos, float rotDeg, Vec3 scale) {
  float r = rotDeg * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, pos.x, pos.y};
}
}  // namespace

// ---------------------------------------------------------------------------- Transform

static Affine worldAffine(const SceneObject& o) {
  const Transform& t = o.transform();
  Affine local = localAffine(t.localPosition(), t.localRotation(), t.localScale());
  return o.parent() ? worldAffine(*o.parent()) * local : local;
}

static float worldZ(const SceneObject& o) {
  // Depth simply adds up along the chain; rotation and scale leave it alone. setPosition relies on
  // this: under a parent at world z 2, a target z of 5 is stored as 3.
  float z = o.transform().localPosition().z;
  for (const SceneObject* p = o.parent(); p; p = p->parent()) z += p->transform().localPosition().z;
  return z;
}

Vec3 Transform::position() const {
  Affine m = worldAffine(owner_);
  return {m.tx, m.ty, worldZ(owner_)};
}

void Transform::changed() {
  if (owner_.followers_) owner_.transformChanged();
}

void Transform::setPosition(Vec3 world) {
  if (!owner_.parent()) {
    localPosition_ = world;
  } else {
    Vec2 local = worldAffine(*owner_.parent()).inverse().apply(world.xy());
    localPosition_ = {local.x, local.y, world.z - worldZ(*owner_.parent())};
  }
  changed();
}

float Transform::rotation() const {
  float r = localRotation_;
  for (const SceneObject* p = owner_.parent(); p; p = p->parent()) r += p->transform().localRotation();
  return r;
}

void Transform::setRotation(float degrees) {
  float parentRot = owner_.parent() ? owner_.parent()->transform().rotation() : 0;
  localRotation_ = degrees - parentRot;
  changed();
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (const SceneObject* p = owner_.parent(); p; p = p->parent()) {
    Vec3 ps = p->transform().localScale();
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

Vec2 Transform::right() const {
  float r = rotation() * kDegToRad;
  return {std::cos(r), std::sin(r)};
}

void Transform::setRight(Vec2 dir) {
  if (dir.sqrLength() < 1e-12f) return;
  setRotation(std::atan2(dir.y, dir.x) * kRadToDeg);
}

Vec2 Transform::up() const {
  float r = rotation() * kDegToRad;
  return {-std::sin(r), std::cos(r)};
}

void Transform::setUp(Vec2 dir) {
  if (dir.sqrLength() < 1e-12f) return;
  // Local +y lies 90 degrees ahead of +x: for (-1, 0) atan2 gives 180 and the object turns to 90,
  // where up() is (-1, 0) again.
  setRotation(std::atan2(dir.y, dir.x) * kRadToDeg - 90.0f);
}

Vec3 Transform::transformPoint(Vec3 local) const {
  Vec2 p = worldAffine(owner_).apply(local.xy());
  return {p.x, p.y, worldZ(owner_) + local.z};
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  Vec2 p = worldAffine(owner_).inverse().apply(world.xy());
  return {p.x, p.y, world.z - worldZ(owner_)};
}

// ---------------------------------------------------------------------------- Component

std::string Component::typeName() const {
  int status = 0;
  const char* mangled = typeid(*this).name();
  char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string out = status == 0 && demangled ? demangled : mangled;
  // The demangler allocates its result with malloc, so it is freed here once out holds a copy. The
  // part after the last :: is what remains: game::ui::Bar gives Bar.
  std::free(demangled);
  auto colon = out.rfind("::");
  return colon == std::string::npos ? out : out.substr(colon + 2);
}

Transform& Component::transform() const {
  return object_->transform();
}
const std::string& Component::name() const {
  return object_->name();
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // object_ is still null in a constructor, and on an inactive object only the flag changes:
  // refreshActive reads it when the object comes on.
  if (!object_ || !object_->activeInHierarchy()) return;
  if (on) {
    engine_->callEnabled(*this);
  } else {
    engine_->callDisabled(*this);
  }
}

RoutineHandle Component::startRoutine(Routine routine) {
  if (!object_->activeInHierarchy()) {
    log::warning("routine not started: object '" + object_->name() + "' is inactive");
    return {};
  }
  return engine_->scheduler().start(std::move(routine), id());
}

void Component::onMessage(std::string name, std::function<void()> fn) {
  if (!messages_) messages_ = std::make_unique<std::unordered_map<std::string, std::function<void()>>>();
  (*messages_)[std::move(name)] = std::move(fn);
}

void Component::followTransform() {
  // The test keeps a component from being counted twice. attach sets object_, so a constructor is
  // too early for this call.
  if (followsTransform_ || dead_) return;
  followsTransform_ = true;
  object_->addFollowers(1);
}

void Component::stopRoutine(RoutineHandle& handle) {
  handle.stop();
}
void Component::stopAllRoutines() {
  engine_->scheduler().stopOwnedBy(id());
}

void Component::invoke(std::string name, double delaySeconds, std::function<void()> fn) {
  engine_->invoke(id(), std::move(name), delaySeconds, 0, std::move(fn));
}
void Component::invokeRepeating(std::string name, double delaySeconds, double rateSeconds,
                                std::function<void()> fn) {
  // A rate of 0 is what invoke passes for a single call, so zero and negative rates become a tiny
  // positive one to stay repeating.
  engine_->invoke(id(), std::move(name), delaySeconds, rateSeconds > 0 ? rateSeconds : 1e-6, std::move(fn));
}
void Component::cancelInvoke(const std::string& name) {
  engine_->cancelInvoke(id(), &name);
}
void Component::cancelInvoke() {
  engine_->cancelInvoke(id(), nullptr);
}
bool Component::isInvoking(const std::string& name) const {
  return engine_->isInvoking(id(), name);
}

// ---------------------------------------------------------------------------- SceneObject

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::attach(std::unique_ptr<Component> owned, bool updates, bool lateUpdates) {
  Component* c = owned.get();
  // Both links are set before the engine or onCreated sees the component. On an inactive object
  // onCreated is left to refreshActive.
  c->object_ = this;
  c->engine_ = engine_;
  components_.push_back(std::move(owned));
  engine_->registerComponent(c, updates, lateUpdates);
  if (activeInHierarchy_) {
    Engine::CallScope scope(*engine_);
    engine_->callCreated(*c);
    // onCreated may have switched the object off: then it is enabled when switched on again.
    if (c->enabled_ && !c->destroyPending_ && activeInHierarchy_) engine_->callEnabled(*c);
  }
}

void SceneObject::addFollowers(std::int64_t count) {
  for (SceneObject* o = this; o; o = o->parent_) {
    ENGINE_ASSERT(count >= 0 || o->followers_ >= static_cast<std::uint32_t>(-count),
                  "more transform followers leave a subtree than joined it");
    o->followers_ = static_cast<std::uint32_t>(o->followers_ + count);
  }
}

void SceneObject::transformChanged() {
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.followsTransform_ && !c.dead_) engine_->callTransformChanged(c);
  }
  for (auto* k : children_)
    if (k->followers_) k->transformChanged();
}

void SceneObject::setActive(bool on) {
  if (activeSelf_ == on) return;
  activeSelf_ = on;
  Engine::CallScope scope(*engine_);
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  // Stored before the calls below, so a component that asks sees the new state, and a nested
  // setActive compares against it.
  activeInHierarchy_ = now;
  if (now) {
    // By index, because a lifecycle call may add components and so reallocate the vector.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      if (c.destroyPending_) continue;
      engine_->callCreated(c);
      if (c.enabled_ && activeInHierarchy_) engine_->callEnabled(c);
    }
  } else {
    for (size_t i = 0; i < components_.size(); ++i) {
      Component& c = *components_[i];
      engine_->callDisabled(c);
      engine_->scheduler().stopOwnedBy(c.id());
    }
  }
  // Copy: a lifecycle call may reparent or add children.
  auto kids = children_;
  // The current state is passed rather than now, since a call may have changed it. A child moved
  // elsewhere in the meantime is left to its new parent.
  for (auto* k : kids)
    if (k->parent_ == this) k->refreshActive(activeInHierarchy_);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == parent_ || parent == this) return;
  for (SceneObject* p = parent; p; p = p->parent_)
    if (p == this) {
      log::error("setParent: '" + name_ + "' cannot become a child of its own descendant");
      return;
    }
  // World values must be read while the old parent still counts. Local scale is kept as it is, so
  // the world scale can change.
  Vec3 world = transform_.position();
  float worldRot = transform_.rotation();
  if (parent_) {
    std::erase(parent_->children_, this);
    // The whole subtree's followers move with it: off the old ancestors' counts here, onto the new
    // ones' below.
    if (followers_) parent_->addFollowers(-static_cast<std::int64_t>(followers_));
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    if (followers_) parent_->addFollowers(followers_);
    markKeep(parent_->keepAcrossLoads_);
    sceneIndex_ = parent_->sceneIndex_;
  }
  // Both setters notify followers themselves. In the other branch the new parent link alone moves
  // the object, so they are told explicitly.
  if (keepWorldPosition) {
    transform_.setPosition(world);
    transform_.setRotation(worldRot);
  } else if (followers_) {
    transformChanged();
  }
  refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

int SceneObject::siblingIndex() const {
  if (!parent_) {
    auto roots = engine_->rootObjects();
    auto it = std::find(roots.begin(), roots.end(), this);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void SceneObject::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  // The index counts places after removal: moving A to 1 in A, B, C leaves B, C and gives B, A, C.
  // setAsLastSibling would pass 3 there, which the clamp brings down to 2.
  std::erase(s, this);
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void SceneObject::setAsLastSibling() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

SceneObject* SceneObject::findDeepChild(std::string_view name) const {
  for (auto* c : children_) {
    if (c->name_ == name) return c;
    if (auto* hit = c->findDeepChild(name)) return hit;
  }
  return nullptr;
}

SceneObject* SceneObject::find(std::string_view path) const {
  const SceneObject* at = this;
  while (!path.empty() && at) {
    // Takes the first child of that name at each level and never backtracks, so a second sibling
    // with the same name isn't searched. An empty path gives null.
    auto slash = path.find('/');
    std::string_view seg = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto* c : at->children_)
      if (c->name_ == seg) {
        next = c;
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(at == this ? nullptr : at);
}

std::string SceneObject::path() const {
  return parent_ ? parent_->path() + "/" + name_ : name_;
}

void SceneObject::keepAcrossLoads() {
  // The mark is set from the root down, so a call on a leaf keeps its whole tree.
  SceneObject* root = this;
  while (root->parent_) root = root->parent_;
  root->markKeep(true);
}

void SceneObject::markKeep(bool keep) {
  keepAcrossLoads_ = keep;
  for (auto* c : children_) c->markKeep(keep);
}

void SceneObject::sendMessage(const std::string& name) {
  for (size_t i = 0; i < components_.size(); ++i) {
    const auto& handlers = components_[i]->messages_;
    if (!handlers) continue;
    auto it = handlers->find(name);
    if (it == handlers->end()) continue;
    // A copy, since the handler may register a new one under its own name and so replace the
    // function while it runs.
    auto fn = it->second;
    try {
      fn();
    } catch (const std::exception& e) {
      log::exception("message '" + name + "' on '" + name_ + "': " + e.what());
    }
  }
}

}  // namespace engine
