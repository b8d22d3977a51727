/*
 * Holds a mono sound and exports it as 16-bit PCM or a complete WAV file. A clip has its samples
 * from the start or makes them from a synth description when first asked; both exports go through
 * samples(), so they trigger that too. The loader creates clips of the second kind from JSON.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/resources.h"

namespace engine {

// Members initialise in declaration order: length_ needs sampleRate_ set and samples not yet moved
// away. Raising the rate to 1 prevents a division by zero.
AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      length_(static_cast<double>(samples.size()) / sampleRate_),
      samples_(std::move(samples)),
      made_(true) {}

// Gives the length without synthesising, rounded up to whole samples: 0.0125 s at 1000 Hz is 13
// samples, so 0.013 s.
AudioClip::AudioClip(std::string name, SynthDescription description)
    : name_(std::move(name)),
      sampleRate_(description.sampleRate),
      length_(std::ceil(std::min(description.totalLength(), kMaxSynthSeconds) * description.sampleRate) /
              description.sampleRate),
      description_(std::move(description)) {}

const std::vector<float>& AudioClip::samples() const {
  if (!made_) {
    samples_ = synthesize(*description_);
    made_ = true;
  }
  return samples_;
}

// Clamping comes first so that loud samples cannot overflow: 1.5 gives 32767, and -1 gives -32767.
std::vector<std::int16_t> AudioClip::pcm16() const {
  const auto& s = samples();
  std::vector<std::int16_t> out(s.size());
  for (size_t i = 0; i < s.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32767.0f));
  return out;
}

std::vector<std::uint8_t> AudioClip::wavBytes() const {
  const auto pcm = pcm16();
  const auto dataBytes = static_cast<std::uint32_t>(pcm.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  auto text = [&](const char* s) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
  };
  // Shifting out the low byte first gives WAV's little-endian order on any host.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const auto rate = static_cast<std::uint32_t>(sampleRate_);
  text("RIFF");
  // Counts everything after the first 8 bytes: 100 samples make 200 data bytes, 236 here and a
  // file of 244.
  u32(36 + dataBytes);
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(rate);
  // Bytes per second, then bytes per sample frame, then bits per sample; all three follow from
  // 16-bit mono.
  u32(rate * 2);
  u16(2);
  u16(16);
  text("data");
  u32(dataBytes);
  for (std::int16_t v : pcm) u16(static_cast<std::uint16_t>(v));
  return out;
}

void registerAudioClipLoader(Resources& resources) {
  resources.registerLoader<AudioClip>(
      [](Resources& r, const std::string& path) -> std::shared_ptr<AudioClip> {
        auto json = r.loadJson(path);
        if (!json) return nullptr;  // the resources said why
        SynthDescription d;
        std::string error;
        if (!parseSynth(*json, d, error)) {
          log::error("audio clip " + path + ": " + error);
          return nullptr;
        }
        // The clip is named by the last path part: "sounds/hit" gives "hit".
        const auto slash = path.rfind('/');
        return std::make_shared<AudioClip>(slash == std::string::npos ? path : path.substr(slash + 1),
                                           std::move(d));
      });
}

}  // namespace engine
