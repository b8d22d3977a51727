#pragma once
// The device back key (Escape on a desktop, the platform back key on a phone), polled by each
// screen every frame.
#include <functional>

#include "engine/engine.h"

namespace shell {

/// True on the frame the device back key went down.
bool BackKeyPressed(engine::Engine& engine);

/// The back order every screen follows: nothing while the purchase-wait cover shows; when the
/// current dialog is shown, DialogManager::Hide() unless that dialog sets isSkipDevice (then
/// nothing); otherwise onBack.
void RunDeviceBack(const std::function<void()>& onBack);

/// BackKeyPressed, then RunDeviceBack. True when the key was pressed.
bool CheckDeviceBack(engine::Engine& engine, const std::function<void()>& onBack);

}  // namespace shell
