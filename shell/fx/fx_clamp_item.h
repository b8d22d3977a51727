#pragma once
// One flying reward icon: placed at a world point, it moves (in its parent's space) into the
// counter, calls back on arrival, plays its burst when it has one and removes itself.
// It credits nothing itself; the caller does that from the arrival callback.
#include <functional>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class Image;
class Text;
class ParticleSystem;
}  // namespace engine

namespace shell {

class Fx_ClampItem : public engine::Component {
 public:
  engine::Image* icon = nullptr;
  /// Optional burst played on arrival (template: a path to an object with a ParticleSystem);
  /// the copy waits for it to end before it goes.
  engine::ParticleSystem* particleDone = nullptr;
  /// Pulse the icon to 1.5 times its size for a second before the flight.
  bool useScaleIcon = false;
  engine::Text* txtValue = nullptr;

  /// `from` is a world point, `to` a point in the parent's local space; `done` may be empty.
  void OnRun(engine::Vec3 from, engine::Vec3 to, float duration, float delay, std::function<void()> done,
             int value);
  void PlayAnim() {}
  std::string typeName() const override { return "Fx_ClampItem"; }

 private:
  void Fly(engine::Vec3 to, float duration, float delay);
  void Arrived();
  engine::Routine IEDone();
  std::function<void()> done_;
  bool arrived_ = false;
};

}  // namespace shell
