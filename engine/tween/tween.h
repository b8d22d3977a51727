#pragma once
// Tweens: a value moved from where it is to a target over a time, with an easing curve.
//
//   tween::moveLocal(icon, to, 1.0).setDelay(0.05 * i).setEase(Ease::InBack).onComplete(land);
//   tween::to([&] { return bar.fill(); }, [&](float v) { bar.setFill(v); }, 0.5f, 2.0).setTarget(bar);
//
// Every tween of an engine runs from its TweenManager, ticked once per frame at the start of the
// frame (after time advances, before the start and update calls), so the frame's updates see the
// tweened values. A new tween first moves on the next tick; its start value is read when its delay
// is over. A tween with a target (set by the transform helpers, or setTarget) stops silently when
// the target is destroyed. Killing a tween never runs its completion callback unless asked to.
// Times are seconds; the default curve is OutQuad, the default time is scaled.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/event.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/tween/ease.h"

namespace engine {

class Engine;
class SceneObject;
class TweenManager;

enum class LoopType {
  Restart,  ///< every loop runs start → end
  Yoyo,     ///< odd loops run back end → start
};

namespace detail {
struct TweenCore;
struct SequenceCore;
}  // namespace detail

/// A weak reference to a tween; setters return the handle so calls chain. A handle to a finished
/// or killed tween (or an empty one) does nothing.
template <typename Self>
class BasicTween {
 public:
  Self& setDelay(double seconds);
  Self& setEase(Ease ease);
  /// count -1 loops forever; a count below 1 otherwise means one run.
  Self& setLoops(int count, LoopType type = LoopType::Restart);
  /// Rounds every written value to whole units.
  Self& setSnapping(bool snap = true);
  /// Runs on unscaled time, so it keeps going at time scale 0.
  Self& setIgnoreTimeScale(bool ignore = true);
  /// The object or component the tween animates: destroyed → the tween stops; kill by target.
  Self& setTarget(const Identified& target);
  Self& onComplete(std::function<void()> fn);
  /// After every value written.
  Self& onUpdate(std::function<void()> fn);

  /// Stops the tween; with complete it first jumps to the end and runs the completion callback.
  void kill(bool complete = false);
  /// Jumps to the end and runs the completion callback (nothing for endless loops).
  void complete() { kill(true); }
  void pause();
  void play();

  bool active() const;     ///< neither finished nor killed
  bool isPlaying() const;  ///< active and not paused
  double elapsed() const;  ///< seconds run, delay included
  /// Delay plus every loop; infinity for endless loops.
  double totalDuration() const;
  int completedLoops() const;
  bool valid() const { return !core_.expired(); }

 protected:
  BasicTween() = default;
  explicit BasicTween(std::shared_ptr<detail::TweenCore> core) : core_(core) {}
  std::shared_ptr<detail::TweenCore> lock() const { return core_.lock(); }
  Self& self() { return static_cast<Self&>(*this); }
  std::weak_ptr<detail::TweenCore> core_;
  friend class TweenManager;
};

class Tween : public BasicTween<Tween> {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : BasicTween(std::move(core)) {}

 private:
  friend class Sequence;
};

/// "This, then that": tweens and callbacks on one timeline. A tween put in a sequence is run by
/// the sequence only (it must not have started); endless loops inside a sequence run once.
/// The timeline's default curve is Linear.
class Sequence : public BasicTween<Sequence> {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<detail::TweenCore> core) : BasicTween(std::move(core)) {}

  /// After everything so far.
  Sequence& append(const Tween& tween);
  Sequence& append(const Sequence& inner);
  /// At the same start as the last appended or inserted item.
  Sequence& join(const Tween& tween);
  /// At an absolute time of the timeline.
  Sequence& insert(double atSeconds, const Tween& tween);
  Sequence& appendCallback(std::function<void()> fn);
  Sequence& insertCallback(double atSeconds, std::function<void()> fn);
  Sequence& appendInterval(double seconds);
  /// Shifts everything so far later.
  Sequence& prependInterval(double seconds);
  /// Length of one loop of the timeline.
  double cycleDuration() const;

 private:
  Sequence& add(std::shared_ptr<detail::TweenCore> child, double at, const char* how);
  detail::SequenceCore* sequence() const;
};

/// Runs the tweens of one engine. Found through tweens(engine); created on first use.
class TweenManager {
 public:
  explicit TweenManager(Engine& engine);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  /// Moves every running tween on; the engine calls it once per frame.
  void tick(double scaledDeltaSeconds, double unscaledDeltaSeconds);

  /// Kills every tween whose target is this object or component; returns how many.
  int kill(const Identified& target, bool complete = false) { return kill(target.id(), complete); }
  int kill(ObjectId target, bool complete = false);
  void killAll(bool complete = false);
  bool isTweening(const Identified& target) const;
  /// Running top-level tweens and sequences (nested ones count with their sequence).
  size_t activeCount() const;

  /// Adopts a new tween; the creation helpers call this.
  Tween add(std::shared_ptr<detail::TweenCore> core);
  Sequence addSequence();

 private:
  Engine& engine_;
  ListenerId listener_ = 0;
  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
};

/// The engine's tween manager (an engine service, created and hooked to the frame on first use).
TweenManager& tweens(Engine& engine);

/// Creation helpers. Those without an object run on the current engine's manager (an inert
/// handle when no engine exists).
namespace tween {
Tween to(std::function<float()> get, std::function<void(float)> set, float end, double seconds);
Tween to(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, double seconds);
Tween to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, double seconds);
Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, double seconds);
/// Whole numbers: each written value is the rounded interpolation (half to even).
Tween to(std::function<int()> get, std::function<void(int)> set, int end, double seconds);
/// A count-up (or down) from one integer to another, each value handed to the setter.
Tween count(int from, int to, double seconds, std::function<void(int)> set);

Tween moveLocal(SceneObject& object, Vec3 localTarget, double seconds);
Tween move(SceneObject& object, Vec3 worldTarget, double seconds);
Tween scaleLocal(SceneObject& object, Vec3 target, double seconds);
Tween scaleLocal(SceneObject& object, float uniformTarget, double seconds);
/// World z angle in degrees, travelled the whole way from the current angle (read in 0..360):
/// a target of -4500 turns 12.5 times backwards, it does not take the shortest path.
Tween rotate(SceneObject& object, float targetDegrees, double seconds);
Tween rotateLocal(SceneObject& object, float targetDegrees, double seconds);

Sequence sequence();
Sequence sequence(Engine& engine);

/// Kills the tweens of a target on its engine's manager.
int kill(const SceneObject& target, bool complete = false);
}  // namespace tween

namespace detail {

/// The state of one tween. Value tweens override capture (read the start) and apply (write).
struct TweenCore {
  virtual ~TweenCore() = default;

  // settings
  double duration = 0;
  double delay = 0;
  int loops = 1;  ///< -1 = forever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool snap = false;
  bool unscaled = false;
  bool paused = false;
  bool hasTarget = false;
  ObjectId target{};
  std::function<void()> onComplete;
  std::function<void()> onUpdate;

  // state
  double elapsed = 0;
  bool started = false;  ///< start value read
  bool alive = true;     ///< neither finished nor killed
  bool nested = false;   ///< run by a sequence, not by the manager
  int completedLoops = 0;

  virtual void capture() {}
  virtual void apply(float /*eased*/) {}
  virtual bool isSequence() const { return false; }
  virtual double cycleDuration() const { return duration; }
  double totalDuration() const {
    return loops < 0 ? std::numeric_limits<double>::infinity() : delay + cycleDuration() * loops;
  }
  bool targetGone() const { return hasTarget && !registry::alive(target); }
  /// Shows the tween as it is `time` seconds after it began (delay included), then onUpdate.
  virtual void render(double time);
  /// Kills it (and runs the completion when asked): the one way a tween ends early.
  void finish(bool runCompletion);
};

}  // namespace detail

// ------------------------------------------------------------------------ BasicTween

template <typename Self>
Self& BasicTween<Self>::setDelay(double seconds) {
  if (auto c = lock(); c && !c->started) c->delay = seconds > 0 ? seconds : 0;
  return self();
}
template <typename Self>
Self& BasicTween<Self>::setEase(Ease ease) {
  if (auto c = lock()) c->ease = ease;
  return self();
}
template <typename Self>
Self& BasicTween<Self>::setLoops(int count, LoopType type) {
  if (auto c = lock()) {
    c->loops = count < 0 ? -1 : (count < 1 ? 1 : count);
    c->loopType = type;
  }
  return self();
}
template <typename Self>
Self& BasicTween<Self>::setSnapping(bool snap) {
  if (auto c = lock()) c->snap = snap;
  return self();
}
template <typename Self>
Self& BasicTween<Self>::setIgnoreTimeScale(bool ignore) {
  if (auto c = lock()) c->unscaled = ignore;
  return self();
}
template <typename Self>
Self& BasicTween<Self>::setTarget(const Identified& target) {
  if (auto c = lock()) {
    c->hasTarget = true;
    c->target = target.id();
  }
  return self();
}
template <typename Self>
Self& BasicTween<Self>::onComplete(std::function<void()> fn) {
  if (auto c = lock()) c->onComplete = std::move(fn);
  return self();
}
template <typename Self>
Self& BasicTween<Self>::onUpdate(std::function<void()> fn) {
  if (auto c = lock()) c->onUpdate = std::move(fn);
  return self();
}
template <typename Self>
void BasicTween<Self>::kill(bool complete) {
  if (auto c = lock(); c && c->alive && !c->nested) c->finish(complete);
}
template <typename Self>
void BasicTween<Self>::pause() {
  if (auto c = lock()) c->paused = true;
}
template <typename Self>
void BasicTween<Self>::play() {
  if (auto c = lock()) c->paused = false;
}
template <typename Self>
bool BasicTween<Self>::active() const {
  auto c = lock();
  return c && c->alive;
}
template <typename Self>
bool BasicTween<Self>::isPlaying() const {
  auto c = lock();
  return c && c->alive && !c->paused;
}
template <typename Self>
double BasicTween<Self>::elapsed() const {
  auto c = lock();
  return c ? c->elapsed : 0;
}
template <typename Self>
double BasicTween<Self>::totalDuration() const {
  auto c = lock();
  return c ? c->totalDuration() : 0;
}
template <typename Self>
int BasicTween<Self>::completedLoops() const {
  auto c = lock();
  return c ? c->completedLoops : 0;
}

}  // namespace engine
