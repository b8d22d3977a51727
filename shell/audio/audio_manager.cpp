/*
 * Plays menu sounds and music from two entry lists, through audio sources made as child objects.
 * The static calls forward to the live instance and do nothing without one. Playing checks the
 * matching setting, makes sure the sources are bound, then finds the entry by index. The music
 * calls share currentMusic, which tells them which entry to stop or ask about.
 */
#include "shell/audio/audio_manager.h"

#include "core/data/data_manager.h"

namespace shell {

namespace {
// False as well when there is no DataManager, so nothing plays before the settings can be read.
bool soundOn() {
  auto* data = core::DataManager::I();
  return data && data->isSoundOn();
}
bool musicOn() {
  auto* data = core::DataManager::I();
  return data && data->isMusicOn();
}
}  // namespace

void AudioManager::bindSources() {
  // The flag makes later calls return at once, so entries added to the lists after the first call
  // get no source here.
  if (bound_) return;
  bound_ = true;
  for (size_t i = 0; i < sounds.size(); ++i) {
    auto& source =
        engine().createObject("sound_" + std::to_string(i), &object()).addComponent<engine::AudioSource>();
    source.setChannel(engine::AudioChannel::Effects);
    source.setClip(sounds[i].clip);
    sounds[i].source = &source;
  }
  for (size_t j = 0; j < musics.size(); ++j) {
    auto& source =
        engine().createObject("music_" + std::to_string(j), &object()).addComponent<engine::AudioSource>();
    source.setChannel(engine::AudioChannel::Music);
    source.setClip(musics[j].clip);
    source.setLoop(true);
    musics[j].source = &source;
  }
}

Music* AudioManager::findMusic(MusicIndex index) {
  for (auto& m : musics)
    if (m.musicIndex == index) return &m;
  return nullptr;
}

void AudioManager::playSound(MenuSoundIndex index) {
  if (!soundOn()) return;
  bindSources();
  for (auto& entry : sounds) {
    if (entry.soundIndex != index) continue;
    auto* source = entry.source.get();
    // The return ends the search too: a second entry with the same index is not tried.
    if (!source || source->isPlaying()) return;  // a quick double tap plays once
    source->setVolume(entry.volume);
    source->setPitch(entry.pitch);
    source->play();
    return;
  }
}

void AudioManager::playMusic(MusicIndex index) {
  if (!musicOn()) return;
  bindSources();
  // Must run before currentMusic changes, because stopMusic finds the old track through it.
  stopMusic();
  Music* entry = findMusic(index);
  if (!entry) return;
  if (auto* source = entry->source.get()) {
    source->setVolume(entry->volume);
    source->setPitch(entry->pitch);
    source->setLoop(true);
    source->play();
  }
  currentMusic = index;
}

// Leaves currentMusic as it is, so PlayMusic() without an argument can start the same track again.
void AudioManager::stopMusic() {
  if (Music* entry = findMusic(currentMusic))
    if (auto* source = entry->source.get()) source->stop();
}

// Looked up by index, as StopMusic does: reading musics[currentMusic] by position answered for
// whichever entry happened to sit there (or nothing) once the list was not in index order.
bool AudioManager::musicPlaying() {
  Music* entry = findMusic(currentMusic);
  auto* source = entry ? entry->source.get() : nullptr;
  return source && source->isPlaying();
}

void AudioManager::PlaySound(MenuSoundIndex index) {
  if (auto* m = I()) m->playSound(index);
}

void AudioManager::PlayMusic(MusicIndex index) {
  if (auto* m = I()) m->playMusic(index);
}

void AudioManager::PlayMusic() {
  if (auto* m = I()) m->playMusic(m->currentMusic);
}

void AudioManager::StopMusic() {
  if (auto* m = I()) m->stopMusic();
}

bool AudioManager::isMusicPlaying() {
  auto* m = I();
  return m && m->musicPlaying();
}

}  // namespace shell
