/*
 * Connects the leaderboard to the engine and to the boot sequence. Registration ties template
 * component and property names to the classes' members and stores InitLeaderBoard as a boot hook.
 * When the hook runs, it finds or builds the manager and passes the next boot step on, so that
 * step runs after the board is loaded. Registration has to come before the template is
 * instantiated, or its component names would be unknown.
 */
#include "modes/leaderboard/leaderboard_register.h"

#include "engine/log.h"
#include "engine/templates/registry.h"
#include "engine/templates/templates.h"
#include "modes/common/view_helpers.h"
#include "modes/leaderboard/flag_manager.h"
#include "modes/leaderboard/flb_item.h"
#include "modes/leaderboard/leaderboard_manager.h"
#include "shell/boot/boot_game_manager.h"

namespace modes {

void InitLeaderBoard(std::function<void()> next) {
  engine::Engine* e = engine::Engine::current();
  // A manager already in the scene is preferred, so a second one is not built from the template.
  FLeaderBoardManager* board = e ? e->findFirst<FLeaderBoardManager>() : nullptr;
  if (!board && e) {
    engine::SceneObject* built = engine::Templates::of(*e).instantiate(FLeaderBoardManager::kTemplate);
    board = built ? built->getComponent<FLeaderBoardManager>() : nullptr;
    if (!board)
      engine::log::error(
          "[FLeaderBoardManager] the leaderboard template is missing; built-in values are used");
  }
  // Reached with no manager when there is no engine or the template gave none; the singleton
  // accessor is the last resort.
  if (!board) board = FLeaderBoardManager::I();
  // Without a manager, or with one already initialised, the next step still runs, so the boot
  // chain does not stall and stored data is not loaded twice.
  if (!board || board->isInit()) {
    if (next) next();
    return;
  }
  // Init calls next itself once everything is loaded, so it must not be called here as well.
  board->Init(std::move(next));
}

void registerLeaderBoard(engine::Engine& /*engine*/) {
  // These strings are the names templates use, so renaming one means changing the templates too.
  engine::registerComponentType<FlagManager>("FlagManager").property("url", &FlagManager::url);
  engine::registerComponentType<FLeaderBoardManager>("FLeaderBoardManager")
      .property("initScoreMin", &FLeaderBoardManager::initScoreMin)
      .property("initScoreMax", &FLeaderBoardManager::initScoreMax);

  auto item = engine::registerComponentType<FLBItem>("FLBItem");
  // The types are spelled out because the compiler cannot deduce the component type from nested
  // braces. Each call handles one such type, hence separate calls for images and texts.
  references<FLBItem, engine::Image>(item, {{"imgBg", &FLBItem::imgBg},
                                            {"imgRank", &FLBItem::imgRank},
                                            {"imgFlag", &FLBItem::imgFlag},
                                            {"imgIcon", &FLBItem::imgIcon}});
  references<FLBItem, engine::Text>(
      item,
      {{"txtRank", &FLBItem::txtRank}, {"txtScore", &FLBItem::txtScore}, {"txtName", &FLBItem::txtName}});
  item.property("sttBgs", &FLBItem::sttBgs)
      .property("bgSprites", &FLBItem::bgSprites)
      .property("bgSpriteDF", &FLBItem::bgSpriteDF);
  item.property("sizeH", &FLBItem::sizeH);

  auto card = engine::registerComponentType<PVPPlayerInfo>("PVPPlayerInfo");
  references<PVPPlayerInfo, engine::Image>(
      card, {{"imgIcon", &PVPPlayerInfo::imgIcon}, {"imgFlag", &PVPPlayerInfo::imgFlag}});
  references<PVPPlayerInfo, engine::Text>(card, {{"txtName", &PVPPlayerInfo::txtName},
                                                 {"txtPvpPoint", &PVPPlayerInfo::txtPvpPoint},
                                                 {"txtRank", &PVPPlayerInfo::txtRank}});

  // Only the function is stored here; nothing is built or loaded until the hook is called.
  shell::BootGameManager::leaderBoardInit = InitLeaderBoard;
}

}  // namespace modes
