#pragma once
// The audio component types, for templates: AudioManager (with its "sounds" and "musics"
// entries), AudioHandle, AutoPlayAudio, and the engine's AudioSource.
namespace engine {
class Engine;
}

namespace shell {

void registerAudio(engine::Engine& engine);

}  // namespace shell
