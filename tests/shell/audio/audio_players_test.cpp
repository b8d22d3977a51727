// The menu-sound and music player, the fighter sound player and the pooled one-shot sound.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/log.h"
#include "engine/pool/object_pool.h"
#include "engine/prefs.h"
#include "engine/templates/templates.h"
#include "shell/audio/audio_handle.h"
#include "shell/audio/audio_manager.h"
#include "shell/audio/auto_play_audio.h"
#include "shell/audio/register_audio.h"
#include "support/engine_fixture.h"

namespace {

using engine::HeadlessAudioOutput;
using shell::AudioHandle;
using shell::AudioManager;
using shell::MenuSoundIndex;
using shell::MusicIndex;
using shell::SoundIndex;

std::shared_ptr<const engine::AudioClip> clipOf(const std::string& name, double seconds) {
  return std::make_shared<engine::AudioClip>(name, 1000,
                                             std::vector<float>(static_cast<size_t>(seconds * 1000), 0.f));
}

// Puts a headless output under the engine's audio system, which records each voice command instead
// of playing it. The tests can then tell a call that started a voice from one that was ignored.
// The output is a member with an initializer, so it exists by the time the constructor body hands
// it over.
class AudioTest : public testsupport::EngineTest {
 protected:
  std::shared_ptr<HeadlessAudioOutput> out = std::make_shared<HeadlessAudioOutput>();
  AudioTest() { engine::AudioSystem::of(engine).setOutput(out); }

  /// Voices started with a clip, since the last clear.
  int starts(const std::string& clip) const {
    int n = 0;
    // The comparison adds 1 for a matching start and 0 for any other command.
    for (const auto& c : out->commands()) n += c.kind == HeadlessAudioOutput::Kind::Start && c.clip == clip;
    return n;
  }
  // Searches from the newest command backwards and gives null when nothing has started. The
  // pointer leads into the recorded list, so read it before playing more or clearing.
  const HeadlessAudioOutput::Command* lastStart() const {
    for (auto it = out->commands().rbegin(); it != out->commands().rend(); ++it)
      if (it->kind == HeadlessAudioOutput::Kind::Start) return &*it;
    return nullptr;
  }

  /// A started manager with two menu sounds and three music entries, the music not in index order.
  AudioManager& manager() {
    auto& m = engine.createObject("AudioManager").addComponent<AudioManager>();
    // The last member of each entry is its source, left empty here and filled when the manager
    // starts. The back sound has volume 0.7, which is also the default that the template test
    // expects.
    m.sounds = {{MenuSoundIndex::CLICK, clipOf("click", 0.2), 0.5f, 1.5f, {}},
                {MenuSoundIndex::BACK, clipOf("back", 0.2), 0.7f, 1, {}}};
    // Tests address these by position: GAME_2 is 0, MENU is 1 and WORLDMAP is 2.
    m.musics = {{MusicIndex::GAME_2, clipOf("game_2", 2), 1, 1, {}},
                {MusicIndex::MENU, clipOf("menu", 2), 0.8f, 1, {}},
                {MusicIndex::WORLDMAP, clipOf("worldmap", 2), 1, 1, {}}};
    // Running a frame starts the manager, which creates and binds the sources.
    frames(1);
    return m;
  }
};

// Two sounds and three music entries give five children, sounds first. Numbering begins again at 0
// for the music, so child 2 is music_0 and child 4 is music_2. Only music sources loop.
TEST_F(AudioTest, ManagerGivesEachEntryItsOwnChildSource) {
  auto& m = manager();
  ASSERT_EQ(m.object().childCount(), 5u);
  EXPECT_EQ(m.object().child(0)->name(), "sound_0");
  EXPECT_EQ(m.object().child(1)->name(), "sound_1");
  EXPECT_EQ(m.object().child(2)->name(), "music_0");
  EXPECT_EQ(m.object().child(4)->name(), "music_2");
  EXPECT_EQ(m.sounds[1].source->clip()->name(), "back");
  EXPECT_FALSE(m.sounds[0].source->loop());
  EXPECT_TRUE(m.musics[2].source->loop());
  EXPECT_EQ(m.musics[2].source->clip()->name(), "worldmap");
}

TEST_F(AudioTest, MenuSoundPlaysOnceWhileItsSourceIsPlaying) {
  auto& m = manager();
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // The first voice is still running, so this call is dropped rather than restarting it. Fighter
  // sounds behave the other way round.
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  EXPECT_EQ(starts("click"), 1);
  ASSERT_NE(lastStart(), nullptr);
  EXPECT_FLOAT_EQ(lastStart()->settings.volume, 0.5f);
  EXPECT_FLOAT_EQ(lastStart()->settings.pitch, 1.5f);
  // 0.25 seconds is just past the 0.2 second clip, so the source is free to play again.
  seconds(0.25);  // the clip is over
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  EXPECT_EQ(starts("click"), 2);

  AudioManager::PlaySound(MenuSoundIndex::COIN);  // no entry: nothing
  AudioManager::PlaySound(MenuSoundIndex::None);
  EXPECT_EQ(starts("click") + starts("back"), 2);
  (void)m;
}

// The preferences are read at each call, so a change takes effect without restarting the manager.
// SoundOn governs PlaySound and MusicOn governs PlayMusic, and neither affects the other.
TEST_F(AudioTest, SettingsOffSilenceTheirPartOnly) {
  auto& m = manager();
  engine.prefs().setInt("SoundOn", 0);
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  EXPECT_EQ(starts("back"), 0);
  AudioManager::PlayMusic(MusicIndex::WORLDMAP);
  EXPECT_EQ(starts("worldmap"), 1);

  engine.prefs().setInt("SoundOn", 1);
  engine.prefs().setInt("MusicOn", 0);
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  EXPECT_EQ(starts("back"), 1);
  // With music off the request returns before the current piece is stopped or currentMusic is
  // changed. Turning the setting off therefore does not silence music that is already playing.
  AudioManager::PlayMusic(MusicIndex::MENU);  // nothing at all: the old music runs on
  EXPECT_EQ(starts("menu"), 0);
  EXPECT_EQ(m.currentMusic, MusicIndex::WORLDMAP);
  EXPECT_TRUE(AudioManager::isMusicPlaying());
}

// Follows one manager through a first piece, a switch, a request without an entry, a replay and a
// stop. Each step relies on the state left by the one before, so their order matters.
TEST_F(AudioTest, PlayMusicStopsTheCurrentPieceAndLoopsTheNewOne) {
  auto& m = manager();
  EXPECT_FALSE(AudioManager::isMusicPlaying());  // nothing started yet
  AudioManager::PlayMusic(MusicIndex::MENU);
  EXPECT_EQ(m.currentMusic, MusicIndex::MENU);
  ASSERT_NE(lastStart(), nullptr);
  EXPECT_TRUE(lastStart()->settings.loop);
  EXPECT_FLOAT_EQ(lastStart()->settings.volume, 0.8f);
  // Three seconds outlast the two second clip, so a source that did not loop would have stopped by
  // now.
  seconds(3);  // longer than the clip: it loops
  EXPECT_TRUE(m.musics[1].source->isPlaying());

  AudioManager::PlayMusic(MusicIndex::GAME_2);
  EXPECT_FALSE(m.musics[1].source->isPlaying());
  EXPECT_TRUE(m.musics[0].source->isPlaying());
  EXPECT_EQ(m.currentMusic, MusicIndex::GAME_2);

  // No entry: the old piece stays stopped and the index is kept.
  AudioManager::PlayMusic(MusicIndex::TOURNAMENT);
  // The stop happens before the lookup of the new entry, which is why a request that finds nothing
  // still ends in silence.
  EXPECT_FALSE(m.musics[0].source->isPlaying());
  EXPECT_EQ(m.currentMusic, MusicIndex::GAME_2);
  EXPECT_FALSE(AudioManager::isMusicPlaying());

  // Without an argument the manager uses currentMusic. That is still GAME_2, because the failed
  // TOURNAMENT request did not overwrite it.
  AudioManager::PlayMusic();  // the current index again
  EXPECT_TRUE(m.musics[0].source->isPlaying());
  AudioManager::StopMusic();
  EXPECT_FALSE(AudioManager::isMusicPlaying());
}

// The entries are not in index order, so the entry at position currentMusic is another piece
// (MENU 0 sits at position 1) or none at all (WORLDMAP 1 is at 2; GAME_2 5 is past the end).
TEST_F(AudioTest, IsMusicPlayingLooksTheEntryUpByItsIndex) {
  // Called for its effect alone: it creates the manager that the static calls below find.
  manager();
  for (MusicIndex index : {MusicIndex::MENU, MusicIndex::WORLDMAP, MusicIndex::GAME_2}) {
    AudioManager::PlayMusic(index);
    EXPECT_TRUE(AudioManager::isMusicPlaying()) << shell::nameOf(index);
  }
}

// PlayMusic has to bind the sources itself when it arrives before the manager's first frame. The
// later start must notice this; binding again would give the single entry a second child.
TEST_F(AudioTest, CallsBeforeTheManagerStartsAreNotLost) {
  auto& m = engine.createObject("AudioManager").addComponent<AudioManager>();
  m.musics = {{MusicIndex::MENU, clipOf("menu", 2), 1, 1, {}}};
  AudioManager::PlayMusic(MusicIndex::MENU);  // the boot asks for music in the frame the manager appears
  EXPECT_EQ(starts("menu"), 1);
  frames(2);
  EXPECT_EQ(m.object().childCount(), 1u);  // starting does not bind a second time
  EXPECT_TRUE(AudioManager::isMusicPlaying());
}

// ------------------------------------------------------------------------- templates

TEST_F(AudioTest, ManagerEntriesComeFromTheTemplate) {
  // The AudioManager component type must be registered before a template can name it.
  shell::registerAudio(engine);
  // An index can be given by name or by number, and 0 is BACK. The second entry leaves out volume
  // and clip, so it keeps the default volume 0.7 and a null clip.
  auto json = engine::parseJson(R"({ "template": 1, "name": "Audio", "components": [ { "type": "AudioManager",
      "currentMusic": "WORLDMAP",
      "sounds": [ { "soundIndex": "CLICK", "clip": "audio/menu/click", "volume": 0.4 }, { "soundIndex": 0 } ],
      "musics": [ { "musicIndex": "GAME_3", "clip": "audio/music/game_3", "pitch": 1.2 } ] } ] })");
  auto* root = engine::Templates::of(engine).instantiateJson(json, "Audio.json");
  ASSERT_NE(root, nullptr);
  auto* m = root->getComponent<AudioManager>();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->currentMusic, MusicIndex::WORLDMAP);
  ASSERT_EQ(m->sounds.size(), 2u);
  EXPECT_EQ(m->sounds[0].soundIndex, MenuSoundIndex::CLICK);
  EXPECT_FLOAT_EQ(m->sounds[0].volume, 0.4f);
  EXPECT_NE(m->sounds[0].clip, nullptr);
  EXPECT_EQ(m->sounds[1].soundIndex, MenuSoundIndex::BACK);
  EXPECT_FLOAT_EQ(m->sounds[1].volume, 0.7f);  // the default
  EXPECT_EQ(m->sounds[1].clip, nullptr);
  ASSERT_EQ(m->musics.size(), 1u);
  EXPECT_EQ(m->musics[0].musicIndex, MusicIndex::GAME_3);
  EXPECT_FLOAT_EQ(m->musics[0].pitch, 1.2f);
}

// Each fragment breaks one rule of the entry format, and the first error reported must contain the
// given text. Checking the text as well as the failure makes sure the entry was refused for the
// intended reason.
TEST_F(AudioTest, BadEntriesAreTemplateErrors) {
  shell::registerAudio(engine);
  struct Case {
    const char* entries;
    const char* fault;
  } cases[] = {
      {R"("sounds": { "soundIndex": "CLICK" })", "expected a list"},
      {R"("sounds": [ { "soundIndex": "CLACK" } ])", "unknown index"},
      {R"("sounds": [ { "soundIndex": 22 } ])", "unknown index"},
      {R"("sounds": [ { "clip": "audio/menu/click" } ])", "missing soundIndex"},
      {R"("sounds": [ { "soundIndex": "CLICK", "volume": "loud" } ])", "volume"},
      {R"("musics": [ { "soundIndex": "CLICK" } ])", "unknown member"},
      {R"("musics": [ { "musicIndex": "MENU", "clip": 3 } ])", "clip"},
  };
  for (const auto& c : cases) {
    // The fragment is wrapped into a complete template, so nothing but the entry itself is at
    // fault. Starting with a std::string makes the + signs join text; two character pointers
    // cannot be added.
    auto json = engine::parseJson(
        std::string(R"({ "template": 1, "components": [ { "type": "AudioManager", )") + c.entries + " } ] }");
    auto errors = engine::Templates::validateJson(json, "Bad.json");
    // Stops here when no error was found, since front() on an empty list is undefined.
    ASSERT_FALSE(errors.empty()) << c.entries;
    EXPECT_NE(errors.front().find(c.fault), std::string::npos) << errors.front();
  }
}

// ------------------------------------------------------------------------- fighters

class FighterAudioTest : public AudioTest {
 protected:
  // Members are initialized in the order they are declared, so the fighter object must come before
  // the handle that is added to it.
  engine::SceneObject& fighter = engine.createObject("Hero");
  AudioHandle& handle = fighter.addComponent<AudioHandle>();
  // HIT_1 appears twice on purpose: lookups take the first match, and the third entry is reached
  // once the first has been given another index.
  std::vector<shell::SoundData> data = {
      {SoundIndex::HIT_1, clipOf("hit_1", 1), 0.6f, 1.1f, false},
      {SoundIndex::KI_CHARGE_LOOP, clipOf("charge", 1), 0.9f, 1, true},
      {SoundIndex::HIT_1, clipOf("hit_1_again", 1), 1, 1, false},
  };
};

// The sources are root objects rather than children of the fighter, so the fighter's name is part
// of theirs. Entry i of the data becomes sound i, duplicates included.
TEST_F(FighterAudioTest, InitMakesOneRootSourcePerSound) {
  handle.InitAudio(data);
  EXPECT_FALSE(handle.isMute);
  ASSERT_EQ(handle.sounds.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    auto* source = handle.sounds[i].source.get();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->object().name(), "Hero_sound_" + std::to_string(i));
    EXPECT_EQ(source->object().parent(), nullptr);
    EXPECT_EQ(source->clip(), data[i].clip);
    EXPECT_EQ(source->loop(), data[i].isLoop);
  }
}

// A second play during the first restarts the sound from the beginning, where a menu sound would
// ignore the call. Half a second into a one second clip, the play position falls back to under
// 0.1.
TEST_F(FighterAudioTest, PlayRestartsTheFirstSoundWithTheIndex) {
  handle.InitAudio(data);
  handle.PlaySound(SoundIndex::HIT_1);
  seconds(0.5);
  handle.PlaySound(SoundIndex::HIT_1);
  EXPECT_EQ(starts("hit_1"), 2);
  EXPECT_EQ(starts("hit_1_again"), 0);
  EXPECT_LT(handle.sounds[0].source->time(), 0.1);
  ASSERT_NE(lastStart(), nullptr);
  EXPECT_FLOAT_EQ(lastStart()->settings.volume, 0.6f);
  EXPECT_FLOAT_EQ(lastStart()->settings.pitch, 1.1f);
  handle.PlaySound(SoundIndex::JUMP);  // no such sound
  // One voice remains: the restart replaced the old voice instead of layering over it, and the
  // unknown JUMP added none.
  EXPECT_EQ(out->activeVoices(), 1u);
}

// SoundOn is read once, in InitAudio, and the result is kept in isMute. A muted handle makes no
// sources, and switching the preference back on does not help: LoadAudio leaves the list empty and
// PlaySound finds nothing.
TEST_F(FighterAudioTest, SoundOffAtInitSilencesTheFighterForTheWholeBattle) {
  engine.prefs().setInt("SoundOn", 0);
  handle.InitAudio(data);
  EXPECT_TRUE(handle.isMute);
  EXPECT_TRUE(handle.sounds.empty());
  engine.prefs().setInt("SoundOn", 1);
  handle.LoadAudio(data);
  handle.PlaySound(SoundIndex::HIT_1);
  EXPECT_EQ(out->activeVoices(), 0u);
  EXPECT_TRUE(handle.sounds.empty());
}

TEST_F(FighterAudioTest, PauseAndResumeActOnEverySoundWhateverTheIndex) {
  handle.InitAudio(data);
  handle.PlaySound(SoundIndex::HIT_1);
  handle.PlaySound(SoundIndex::KI_CHARGE_LOOP);
  // TELEPORT is not in the data, and None is passed to resume, yet both playing sounds react. The
  // argument does not select a sound in either call.
  handle.PauseSound(SoundIndex::TELEPORT);
  EXPECT_TRUE(handle.sounds[0].source->isPaused());
  EXPECT_TRUE(handle.sounds[1].source->isPaused());
  handle.ResumeSound(SoundIndex::None);
  EXPECT_TRUE(handle.sounds[0].source->isPlaying());
  EXPECT_TRUE(handle.sounds[1].source->isPlaying());
}

// The fade lowers the volume from the sound's own 0.9 and ends in a stop. After 0.2 seconds it is
// part way down and still playing; after 0.45 seconds in total it has stopped.
TEST_F(FighterAudioTest, StopSmoothFadesOutThenStopsAndAPlayCancelsTheFade) {
  handle.InitAudio(data);
  auto* charge = handle.sounds[1].source.get();
  handle.PlaySound(SoundIndex::KI_CHARGE_LOOP);
  handle.StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
  seconds(0.2);
  EXPECT_TRUE(charge->isPlaying());
  EXPECT_GT(charge->volume(), 0.f);
  EXPECT_LT(charge->volume(), 0.9f);
  seconds(0.25);
  EXPECT_FALSE(charge->isPlaying());

  handle.PlaySound(SoundIndex::KI_CHARGE_LOOP);
  handle.StopSoundSmooth(SoundIndex::KI_CHARGE_LOOP);
  seconds(0.2);
  // This play has to cancel the running fade and put the volume back to 0.9.
  handle.PlaySound(SoundIndex::KI_CHARGE_LOOP);  // charging again mid-fade
  // Half a second is longer than the whole fade, so one left running would have stopped the loop
  // by now.
  seconds(0.5);
  EXPECT_TRUE(charge->isPlaying());
  EXPECT_FLOAT_EQ(charge->volume(), 0.9f);
}

// New data replaces old data position by position, up to the length of the shorter list. Here one
// new entry meets three old ones, so position 0 is rebound and positions 1 and 2 keep their clips.
TEST_F(FighterAudioTest, LoadAudioRebindsThePositionsBothListsHave) {
  handle.InitAudio(data);
  std::vector<shell::SoundData> powered = {{SoundIndex::HIT_2, clipOf("hit_2", 1), 1, 1, true}};
  handle.LoadAudio(powered);
  EXPECT_EQ(handle.sounds[0].soundData.soundIndex, SoundIndex::HIT_2);
  EXPECT_EQ(handle.sounds[0].source->clip(), powered[0].clip);
  EXPECT_TRUE(handle.sounds[0].source->loop());
  EXPECT_EQ(handle.sounds[1].source->clip(), data[1].clip);  // no new data for it
  handle.PlaySound(SoundIndex::HIT_1);                       // now the third sound is the first with HIT_1
  EXPECT_EQ(starts("hit_1_again"), 1);
}

// ------------------------------------------------------------------------- one-shot sounds

TEST_F(AudioTest, PooledOneShotPlaysAndGoesBackAfterItsLifeOrItsClip) {
  auto& pool = engine.createObject("Pool").addComponent<engine::ObjectPool>("Sfx");
  // Returns a factory that the pool can call whenever it needs an object. The inner lambda
  // captures both values by copy, so it stays valid after make has returned.
  auto make = [](double clipSeconds, float lifeTime) {
    return [clipSeconds, lifeTime](engine::Engine& e) -> engine::SceneObject& {
      auto& o = e.createObject("OneShot");
      auto& source = o.addComponent<engine::AudioSource>(clipOf("shot", clipSeconds));
      auto& a = o.addComponent<shell::AutoPlayAudio>();
      a.setSource(&source);
      a.lifeTime = lifeTime;
      return o;
    };
  };
  // The two templates separate the two limits, and the later one decides. Long has a 1 second clip
  // and a 0.25 second life, so it returns after 1 second; Short has a 0.1 second clip and a 0.5
  // second life, so it returns after 0.5 seconds.
  pool.addTemplate("Long", make(1.0, 0.25f));
  pool.addTemplate("Short", make(0.1, 0.5f));
  struct Case {
    const char* name;
    double backAfter;
  } cases[] = {{"Long", 1.0}, {"Short", 0.5}};
  for (const auto& c : cases) {
    // Clearing lets the count below start from zero for each case.
    out->clear();
    auto* o = pool.spawn(c.name, {});
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(starts("shot"), 1) << c.name;
    // The object is checked 0.05 seconds before the expected return and again 0.05 seconds after
    // it.
    seconds(c.backAfter - 0.05);
    EXPECT_TRUE(pool.isSpawned(o)) << c.name;
    seconds(0.1);
    EXPECT_FALSE(pool.isSpawned(o)) << c.name;
  }

  // A muted one-shot starts no voice but must still go back to the pool, otherwise silent objects
  // would pile up. The wait of 0.6 seconds covers the 0.5 second life.
  shell::AutoPlayAudio::battleMuted = [] { return true; };
  out->clear();
  auto* muted = pool.spawn("Short", {});
  EXPECT_EQ(starts("shot"), 0);
  seconds(0.6);
  EXPECT_FALSE(pool.isSpawned(muted));
  // The hook is static and outlives the test, so leaving it set would mute one-shots in later
  // tests.
  shell::AutoPlayAudio::battleMuted = nullptr;
}

}  // namespace
