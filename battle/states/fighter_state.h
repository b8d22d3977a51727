#pragma once
// What every side's state has: the clock "t" (_runStateTime: 0 on entry, advanced by the frame
// time in the step) and the few steps the sides' states all take the same way. A state reaches
// its fighter through its own `_parent`, of the side's type, so that it reads the side's input
// or AI.
#include "battle/fight_hash.h"
#include "battle/states/basic_state.h"
#include "engine/math.h"

namespace battle {

class BaseCharacter;

/// The frame time, seconds.
float frameSeconds(const BaseCharacter& f);
bool isAirborne(const BaseCharacter& f);
/// The colour of a side's combo, counter, rush and hit trail: white for the stand-ins; the sides
/// declare their own beside their states (the shared bodies find them by the fighter's type).
engine::Color trailColor(const BaseCharacter& f);
/// Whether a combo hit that landed refills KI on leaving: below the fighter's maxKI.
bool belowMaxKi(const BaseCharacter& f);
void trailOn(const BaseCharacter& f, engine::Color color);
void trailOff(const BaseCharacter& f);
/// One frame of a fall under `gravity`: the velocity moves the fighter and becomes the mover's.
void fallStep(BaseCharacter& f, engine::Vec2& velocity, float gravity, float dt);

class FighterState : public BasicState {
 public:
  FighterState(StateID id, const BaseCharacter& fighter) : BasicState(id), clockOf_(fighter) {}
  void hashInto(FightHasher& h) const override { h.add(_runStateTime); }

 protected:
  float dt() const { return frameSeconds(clockOf_); }
  bool airborne() const { return isAirborne(clockOf_); }
  float _runStateTime = 0;

 private:
  const BaseCharacter& clockOf_;
};

}  // namespace battle
