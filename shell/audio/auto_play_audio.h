#pragma once
// A pooled one-shot sound: plays its source when the pool hands the object out, and gives the
// object back once the sound is over.
#include <functional>
#include <string>

#include "engine/audio/audio_system.h"
#include "engine/pool/object_pool.h"

namespace shell {

class AutoPlayAudio : public engine::Component, public engine::PoolListener {
 public:
  engine::Handle<engine::AudioSource> source;
  /// Seconds at least before the object goes back; a longer clip keeps it out for its length.
  float lifeTime = 1;

  /// The battle's mute switch, installed by the battle (the shell cannot see it); unset: heard.
  static inline std::function<bool()> battleMuted;

  void setSource(engine::AudioSource* s) { source = s; }
  void onSpawned(engine::ObjectPool& pool) override;
  std::string typeName() const override { return "AutoPlayAudio"; }
};

}  // namespace shell
