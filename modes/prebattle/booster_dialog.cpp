/*
 * Runs the single pre-battle dialog and the booster purchase dialog. Setup fills the texts that
 * depend on boosters; WalkIn works out the title, rewards and life cost from the map selection and
 * game mode, and OnNext charges that cost before starting the match. The booster flags live on the
 * game manager: the purchase dialog sets one after gems are spent or a video is watched, and both
 * pre-battle dialogs read them to choose between button and tick. Closing the purchase dialog
 * leads to the team dialog, not back to the single one.
 */
#include "modes/prebattle/booster_dialog.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/profile/current_user.h"
#include "core/tables/config_data_manager.h"
#include "core/time/life_system_task.h"
#include "engine/engine.h"
#include "engine/localization/localization.h"
#include "engine/log.h"
#include "modes/common/view_helpers.h"
#include "modes/prebattle/booster_dialog_3vs3.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "services/remote/nubrix_remote.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"

namespace modes {

using core::MapSelection;
using shell::AudioManager;
using shell::MenuSoundIndex;

namespace {

// Without a loaded talent table the bonus counts as 0, leaving the boosters at their base values.
float talent(core::ETalent which) {
  const auto& table = core::ConfigDataManager::configTalentData;
  return table ? table->GetTalentValue(which) : 0.0f;
}
/// The damage and health boosters' percents, as both pre-battle dialogs show them.
std::string damagePercent() {
  // The base is 20 percent and the talent adds a fraction to it: a talent value of 0.02 gives
  // 0.22, shown as "22".
  return BoosterDialog3vs3::BoosterPercent(talent(core::ETalent::DMG_BOOSTER) + 0.2f);
}
// Same sum on a base of 30 percent, so a talent value of 0.05 shows as "35".
std::string healthPercent() {
  return BoosterDialog3vs3::BoosterPercent(talent(core::ETalent::HP_BOOSTER) + 0.3f);
}

// Upper-casing goes through the localization service, which needs a running engine; without one
// the text comes back as it was.
std::string upper(const std::string& text) {
  engine::Engine* e = engine::Engine::current();
  return e ? shell::localizationOf(*e).upper(text) : text;
}

// The live remote object decides when there is one; otherwise the static RemoteValue field does,
// where 1 means show.
bool showStartInterstitial() {
  auto* analytics = services::NubrixAnalyticsManager::instance();
  services::NubrixRemote* remote = analytics ? analytics->remote.get() : nullptr;
  return remote ? remote->SHOW_IS_START_LEVEL()
                : services::NubrixRemote::RemoteValue::SHOW_IS_START_LEVEL == 1;
}

void showIf(const engine::Handle<engine::SceneObject>& o, bool on) {
  SetActive(o, on);
}

}  // namespace

// Hands out the address of the manager's own field, so writing through it changes the booster at
// once. Null without a game manager or for a value outside the three types; callers must test it.
bool* BoosterFlag(BoosterType type) {
  core::GameManager* gm = core::GameManager::I();
  if (!gm) return nullptr;
  switch (type) {
    case BoosterType::DMG:
      return &gm->BoostPower;
    case BoosterType::HP:
      return &gm->BoostHp;
    case BoosterType::KI:
      return &gm->BoostKi;
  }
  return nullptr;
}

// ------------------------------------------------------------------------------ the single dialog

void BoosterDialog::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  const int scene = engine().activeScene();
  // A record belongs to the scene it was given in, so a scene change drops the cached one before
  // the new record is looked at.
  if (scene != currentScene) {
    _cacheParams.reset();
    currentScene = scene;
  }
  // Opening without a record, or with one of another type, leaves the cache alone and falls back
  // to the last record of this scene.
  if (auto record = std::dynamic_pointer_cast<BoosterDialogParams>(params)) _cacheParams = std::move(record);
  _params = _cacheParams;
  UpdateUI();
  SetText(txtBoosterDMG, "+" + damagePercent() + "% DMG");
  SetText(txtBoosterHp, "+" + healthPercent() + "% HP");
}

// The loop index doubles as the BoosterType value and the position in both lists. An owned booster
// shows its tick and hides its button; a missing flag counts as not owned. The size checks let a
// template supply fewer than three objects.
void BoosterDialog::UpdateUI() {
  for (int i = 0; i < 3; ++i) {
    const bool* owned = BoosterFlag(static_cast<BoosterType>(i));
    const bool has = owned && *owned;
    if (static_cast<size_t>(i) < objButtons.size()) SetActive(objButtons[static_cast<size_t>(i)], !has);
    if (static_cast<size_t>(i) < objTicks.size()) SetActive(objTicks[static_cast<size_t>(i)], has);
  }
}

// Sets LifeSpend, which OnNext later compares and charges, so the cost shown and the cost taken
// are the same number.
void BoosterDialog::WalkIn() {
  BaseDialog::WalkIn();
  core::GameManager* gm = core::GameManager::I();
  const int level = MapSelection::LevelSelected, map = MapSelection::MapSelected;
  const int coins = gm ? gm->GetCoinReward(level, map) : 0;
  const int gems = gm ? gm->GetGemReward(level, map) : 0;
  const int heroes = gm ? gm->GetHeroReward(level, map) : 0;
  SetText(txtRewardCoin, "x" + std::to_string(coins));
  SetText(txtRewardGem, "x" + std::to_string(gems));
  SetText(txtRewardHero, "x" + std::to_string(heroes));
  // VERSUS alone counts as the campaign here; any other mode, or no game manager, gets the
  // tournament layout and its fixed cost.
  const bool campaign = gm && gm->gameMode == core::GameMode::VERSUS;
  showIf(objInfoStar, campaign);
  showIf(objLayoutReward, campaign);
  if (txtLevel) txtLevel->object().setActive(campaign);
  if (txtLevelTournament) txtLevelTournament->object().setActive(!campaign);
  showIf(objLabelRewardTournament, !campaign);
  if (campaign) {
    // Reward kinds with a count of 0 are hidden rather than shown as "x0".
    showIf(objRewardCoin, coins > 0);
    showIf(objRewardGem, gems > 0);
    showIf(objRewardHero, heroes > 0);
    // Difficulty 0 costs 5 lives and difficulty 1 costs 7.
    LifeSpend = gm->dif() * 2 + 5;
    // Map and level are stored from 0 and shown from 1: map 0, level 3 reads "1-4".
    SetText(txtLevel,
            LocalizedText("Heroes.Level") + " " + std::to_string(map + 1) + "-" + std::to_string(level + 1));
  } else {
    LifeSpend = kTournamentLives;
    core::DataManager* data = core::DataManager::I();
    // The clamp keeps the index inside the four round names, so a round past the last still shows
    // the final's name.
    const int round = std::clamp(data ? data->tournamentData.roundCurrent : 0, 0, 3);
    SetText(txtLevelTournament, upper(LocalizedText(nameRound[round])));
  }
  SetText(txtLifeSpend, std::to_string(LifeSpend));
}

// The checks come before the charge, and the match starts last. With 6 lives against a cost of 7
// the life popup opens and nothing is taken; with exactly 7 the match goes on.
void BoosterDialog::OnNext() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  if (core::LifeSystemTask::LifeCurrent() < LifeSpend) {
    shell::DialogManager::Show(core::DialogIndex::PopupLife);
    return;
  }
  // Lives are taken from the profile's life system, so without one the method stops before the
  // advert and the start.
  const auto& user = core::CurrentUser::main();
  if (!user || !user->lifeSystem) {
    engine::log::error("[BoosterDialog] no profile to charge the lives; the match does not start");
    return;
  }
  user->lifeSystem->AddLife(-LifeSpend);
  if (showStartInterstitial())
    if (auto* ads = services::AdsManager::Instance()) ads->ShowIS(kInterstitialPlacement);
  shell::DialogManager::Hide(this);
  engine::log::info("no ads");
  if (core::GameManager* gm = core::GameManager::I()) gm->OnPlay();
}

void BoosterDialog::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  shell::DialogManager::Hide(this);
}

// The range check comes before the cast to BoosterType, and availability is tested before hiding,
// so this dialog does not vanish with nothing to take its place.
void BoosterDialog::AdsBoost(int type) {
  if (type < 0 || type > 2 || !DialogAvailable(core::DialogIndex::BuyBoosterDialog)) return;
  shell::DialogManager::Hide(this);
  shell::DialogManager::Show(core::DialogIndex::BuyBoosterDialog,
                             std::make_shared<BuyBoosterParams>(static_cast<BoosterType>(type)));
}

// ------------------------------------------------------------------------------ the purchase

int BuyBoosterDialog::Price() {
  core::DataManager* data = core::DataManager::I();
  return (data ? data->MapCurrent() : 0) * 10 + 50;
}

// The name completes the location string passed on when gems are spent or a video is requested,
// such as "BuyBoosterDialog_HP".
const char* BuyBoosterDialog::TypeName(BoosterType type) {
  switch (type) {
    case BoosterType::DMG:
      return "DMG";
    case BoosterType::HP:
      return "HP";
    case BoosterType::KI:
      return "KI";
  }
  return "DMG";
}

void BuyBoosterDialog::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  auto record = std::dynamic_pointer_cast<BuyBoosterParams>(params);
  // Remembered because OnGem and OnVideo refuse to act without a record; boosterType would
  // otherwise still hold an earlier or default choice.
  hasRecord_ = record != nullptr;
  if (!record) return;
  boosterType = record->boosterType;
  SetText(txtCostGem, std::to_string(Price()));
  const int index = static_cast<int>(boosterType);
  if (index < 0 || index > 2) return;  // an unknown type leaves the texts as they were
  if (static_cast<size_t>(index) < sprites.size()) SetSprite(imgIcon, sprites[static_cast<size_t>(index)]);
  switch (boosterType) {
    case BoosterType::DMG:
      SetText(txtBoosterName, upper(LocalizedText("Heroes.Damage")));
      SetText(txtBoosterDesc, LocalizedText("Other.BuyBoosterDesc1", {damagePercent() + "%"}));
      SetText(txtBoosterName2, "+" + damagePercent() + "% DMG");
      break;
    case BoosterType::HP:
      SetText(txtBoosterName, upper(LocalizedText("Other.HealthPoint")));
      SetText(txtBoosterDesc, LocalizedText("Other.BuyBoosterDesc2", {healthPercent() + "%"}));
      SetText(txtBoosterName2, "+" + healthPercent() + "% HP");
      break;
    case BoosterType::KI:
      SetText(txtBoosterName, "ENERGY");
      SetText(txtBoosterDesc, LocalizedText("Other.BuyBoosterDesc3"));
      SetText(txtBoosterName2, LocalizedText("Other.FullKi"));
      break;
  }
}

void BuyBoosterDialog::WalkIn() {
  BaseDialog::WalkIn();
  // The buttons are connected here because this type registers no methods a template could call.
  // An absent button is skipped.
  if (auto* b = btnBack.get()) b->setListener([this] { OnBack(); });
  if (auto* b = btnGem.get()) b->setListener([this] { OnGem(); });
  if (auto* b = btnVideo.get()) b->setListener([this] { OnVideo(); });
}

// Shown without a record, the team dialog falls back to the one it cached in this scene, so what
// it was opened for survives the detour through the purchase.
void BuyBoosterDialog::WalkOut() {
  BaseDialog::WalkOut();
  shell::DialogManager::Show(core::DialogIndex::BoosterDialog3vs3);
}

void BuyBoosterDialog::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  shell::DialogManager::Hide(this);
}

// Sets the flag and nothing else; payment, saving and closing are left to the callers. It must run
// before Hide, because the team dialog that opens next reads the flags to draw its ticks.
void BuyBoosterDialog::Grant() {
  if (bool* flag = BoosterFlag(boosterType)) *flag = true;
}

void BuyBoosterDialog::OnGem() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  core::DataManager* data = core::DataManager::I();
  if (!data || !hasRecord_) return;
  // The price is worked out again at the tap, not read from the label. At map 2 it is 70: 69 gems
  // bring up the message, 70 are enough.
  const int price = Price();
  if (data->diamond() < price) {
    std::string msg = LocalizedText("Heroes.NotiValue", {LocalizedText("Heroes.Gem")});
    // The localized text may hold a line break as the two characters backslash and n; each pair
    // becomes one real newline.
    for (size_t at = msg.find("\\n"); at != std::string::npos; at = msg.find("\\n", at + 1))
      msg.replace(at, 2, "\n");
    // Too few gems leave this dialog open; confirming the message leads to the shop popup on its
    // gems page.
    ShowOptionMessage(msg, "OK", [] {
      shell::DialogManager::Show(core::DialogIndex::PopupIAP, std::make_shared<shell::PopupIapParams>(
                                                                  shell::PopupIapParams::TypePopup::GEMS));
    });
    return;
  }
  data->SpendDiamond(price, std::string(kLocationPrefix) + TypeName(boosterType));
  Grant();
  shell::DialogManager::Hide(this);
}

void BuyBoosterDialog::OnVideo() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  auto* ads = services::AdsManager::Instance();
  if (!ads || !hasRecord_) return;
  // The result arrives later, when the dialog may be gone or hidden, so the callback holds a
  // handle instead of this. A failed video, a dead handle or a hidden dialog grants nothing.
  ads->ShowRewardBasedVideo(std::string(kLocationPrefix) + TypeName(boosterType),
                            [h = engine::Handle<BuyBoosterDialog>(this)](bool ok) {
                              BuyBoosterDialog* dialog = h.get();
                              if (!ok || !dialog || !dialog->isShow) return;
                              dialog->Grant();
                              // The save follows Grant, so it runs with the flag already set.
                              if (auto* data = core::DataManager::I()) data->SaveGameData();
                              shell::DialogManager::Hide(dialog);
                            });
}

// ------------------------------------------------------------------------------ registration

void registerBoosterDialogs(engine::Engine& /*engine*/) {
  auto single = shell::registerDialogType<BoosterDialog>("BoosterDialog");
  // The template delivers raw pointers while the members are handles, so the list is rebuilt by
  // assign, which also replaces any earlier contents.
  single.propertyFn<std::vector<engine::SceneObject*>>(
      "objButtons", [](BoosterDialog& d, const std::vector<engine::SceneObject*>& v) {
        d.objButtons.assign(v.begin(), v.end());
      });
  single.propertyFn<std::vector<engine::SceneObject*>>(
      "objTicks", [](BoosterDialog& d, const std::vector<engine::SceneObject*>& v) {
        d.objTicks.assign(v.begin(), v.end());
      });
  references<BoosterDialog, engine::Text>(single, {{"txtLevel", &BoosterDialog::txtLevel},
                                                   {"txtLevelTournament", &BoosterDialog::txtLevelTournament},
                                                   {"txtLifeSpend", &BoosterDialog::txtLifeSpend},
                                                   {"txtRewardCoin", &BoosterDialog::txtRewardCoin},
                                                   {"txtRewardGem", &BoosterDialog::txtRewardGem},
                                                   {"txtRewardHero", &BoosterDialog::txtRewardHero},
                                                   {"txtBoosterDMG", &BoosterDialog::txtBoosterDMG},
                                                   {"txtBoosterHp", &BoosterDialog::txtBoosterHp}});
  references<BoosterDialog, engine::SceneObject>(
      single, {{"objLabelRewardTournament", &BoosterDialog::objLabelRewardTournament},
               {"objInfoStar", &BoosterDialog::objInfoStar},
               {"objRewardHero", &BoosterDialog::objRewardHero},
               {"objRewardCoin", &BoosterDialog::objRewardCoin},
               {"objRewardGem", &BoosterDialog::objRewardGem},
               {"objLabelReward", &BoosterDialog::objLabelReward},
               {"objLayoutReward", &BoosterDialog::objLayoutReward}});
  // These names are what the template's buttons refer to; renaming one here breaks its button.
  single.method("OnNext", &BoosterDialog::OnNext)
      .method("OnBack", &BoosterDialog::OnBack)
      .method("AdsBoost", &BoosterDialog::AdsBoost);

  auto buy = shell::registerDialogType<BuyBoosterDialog>("BuyBoosterDialog");
  references<BuyBoosterDialog, engine::Text>(buy, {{"txtBoosterName", &BuyBoosterDialog::txtBoosterName},
                                                   {"txtBoosterName2", &BuyBoosterDialog::txtBoosterName2},
                                                   {"txtCostGem", &BuyBoosterDialog::txtCostGem},
                                                   {"txtBoosterDesc", &BuyBoosterDialog::txtBoosterDesc}});
  references<BuyBoosterDialog, engine::Button>(buy, {{"btnBack", &BuyBoosterDialog::btnBack},
                                                     {"btnGem", &BuyBoosterDialog::btnGem},
                                                     {"btnVideo", &BuyBoosterDialog::btnVideo}});
  references<BuyBoosterDialog, engine::Image>(buy, {{"imgIcon", &BuyBoosterDialog::imgIcon}});
  // The strings are sprite names that Setup indexes by BoosterType, so their order in the template
  // matters.
  buy.property("sprites", &BuyBoosterDialog::sprites);
}

}  // namespace modes
