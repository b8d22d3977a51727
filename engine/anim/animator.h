#pragma once
// A state-machine animator: named states (each a clip: length, loop, events), bool and trigger
// parameters, and transitions between states. It runs while the component is enabled, on scaled
// time; state events call the object's component message handlers, like clip events.
//
// Controller JSON (templates and assets):
//   { "defaultState": "Idle",
//     "parameters": [ { "name": "Selected", "type": "bool" }, { "name": "Close", "type": "trigger" } ],
//     "states": [ { "name": "Open", "length": 0.4, "next": "Idle", "events": [...] },
//                 { "name": "Idle", "length": 1, "loop": true } ],
//     "transitions": [ { "from": "Idle", "to": "Selected", "when": [ { "parameter": "Selected", "value": true
//     } ] },
//                      { "from": "*", "to": "Close", "when": [ { "parameter": "Close" } ], "atEnd": false } ]
//                      }
// "from": "*" is any state (but not the target itself). A transition's conditions must all hold;
// a trigger it uses is consumed when it fires. "atEnd" waits for the state's run to end. A state
// without loop that ends goes on to its "next" state, when it has one, or holds its last frame.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip_animation.h"
#include "engine/event.h"
#include "engine/json.h"
#include "engine/object.h"

namespace engine {

struct AnimatorCondition {
  std::string parameter;
  bool value = true;  ///< bools: the value wanted; triggers: always true
};

struct AnimatorTransition {
  std::string from;  ///< "*" = any state
  std::string to;
  std::vector<AnimatorCondition> when;
  bool atEnd = false;
};

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorController {
  struct Parameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;
  };
  /// A state's clip: its name is the state's name; `next` follows a non-looping run.
  struct State {
    AnimationClip clip;
    std::string next;
  };
  std::string defaultState;
  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<AnimatorTransition> transitions;

  const State* state(std::string_view name) const;
  const Parameter* parameter(std::string_view name) const;
  /// Faults are appended to `errors` with their member path; faulty items are left out.
  static std::shared_ptr<AnimatorController> fromJson(const Json& json,
                                                      std::vector<std::string>* errors = nullptr);
};

class Animator : public Component {
 public:
  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  /// Enters a state now, at a normalised time 0..1; false (and a warning) for an unknown state.
  bool play(std::string_view state, double normalizedTime = 0);
  /// The state playing, or empty.
  std::string currentState() const { return current_ ? current_->clip.name : std::string(); }
  bool isInState(std::string_view state) const { return current_ && current_->clip.name == state; }
  double normalizedTime() const;

  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool isTriggerSet(const std::string& name) const;

  double speed() const { return speed_; }
  void setSpeed(double speed) { speed_ = speed; }

  /// Raised with the state's name whenever a state is entered.
  Event<const std::string&> stateEntered;

  void onEnabled() override;
  void onUpdate() override;
  std::string typeName() const override { return "Animator"; }

 private:
  void enter(const AnimatorController::State& state, double normalizedTime);
  bool conditionsHold(const AnimatorTransition& t) const;
  void consumeTriggers(const AnimatorTransition& t);
  void warnUnknownParameter(const std::string& name) const;
  bool tryTransitions(bool ended);

  std::shared_ptr<const AnimatorController> controller_;
  const AnimatorController::State* current_ = nullptr;
  detail::ClipClock clock_;
  std::uint64_t serial_ = 0;  // bumps on every state change, so a handler's play is seen
  std::map<std::string, bool, std::less<>> bools_;
  std::map<std::string, bool, std::less<>> triggers_;
  double speed_ = 1;
};

}  // namespace engine
