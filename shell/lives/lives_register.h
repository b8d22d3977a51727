#pragma once
// The lives dialog's component type (template "ui/Dialogs/PopupLife").
namespace engine {
class Engine;
}

namespace shell {
void registerLives(engine::Engine& engine);
}
