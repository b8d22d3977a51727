/*
 * Gives the game modes shared steps for text, screen changes, gem rewards, the currency bar and
 * portraits. No state is kept here: the functions that need the engine or a manager look it up at
 * each call, so they can run before those exist, mostly with a plainer result. SwitchWithCurtain
 * and EndLoadingCurtain work on the same loadUIView, one starting it and the other ending it.
 */
#include "modes/common/view_helpers.h"

#include "core/data/data_manager.h"
#include "core/tables/config_data_manager.h"
#include "core/tables/config_tables.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/templates/templates.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/localization/localize_mono.h"
#include "shell/scenes/global_gui.h"
#include "shell/scenes/loading_overlays.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"
#include "shell/widgets/top_ui_menu.h"

namespace modes {

std::string LocalizedText(const std::string& key, const std::vector<std::string>& args) {
  engine::Engine* e = engine::Engine::current();
  if (!e) return key;
  return args.empty() ? shell::localizationOf(*e).localize(key)
                      : shell::localizationOf(*e).localize(key, args);
}

// The availability check comes before the curtain starts, so a missing screen leaves the player on
// the current one.
void SwitchWithCurtain(core::ViewIndex index, std::shared_ptr<core::ViewParams> params) {
  if (!ViewAvailable(index)) return;
  // The closure owns its share of params, which keeps them alive if the curtain runs it after this
  // function has returned.
  auto go = [index, params = std::move(params)] { shell::ViewManager::SwitchView(index, params, nullptr); };
  engine::Engine* e = engine::Engine::current();
  auto* gui = e ? e->findFirst<shell::GlobalGUI>() : nullptr;
  if (gui && gui->loadUIView)
    gui->loadUIView->StartoadView(go);
  else
    go();
}

void ShowOptionMessage(const std::string& msg, const std::string& option, std::function<void()> onOption) {
  auto params = std::make_shared<shell::MessageWithOptionDialogParams>();
  params->msg = msg;
  params->option = option;
  params->OnOptionButton = std::move(onOption);
  shell::DialogManager::Show(core::DialogIndex::MessageWithOptionDialog, params);
}

void EndLoadingCurtain(engine::Engine& engine) {
  if (auto* gui = engine.findFirst<shell::GlobalGUI>(); gui && gui->loadUIView)
    gui->loadUIView->EndLoadView(nullptr);
}

void FlyGems(int value, const std::string& location, const engine::RectTransform* from,
             const engine::RectTransform* to) {
  shell::DialogManager* dm = shell::DialogManager::Existing();
  if (!dm) {
    // Nothing to fly with: the gems are credited at once instead of being lost.
    if (auto* data = core::DataManager::I(); data && value > 0) data->AddDiamond(value, location);
    return;
  }
  // The icons fly in the manager's own space.
  const engine::Transform& space = dm->object().transform();
  // Both ends are turned from world positions into the manager's local space. Without a source the
  // flight starts at that space's origin; without a target it ends at vtTargetDiamond, which is
  // used unconverted and so must already be local.
  const engine::Vec3 start =
      from ? space.inverseTransformPoint(from->worldPosition()) : engine::Vec3{0, 0, 0};
  const engine::Vec3 end = to ? space.inverseTransformPoint(to->worldPosition()) : dm->vtTargetDiamond;
  dm->OnClaimDiamond(value, location, start, end, nullptr, nullptr);
}

void AddCurrencyBar(engine::SceneObject& screen, const char* afterChild) {
  // A bar already under the screen ends the call, so repeated calls don't stack bars.
  if (screen.getComponentInChildren<shell::TopUIMenu>(true)) return;
  engine::SceneObject* bar =
      engine::Templates::of(screen.engine()).instantiate(shell::TopUIMenu::kTemplate, &screen);
  engine::SceneObject* slot = screen.find(afterChild);
  // A slot at index 2 puts the bar at 3. If afterChild isn't found, the bar stays where
  // instantiate placed it.
  if (bar && slot) bar->setSiblingIndex(slot->siblingIndex() + 1);
}

std::string FighterPortrait(int fighterId) {
  return core::ConfigFighter::GetSpriteNPC(fighterId);
}

std::string HeroPortrait(int heroId) {
  const auto& heroes = core::ConfigDataManager::configHeroData;
  // heroId is a row index: with 10 records, 0 to 9 pass, while -1 and 10 take the fighter
  // portrait. The negative test must precede the cast to size_t, which would turn -1 into a huge
  // index.
  if (!heroes || heroId < 0 || heroId >= static_cast<int>(heroes->records.size()))
    return FighterPortrait(heroId);
  const std::string own = heroes->records[static_cast<size_t>(heroId)].getSprite2(false);
  engine::Engine* e = engine::Engine::current();
  // The sprite may exist under its own name or below "sprites/", but the name is returned without
  // the prefix either way.
  if (!own.empty() && e && (e->resources().exists(own) || e->resources().exists("sprites/" + own)))
    return own;
  // Rows 0.. of the fighter table are the heroes at their first rank.
  return FighterPortrait(heroId);
}

}  // namespace modes
