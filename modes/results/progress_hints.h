#pragma once
// What the campaign result popups point the player at: whether some fighter can move on now (the
// Upgrade badges) and whether the team's first fighter can take its next level (the lose popup's
// upgrade coach mark). Both read the hero table and the first row of the upgrade table.
//
// The badge rule is stricter than the main menu's dot: the price is paid in coins and both the
// coins and the fragments must exceed what the next level asks, so a player left at exactly zero
// after an upgrade is not pointed at another.
namespace core {
class DataManager;
}

namespace modes::results {

/// An unlocked fighter whose next level costs fewer coins than the wallet holds and fewer
/// fragments than it owns; or a locked one whose gem price the wallet covers, or whose fragment
/// price it owns while `totalLevel` reaches that price's required level.
bool AnyFighterCanProgress(core::DataManager& data, int totalLevel);

/// The fighter is unlocked, owns the fragments its next level needs and the wallet covers that
/// level's price in its currency (coins or gems; any other currency never does).
bool FighterCanUpgrade(core::DataManager& data, int heroId);

}  // namespace modes::results
