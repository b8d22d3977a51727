#pragma once
// Sound through SDL_mixer: the audio system's voices played on mixer channels. Without an audio
// device open() fails and the game keeps its silent output; nothing else changes, since the
// audio system, not the output, decides what is playing.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"

struct Mix_Chunk;

namespace engine {
class Engine;
}

namespace engine::window {

class MixerOutput final : public AudioOutput {
 public:
  MixerOutput() = default;
  ~MixerOutput() override;
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  /// Opens the audio device; false with a reason (no device, no driver).
  bool open(std::string& error);
  /// Opens the device and makes it the engine's audio output; false leaves the silent output.
  static bool install(Engine& engine, std::shared_ptr<MixerOutput>& out);

  void start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip, const VoiceSettings& settings,
             double atSeconds) override;
  void pause(VoiceId voice) override;
  void resume(VoiceId voice) override;
  void stop(VoiceId voice) override;
  void update(VoiceId voice, const VoiceSettings& settings) override;

 private:
  struct Sound {
    Mix_Chunk* whole = nullptr;
    std::vector<std::uint8_t> wav;  // the chunk's source, kept for chunks made at an offset
  };
  struct Playing {
    int channel = -1;
    Mix_Chunk* offsetChunk = nullptr;  // freed when the voice goes
  };
  Sound* sound(const std::shared_ptr<const AudioClip>& clip);
  int channelOf(VoiceId voice) const;
  void release(VoiceId voice);

  bool open_ = false;
  std::map<const AudioClip*, std::pair<std::shared_ptr<const AudioClip>, Sound>> sounds_;
  std::map<VoiceId, Playing> voices_;
  std::map<int, VoiceId> owners_;  // which voice a channel plays now
};

}  // namespace engine::window
