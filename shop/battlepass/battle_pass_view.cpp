/*
 * Runs the battle-pass screen from the state DataManager holds. OnShow redraws the whole track on
 * entry and after a skip, while a claim redraws just its own node. OnClaimGift works in a fixed
 * order: check the claim, build the reward, record it as owed, mark the node claimed, then deliver
 * it or open a dialog that shows it. Button and dialog callbacks hold a Handle to the view and
 * test it, since the screen may be gone when they fire. onUpdate handles the back key and the
 * countdown.
 */
#include "shop/battlepass/battle_pass_view.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/util/date_time_helper.h"
#include "core/util/this_platform.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "heroes/reward/card_data.h"
#include "services/purchases/in_app_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/dialogs/ui_curtain.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/back_key.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"
#include "shell/widgets/top_ui_menu.h"
#include "shop/common/owed_delivery.h"

namespace shop::battlepass {

namespace {

using Kind = shell::OwedRewards::Kind;
using shell::AudioManager;
using shell::MenuSoundIndex;

void setActive(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

// A negative width is raised to 0, which matters when a node lies left of the track bar's origin
// and its measured distance is below zero.
void setWidth(engine::RectTransform* r, float width) {
  if (r) r->setSizeWithCurrentAnchors(engine::RectAxis::Horizontal, std::max(width, 0.0f));
}

}  // namespace

// ------------------------------------------------------------------------------ a node

void BattlePassNode::Show(int id, const BattlePassNodeValue& freeValue,
                          const BattlePassNodeValue& passValue) {
  // Draws the node from saved state alone, so it can be called again after a claim or a purchase.
  // Without a DataManager the node keeps its template look.
  const core::DataManager* data = core::DataManager::I();
  if (!data) return;
  const bool can = data->CanClaimBattlePass(id);
  const bool bought = data->IsBuyBattlePass();
  const bool passClaimed = data->isClaimedBattlePass(id);
  const bool freeClaimed = data->isClaimedBattleFree(id);
  setActive(objPassLock, !bought);
  setActive(objPassClaimed, passClaimed);
  setActive(objFreeClaimed, freeClaimed);
  if (imgStar) imgStar->sprite = can ? spStarHighlight : spStarNormal;
  // The premium reward needs an open node, the bought pass and no earlier claim; the free one does
  // not need the pass. On an open, unclaimed node without the pass, only the free button and its
  // badge show, and the lock stays on the premium side.
  const bool passOpen = can && bought && !passClaimed;
  const bool freeOpen = can && !freeClaimed;
  if (btnPassClaim) btnPassClaim->object().setActive(passOpen);
  setActive(objNotiPass, passOpen);
  if (btnFreeClaim) btnFreeClaim->object().setActive(freeOpen);
  setActive(objNotiFree, freeOpen);
  // An empty icon means none was found, and the sprite set in the template is kept.
  if (imgPassItem && !passValue.icon.empty()) imgPassItem->sprite = passValue.icon;
  if (imgFreeItem && !freeValue.icon.empty()) imgFreeItem->sprite = freeValue.icon;
  if (txtItemPassValue) txtItemPassValue->setText("x" + std::to_string(passValue.value));
  if (txtItemFreeValue) txtItemFreeValue->setText("x" + std::to_string(freeValue.value));
  engine::Localization& loc = shell::localizationOf(engine());
  const std::string collect = loc.upper(loc.localize("Chest.Collect"));
  if (txtPassClaim) txtPassClaim->setText(collect);
  if (txtFreeClaim) txtFreeClaim->setText(collect);
}

// ------------------------------------------------------------------------------ the screen

void BattlePassView::onCreated() {
  // The currency bar: where the claimed coins, gems and tickets fly to.
  if (!object().getComponentInChildren<shell::TopUIMenu>(true)) {
    // Reached when the screen's template brings no currency bar of its own, so there is never a
    // second one added here.
    engine::SceneObject* bar =
        engine::Templates::of(engine()).instantiate(shell::TopUIMenu::kTemplate, &object());
    // The slot marks the drawing order: the bar becomes the sibling right after it. Without a slot
    // the bar stays where instantiate put it.
    engine::SceneObject* slot = object().find("CurrencyBarSlot");
    if (bar && slot) bar->setSiblingIndex(slot->siblingIndex() + 1);
  }
  // The purchase result comes in as a message by name, so the sender needs no reference to this
  // class.
  onMessage("OnBuySuccessed", [this] { OnBuySuccessed(); });
}

// Prepares the parts that do not depend on progress: positions, price and popups. The counters and
// nodes wait for OnShow, called from WalkedIn.
void BattlePassView::Setup(std::shared_ptr<core::ViewParams> params) {
  View::Setup(params);
  if (core::ThisPlatform::IsIphoneX()) {
    if (tfBack) tfBack->setAnchoredPosition(posBack);
    if (tfTimeLeft) tfTimeLeft->setAnchoredPosition(posTimeLeft);
  }
  if (txtPremiumPassCost) {
    const services::InAppManager* iap = services::InAppManager::Instance();
    // Without a purchase manager the template's fixed price text is shown.
    txtPremiumPassCost->setText(iap ? iap->GetPrice(skuPremiumPass, usdPremiumPass) : usdPremiumPass);
  }
  // Popups are closed on each setup, whatever state the template or an earlier visit left them in.
  setActive(objPopupBuySkip, false);
  setActive(objPopupGoGetMedal, false);
  setActive(objPopupBuySuccessed, false);
}

// OnShow runs before EndCurtain, so the track is filled in by the time the curtain is told to
// open.
void BattlePassView::WalkedIn() {
  View::WalkedIn();
  OnShow();
  // Music already playing is left alone, so entering from the menu does not restart it.
  if (!AudioManager::isMusicPlaying()) AudioManager::PlayMusic(shell::MusicIndex::MENU);
  shell::EndCurtain();
}

void BattlePassView::WalkedOut() {
  View::WalkedOut();
}

// The view is switched inside the curtain's callback, not at once, so the change is left to the
// curtain's timing.
void BattlePassView::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  shell::StartCurtain([] { shell::ViewManager::SwitchView(core::ViewIndex::MenuView); });
}

// Returns a pointer into giftNodes, valid while that vector is not changed, or null for an id
// outside the track or beyond the rewards the template gave.
const BattlePassGift* BattlePassView::GiftOf(int id, bool isPass) const {
  // Node ids come from buttons and templates: only the track's nodes are read.
  if (id < 0 || id >= kNodes || static_cast<size_t>(id) >= giftNodes.size()) return nullptr;
  const BattlePassGiftNode& node = giftNodes[static_cast<size_t>(id)];
  return isPass ? &node.passGift : &node.freeGift;
}

// A missing reward gives an empty icon and the amount 0, which the node draws as "x0" over its
// template icon.
BattlePassNodeValue BattlePassView::GetSpriteGift(int id, bool isPass) const {
  const BattlePassGift* gift = GiftOf(id, isPass);
  if (!gift) return {};
  // A stone with a fixed tier shows that tier's own sprite. A random one (step below 0), or a tier
  // without a sprite, falls through to the general stone icon below.
  if (gift->gift == EBattlePassGift::STONE && gift->step >= 0) {
    const core::GameManager* gm = core::GameManager::I();
    if (gm && static_cast<size_t>(gift->step) < gm->spritesStone.size())
      return {gm->spritesStone[static_cast<size_t>(gift->step)], gift->value};
  }
  // The enum's number is the index into spriteGifts, so a FRAGMENT takes entry 8; a list that is
  // too short gives an empty icon.
  const size_t k = static_cast<size_t>(gift->gift);
  return {k < spriteGifts.size() ? spriteGifts[k] : std::string(), gift->value};
}

void BattlePassView::ShowBattlePassNode(int id) {
  if (id < 0 || static_cast<size_t>(id) >= battlePassNodes.size() ||
      !battlePassNodes[static_cast<size_t>(id)])
    return;
  battlePassNodes[static_cast<size_t>(id)]->Show(id, GetSpriteGift(id, false), GetSpriteGift(id, true));
}

// Needs the layout's node positions and the saved progress, and derives everything else from them.
// Calling it again is how the screen catches up after the medals change.
void BattlePassView::OnShow() {
  core::DataManager* data = core::DataManager::I();
  if (!data) return;
  const int p = data->GetBattlePassProgress();
  // At most 20 nodes are used, even if the template lists more.
  const int nodes = static_cast<int>(std::min<size_t>(battlePassNodes.size(), kNodes));
  std::vector<float> nodeX;
  for (int i = 0; i < nodes; ++i) {
    BattlePassNode* node = battlePassNodes[static_cast<size_t>(i)];
    if (!node) continue;
    ShowBattlePassNode(i);
    // The listener captures the index by value, so each button claims its own node, and the handle
    // turns a tap after the view is gone into nothing.
    if (node->btnFreeClaim)
      node->btnFreeClaim->setListener([h = engine::Handle<BattlePassView>(this), i] {
        if (auto* v = h.get()) v->OnClaimGift(i, false);
      });
    if (node->btnPassClaim)
      node->btnPassClaim->setListener([h = engine::Handle<BattlePassView>(this), i] {
        if (auto* v = h.get()) v->OnClaimGift(i, true);
      });
    // Positions are measured from the track bar's own x, because they are used as bar lengths: a
    // node at 260 with the bar at 40 needs a length of 220.
    const float origin = rtfProgress ? rtfProgress->anchoredPosition().x : 0;
    nodeX.push_back(node->rtfNode ? node->rtfNode->anchoredPosition().x - origin : 0);
  }
  // The marker stands at the node the medals go to next (node k, child k + 1 after the track's start).
  const int k = p / kNodeMedals;
  // With 120 medals k is 2, the node that opens at 150. The marker's x is copied from that node
  // and its own y is kept.
  const bool marker = NextMarkerShown(p) && k < static_cast<int>(nodeX.size());
  setActive(tfNextNode, marker);
  if (marker && tfNextNode)
    if (auto* r = tfNextNode->getComponent<engine::RectTransform>())
      r->setAnchoredPosition(
          {battlePassNodes[static_cast<size_t>(k)]->rtfNode->anchoredPosition().x, r->anchoredPosition().y});
  // This bar covers just the current stretch of 50 medals, while rtfProgress below covers the
  // whole track. At 120 medals it is 334 × 20 / 50 = 133.6 wide.
  setWidth(rtfCurrenNodeProgress, NextNodeBar(p));
  if (txtCurrentNodeProgress) txtCurrentNodeProgress->setText(NextNodeText(p));
  if (txtTargetCurrentNode) txtTargetCurrentNode->setText(TargetText(p));
  setWidth(rtfProgress, TrackLength(p, nodeX));
  // The background reaches the last node measured, whatever the progress.
  setWidth(rtfBGProgress, nodeX.empty() ? 0 : nodeX.back());
  if (scrollbar) scrollbar->setHorizontalNormalizedPosition(ScrollPosition(p, nodes));
  _day = kLastDay - data->BattlePassDay();
  if (btnBuyPass) btnBuyPass->object().setActive(!data->IsBuyBattlePass());
  ShowEndTime();
  if (data->IsFirstViewBattlePass()) OnShowBuyPass();
}

// Remembers the minute it drew, which onUpdate compares with the clock to redraw once per minute
// instead of each frame. Without a DataManager the pass counts as being on day 0.
void BattlePassView::ShowEndTime() {
  const core::DataManager* data = core::DataManager::I();
  const engine::LocalDateTime now = core::DateTimeHelper::GetTimeNow();
  _cacheMinute = now.minute;
  if (txtTimer) txtTimer->setText(TimeLeft(data ? data->BattlePassDay() : 0, now.hour, now.minute));
}

// Plays the click before any check, so a refused tap still sounds. Nothing is reserved or marked
// until the node has passed the checks below.
void BattlePassView::OnClaimGift(int id, bool isPass) {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  core::DataManager* data = core::DataManager::I();
  const BattlePassGift* gift = GiftOf(id, isPass);
  if (!data || !gift) return;
  // The buttons only show for a node that is open and not claimed; a second tap in the same frame
  // (or a stale listener) finds it claimed and pays nothing.
  if (!data->CanClaimBattlePass(id) ||
      (isPass ? data->isClaimedBattlePass(id) || !data->IsBuyBattlePass() : data->isClaimedBattleFree(id)))
    return;
  const core::GameManager* gm = core::GameManager::I();
  // A chest fills cards and leaves rewards empty; the other gifts add exactly one reward. The two
  // flags choose how that reward is presented later.
  std::vector<Reward> rewards;
  std::shared_ptr<heroes::RewardParams> cards;
  bool itemDialog = false;
  bool videoBonus = false;
  switch (gift->gift) {
    case EBattlePassGift::COIN:
      rewards.push_back({Kind::Coin, gift->value, 0});
      break;
    case EBattlePassGift::GEM:
      rewards.push_back({Kind::Gem, gift->value, 0});
      break;
    case EBattlePassGift::TICKET:
      rewards.push_back({Kind::TicketSpin, gift->value, 0});
      break;
    case EBattlePassGift::COMMON_KEY:
      rewards.push_back({Kind::CommonKey, gift->value, 0});
      break;
    case EBattlePassGift::EPIC_KEY:
      rewards.push_back({Kind::EpicKey, gift->value, 0});
      break;
    case EBattlePassGift::COMMON_CHEST:
    case EBattlePassGift::EPIC_CHEST:
      cards = std::make_shared<heroes::RewardParams>();
      if (gift->gift == EBattlePassGift::COMMON_CHEST)
        cards->OnGecCommonData();
      else
        cards->OnGetEpicData();
      break;
    // A fixed tier is capped at 6, so a step of 9 pays tier 6. A step below 0 draws a common tier
    // here, before the reward is reserved, so the record and the dialog name the same stone.
    case EBattlePassGift::STONE:
      rewards.push_back({Kind::Stone, gift->value,
                         gift->step >= 0 ? std::min(gift->step, 6) : (gm ? gm->RandomStoneCommon() : 0)});
      itemDialog = true;
      break;
    // The hero is drawn once and stored in the reward, so the dialog shows the same hero that is
    // owed. This is the one gift that asks for the video bonus.
    case EBattlePassGift::FRAGMENT:
      rewards.push_back({Kind::Fragment, gift->value, gm ? gm->RandomHero(0, false) : 0});
      itemDialog = true;
      videoBonus = true;
      break;
  }
  // The reward is owed from the claim's own save on, so a stop cannot lose it.
  const int owed = cards ? cards->OpenOwed(engine(), kLocation) : Reserve(engine(), kLocation, rewards);
  // The claim must be marked after the reward is recorded above: the other way round, the claim
  // could be saved with nothing owed. owed identifies that record for the delivery below.
  if (isPass)
    data->ClaimBattlePass(id);
  else
    data->ClaimBattleFree(id);
  // Redraws from the new state, which hides the claim button just used before any dialog opens.
  ShowBattlePassNode(id);

  BattlePassNode* node =
      static_cast<size_t>(id) < battlePassNodes.size() ? battlePassNodes[static_cast<size_t>(id)] : nullptr;
  engine::Image* item = node ? (isPass ? node->imgPassItem : node->imgFreeItem) : nullptr;
  engine::Button* button = node ? (isPass ? node->btnPassClaim : node->btnFreeClaim) : nullptr;
  // The reward flies from its icon, else from the claim button, else from the screen's own
  // position when the node lacks both.
  const engine::Vec3 from = item     ? item->object().transform().position()
                            : button ? button->object().transform().position()
                                     : object().transform().position();
  if (cards) {
    // No reveal to show them (none built, or it would not open): the cards go to the wallet now.
    if (!shell::DialogManager::Show(core::DialogIndex::PopupShowReward, cards))
      DeliverOwed(engine(), owed, from);
  } else if (itemDialog) {
    // rewards.front() exists here because itemDialog is set only by the stone and fragment cases,
    // and each has added a reward.
    ShowItemReceived(rewards.front(), videoBonus, kLocation, owed);
  } else {
    DeliverOwed(engine(), owed, from);
  }
}

// ------------------------------------------------------------------------------ buttons

void BattlePassView::OnBuyPass() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  OnShowBuyPass();
}

// Shared by the buy button and the first visit in OnShow; with the pass already bought it does
// nothing.
void BattlePassView::OnShowBuyPass() {
  const core::DataManager* data = core::DataManager::I();
  if (!data || data->IsBuyBattlePass()) return;
  shell::BaseDialog* offer = shell::DialogManager::Show(core::DialogIndex::PopupPremiumPass);
  // The callback is attached only to an offer that is really showing.
  if (!offer || !offer->isShow) return;
  // Closing the offer says nothing about a purchase, so the saved state is asked again. If the
  // pass is now owned, the buy button goes and the nodes are redrawn to unlock their premium side.
  // The bars are left alone, since the pass adds no medals.
  offer->onClose = [h = engine::Handle<BattlePassView>(this)] {
    BattlePassView* v = h.get();
    const core::DataManager* d = core::DataManager::I();
    if (!v || !d || !d->IsBuyBattlePass()) return;
    if (v->btnBuyPass) v->btnBuyPass->object().setActive(false);
    for (int i = 0; i < static_cast<int>(v->battlePassNodes.size()); ++i) v->ShowBattlePassNode(i);
  };
}

void BattlePassView::OnBuySuccessed() {
  setActive(objPopupBuySuccessed, true);
}

void BattlePassView::HideBuySuccessed() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  setActive(objPopupBuySuccessed, false);
}

void BattlePassView::ShowBuySkip() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  setActive(objPopupBuySkip, true);
}

void BattlePassView::HideBuySkip() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  setActive(objPopupBuySkip, false);
}

// With 200 gems or more the skip is carried out at once and the track redrawn; with 199 nothing is
// spent and a dialog offers the gem packs.
void BattlePassView::OnBuySkipPass() {
  core::DataManager* data = core::DataManager::I();
  if (!data) return;
  if (data->diamond() >= kSkipGems) {
    setActive(objPopupBuySkip, false);
    // The medals before the gems: a stop between the two saves costs the player nothing.
    data->AddBattlePassProgress(kSkipMedals);
    data->SpendDiamond(kSkipGems, kLocation);
    // The whole track is redrawn, because 50 more medals move the bars, marker and scroll and can
    // open a node.
    OnShow();
    return;
  }
  engine::Localization& loc = shell::localizationOf(engine());
  auto params = std::make_shared<shell::MessageWithOptionDialogParams>();
  // The message is built in two steps: the localized sentence first, then the word for gems put
  // into its placeholder.
  params->msg =
      shell::LocalizeMono::Format(loc, "Heroes.NotiValue", shell::LocalizeMono::TypeText::abc, true);
  params->msg = engine::Localization::format(params->msg, {loc.localize("Heroes.Gem")});
  params->option = loc.localize("Heroes.Go");
  params->OnOptionButton = [h = engine::Handle<BattlePassView>(this)] {
    if (auto* v = h.get()) v->OnShowGemPacks();
  };
  shell::DialogManager::Show(core::DialogIndex::MessageWithOptionDialog, params);
}

void BattlePassView::ShowGoGetMedal() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  setActive(objPopupGoGetMedal, true);
}

// ok tells the two buttons apart: false just closes the popup, true also leaves for the menu's
// daily missions.
void BattlePassView::OnGoGetMedal(bool ok) {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  setActive(objPopupGoGetMedal, false);
  if (!ok) return;
  // The message is sent from SwitchView's own callback, so that it goes to the view current after
  // the switch rather than to this one.
  shell::StartCurtain([] {
    shell::ViewManager::SwitchView(core::ViewIndex::MenuView, [] {
      if (shell::View* menu = shell::ViewManager::CurrentView()) menu->object().sendMessage("OnDailyMission");
    });
  });
}

// One press of the back key closes one layer: the top dialog first, then an open popup, and only
// with nothing open does it leave the screen. The early return puts off the countdown check to the
// next frame.
void BattlePassView::onUpdate() {
  if (shell::BackKeyPressed(engine())) {
    shell::BaseDialog* top = shell::DialogManager::CurrentDialog();
    if (top && top->isShow) {
      shell::DialogManager::Hide();
    } else if (objPopupBuySkip && objPopupBuySkip->activeSelf()) {
      objPopupBuySkip->setActive(false);
    } else if (objPopupGoGetMedal && objPopupGoGetMedal->activeSelf()) {
      objPopupGoGetMedal->setActive(false);
    } else if (objPopupBuySuccessed && objPopupBuySuccessed->activeSelf()) {
      objPopupBuySuccessed->setActive(false);
    } else {
      OnBack();
    }
    return;
  }
  // _cacheMinute starts at -1, which no clock minute equals, so the first check draws the time if
  // OnShow has not done so.
  if (core::DateTimeHelper::GetTimeNow().minute != _cacheMinute) ShowEndTime();
}

}  // namespace shop::battlepass
