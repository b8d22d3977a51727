#pragma once
// Puts the campaign's result popups on the battle HUD: the victory and defeat of a finished
// campaign fight (and the defeat of a boss-mode fight) open from their templates with the fight's
// result.
namespace modes::results {

/// Registers the popups' component types and installs their openers with the battle HUD.
void installResultPopups();

}  // namespace modes::results
