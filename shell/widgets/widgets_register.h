#pragma once
// The shared menu widgets' component types: ToolTip, ToolTipItem, TopUIMenu, UI2DManager,
// UIFlashFX, MenuIcon.
namespace engine {
class Engine;
}

namespace shell {
void registerWidgets(engine::Engine& engine);
}
