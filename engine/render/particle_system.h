#pragma once
// A particle emitter kept as data on scaled game time. Headless it only keeps time; the window
// draws the particles that forEachParticle describes, which follow from the time alone (no
// per-particle state), so a run draws the same at the same time.
//
// Playing emits `emissionRate` particles a second; each lives `particleLifetime` seconds and
// flies from the emitter at `startSpeed` in a direction within `spreadDegrees` around the
// object's right axis (360: every way), fading out. A looping system emits until stopped; a
// non-looping one emits for `duration` seconds and stops playing when its last particle is gone.
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/render/renderer.h"

namespace engine {

struct Particle {
  Vec3 position;  ///< world
  float size;
  Color color;
  float age;  ///< 0..1 of its lifetime
};

class ParticleSystem : public Renderer {
 public:
  /// Starts from the beginning unless already playing; with children, their systems too.
  void play(bool withChildren = true);
  /// Stops and clears the particles at once.
  void stop(bool withChildren = true);
  bool isPlaying() const { return playing_; }
  /// Seconds since play, scaled game time × simulation speed.
  double time() const { return time_; }
  /// Still emitting (playing and, unless looping, within its duration).
  bool isEmitting() const { return playing_ && (loop_ || time_ < duration_); }

  float duration() const { return duration_; }
  void setDuration(float seconds) { duration_ = seconds < 0 ? 0 : seconds; }
  bool loop() const { return loop_; }
  void setLoop(bool on) { loop_ = on; }
  bool playOnEnable() const { return playOnEnable_; }
  void setPlayOnEnable(bool on) { playOnEnable_ = on; }
  void setSimulationSpeed(float s) { simulationSpeed_ = s < 0 ? 0 : s; }

  float emissionRate = 10;     ///< particles per second
  float particleLifetime = 1;  ///< seconds
  float startSpeed = 5;        ///< world units per second
  float startSize = 1;         ///< world units
  float spreadDegrees = 360;
  Color color = Color::white();
  std::string sprite;      ///< empty: a plain dot
  std::uint32_t seed = 1;  ///< varies the directions between systems

  /// Calls f(const Particle&) for each live particle, oldest first. At most 10,000.
  template <typename F>
  void forEachParticle(F&& f) const;

  void onEnabled() override;
  void onDisabled() override;
  void onUpdate() override;
  std::string typeName() const override { return "ParticleSystem"; }

 private:
  float duration_ = 1;
  bool loop_ = true;
  bool playOnEnable_ = true;
  float simulationSpeed_ = 1;
  bool playing_ = false;
  double time_ = 0;
};

template <typename F>
void ParticleSystem::forEachParticle(F&& f) const {
  if (!playing_ || emissionRate <= 0 || particleLifetime <= 0) return;
  const double emitEnd = loop_ ? time_ : std::fmin(time_, static_cast<double>(duration_));
  const double interval = 1.0 / emissionRate;
  // Particles still alive were emitted within the last lifetime.
  const double firstAlive = std::fmax(0.0, time_ - particleLifetime);
  auto k = static_cast<std::int64_t>(std::ceil(firstAlive / interval));
  const auto last = static_cast<std::int64_t>(std::floor(emitEnd / interval));
  if (last - k > 10000) k = last - 10000;
  const Vec3 origin = transform().position();
  const float base = transform().rotation() * kDegToRad;
  for (; k <= last; ++k) {
    const double born = static_cast<double>(k) * interval;
    const auto ageSeconds = static_cast<float>(time_ - born);
    if (ageSeconds < 0 || ageSeconds >= particleLifetime) continue;
    // A small integer hash per particle gives its direction.
    std::uint32_t h = static_cast<std::uint32_t>(k) * 2654435761u ^ (seed * 40503u + 0x9e3779b9u);
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    const float unit = static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
    const float angle = base + (unit - 0.5f) * spreadDegrees * kDegToRad;
    const float dist = startSpeed * ageSeconds;
    const float t = ageSeconds / particleLifetime;
    Color c = color;
    c.a *= 1 - t;
    f(Particle{origin + Vec3{std::cos(angle) * dist, std::sin(angle) * dist, 0}, startSize, c, t});
  }
}

}  // namespace engine
