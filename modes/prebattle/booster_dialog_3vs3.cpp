/*
 * Runs the team dialog shown before a fight, with its fighter cards and team slot faces. Setup
 * restores the record it was opened with and the booster state; WalkIn then lays the dialog out by
 * game mode and sets the cost, and the difficulty buttons redo the campaign part of that. OnNext
 * checks the team, has Charge take a ticket or lives, and then either starts the fight from the
 * menus or, when a record came from a finished battle, prepares the next or repeated match and
 * returns to the main scene. Mode, difficulty and team are read from the game manager each time,
 * not kept here.
 */
#include "modes/prebattle/booster_dialog_3vs3.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "core/data/data_manager.h"
#include "core/game/map_selection.h"
#include "core/profile/current_user.h"
#include "core/tables/config_data_manager.h"
#include "core/time/life_system_task.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/templates/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "modes/common/screen_availability.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/dialogs/ui_curtain.h"
#include "shell/help/coach_marks.h"
#include "shell/localization/localize_mono.h"
#include "shell/scenes/global_gui.h"
#include "shell/scenes/scene_index.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"
#include "shell/ui/view_manager.h"

namespace modes {

namespace {

using core::GameMode;
using core::MapSelection;
using shell::AudioManager;
using shell::MenuSoundIndex;

// The two difficulty values as the game manager stores them; they also select the completion
// record in wonOnEasy and feed the life cost.
constexpr int kEasy = 0;
constexpr int kHard = 1;
constexpr float kLockOpenSeconds = 0.35f;

core::GameManager* game() {
  return core::GameManager::I();
}
core::DataManager* data() {
  return core::DataManager::I();
}
// Without a game manager the dialog behaves as in the campaign.
GameMode mode() {
  auto* gm = game();
  return gm ? gm->gameMode : GameMode::VERSUS;
}
// Defined by exclusion: a mode other than these two is treated as the campaign, with a life cost
// and difficulty buttons.
bool inCampaign() {
  return mode() != GameMode::MODE_3VS3 && mode() != GameMode::TOURNAMENT;
}
int dif() {
  auto* gm = game();
  return gm ? gm->dif() : kEasy;
}

void setActive(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
void setText(engine::Text* t, const std::string& text) {
  if (t) t->setText(text);
}
// Colours the image on the button's own object; a button without one is left as it is.
void tint(engine::Button* button, engine::Color color) {
  if (!button) return;
  if (auto* image = button->object().getComponent<engine::Image>()) image->color = color;
}

// Null for an id outside the table, which covers the -1 of an empty team slot. The pointer leads
// into the table's own records, so use it at once rather than keep it.
const core::HeroDataRecord* hero(int id) {
  const auto& table = core::ConfigDataManager::configHeroData;
  if (!table || id < 0 || static_cast<size_t>(id) >= table->records.size()) return nullptr;
  return &table->records[static_cast<size_t>(id)];
}

// Slots count from 0. The result is -1 for an unknown slot or without a manager, and callers treat
// a negative id as empty.
int teamSlot(int slot) {
  core::GameManager* gm = game();
  if (!gm) return -1;
  switch (slot) {
    case 0:
      return gm->player();
    case 1:
      return gm->player2();
    case 2:
      return gm->player3();
    default:
      return -1;
  }
}

// Asks about the selected level on Easy whatever difficulty is chosen now, since this is what
// opens Hard. Without data the answer is no.
bool wonOnEasy() {
  core::DataManager* d = data();
  return d && d->GetCompletedLevel(MapSelection::LevelSelected, kEasy, MapSelection::MapSelected);
}

float talent(core::ETalent which) {
  const auto& table = core::ConfigDataManager::configTalentData;
  return table ? table->GetTalentValue(which) : 0.0f;
}

}  // namespace

// ------------------------------------------------------------------------------ fighter card

bool SelectHeroItem::isSelected() const {
  return objSelected && objSelected->activeSelf();
}
void SelectHeroItem::OnSelectedCard() {
  setActive(objSelected, true);
}
void SelectHeroItem::UnSelectedCard() {
  setActive(objSelected, false);
}

// Does nothing until OnShow has run, which sets both the unlock state and the callback.
void SelectHeroItem::OnClick() {
  if (unlock && onClick) onClick(*this);
}

// Keeps the callback and redraws the card from the fighter's table row. A fighterIndex outside the
// table counts as locked.
void SelectHeroItem::OnShow(std::function<void(SelectHeroItem&)> callback) {
  onClick = std::move(callback);
  const core::HeroDataRecord* row = hero(fighterIndex);
  unlock = row && row->getUnlocked();
  setActive(objLock, !unlock);
  core::GameManager* gm = game();
  // The first entry of ranks picks the background and rank pictures; a missing row or an empty
  // list falls back to 0.
  const int rank = row && !row->ranks.empty() ? static_cast<int>(row->ranks.front()) : 0;
  // Gives an empty sprite name when the list has no picture for the rank, so a short list cannot
  // be read past its end.
  auto pick = [rank](const std::vector<std::string>& sprites) {
    return rank >= 0 && static_cast<size_t>(rank) < sprites.size() ? sprites[static_cast<size_t>(rank)]
                                                                   : std::string();
  };
  if (gm && imgBackground) imgBackground->sprite = pick(unlock ? gm->spritesBG1 : gm->spritesBG1_Locked);
  if (gm && imgRank) imgRank->sprite = pick(gm->spriteRanks);
  if (row && img_fighter) img_fighter->sprite = row->getSprite(false);
  // A locked card is hidden altogether, and its lock picture goes with it if that sits under the
  // same object.
  object().setActive(unlock);
}

// ------------------------------------------------------------------------------ team slot face

void TeamSlotFace::Refresh() {
  // An empty slot gives -1, so hero returns null and the name makes way for the empty marker.
  const core::HeroDataRecord* row = hero(teamSlot(slot));
  setText(txtName, row ? row->name : "");
  if (txtName) txtName->object().setActive(row != nullptr);
  setActive(objEmpty, row == nullptr);
}

// ------------------------------------------------------------------------------ set-up

std::string BoosterDialog3vs3::BoosterPercent(float fraction) {
  // The sum of float talent values lands near, not on, a round percent (22.000002).
  const double percent = std::round(static_cast<double>(fraction) * 10000.0) / 100.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", percent);
  // Two decimals are always printed, so the point stops the trimming of zeros: "22.50" becomes
  // "22.5", and "100.00" becomes "100." without losing the zeros of 100.
  std::string out = text;
  while (!out.empty() && out.back() == '0') out.pop_back();
  // A whole percent is left with a bare point, as in "22.", which goes too.
  if (!out.empty() && out.back() == '.') out.pop_back();
  return out;
}

void BoosterDialog3vs3::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  core::GameManager* gm = game();
  // A campaign opening starts on Easy, whatever was chosen before; Hard has to be picked again
  // through OnBtnDif.
  if (gm && inCampaign()) gm->setDif(kEasy);
  const int scene = engine().activeScene();
  // A record from another scene no longer applies, so it is dropped before the new one is
  // considered.
  if (scene != currentScene) {
    _paramsCache.reset();
    currentScene = scene;
  }
  if (auto record = std::dynamic_pointer_cast<BoosterDialog3vs3Params>(params))
    _paramsCache = std::move(record);
  // Without a new record the cached one is used again. That happens when the purchase dialog
  // closes and reopens this one with no record: a replay or next-level request is still known
  // afterwards.
  _params = _paramsCache;
  UpdateUI();
  setText(txtBoosterDMG, "+" + BoosterPercent(talent(core::ETalent::DMG_BOOSTER) + 0.2f) + "% DMG");
  setText(txtBoosterHp, "+" + BoosterPercent(talent(core::ETalent::HP_BOOSTER) + 0.3f) + "% HP");
  CheckPlay();
}

void BoosterDialog3vs3::UpdateUI() {
  core::GameManager* gm = game();
  if (!gm) return;
  // The order must match objButtons and objTicks, and the BoosterType index the buttons pass to
  // AdsBoost.
  const bool owned[] = {gm->BoostPower, gm->BoostHp, gm->BoostKi};
  for (size_t i = 0; i < 3; ++i) {
    if (i < objButtons.size()) setActive(objButtons[i], !owned[i]);
    if (i < objTicks.size()) setActive(objTicks[i], owned[i]);
  }
}

// One fighter in any of the three slots is enough. Only the picture changes: the button can still
// be tapped, and OnNext answers with a message when the team is empty.
void BoosterDialog3vs3::CheckPlay() {
  _canPlay = teamSlot(0) >= 0 || teamSlot(1) >= 0 || teamSlot(2) >= 0;
  if (btnPlay)
    if (auto* image = btnPlay->object().getComponent<engine::Image>())
      image->sprite = _canPlay ? sprPlayNormal : sprPlayGray;
}

void BoosterDialog3vs3::WalkIn() {
  BaseDialog::WalkIn();
  ShowRewards();
  switch (mode()) {
    case GameMode::MODE_3VS3:
      Layout(false);
      setText(txtLevel, kBossModeTitle);
      // No lives are taken in this mode; Charge takes a boss mode ticket instead.
      LifeSpend = 0;
      break;
    case GameMode::TOURNAMENT: {
      Layout(false);
      LifeSpend = 0;
      core::DataManager* d = data();
      const int round = d ? d->tournamentData.roundCurrent : -1;
      // A round outside the list leaves the title as it was.
      if (round >= 0 && round < static_cast<int>(nameRound.size())) {
        engine::Localization& texts = shell::localizationOf(engine());
        setText(txtLevel, texts.upper(texts.localize(nameRound[static_cast<size_t>(round)])));
      }
      break;
    }
    default:
      Layout(true);
      // Easy (0) costs 5 lives, Hard (1) costs 7.
      LifeSpend = dif() * 2 + 5;
      ShowCampaignTitle();
      break;
  }
  setText(txtLifeSpend, std::to_string(LifeSpend));
  // The lock animation reflects the level's completion, not the chosen difficulty, and is left
  // alone outside the campaign.
  if (inCampaign()) PlayHardLock(wonOnEasy());
  CheckButtonDif();
  // The tutorial is told last, once the layout, texts and buttons are in their final state.
  if (tutorialView) tutorialView->OnShow();
}

// The full layout uses the positions from the template. The reduced one puts the play button at x
// 0 and its text at y 0, each keeping its other coordinate, and hides the life cost, stars and
// rewards.
void BoosterDialog3vs3::Layout(bool full) {
  if (full) {
    if (rectButtonPlay) rectButtonPlay->setAnchoredPosition({posButtonPlay.x, posButtonPlay.y});
    if (rectTextPlay) rectTextPlay->setAnchoredPosition({posTextPlay.x, posTextPlay.y});
  } else {
    if (rectButtonPlay) rectButtonPlay->setAnchoredPosition({0, posButtonPlay.y});
    if (rectTextPlay) rectTextPlay->setAnchoredPosition({posTextPlay.x, 0});
  }
  if (txtLifeSpend) txtLifeSpend->object().setActive(full);
  setActive(objInfoStar, full);
  setActive(objLayoutReward, full);
  setActive(objLabelReward, full);
}

void BoosterDialog3vs3::ShowRewards() {
  core::GameManager* gm = game();
  if (!gm) return;
  const int level = MapSelection::LevelSelected, map = MapSelection::MapSelected;
  const int coins = gm->GetCoinReward(level, map);
  const int gems = gm->GetGemReward(level, map);
  const int fragments = gm->GetHeroReward(level, map);
  setText(txtRewardCoin, std::to_string(coins));
  setText(txtRewardGem, std::to_string(gems));
  setText(txtRewardHero, "x" + std::to_string(fragments));
  // Outside the campaign Layout has hidden the reward block, so the single reward objects need no
  // change.
  if (!inCampaign()) return;
  setActive(objRewardCoin, coins > 0);
  setActive(objRewardGem, gems > 0);
  setActive(objRewardHero, fragments > 0);
}

void BoosterDialog3vs3::ShowCampaignTitle() {
  setText(txtLevel, shell::localizationOf(engine()).localize("Heroes.Level") + " " +
                        std::to_string(MapSelection::MapSelected + 1) + "-" +
                        std::to_string(MapSelection::LevelSelected + 1));
}

// Shows the lock at normal size; if open is true it then grows to 1.4 times over 0.35 seconds and
// disappears.
void BoosterDialog3vs3::PlayHardLock(bool open) {
  engine::SceneObject* lock = skeletonLockHard;
  if (!lock) return;
  // An animation left from an earlier opening is ended first; otherwise it would go on scaling the
  // lock that is reset here.
  engine::tweens(engine()).kill(*lock);
  lock->transform().setLocalScale({1, 1, 1});
  lock->setActive(true);
  if (!open) return;
  engine::Handle<engine::SceneObject> handle(lock);
  // Naming the lock as target is what lets the kill above find this tween. The handle guards
  // against the object being destroyed before the animation ends.
  engine::tween::scaleLocal(*lock, 1.4f, kLockOpenSeconds).setTarget(*lock).onComplete([handle] {
    if (engine::SceneObject* o = handle.get()) o->setActive(false);
  });
}

void BoosterDialog3vs3::CheckButtonDif() {
  const bool campaign = inCampaign();
  if (btnEasy) btnEasy->object().setActive(campaign);
  if (btnHard) btnHard->object().setActive(campaign);
  // Any value other than Easy is drawn as Hard.
  const bool hard = dif() != kEasy;
  tint(btnEasy, hard ? kUnchosenTint : engine::Color::white());
  tint(btnHard, hard ? engine::Color::white() : kUnchosenTint);
  setActive(objEasySelected, !hard);
  setActive(objHardSelected, hard);
  // Stopping here keeps the cost of 0 that WalkIn set for the boss mode and the tournament.
  if (!campaign) return;
  // The cost follows the difficulty, so a switch from Easy to Hard raises it from 5 to 7 before
  // OnNext can charge it.
  LifeSpend = dif() * 2 + 5;
  setText(txtLifeSpend, std::to_string(LifeSpend));
  ShowRewards();
  setActive(objInfoStar, true);
  setActive(objLayoutReward, true);
  setActive(objLabelReward, true);
  ShowCampaignTitle();
}

void BoosterDialog3vs3::OnBtnDif(int chosen) {
  if (chosen == dif()) return;
  // Hard opens once the level is won on Easy; before that the tap is ignored.
  if (chosen == kHard && !wonOnEasy()) return;
  // The choice is stored first because CheckButtonDif reads it back from the game manager.
  if (core::GameManager* gm = game()) gm->setDif(chosen);
  CheckButtonDif();
}

// ------------------------------------------------------------------------------ buttons

bool BoosterDialog3vs3::Charge() {
  core::DataManager* d = data();
  if (!d) return false;
  switch (mode()) {
    case GameMode::MODE_3VS3:
      // Without a ticket the tap has no effect: no popup is shown from here.
      if (d->BossModeTicket() <= 0) return false;
      d->setBossModeTicket(d->BossModeTicket() - 1);
      return true;
    case GameMode::TOURNAMENT:
      // A ticket is used up if there is one; the count does not go below 0, and the match goes on
      // either way.
      if (d->TournamentTicket() >= 1) d->setTournamentTicket(d->TournamentTicket() - 1);
      return true;
    default:
      break;
  }
  // Returning to the world map starts no fight, so it costs no lives.
  if (_params && _params->isBackToWorldMap) return true;
  if (core::LifeSystemTask::LifeCurrent() < LifeSpend) {
    shell::DialogManager::Show(core::DialogIndex::PopupLife);
    return false;
  }
  const auto& user = core::CurrentUser::main();
  if (!user || !user->lifeSystem) {
    engine::log::error("[BoosterDialog3vs3] no profile to charge the lives; the fight does not start");
    return false;
  }
  user->lifeSystem->AddLife(-LifeSpend);
  return true;
}

void BoosterDialog3vs3::OnNext() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  if (tutorialView && tutorialView->isTutorialRunning) tutorialView->OnNextTutorial.raise();
  // Tested before Charge, so an empty team costs nothing.
  if (!_canPlay) {
    shell::DialogManager::Show(core::DialogIndex::MessageDialog,
                               std::make_shared<shell::MessageDialogParams>(kNoHeroMessage));
    return;
  }
  if (!Charge()) return;
  if (auto* ads = services::AdsManager::Instance()) ads->ShowIS(kInterstitialPlacement);
  // The code below still reads _params and the engine through this object, so hiding must not
  // destroy the dialog on the spot.
  shell::DialogManager::Hide(this);
  core::GameManager* gm = game();
  // A record outside the main scene means the dialog was opened after a battle. In the main scene,
  // or without a record, the fight starts through OnPlay below.
  if (_params && engine().activeScene() != shell::SceneIndex::MainScene) {
    using EType = BoosterDialogParams::EType;
    switch (_params->eType) {
      case EType::NEXT:
        if (_params->isBackToWorldMap) {
          if (gm) gm->ClearToMenu(core::ViewIndex::SelectMapView, nullptr);
        } else if (gm) {
          // The opponents for the selected level are set before the match is reset.
          gm->SetNPCThisLevel();
          gm->ResetVernusMatch();
        }
        break;
      case EType::REPLAY:
        // A replay puts back the level, map and three opponents of the fight just played, since
        // the selection may have moved on.
        MapSelection::LevelSelected = _params->PrevLevel;
        MapSelection::MapSelected = _params->PrevMap;
        if (gm) {
          gm->npc = _params->npc;
          gm->npc2 = _params->npc2;
          gm->npc3 = _params->npc3;
          gm->ResetVernusMatch();
        }
        break;
      case EType::WORLDMAP:
        // Leaves without changing the scene or resetting the popups; the dialog is already hidden.
        return;
    }
    ChangeSceneToMenus();
    if (auto* views = shell::ViewManager::I()) views->OnResetPopup();
    return;
  }
  engine::log::info("no ads");
  if (gm) gm->OnPlay();
  // The record is used up once the fight has started.
  _params.reset();
}

void BoosterDialog3vs3::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  shell::DialogManager::Hide(this);
}

void BoosterDialog3vs3::AdsBoost(int boosterType) {
  // The purchase dialog reopens this one when it closes; without it, this one stays.
  if (!DialogAvailable(core::DialogIndex::BuyBoosterDialog)) return;
  shell::DialogManager::Hide(this);
  shell::DialogManager::Show(core::DialogIndex::BuyBoosterDialog,
                             std::make_shared<BuyBoosterParams>(static_cast<BoosterType>(boosterType)));
}

void BoosterDialog3vs3::OnBtnChange(int slot) {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // Checked first, so the dialog stays open when there is no shop view to go to.
  if (!ViewAvailable(core::ViewIndex::ShopView)) return;
  const int heroId = teamSlot(slot);
  // With a record the shop is set as the view to open in the menus and the scene changes; without
  // one the view switches behind a curtain in the current scene.
  if (_params) {
    if (core::GameManager* gm = game()) gm->ClearToMenu(core::ViewIndex::ShopView, nullptr);
    ChangeSceneToMenus();
    if (auto* views = shell::ViewManager::I()) views->OnDisablePopupEndGame();
  } else {
    // The fighter and slot are captured by value and this is not, so the curtain's callback does
    // not depend on the dialog hidden just below.
    shell::StartCurtain([heroId, slot] {
      shell::ViewManager::SwitchView(core::ViewIndex::ShopView,
                                     std::make_shared<shell::ShopViewParams>(heroId, slot), nullptr);
    });
  }
  shell::DialogManager::Hide(this);
}

// The card itself is not used; a tap merely moves a running tutorial on.
void BoosterDialog3vs3::OnClickHeroCard(SelectHeroItem* /*card*/) {
  if (tutorialView && tutorialView->isTutorialRunning) tutorialView->OnNextTutorial.raise();
}

// ------------------------------------------------------------------------------ leaving a battle

void ChangeSceneToMenus() {
  auto* gui = shell::GlobalGUI::I();
  if (auto* overlay = gui ? gui->loadMainMenu.get() : nullptr) {
    overlay->ShowBackground(shell::SceneIndex::MainScene);
  } else if (auto* e = engine::Engine::current()) {
    e->loadScene(shell::SceneIndex::MainScene);
  }
}

// ------------------------------------------------------------------------------ registration

void registerBoosterDialog3vs3(engine::Engine& /*engine*/) {
  // The unlock state and the callback are not template properties, because OnShow supplies them.
  engine::registerComponentType<SelectHeroItem>("SelectHeroItem")
      .property("fighterIndex", &SelectHeroItem::fighterIndex)
      .property("img_fighter", &SelectHeroItem::img_fighter)
      .property("imgBackground", &SelectHeroItem::imgBackground)
      .property("imgRank", &SelectHeroItem::imgRank)
      .property("objLock", &SelectHeroItem::objLock)
      .property("objSelected", &SelectHeroItem::objSelected)
      .method("OnClick", &SelectHeroItem::OnClick);

  engine::registerComponentType<TeamSlotFace>("TeamSlotFace")
      .property("slot", &TeamSlotFace::slot)
      .property("txtName", &TeamSlotFace::txtName)
      .property("objEmpty", &TeamSlotFace::objEmpty);

  // LifeSpend, the play state and the records are left out here: Setup and WalkIn work them out at
  // each opening. The method names are the ones the template's buttons call.
  shell::registerDialogType<BoosterDialog3vs3>("BoosterDialog3vs3")
      .property("btnEasy", &BoosterDialog3vs3::btnEasy)
      .property("btnHard", &BoosterDialog3vs3::btnHard)
      .property("objEasySelected", &BoosterDialog3vs3::objEasySelected)
      .property("objHardSelected", &BoosterDialog3vs3::objHardSelected)
      .property("skeletonLockHard", &BoosterDialog3vs3::skeletonLockHard)
      .property("btnPlay", &BoosterDialog3vs3::btnPlay)
      .property("sprPlayNormal", &BoosterDialog3vs3::sprPlayNormal)
      .property("sprPlayGray", &BoosterDialog3vs3::sprPlayGray)
      .property("objButtons", &BoosterDialog3vs3::objButtons)
      .property("objTicks", &BoosterDialog3vs3::objTicks)
      .property("tutorialView", &BoosterDialog3vs3::tutorialView)
      .property("objStoryMode", &BoosterDialog3vs3::objStoryMode)
      .property("txtLevel", &BoosterDialog3vs3::txtLevel)
      .property("txtLifeSpend", &BoosterDialog3vs3::txtLifeSpend)
      .property("objTopUI", &BoosterDialog3vs3::objTopUI)
      .property("txtRewardCoin", &BoosterDialog3vs3::txtRewardCoin)
      .property("txtRewardGem", &BoosterDialog3vs3::txtRewardGem)
      .property("txtRewardHero", &BoosterDialog3vs3::txtRewardHero)
      .property("txtBoosterDMG", &BoosterDialog3vs3::txtBoosterDMG)
      .property("txtBoosterHp", &BoosterDialog3vs3::txtBoosterHp)
      .property("objInfoStar", &BoosterDialog3vs3::objInfoStar)
      .property("objRewardHero", &BoosterDialog3vs3::objRewardHero)
      .property("objRewardCoin", &BoosterDialog3vs3::objRewardCoin)
      .property("objRewardGem", &BoosterDialog3vs3::objRewardGem)
      .property("objLabelReward", &BoosterDialog3vs3::objLabelReward)
      .property("objLayoutReward", &BoosterDialog3vs3::objLayoutReward)
      .property("rectButtonPlay", &BoosterDialog3vs3::rectButtonPlay)
      .property("rectTextPlay", &BoosterDialog3vs3::rectTextPlay)
      .property("posButtonPlay", &BoosterDialog3vs3::posButtonPlay)
      .property("posTextPlay", &BoosterDialog3vs3::posTextPlay)
      .method("OnNext", &BoosterDialog3vs3::OnNext)
      .method("OnBack", &BoosterDialog3vs3::OnBack)
      .method("AdsBoost", &BoosterDialog3vs3::AdsBoost)
      .method("OnBtnChange", &BoosterDialog3vs3::OnBtnChange)
      .method("OnBtnDif", &BoosterDialog3vs3::OnBtnDif);
}

}  // namespace modes
