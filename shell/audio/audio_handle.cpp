/*
 * Gives each of a fighter's sounds its own audio source and passes play, stop, pause and resume
 * requests on to them. InitAudio comes first: it reads the sound setting into isMute and builds
 * the list. LoadAudio then puts new data on the sources already made. The other public calls
 * return at once while isMute is set.
 */
#include "shell/audio/audio_handle.h"

#include "core/data/data_manager.h"
#include "engine/engine.h"

namespace shell {

void AudioHandle::InitAudio(const std::vector<SoundData>& data) {
  auto* settings = core::DataManager::I();
  // A missing DataManager counts as sound off.
  isMute = !(settings && settings->isSoundOn());
  if (isMute) return;
  releaseSources();  // a second set-up replaces the first one's objects
  sounds.clear();
  sounds.reserve(data.size());
  for (size_t i = 0; i < data.size(); ++i) {
    auto& holder = engine().createObject(object().name() + "_sound_" + std::to_string(i));
    Sound sound;
    sound.source = &holder.addComponent<engine::AudioSource>();
    sound.source->setChannel(engine::AudioChannel::Effects);
    sound.bind(data[i]);
    sounds.push_back(std::move(sound));
  }
}

void AudioHandle::LoadAudio(const std::vector<SoundData>& data) {
  if (isMute) return;
  // With 5 sounds and 3 new entries, sounds 0 to 2 are rebound and 3 and 4 keep their data.
  for (size_t i = 0; i < sounds.size() && i < data.size(); ++i) sounds[i].bind(data[i]);
}

Sound* AudioHandle::find(SoundIndex index) {
  for (auto& s : sounds)
    if (s.soundData.soundIndex == index) return &s;
  return nullptr;
}

void AudioHandle::PlaySound(SoundIndex index) {
  if (isMute) return;
  if (Sound* s = find(index)) s->Play();
}

void AudioHandle::StopSoundSmooth(SoundIndex index) {
  if (isMute) return;
  if (Sound* s = find(index)) s->StopSmooth();
}

void AudioHandle::PauseSound(SoundIndex) {
  if (isMute) return;
  for (auto& s : sounds) s.Pause();
}

void AudioHandle::ResumeSound(SoundIndex) {
  if (isMute) return;
  for (auto& s : sounds) s.Resume();
}

void AudioHandle::releaseSources() {
  // Destroys the whole holder object, not just its source component; a handle that yields null is
  // skipped.
  for (auto& s : sounds)
    if (auto* source = s.source.get()) engine().destroy(&source->object());
}

}  // namespace shell
