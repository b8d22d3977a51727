/*
 * Makes the audio components known to the template system, so templates can create them and set
 * their properties by name. AudioManager's two lists need each item checked and its clip loaded,
 * so entryList builds a check and an apply function for them. AudioSource is added last, and only
 * if it is not registered yet.
 */
#include "shell/audio/register_audio.h"

#include "engine/audio/audio_system.h"
#include "engine/templates/registry.h"
#include "shell/audio/audio_handle.h"
#include "shell/audio/audio_manager.h"
#include "shell/audio/auto_play_audio.h"

namespace shell {

namespace {

/// A list-of-entries property: each item checked by `check`, the whole list read by `apply`.
template <typename T, typename Entry>
engine::PropertyInfo entryList(std::string name, std::string (*check)(const engine::Json&),
                               Entry (*read)(const engine::Json&, engine::AudioSystem&),
                               std::vector<Entry> T::*member) {
  engine::PropertyInfo p;
  p.name = std::move(name);
  // Both lambdas are kept after this function returns, so they capture the function and member
  // pointers by value.
  p.check = [check](const engine::Json& j, const engine::TemplateTree&) -> std::string {
    if (!j.is_array()) return "expected a list of entries, got " + engine::template_values::describe(j);
    // Stops at the first bad item and counts from 0: a fault in the second entry is reported as
    // "item 1: ...".
    for (size_t i = 0; i < j.size(); ++i)
      if (auto bad = check(j[i]); !bad.empty()) return "item " + std::to_string(i) + ": " + bad;
    return {};
  };
  p.apply = [read, member](engine::Component& c, const engine::Json& j, const engine::TemplateScope&) {
    auto& audio = engine::AudioSystem::of(c.engine());
    // The entries are gathered in a local list and moved in at the end, so applying the property
    // replaces the old list instead of adding to it.
    std::vector<Entry> entries;
    for (const auto& item : j) entries.push_back(read(item, audio));
    // The cast is unchecked, so the property must be registered under the type name that belongs
    // to T.
    static_cast<T&>(c).*member = std::move(entries);
  };
  return p;
}

void registerAudioSource() {
  auto& registry = engine::ComponentRegistry::global();
  if (registry.find("AudioSource")) return;  // the platform may come to register it itself
  // "clip" needs a function of its own: the template gives a path, while setClip takes the clip
  // that the AudioSystem returns for it.
  registry.add<engine::AudioSource>("AudioSource")
      .propertyFn<std::string>("clip",
                               [](engine::AudioSource& s, const std::string& path) {
                                 s.setClip(engine::AudioSystem::of(s.engine()).clip(path));
                               })
      .property("volume", &engine::AudioSource::setVolume)
      .property("pitch", &engine::AudioSource::setPitch)
      .property("loop", &engine::AudioSource::setLoop)
      .property("playOnEnable", &engine::AudioSource::setPlayOnEnable);
}

}  // namespace

void registerAudio(engine::Engine&) {
  auto& registry = engine::ComponentRegistry::global();
  // The type goes in before its two lists, because addProperty refers to it by name.
  registry.add<AudioManager>("AudioManager")
      .property("currentMusic", &AudioManager::currentMusic, musicNames());
  registry.addProperty("AudioManager", entryList<AudioManager>("sounds", &checkMenuSound, &readMenuSound,
                                                               &AudioManager::sounds));
  registry.addProperty("AudioManager",
                       entryList<AudioManager>("musics", &checkMusic, &readMusic, &AudioManager::musics));
  registry.add<AudioHandle>("AudioHandle");
  registry.add<AutoPlayAudio>("AutoPlayAudio")
      .property("source", &AutoPlayAudio::setSource)
      .property("lifeTime", &AutoPlayAudio::lifeTime);
  registerAudioSource();
}

}  // namespace shell
