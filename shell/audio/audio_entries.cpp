/*
 * Plays one bound sound through its audio source, and checks and reads the JSON entries that
 * describe sounds and music. Playback methods do nothing when the source is gone. Stopping can
 * fade through a tween targeted at the source, which is how Play and Stop find and kill it. For
 * JSON, the check functions return the first problem as text, or empty when the entry is sound,
 * while the read functions skip unusable members and keep the defaults.
 */
#include "shell/audio/audio_entries.h"

#include <set>
#include <string>

#include "engine/tween/tween.h"

namespace shell {

// ------------------------------------------------------------------------------- Sound

void Sound::bind(const SoundData& data) {
  soundData = data;
  if (auto* s = source.get()) {
    // Clip and loop go to the source now; volume and pitch wait for Play, so binding leaves a
    // playing sound's level alone.
    s->setClip(data.clip);
    s->setLoop(data.isLoop);
  }
}

void Sound::Play() {
  auto* s = source.get();
  if (!s) return;
  engine::tweens(s->engine()).kill(*s);  // a stop fade still running would silence the new play
  s->setVolume(soundData.volume);
  s->setPitch(soundData.pitch);
  s->play();
}

void Sound::StopSmooth() {
  auto* s = source.get();
  if (!s) return;
  // The tween can outlive the source, so its callbacks hold a handle and test it instead of using
  // the raw pointer.
  engine::Handle<engine::AudioSource> h = s;
  // Ends an earlier fade first, so two tweens never drive the volume together. The new one starts
  // from the current volume and leaves it at 0, which Play undoes.
  engine::tweens(s->engine()).kill(*s);
  engine::tween::to([h] { return h ? h->volume() : 0.f; },
                    [h](float v) {
                      if (h) h->setVolume(v);
                    },
                    0.f, kStopFadeSeconds)
      .setTarget(*s)
      .onComplete([h] {
        if (h) h->stop();
      });
}

void Sound::Pause() {
  if (auto* s = source.get()) s->pause();
}

void Sound::Resume() {
  if (auto* s = source.get()) s->resume();
}

void Sound::Stop() {
  if (auto* s = source.get()) {
    // Without this, a running fade would go on changing the volume and stop the source a second
    // time.
    engine::tweens(s->engine()).kill(*s);
    s->stop();
  }
}

// ------------------------------------------------------------------------- entry JSON

namespace {

// Accepts an index either by name or by its integer value; out is left unchanged when nothing
// matches.
template <typename E>
bool readIndex(const engine::Json& j, const std::vector<std::pair<std::string, E>>& names, E& out) {
  for (const auto& [name, value] : names)
    if ((j.is_string() && j.get<std::string>() == name) ||
        (j.is_number_integer() && j.get<long long>() == static_cast<long long>(value))) {
      out = value;
      return true;
    }
  return false;
}

/// The members every entry shares, plus the index member and the extra ones of its kind.
template <typename E>
std::string checkEntry(const engine::Json& j, const char* indexMember,
                       const std::vector<std::pair<std::string, E>>& names,
                       const std::set<std::string>& booleans) {
  if (!j.is_object()) return "an entry is an object";
  for (const auto& [key, value] : j.items()) {
    if (key == indexMember) {
      E e{};
      if (!readIndex(value, names, e)) return std::string(indexMember) + ": unknown index " + value.dump();
    } else if (key == "clip") {
      // A null clip is allowed and means no clip: readCommon then leaves the entry's own default.
      if (!value.is_string() && !value.is_null()) return "clip: expected an audio asset path";
    } else if (key == "volume" || key == "pitch") {
      if (!value.is_number()) return key + ": expected a number";
    } else if (booleans.count(key)) {
      if (!value.is_boolean()) return key + ": expected a boolean";
    } else {
      return "unknown member '" + key + "'";
    }
  }
  if (!j.contains(indexMember)) return std::string("missing ") + indexMember;
  return {};
}

template <typename Entry>
void readCommon(const engine::Json& j, engine::AudioSystem& audio, Entry& e) {
  if (auto c = j.find("clip"); c != j.end() && c->is_string()) e.clip = audio.clip(c->get<std::string>());
  if (auto v = j.find("volume"); v != j.end() && v->is_number()) e.volume = v->get<float>();
  if (auto p = j.find("pitch"); p != j.end() && p->is_number()) e.pitch = p->get<float>();
}

}  // namespace

std::string checkMenuSound(const engine::Json& json) {
  return checkEntry(json, "soundIndex", menuSoundNames(), {});
}
std::string checkMusic(const engine::Json& json) {
  return checkEntry(json, "musicIndex", musicNames(), {});
}
std::string checkSoundData(const engine::Json& json) {
  // Only this kind allows "isLoop"; in a menu sound or music entry it is reported as an unknown
  // member.
  return checkEntry(json, "soundIndex", soundNames(), {"isLoop"});
}

MenuSound readMenuSound(const engine::Json& json, engine::AudioSystem& audio) {
  MenuSound e;
  // An unknown index is not reported here and keeps the entry's default, so run checkMenuSound
  // first to learn of mistakes.
  if (auto i = json.find("soundIndex"); i != json.end()) readIndex(*i, menuSoundNames(), e.soundIndex);
  readCommon(json, audio, e);
  return e;
}

Music readMusic(const engine::Json& json, engine::AudioSystem& audio) {
  Music e;
  if (auto i = json.find("musicIndex"); i != json.end()) readIndex(*i, musicNames(), e.musicIndex);
  readCommon(json, audio, e);
  return e;
}

SoundData readSoundData(const engine::Json& json, engine::AudioSystem& audio) {
  SoundData e;
  if (auto i = json.find("soundIndex"); i != json.end()) readIndex(*i, soundNames(), e.soundIndex);
  readCommon(json, audio, e);
  if (auto l = json.find("isLoop"); l != json.end() && l->is_boolean()) e.isLoop = l->get<bool>();
  return e;
}

}  // namespace shell
