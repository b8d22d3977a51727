/*
 * Runs the daily missions tab: mission rows, the medal bar with its milestones, and both kinds of
 * claim. LoadDailyTaskData is the common refresh, reached on enabling, from the data manager's
 * quest event, on a language change and when a medal lands. A claim saves its medals at once, but
 * medalsInFlight_ holds them back from the bar until the flight ends, so the saved count and the
 * shown count differ for a while. Rows must be set up before a refresh, since the refresh covers
 * only rows that exist. Row i and record i share one index, and sorting changes only the scene
 * order.
 */
#include "shop/quests/daily_task_panel.h"

#include <algorithm>
#include <optional>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/templates/templates.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/audio/audio_manager.h"
#include "shell/fx/fx_clamp_item.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"
#include "shop/common/owed_delivery.h"
#include "shop/common/tab_toggles.h"
#include "shop/quests/quest_go.h"

namespace shop::quests {

namespace {

using Kind = shell::OwedRewards::Kind;

// This helper and setText accept null because a template may leave a field unbound; that part of
// the row or panel is then skipped.
void setActive(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

void setText(engine::Text* t, const std::string& s) {
  if (t) t->setText(s);
}

std::string caption(engine::Engine& engine, const char* key) {
  return shell::LocalizeMono::Format(shell::localizationOf(engine), key, shell::LocalizeMono::TypeText::ABC,
                                     false);
}

const std::vector<core::GiftItem>& milestoneRewards() {
  static const std::vector<core::GiftItem> none;
  const auto& table = core::ConfigDataManager::configDailyMission;
  return table ? table->dailyTaskRewards : none;
}

// One preference per milestone, the prefix followed by its index, so milestone 2 ends in "2". A
// stored 1 means claimed; a missing key reads as 0, unclaimed.
std::string milestoneKey(int i) {
  return std::string(kMilestoneKey) + std::to_string(i);
}

}  // namespace

// ------------------------------------------------------------------------------ a row

RowLook RowLook::Of(engine::Engine& engine, std::string spriteDefault, std::string spriteDoing,
                    std::string spriteCollect) {
  // The values are matched to RowLook's fields by position: three captions, then the art for
  // claimed, in progress and collect. All six are strings, so a swapped pair would still compile
  // and show the wrong look.
  return {caption(engine, "Quest.Completed"), caption(engine, "Heroes.Go"), caption(engine, "Chest.Collect"),
          std::move(spriteDefault),           std::move(spriteDoing),       std::move(spriteCollect)};
}

// `go` matters only for a row in progress. A claimed row keeps its button visible but not
// pressable, and a claimable row always shows a pressable one. An empty sprite name leaves the
// button's present art in place.
void DailyTaskItem::ShowState(RowState state, const RowLook& look, bool go) {
  const bool claimed = state == RowState::Claimed, doing = state == RowState::Doing;
  setText(LBL_CLAIM, claimed ? look.completed : doing ? look.go : look.collect);
  const std::string& sprite = claimed ? look.spriteDefault : doing ? look.spriteDoing : look.spriteCollect;
  if (imgButton && !sprite.empty()) imgButton->sprite = sprite;
  if (BTN_CLAIM) {
    BTN_CLAIM->interactable = state != RowState::Claimed;
    BTN_CLAIM->object().setActive(state != RowState::Doing || go);
  }
}

// ------------------------------------------------------------------------------ the tab

const std::vector<MissionRecord>& DailyTaskPanel::Records() {
  static const std::vector<MissionRecord> none;
  const auto& table = core::ConfigDataManager::configDailyMission;
  return table ? table->records : none;
}

void DailyTaskPanel::SetupRows() {
  if (isSetup) return;
  // Set before the loop, so later calls return at once and neither add rows nor set the listeners
  // again, even after a template failure.
  isSetup = true;
  engine::SceneObject* parent = tfParent ? tfParent : &object();
  const auto& records = Records();
  for (size_t i = 0; i < records.size(); ++i) {
    engine::SceneObject* row = engine::Templates::of(engine()).instantiate(rowTemplate, parent);
    auto* item = row ? row->getComponent<DailyTaskItem>() : nullptr;
    if (!item) {
      engine::log::error("[DailyTaskPanel] the row template " + rowTemplate + " has no DailyTaskItem");
      // Ends the loop so that no gap appears: dailyTaskList[i] has to stay the row of records[i].
      // Later code limits itself to the rows that were made.
      break;
    }
    row->setName("Task" + std::to_string(i));
    if (item->img_Reward) item->img_Reward->sprite = sprite_Medal;
    if (item->BTN_CLAIM)
      item->BTN_CLAIM->setListener([h = engine::Handle<DailyTaskPanel>(this), i] {
        if (auto* p = h.get()) p->OnClaim(static_cast<int>(i));
      });
    dailyTaskList.push_back(item);
  }
  // Descriptions are written only by Localize, not by LoadDailyTaskData, so new rows need this
  // call to get their text.
  Localize();
}

// The mission's target is passed as the argument of the localized text. Both sizes bound the loop
// because there may be fewer rows than records.
void DailyTaskPanel::Localize() {
  engine::Localization& loc = shell::localizationOf(engine());
  const auto& records = Records();
  for (size_t i = 0; i < dailyTaskList.size() && i < records.size(); ++i)
    setText(dailyTaskList[i]->LBL_TASK_DESCRIPTION,
            loc.localize(records[i].desciption, {std::to_string(records[i].target)}));
}

// The rows are made first even if the tab has never been enabled. With an empty dailyTaskList the
// refresh would look at no mission and answer false whatever the saved progress.
bool DailyTaskPanel::ReCheckDailyTask() {
  SetupRows();
  return LoadDailyTaskData();
}

bool DailyTaskPanel::LoadDailyTaskData() {
  core::DataManager* data = core::DataManager::I();
  if (!data || !data->saveData) return false;
  // Comes before the row loop and does not depend on it, so the bar and milestones are refreshed
  // even when there are no rows.
  OnShowProgressToday();
  const auto& records = Records();
  const size_t count = std::min(records.size(), dailyTaskList.size());
  std::vector<MissionRow> rows;
  bool claimable = false;
  const RowLook look = RowLook::Of(engine(), spriteButtonDefault, spriteButtonDoing, spriteButtonCollect);
  for (size_t i = 0; i < count; ++i) {
    const MissionRecord& record = records[i];
    const MissionRow row =
        MissionRowOf(record, data->GetDailyMission(static_cast<int>(record.idMission)), data->MapCurrent());
    rows.push_back(row);
    DailyTaskItem& item = *dailyTaskList[i];
    setText(item.LBL_REWARD, row.rewardText);
    setText(item.LBL_MEDAL, "x" + std::to_string(row.medals));
    setText(item.LBL_TASK_PROGRESS, row.progress);
    if (item.imgProgress) item.imgProgress->setFillAmount(row.fill);
    if (item.imgCurrency) {
      const bool coins = record.reward_type == core::CurrencyType::ZENIE;
      const bool gems = record.reward_type == core::CurrencyType::GEM;
      item.imgCurrency->object().setActive(coins || gems);
      item.imgCurrency->sprite = coins ? spriteCoin : spriteGem;
    }
    item.ShowState(row.state, look, HasGoTarget(record.eView, GoTable::Daily));
    claimable = claimable || row.state == RowState::Collect;
  }
  // The records are cut to `count` so that they pair one to one with `rows`. The result lists row
  // indices by display place: a first entry of 3 moves row 3 to the top, while dailyTaskList
  // itself keeps table order for the button indices.
  const std::vector<int> order =
      MissionOrder({records.begin(), records.begin() + static_cast<long>(count)}, rows);
  for (size_t k = 0; k < order.size(); ++k)
    dailyTaskList[static_cast<size_t>(order[k])]->object().setSiblingIndex(static_cast<int>(k));
  return claimable;
}

// Draws the bar from the saved medals less those still flying: with 40 saved and 10 in flight it
// shows 30. The result is held at 0 for the case where the saved count is the smaller one. The
// milestone icons and pulses use the same reduced number, so they light up together with the bar.
void DailyTaskPanel::OnShowProgressToday() {
  core::DataManager* data = core::DataManager::I();
  if (!data) return;
  // A medal on its way shows on the bar when it lands (it is already saved).
  const int medals = std::max(0, data->battlePassData.dailyProgress - medalsInFlight_);
  setText(txtProgress, MedalText(medals));
  if (imgProgress) {
    // Refreshes can follow each other faster than the bar's half second. The old tween is ended
    // first so that two of them never drive the same fill.
    engine::tweens(engine()).kill(*imgProgress);
    engine::tween::fillAmount(*imgProgress, MedalFill(medals), kBarSeconds);
  }
  engine::Preferences& prefs = engine().prefs();
  inviting_.assign(kMilestones, false);
  for (int i = 0; i < kMilestones; ++i) {
    const size_t k = static_cast<size_t>(i);
    const bool reached = MilestoneReached(i, medals);
    const bool claimed = prefs.getInt(milestoneKey(i), 0) == 1;
    inviting_[k] = reached && !claimed;
    if (k < animRewardProgress.size() && animRewardProgress[k]) {
      engine::SceneObject& pulse = *animRewardProgress[k];
      // The endless pulse is started only when the object goes from inactive to active. Without
      // this check each refresh would add another looping tween to the same object.
      const bool wasOn = pulse.activeSelf();
      pulse.setActive(inviting_[k]);
      if (inviting_[k] && !wasOn)
        engine::tween::scaleLocal(pulse, 1.15f, 0.5).setLoops(-1, engine::LoopType::Yoyo);
      if (!inviting_[k]) engine::tween::kill(pulse);
    }
    if (k < objProgressComplete.size()) setActive(objProgressComplete[k], claimed);
    if (k < imgIconProgress.size() && imgIconProgress[k]) {
      // The art follows whether the milestone is reached, claimed or not; the claimed mark is the
      // separate object set above. The size checks allow templates that bind fewer than
      // kMilestones entries.
      const auto& sprites = reached ? spriteIconProgressComplete : spriteIconProgressDefault;
      if (k < sprites.size()) imgIconProgress[k]->sprite = sprites[k];
    }
  }
}

// Pays a milestone that is reached and unclaimed; for any other valid index it shows a tooltip
// with the gift instead. The order is mark, reserve, save, refresh, dialog.
void DailyTaskPanel::OnGetRewardProgress(int idReward) {
  core::DataManager* data = core::DataManager::I();
  const auto& rewards = milestoneRewards();
  // The index comes from a template's button: only the five milestones are known.
  if (!data || idReward < 0 || idReward >= kMilestones || static_cast<size_t>(idReward) >= rewards.size()) {
    engine::log::error("[DailyTaskPanel] no milestone " + std::to_string(idReward));
    return;
  }
  const core::GiftItem& gift = rewards[static_cast<size_t>(idReward)];
  engine::Preferences& prefs = engine().prefs();
  // The full saved count, without taking off medals in flight. A milestone can therefore be
  // claimed as soon as its medals are saved, a moment before the bar shows it as reached.
  const int medals = data->battlePassData.dailyProgress;
  if (!MilestoneReached(idReward, medals) || prefs.getInt(milestoneKey(idReward), 0) == 1) {
    if (auto* manager = shell::DialogManager::Existing()) {
      const size_t k = static_cast<size_t>(idReward);
      // The tooltip sits at the milestone's icon, or at the panel itself when no icon is bound.
      engine::SceneObject* at =
          k < imgIconProgress.size() && imgIconProgress[k] ? &imgIconProgress[k]->object() : &object();
      manager->ShowToolTipItem(at->transform().position(), gift, nullptr, kTooltipSeconds);
    }
    return;
  }
  // Set before the reward is reserved, so that the single save below covers both the mark and the
  // debt. Saving between the two could leave a milestone marked without its reward, or the
  // reverse.
  prefs.setInt(milestoneKey(idReward), 1);
  Reward reward;
  bool pays = true;
  switch (gift.itemType) {
    case core::CurrencyType::STONE: {
      const core::GameManager* gm = core::GameManager::I();
      // A negative level asks for a random common stone, or tier 0 when there is no game manager.
      // Other levels are capped at 6, so a level of 9 gives tier 6.
      const int tier = gift.itemLevel < 0 ? (gm ? gm->RandomStoneCommon() : 0) : std::min(gift.itemLevel, 6);
      reward = {Kind::Stone, gift.value, tier};
      break;
    }
    case core::CurrencyType::GEM:
      // Gems pay the fixed kMilestoneGems, so the amount does not follow gift.value as it does for
      // stones and coins.
      reward = {Kind::Gem, kMilestoneGems, 0};
      break;
    case core::CurrencyType::ZENIE:
      reward = {Kind::Coin, gift.value, 0};
      break;
    default:
      pays = false;
      break;  // the milestone stays claimed with nothing paid
  }
  const int owed = pays ? Reserve(engine(), kLocation, {reward}) : 0;
  if (!prefs.save()) engine::log::error("[DailyTaskPanel] the milestone claim could not be made durable");
  // Refreshes before the dialog opens, so the claimed mark is already shown and the pulse stopped
  // behind it.
  OnShowProgressToday();
  if (pays) ShowItemReceived(reward, true, kLocation, owed);
}

// Sorts a press into three cases: unclaimed and below the target goes to the mission's screen,
// already claimed only plays a sound, and the rest is a claim. The index is checked against the
// rows as well as the records because the row is used later as the start of the medal's flight.
void DailyTaskPanel::OnClaim(int taskIndex) {
  core::DataManager* data = core::DataManager::I();
  const auto& records = Records();
  if (!data || taskIndex < 0 ||
      static_cast<size_t>(taskIndex) >= std::min(records.size(), dailyTaskList.size()))
    return;
  const MissionRecord& record = records[static_cast<size_t>(taskIndex)];
  const DailyTaskItem& row = *dailyTaskList[static_cast<size_t>(taskIndex)];
  const int type = static_cast<int>(record.idMission);
  const core::DailyTaskData task = data->GetDailyMission(type);
  if (!task.isClaimed && task.number < record.target) {
    shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
    Go(engine(), record.eView, GoTable::Daily);
    return;
  }
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CHOOSE);
  if (task.isClaimed) return;
  const MissionRow view = MissionRowOf(record, task, data->MapCurrent());
  std::optional<Reward> reward;
  if (record.reward_type == core::CurrencyType::GEM) reward = Reward{Kind::Gem, view.payout, 0};
  if (record.reward_type == core::CurrencyType::ZENIE) reward = Reward{Kind::Coin, view.payout, 0};
  // Everything the claim gives goes into its one save: the currency owed, the count of claims,
  // the claimed mark and the medals.
  const int owed = reward ? Reserve(engine(), kLocation, {*reward}) : 0;
  engine::Preferences& prefs = engine().prefs();
  prefs.setInt(kMissionsClaimedKey, prefs.getInt(kMissionsClaimedKey, 0) + 1);
  // Raised before the medals are saved, so a refresh that runs in between does not show them
  // early. For example, 20 saved medals and a claim of 10 give 30 saved and 10 in flight, and the
  // bar stays at 20 until the landing.
  medalsInFlight_ += std::max(0, view.medals);
  data->ClaimedDailyMission(type, view.medals);
  if (reward) ShowItemReceived(*reward, true, kLocation, owed);
  // OnClaim does not reload the rows itself; the landing callback in FlyMedal does, with or
  // without an animation.
  FlyMedal(row, view.medals);
}

// Plays the medal's flight and then lets its medals count on the bar. The payment is already
// saved, so nothing here affects what the player owns. The landing step must run on every path, or
// medalsInFlight_ would keep the bar too low.
void DailyTaskPanel::FlyMedal(const DailyTaskItem& row, int medals) {
  auto landed = [h = engine::Handle<DailyTaskPanel>(this), medals] {
    if (auto* p = h.get()) {
      // Takes off the amount OnClaim added, with the same floor of 0 for a negative count. Several
      // medals can be in flight, so each landing removes only its own share.
      p->medalsInFlight_ = std::max(0, p->medalsInFlight_ - std::max(0, medals));
      p->LoadDailyTaskData();
    }
  };
  shell::ViewManager* views = shell::ViewManager::Existing();
  engine::SceneObject* anchor = views ? views->tfMedal.get() : nullptr;
  engine::SceneObject* fx =
      views ? engine::Templates::of(engine()).instantiate(fxClaimMedal, &views->object()) : nullptr;
  auto* flight = fx ? fx->getComponent<shell::Fx_ClampItem>() : nullptr;
  // Without an anchor or a usable effect there is no flight: a half-built effect is destroyed and
  // the landing happens at once.
  if (!anchor || !flight) {
    if (fx) engine().destroy(fx);
    landed();
    return;
  }
  // The shared anchor is moved onto this panel's target first, because the end point below is read
  // from the anchor.
  if (tfMedal) anchor->transform().setPosition(tfMedal->transform().position());
  const engine::Vec3 from =
      row.img_Reward ? row.img_Reward->object().transform().position() : row.object().transform().position();
  // The end point is converted to the local space of the view manager's object, which is the
  // effect's parent; the start point is a world position.
  const engine::Vec3 to = views->object().transform().inverseTransformPoint(anchor->transform().position());
  flight->OnRun(from, to, kMedalFlightSeconds, kMedalDelaySeconds, landed, medals);
}

// ------------------------------------------------------------------------------ life

void DailyTaskPanel::Subscribe() {
  // A listener id of 0 means not subscribed, which keeps a repeated call from adding a second
  // listener. The data manager is remembered in source_ so that the listener is later removed from
  // the same instance it was added to. If no manager exists yet, only the language change is
  // followed.
  core::DataManager* data = core::DataManager::I();
  if (data && !questListener_) {
    source_ = data;
    questListener_ = data->OnDailyQuestUpdate.add([h = engine::Handle<DailyTaskPanel>(this)] {
      if (auto* p = h.get()) p->LoadDailyTaskData();
    });
  }
  languageChanged_.Subscribe(engine(), [h = engine::Handle<DailyTaskPanel>(this)] {
    if (auto* p = h.get()) {
      p->Localize();
      // Both calls are needed: Localize rewrites the descriptions, and the reload builds the
      // button captions again.
      p->LoadDailyTaskData();
    }
  });
}

// May run twice, from onDisabled and again from onDestroyed. After the first run source_ is empty,
// so the second skips the removal; the handle also covers a data manager that has already gone.
void DailyTaskPanel::Unsubscribe() {
  if (auto* data = source_.get()) data->OnDailyQuestUpdate.remove(questListener_);
  questListener_ = 0;
  source_.reset();
  languageChanged_.Unsubscribe();
}

// SetupRows comes first because the refresh fills only existing rows. Subscribing before the
// refresh leaves no gap in which an update could be missed.
void DailyTaskPanel::onEnabled() {
  SetupRows();
  Subscribe();
  LoadDailyTaskData();
}

void DailyTaskPanel::onDisabled() {
  Unsubscribe();
}

void DailyTaskPanel::onDestroyed() {
  Unsubscribe();
}

void DailyTaskPanel::onUpdate() {
  if (txtTimerReset) txtTimerReset->setText(DailyResetText(engine(), false));
}

}  // namespace shop::quests
