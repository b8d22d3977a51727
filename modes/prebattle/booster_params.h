#pragma once
// The records the pre-battle dialogs are opened with, declared apart so the result popups (which
// open the team dialog again) and the booster purchase dialog share them.
#include "engine/handle.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class SceneObject;
}

namespace modes {

/// The three boosters of the next fight: the damage, health and KI flags of core::GameManager
/// (BoostPower, BoostHp, BoostKi), in this order.
enum class BoosterType : int { DMG = 0, HP = 1, KI = 2 };

/// The single pre-battle dialog's record; the team dialog shares its EType.
class BoosterDialogParams : public shell::DialogParams {
 public:
  /// What the Fight button does inside the battle scene.
  enum class EType : int { WORLDMAP = 0, REPLAY = 1, NEXT = 2 };
};

/// The team dialog's record, built by the result popups inside the battle scene.
class BoosterDialog3vs3Params : public shell::DialogParams {
 public:
  BoosterDialogParams::EType eType = BoosterDialogParams::EType::WORLDMAP;
  /// The popup that opened the dialog; carried, not read.
  engine::Handle<engine::SceneObject> objDestroy;
  /// With NEXT: back to the world map instead of the next level, without charging lives.
  bool isBackToWorldMap = false;
  /// The enemy team of a REPLAY (-1 = empty slot).
  int npc = -1, npc2 = -1, npc3 = -1;
  /// The level and chapter a REPLAY selects again.
  int PrevLevel = 0, PrevMap = 0;
};

/// The booster purchase dialog's record: the booster it offers.
class BuyBoosterParams : public shell::DialogParams {
 public:
  BuyBoosterParams() = default;
  explicit BuyBoosterParams(BoosterType type) : boosterType(type) {}
  BoosterType boosterType = BoosterType::DMG;
};

}  // namespace modes
