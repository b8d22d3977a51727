#pragma once
// Audio clips: mono PCM at a sample rate, from samples or from a synthesizer description
// (assets under "audio/", see synth.h). A synthesized clip knows its length at once and makes
// its samples on first use.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/synth.h"

namespace engine {

class Resources;

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, std::vector<float> samples);
  AudioClip(std::string name, SynthDescription description);

  const std::string& name() const { return name_; }
  /// Seconds.
  double length() const { return length_; }
  int sampleRate() const { return sampleRate_; }
  /// -1..1, mono.
  const std::vector<float>& samples() const;
  std::vector<std::int16_t> pcm16() const;
  /// The clip as a 16-bit mono WAV file in memory, for mixers that load sounds from WAV data.
  std::vector<std::uint8_t> wavBytes() const;

 private:
  std::string name_;
  int sampleRate_;
  double length_;
  std::optional<SynthDescription> description_;
  mutable std::vector<float> samples_;
  mutable bool made_ = false;
};

/// Lets `resources.load<AudioClip>("audio/sfx/click")` read synthesizer descriptions. A broken
/// description is logged with its file and member and loads as null.
void registerAudioClipLoader(Resources& resources);

}  // namespace engine
