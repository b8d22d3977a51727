/*
 * Sets up the shell by calling the register function of each area in turn, all on the same engine.
 */
#include "shell/shell.h"

#include "shell/audio/register_audio.h"
#include "shell/boot/boot_game_manager.h"
#include "shell/dialogs/dialogs_register.h"
#include "shell/fx/fx_register.h"
#include "shell/help/help_views.h"
#include "shell/lives/lives_register.h"
#include "shell/localization/localize_mono.h"
#include "shell/menu/menu_view.h"
#include "shell/rewards/rewards_register.h"
#include "shell/scenes/scenes.h"
#include "shell/settings/setting_view.h"
#include "shell/ui/ui_register.h"
#include "shell/widgets/widgets_register.h"

namespace shell {

void installShell(engine::Engine& engine) {
  registerLocalization(engine);
  registerUi(engine);
  registerAudio(engine);
  // Covers the component types and ViewManager hooks only; the builders of the six scenes come
  // from registerGameScenes, which is not among these calls.
  registerScenes(engine);
  registerBoot(engine);
  registerDialogs(engine);
  registerMenu(engine);
  registerSettings(engine);
  registerHelp(engine);
  registerFx(engine);
  registerRewards(engine);
  registerLives(engine);
  registerWidgets(engine);
}

}  // namespace shell
