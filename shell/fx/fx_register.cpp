#include "shell/fx/fx_register.h"

#include "engine/engine.h"
#include "engine/render/particle_system.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "shell/fx/claims_in_flight.h"
#include "shell/fx/fx_clamp_item.h"

namespace shell {

void registerFx(engine::Engine& engine) {
  // Rewards still in the air when the last run stopped are owed: credited as soon as a scene is
  // up (the boot chain has loaded the saved game and the profile before it loads the next scene).
  engine.sceneLoaded.add([&engine](int) { ClaimsInFlight::CreditLeftInFlight(engine); });
  engine::registerComponentType<Fx_ClampItem>("Fx_ClampItem")
      .property("icon", &Fx_ClampItem::icon)
      .property("particleDone", &Fx_ClampItem::particleDone)
      .property("useScaleIcon", &Fx_ClampItem::useScaleIcon)
      .property("txtValue", &Fx_ClampItem::txtValue);
}

}  // namespace shell
