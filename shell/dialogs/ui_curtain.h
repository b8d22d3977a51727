#pragma once
// The 0.3 s loading curtain used around screen switches (the boot's LoadUIView), reached
// through the kept overlays; without them the actions run at once.
#include <functional>
#include <memory>

#include "core/game/navigation.h"

namespace shell {

/// Curtain on; the action runs once it covers the screen.
void StartCurtain(std::function<void()> action);
/// Curtain off.
void EndCurtain();
/// A screen switch behind the curtain. A screen the pool cannot build is reported and nothing
/// happens: no curtain, the caller stays as it was. False then.
bool SwitchViewWithCurtain(core::ViewIndex id, std::shared_ptr<core::ViewParams> params = nullptr);

}  // namespace shell
