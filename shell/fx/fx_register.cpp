#include "shell/fx/fx_register.h"

#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "shell/fx/fx_clamp_item.h"

namespace shell {

void registerFx(engine::Engine& /*engine*/) {
  engine::registerComponentType<Fx_ClampItem>("Fx_ClampItem")
      .property("icon", &Fx_ClampItem::icon)
      .property("useScaleIcon", &Fx_ClampItem::useScaleIcon)
      .property("txtValue", &Fx_ClampItem::txtValue);
}

}  // namespace shell
