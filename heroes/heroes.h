#pragma once
// Fighter collection and progression: the fighter shop with its cards and panels, the fighter
// preview, the unlock, upgrade, rank-up and trial actions, the rank dialogs, the unlock
// celebration and gift popup, the card-reveal dialog; talents, fragment conversion, soul
// stones, the daily fragment shop, the casino and the spin-ticket offer; the fighter card dialog,
// and the battle HUD's lucky cards and free wheel.
namespace engine {
class Engine;
}

namespace heroes {

/// Registers every component type of the collection with the template system, and its store
/// products (the fighters sold, the spin tickets) with the product registry. Call once at
/// start-up, after the shell.
void installHeroes(engine::Engine& engine);

}  // namespace heroes
