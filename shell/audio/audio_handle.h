#pragma once
// One fighter's sound player. InitAudio fixes for the whole battle whether the fighter is heard
// (the sound setting at that moment) and makes one audio source per sound, at the scene root,
// where they stay until the scene goes.
#include <string>
#include <vector>

#include "engine/object.h"
#include "shell/audio/audio_entries.h"

namespace shell {

class AudioHandle : public engine::Component {
 public:
  std::vector<Sound> sounds;
  bool isMute = false;

  /// One Sound per entry, in order, each on a new root object "<fighter>_sound_<i>".
  void InitAudio(const std::vector<SoundData>& data);
  /// Rebinds Sound i to data[i] for every position both have (a change of power level).
  void LoadAudio(const std::vector<SoundData>& data);
  /// The first sound with the index, restarted when it was playing.
  void PlaySound(SoundIndex index);
  void StopSoundSmooth(SoundIndex index);
  /// Every sound of the fighter; the index is not looked at.
  void PauseSound(SoundIndex index);
  void ResumeSound(SoundIndex index);

  std::string typeName() const override { return "AudioHandle"; }

 private:
  Sound* find(SoundIndex index);
  void releaseSources();
};

}  // namespace shell
