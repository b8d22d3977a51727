#pragma once
// The skeletal-animation stand-in: animations from SkeletonData played on tracks.
//
// AnimationState plays one current entry per track and a queue of entries to follow it:
//   setAnimation  replaces what the track plays (the old entry ends, the new one starts at once);
//   addAnimation  queues after the last entry: `delay` seconds after it completes (its end, or for a
//                 looping one the end of the loop running when queued); leftover time carries over;
//   clearTracks   empties every track at once, with no mixing (the pose stays where it was).
// Callbacks, raised while the state updates (and at once for start and end): start when an entry
// becomes current, complete each time an entry reaches its end (every loop when looping), end
// when it is replaced or cleared, and event when an authored event's time is crossed between two
// updates (window [previous time, new time); an event at the very end fires with the completion).
// In one update: the entry's events, its completion, its end, then the next entry's start.
// Handlers may change the state; one that throws is logged and the others still run.
//
// AnimatedSkeleton is the component: it owns the state, advances it every frame on scaled time
// (times its own time scale), and holds what renderers read: skin, colour, sorting order,
// after-image flag, facing (the object's x scale sign), and per track the animation name and
// normalised time; how that looks is up to its painter (engine/render/skeleton_painter.h).
// Re-initialising builds a fresh state, which drops every callback.
// UiSkeleton is the same runtime marked for drawing inside a UI canvas.
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/skeleton_data.h"
#include "engine/event.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class SkeletonPainter;

/// One animation on a track: playing, or queued to play.
struct TrackEntry {
  int trackIndex = 0;
  const SkeletonAnimationData* animation = nullptr;  ///< kept alive by the state's data
  bool loop = false;
  double trackTime = 0;  ///< seconds played
  double timeScale = 1;  ///< this entry's own speed factor
  int completions = 0;   ///< times it reached its end
  /// Queued entries: their start on the previous entry's clock (its trackTime), seconds.
  double startAt = 0;

  const std::string& name() const;
  double duration() const { return animation ? animation->duration : 0; }
  /// Time inside the animation: wrapped when looping, held at the end otherwise.
  double animationTime() const;
  /// animationTime() / duration(), 0..1 (0 for an empty animation).
  double normalizedTime() const;
};

/// A callback list whose handlers are each guarded: one that throws is logged and skipped.
template <typename... Args>
class GuardedEvent {
 public:
  using Handler = std::function<void(Args...)>;
  ListenerId add(Handler h) {
    return event_.add([h = std::move(h)](Args... args) {
      try {
        h(args...);
      } catch (const std::exception& e) {
        log::exception(std::string("skeleton callback: ") + e.what());
      } catch (...) {
        log::exception("skeleton callback: unknown exception");
      }
    });
  }
  void remove(ListenerId id) { event_.remove(id); }
  size_t size() const { return event_.size(); }
  void raise(Args... args) { event_.raise(args...); }

 private:
  Event<Args...> event_;
};

class AnimationState {
 public:
  explicit AnimationState(std::shared_ptr<const SkeletonData> data);
  AnimationState(const AnimationState&) = delete;
  AnimationState& operator=(const AnimationState&) = delete;

  /// Null (and a warning) when the skeleton has no such animation; the track is left as it was.
  std::shared_ptr<TrackEntry> setAnimation(int track, std::string_view animation, bool loop);
  std::shared_ptr<TrackEntry> addAnimation(int track, std::string_view animation, bool loop,
                                           double delay = 0);
  void clearTracks();
  void clearTrack(int track);

  std::shared_ptr<const TrackEntry> current(int track = 0) const;
  /// Empty when the track plays nothing.
  std::string currentAnimationName(int track = 0) const;
  size_t queuedCount(int track = 0) const;
  int trackCount() const { return static_cast<int>(tracks_.size()); }

  /// Moves every track on by `deltaSeconds` (already scaled).
  void update(double deltaSeconds);

  GuardedEvent<const TrackEntry&> start;
  GuardedEvent<const TrackEntry&> complete;
  GuardedEvent<const TrackEntry&> end;
  GuardedEvent<const TrackEntry&, const SkeletonEventData&> event;

  /// Stops a running update of this state (it was replaced by a re-initialise).
  void retire() { retired_ = true; }
  const SkeletonData* data() const { return data_.get(); }

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::deque<std::shared_ptr<TrackEntry>> queue;
  };
  std::shared_ptr<TrackEntry> makeEntry(int track, std::string_view animation, bool loop, const char* what);
  Track* track(int index, bool create);
  bool stillCurrent(int index, const TrackEntry* entry) const;
  /// Plays `entry` from its trackTime to `to`; false when a callback changed the track.
  bool advance(int index, const std::shared_ptr<TrackEntry>& entry, double to);
  bool fireEvents(int index, const std::shared_ptr<TrackEntry>& entry, double from, double to,
                  bool inclusiveEnd);
  bool fireComplete(int index, const std::shared_ptr<TrackEntry>& entry);

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  bool retired_ = false;
};

class AnimatedSkeleton : public Component {
 public:
  AnimatedSkeleton();

  // --- data and set-up ----------------------------------------------------------------
  /// Takes effect at the next initialise (the first update initialises a never-initialised one).
  void setSkeletonData(std::shared_ptr<const SkeletonData> data);
  /// Loads "skeletons/…" through the engine's resources; false and a warning when missing.
  bool setSkeletonDataAsset(const std::string& path);
  const SkeletonData* skeletonData() const { return data_.get(); }
  const std::string& initialSkin() const { return initialSkin_; }
  void setInitialSkin(std::string skin) { initialSkin_ = std::move(skin); }
  /// Played looping or not on track 0 by every initialise; empty: none.
  void setStartingAnimation(std::string animation, bool loop) {
    startingAnimation_ = std::move(animation);
    startingLoop_ = loop;
  }
  /// Builds the state afresh (dropping tracks and callbacks) and applies the initial skin;
  /// without overwrite it does nothing once initialised.
  void initialize(bool overwrite = false);
  bool initialized() const { return initialized_; }
  AnimationState& state() { return *state_; }
  const AnimationState& state() const { return *state_; }

  // --- skin and pose --------------------------------------------------------------------
  const std::string& skin() const { return skin_; }
  /// False (and a warning) for a skin the skeleton does not have; the skin stays.
  bool setSkin(std::string_view skin);
  /// Back to the setup pose until an animation is applied again.
  void setToSetupPose() { setupPose_ = true; }
  bool inSetupPose() const { return setupPose_; }

  // --- how it plays and looks -------------------------------------------------------------
  double timeScale() const { return timeScale_; }
  void setTimeScale(double scale) { timeScale_ = scale; }
  /// Advance on unscaled time instead (off by default).
  void setUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  int sortingOrder() const { return sortingOrder_; }
  void setSortingOrder(int order) { sortingOrder_ = order; }
  bool afterImage() const { return afterImage_; }
  void setAfterImage(bool on) { afterImage_ = on; }
  /// Draws this skeleton instead of the game's global painter; null: the global one.
  void setPainter(std::shared_ptr<SkeletonPainter> painter) { painter_ = std::move(painter); }
  const std::shared_ptr<SkeletonPainter>& painter() const { return painter_; }

  // --- queries ------------------------------------------------------------------------------
  std::vector<std::string> animationNames() const;
  bool hasAnimation(std::string_view animation) const;
  /// What a renderer draws: per track, the animation and where it is (0..1).
  std::string animationName(int track = 0) const { return state_->currentAnimationName(track); }
  double normalizedTime(int track = 0) const;
  /// The pose hint of the animation on a track (empty when none).
  std::string pose(int track = 0) const;
  bool facingLeft() const;
  virtual bool isUi() const { return false; }

  void onCreated() override;
  void onUpdate() override;
  std::string typeName() const override { return "AnimatedSkeleton"; }

 private:
  std::shared_ptr<const SkeletonData> data_;
  std::shared_ptr<AnimationState> state_;
  std::string initialSkin_;
  std::string skin_;
  std::string startingAnimation_;
  bool startingLoop_ = false;
  bool initialized_ = false;
  bool setupPose_ = true;
  bool unscaledTime_ = false;
  double timeScale_ = 1;
  Color color_ = Color::white();
  int sortingOrder_ = 0;
  bool afterImage_ = false;
  std::shared_ptr<SkeletonPainter> painter_;
};

/// A skeleton shown inside a screen: drawn in its canvas rather than in the world.
class UiSkeleton : public AnimatedSkeleton {
 public:
  bool isUi() const override { return true; }
  std::string typeName() const override { return "UiSkeleton"; }
};

}  // namespace engine
