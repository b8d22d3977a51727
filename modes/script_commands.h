#pragma once
// Script commands of the game modes, for headless walks through screens whose fights are not
// played in the script:
//   tournament win|lose   applies the player's match result to the bracket as the end of a
//                         tournament fight does (stored at once), and opens the bracket again
namespace engine {
class Script;
}

namespace modes {

void registerScriptCommands(engine::Script& script);

}  // namespace modes
