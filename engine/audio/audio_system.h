#pragma once
// The engine's audio: voices on the game clock, two channels (music and sound effects), and
// audio sources as components.
//
// Voices advance at the start of every frame by the frame's unscaled time × their pitch, so
// slow motion and the pause menu do not bend the sound. A clip that does not loop stops
// playing when its time reaches its length; a looping one wraps.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_output.h"
#include "engine/event.h"
#include "engine/object.h"

namespace engine {

class Engine;

struct VoiceParams {
  AudioChannel channel = AudioChannel::Effects;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  double startSeconds = 0;
};

class AudioSystem {
 public:
  explicit AudioSystem(Engine& engine);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// The engine's audio, made on first use with a headless output.
  static AudioSystem& of(Engine& engine);

  /// Voices playing or paused move to the new output where they are.
  void setOutput(std::shared_ptr<AudioOutput> output);
  AudioOutput& output() const { return *output_; }
  /// A clip asset by path ("audio/sfx/click"); null (with a log line) when missing or broken.
  std::shared_ptr<const AudioClip> clip(const std::string& path);

  // --- voices -------------------------------------------------------------------------
  /// 0 when there is no clip.
  VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params);
  void pause(VoiceId voice);
  void resume(VoiceId voice);
  void stop(VoiceId voice);
  bool isPlaying(VoiceId voice) const;
  bool isPaused(VoiceId voice) const;
  /// Seconds into the clip; 0 once the voice is over.
  double time(VoiceId voice) const;
  void seek(VoiceId voice, double seconds);
  void setVolume(VoiceId voice, float volume);
  void setPitch(VoiceId voice, float pitch);
  void setLoop(VoiceId voice, bool loop);
  /// Voices playing or paused.
  size_t voiceCount() const { return voices_.size(); }

  // --- channels ------------------------------------------------------------------------
  void setChannelVolume(AudioChannel channel, float volume);
  void setChannelMuted(AudioChannel channel, bool muted);

  // --- one music piece at a time, and fire-and-forget effects ----------------------------
  void playMusic(std::shared_ptr<const AudioClip> clip, float volume = 1, bool loop = true);
  void stopMusic();
  bool isMusicPlaying() const { return isPlaying(music_); }
  VoiceId playEffect(std::shared_ptr<const AudioClip> clip, float volume = 1, float pitch = 1);

  /// Moves every playing voice on by `seconds` (the engine calls it each frame).
  void advance(double seconds);

 private:
  struct Voice {
    VoiceId id;
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    double time = 0;
    bool paused = false;
  };
  Voice* find(VoiceId id);
  const Voice* find(VoiceId id) const;
  VoiceSettings settings(const Voice& v) const;

  Engine& engine_;
  ListenerId frameListener_ = 0;
  std::shared_ptr<AudioOutput> output_;
  std::vector<Voice> voices_;
  VoiceId nextId_ = 0;
  VoiceId music_ = 0;
  float channelVolume_[2] = {1, 1};
  bool channelMuted_[2] = {false, false};
};

/// A component that plays one clip at a time on the engine's audio.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {}

  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  /// A new clip stops the old one.
  void setClip(std::shared_ptr<const AudioClip> clip);
  bool loop() const { return params_.loop; }
  void setLoop(bool on);
  float volume() const { return params_.volume; }
  void setVolume(float volume);
  float pitch() const { return params_.pitch; }
  void setPitch(float pitch);
  AudioChannel channel() const { return params_.channel; }
  /// Takes effect at the next play.
  void setChannel(AudioChannel channel) { params_.channel = channel; }
  bool playOnEnable() const { return playOnEnable_; }
  void setPlayOnEnable(bool on) { playOnEnable_ = on; }

  /// From the start (or from the time set while stopped), also when already playing.
  void play();
  void pause();
  /// Goes on where it paused; nothing when it is not paused.
  void resume();
  void stop();
  bool isPlaying() const;
  bool isPaused() const;
  /// Seconds into the clip.
  double time() const;
  void setTime(double seconds);

  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;
  std::string typeName() const override { return "AudioSource"; }

 private:
  AudioSystem* system() const;
  std::shared_ptr<const AudioClip> clip_;
  VoiceParams params_;
  bool playOnEnable_ = false;
  VoiceId voice_ = 0;
  double startAt_ = 0;
};

}  // namespace engine
