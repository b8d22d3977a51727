// The shipped menu sounds and music: one clip per index, each one loads and has a sensible length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/templates/templates.h"
#include "shell/audio/audio_manager.h"
#include "support/engine_fixture.h"
#include "support/paths.h"

namespace {

// Clip files are looked up by the lower-case form of the index name, so CLICK becomes click. The
// cast to unsigned char is needed because std::tolower has undefined behaviour for a negative
// char.
std::string lowerCase(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Works for both index types because only the name half of each pair is used to build the path.
// The length limits are inclusive and in seconds.
template <typename E>
void expectClips(const std::vector<std::pair<std::string, E>>& names, const std::string& folder,
                 double minSeconds, double maxSeconds) {
  engine::Resources resources(test::sourceAssets());
  engine::registerAudioClipLoader(resources);
  for (const auto& [name, value] : names) {
    // None stands for no sound, so it has no clip to load.
    if (name == "None") continue;
    const std::string path = folder + lowerCase(name);
    // A new capture for each clip ties every logged line to the path being loaded.
    engine::LogCapture log;
    auto clip = resources.load<engine::AudioClip>(path);
    // This assertion returns from the helper at once, because the checks below dereference the
    // clip. Names after the first clip that fails to load are therefore not checked in that run.
    ASSERT_NE(clip, nullptr) << path;
    EXPECT_GE(clip->length(), minSeconds) << path;
    EXPECT_LE(clip->length(), maxSeconds) << path;
    EXPECT_FALSE(clip->samples().empty()) << path;
    // A clip that loads but logs anything still fails.
    for (const auto& line : log.lines()) ADD_FAILURE() << path << ": " << line.text;
  }
}

TEST(AudioClips, EveryMenuSoundIndexHasAShortClip) {
  expectClips(shell::menuSoundNames(), "audio/menu/", 0.02, 2.0);
}

TEST(AudioClips, EveryMusicIndexHasALoopOfAFewSeconds) {
  expectClips(shell::musicNames(), "audio/music/", 2.0, 20.0);
}

class UIRootAudio : public testsupport::EngineTest {};

// The manager the app keeps has an entry with a clip for every index, and plays through them.
TEST_F(UIRootAudio, ManagerHasAClipForEveryIndex) {
  // The capture starts before the UI root is built, so warnings from creating it count in the
  // final check too.
  engine::LogCapture log;
  engine::SceneObject* root = engine::Templates::of(engine).instantiate("ui/UIRoot");
  ASSERT_NE(root, nullptr);
  auto* manager = root->getComponentInChildren<shell::AudioManager>();
  ASSERT_NE(manager, nullptr);
  for (const auto& [name, index] : shell::menuSoundNames()) {
    if (index == shell::MenuSoundIndex::None) continue;
    // The init capture makes a plain copy, since C++17 does not let a lambda capture a structured
    // binding by name.
    auto entry = std::find_if(manager->sounds.begin(), manager->sounds.end(),
                              [index = index](const shell::MenuSound& s) { return s.soundIndex == index; });
    // The end test comes first, so a missing entry is reported by name without being dereferenced.
    EXPECT_TRUE(entry != manager->sounds.end() && entry->clip) << "menu sound " << name;
  }
  for (const auto& [name, index] : shell::musicNames()) {
    if (index == shell::MusicIndex::None) continue;
    auto entry = std::find_if(manager->musics.begin(), manager->musics.end(),
                              [index = index](const shell::Music& m) { return m.musicIndex == index; });
    EXPECT_TRUE(entry != manager->musics.end() && entry->clip) << "music " << name;
  }
  // Lets the new objects start before music is requested.
  frames(1);
  shell::AudioManager::PlayMusic(shell::MusicIndex::GAME_3);
  EXPECT_TRUE(shell::AudioManager::isMusicPlaying());
  EXPECT_EQ(log.count(engine::LogKind::Warning) + log.count(engine::LogKind::Error), 0u);
}

}  // namespace
