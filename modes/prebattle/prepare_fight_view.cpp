/*
 * Runs the VS screen ahead of a battle: it shows both teams as animated fighters, holds for a
 * moment, then moves on to the battle scene. Setup hides the slots, and WalkedIn starts the Effect
 * routine, which waits, fills the slots, waits again and enters the battle. The fighter ids come
 * from the game manager; each id is turned into a Fighter record through the hero table or the
 * enemy table, and VsSlot::Fill puts that record on screen. Slots start hidden and only a
 * successful Fill shows one, so a missing fighter leaves a gap and does not stop the sequence.
 */
#include "modes/prebattle/prepare_fight_view.h"

#include <string_view>

#include "battle/fx/fighter_effects.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/tables/config_data_manager.h"
#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "shell/audio/audio_manager.h"
#include "shell/scenes/global_gui.h"
#include "shell/scenes/loading_overlays.h"
#include "shell/scenes/scene_index.h"
#include "shell/ui/ui_register.h"
#include "shell/ui/view_manager.h"
#include "shell/widgets/small_widgets.h"

namespace modes {

namespace {

struct Fighter {
  std::string path, skin, name;
  int rank = 0;
};

/// A player fighter's art: its hero row's skin and current rank.
bool playerFighter(int id, Fighter& out) {
  // The id is both the row index and the last part of the skeleton path, so table order and asset
  // names must stay in step. An id outside the table returns false and leaves `out` untouched.
  const auto& table = core::ConfigDataManager::configHeroData;
  if (!table || id < 0 || static_cast<size_t>(id) >= table->records.size()) return false;
  const core::HeroDataRecord& row = table->records[static_cast<size_t>(id)];
  out = {PrepareFightView::kPlayersPath + std::to_string(id), row.getSkin(), row.name,
         static_cast<int>(row.getRank())};
  return true;
}

/// The table marks its enemy-only rows with the words "ENEMY" and "BOSS"; the player sees the rest.
std::string shownName(std::string name) {
  // Matching is case-sensitive and ignores word limits. "ENEMY KAI BOSS" loses "ENEMY " and
  // becomes "KAI BOSS", then "KAI ", and the trailing trim gives "KAI". A name made only of marks
  // ends up empty.
  for (const std::string_view mark : {"ENEMY", "BOSS"})
    for (size_t at; (at = name.find(mark)) != std::string::npos;) {
      size_t end = at + mark.size();
      while (end < name.size() && name[end] == ' ') ++end;
      name.erase(at, end - at);
    }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

/// An enemy's art: its row of the enemy fighter table.
bool enemyFighter(int id, Fighter& out) {
  // Enemy ids index their own table, so the same number names different fighters on the two sides.
  const auto& table = core::ConfigDataManager::configFighterNPC;
  if (!table || id < 0 || static_cast<size_t>(id) >= table->records.size()) return false;
  const core::ConfigFighterRecord& row = table->records[static_cast<size_t>(id)];
  out = {PrepareFightView::kEnemiesPath + std::to_string(id), row.skin_name, shownName(row.name_show),
         static_cast<int>(row.rank)};
  return true;
}

}  // namespace

void VsSlot::SetActive(bool on) {
  if (objChar) objChar->setActive(on);
}

// Returns false before the slot is switched on, so a slot whose skeleton cannot be set stays as it
// was.
bool VsSlot::Fill(const std::string& skeletonPath, const std::string& skin, int rank,
                  const std::string& name) {
  if (!ravenetChar || !engine().resources().exists(skeletonPath) ||
      !ravenetChar->setSkeletonDataAsset(skeletonPath))
    return false;
  SetActive(true);
  const engine::SkeletonData* data = ravenetChar->skeletonData();
  // A skin the skeleton lacks falls back to its default skin. Skin and starting animation are set
  // ahead of initialize, and idle is started afterwards, only if the skeleton has it.
  ravenetChar->setInitialSkin(data && data->hasSkin(skin) ? skin
                                                          : (data ? data->defaultSkin : std::string()));
  ravenetChar->setStartingAnimation("", false);
  ravenetChar->initialize(true);
  if (ravenetChar->hasAnimation(PrepareFightView::kIdle))
    ravenetChar->state().setAnimation(0, PrepareFightView::kIdle, true);
  if (fxHero) fxHero->OnShow(static_cast<core::ERank>(rank));
  if (txtName) txtName->setText(name);
  return true;
}

void PrepareFightView::Setup(std::shared_ptr<core::ViewParams> params) {
  View::Setup(std::move(params));
  const core::GameManager* gm = core::GameManager::I();
  isBoss = gm && gm->isLevelBoss(core::MapSelection::LevelSelected);
  for (auto* side : {&p1UIs, &p2UIs})
    for (VsSlot* slot : *side)
      if (slot) slot->SetActive(false);
}

bool PrepareFightView::PreWalkIn() {
  // The menus' 2D backdrops, where the main scene has them; the screen draws its own otherwise.
  if (auto* backdrop = shell::UI2DManager::I(); backdrop && !backdrop->UIList.empty())
    backdrop->ShowUI(shell::UI2DManager::UI2D::ARCADE);
  return View::PreWalkIn();
}

void PrepareFightView::WalkedIn() {
  View::WalkedIn();
  // Read again just before Effect starts, because the routine passes isBoss to the backdrop.
  const core::GameManager* gm = core::GameManager::I();
  isBoss = gm && gm->isLevelBoss(core::MapSelection::LevelSelected);
  shell::AudioManager::PlayMusic(shell::MusicIndex::PREPARE);
  startRoutine(Effect());
}

void PrepareFightView::WalkedOut() {
  shell::AudioManager::StopMusic();
}

// The hold is counted from the fill, so the battle is entered kFillDelay + kHoldSeconds after the
// start.
engine::Routine PrepareFightView::Effect() {
  if (auto* backdrop = shell::UI2DManager::I(); backdrop && (backdrop->ravenetVS || backdrop->ravenetBoss))
    backdrop->PlayVS(isBoss);
  co_await engine::wait::seconds(kFillDelay);
  FillSlots();
  co_await engine::wait::seconds(kHoldSeconds);
  EnterBattle();
}

void PrepareFightView::FillSlots() {
  const core::GameManager* gm = core::GameManager::I();
  if (!gm) return;
  // PvP is one against one: -1 in the second and third places makes the fill loop skip them.
  const bool pvp = gm->gameMode == core::GameMode::PVP;
  const int players[] = {gm->player(), pvp ? -1 : gm->player2(), pvp ? -1 : gm->player3()};
  const int enemies[] = {gm->npc, pvp ? -1 : gm->npc2, pvp ? -1 : gm->npc3};
  auto fill = [](const std::vector<VsSlot*>& slots, const int(&ids)[3], bool (*art)(int, Fighter&)) {
    // Ids keep their positions: {4, -1, 7} fills slots 0 and 2 and leaves slot 1 hidden.
    for (size_t i = 0; i < 3 && i < slots.size(); ++i) {
      Fighter f;
      // An id without art leaves its slot empty; the others still fill.
      if (!slots[i] || ids[i] < 0 || !art(ids[i], f)) continue;
      if (!slots[i]->Fill(f.path, f.skin, f.rank, f.name))
        engine::log::warning("[PrepareFightView] no skeleton '" + f.path + "' for slot " + std::to_string(i));
    }
  };
  fill(p1UIs, players, playerFighter);
  fill(p2UIs, enemies, enemyFighter);
}

void PrepareFightView::EnterBattle() {
  auto* gui = shell::GlobalGUI::I();
  if (gui && gui->loadBattle) {
    // The loader gets the switch to EmptyView as a callback; the fallback below makes that switch
    // itself before loading the scene.
    gui->loadBattle->EnterBattle([] { shell::ViewManager::SwitchView(core::ViewIndex::EmptyView); });
    return;
  }
  engine::log::warning("[PrepareFightView] no battle loader: loading the battle scene directly");
  shell::ViewManager::SwitchView(core::ViewIndex::EmptyView);
  engine().loadScene(shell::SceneIndex::Battle3vs3);
}

void registerPrepareFightView(engine::Engine& /*engine*/) {
  engine::registerComponentType<VsSlot>("VsSlot")
      .property("objChar", &VsSlot::objChar)
      .property("ravenetChar", &VsSlot::ravenetChar)
      .property("fxHero", &VsSlot::fxHero)
      .property("txtName", &VsSlot::txtName);
  shell::registerViewType<PrepareFightView>("PrepareFightView")
      .property("p1UIs", &PrepareFightView::p1UIs)
      .property("p2UIs", &PrepareFightView::p2UIs);
}

}  // namespace modes
