#pragma once
// The 0.3 s loading curtain used around screen switches (the boot's LoadUIView), reached
// through the kept overlays; without them the actions run at once.
#include <functional>

namespace shell {

/// Curtain on; the action runs once it covers the screen.
void StartCurtain(std::function<void()> action);
/// Curtain off.
void EndCurtain();

}  // namespace shell
