#include "engine/window/mixer_output.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine::window {

namespace {
constexpr int kChannels = 32;
int mixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// ALSA prints its own lines to stderr while SDL probes for a device ("cannot find card '0'",
// eight of them on a machine without sound). SDL loads the library at run time, so it is loaded
// here first and given a handler that drops them; the one line that matters is ours.
extern "C" void dropAlsaLine(const char*, int, const char*, int, const char*, ...) {}
void silenceAlsa() {
  static const bool done = [] {
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return false;  // no ALSA: nothing to silence; the library stays loaded for SDL otherwise
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler) setHandler(&dropAlsaLine);
    return setHandler != nullptr;
  }();
  (void)done;
}
}  // namespace

MixerOutput::~MixerOutput() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [id, p] : voices_)
    if (p.offsetChunk) Mix_FreeChunk(p.offsetChunk);
  for (auto& [key, entry] : sounds_)
    if (entry.second.whole) Mix_FreeChunk(entry.second.whole);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerOutput::open(std::string& error) {
  silenceAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("no audio: ") + SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = std::string("no audio device: ") + Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  return true;
}

bool MixerOutput::install(Engine& engine, std::shared_ptr<MixerOutput>& out) {
  auto mixer = std::make_shared<MixerOutput>();
  std::string error;
  if (!mixer->open(error)) {
    log::warning("window: " + error + "; playing silently");
    return false;
  }
  AudioSystem::of(engine).setOutput(mixer);
  out = mixer;
  return true;
}

MixerOutput::Sound* MixerOutput::sound(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return nullptr;
  auto it = sounds_.find(clip.get());
  if (it != sounds_.end()) return &it->second.second;
  Sound s;
  s.wav = clip->wavBytes();
  // The mixer converts the clip's mono rate to the device's format once, here.
  if (SDL_RWops* rw = SDL_RWFromConstMem(s.wav.data(), static_cast<int>(s.wav.size())))
    s.whole = Mix_LoadWAV_RW(rw, 1);
  if (!s.whole) log::warning("window: sound " + clip->name() + " could not be prepared: " + Mix_GetError());
  return &sounds_.emplace(clip.get(), std::make_pair(clip, std::move(s))).first->second.second;
}

int MixerOutput::channelOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.channel < 0) return -1;
  auto owner = owners_.find(it->second.channel);
  return owner != owners_.end() && owner->second == voice ? it->second.channel : -1;
}

void MixerOutput::release(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  int ch = channelOf(voice);
  if (ch >= 0) {
    Mix_HaltChannel(ch);
    owners_.erase(ch);
  }
  if (it->second.offsetChunk) Mix_FreeChunk(it->second.offsetChunk);
  voices_.erase(it);
}

void MixerOutput::start(VoiceId voice, const std::shared_ptr<const AudioClip>& clip,
                        const VoiceSettings& settings, double atSeconds) {
  if (!open_) return;
  release(voice);
  Sound* s = sound(clip);
  if (!s || !s->whole) return;
  Playing p;
  Mix_Chunk* chunk = s->whole;
  if (atSeconds > 0.001 && !settings.loop) {
    // Starting part-way: a chunk over the tail of the converted samples (frames of 2 x 16 bit).
    int freq = 44100, channels = 2;
    Uint16 format = 0;
    Mix_QuerySpec(&freq, &format, &channels);
    Uint32 frame = static_cast<Uint32>(channels) * 2;
    Uint32 skip = static_cast<Uint32>(atSeconds * freq) * frame;
    if (skip >= chunk->alen) return;
    p.offsetChunk = Mix_QuickLoad_RAW(chunk->abuf + skip, chunk->alen - skip);
    if (p.offsetChunk) chunk = p.offsetChunk;
  }
  // Pitch is not applied: the mixer plays at the clip's rate (the game clock still honours it).
  p.channel = Mix_PlayChannel(-1, chunk, settings.loop ? -1 : 0);
  if (p.channel < 0) {
    if (p.offsetChunk) Mix_FreeChunk(p.offsetChunk);
    return;  // every channel busy: this effect is dropped, the game goes on
  }
  Mix_Volume(p.channel, mixVolume(settings.volume));
  if (auto old = owners_.find(p.channel); old != owners_.end() && old->second != voice) {
    // The channel's last voice finished on its own; forget it.
    if (auto v = voices_.find(old->second); v != voices_.end()) v->second.channel = -1;
  }
  owners_[p.channel] = voice;
  voices_[voice] = p;
}

void MixerOutput::pause(VoiceId voice) {
  if (int ch = channelOf(voice); ch >= 0) Mix_Pause(ch);
}

void MixerOutput::resume(VoiceId voice) {
  if (int ch = channelOf(voice); ch >= 0) Mix_Resume(ch);
}

void MixerOutput::stop(VoiceId voice) {
  release(voice);
}

void MixerOutput::update(VoiceId voice, const VoiceSettings& settings) {
  if (int ch = channelOf(voice); ch >= 0) Mix_Volume(ch, mixVolume(settings.volume));
}

}  // namespace engine::window
