/*
 * Gives scripts commands that act as a player would and one that checks the text on screen. Each
 * command is registered with a function that checks its arguments and one that runs it; both
 * return an empty string for success and a message otherwise. Taps, presses, axes and keys go
 * through ScriptedInput, while typing goes straight to the focused field. Some commands run frames
 * themselves before they return, so the script goes on after the game has had a chance to react.
 */
#include "engine/automation/input_commands.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/automation/script.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

bool parseAxis(const std::string& text, float& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  // The end check refuses trailing text such as "0.5x", and errno catches numbers too large for a
  // double.
  if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < -1 || v > 1) return false;
  out = static_cast<float>(v);
  return true;
}

// Puts words back together with single spaces: from 1, the arguments "title", "New", "Game" give
// "New Game".
std::string joined(const std::vector<std::string>& args, size_t from) {
  std::string out;
  for (size_t i = from; i < args.size(); ++i) out += (i > from ? " " : "") + args[i];
  return out;
}

}  // namespace

// A Text component decides the answer even when its text is empty. Otherwise the first component
// with non-empty debug text does, and out is left alone when there is none.
bool shownText(const SceneObject& object, std::string& out) {
  if (auto* t = object.getComponent<Text>()) {
    out = t->text();
    return true;
  }
  for (const auto& c : object.components())
    if (std::string s = c->debugText(); !s.empty()) {
      out = s;
      return true;
    }
  return false;
}

void registerInputCommands(Script& script) {
  using Args = std::vector<std::string>;
  script.registerCommand(
      "tap", [](const Args& a) { return a.size() == 1 ? std::string() : std::string("usage: tap PATH"); },
      [](Script::Context& c, const Args& a) -> std::string {
        SceneObject* o = c.engine.findByPath(a[0]);
        if (!o) return "no object at '" + a[0] + "'";
        Vec2 point;
        // The UI system's reason for refusing a tap becomes the command's own error, and no input
        // is sent.
        if (auto bad = UiSystem::of(c.engine).tapPoint(*o, point); !bad.empty()) return bad;
        ScriptedInput::of(c.engine).tap(point);
        c.driver.runFrames(2);
        return {};
      });
  script.registerCommand(
      "press",
      [](const Args& a) {
        double s;
        if (a.size() != 2 || a[0].empty() || !parseSeconds(a[1], s))
          return std::string("usage: press BUTTON SECONDS");
        return std::string();
      },
      [](Script::Context& c, const Args& a) -> std::string {
        const Input& in = Input::of(c.engine);
        // When no buttons are declared any name is accepted; otherwise an unknown one is answered
        // with the list of known names.
        if (!in.declaredButtons().empty() && !in.isDeclaredButton(a[0])) {
          std::string known;
          for (const auto& b : in.declaredButtons()) known += (known.empty() ? "" : ", ") + b;
          return "no button '" + a[0] + "'; the buttons are " + known;
        }
        double s = 0;
        // The result is not looked at because the check above accepts only text that parses.
        parseSeconds(a[1], s);
        // No frames are run here, unlike in tap and key, so the hold plays out in frames run
        // later.
        ScriptedInput::of(c.engine).press(a[0], s);
        return {};
      });
  script.registerCommand(
      "axis",
      [](const Args& a) {
        float h, v;
        double s;
        if (a.size() != 3 || !parseAxis(a[0], h) || !parseAxis(a[1], v) || !parseSeconds(a[2], s))
          return std::string("usage: axis H V SECONDS (H and V from -1 to 1)");
        return std::string();
      },
      [](Script::Context& c, const Args& a) {
        float h = 0, v = 0;
        double s = 0;
        parseAxis(a[0], h);
        parseAxis(a[1], v);
        parseSeconds(a[2], s);
        ScriptedInput::of(c.engine).axis(h, v, s);
        return std::string();
      });
  script.registerCommand(
      "key", [](const Args& a) { return a.size() == 1 ? std::string() : std::string("usage: key NAME"); },
      [](Script::Context& c, const Args& a) {
        auto& in = ScriptedInput::of(c.engine);
        // This one name has its own call; all others are passed on as they stand.
        if (a[0] == "Back") {
          in.backKey();
        } else {
          in.key(a[0]);
        }
        c.driver.runFrames(2);
        return std::string();
      });
  script.registerCommand(
      "type", [](const Args& a) { return a.empty() ? std::string("usage: type TEXT") : std::string(); },
      [](Script::Context& c, const Args& a) -> std::string {
        InputField* field = UiSystem::of(c.engine).focusedField();
        if (!field) return "no input field has the focus";
        field->type(joined(a, 0));
        c.driver.runFrames(1);
        return {};
      });
  script.registerCommand(
      "expect",
      [](const Args& a) { return a.size() >= 2 ? std::string() : std::string("usage: expect PATH TEXT"); },
      [](Script::Context& c, const Args& a) -> std::string {
        SceneObject* o = c.engine.findByPath(a[0]);
        if (!o) return "no object at '" + a[0] + "'";
        std::string want = joined(a, 1), shown;
        if (!shownText(*o, shown)) return "'" + a[0] + "' shows no text, expected \"" + want + "\"";
        // The whole text must match, including case and spaces. No frame is run first, so the
        // comparison sees what the object shows now.
        if (shown != want) return "'" + a[0] + "' shows \"" + shown + "\", expected \"" + want + "\"";
        return {};
      });
}

}  // namespace engine
