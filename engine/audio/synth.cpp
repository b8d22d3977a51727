/*
 * Reads a JSON description into notes timed in seconds, then renders them into one mono buffer.
 * parseSynth checks the top-level members, converts beats to seconds, and passes each list entry
 * to parseNote; the first fault ends the parse with a message naming the member. synthesize adds
 * each note into the shared buffer with its own phase and envelope, then applies the master volume
 * and clips. The noise state is shared by all notes, so noise depends on their order as well as on
 * the seed.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {
namespace {

constexpr double kTau = 6.283185307179586;

// A missing key counts as success and leaves out untouched, so whatever the caller put there is
// the default.
bool readNumber(const Json& j, const char* key, double& out, const std::string& where, std::string& error) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  if (!it->is_number()) {
    error = where + key + ": not a number";
    return false;
  }
  out = it->get<double>();
  if (!std::isfinite(out)) {
    error = where + key + ": not a finite number";
    return false;
  }
  return true;
}

bool inRange(double v, double lo, double hi, const char* key, const std::string& where, std::string& error) {
  if (v >= lo && v <= hi) return true;
  error = where + key + ": " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
          std::to_string(hi);
  return false;
}

bool parseWave(const std::string& name, Wave& out) {
  static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                        {"square", Wave::Square},
                                                        {"triangle", Wave::Triangle},
                                                        {"saw", Wave::Saw},
                                                        {"noise", Wave::Noise}};
  for (const auto& [n, w] : kWaves)
    if (name == n) {
      out = w;
      return true;
    }
  return false;
}

bool parseNote(const Json& j, double beat, SynthNote& n, const std::string& where, std::string& error) {
  if (!j.is_object()) {
    // The prefix ends in a dot for joining member names, as in "notes[2].wave"; the dot is cut
    // here because the entry itself is at fault.
    error = where.substr(0, where.size() - 1) + ": not an object";
    return false;
  }
  if (auto it = j.find("wave"); it != j.end()) {
    if (!it->is_string() || !parseWave(it->get<std::string>(), n.wave)) {
      error = where + "wave: unknown wave " + it->dump();
      return false;
    }
  }
  double volume = n.volume, duty = n.duty;
  if (!readNumber(j, "start", n.start, where, error) ||
      !readNumber(j, "duration", n.duration, where, error) ||
      !readNumber(j, "frequency", n.frequency, where, error) ||
      !readNumber(j, "slideTo", n.slideTo, where, error) || !readNumber(j, "volume", volume, where, error) ||
      !readNumber(j, "attack", n.attack, where, error) ||
      !readNumber(j, "release", n.release, where, error) || !readNumber(j, "duty", duty, where, error))
    return false;
  // A note name wins over a frequency given beside it.
  if (auto it = j.find("note"); it != j.end()) {
    const double f = it->is_string() ? noteFrequency(it->get<std::string>()) : 0;
    if (f <= 0) {
      error = where + "note: not a note name: " + it->dump();
      return false;
    }
    n.frequency = f;
  }
  // At tempo 120 a beat is 0.5, so start 3 becomes 1.5 seconds. Attack and release are not scaled.
  // The range checks come afterwards, so their limits are in seconds for both kinds of
  // description.
  n.start *= beat;
  n.duration *= beat;
  n.volume = static_cast<float>(volume);
  n.duty = static_cast<float>(duty);
  return inRange(n.start, 0, kMaxSynthSeconds, "start", where, error) &&
         inRange(n.duration, 0, kMaxSynthSeconds, "duration", where, error) &&
         inRange(n.frequency, 1, 20000, "frequency", where, error) &&
         (n.slideTo == 0 || inRange(n.slideTo, 1, 20000, "slideTo", where, error)) &&
         inRange(volume, 0, 1, "volume", where, error) && inRange(n.attack, 0, 10, "attack", where, error) &&
         inRange(n.release, 0, 10, "release", where, error) &&
         inRange(duty, 0.05, 0.95, "duty", where, error);
}

}  // namespace

double SynthDescription::totalLength() const {
  // A given length wins even when notes run past it; synthesize then cuts them off there.
  if (length > 0) return length;
  double end = 0;
  for (const auto& n : notes) end = std::max(end, n.start + n.duration);
  return end;
}

// "Bb2" starts at 11 for B, drops to 10 for the flat, and becomes (2 + 1) * 12 + 10 = 46. That is
// 23 semitones below A4, which is 69, so the result is about 116.5 Hz.
double noteFrequency(const std::string& name) {
  if (name.size() < 2) return 0;
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  if (letter < 'A' || letter > 'G') return 0;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#' || name[i] == 'b') {
    semitone += name[i] == '#' ? 1 : -1;
    ++i;
  }
  if (i >= name.size()) return 0;
  bool negative = name[i] == '-';
  if (negative) ++i;
  // The octave is a single digit that must end the name, so "A10" and "A4x" both give 0.
  if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) return 0;
  const int octave = (negative ? -1 : 1) * (name[i] - '0');
  const int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool parseSynth(const Json& json, SynthDescription& out, std::string& error) {
  // Clears anything left from an earlier parse. After a failure out may be partly filled.
  out = SynthDescription{};
  if (!json.is_object()) {
    error = "not a JSON object";
    return false;
  }
  double rate = out.sampleRate, volume = out.volume, tempo = 0, seed = out.seed;
  if (!readNumber(json, "sampleRate", rate, "", error) || !readNumber(json, "volume", volume, "", error) ||
      !readNumber(json, "tempo", tempo, "", error) || !readNumber(json, "length", out.length, "", error) ||
      !readNumber(json, "seed", seed, "", error))
    return false;
  // The ranges are checked before the casts below, since converting a double that does not fit the
  // integer type is undefined.
  if (!inRange(rate, 8000, 48000, "sampleRate", "", error) || !inRange(volume, 0, 1, "volume", "", error) ||
      !(tempo == 0 || inRange(tempo, 10, 600, "tempo", "", error)) ||
      !inRange(seed, 0, 4294967295.0, "seed", "", error))
    return false;
  out.sampleRate = static_cast<int>(rate);
  out.volume = static_cast<float>(volume);
  out.seed = static_cast<std::uint32_t>(seed);
  const double beat = tempo > 0 ? 60.0 / tempo : 1.0;
  out.length *= beat;
  auto notes = json.find("notes");
  if (notes == json.end() || !notes->is_array() || notes->empty()) {
    error = "notes: a non-empty list of notes is required";
    return false;
  }
  if (notes->size() > 4096) {
    error = "notes: more than 4096 notes";
    return false;
  }
  for (size_t i = 0; i < notes->size(); ++i) {
    SynthNote n;
    if (!parseNote((*notes)[i], beat, n, "notes[" + std::to_string(i) + "].", error)) return false;
    out.notes.push_back(n);
  }
  // Notes that pass one by one can still end too late: start 100 with duration 100 ends at 200,
  // over the limit of 120.
  return inRange(out.totalLength(), 0, kMaxSynthSeconds, "length", "", error);
}

std::vector<float> synthesize(const SynthDescription& d) {
  const double rate = d.sampleRate;
  // Rounding up keeps a last partial sample. The cap also bounds descriptions that did not come
  // from parseSynth.
  const auto total = static_cast<size_t>(std::ceil(std::min(d.totalLength(), kMaxSynthSeconds) * rate));
  std::vector<float> out(total, 0.0f);
  // The shifts and xors below would turn 0 into 0 for ever, so a zero seed is replaced.
  std::uint32_t noise = d.seed ? d.seed : 1;
  for (const auto& n : d.notes) {
    const auto first = static_cast<size_t>(n.start * rate);
    const auto count = static_cast<size_t>(n.duration * rate);
    double phase = 0;  // cycles
    for (size_t k = 0; k < count && first + k < total; ++k) {
      const double t = static_cast<double>(k) / rate;
      const double progress = n.duration > 0 ? t / n.duration : 0;
      const double freq = n.slideTo > 0 ? n.frequency + (n.slideTo - n.frequency) * progress : n.frequency;
      // Phase is summed sample by sample so that the wave stays continuous while a sweep changes
      // the frequency. From 880 to 440 over 0.1 seconds, the frequency at 0.05 is 660.
      phase += freq / rate;
      phase -= std::floor(phase);
      double v = 0;
      switch (n.wave) {
        case Wave::Sine:
          v = std::sin(kTau * phase);
          break;
        case Wave::Square:
          v = phase < n.duty ? 1 : -1;
          break;
        case Wave::Triangle:
          // Rises from -1 at phase 0 to 1 at 0.5, then falls back.
          v = 1 - 4 * std::fabs(phase - 0.5);
          break;
        case Wave::Saw:
          v = 2 * phase - 1;
          break;
        case Wave::Noise:
          noise ^= noise << 13;
          noise ^= noise >> 17;
          noise ^= noise << 5;
          // Maps the full 32-bit range onto -1..1.
          v = static_cast<double>(noise) / 2147483647.5 - 1;
          break;
      }
      double env = 1;
      if (n.attack > 0 && t < n.attack) env = t / n.attack;
      const double left = n.duration - t;
      // Where the fades overlap in a short note, the lower one wins. With duration 0.01, attack
      // 0.005 and release 0.02, at 0.004 the attack gives 0.8 and the release 0.3, so 0.3 is used.
      if (n.release > 0 && left < n.release) env = std::min(env, left / n.release);
      out[first + k] += static_cast<float>(v * env * n.volume);
    }
  }
  // Clipping waits until all notes are summed and scaled: two peaks adding up to 2 at volume 0.4
  // give 0.8 and are not cut.
  for (auto& s : out) s = std::clamp(s * d.volume, -1.0f, 1.0f);
  return out;
}

}  // namespace engine
