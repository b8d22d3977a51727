/*
 * Reads a controller from JSON, dropping faulty items, and then plays one of its states at a time.
 * An update first tries the transitions that need not wait for the end, then advances the clock
 * and sends the events it crosses; if the clip ended, it tries the transitions again and last of
 * all the state's next. current_ points into the controller held by controller_, so the two must
 * change together. serial_ rises on every state entry and controller change, which is how the
 * clock learns that an event handler has moved the animator on.
 */
#include "engine/anim/animator.h"

#include <algorithm>

#include "engine/assert.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

// ------------------------------------------------------------------------------ controller

const AnimatorController::State* AnimatorController::state(std::string_view name) const {
  // The pointer returned leads into the vector, so it must not be kept while states are still
  // being added.
  for (const auto& s : states)
    if (s.clip.name == name) return &s;
  return nullptr;
}

const AnimatorController::Parameter* AnimatorController::parameter(std::string_view name) const {
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

namespace {

// Where a controller's faults go: the caller's list, or the log.
struct Faults {
  std::vector<std::string>* errors;
  void operator()(const std::string& what) const {
    if (errors)
      errors->push_back(what);
    else
      log::warning("animator controller: " + what);
  }
};

void readParameters(const Json& json, AnimatorController& c, const Faults& fail) {
  auto params = json.find("parameters");
  if (params == json.end() || !params->is_array()) return;
  for (size_t i = 0; i < params->size(); ++i) {
    const Json& p = (*params)[i];
    AnimatorController::Parameter param;
    std::string type = "bool";
    std::string where = "parameters[" + std::to_string(i) + "]";
    if (!readField(p, "name", param.name) || param.name.empty()) {
      // The item is skipped but the index still counts it, so messages match positions in the JSON
      // list.
      fail(where + ": needs a name");
      continue;
    }
    readField(p, "type", type);
    if (type == "trigger")
      param.type = AnimatorParameterType::Trigger;
    else if (type != "bool") {
      fail(where + ": type '" + type + "' is neither bool nor trigger");
      continue;
    }
    // Read for triggers too, but setController uses defaults only for bools; a trigger starts
    // unset.
    readField(p, "default", param.defaultValue);
    c.parameters.push_back(std::move(param));
  }
}

void readStates(const Json& json, AnimatorController& c, const Faults& fail) {
  auto states = json.find("states");
  if (states == json.end() || !states->is_array()) return;
  for (size_t i = 0; i < states->size(); ++i) {
    std::string error;
    auto clip = AnimationClip::fromJson((*states)[i], &error);
    if (!clip) {
      fail("states[" + std::to_string(i) + "]: " + error);
      continue;
    }
    // The first state of a name stays and later ones are dropped, so a lookup by name has one
    // answer.
    if (c.state(clip->name)) {
      fail("states[" + std::to_string(i) + "]: '" + clip->name + "' is used twice");
      continue;
    }
    AnimatorController::State s{std::move(*clip), {}};
    readField((*states)[i], "next", s.next);
    c.states.push_back(std::move(s));
  }
}

/// A "next" must name a state; one that does not is dropped (the state then holds its last frame).
void checkNextStates(AnimatorController& c, const Faults& fail) {
  // Runs once the whole list is read, so a state may name one that comes after it.
  for (auto& s : c.states)
    if (!s.next.empty() && !c.state(s.next)) {
      fail("'" + s.clip.name + "'.next: no state '" + s.next + "'");
      s.next.clear();
    }
}

/// A transition's conditions, or nothing when one names no declared parameter.
std::optional<std::vector<AnimatorCondition>> readConditions(const Json& t, const AnimatorController& c,
                                                             const std::string& where, const Faults& fail) {
  std::vector<AnimatorCondition> conditions;
  auto when = t.find("when");
  // No list means no conditions, and conditionsHold accepts an empty list: the transition is then
  // free to fire.
  if (when == t.end() || !when->is_array()) return conditions;
  for (const Json& w : *when) {
    AnimatorCondition cond;
    if (!readField(w, "parameter", cond.parameter) || !c.parameter(cond.parameter)) {
      fail(where + ": a condition names no declared parameter");
      // One bad condition rejects the whole transition; leaving out just the condition would make
      // the transition fire more easily than authored.
      return std::nullopt;
    }
    readField(w, "value", cond.value);
    conditions.push_back(std::move(cond));
  }
  return conditions;
}

void readTransitions(const Json& json, AnimatorController& c, const Faults& fail) {
  auto transitions = json.find("transitions");
  if (transitions == json.end() || !transitions->is_array()) return;
  for (size_t i = 0; i < transitions->size(); ++i) {
    const Json& t = (*transitions)[i];
    std::string where = "transitions[" + std::to_string(i) + "]";
    AnimatorTransition tr;
    // Set before the read, so a transition without a "from" applies to any state.
    tr.from = "*";
    readField(t, "from", tr.from);
    readField(t, "to", tr.to);
    readField(t, "atEnd", tr.atEnd);
    // A missing "to" fails here as well, because no state has an empty name.
    if (!c.state(tr.to) || (tr.from != "*" && !c.state(tr.from))) {
      fail(where + ": 'from' and 'to' must name states");
      continue;
    }
    auto conditions = readConditions(t, c, where, fail);
    if (!conditions) continue;
    tr.when = std::move(*conditions);
    c.transitions.push_back(std::move(tr));
  }
}

/// The state to begin in: the one named, else the first.
void readDefaultState(const Json& json, AnimatorController& c, const Faults& fail) {
  readField(json, "defaultState", c.defaultState);
  if (c.defaultState.empty() && !c.states.empty()) c.defaultState = c.states.front().clip.name;
  if (!c.defaultState.empty() && !c.state(c.defaultState)) {
    fail("defaultState: no state '" + c.defaultState + "'");
    // With no states left the name is cleared, and the callers that test for an empty default then
    // play nothing.
    c.defaultState = c.states.empty() ? std::string() : c.states.front().clip.name;
  }
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const Json& json,
                                                                 std::vector<std::string>* errors) {
  auto c = std::make_shared<AnimatorController>();
  const Faults fail{errors};
  // Even a hopeless input yields an empty controller rather than null.
  if (!json.is_object()) {
    fail("(root): not a JSON object");
    return c;
  }
  // States before transitions and parameters before conditions: each step checks names
  // against what the steps before it read.
  readParameters(json, *c, fail);
  readStates(json, *c, fail);
  checkNextStates(*c, fail);
  readTransitions(json, *c, fail);
  readDefaultState(json, *c, fail);
  return c;
}

// --------------------------------------------------------------------------------- animator

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // The old controller may have been freed by the assignment above, so the pointer into it has to
  // go before anything reads it.
  current_ = nullptr;
  ++serial_;
  // Values set earlier are lost here, so bools and triggers must be set after the controller, not
  // before.
  bools_.clear();
  triggers_.clear();
  if (controller_)
    for (const auto& p : controller_->parameters)
      if (p.type == AnimatorParameterType::Bool) bools_[p.name] = p.defaultValue;
  // A component that is not yet created or enabled is left without a state; onEnabled starts it
  // later.
  if (controller_ && created() && isActiveAndEnabled() && !controller_->defaultState.empty())
    play(controller_->defaultState);
}

bool Animator::play(std::string_view state, double normalizedTime) {
  const AnimatorController::State* s = controller_ ? controller_->state(state) : nullptr;
  if (!s) {
    log::warning("animator on '" + (created() ? object().path() : std::string("?")) + "': no state '" +
                 std::string(state) + "'");
    return false;
  }
  enter(*s, normalizedTime);
  return true;
}

void Animator::enter(const AnimatorController::State& state, double normalizedTime) {
  current_ = &state;
  // This also zeroes the completion count; otherwise re-entering a finished clip without loop
  // would leave it held at its end.
  clock_ = {};
  // A start of 0.5 in a clip of 1.2 seconds sets the clock to 0.6, and events before 0.6 are
  // passed over without firing.
  clock_.time = std::clamp(normalizedTime, 0.0, 1.0) * state.clip.length;
  ++serial_;
  // Copied because a handler may replace the controller that owns the state. Raising comes last,
  // so a handler that calls play finds this entry complete.
  std::string name = state.clip.name;
  stateEntered.raise(name);
}

double Animator::normalizedTime() const {
  return current_ && current_->clip.length > 0 ? clock_.time / current_->clip.length : 0;
}

void Animator::warnUnknownParameter(const std::string& name) const {
  if (controller_ && !controller_->parameter(name))
    log::warning("animator on '" + (created() ? object().path() : std::string("?")) + "': no parameter '" +
                 name + "'");
}

void Animator::setBool(const std::string& name, bool value) {
  warnUnknownParameter(name);
  // An undeclared name gets a warning but is stored all the same.
  bools_[name] = value;
}

bool Animator::getBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::setTrigger(const std::string& name) {
  warnUnknownParameter(name);
  triggers_[name] = true;
}

void Animator::resetTrigger(const std::string& name) {
  triggers_.erase(name);
}

bool Animator::isTriggerSet(const std::string& name) const {
  return triggers_.count(name) > 0;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  for (const auto& c : t.when) {
    const auto* p = controller_->parameter(c.parameter);
    // For a trigger only its being set counts; the condition's value is ignored. A bool never set
    // reads as false.
    if (p && p->type == AnimatorParameterType::Trigger) {
      if (!isTriggerSet(c.parameter)) return false;
    } else if (getBool(c.parameter) != c.value) {
      return false;
    }
  }
  return true;
}

// Called only once every condition holds, so a transition that fails leaves its triggers set for
// others. It runs before enter, so a trigger set by a stateEntered handler is kept.
void Animator::consumeTriggers(const AnimatorTransition& t) {
  for (const auto& c : t.when)
    if (const auto* p = controller_->parameter(c.parameter); p && p->type == AnimatorParameterType::Trigger)
      triggers_.erase(c.parameter);
}

bool Animator::tryTransitions(bool ended) {
  if (!current_) return false;
  // List order is priority: the first transition that fits is taken and the rest are not looked
  // at.
  for (const auto& t : controller_->transitions) {
    if (t.atEnd && !ended) continue;
    // A "*" transition skips its own target, or it would restart that state on every update while
    // its conditions hold. One that names its state in "from" may lead back to it.
    if (t.from == "*" ? t.to == current_->clip.name : t.from != current_->clip.name) continue;
    if (!conditionsHold(t)) continue;
    consumeTriggers(t);
    const auto* s = controller_->state(t.to);
    ENGINE_ASSERT(s, "a transition leads to a state the controller lacks");  // checked as it was read
    if (s) enter(*s, 0);
    return true;
  }
  return false;
}

void Animator::onEnabled() {
  // A state kept from before is resumed where its clock stood; the default is entered only when
  // there is none.
  if (controller_ && !current_ && !controller_->defaultState.empty()) play(controller_->defaultState);
}

void Animator::onUpdate() {
  if (!controller_ || !current_) return;
  // Taking a transition uses up this update: the new state's clock first moves on the next one.
  if (tryTransitions(false)) return;
  const AnimatorController::State* s = current_;
  const std::uint64_t serial = serial_;
  bool ended = false;
  clock_.advance(
      s->clip, engine().time().deltaTime * speed_,
      [&](const ClipEvent& e) {
        object().sendMessage(e.name);
        return serial == serial_;
      },
      [&] {
        ended = serial == serial_;
        return ended;  // a loop goes round; the transitions below decide what follows
      });
  // A looping clip reports an end at each wrap, so "atEnd" transitions can leave it there; one
  // without loop reports its end once per entry.
  if (!ended) return;
  if (tryTransitions(true)) return;
  // Transitions come before "next". Time past the end is not carried over: at 0.39 of a 0.4 second
  // clip, a step of 0.05 starts the next state at 0, not 0.04.
  if (!s->clip.loop && !s->next.empty()) {
    const auto* next = controller_->state(s->next);
    ENGINE_ASSERT(next, "a state goes on to a state the controller lacks");  // checked as it was read
    if (next) enter(*next, 0);
  }
}

}  // namespace engine
