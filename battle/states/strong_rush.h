#pragma once
// The strong rush both sides run: a dash along the attack direction with a decaying speed and a
// coloured trail, switched to the strike when its own hit lands. The states keep their own
// clocks and decide what follows; this holds the motion.
#include "core/fighter/character_info.h"
#include "engine/math.h"

namespace battle {

class BaseCharacter;
class FightHasher;
class ReloadStateParam;

class StrongRush {
 public:
  void load(const BaseCharacter& f);
  /// The rush starts: full speed, the attack direction, the trail in `trail`, its sound, a shake.
  void enter(BaseCharacter& f, engine::Color trail);
  /// Only the rush's own hit landing (the fighter's null report) is a connection: a skill's
  /// report or a combo record reaching the state is not. True when it connected now.
  bool connect(BaseCharacter& f, const ReloadStateParam* param);
  /// One frame `runTime` into the rush (or the strike).
  void step(BaseCharacter& f, float dt, float runTime);
  void stop(BaseCharacter& f) const;
  void hashInto(FightHasher& h) const;

  const core::SuperMoveData& data() const { return data_; }
  bool connected() const { return connected_; }
  float pushSpeed() const { return pushSpeed_; }

 private:
  core::SuperMoveData data_;
  float pushSpeed_ = 0;
  engine::Vec2 direction_{};
  bool connected_ = false;
};

}  // namespace battle
