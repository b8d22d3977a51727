#pragma once
// The app-wide player of menu sounds and music. It lives in the UI root for the whole run; its
// entries come from the template. Sounds play only while the sound setting is on, music only
// while the music setting is on (DataManager's "SoundOn" / "MusicOn").
//
//   AudioManager::PlaySound(MenuSoundIndex::CLICK);
//   AudioManager::PlayMusic(MusicIndex::MENU);
#include <string>
#include <vector>

#include "core/util/singleton.h"
#include "shell/audio/audio_entries.h"

namespace shell {

class AudioManager : public core::SingletonMono<AudioManager> {
 public:
  std::vector<MenuSound> sounds;
  std::vector<Music> musics;
  /// The index last started by PlayMusic.
  MusicIndex currentMusic = MusicIndex::MENU;

  // The calls of the game, on the live instance (AudioManager::I()).
  /// The first entry with the index, unless its source is still playing.
  static void PlaySound(MenuSoundIndex index);
  /// Stops the current music, then loops the first entry with the index. No such entry: the
  /// old music stays stopped and currentMusic keeps its value.
  static void PlayMusic(MusicIndex index);
  static void PlayMusic();
  static void StopMusic();
  /// Whether the entry with index currentMusic is playing.
  static bool isMusicPlaying();

  /// One child per entry ("sound_" + i, "music_" + j) with its audio source. Runs when the
  /// component starts, or at the first call if one comes earlier; once.
  void bindSources();

  void onStarted() override { bindSources(); }
  std::string typeName() const override { return "AudioManager"; }

 private:
  void playSound(MenuSoundIndex index);
  void playMusic(MusicIndex index);
  void stopMusic();
  bool musicPlaying();
  Music* findMusic(MusicIndex index);
  bool bound_ = false;
};

}  // namespace shell
