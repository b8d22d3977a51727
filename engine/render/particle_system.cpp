/*
 * Runs the clock of a particle system: play starts it at zero, each update advances it by scaled
 * time, and stop resets it.
 */
#include "engine/render/particle_system.h"

#include "engine/engine.h"

namespace engine {

void ParticleSystem::play(bool withChildren) {
  if (withChildren) {
    for (auto* p : object().getComponentsInChildren<ParticleSystem>()) p->play(false);
    return;
  }
  if (playing_) return;
  playing_ = true;
  time_ = 0;
}

void ParticleSystem::stop(bool withChildren) {
  if (withChildren) {
    for (auto* p : object().getComponentsInChildren<ParticleSystem>(true)) p->stop(false);
    return;
  }
  playing_ = false;
  time_ = 0;
}

void ParticleSystem::onEnabled() {
  if (playOnEnable_) play(false);
}

void ParticleSystem::onDisabled() {
  stop(false);
}

void ParticleSystem::onUpdate() {
  if (!playing_) return;
  time_ += engine().time().deltaTime * simulationSpeed_;
  // The last particle can be born at duration_ and still has its lifetime to go: with both at 1
  // second, the system stops at 2.
  if (!loop_ && time_ >= static_cast<double>(duration_) + particleLifetime) stop(false);
}

}  // namespace engine
