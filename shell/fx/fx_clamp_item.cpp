/*
 * Flies one icon to its target and reports the arrival once. OnRun places it and may pulse it
 * first, Fly moves it, and Arrived calls back before IEDone plays the burst and destroys the
 * object. Tween callbacks hold handles, so an icon destroyed midway ends quietly without calling
 * back.
 */
#include "shell/fx/fx_clamp_item.h"

#include <sstream>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace shell {

void Fx_ClampItem::OnRun(engine::Vec3 from, engine::Vec3 to, float duration, float delay,
                         std::function<void()> done, int value) {
  done_ = std::move(done);
  // Re-arms the guard in Arrived for this run.
  arrived_ = false;
  transform().setPosition(from);
  std::ostringstream where;
  where << "to (" << to.x << ", " << to.y << ", " << to.z << ")";
  engine::log::info(where.str());
  if (txtValue) txtValue->setText("x" + std::to_string(value));
  if (useScaleIcon && icon) {
    engine::SceneObject& iconObject = icon->object();
    const engine::Vec3 start = iconObject.transform().localScale();
    engine::Handle<Fx_ClampItem> self(this);
    engine::tween::scaleLocal(iconObject, start * 1.5f, 1.0).onComplete([self, start, to, duration, delay] {
      Fx_ClampItem* me = self.get();
      if (!me) return;
      // The shrink shares the flight's delay and duration, so the icon is back to its starting
      // size on arrival.
      if (me->icon)
        engine::tween::scaleLocal(me->icon->object(), start, duration)
            .setDelay(delay)
            .setEase(engine::Ease::InBack);
      me->Fly(to, duration, delay);
    });
    return;
  }
  Fly(to, duration, delay);
}

void Fx_ClampItem::Fly(engine::Vec3 to, float duration, float delay) {
  engine::Handle<Fx_ClampItem> self(this);
  engine::tween::moveLocal(object(), to, duration)
      .setDelay(delay)
      .setEase(engine::Ease::InBack)
      .onComplete([self] {
        if (Fx_ClampItem* me = self.get()) me->Arrived();
      });
}

void Fx_ClampItem::Arrived() {
  if (arrived_) return;
  arrived_ = true;
  // Moved out first, so done_ is already empty while the callback runs.
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) done();
  startRoutine(IEDone());
}

engine::Routine Fx_ClampItem::IEDone() {
  // The visuals go at once, while the object stays until the burst is over.
  if (txtValue) txtValue->setText("");
  if (icon) icon->setEnabled(false);
  if (particleDone) {
    particleDone->play();
    engine::Handle<engine::ParticleSystem> burst(particleDone);
    // Also ends if the particle system is destroyed, so the wait cannot hang on it.
    co_await engine::wait::until([burst] { return !burst || !burst->isPlaying(); });
  }
  engine().destroy(&object());
}

}  // namespace shell
