/*
 * Plays skeleton animations on numbered tracks, each with a current entry and a queue of entries
 * to follow it. AnimatedSkeleton builds an AnimationState from its data and feeds it scaled frame
 * time; update moves each track on and hands over to queued entries, and advance turns the time
 * crossed into event and complete callbacks. Callbacks may change tracks or replace the whole
 * state, so playback checks stillCurrent after raising one before it goes on. Entries are held by
 * shared pointer, which keeps one alive while its own callbacks run.
 */
#include "engine/anim/skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/resources.h"

namespace engine {
namespace {
// Gives name() something lasting to refer to when an entry has no animation.
const std::string kNoName;
// Whole loops played out in one update before the rest are skipped (a long hitch on a short loop).
constexpr std::int64_t kMaxLoopsPerUpdate = 64;
// Valid indices are 0 to 63, which also bounds how far track() grows the list.
constexpr int kMaxTracks = 64;
}  // namespace

// ------------------------------------------------------------------------------ TrackEntry

const std::string& TrackEntry::name() const {
  return animation ? animation->name : kNoName;
}

// With a duration of 1 and a track time of 2.5, a looping entry is at 0.5 and any other is held at
// 1. A looping entry exactly at its end reads 0.
double TrackEntry::animationTime() const {
  double d = duration();
  double t = std::max(0.0, trackTime);  // a delayed start has not begun yet
  if (d <= 0) return 0;
  if (!loop) return std::min(t, d);
  return std::fmod(t, d);
}

double TrackEntry::normalizedTime() const {
  double d = duration();
  return d > 0 ? animationTime() / d : 0;
}

// -------------------------------------------------------------------------- AnimationState

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::Track* AnimationState::track(int index, bool create) {
  if (index < 0 || index >= kMaxTracks) return nullptr;
  if (static_cast<size_t>(index) >= tracks_.size()) {
    if (!create) return nullptr;
    // Growing may move the tracks, so a Track pointer or reference must not be used after a
    // callback that could add one.
    tracks_.resize(static_cast<size_t>(index) + 1);
  }
  return &tracks_[static_cast<size_t>(index)];
}

// Compares entries, not animations: setting the same animation again makes a new entry, and the
// old one no longer counts as current. A retired state has no current entries.
bool AnimationState::stillCurrent(int index, const TrackEntry* entry) const {
  return !retired_ && static_cast<size_t>(index) < tracks_.size() &&
         tracks_[static_cast<size_t>(index)].current.get() == entry;
}

std::shared_ptr<TrackEntry> AnimationState::makeEntry(int track, std::string_view animation, bool loop,
                                                      const char* what) {
  const SkeletonAnimationData* a = data_ ? data_->findAnimation(animation) : nullptr;
  if (!a) {
    log::warning(std::string("skeleton ") + what + ": no animation '" + std::string(animation) + "' in '" +
                 (data_ ? data_->name : std::string("(no data)")) + "'");
    return nullptr;
  }
  if (track < 0 || track >= kMaxTracks) {
    log::warning(std::string("skeleton ") + what + ": track " + std::to_string(track) + " out of range");
    return nullptr;
  }
  auto e = std::make_shared<TrackEntry>();
  e->trackIndex = track;
  e->animation = a;
  e->loop = loop;
  return e;
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int index, std::string_view animation, bool loop) {
  // Checked before the track is touched, so a failed call leaves what is playing and queued as it
  // was.
  auto entry = makeEntry(index, animation, loop, "set animation");
  if (!entry) return nullptr;
  Track* t = track(index, true);
  t->queue.clear();
  // The new entry is in place before end is raised, so a handler sees it as current, while the
  // local pointer keeps the old one alive for the call.
  std::shared_ptr<TrackEntry> old = std::move(t->current);
  t->current = entry;
  if (old) end.raise(*old);
  // An end handler may have set yet another animation; this entry then never started and raises no
  // start.
  if (stillCurrent(index, entry.get())) start.raise(*entry);
  return entry;
}

std::shared_ptr<TrackEntry> AnimationState::addAnimation(int index, std::string_view animation, bool loop,
                                                         double delay) {
  auto entry = makeEntry(index, animation, loop, "add animation");
  if (!entry) return nullptr;
  Track* t = track(index, true);
  if (!t->current) {
    // Nothing to follow: it plays now, held back by the delay.
    t->current = entry;
    // A delay of 0.5 starts the track at -0.5, and advance fires nothing until it passes 0. The
    // start event is still raised at once.
    entry->trackTime = delay > 0 ? -delay : 0;
    start.raise(*entry);
    return entry;
  }
  // startAt is counted in the track time of the entry just before it, which is the last one queued
  // or else the current one.
  const TrackEntry& last = t->queue.empty() ? *t->current : *t->queue.back();
  double d = last.duration();
  double lastEnd;
  if (!t->queue.empty())
    lastEnd = d;  // not started yet: it completes after one run
  else if (last.loop && d > 0)
    lastEnd = d * (1 + std::floor(std::max(0.0, last.trackTime) / d));
  else
    lastEnd = std::max(d, last.trackTime);
  // For a duration of 2, a looping entry at 5 ends its present loop at 6, so a delay of -0.5 gives
  // 5.5. Without loop, an entry already at 3 gives 3 and is followed on the next update.
  entry->startAt = std::max(0.0, lastEnd + delay);
  t->queue.push_back(entry);
  return entry;
}

void AnimationState::clearTracks() {
  // The count is asked for on every pass, since an end handler may add a track.
  for (int i = 0; i < trackCount(); ++i) clearTrack(i);
}

void AnimationState::clearTrack(int index) {
  Track* t = track(index, false);
  if (!t) return;
  // The track is emptied before end is raised, so an animation that a handler starts here is not
  // cleared again.
  t->queue.clear();
  std::shared_ptr<TrackEntry> old = std::move(t->current);
  t->current.reset();
  if (old) end.raise(*old);
}

std::shared_ptr<const TrackEntry> AnimationState::current(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return nullptr;
  return tracks_[static_cast<size_t>(index)].current;
}

std::string AnimationState::currentAnimationName(int index) const {
  auto e = current(index);
  return e ? e->name() : std::string();
}

size_t AnimationState::queuedCount(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= tracks_.size()) return 0;
  return tracks_[static_cast<size_t>(index)].queue.size();
}

// The window runs from its start up to its end, which is included only on request. The scan stops
// at the first event beyond it, so events must be in time order. False means a callback replaced
// the entry and the caller must stop.
bool AnimationState::fireEvents(int index, const std::shared_ptr<TrackEntry>& entry, double from, double to,
                                bool inclusiveEnd) {
  if (!entry->animation) return true;
  for (const auto& ev : entry->animation->events) {
    if (ev.time < from) continue;
    if (inclusiveEnd ? ev.time > to : ev.time >= to) break;
    event.raise(*entry, ev);
    if (!stillCurrent(index, entry.get())) return false;
  }
  return true;
}

bool AnimationState::fireComplete(int index, const std::shared_ptr<TrackEntry>& entry) {
  // Counted first, so a handler sees the run that has just ended included.
  ++entry->completions;
  complete.raise(*entry);
  return stillCurrent(index, entry.get());
}

bool AnimationState::advance(int index, const std::shared_ptr<TrackEntry>& entry, double to) {
  double from = entry->trackTime;
  // Stored before any callback, so handlers read the time at the end of the step rather than that
  // of the event.
  entry->trackTime = to;
  if (to <= from) return true;
  // A delayed start runs on negative track time: nothing plays until it reaches 0.
  if (to <= 0) return true;
  // A step from -0.2 to 0.3 plays only the part from 0 to 0.3.
  from = std::max(0.0, from);
  const double d = entry->duration();

  if (d <= 0) {  // an empty animation: its events and completion once
    if (entry->completions > 0) return true;
    return fireEvents(index, entry, 0, 0, true) && fireComplete(index, entry);
  }
  if (!entry->loop) {
    // Track time goes on growing past the end, but the last event and the completion have already
    // fired.
    if (from >= d) return true;
    if (to < d) return fireEvents(index, entry, from, to, false);
    return fireEvents(index, entry, from, d, true) && fireComplete(index, entry);
  }
  // Capped so a tiny authored duration cannot overflow the loop count.
  auto loopA = static_cast<std::int64_t>(std::min(std::floor(from / d), 1e15));
  auto loopB = static_cast<std::int64_t>(std::min(std::floor(to / d), 1e15));
  double localA = from - static_cast<double>(loopA) * d;
  double localB = to - static_cast<double>(loopB) * d;
  if (loopA == loopB) return fireEvents(index, entry, localA, localB, false);
  // With a duration of 1, a step from 0.8 to 3.3 fires 0.8 to 1 and a completion, then two whole
  // loops with theirs, then 0 to 0.3: three completions in all.
  if (!fireEvents(index, entry, localA, d, true) || !fireComplete(index, entry)) return false;
  // Loops above the cap are neither fired nor counted, though the track time has already moved
  // past them.
  std::int64_t whole = std::min(loopB - loopA - 1, kMaxLoopsPerUpdate);
  for (std::int64_t i = 0; i < whole; ++i)
    if (!fireEvents(index, entry, 0, d, true) || !fireComplete(index, entry)) return false;
  return fireEvents(index, entry, 0, localB, false);
}

void AnimationState::update(double delta) {
  if (retired_ || delta <= 0) return;
  for (int i = 0; i < trackCount() && !retired_; ++i) {
    std::shared_ptr<TrackEntry> entry = tracks_[static_cast<size_t>(i)].current;
    if (!entry) continue;
    double remaining = delta * entry->timeScale;
    // Queued entries due within this step take over in turn; leftover time carries over.
    for (int guard = 0; entry && guard < kMaxTracks * 4; ++guard) {
      // Fetched anew on each pass, because callbacks in the pass before may have grown the list.
      Track& t = tracks_[static_cast<size_t>(i)];
      std::shared_ptr<TrackEntry> next = t.queue.empty() ? nullptr : t.queue.front();
      double to = entry->trackTime + remaining;
      if (!next || to < next->startAt) {
        advance(i, entry, to);
        break;
      }
      // Never earlier than the present time, so an entry already past the switch point is not
      // moved back.
      double switchAt = std::max(entry->trackTime, next->startAt);
      // The outgoing entry first plays up to the switch, so its remaining events and completion
      // come before its end event.
      if (!advance(i, entry, switchAt)) break;
      // Turned back into frame time so the next entry can apply its own scale. At 1.9 with scale
      // 2, a 0.1 second step reaches 2.1; a switch at 2 leaves 0.05 seconds.
      double leftover = entry->timeScale > 0 ? (to - switchAt) / entry->timeScale : 0;
      Track& same = tracks_[static_cast<size_t>(i)];
      same.queue.pop_front();
      same.current = next;
      end.raise(*entry);
      if (!stillCurrent(i, next.get())) break;
      start.raise(*next);
      if (!stillCurrent(i, next.get())) break;
      entry = next;
      remaining = leftover * entry->timeScale;
    }
  }
}

// ------------------------------------------------------------------------ AnimatedSkeleton

AnimatedSkeleton::AnimatedSkeleton() : state_(std::make_shared<AnimationState>(nullptr)) {}

void AnimatedSkeleton::setSkeletonData(std::shared_ptr<const SkeletonData> data) {
  data_ = std::move(data);
  // Only marks the change: the old state stays in place until initialize runs, at the latest on
  // the next update.
  initialized_ = false;
}

bool AnimatedSkeleton::setSkeletonDataAsset(const std::string& path) {
  Engine* e = Engine::current();
  auto data = e ? SkeletonData::load(e->resources(), path) : nullptr;
  if (!data) {
    log::warning("skeleton data '" + path + "' not found for '" + (created() ? name() : std::string("?")) +
                 "'");
    return false;
  }
  setSkeletonData(std::move(data));
  return true;
}

void AnimatedSkeleton::initialize(bool overwrite) {
  if (initialized_ && !overwrite) return;
  state_->retire();  // a running update of the old state stops; its callbacks go with it
  state_ = std::make_shared<AnimationState>(data_);
  // Without data this stays false, so each update tries again until data is set.
  initialized_ = data_ != nullptr;
  skin_.clear();
  if (data_) {
    if (!initialSkin_.empty() && !data_->hasSkin(initialSkin_))
      log::warning("skeleton '" + data_->name + "': no skin '" + initialSkin_ + "', using '" +
                   data_->defaultSkin + "'");
    skin_ = data_->hasSkin(initialSkin_) ? initialSkin_ : data_->defaultSkin;
  }
  setupPose_ = true;
  // The start event of this animation is raised on a state made just above, before outside code
  // can subscribe to it.
  if (data_ && !startingAnimation_.empty()) state_->setAnimation(0, startingAnimation_, startingLoop_);
}

bool AnimatedSkeleton::setSkin(std::string_view skin) {
  // An unknown skin leaves the present one in use, unlike initialize, which falls back to the
  // default skin.
  if (!data_ || !data_->hasSkin(skin)) {
    log::warning("skeleton '" + (data_ ? data_->name : std::string("(no data)")) + "': no skin '" +
                 std::string(skin) + "'");
    return false;
  }
  skin_ = std::string(skin);
  return true;
}

std::vector<std::string> AnimatedSkeleton::animationNames() const {
  return data_ ? data_->animationNames() : std::vector<std::string>{};
}

bool AnimatedSkeleton::hasAnimation(std::string_view animation) const {
  return data_ && data_->findAnimation(animation) != nullptr;
}

double AnimatedSkeleton::normalizedTime(int track) const {
  auto e = state_->current(track);
  return e ? e->normalizedTime() : 0;
}

std::string AnimatedSkeleton::pose(int track) const {
  auto e = state_->current(track);
  return e && e->animation ? e->animation->pose : std::string();
}

bool AnimatedSkeleton::facingLeft() const {
  return object().transform().lossyScale().x < 0;
}

void AnimatedSkeleton::onCreated() {
  initialize(false);
}

void AnimatedSkeleton::onUpdate() {
  if (!initialized_) initialize(false);
  const FrameTime& time = engine().time();
  double delta = (unscaledTime_ ? time.unscaledDeltaTime : time.deltaTime) * timeScale_;
  std::shared_ptr<AnimationState> keep = state_;  // survives a re-initialise from a callback
  keep->update(delta);
  // Reads state_ rather than keep, since a callback may have replaced it. The setup pose lasts
  // until an update leaves an entry on track 0.
  if (state_->current(0)) setupPose_ = false;
}

}  // namespace engine
