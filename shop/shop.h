#pragma once
// Shop and live operations: the shop dialog with its pack, gem, coin and chest panels, the pack
// dialog, the sale and ad-removal offers with the products they sell, the item-received dialog,
// the piggy bank, the daily missions and achievements, the online, free and daily gifts, and the
// battle pass.
#include "engine/engine.h"

namespace shop {

/// Registers every component type of the shop and its products' grants; call once at start-up,
/// after the shell's install and before any of their templates is built.
void installShop(engine::Engine& engine);

}  // namespace shop
