#pragma once
// Fighter collection and progression: the fighter shop with its cards and panels, the fighter
// preview, the unlock, upgrade, rank-up and trial actions, the rank dialogs, the unlock
// celebration and gift popup, and the card-reveal dialog.
namespace engine {
class Engine;
}

namespace heroes {

/// Registers every component type of the collection with the template system, and the grants of
/// the fighters sold in the store with the product registry. Call once at start-up, after the
/// shell.
void installHeroes(engine::Engine& engine);

}  // namespace heroes
