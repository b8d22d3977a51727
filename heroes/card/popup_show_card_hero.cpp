/*
 * Runs one card reveal from its parameters to the closing of the dialog, tying the card's
 * fragments to an owed-rewards entry throughout. Setup checks the parameters and makes sure an
 * entry exists, WalkIn wires the buttons and starts the card, and ItemComplete opens closing and
 * the video offer. owedId_ is non-zero only while this opening may still have to settle its entry,
 * and isReadyClose gates both closing and the video button. Callbacks hold handles, so an answer
 * that comes after the dialog is gone does nothing.
 */
#include "heroes/card/popup_show_card_hero.h"

#include "core/data/data_manager.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "heroes/common/hero_rows.h"
#include "heroes/common/ui_helpers.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/template_handles.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"

namespace heroes {

using shell::AudioManager;
using shell::MenuSoundIndex;
using ItemType = Popup::ShowReward::ItemType;

// For 5 fragments of fighter 11 the entry holds the single piece {Fragment, 5, 11}. The id also
// lands in the params, so a later Setup with the same params adopts this entry instead of opening
// a second one.
int PopupShowCardHero::OweFragments(engine::Engine& engine, PopupShowCardHeroParams& card) {
  card.owedId =
      shell::OwedRewards(engine).Open(kLocation, {{shell::OwedRewards::Kind::Fragment, card.value, card.ID}});
  return card.owedId;
}

namespace {
void wire(const engine::Handle<engine::Button>& button, PopupShowCardHero* dialog,
          void (PopupShowCardHero::*fn)()) {
  if (auto* b = button.get())
    b->setListener([self = engine::Handle<PopupShowCardHero>(dialog), fn] {
      if (auto* me = self.get()) (me->*fn)();
    });
}
}  // namespace

void PopupShowCardHero::Setup(std::shared_ptr<shell::DialogParams> params) {
  // No opening animation of the base: the card is the show.
  if (auto* a = anim.get()) a->setEnabled(false);
  if (auto p = std::dynamic_pointer_cast<PopupShowCardHeroParams>(params)) _params = std::move(p);
  owedId_ = 0;
  if (!_params) return;
  if (!validHero(_params->ID) || _params->value <= 0) {
    engine::log::warning("[PopupShowCardHero] no card for fighter " + std::to_string(_params->ID) + " x" +
                         std::to_string(_params->value));
    // Empty params are the sign WalkIn uses to release the close block and switch the dialog off.
    _params.reset();
    return;
  }
  shell::OwedRewards owed(engine());
  owedId_ = _params->owedId;
  // An id whose entry can no longer be found is treated like no id at all, and a fresh entry is
  // opened.
  if (owedId_ == 0 || !owed.Find(owedId_)) {
    // Nobody paid for it: recorded, durably, before the card starts to open.
    owedId_ = OweFragments(engine(), *_params);
    engine().prefs().save();
  }
  // One opening credits one entry: params shown again record anew.
  _params->owedId = 0;
}

void PopupShowCardHero::WalkIn() {
  BaseDialog::WalkIn();
  wire(btnClose, this, &PopupShowCardHero::OnBack);
  wire(btnVideoX2, this, &PopupShowCardHero::OnX2);
  showObject(btnVideoX2, false);
  if (auto* b = btnVideoX2.get()) b->interactable = true;
  // Both flags hold the dialog open until ItemComplete releases them.
  isSkipDevice = true;
  isReadyClose = false;
  setActive(objTaptap, false);
  if (!_params) {
    // Nothing to show: the dialog must not stay open with close blocked.
    isSkipDevice = false;
    isReadyClose = true;
    object().setActive(false);
    return;
  }
  OnShowCard();
  auto* card = cardItem.get();
  if (!card) return;
  if (!card->isShow) {
    ItemComplete();  // a card that cannot animate showed its face at once
    return;
  }
  // Attached after the card has started; a card that finished at once has already been handled by
  // the return above.
  card->OnShowComplete = [self = engine::Handle<PopupShowCardHero>(this)] {
    if (auto* me = self.get()) me->ItemComplete();
  };
}

void PopupShowCardHero::OnShowCard() {
  if (!_params) return;
  AudioManager::PlaySound(MenuSoundIndex::OPEN_CARD);
  auto* card = cardItem.get();
  // The closure gets its own copy of the id, because ItemComplete resets owedId_, and it holds the
  // engine rather than the dialog, so the credit does not depend on the dialog still existing.
  const int entry = owedId_;
  std::function<void()> grant;
  if (entry != 0) grant = [e = &engine(), entry] { shell::OwedRewards(*e).CreditRest(entry); };
  if (!card) {
    // A template without its card still pays what it owes.
    if (grant) grant();
    ItemComplete();
    return;
  }
  card->OnShow(static_cast<int>(ItemType::HERO), _params->ID, _params->value, std::move(grant));
}

void PopupShowCardHero::ItemComplete() {
  isSkipDevice = false;
  isReadyClose = true;
  // With the id cleared, OnDialogHidden has nothing left to credit on a normal close.
  owedId_ = 0;
  stopRoutine(tapHint_);
  tapHint_ = startRoutine(IETapHint());
  showObject(btnVideoX2, _params && _params->isX2);
}

engine::Routine PopupShowCardHero::IETapHint() {
  co_await engine::wait::seconds(kTapHintSeconds);
  // Checked again after the wait, because a press on the video button within that second makes the
  // dialog busy and hides the hint.
  if (isReadyClose) setActive(objTaptap, true);
}

// An accepted press disables the button and clears isReadyClose before the video is asked for, so
// neither a second press nor a close gets in before OnX2Answer. Without an ads manager the request
// is answered as failed at once.
void PopupShowCardHero::OnX2() {
  if (!isReadyClose || !_params) return;
  if (auto* b = btnVideoX2.get(); b && (!b->interactable || !b->object().activeInHierarchy())) return;
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  if (auto* b = btnVideoX2.get()) b->interactable = false;
  isReadyClose = false;
  setActive(objTaptap, false);
  services::AdsManager* ads = services::AdsManager::Instance();
  if (!ads) {
    OnX2Answer(false);
    return;
  }
  ads->ShowRewardBasedVideo(kVideoLocation, [self = engine::Handle<PopupShowCardHero>(this)](bool done) {
    if (auto* me = self.get()) me->OnX2Answer(done);
  });
}

// After a success the button stays disabled until the next WalkIn, so one opening doubles once: a
// card of 5 fragments credits 5 at its face and 5 more here. After a failed video the button can
// be pressed again.
void PopupShowCardHero::OnX2Answer(bool success) {
  if (success && _params) {
    // Granted in this same step as the video's answer (the card's own credit), shown doubled.
    if (auto* card = cardItem.get())
      card->OnShowHeroProfile2(_params->ID, _params->value);
    else if (core::DataManager* data = LoadedWallet())
      data->AddFragment(_params->ID, _params->value, kLocation);
  } else if (auto* b = btnVideoX2.get()) {
    b->interactable = true;
  }
  isReadyClose = true;
  setActive(objTaptap, true);
}

void PopupShowCardHero::OnBack() {
  if (!isReadyClose) return;
  shell::DialogManager::Hide(this);
  AudioManager::PlaySound(MenuSoundIndex::BACK);
}

void PopupShowCardHero::WalkOut() {
  BaseDialog::WalkOut();
  stopRoutine(tapHint_);
  // A face that shows late must not reach ItemComplete and start the tap hint on a dialog that is
  // closing.
  if (auto* card = cardItem.get()) card->OnShowComplete = nullptr;
}

void PopupShowCardHero::OnDialogHidden() {
  // Hidden before the face (a scene change): the fragments are still the player's.
  if (owedId_ != 0) shell::OwedRewards(engine()).CreditRest(owedId_);
  owedId_ = 0;
}

void registerShowCardHero() {
  auto dialog = shell::registerDialogType<PopupShowCardHero>("PopupShowCardHero");
  dialog.method("OnBack", &PopupShowCardHero::OnBack).method("OnX2", &PopupShowCardHero::OnX2);
  shell::handleProperty(dialog, "cardItem", &PopupShowCardHero::cardItem);
  shell::handleProperty(dialog, "btnClose", &PopupShowCardHero::btnClose);
  shell::handleProperty(dialog, "btnVideoX2", &PopupShowCardHero::btnVideoX2);
  shell::handleProperty(dialog, "objTaptap", &PopupShowCardHero::objTaptap);
}

}  // namespace heroes
