#pragma once
// Script commands of a headless run that stand in for play the run cannot do (earning coins in
// fights) and check the wallet the collection's prices are paid from:
//   wallet add KIND N        credits N of coin, gem, ticket_spin, common_key or epic_key
//                            (location "cheat": no analytics earn event)
//   expect-wallet KIND N     fails unless the wallet holds exactly N of that kind
// Both fail while the saved game is not loaded.
//   show-panel TEMPLATE      builds a panel template (the fragment shop's "ui/Shop/ModuleShop",
//                            the HUD's "ui/Popup/PopupLuckyCard") on top of the dialogs, as the
//                            screen that hosts it would, and switches it on
//   show-card FIGHTER N [x2] opens the fighter card dialog on N fragments of that fighter
namespace engine {
class Script;
}

namespace heroes {

void registerScriptCommands(engine::Script& script);

}  // namespace heroes
