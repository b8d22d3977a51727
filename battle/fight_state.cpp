/*
 * Walks one battle and folds its parts into a single FightHasher. Each value is mixed into the
 * running result, so both the values and their order decide the final number. Parts with inner
 * state append themselves through hashInto.
 */
#include "battle/fight_state.h"

#include "battle/camera/camera_fx_handle.h"
#include "battle/fight_hash.h"
#include "battle/fighter/base_character.h"
#include "battle/hud/hub.h"
#include "battle/hud/in_game_gui.h"
#include "battle/hud/input_note.h"
#include "battle/in_game_manager.h"
#include "battle/skills/base_skill.h"
#include "engine/engine.h"

namespace battle {

std::uint64_t fightStateHash(const InGameManager& battle) {
  FightHasher h;
  h.add(battle.random().state());
  h.add(battle.isFighting);
  h.add(battle.hideLoading);
  h.add(battle.pause);
  h.add(battle.fightTime);
  h.add(battle.RebornCounter);
  for (const BaseCharacter* f : {battle.Player(), battle.NPC()}) {
    // The presence flag goes in before the fighter's own values, so a missing fighter still leaves
    // its mark in the sequence.
    h.add(f != nullptr);
    if (f) f->hashInto(h);
  }
  if (const InGameGUI* gui = InGameGUI::current()) {
    for (const Hub* hub : {gui->p1Hub, gui->p2Hub}) {
      h.add(hub != nullptr);
      if (hub) hub->hashInto(h);
    }
  }
  if (const InputNote* note = InputNote::current()) {
    for (const CoolDownSkill* c : {note->coolDownSurge, note->coolDownUltra})
      if (c) c->hashInto(h);
  }
  if (const CameraFxHandle* camera = CameraFxHandle::current()) camera->hashInto(h);
  if (const auto* skills = battle.engine().service<LiveSkillParts>()) skills->hashInto(h);
  return h.value();
}

}  // namespace battle
