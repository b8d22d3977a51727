#pragma once
// Shop and live operations: the item-received dialog and the piggy bank so far.
#include "engine/engine.h"

namespace shop {

/// Registers every component type of the shop and its products' grants; call once at start-up,
/// after the shell's install and before any of their templates is built.
void installShop(engine::Engine& engine);

}  // namespace shop
