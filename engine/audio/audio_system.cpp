/*
 * Keeps a list of voices on the engine's clock and mirrors each change to the current output, so
 * the list, not the output, decides what is playing. A listener on the engine's input sampling
 * calls advance each frame, which moves the voices on and ends clips that have run out.
 * AudioSource keeps a component's own settings and the id of its latest voice, and reaches the
 * system through that id. The id of an ended voice is no longer found, so calls with it do
 * nothing.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {
int slot(AudioChannel c) {
  return c == AudioChannel::Music ? 0 : 1;
}
float clampVolume(float v) {
  return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
// A pitch that is not finite falls back to normal speed, while such a volume falls back to
// silence. Pitch has no upper limit; 0 holds a voice where it is.
float clampPitch(float p) {
  return std::isfinite(p) ? std::max(p, 0.0f) : 1.0f;
}
}  // namespace

// ---------------------------------------------------------------------------- AudioSystem

AudioSystem::AudioSystem(Engine& engine) : engine_(engine), output_(std::make_shared<HeadlessAudioOutput>()) {
  // Time has already moved on when input is sampled: the first thing each frame.
  frameListener_ = engine_.inputSampling.add([this] { advance(engine_.time().unscaledDeltaTime); });
  registerAudioClipLoader(engine_.resources());
}

AudioSystem::~AudioSystem() {
  // The listener captures this, so it must be gone before the system is.
  engine_.inputSampling.remove(frameListener_);
}

AudioSystem& AudioSystem::of(Engine& engine) {
  if (auto* a = engine.service<AudioSystem>()) return *a;
  return engine.setService(std::make_shared<AudioSystem>(engine));
}

void AudioSystem::setOutput(std::shared_ptr<AudioOutput> output) {
  // Null becomes a headless output, so output_ is never null and the other methods use it
  // unchecked.
  if (!output) output = std::make_shared<HeadlessAudioOutput>();
  for (const auto& v : voices_) output_->stop(v.id);
  output_ = std::move(output);
  for (const auto& v : voices_) {
    // A start carries no paused state, so a paused voice is started at its position and then
    // paused.
    output_->start(v.id, v.clip, settings(v), v.time);
    if (v.paused) output_->pause(v.id);
  }
}

std::shared_ptr<const AudioClip> AudioSystem::clip(const std::string& path) {
  registerAudioClipLoader(engine_.resources());  // the engine may have been given new resources
  return engine_.resources().load<AudioClip>(path);
}

// The pointer leads into voices_ and holds only until a voice is added or erased.
AudioSystem::Voice* AudioSystem::find(VoiceId id) {
  if (id == 0) return nullptr;
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const AudioSystem::Voice* AudioSystem::find(VoiceId id) const {
  return const_cast<AudioSystem*>(this)->find(id);
}

VoiceSettings AudioSystem::settings(const Voice& v) const {
  const int c = slot(v.params.channel);
  // A voice at 0.5 on a channel at 0.5 sounds at 0.25. Muting sends 0 but leaves both stored
  // volumes alone, so unmuting brings the old level back.
  return {v.params.channel, channelMuted_[c] ? 0.0f : v.params.volume * channelVolume_[c], v.params.pitch,
          v.params.loop};
}

VoiceId AudioSystem::play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) {
  if (!clip) return 0;
  Voice v{++nextId_, std::move(clip), params};
  if (v.id == 0) v.id = ++nextId_;  // after wrapping round, 0 still means none
  v.params.volume = clampVolume(params.volume);
  v.params.pitch = clampPitch(params.pitch);
  const double length = v.clip->length();
  // A start past the end is held at the clip's length: 5 on a 2-second clip gives 2, and a voice
  // that does not loop then ends at the next advance.
  v.time = std::isfinite(params.startSeconds) ? std::clamp(params.startSeconds, 0.0, length) : 0.0;
  voices_.push_back(v);
  output_->start(v.id, v.clip, settings(v), v.time);
  return v.id;
}

void AudioSystem::pause(VoiceId id) {
  if (Voice* v = find(id); v && !v->paused) {
    v->paused = true;
    output_->pause(id);
  }
}

void AudioSystem::resume(VoiceId id) {
  if (Voice* v = find(id); v && v->paused) {
    v->paused = false;
    output_->resume(id);
  }
}

void AudioSystem::stop(VoiceId id) {
  auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
  // An id that is not in the list sends nothing to the output, so a second stop has no effect.
  if (id == 0 || it == voices_.end()) return;
  voices_.erase(it);
  output_->stop(id);
}

bool AudioSystem::isPlaying(VoiceId id) const {
  const Voice* v = find(id);
  return v && !v->paused;
}

bool AudioSystem::isPaused(VoiceId id) const {
  const Voice* v = find(id);
  return v && v->paused;
}

double AudioSystem::time(VoiceId id) const {
  const Voice* v = find(id);
  return v ? v->time : 0.0;
}

void AudioSystem::seek(VoiceId id, double seconds) {
  Voice* v = find(id);
  if (!v || !std::isfinite(seconds)) return;
  v->time = std::clamp(seconds, 0.0, v->clip->length());
  // Outputs learn a new position by a restart there.
  output_->stop(id);
  output_->start(id, v->clip, settings(*v), v->time);
  if (v->paused) output_->pause(id);
}

void AudioSystem::setVolume(VoiceId id, float volume) {
  if (Voice* v = find(id)) {
    v->params.volume = clampVolume(volume);
    output_->update(id, settings(*v));
  }
}

void AudioSystem::setPitch(VoiceId id, float pitch) {
  if (Voice* v = find(id)) {
    v->params.pitch = clampPitch(pitch);
    output_->update(id, settings(*v));
  }
}

void AudioSystem::setLoop(VoiceId id, bool loop) {
  if (Voice* v = find(id)) {
    v->params.loop = loop;
    output_->update(id, settings(*v));
  }
}

void AudioSystem::setChannelVolume(AudioChannel channel, float volume) {
  channelVolume_[slot(channel)] = clampVolume(volume);
  for (const auto& v : voices_)
    if (v.params.channel == channel) output_->update(v.id, settings(v));
}

void AudioSystem::setChannelMuted(AudioChannel channel, bool muted) {
  channelMuted_[slot(channel)] = muted;
  for (const auto& v : voices_)
    if (v.params.channel == channel) output_->update(v.id, settings(v));
}

void AudioSystem::playMusic(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  // The old piece stops even when the new clip is null; play then returns 0 and music_ means none.
  stopMusic();
  VoiceParams p;
  p.channel = AudioChannel::Music;
  p.volume = volume;
  p.loop = loop;
  music_ = play(std::move(clip), p);
}

void AudioSystem::stopMusic() {
  stop(music_);
  music_ = 0;
}

VoiceId AudioSystem::playEffect(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
  VoiceParams p;
  p.volume = volume;
  p.pitch = pitch;
  return play(std::move(clip), p);
}

void AudioSystem::advance(double seconds) {
  // Written as a negation so that NaN is turned away too; it would make every playing voice's time
  // NaN, which never reaches an end.
  if (!(seconds > 0)) return;
  // Ended voices are gathered first because stop erases from voices_, which would break the loop
  // over it.
  std::vector<VoiceId> ended;
  for (auto& v : voices_) {
    if (v.paused) continue;
    const double length = v.clip->length();
    v.time += seconds * v.params.pitch;
    if (v.time < length) continue;
    if (v.params.loop && length > 0) {
      // The overshoot is kept so that loops stay in time: a 2-second clip at 1.9 moved on by 0.3
      // reaches 2.2 and wraps to 0.2.
      v.time = std::fmod(v.time, length);
    } else if (v.params.loop) {
      // fmod by a zero length would give NaN, so an empty looping clip stays at 0 until it is
      // stopped.
      v.time = 0;
    } else {
      ended.push_back(v.id);
    }
  }
  for (VoiceId id : ended) stop(id);
}

// ---------------------------------------------------------------------------- AudioSource

AudioSystem* AudioSource::system() const {
  return &AudioSystem::of(engine());
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_) return;
  stop();
  clip_ = std::move(clip);
}

void AudioSource::setLoop(bool on) {
  params_.loop = on;
  if (voice_) system()->setLoop(voice_, on);
}

void AudioSource::setVolume(float volume) {
  // Limited here as well as in the system, so volume() gives the value in use even before a voice
  // exists.
  params_.volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (voice_) system()->setVolume(voice_, params_.volume);
}

void AudioSource::setPitch(float pitch) {
  params_.pitch = std::isfinite(pitch) ? std::max(pitch, 0.0f) : 1.0f;
  if (voice_) system()->setPitch(voice_, params_.pitch);
}

void AudioSource::play() {
  AudioSystem* audio = system();
  // The old voice goes before the clip is checked, so a source has at most one voice, and none
  // after a play without a clip.
  audio->stop(voice_);
  voice_ = 0;
  if (!clip_) {
    log::warning("AudioSource on '" + name() + "': play without a clip");
    return;
  }
  VoiceParams p = params_;
  p.startSeconds = startAt_;
  // The chosen start serves one play; the next begins at 0 unless setTime is called again while
  // stopped.
  startAt_ = 0;
  voice_ = audio->play(clip_, p);
}

void AudioSource::pause() {
  if (voice_) system()->pause(voice_);
}

void AudioSource::resume() {
  if (voice_) system()->resume(voice_);
}

void AudioSource::stop() {
  startAt_ = 0;
  if (!voice_) return;
  // Looks the service up instead of using system(), which would create the audio system just to
  // stop a voice in it.
  if (auto* audio = engine().service<AudioSystem>()) audio->stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  return voice_ && system()->isPlaying(voice_);
}

bool AudioSource::isPaused() const {
  return voice_ && system()->isPaused(voice_);
}

double AudioSource::time() const {
  // voice_ keeps its id after a clip has run out, so only the system can tell whether the voice is
  // still there.
  if (voice_ && (system()->isPlaying(voice_) || system()->isPaused(voice_))) return system()->time(voice_);
  return startAt_;
}

void AudioSource::setTime(double seconds) {
  if (!std::isfinite(seconds)) return;
  const double length = clip_ ? clip_->length() : 0.0;
  // Without a clip the length is 0, so the start becomes 0 whatever was asked.
  const double t = std::clamp(seconds, 0.0, length);
  if (voice_ && (system()->isPlaying(voice_) || system()->isPaused(voice_)))
    system()->seek(voice_, t);
  else
    startAt_ = t;
}

void AudioSource::onEnabled() {
  if (playOnEnable_) play();
}

void AudioSource::onDisabled() {
  stop();
}

// After onDisabled has stopped the source voice_ is 0, and this second stop does nothing more.
void AudioSource::onDestroyed() {
  stop();
}

}  // namespace engine
