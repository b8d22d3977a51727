/*
 * Plays clips through the audio system with a headless output that records commands in place of
 * making sound, and checks the clock, volumes and voices after counted frames. Stepping the engine
 * is what moves playback, so times follow from frame counts at 60 a second. The synthesizer tests
 * turn JSON notes into samples and WAV bytes, and the last test checks the record of haptic
 * pulses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "engine/haptics/haptics.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

// A silent clip of an exact length.
std::shared_ptr<const AudioClip> clipOf(const std::string& name, double seconds) {
  // At 1000 samples a second the length is the sample count over 1000: 0.25 s becomes 250 samples.
  return std::make_shared<AudioClip>(name, 1000,
                                     std::vector<float>(static_cast<size_t>(seconds * 1000), 0.0f));
}

void frames(Engine& e, int n) {
  for (int i = 0; i < n; ++i) e.step(1.0 / 60);
}

struct AudioSources : ::testing::Test {
  Engine engine;
  AudioSystem& audio = AudioSystem::of(engine);
  std::shared_ptr<HeadlessAudioOutput> out = std::make_shared<HeadlessAudioOutput>();
  // Set before any test plays something, so the recorded commands start from the first voice.
  AudioSources() { audio.setOutput(out); }
};

TEST_F(AudioSources, ClipThatDoesNotLoopStopsAfterItsLength) {
  auto& source = engine.createObject("sfx").addComponent<AudioSource>(clipOf("hit", 0.25));
  source.play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(out->activeVoices(), 1u);
  frames(engine, 14);  // 0.233 s
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 14.0 / 60, 1e-9);
  // Sixteen frames are 0.267 s, past the 0.25 s clip: the source stops itself, its time returns to
  // 0 and the output is told to stop the voice.
  frames(engine, 2);  // 0.267 s
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0);
  EXPECT_EQ(out->activeVoices(), 0u);
  ASSERT_FALSE(out->commands().empty());
  EXPECT_EQ(out->commands().back().kind, HeadlessAudioOutput::Kind::Stop);

  // Looping wraps instead, and the clock is the unscaled one: a paused game keeps its sound.
  source.setLoop(true);
  source.play();
  engine.setTimeScale(0);
  frames(engine, 20);  // 0.333 s
  EXPECT_TRUE(source.isPlaying());
  // The position wraps by one clip length: 0.333 - 0.25 leaves 0.083, even with the time scale at
  // 0.
  EXPECT_NEAR(source.time(), 20.0 / 60 - 0.25, 1e-9);
}

TEST_F(AudioSources, PauseAndResumeKeepTheTime) {
  auto& source = engine.createObject("voice").addComponent<AudioSource>(clipOf("long", 10));
  source.play();
  frames(engine, 30);
  source.pause();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_TRUE(source.isPaused());
  // A second of paused frames must add nothing to the 0.5 s already played.
  frames(engine, 60);
  EXPECT_NEAR(source.time(), 0.5, 1e-9);
  source.resume();
  EXPECT_TRUE(source.isPlaying());
  frames(engine, 30);
  EXPECT_NEAR(source.time(), 1.0, 1e-9);
  source.resume();  // not paused: nothing
  // Pitch scales the playback clock too: 30 frames are half a second of real time but move the
  // position by 1.0, from 1.0 to 2.0.
  source.setPitch(2);
  frames(engine, 30);
  EXPECT_NEAR(source.time(), 2.0, 1e-9);

  source.play();  // playing again restarts
  EXPECT_EQ(source.time(), 0);
  source.setTime(4);
  EXPECT_EQ(source.time(), 4);
  // Unlike pause(), this loses the position.
  source.object().setActive(false);  // switching the object off stops it
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.time(), 0);
}

TEST_F(AudioSources, MusicChannelAndEffectVolumes) {
  audio.setChannelVolume(AudioChannel::Music, 0.5f);
  audio.playMusic(clipOf("menu", 8), 0.8f);
  EXPECT_TRUE(audio.isMusicPlaying());
  // The output receives the product of channel and call volume, 0.5 * 0.8.
  EXPECT_FLOAT_EQ(out->commands().back().settings.volume, 0.4f);
  EXPECT_TRUE(out->commands().back().settings.loop);
  audio.playMusic(clipOf("battle", 8));  // one piece at a time
  EXPECT_EQ(audio.voiceCount(), 1u);
  EXPECT_EQ(out->commands().back().clip, "battle");

  VoiceId fx = audio.playEffect(clipOf("click", 0.1), 0.7f);
  // Muting reaches voices that are already playing: the output gets a new command for this voice
  // with volume 0.
  audio.setChannelMuted(AudioChannel::Effects, true);
  EXPECT_EQ(out->commands().back().voice, fx);
  EXPECT_EQ(out->commands().back().settings.volume, 0);
  EXPECT_TRUE(audio.isPlaying(fx));  // muted still runs on the clock
  // Seven frames are 0.117 s, just past the 0.1 s click, so the muted effect still finishes on
  // time.
  frames(engine, 7);
  EXPECT_FALSE(audio.isPlaying(fx));
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());

  // A new output takes over what is playing, where it is.
  auto& source = engine.createObject("loop").addComponent<AudioSource>(clipOf("wind", 5));
  source.play();
  frames(engine, 60);
  auto next = std::make_shared<HeadlessAudioOutput>();
  audio.setOutput(next);
  // Only the wind is left, since the click has run out and the music was stopped. The new output
  // is told to begin it at 1.0 s, not from the start.
  ASSERT_EQ(next->commands().size(), 1u);
  EXPECT_NEAR(next->commands()[0].atSeconds, 1.0, 1e-9);
}

// ----------------------------------------------------------------------- the synthesizer

TEST(Synth, DescriptionsAndTheirFaults) {
  struct Case {
    const char* json;
    const char* error;  // fragment; empty: valid
  };
  // Faults name the note by its index from 0, so the bad name in the second note is reported as
  // notes[1].
  const Case cases[] = {
      {R"({"notes":[{"wave":"square","start":0,"duration":0.1,"frequency":880,"slideTo":440}]})", ""},
      {R"({"tempo":120,"notes":[{"note":"A4","start":1,"duration":2}]})", ""},
      {R"({"notes":[]})", "notes: a non-empty list"},
      {R"({"notes":[{"wave":"sqare","duration":0.1}]})", "notes[0].wave: unknown wave"},
      {R"({"notes":[{"duration":0.1},{"note":"H2","duration":0.1}]})", "notes[1].note: not a note name"},
      {R"({"notes":[{"duration":"long"}]})", "notes[0].duration: not a number"},
      {R"({"sampleRate":1000,"notes":[{"duration":0.1}]})", "sampleRate"},
      {R"({"notes":[{"duration":500}]})", "notes[0].duration"},
      {R"({"notes":[{"duration":0.1,"volume":2}]})", "notes[0].volume"},
      {R"([1,2])", "not a JSON object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    SynthDescription d;
    std::string error;
    const bool ok = parseSynth(parseJson(c.json), d, error);
    // A row with an empty fragment must parse; any other must fail with a message containing its
    // fragment.
    EXPECT_EQ(ok, std::string(c.error).empty()) << error;
    if (!ok) {
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
  }
  SynthDescription d;
  std::string error;
  ASSERT_TRUE(
      parseSynth(parseJson(R"({"tempo":120,"notes":[{"note":"A4","start":1,"duration":2}]})"), d, error));
  // A beat is 60 / 120 = 0.5 s, so starting at beat 1 means 0.5 s, and two beats of sound end at
  // 1.5 s.
  EXPECT_DOUBLE_EQ(d.notes[0].start, 0.5);  // beats at 120 a minute
  EXPECT_DOUBLE_EQ(d.totalLength(), 1.5);
  EXPECT_NEAR(noteFrequency("A4"), 440, 1e-9);
  // Equal temperament counted from A4: nine semitones down is 440 * 2^(-9/12), and Bb3 below is
  // eleven down.
  EXPECT_NEAR(noteFrequency("C4"), 261.6256, 1e-3);
  EXPECT_NEAR(noteFrequency("Bb3"), 233.0819, 1e-3);
  // A name without an octave is not a note, and 0 is the answer for that.
  EXPECT_EQ(noteFrequency("A"), 0);

  AudioClip clip("tone", d);
  EXPECT_DOUBLE_EQ(clip.length(), 1.5);
  EXPECT_EQ(clip.samples().size(), 33075u);  // 1.5 s at 22,050 Hz
  // Sample 1000 is at about 0.045 s, well before the note begins at 0.5 s.
  EXPECT_EQ(clip.samples()[1000], 0.0f);     // silent before the note starts
  float peak = 0;
  for (float s : clip.samples()) peak = std::max(peak, std::fabs(s));
  EXPECT_GT(peak, 0.9f);
  EXPECT_LE(peak, 1.0f);
  const auto wav = clip.wavBytes();
  // A 44-byte header, then two bytes for each sample.
  EXPECT_EQ(wav.size(), 44u + 2 * 33075u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
}

TEST(Synth, EveryAudioAssetLoads) {
  Engine e;
  auto& audio = AudioSystem::of(e);
  const auto paths = e.resources().list("audio");
  ASSERT_FALSE(paths.empty());
  LogCapture log;
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    auto clip = audio.clip(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 0);
    // Rounded because length times rate may land a hair off the whole number.
    EXPECT_EQ(clip->samples().size(), static_cast<size_t>(std::lround(clip->length() * clip->sampleRate())));
  }
  EXPECT_EQ(log.count(LogKind::Error), 0u);
}

// ----------------------------------------------------------------------------- haptics

TEST(Haptics, MediumPulsesAreRecorded) {
  Engine e;
  auto& haptics = Haptics::of(e);
  std::vector<HapticStrength> sent;
  e.step(1.0 / 60);
  // No output is set yet, so this pulse is recorded but sent nowhere; only the second one reaches
  // the callback.
  haptics.mediumImpact();
  haptics.output = [&](HapticStrength s) { sent.push_back(s); };
  e.step(1.0 / 60);
  haptics.mediumImpact();
  EXPECT_EQ(haptics.count(), 2u);
  ASSERT_EQ(haptics.pulses().size(), 2u);
  EXPECT_EQ(haptics.pulses()[1].strength, HapticStrength::Medium);
  EXPECT_EQ(haptics.pulses()[1].frame, 2);
  EXPECT_EQ(sent, std::vector<HapticStrength>{HapticStrength::Medium});
}

}  // namespace
}  // namespace engine
