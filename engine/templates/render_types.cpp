// The platform's drawn-world components as template component types.
#include "engine/render/particle_system.h"
#include "engine/templates/registry.h"

namespace engine {

void registerRenderComponentTypes(ComponentRegistry& r) {
  r.add<ParticleSystem>("ParticleSystem")
      .property("duration", &ParticleSystem::setDuration)
      .property("loop", &ParticleSystem::setLoop)
      .property("playOnEnable", &ParticleSystem::setPlayOnEnable)
      .property("simulationSpeed", &ParticleSystem::setSimulationSpeed)
      .property("emissionRate", &ParticleSystem::emissionRate)
      .property("particleLifetime", &ParticleSystem::particleLifetime)
      .property("startSpeed", &ParticleSystem::startSpeed)
      .property("startSize", &ParticleSystem::startSize)
      .property("spreadDegrees", &ParticleSystem::spreadDegrees)
      .property("color", &ParticleSystem::color)
      .property("sprite", &ParticleSystem::sprite)
      .property("sortingOrder", &ParticleSystem::setSortingOrder);
}

}  // namespace engine
