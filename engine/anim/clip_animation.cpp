/*
 * Checks clips read from JSON and plays one at a time, sending each event's name to the object as
 * the clock crosses its time. Clips are owned by clips_, and playing_ points at one of them or is
 * null. Every play, stop and finish changes playSerial_, and an update compares it after each
 * event so that it ends once a handler has changed the playback.
 */
#include "engine/anim/clip_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

std::optional<AnimationClip> AnimationClip::fromJson(const Json& json, std::string* error) {
  auto fail = [&](const std::string& what) -> std::optional<AnimationClip> {
    if (error) *error = what;
    return std::nullopt;
  };
  AnimationClip c;
  if (!json.is_object() || !readField(json, "name", c.name) || c.name.empty())
    return fail("a clip needs a name");
  auto length = json.find("length");
  // Written as a negated comparison so that NaN is refused too; a length of 0 is allowed.
  if (length == json.end() || !length->is_number() || !(length->get<double>() >= 0))
    return fail("'" + c.name + "'.length: needs a length of 0 seconds or more");
  c.length = length->get<double>();
  readField(json, "loop", c.loop);
  if (auto events = json.find("events"); events != json.end()) {
    if (!events->is_array()) return fail("'" + c.name + "'.events: not a list");
    for (size_t i = 0; i < events->size(); ++i) {
      const Json& e = (*events)[i];
      ClipEvent ev;
      std::string where = "'" + c.name + "'.events[" + std::to_string(i) + "]";
      if (!e.is_object() || !readField(e, "name", ev.name) || ev.name.empty())
        return fail(where + ": needs a name");
      auto t = e.find("time");
      // A time equal to the length is accepted and fires as the clip ends.
      if (t == e.end() || !t->is_number() || !(t->get<double>() >= 0) || t->get<double>() > c.length)
        return fail(where + ": needs a time within the clip");
      ev.time = t->get<double>();
      c.events.push_back(std::move(ev));
    }
    // The clock stops scanning at the first event past its window, so the list must be in time
    // order. The stable sort keeps the authored order of events at the same time.
    std::stable_sort(c.events.begin(), c.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  }
  return c;
}

void ClipAnimation::addClip(AnimationClip clip) {
  for (auto& c : clips_)
    if (c->name == clip.name) {
      // The clip is overwritten in place, so playing_ still points at it; a playing clip goes on
      // with its new content from 0.
      bool wasPlaying = playing_ == c.get();
      *c = std::move(clip);
      if (wasPlaying) clock_ = {};
      return;
    }
  clips_.push_back(std::make_unique<AnimationClip>(std::move(clip)));
  // The first clip added becomes the default unless one was already named.
  if (defaultClip_.empty()) defaultClip_ = clips_.back()->name;
}

void ClipAnimation::addClips(const Json& list, const std::string& source) {
  if (!list.is_array()) {
    log::warning(source + ": clips: not a list");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    std::string error;
    if (auto c = AnimationClip::fromJson(list[i], &error))
      addClip(std::move(*c));
    else
      log::warning(source + ": clips[" + std::to_string(i) + "]: " + error);
  }
}

const AnimationClip* ClipAnimation::clip(std::string_view name) const {
  for (const auto& c : clips_)
    if (c->name == name) return c.get();
  return nullptr;
}

std::vector<std::string> ClipAnimation::clipNames() const {
  std::vector<std::string> out;
  for (const auto& c : clips_) out.push_back(c->name);
  return out;
}

bool ClipAnimation::play() {
  // An empty default fails quietly, while a default that names no clip gets the warning of the
  // other overload.
  return !defaultClip_.empty() && play(defaultClip_);
}

bool ClipAnimation::play(std::string_view name) {
  const AnimationClip* c = clip(name);
  if (!c) {
    log::warning("clip animation on '" + (created() ? object().path() : std::string("?")) + "': no clip '" +
                 std::string(name) + "'");
    return false;
  }
  playing_ = c;
  // Clearing the completion count as well as the time is what lets a finished clip run again.
  clock_ = {};
  ++playSerial_;
  return true;
}

void ClipAnimation::stop() {
  playing_ = nullptr;
  clock_ = {};
  ++playSerial_;
}

void ClipAnimation::stop(std::string_view name) {
  if (isPlaying(name)) stop();
}

double ClipAnimation::normalizedTime() const {
  return playing_ && playing_->length > 0 ? clock_.time / playing_->length : 0;
}

void ClipAnimation::onEnabled() {
  // A clip still playing from before goes on; one that finished or was stopped gives way to the
  // default.
  if (playAutomatically_ && !playing_) play();
}

void ClipAnimation::onUpdate() {
  if (!playing_) return;
  const AnimationClip* c = playing_;
  const std::uint64_t serial = playSerial_;
  // An event handler may play or stop clips: from then on this step is over.
  clock_.advance(
      *c, engine().time().deltaTime * speed_,
      [&](const ClipEvent& e) {
        object().sendMessage(e.name);
        return serial == playSerial_;
      },
      [&] {
        if (serial != playSerial_) return false;
        if (!c->loop) {
          // Cleared before the event is raised, so a finished handler sees nothing playing and can
          // start another clip without having it wiped afterwards.
          playing_ = nullptr;
          ++playSerial_;
          std::string name = c->name;
          finished.raise(name);
          return false;
        }
        return true;
      });
}

}  // namespace engine
