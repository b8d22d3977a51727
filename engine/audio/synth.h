#pragma once
// A small synthesizer: turns a JSON description of notes into mono PCM samples, so the game's
// sounds are generated rather than recorded.
//
//   {
//     "sampleRate": 22050,            8000..48000, default 22050
//     "volume": 0.8,                  master gain 0..1, default 1
//     "tempo": 120,                   optional beats per minute: then start and duration are beats
//     "length": 2.0,                  optional total length (seconds or beats); default: the last note's end
//     "seed": 3,                      optional, for the noise wave
//     "notes": [
//       { "wave": "square",           sine | square | triangle | saw | noise
//         "start": 0, "duration": 0.1,
//         "frequency": 880,           Hz, or "note": "A4" / "F#3" / "Bb2"
//         "slideTo": 440,             optional end frequency (a sweep)
//         "volume": 0.5,              0..1, default 1
//         "attack": 0.005,            seconds of fade-in, default 0.005
//         "release": 0.03,            seconds of fade-out at the end, default 0.02
//         "duty": 0.25 }              square only, 0.05..0.95, default 0.5
//     ]
//   }
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json.h"

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct SynthNote {
  Wave wave = Wave::Sine;
  double start = 0;     ///< seconds
  double duration = 0;  ///< seconds
  double frequency = 440;
  double slideTo = 0;  ///< Hz; 0 keeps the frequency
  float volume = 1;
  double attack = 0.005;
  double release = 0.02;
  float duty = 0.5f;
};

struct SynthDescription {
  int sampleRate = 22050;
  float volume = 1;
  double length = 0;  ///< seconds; 0: the last note's end
  std::uint32_t seed = 1;
  std::vector<SynthNote> notes;
  /// The clip's length in seconds.
  double totalLength() const;
};

/// Longest clip a description may ask for, seconds (keeps bad data from filling memory).
constexpr double kMaxSynthSeconds = 120;

/// Reads a description; on a fault, false and a message naming the member ("notes[2].wave: …").
bool parseSynth(const Json& json, SynthDescription& out, std::string& error);
/// Equal-tempered frequency of a note name ("A4" = 440 Hz); 0 when the name is not a note.
double noteFrequency(const std::string& name);
/// The samples, -1..1, mixed and clipped.
std::vector<float> synthesize(const SynthDescription& description);

}  // namespace engine
