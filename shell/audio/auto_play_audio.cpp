/*
 * Plays the source on spawn unless the battle is muted, and books the despawn either way: lifeTime
 * 1 with a 2.5-second clip gives 2.5 seconds.
 */
#include "shell/audio/auto_play_audio.h"

#include <algorithm>

namespace shell {

void AutoPlayAudio::onSpawned(engine::ObjectPool& pool) {
  auto* s = source.get();
  if (s && !(battleMuted && battleMuted())) s->play();
  double seconds = lifeTime;
  if (s && s->clip()) seconds = std::max(seconds, s->clip()->length());
  pool.despawn(&object(), seconds);
}

}  // namespace shell
