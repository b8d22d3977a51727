// How much HP a hit costs each side, case by case.
#include "battle/fighter/damage.h"

#include <gtest/gtest.h>

#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"

namespace {

using battle::damage::Context;

// Runs one hit through the two loss functions, playerLoss and npcLoss, under different battle
// contexts. The constructor pins the global state behind the formulas (hero table, game mode,
// selected map and level), so the expected losses can be written as plain numbers. Each table row
// then names only the circumstances it is about.
class DamageRules : public ::testing::Test {
 protected:
  DamageRules() {
    core::ConfigDataManager::configHeroData = std::make_shared<core::ConfigHeroData>();
    core::GameManager::I()->gameMode = core::GameMode::VERSUS;
    core::MapSelection::MapSelected = 0;
    core::MapSelection::LevelSelected = 0;
    hit.dame = 100;  // the NPC's campaign damage at n 0 is 100, the hero's at level 10 is 450
  }
  // The config tables are static and outlive the fixture, so they are cleared here to keep this
  // hero table out of later tests.
  ~DamageRules() override { core::ConfigDataManager::Clear(); }
  engine::Engine engine;
  core::HitData hit;
};

TEST_F(DamageRules, ThePlayersLossIsTheEnemyFormulaATenthOnGuardAndNothingOutsideTheFight) {
  // The clean row never sets fighting yet takes the full loss, so the rows rely on that field
  // being true by default.
  const struct {
    Context c;
    int loss;
    const char* why;
  } cases[] = {
      {{.hp = 1000, .maxHP = 1000}, 100, "clean"},
      {{.isBlock = true, .hp = 1000, .maxHP = 1000}, 10, "guarded: a tenth"},
      {{.training = true, .hp = 1000, .maxHP = 1000}, 0, "training"},
      {{.fighting = false, .hp = 1000, .maxHP = 1000}, 0, "outside the fighting phase"},
      {{.tutorial = true, .hp = 499, .maxHP = 1000}, 0, "tutorial below half"},
      {{.tutorial = true, .hp = 500, .maxHP = 1001}, 100, "tutorial at half (integer halving)"},
  };
  for (const auto& c : cases) EXPECT_EQ(battle::damage::playerLoss(hit, c.c), c.loss) << c.why;
  // A tenth of so small a hit would truncate to 0, so this reaches the minimum of 1.
  hit.dame = 1;
  EXPECT_EQ(battle::damage::playerLoss(hit, {.isBlock = true, .hp = 1, .maxHP = 1}), 1) << "never below 1";
}

TEST_F(DamageRules, TheNpcsLossIsTheHeroFormulaWithTheBoosterAndTheTrainingDivisor) {
  // Booster row: 450 * (0.3 + 1.2) = 675. Unlike the player's loss, a training loss has no minimum
  // of 1, so a guarded hit at level 0 may vanish entirely.
  const struct {
    Context c;
    int loss;
    const char* why;
  } cases[] = {
      {{.playerLevel = 10}, 450, "clean"},
      {{.isBlock = true, .playerLevel = 10}, 45, "guarded"},
      {{.boosterPower = true, .dmgBoosterTalent = 0.3f, .playerLevel = 10}, 675, "booster: x (talent + 1.2)"},
      {{.training = true, .rankPlayerTest = 1, .playerLevel = 10}, 90, "training: 450 div 5"},
      {{.isBlock = true, .training = true, .rankPlayerTest = 10, .playerLevel = 0},
       0,
       "training may come to 0"},
      {{.training = true, .tutorial = true, .playerLevel = 10}, 0, "the tutorial's training NPC"},
      {{.fighting = false, .playerLevel = 10}, 450, "the NPC has no fighting-phase rule"},
  };
  for (const auto& c : cases) EXPECT_EQ(battle::damage::npcLoss(hit, c.c), c.loss) << c.why;
}

}  // namespace
