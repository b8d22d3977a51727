#pragma once
// Where sound goes. The audio system keeps every voice's state on the game clock and tells the
// output what to do; an output never decides whether something is playing, so a run behaves
// the same with a speaker (the window's mixer) and without (headless).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

enum class AudioChannel { Music, Effects };

using VoiceId = std::uint32_t;

/// What a voice sounds like now.
struct VoiceSettings {
  AudioChannel channel = AudioChannel::Effects;
  float volume = 1;  ///< effective, 0..1: the source's volume × its channel's (0 when muted)
  float pitch = 1;   ///< playback rate
  bool loop = false;
};

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  /// Starts a voice `atSeconds` into its clip.
  virtual void start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                     const VoiceSettings& settings, double atSeconds) = 0;
  virtual void pause(VoiceId voice) = 0;
  virtual void resume(VoiceId voice) = 0;
  /// Also sent when a clip that does not loop has played to its end.
  virtual void stop(VoiceId voice) = 0;
  virtual void update(VoiceId voice, const VoiceSettings& settings) = 0;
};

/// Plays nothing; records what it was told, for tests.
class HeadlessAudioOutput final : public AudioOutput {
 public:
  enum class Kind { Start, Pause, Resume, Stop, Update };
  struct Command {
    Kind kind;
    VoiceId voice;
    std::string clip;  ///< on Start
    VoiceSettings settings;
    double atSeconds = 0;
  };

  void start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
             double atSeconds) override;
  void pause(VoiceId voice) override { record({Kind::Pause, voice, {}, {}, 0}); }
  void resume(VoiceId voice) override { record({Kind::Resume, voice, {}, {}, 0}); }
  void stop(VoiceId voice) override;
  void update(VoiceId voice, const VoiceSettings& settings) override {
    record({Kind::Update, voice, {}, settings, 0});
  }

  /// The most recent commands (at most 1,000 are kept).
  const std::vector<Command>& commands() const { return commands_; }
  void clear() { commands_.clear(); }
  /// Voices started and not yet stopped.
  size_t activeVoices() const { return active_.size(); }

 private:
  void record(Command c);
  std::vector<Command> commands_;
  std::vector<VoiceId> active_;
};

}  // namespace engine
