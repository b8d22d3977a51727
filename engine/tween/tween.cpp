/*
 * Runs tweens and sequences: the manager's tick adds frame time to each running top-level core and
 * renders it, and render turns elapsed time into a loop and a fraction, eases that and applies it.
 * A sequence is itself a core whose render drives its children, so the manager skips nested ones.
 * Ending a tween only clears alive; the core leaves the list at the end of a tick. Sequences must
 * be built before their first render past the delay, as later additions are refused.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/tween/tween_detail.h"

namespace engine {
namespace detail {
namespace {

/// Where a run of `loops` cycles of `cycle` seconds is, `p` seconds after its delay.
struct Position {
  std::int64_t iteration = 0;
  double fraction = 0;  ///< 0..1 inside the iteration, already turned round on yoyo's odd loops
  int completedLoops = 0;
};

// Negative loops means endless. With cycle 1 and Yoyo, p = 3.25 of 4 loops is iteration 3 at 0.25,
// turned round to 0.75, with 3 loops completed.
Position locate(double p, double cycle, int loops, LoopType type) {
  Position at;
  // One division: this runs for every tween every frame.
  double q = cycle > 0 ? p / cycle : 0;
  // Past the end, the position is the end of the last loop, not the start of another. Two Yoyo
  // loops therefore finish on iteration 1 with the fraction turned to 0, back at the start. A
  // cycle of zero length is finished at once, even when endless.
  if (cycle <= 0 || (loops >= 0 && q >= loops)) {
    at.iteration = loops > 0 ? loops - 1 : 0;
    at.fraction = 1;
    at.completedLoops = loops > 0 ? loops : 1;
  } else {
    double whole = std::floor(std::min(q, 1e15));  // capped: no overflow converting it
    at.iteration = static_cast<std::int64_t>(whole);
    // When the cap above applies, q - whole can be far more than 1, so it is clamped.
    at.fraction = std::clamp(q - whole, 0.0, 1.0);
    at.completedLoops =
        static_cast<int>(std::min<std::int64_t>(at.iteration, std::numeric_limits<int>::max()));
  }
  if (type == LoopType::Yoyo && at.iteration % 2 == 1) at.fraction = 1 - at.fraction;
  return at;
}

// Keeps an exception from one tween's callback or setter from stopping the others in the tick. The
// result is false after a throw, and tick() then retires the tween.
template <typename F>
bool guardedCall(const char* what, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    log::exception(std::string("tween ") + what + ": " + e.what());
  } catch (...) {
    log::exception(std::string("tween ") + what + ": unknown exception");
  }
  return false;
}

}  // namespace

// Here time counts from the start of the delay. The start value is captured on the first render
// past the delay, not at creation, so a delayed tween sets off from wherever the value is by then.
// onUpdate runs after the new value is applied.
void TweenCore::render(double time) {
  if (time < delay) {
    if (started) apply(evaluateEase(ease, 0));  // a sequence running back past the delay
    return;
  }
  if (!started) {
    started = true;
    capture();
  }
  Position at = locate(time - delay, cycleDuration(), loops, loopType);
  completedLoops = at.completedLoops;
  apply(evaluateEase(ease, static_cast<float>(at.fraction)));
  if (onUpdate) onUpdate();
}

void TweenCore::finish(bool runCompletion) {
  if (!alive) return;
  // Endless tweens have no end to jump to, and a lost target can't be written, so both end without
  // a final render or onComplete.
  bool completes = runCompletion && loops >= 0 && !targetGone();
  if (completes) {
    elapsed = totalDuration();
    guardedCall("update", [&] { render(elapsed); });
  }
  // Cleared only after the render, because a sequence stops playing its entries once alive is
  // false, but before onComplete, so a kill from inside that callback passes this tween by.
  alive = false;
  if (completes && onComplete) guardedCall("completion", [&] { onComplete(); });
}

/// A timeline of tweens and callbacks. Items are kept by start time, then insertion order;
/// `cursor` is the timeline position last shown in the current loop (-1: before the start).
struct SequenceCore final : TweenCore {
  // An entry holds either a tween or a callback, never both; order is filled in by insertEntry()
  // and settles equal start times.
  struct Entry {
    double at = 0;
    std::uint64_t order = 0;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    bool completeFired = false;
  };
  std::vector<Entry> entries;
  double length = 0;
  // Start of the entry added last, which is where join() puts the next one.
  double lastStartAt = 0;
  double cursor = -1;
  // The loop the timeline is in. render() compares it with the loop that time has reached, to find
  // loops still to be played out.
  std::int64_t iteration = 0;
  std::uint64_t nextOrder = 0;

  SequenceCore() { ease = Ease::Linear; }
  bool isSequence() const override { return true; }
  double cycleDuration() const override { return length; }

  void insertEntry(Entry e) {
    e.order = nextOrder++;
    auto pos = std::upper_bound(entries.begin(), entries.end(), e, [](const Entry& a, const Entry& b) {
      return a.at != b.at ? a.at < b.at : a.order < b.order;
    });
    entries.insert(pos, std::move(e));
  }

  // Where loop `it` leaves the timeline: with length 3, Yoyo runs loop 0 from 0 to 3 and loop 1
  // from 3 back to 0.
  double timelineEnd(std::int64_t it) const { return loopType == LoopType::Yoyo && it % 2 == 1 ? 0 : length; }

  void rewind() {
    // Backwards, so that when several tweens drive the same value, the earliest one writes last.
    // Tweens that have not started are left out: they have captured no start value to go back to.
    for (size_t i = entries.size(); i-- > 0;) {
      Entry& e = entries[i];
      if (e.tween && e.tween->started && !e.tween->targetGone()) e.tween->render(0);
      e.completeFired = false;
    }
    // Below zero rather than zero, or a callback at 0 would not fire in the next loop, since
    // firing needs cursor < at.
    cursor = -1;
  }

  void render(double time) override {
    if (time < delay) return;
    started = true;
    Position at = locate(time - delay, length, loops, loopType);
    if (at.iteration < iteration) {  // shown again from an earlier loop (a sequence inside a sequence)
      rewind();
      // Play begins again at loop 0: going from loop 3 to loop 1 plays loop 0 to its end below,
      // then shows the position in loop 1.
      iteration = 0;
    }
    // Loops passed since the last frame are played out, so their callbacks run; a runaway count
    // (a very short loop after a long hitch) is cut short.
    for (int guard = 0; iteration < at.iteration && alive; ++guard) {
      if (guard < 1000) renderTimeline(timelineEnd(iteration));
      ++iteration;
      if (loopType == LoopType::Restart) rewind();
      if (guard >= 1000) iteration = at.iteration;
    }
    if (!alive) return;
    completedLoops = at.completedLoops;
    // The fraction is already turned round on odd Yoyo loops, so there pos falls as time goes on
    // and renderTimeline() takes its backward branch.
    double pos = length * evaluateEase(ease, static_cast<float>(at.fraction));
    renderTimeline(pos);
    if (alive && onUpdate) onUpdate();
  }

  void renderTimeline(double to) {
    if (to >= cursor) {
      for (size_t i = 0; i < entries.size() && alive; ++i) {
        Entry& e = entries[i];
        if (e.callback) {
          // The range leaves out cursor and takes in `to`, so a callback at 1.0 fires on the step
          // from 0.9 to 1.0 and not again from 1.0 to 1.1. The backward branch mirrors this, so a
          // callback at the turning point does not fire twice.
          if (cursor < e.at && e.at <= to) e.callback();
          continue;
        }
        // A tween the timeline has not reached stays untouched, so it captures its start value
        // only when its turn comes, after earlier entries have moved it.
        if (to < e.at || e.tween->targetGone()) continue;
        double total = e.tween->totalDuration();
        if (e.completeFired) continue;
        double local = std::min(to - e.at, total);
        e.tween->elapsed = local;
        e.tween->render(local);
        if (local >= total) {
          e.completeFired = true;
          // The manager never completes nested tweens, so it happens here. An exception goes up to
          // the guardedCall around the whole sequence, and during a tick that ends the sequence.
          if (e.tween->onComplete) e.tween->onComplete();
        }
      }
    } else {
      for (size_t i = entries.size(); i-- > 0 && alive;) {
        Entry& e = entries[i];
        if (e.callback) {
          if (to <= e.at && e.at < cursor) e.callback();
          continue;
        }
        // Not reached on the way forward, so there is nothing to undo. When the step passes a
        // tween's start, the clamp below shows it at 0.
        if (cursor <= e.at || e.tween->targetGone()) continue;
        double local = std::clamp(to - e.at, 0.0, e.tween->totalDuration());
        e.tween->elapsed = local;
        e.tween->render(local);
      }
    }
    // Set last: the tests above need the position from the previous step.
    cursor = to;
  }
};

}  // namespace detail

// ------------------------------------------------------------------------------ manager

TweenManager::TweenManager(Engine& engine) : engine_(engine) {
  // The listener holds this, so the destructor has to remove it before the manager goes away.
  listener_ =
      engine_.inputSampling.add([this] { tick(engine_.time().deltaTime, engine_.time().unscaledDeltaTime); });
}

TweenManager::~TweenManager() {
  engine_.inputSampling.remove(listener_);
}

// Elapsed time grows during the delay as well, since render() takes the delay off itself. A tween
// whose target is gone, or whose render throws, is retired without onComplete.
void TweenManager::tick(double scaledDelta, double unscaledDelta) {
  // Tweens made during this tick (in a callback) wait for the next one.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    // The vector may grow from a callback, but nothing leaves it before the end of the tick.
    detail::TweenCore* core = tweens_[i].get();
    if (!core->alive || core->nested || core->paused) continue;
    if (core->targetGone()) {
      core->alive = false;
      continue;
    }
    core->elapsed += core->unscaled ? unscaledDelta : scaledDelta;
    bool ok = detail::guardedCall("update", [&] { core->render(core->elapsed); });
    if (!ok) {
      core->alive = false;
      continue;
    }
    // alive is read again because an update callback may have killed this tween, in which case
    // completion must not run.
    if (core->alive && core->elapsed >= core->totalDuration()) {
      core->alive = false;
      if (core->onComplete) detail::guardedCall("completion", [&] { core->onComplete(); });
    }
  }
  // Nested tweens can leave the list because their sequence's entry holds them from then on.
  std::erase_if(tweens_, [](const auto& c) { return !c->alive || c->nested; });
}

int TweenManager::kill(ObjectId target, bool complete) {
  int killed = 0;
  // By index: a completion callback may start new tweens.
  for (size_t i = 0; i < tweens_.size(); ++i) {
    // Copied, because finish() may run a callback that grows the vector and moves its elements.
    // Tweens inside a sequence are passed over even when their target matches.
    auto core = tweens_[i];
    if (core->alive && !core->nested && core->hasTarget && core->target == target) {
      core->finish(complete);
      ++killed;
    }
  }
  return killed;
}

void TweenManager::killAll(bool complete) {
  // A snapshot, so tweens started by completion callbacks keep running.
  auto all = tweens_;
  for (auto& core : all)
    if (core->alive && !core->nested) core->finish(complete);
}

bool TweenManager::isTweening(const Identified& target) const {
  for (const auto& core : tweens_)
    if (core->alive && !core->nested && core->hasTarget && core->target == target.id()) return true;
  return false;
}

size_t TweenManager::activeCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& c) { return c->alive && !c->nested; }));
}

Tween TweenManager::add(std::shared_ptr<detail::TweenCore> core) {
  tweens_.push_back(core);
  return Tween(std::move(core));
}

Sequence TweenManager::addSequence() {
  auto core = std::make_shared<detail::SequenceCore>();
  tweens_.push_back(core);
  return Sequence(std::move(core));
}

// Made on first use for each engine, which is also when ticking begins.
TweenManager& tweens(Engine& engine) {
  if (auto* m = engine.service<TweenManager>()) return *m;
  return engine.setService(std::make_shared<TweenManager>(engine));
}

// ------------------------------------------------------------------------------ sequence

detail::SequenceCore* Sequence::sequence() const {
  auto c = core_.lock();
  return c && c->isSequence() ? static_cast<detail::SequenceCore*>(c.get()) : nullptr;
}

Sequence& Sequence::add(std::shared_ptr<detail::TweenCore> child, double at, const char* how) {
  auto* seq = sequence();
  if (!seq || !child) return *this;
  // Refusing late additions also keeps entries from being reallocated while renderTimeline() holds
  // a reference into it.
  if (seq->started) {
    log::warning(std::string("sequence ") + how + ": the sequence has already started");
    return *this;
  }
  // The elapsed test catches a tween still in its delay: the manager has advanced it, but started
  // is not yet set.
  if (child.get() == seq || child->nested || child->started || child->elapsed > 0 || !child->alive) {
    log::warning(std::string("sequence ") + how + ": the tween is already running or in a sequence");
    return *this;
  }
  // An endless child would have no finite end to add to the sequence's length.
  if (child->loops < 0) {
    log::warning(std::string("sequence ") + how + ": endless loops run once inside a sequence");
    child->loops = 1;
  }
  child->nested = true;
  at = std::max(0.0, at);
  seq->insertEntry({at, 0, child, nullptr, false});
  seq->lastStartAt = at;
  // Measured once, here; later changes to the child don't move the length. Appending 2 seconds and
  // joining 3 gives a length of 3, so the next append starts at 3.
  seq->length = std::max(seq->length, at + child->totalDuration());
  return *this;
}

Sequence& Sequence::append(const Tween& tween) {
  auto* seq = sequence();
  return seq ? add(tween.lock(), seq->length, "append") : *this;
}

Sequence& Sequence::append(const Sequence& inner) {
  auto* seq = sequence();
  return seq ? add(inner.lock(), seq->length, "append") : *this;
}

Sequence& Sequence::join(const Tween& tween) {
  auto* seq = sequence();
  return seq ? add(tween.lock(), seq->lastStartAt, "join") : *this;
}

Sequence& Sequence::insert(double atSeconds, const Tween& tween) {
  return add(tween.lock(), atSeconds, "insert");
}

Sequence& Sequence::insertCallback(double atSeconds, std::function<void()> fn) {
  auto* seq = sequence();
  if (!seq || !fn) return *this;
  if (seq->started) {
    log::warning("sequence callback: the sequence has already started");
    return *this;
  }
  atSeconds = std::max(0.0, atSeconds);
  seq->insertEntry({atSeconds, 0, nullptr, std::move(fn), false});
  // A join() after this starts together with the callback.
  seq->lastStartAt = atSeconds;
  seq->length = std::max(seq->length, atSeconds);
  return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> fn) {
  auto* seq = sequence();
  return seq ? insertCallback(seq->length, std::move(fn)) : *this;
}

Sequence& Sequence::appendInterval(double seconds) {
  // lastStartAt stays, so a join() after the interval still lines up with the entry before it.
  if (auto* seq = sequence(); seq && !seq->started && seconds > 0) seq->length += seconds;
  return *this;
}

Sequence& Sequence::prependInterval(double seconds) {
  auto* seq = sequence();
  if (!seq || seq->started || seconds <= 0) return *this;
  // Shifting all entries equally keeps them sorted, so none need to be inserted again.
  for (auto& e : seq->entries) e.at += seconds;
  seq->length += seconds;
  seq->lastStartAt += seconds;
  return *this;
}

double Sequence::cycleDuration() const {
  auto* seq = sequence();
  return seq ? seq->length : 0;
}

// ------------------------------------------------------------------------ creation helpers

namespace tween {
namespace {

TweenManager* currentManager() {
  Engine* e = Engine::current();
  if (!e) {
    log::error("tween: no engine is running");
    return nullptr;
  }
  return &tweens(*e);
}

// A missing manager gives an empty Tween instead of a failure, so callers need no check of their
// own.
template <typename T>
Tween makeValue(TweenManager* manager, std::function<T()> get, std::function<void(T)> set, T end,
                double seconds) {
  if (!manager) return {};
  return manager->add(detail::makeValueCore<T>(std::move(get), std::move(set), end, seconds));
}

// Brings an angle into one turn: -90 becomes 270 and 725 becomes 5. Only the captured start goes
// through this; a rotation from 350 to 10 is interpolated between those plain numbers, not along
// the shorter arc.
float normalizedDegrees(float degrees) {
  float a = std::fmod(degrees, 360.0f);
  return a < 0 ? a + 360.0f : a;
}

enum class TransformProperty { LocalPosition, Position, LocalScale, Rotation, LocalRotation };

/// Transform tweens skip the getter and setter indirection: they are the common, numerous kind.
/// The object is only touched while it is alive (whoever renders checks the target first).
struct TransformCore final : detail::TweenCore {
  SceneObject* object = nullptr;
  TransformProperty property = TransformProperty::LocalPosition;
  // Filled in by capture(). Rotations use x alone, with y and z left at zero.
  Vec3 from{};
  Vec3 to{};
  void capture() override {
    Transform& t = object->transform();
    switch (property) {
      case TransformProperty::LocalPosition:
        from = t.localPosition();
        break;
      case TransformProperty::Position:
        from = t.position();
        break;
      case TransformProperty::LocalScale:
        from = t.localScale();
        break;
      case TransformProperty::Rotation:
        from = {normalizedDegrees(t.rotation()), 0, 0};
        break;
      case TransformProperty::LocalRotation:
        from = {normalizedDegrees(t.localRotation()), 0, 0};
        break;
    }
  }
  void apply(float eased) override {
    Vec3 v = detail::interpolate(from, to, eased);
    if (snap) v = detail::snapped(v);
    Transform& t = object->transform();
    switch (property) {
      case TransformProperty::LocalPosition:
        t.setLocalPosition(v);
        break;
      case TransformProperty::Position:
        t.setPosition(v);
        break;
      case TransformProperty::LocalScale:
        t.setLocalScale(v);
        break;
      case TransformProperty::Rotation:
        t.setRotation(v.x);
        break;
      case TransformProperty::LocalRotation:
        t.setLocalRotation(v.x);
        break;
    }
  }
};

Tween onObject(SceneObject& object, TransformProperty property, Vec3 end, double seconds) {
  auto core = std::make_shared<TransformCore>();
  core->object = &object;
  core->property = property;
  core->to = end;
  // Zero or negative seconds becomes a zero cycle, which locate() treats as finished on the first
  // render.
  core->duration = seconds > 0 ? seconds : 0;
  core->hasTarget = true;
  // The id lets kill() and isTweening() find this tween by its object.
  core->target = object.id();
  return tweens(object.engine()).add(std::move(core));
}

}  // namespace

Tween to(std::function<float()> get, std::function<void(float)> set, float end, double seconds) {
  return makeValue<float>(currentManager(), std::move(get), std::move(set), end, seconds);
}
Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, double seconds) {
  return makeValue<Vec2>(currentManager(), std::move(get), std::move(set), end, seconds);
}
Tween to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, double seconds) {
  return makeValue<Vec3>(currentManager(), std::move(get), std::move(set), end, seconds);
}
Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, double seconds) {
  return makeValue<Color>(currentManager(), std::move(get), std::move(set), end, seconds);
}
Tween to(std::function<int()> get, std::function<void(int)> set, int end, double seconds) {
  return makeValue<int>(currentManager(), std::move(get), std::move(set), end, seconds);
}
// The getter returns the fixed `from`, so the count does not depend on any current value.
Tween count(int from, int to, double seconds, std::function<void(int)> set) {
  return makeValue<int>(
      currentManager(), [from] { return from; }, std::move(set), to, seconds);
}

Tween moveLocal(SceneObject& object, Vec3 localTarget, double seconds) {
  return onObject(object, TransformProperty::LocalPosition, localTarget, seconds);
}
Tween move(SceneObject& object, Vec3 worldTarget, double seconds) {
  return onObject(object, TransformProperty::Position, worldTarget, seconds);
}
Tween scaleLocal(SceneObject& object, Vec3 target, double seconds) {
  return onObject(object, TransformProperty::LocalScale, target, seconds);
}
Tween scaleLocal(SceneObject& object, float uniformTarget, double seconds) {
  return scaleLocal(object, Vec3{uniformTarget, uniformTarget, uniformTarget}, seconds);
}
Tween rotate(SceneObject& object, float targetDegrees, double seconds) {
  return onObject(object, TransformProperty::Rotation, {targetDegrees, 0, 0}, seconds);
}
Tween rotateLocal(SceneObject& object, float targetDegrees, double seconds) {
  return onObject(object, TransformProperty::LocalRotation, {targetDegrees, 0, 0}, seconds);
}

// With no engine running this is an empty Sequence, on which the builder calls have no effect.
Sequence sequence() {
  TweenManager* m = currentManager();
  return m ? m->addSequence() : Sequence();
}
Sequence sequence(Engine& engine) {
  return tweens(engine).addSequence();
}

// Uses the target's own engine, so it needs no current one. If that engine has no manager yet, one
// is made and the result is 0.
int kill(const SceneObject& target, bool complete) {
  return tweens(target.engine()).kill(target, complete);
}

}  // namespace tween
}  // namespace engine
