// Every game component type (shell, battle, modes, heroes, shop) is registered before any test runs, so tests
// that build asset templates (the engine's own template test included) know the shell's types.
#include <gtest/gtest.h>

#include "battle/battle.h"
#include "engine/engine.h"
#include "heroes/heroes.h"
#include "modes/modes.h"
#include "shell/shell.h"
#include "shop/shop.h"

namespace {

class ShellTypes : public ::testing::Environment {
 public:
  void SetUp() override {
    engine::Engine e;
    shell::installShell(e);
    battle::installBattle(e);
    modes::installModes(e);
    heroes::installHeroes(e);
    shop::installShop(e);
  }
};

const auto* const kShellTypes = ::testing::AddGlobalTestEnvironment(new ShellTypes);

}  // namespace
