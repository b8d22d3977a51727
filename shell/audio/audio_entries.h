#pragma once
// The entries the audio players pick by index: a clip with its volume and pitch, and the audio
// source it plays on (one per entry, made once and reused for every play).
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/handle.h"
#include "engine/json.h"
#include "shell/audio/audio_index.h"

namespace shell {

struct MenuSound {
  MenuSoundIndex soundIndex = MenuSoundIndex::None;
  std::shared_ptr<const engine::AudioClip> clip;
  float volume = 0.7f;
  float pitch = 1;
  engine::Handle<engine::AudioSource> source;  ///< bound when the manager starts
};

struct Music {
  MusicIndex musicIndex = MusicIndex::None;
  std::shared_ptr<const engine::AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  engine::Handle<engine::AudioSource> source;
};

struct SoundData {
  SoundIndex soundIndex = SoundIndex::None;
  std::shared_ptr<const engine::AudioClip> clip;
  float volume = 0.7f;
  float pitch = 1;
  bool isLoop = false;
};

/// One fighter sound: its data and the source it plays on.
class Sound {
 public:
  static constexpr double kStopFadeSeconds = 0.4;

  SoundData soundData;
  engine::Handle<engine::AudioSource> source;

  /// Takes the data's clip and loop flag onto the source.
  void bind(const SoundData& data);
  /// Cancels a running fade, applies the data's volume and pitch, plays from the start.
  void Play();
  /// Fades the volume to 0 over kStopFadeSeconds, then stops.
  void StopSmooth();
  void Pause();
  void Resume();
  void Stop();
};

/// Entries as templates and fighter data write them:
///   { "soundIndex": "CLICK", "clip": "audio/menu/click", "volume": 0.7, "pitch": 1 }
/// ("musicIndex" for music; "isLoop" for fighter sounds). Clips load through the engine's
/// audio; a missing clip is logged by the loader and leaves the entry silent.
/// Empty when the JSON is acceptable, else what is wrong with it.
std::string checkMenuSound(const engine::Json& json);
std::string checkMusic(const engine::Json& json);
std::string checkSoundData(const engine::Json& json);
MenuSound readMenuSound(const engine::Json& json, engine::AudioSystem& audio);
Music readMusic(const engine::Json& json, engine::AudioSystem& audio);
SoundData readSoundData(const engine::Json& json, engine::AudioSystem& audio);

}  // namespace shell
