#pragma once
// A simple fighter for demos, tests and balance runs: walks to the opponent, waits a moment,
// strikes in combos, and sometimes guards when the opponent swings. Its choices come from the
// fight's own generator, so a bot fight replays exactly from its seed. Runs before the fighters.
#include "engine/object.h"

namespace battle {

class BaseCharacter;

class FightBot : public engine::Component {
 public:
  FightBot();
  BaseCharacter* fighter = nullptr;
  float reach = 84;           ///< centre distance from which it strikes
  float maxWait = 0.45f;      ///< longest pause before striking, s
  float guardChance = 0.35f;  ///< chance to guard a swing that starts while it waits
  float chainChance = 0.85f;  ///< chance to go on to the next combo hit
  float guardSeconds = 0.5f;
  bool enabledBot = true;

  void onUpdate() override;
  std::string typeName() const override { return "FightBot"; }

 private:
  float guardLeft_ = 0;
  float waitLeft_ = -1;  ///< < 0: not waiting yet
  bool opponentWasSwinging_ = false;
  bool chaining_ = false;
  const void* lastState_ = nullptr;  // the combo hit the chain decision was made for
};

}  // namespace battle
