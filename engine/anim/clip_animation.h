#pragma once
// Clip animations played by name on an object. A clip has an authored length and named events at
// authored times; an event calls the handlers its name has on the object's components
// (Component::onMessage), as SceneObject::sendMessage does. Clips advance on scaled time.
//
// Clip JSON (templates and assets): { "name": "Reward", "length": 1.2, "loop": false,
//                                     "events": [ { "name": "OnEventUpStarReward", "time": 0.8 } ] }
// An event fires once, in the frame whose time window [previous, now) holds its time; one at the
// very end fires as the clip finishes. Looping clips fire their events on every loop.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/event.h"
#include "engine/json.h"
#include "engine/object.h"

namespace engine {

struct ClipEvent {
  std::string name;  ///< the message sent to the object's components
  double time = 0;   ///< seconds from the clip's start
};

struct AnimationClip {
  std::string name;
  double length = 0;  ///< seconds
  bool loop = false;
  std::vector<ClipEvent> events;  ///< by time

  /// Null and an error text ("events[1]: needs a time within the clip") for a faulty clip.
  static std::optional<AnimationClip> fromJson(const Json& json, std::string* error = nullptr);
};

namespace detail {
/// Plays timed events over a clock: shared by clip animations and the animator.
struct ClipClock {
  double time = 0;
  int completions = 0;
  /// Moves on by `delta`, calling `onEvent` for each crossed event and `onLoopEnd` at each end
  /// reached; stops early when either returns false.
  template <typename OnEvent, typename OnEnd>
  void advance(const AnimationClip& clip, double delta, OnEvent&& onEvent, OnEnd&& onEnd);
};
}  // namespace detail

class ClipAnimation : public Component {
 public:
  /// Adds a clip, replacing one of the same name.
  void addClip(AnimationClip clip);
  /// Reads a JSON list of clips; faulty ones are logged with `source` and left out.
  void addClips(const Json& list, const std::string& source);
  const AnimationClip* clip(std::string_view name) const;
  std::vector<std::string> clipNames() const;
  size_t clipCount() const { return clips_.size(); }

  const std::string& defaultClip() const { return defaultClip_; }
  void setDefaultClip(std::string name) { defaultClip_ = std::move(name); }
  /// Plays the default clip each time the component is enabled.
  void setPlayAutomatically(bool on) { playAutomatically_ = on; }

  /// The default clip; false when there is none.
  bool play();
  /// Restarts the clip from its beginning; false (and a warning) for an unknown clip.
  bool play(std::string_view name);
  void stop();
  /// Stops only when that clip is the one playing.
  void stop(std::string_view name);
  bool isPlaying() const { return playing_ != nullptr; }
  bool isPlaying(std::string_view name) const { return playing_ && playing_->name == name; }
  /// The playing clip's name, or empty.
  std::string currentClip() const { return playing_ ? playing_->name : std::string(); }
  double time() const { return clock_.time; }
  double normalizedTime() const;
  double speed() const { return speed_; }
  void setSpeed(double speed) { speed_ = speed; }

  /// Raised with the clip's name when a non-looping clip plays to its end.
  Event<const std::string&> finished;

  void onEnabled() override;
  void onUpdate() override;
  std::string typeName() const override { return "ClipAnimation"; }

 private:
  std::vector<std::unique_ptr<AnimationClip>> clips_;
  const AnimationClip* playing_ = nullptr;
  std::uint64_t playSerial_ = 0;  // bumps on every play and stop, so an event handler's call is seen
  detail::ClipClock clock_;
  std::string defaultClip_;
  bool playAutomatically_ = true;
  double speed_ = 1;
};

// --------------------------------------------------------------------------- ClipClock

template <typename OnEvent, typename OnEnd>
void detail::ClipClock::advance(const AnimationClip& clip, double delta, OnEvent&& onEvent, OnEnd&& onEnd) {
  if (delta <= 0 || (!clip.loop && completions > 0)) return;  // a finished clip holds its end
  const double d = clip.length;
  double from = time;
  double to = time + delta;
  auto fire = [&](double a, double b, bool inclusive) {
    for (const auto& e : clip.events) {
      if (e.time < a) continue;
      if (inclusive ? e.time > b : e.time >= b) break;
      if (!onEvent(e)) return false;
    }
    return true;
  };
  if (d <= 0 || !clip.loop) {
    if (d <= 0 || to >= d) {
      time = d > 0 ? d : 0;
      if (fire(from, time, true)) {
        ++completions;
        onEnd();
      }
      return;
    }
    time = to;
    fire(from, to, false);
    return;
  }
  // Looping: at most a handful of whole loops are played out in one step.
  for (int guard = 0; guard < 64; ++guard) {
    if (to < d) {
      time = to;
      fire(from, to, false);
      return;
    }
    if (!fire(from, d, true)) return;
    ++completions;
    if (!onEnd()) return;
    from = 0;
    to -= d;
    time = 0;
  }
  time = std::fmod(to, d);
}

}  // namespace engine
