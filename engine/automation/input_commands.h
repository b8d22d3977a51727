#pragma once
// Script commands that act like a player and check what the screen shows:
//   tap PATH               pointer down and up on the centre of the object's rectangle (two
//                          frames); fails when the object is missing, inactive or covered there
//   press BUTTON SECONDS   holds a virtual button from the next frame on; once the game has
//                          declared its buttons, a name it did not declare stops the script
//   axis H V SECONDS       holds the joystick (each -1..1) from the next frame on
//   key NAME               a hardware key down for one frame, then up ("Back" is the device
//                          back key); runs those two frames
//   type TEXT              types the text into the focused input field (runs one frame); fails
//                          when no field has the focus
//   expect PATH TEXT       fails unless the object's text is exactly TEXT (quote it when it has
//                          spaces; several words are joined by single spaces)
// press and axis do not wait: the script goes on while they hold, so they combine with each
// other; follow them with wait or frames.
#include <string>

namespace engine {

class Script;
class SceneObject;

void registerInputCommands(Script& script);

/// The text an object shows: its Text's content, else the first non-empty debug text of its
/// components; false when it has neither.
bool shownText(const SceneObject& object, std::string& out);

}  // namespace engine
