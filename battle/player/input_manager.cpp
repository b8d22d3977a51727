/*
 * Turns one frame of raw controls into the flags that the player's states act on. UpdateInput
 * first decides whether input counts at all, then asks the source for one ControlFrame and passes
 * it to readTutorial or readFight, which apply their own gates before storing the result. The
 * fields are a snapshot, overwritten as a whole on every pass, so no press survives into the next
 * frame. readFight relies on the button locks that the fighter worked out earlier in the same
 * frame.
 */
#include "battle/player/input_manager.h"

#include <cmath>

#include "battle/fight_hash.h"
#include "battle/fighter/move_controller.h"
#include "battle/hud/input_note.h"
#include "battle/in_game_manager.h"
#include "battle/player/player_control.h"
#include "battle/tutorial/tutorial_scene.h"
#include "core/game/tutorial_state.h"
#include "engine/engine.h"
#include "shell/localization/localize_mono.h"

namespace battle {

namespace {
size_t buttonIndex(std::string_view name) {
  for (size_t i = 0; i < controls::kButtons.size(); ++i)
    if (controls::kButtons[i] == name) return i;
  // An unknown name gives the table's size, one past the last index, which both operators below
  // take to mean no such button.
  return controls::kButtons.size();
}
}  // namespace

ControlFrame::Button& ControlFrame::operator[](std::string_view name) {
  static Button none;
  const size_t i = buttonIndex(name);
  if (i < buttons.size()) return buttons[i];
  // The dummy is shared by every unknown name and may have been written to by an earlier caller,
  // so it is wiped before being handed out again.
  none = {};
  return none;
}

const ControlFrame::Button& ControlFrame::operator[](std::string_view name) const {
  static const Button none;
  const size_t i = buttonIndex(name);
  return i < buttons.size() ? buttons[i] : none;
}

engine::Vec2 normalizedAxes(engine::Vec2 axes) {
  const float length = std::sqrt(axes.x * axes.x + axes.y * axes.y);
  if (length <= 0.00001f) return {};
  // Direction survives but strength does not: (0.3, 0.4) has length 0.5 and becomes (0.6, 0.8), so
  // a half tilt moves like a full one.
  return {axes.x / length, axes.y / length};
}

// Resets the snapshot only; the source stays attached. A new input field has to be reset here and
// added to hashInto as well.
void InputManager::Clear() {
  moveX = moveY = 0;
  attack = charge = blockPress = blockHold = false;
  ki = surge = ultra = teleport = screenTab = switchNext = false;
}

void InputManager::UpdateInput(PlayerControl& fighter) {
  const bool tutorial = core::TutorialState::isTutorial;
  const InGameManager* battle = InGameManager::current();
  const bool fighting = battle && battle->isFighting && !battle->pause;
  // Outside the fighting phase nothing is read, and nothing read before may stay: a press kept
  // from an earlier frame would repeat every frame (a combo chaining during a team switch).
  if (!source_ || (!tutorial && !fighting)) return Clear();
  // The source is read only past the gate above, so recorded frames are not used up and a bot
  // draws no random numbers while the fight is halted.
  const ControlFrame frame = source_->read(fighter);
  if (tutorial)
    readTutorial(frame);
  else
    readFight(fighter, frame);
}

void InputManager::readTutorial(const ControlFrame& frame) {
  // Each control counts only while the lesson has opened it; no lock, cooldown or notice applies.
  const TutorialScene* lessons = TutorialScene::current();
  // Takes a pointer to a TutorialScene member, so one test serves all the controls. With no lesson
  // scene everything counts as open.
  auto open = [lessons](TutObj TutorialScene::*control) { return !lessons || (lessons->*control).active(); };
  const engine::Vec2 move =
      open(&TutorialScene::objMoveJoystic) ? normalizedAxes(frame.axes) : engine::Vec2{};
  moveX = move.x;
  moveY = move.y;
  attack = frame[controls::kAtk].pressed && open(&TutorialScene::objATK);
  ki = frame[controls::kKi].pressed && open(&TutorialScene::objKi);
  surge = frame[controls::kSurge].pressed && open(&TutorialScene::objSurge);
  teleport = frame[controls::kTeleport].pressed && open(&TutorialScene::objTeleport);
  blockPress = frame[controls::kBlock].pressed && open(&TutorialScene::objBlock);
  blockHold = frame[controls::kBlock].held && open(&TutorialScene::objBlock);
  charge = frame[controls::kCharge].held && open(&TutorialScene::objCharge);
  ultra = frame[controls::kUltra].pressed && open(&TutorialScene::objUltra);
  screenTab = frame[controls::kScreenTab].pressed;
  switchNext = frame.switchKey;
}

void InputManager::readFight(PlayerControl& fighter, const ControlFrame& frame) {
  InputNote* note = InputNote::current();
  const auto dt = static_cast<float>(fighter.engine().time().deltaTime);
  CoolDownSkill* surgeClock = note ? note->coolDownSurge : nullptr;
  CoolDownSkill* ultraClock = note ? note->coolDownUltra : nullptr;
  // The clocks advance before the presses are tested, so the gates below see this frame's time. No
  // input pass means no tick from here, as during a pause.
  if (surgeClock && surgeClock->Enable()) surgeClock->OnUpdate(dt);
  if (ultraClock && ultraClock->Enable()) ultraClock->OnUpdate(dt);

  const engine::Vec2 move = normalizedAxes(frame.axes);
  moveX = move.x;
  moveY = move.y;
  attack = frame[controls::kAtk].pressed;
  const bool k = frame[controls::kKi].pressed;
  // A press during the cooldown is dropped at this point, before the lock is looked at, so it
  // brings up no energy notice either.
  const bool b = frame[controls::kSurge].pressed && !(surgeClock && surgeClock->Enable());
  const bool u = frame[controls::kUltra].pressed && !(ultraClock && ultraClock->Enable());
  const bool t = frame[controls::kTeleport].pressed;
  const ButtonLocks& locks = fighter.buttonLocks();
  ki = k && !locks.ki;
  surge = b && !locks.surge;
  ultra = u && !locks.ultra && fighter.unlockUltra;
  teleport = t && !locks.teleport;
  blockPress = frame[controls::kBlock].pressed;
  blockHold = frame[controls::kBlock].held;
  charge = frame[controls::kCharge].held;
  screenTab = frame[controls::kScreenTab].pressed;
  switchNext = frame.switchKey;

  if (!note) return;
  // The fighter locks beam and ultra in the air whatever its energy, so a refusal there must not
  // be blamed on energy.
  const bool airborne = fighter.moveHandler && fighter.moveHandler->isJump();
  // One notice a frame, whichever refused button comes first (KI, beam, teleport, ultra).
  if ((k && locks.ki) || (b && locks.surge && !airborne) || (t && locks.teleport) ||
      (u && locks.ultra && fighter.unlockUltra && !airborne))
    note->ShowNoti(kNotEnoughEnergy);
  // The energy test above requires unlockUltra, so a single ultra press leads to that text or to
  // this one, not to both.
  if (u && !fighter.unlockUltra)
    note->ShowNoti(shell::localizationOf(fighter.engine()).localize(kRequireLevel10));
}

void InputManager::hashInto(FightHasher& h) const {
  h.add(moveX);
  h.add(moveY);
  for (bool b : {attack, charge, blockPress, blockHold, ki, surge, ultra, teleport, screenTab, switchNext})
    h.add(b);
  // Hashing the presence first keeps a missing source distinct from one that adds nothing of its
  // own.
  h.add(source_ != nullptr);
  if (source_) source_->hashInto(h);
}

}  // namespace battle
