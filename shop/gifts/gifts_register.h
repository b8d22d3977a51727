#pragma once
// Registration of the gifts dialog, its three tabs and their gifts with the template system.
#include "engine/engine.h"

namespace shop::gifts {

void registerGifts(engine::Engine& engine);

}  // namespace shop::gifts
