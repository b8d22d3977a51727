/*
 * Runs the ONLINE tab: a chain of gifts unlocked by play time, and a second chain of video gifts
 * beside it. The tab computes the states of both chains from the saved counters, the video
 * preferences and the seconds played, and hands each gift its state through OnShow. A tap leads to
 * a collection or a rewarded video; both end in Pay, which reserves the reward, marks the gift
 * taken and shows what was received. Refresh then recomputes both chains, since one collection
 * changes what the next gift may do. Between refreshes, the per-frame update moves the countdowns
 * on.
 */
#include "shop/gifts/online_gifts.h"

#include <memory>
#include <optional>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/tables/table_records.h"
#include "core/time/true_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"
#include "shop/common/owed_delivery.h"
#include "shop/common/tab_toggles.h"

namespace shop::gifts {

namespace {

using Kind = shell::OwedRewards::Kind;

void setActive(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

// One preference per video gift: id 2 gives "onlinereward.itemonline2".
std::string videoKey(int id) {
  return std::string(kVideoTakenKey) + std::to_string(id);
}

/// The reward of an online gift, and whether it offers the video bonus; none for a currency the
/// chain does not pay.
std::optional<Reward> rewardOf(core::CurrencyType currency, int value, bool& bonus) {
  bonus = false;
  switch (currency) {
    case core::CurrencyType::ZENIE:
      bonus = true;
      return Reward{Kind::Coin, value, 0};
    case core::CurrencyType::GEM:
      bonus = true;
      return Reward{Kind::Gem, value, 0};
    case core::CurrencyType::KEY_EPIC:
      return Reward{Kind::EpicKey, value, 0};
    case core::CurrencyType::KEY_COMMON:
      return Reward{Kind::CommonKey, value, 0};
    case core::CurrencyType::STONE: {
      const core::GameManager* gm = core::GameManager::I();
      bonus = true;
      // The stone is drawn at random here, so this must run once per payment. Pay keeps the result
      // and uses it both to reserve and to show, which keeps the two the same stone.
      return Reward{Kind::Stone, value, gm ? gm->RandomStoneCommon() : 0};
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

int OnlineSeconds() {
  // Without a TrueTime the count stays at 0 and no countdown ends.
  return core::TrueTime::main ? core::TrueTime::main->time_get_online_reward : 0;
}

// ------------------------------------------------------------------------------ a gift

int ItemOnlineReward::Value() const {
  const core::DataManager* data = core::DataManager::I();
  return OnlineValue(currencyType, baseValue, data ? data->MapCurrent() : 0);
}

void ItemOnlineReward::OnShow(ItemState state) {
  itemState = state;
  // The enum value is the sprite index; a list that is too short leaves the background as it was.
  const size_t s = static_cast<size_t>(state);
  if (imageBG && s < spritesBG.size()) imageBG->sprite = spritesBG[s];
  const bool open = state == ItemState::TIMER_COUNTDOWN || state == ItemState::WAIT_COLLECT;
  if (imgArrow) imgArrow->sprite = open ? sprite1 : sprite2;
  setActive(objCollect, state == ItemState::WAIT_COLLECT);
  setActive(objTimer, state == ItemState::TIMER_COUNTDOWN || state == ItemState::WAIT_COUNTDOWN);
  if (txtValue) txtValue->setText("x" + std::to_string(Value()));
  if (objAnim) {
    // OnShow runs again on every refresh, so the endless pulse is stopped first or the tweens
    // would pile up. The scale is put back to 1 because a stopped pulse can leave it anywhere up
    // to 1.1.
    engine::tween::kill(*objAnim);
    objAnim->transform().setLocalScale({1, 1, 1});
    if (state == ItemState::TIMER_COUNTDOWN)
      engine::tween::scaleLocal(*objAnim, 1.1f, 0.6).setLoops(-1, engine::LoopType::Yoyo);
  }
  // Fills in the timer text at once instead of a frame later. OnUpdate may call OnShow again with
  // WAIT_COLLECT, but that state makes the next OnUpdate return immediately, so the recursion ends
  // there.
  OnUpdate();
}

void ItemOnlineReward::OnUpdate() {
  if (itemState != ItemState::TIMER_COUNTDOWN && itemState != ItemState::WAIT_COUNTDOWN) return;
  const int seconds = OnlineSeconds();
  if (txtTimer) txtTimer->setText(OnlineTimer(itemState, seconds));
  // Turns this gift collectable on the frame its 240 seconds are reached, with no refresh of the
  // whole chain.
  if (itemState == ItemState::TIMER_COUNTDOWN && seconds >= kOnlineSeconds) OnShow(ItemState::WAIT_COLLECT);
}

void ItemOnlineReward::OnTap() {
  if (isVideo)
    OnCollectVideo(ID);
  else
    OnCollect(ID);
}

void ItemOnlineReward::Refresh() {
  // A gift outside a NoelGiftDialog has no chain to recompute, so it only redraws its present
  // state.
  if (NoelGiftDialog* tab = NoelGiftDialog::Of(*this))
    tab->ItemRefresh();
  else
    OnShow(itemState);
}

// The shared end of both collections. `markTaken` is called synchronously, and only after the save
// data was found, so the callbacks can use it unchecked. For a currency rewardOf does not pay, the
// gift is still marked taken but nothing is reserved or shown.
void ItemOnlineReward::Pay(bool videoBonus, const std::function<void()>& markTaken) {
  core::DataManager* data = core::DataManager::I();
  if (!data || !data->saveData) return;
  bool bonus = false;
  const std::optional<Reward> reward = rewardOf(currencyType, Value(), bonus);
  // Reserved before the gift is marked taken, so no save can hold a taken gift without the reward
  // owed for it.
  const int owed = reward ? Reserve(engine(), kOnlineLocation, {*reward}) : 0;
  markTaken();
  // The daily mission's count saves the main save: the gift taken and its reward owed, together.
  data->UpdateDailyMission(static_cast<int>(core::ConfigDailyMissionRecord::TypeMission::ONLINE_GIFT), 1);
  OnShow(ItemState::COLLECTED);
  // The bonus is offered only when the caller allows it and the currency has one: coins, gems and
  // stones from the online chain, never a gift already paid for by a video.
  if (reward) ShowItemReceived(*reward, videoBonus && bonus, kOnlineLocation, owed);
}

void ItemOnlineReward::OnCollect(int id) {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  if (itemState == ItemState::WAIT_COLLECT) {
    Pay(true, [this, id] {
      // The id becomes the index of the last gift taken: collecting gift 1 stores 1, so gift 2 is
      // the next to count down. The play time is reset with it, or gift 2 would find 240 seconds
      // already played.
      core::DataManager::I()->saveData->get_online_reward_counter = id;
      if (core::TrueTime::main) core::TrueTime::main->OnResetTimeGetRewardOnline();
    });
  }
  Refresh();
}

void ItemOnlineReward::OnCollectVideo(int /*id*/) {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  if (itemState != ItemState::WAIT_COLLECT) return;
  services::AdsManager* ads = services::AdsManager::Instance();
  if (!ads) return;
  // The answer can come after the tab has been destroyed, hence the handle instead of a plain
  // `this`.
  ads->ShowRewardBasedVideo(kOnlineLocation, [h = engine::Handle<ItemOnlineReward>(this)](bool earned) {
    if (auto* gift = h.get()) gift->OnVideoAnswer(earned);
  });
}

void ItemOnlineReward::OnVideoAnswer(bool earned) {
  // The state is checked again because it may have changed while the video played, which keeps one
  // gift from being paid twice. A video that was not earned falls through to the refresh.
  if (earned && itemState == ItemState::WAIT_COLLECT) {
    // The preference key is only known for the five gifts the daily reset clears.
    const int id = ID;
    Pay(false, [this, id] {
      core::DataManager::I()->saveData->get_online_reward_counter_video += 1;
      if (id >= 0 && id < 5) engine().prefs().setInt(videoKey(id), 1);
    });
  }
  Refresh();
}

// ------------------------------------------------------------------------------ the tab

NoelGiftDialog* NoelGiftDialog::Of(const engine::Component& gift) {
  return gift.object().getComponentInParent<NoelGiftDialog>();
}

void NoelGiftDialog::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  // Comes before ItemRefresh, so that the chains are drawn from the counters as they stand after a
  // change of day.
  if (core::DataManager* data = core::DataManager::I(); data && data->saveData) data->CheckResetNewDay();
  for (size_t i = 0; i < itemOnlineRewards.size(); ++i)
    if (itemOnlineRewards[i])
      itemOnlineRewards[i]->ID = static_cast<int>(i), itemOnlineRewards[i]->isVideo = false;
  for (size_t i = 0; i < itemOnlineRewardsVideo.size(); ++i)
    if (itemOnlineRewardsVideo[i])
      itemOnlineRewardsVideo[i]->ID = static_cast<int>(i), itemOnlineRewardsVideo[i]->isVideo = true;
  ItemRefresh();
  // Set last: until then the gifts have no IDs, and onUpdate leaves them alone.
  isInit = true;
}

void NoelGiftDialog::ItemRefresh() {
  core::DataManager* data = core::DataManager::I();
  if (!data || !data->saveData) return;
  const int taken = data->get_online_reward_counter();
  const std::vector<ItemState> online =
      OnlineStates(static_cast<int>(itemOnlineRewards.size()), taken, OnlineSeconds());
  for (size_t i = 0; i < itemOnlineRewards.size(); ++i)
    if (itemOnlineRewards[i]) itemOnlineRewards[i]->OnShow(online[i]);
  std::vector<ItemState> video;
  std::vector<bool> videoTaken;
  for (size_t j = 0; j < itemOnlineRewardsVideo.size(); ++j) {
    // VideoStates can stop early and leave later entries untouched, so the list starts from the
    // states now shown, not from blanks.
    video.push_back(itemOnlineRewardsVideo[j] ? itemOnlineRewardsVideo[j]->itemState
                                              : ItemState::WAIT_COUNTDOWN);
    videoTaken.push_back(engine().prefs().getInt(videoKey(static_cast<int>(j)), 0) == 1);
  }
  VideoStates(video, online, videoTaken, taken, data->get_online_reward_counter_video());
  for (size_t j = 0; j < itemOnlineRewardsVideo.size(); ++j)
    if (itemOnlineRewardsVideo[j]) itemOnlineRewardsVideo[j]->OnShow(video[j]);
}

void NoelGiftDialog::WalkIn() {
  BaseDialog::WalkIn();
  core::DataManager* data = core::DataManager::I();
  // A nonzero listener id means already subscribed, so a second WalkIn without a WalkOut adds no
  // second listener. The source is kept so that removal goes to the same DataManager.
  if (data && !itemListener_) {
    source_ = data;
    itemListener_ = data->OnItemChange.add([h = engine::Handle<NoelGiftDialog>(this)] {
      if (auto* tab = h.get()) tab->ItemRefresh();
    });
  }
}

void NoelGiftDialog::WalkOut() {
  BaseDialog::WalkOut();
  Unsubscribe();
}

void NoelGiftDialog::Unsubscribe() {
  // Runs from both WalkOut and onDestroyed. The first call clears the id and the source, which
  // leaves the second with nothing to remove.
  if (auto* data = source_.get()) data->OnItemChange.remove(itemListener_);
  itemListener_ = 0;
  source_.reset();
}

void NoelGiftDialog::onDestroyed() {
  Unsubscribe();
  BaseDialog::onDestroyed();
}

void NoelGiftDialog::onUpdate() {
  if (!isInit) return;
  for (auto* chain : {&itemOnlineRewards, &itemOnlineRewardsVideo})
    for (ItemOnlineReward* gift : *chain)
      if (gift) gift->OnUpdate();
  if (txtTimer) txtTimer->setText(DailyResetText(engine(), false));
}

void NoelGiftDialog::OnShowGems() {
  shell::DialogManager::Show(core::DialogIndex::PopupIAP,
                             std::make_shared<shell::PopupIapParams>(shell::PopupIapParams::TypePopup::GEMS));
}

void NoelGiftDialog::OnShowCoins() {
  shell::DialogManager::Show(core::DialogIndex::PopupIAP, std::make_shared<shell::PopupIapParams>(
                                                              shell::PopupIapParams::TypePopup::COINS));
}

void NoelGiftDialog::OnBack() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  shell::DialogManager::Hide();
}

}  // namespace shop::gifts
