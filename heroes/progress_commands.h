#pragma once
// Script commands of a headless run for the progression screens:
//   show-panel TEMPLATE   builds a panel template (the fragment shop's "ui/Shop/ModuleShop") on top
//                         of the dialogs, as the screen that hosts it would, and shows it
namespace engine {
class Script;
}

namespace heroes {

void registerProgressCommands(engine::Script& script);

}  // namespace heroes
