/*
 * Keeps a bounded log of output commands and, apart from it, the voices started and not yet
 * stopped, so that count stays right after old commands are dropped.
 */
#include "engine/audio/audio_output.h"

#include <algorithm>

namespace engine {

void HeadlessAudioOutput::record(Command c) {
  // Dropping 500 at once keeps the newest 500 and makes the costly erase at the front rare.
  if (commands_.size() >= 1000) commands_.erase(commands_.begin(), commands_.begin() + 500);
  commands_.push_back(std::move(c));
}

void HeadlessAudioOutput::start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                                const VoiceSettings& settings, double atSeconds) {
  record({Kind::Start, voice, clip ? clip->name() : std::string(), settings, atSeconds});
  if (std::find(active_.begin(), active_.end(), voice) == active_.end()) active_.push_back(voice);
}

void HeadlessAudioOutput::stop(VoiceId voice) {
  record({Kind::Stop, voice, {}, {}, 0});
  std::erase(active_, voice);
}

}  // namespace engine
