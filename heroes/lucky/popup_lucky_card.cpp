/*
 * Runs a panel of cards that hold fighter fragments. A tap on a card opens it at once or after a
 * rewarded video, depending on its state; the card then shows the fighter dialog and, when that
 * closes, marks itself open and tells the panel. The panel answers the first opening by turning
 * the cards that are still free into video cards with newly drawn fighters. Closing waits for a
 * busy card, turns over the unopened cards for show and then switches the panel off. The state of
 * a card decides its buttons, its background and what a tap does.
 */
#include "heroes/lucky/popup_lucky_card.h"

#include <algorithm>
#include <memory>

#include "core/game/game_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/templates/registry.h"
#include "heroes/card/popup_show_card_hero.h"
#include "heroes/common/hero_rows.h"
#include "heroes/common/rank_art.h"
#include "heroes/common/shown_sprite.h"
#include "heroes/common/ui_helpers.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/template_handles.h"
#include "shell/localization/localize_mono.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/dialog_manager.h"

namespace heroes::Popup::LuckyCard {

using shell::AudioManager;
using shell::MenuSoundIndex;
using STATE = CardItem::STATE;

namespace {
// The amount on each card, used for the first deal and again when the free cards are turned into
// video cards.
constexpr int kFragments = 2;

std::string upperText(engine::Engine& e, const std::string& key) {
  engine::Localization& texts = shell::localizationOf(e);
  return texts.upper(texts.localize(key));
}
// Hands state on to the game manager and falls back to fighter 0 when there is no manager or the
// id is not valid.
int randomHero(int state) {
  const core::GameManager* gm = core::GameManager::I();
  const int id = gm ? gm->RandomHero(state, false) : 0;
  return validHero(id) ? id : 0;
}
}  // namespace

// ------------------------------------------------------------------------------ faces

void CardItemCurrency::OnShow(int value, core::CurrencyType currency, int IDHero) {
  object().setActive(true);
  setText(txtValue, "x" + std::to_string(value));
  // Other currencies keep the icon set in the template; fragments replace it with the fighter's
  // portrait, provided the fighter has a data row.
  if (currency != core::CurrencyType::FRAGMENT) return;
  if (auto* icon = imgIcon.get(); icon)
    if (const core::HeroDataRecord* row = heroRow(IDHero))
      icon->sprite = ShownSprite(engine(), row->getSprite2(true), kPortraitFallback);
}

// ------------------------------------------------------------------------------ one card

const char* CardItem::StateName(STATE s) {
  switch (s) {
    case STATE::FREE:
      return "FREE";
    case STATE::LOCKED_VIDEO:
      return "LOCKED_VIDEO";
    case STATE::UNLOCKED:
      return "UNLOCKED";
    case STATE::UNLOCKED_2:
      return "UNLOCKED_2";
  }
  return "FREE";
}

// Compares against StateName, so the names are spelled in one place. A new state has to be added
// there and to this list.
STATE CardItem::StateFromName(const std::string& name) {
  for (STATE s : {STATE::FREE, STATE::LOCKED_VIDEO, STATE::UNLOCKED, STATE::UNLOCKED_2})
    if (name == StateName(s)) return s;
  engine::log::warning("[LuckyCard] unknown card state '" + name + "': FREE");
  return STATE::FREE;
}

void CardItem::onCreated() {
  // Both buttons lead to the same handler, which goes by the card's state and not by the button
  // pressed.
  for (const auto* button : {&btnFree, &btnVideoAds})
    if (auto* b = button->get())
      b->setListener([self = engine::Handle<CardItem>(this)] {
        if (auto* me = self.get()) me->OnOpenCard();
      });
}

void CardItem::OnOpenCard() {
  if (busy_) return;
  if (state == STATE::FREE) {
    OpenCard();
  } else if (state == STATE::LOCKED_VIDEO) {
    services::AdsManager* ads = services::AdsManager::Instance();
    // busy_ is still unset here, so the player can tap again later.
    if (!ads) return;
    // Set before the request, so that an answer given during the call itself still finds the flag
    // and clears it.
    busy_ = true;
    ads->ShowRewardBasedVideo(kVideoLocation, [self = engine::Handle<CardItem>(this)](bool done) {
      if (auto* me = self.get()) me->OnVideoAnswer(done);
    });
  }
}

void CardItem::OnVideoAnswer(bool success) {
  // Has to come before OpenCard, which refuses to run while the card is busy. It is also cleared
  // after a failed video, so the card can be tried again.
  busy_ = false;
  if (!success || state != STATE::LOCKED_VIDEO) return;
  // The watched video pays for the card: its fragments are owed from this save on.
  auto params = std::make_shared<PopupShowCardHeroParams>(IDHero, value, false);
  const int owed = PopupShowCardHero::OweFragments(engine(), *params);
  // Saved before the dialog opens, so a stop while it is showing does not lose what the video
  // earned.
  engine().prefs().save();
  OpenCard(owed);
}

// An owedId of 0 means that no entry has been opened yet for this card's fragments.
void CardItem::OpenCard(int owedId) {
  if (busy_) return;
  auto params = std::make_shared<PopupShowCardHeroParams>(IDHero, value, false);
  params->owedId = owedId;
  busy_ = true;
  shell::BaseDialog* dialog = shell::DialogManager::Show(core::DialogIndex::PopupShowCardHero, params);
  if (!dialog || !dialog->isShow) {
    // No dialog to show it: the card is granted all the same.
    engine::log::warning("[LuckyCard] the fighter card dialog did not open: card " + std::to_string(ID) +
                         " granted at once");
    // A free card has no entry at this point, so one is opened first; both kinds are then credited
    // the same way.
    if (owedId == 0) owedId = PopupShowCardHero::OweFragments(engine(), *params);
    shell::OwedRewards(engine()).CreditRest(owedId);
    Opened();
    return;
  }
  // The dialog's existing close callback is kept and called first, as replacing it would drop
  // whatever it does. The card counts as open when the dialog closes, not when it appears.
  auto previous = std::move(dialog->onClose);
  dialog->onClose = [self = engine::Handle<CardItem>(this), previous] {
    if (previous) previous();
    if (auto* me = self.get()) me->Opened();
  };
}

void CardItem::Opened() {
  busy_ = false;
  // Must be set before the panel is told: a card still FREE would be turned into a video card, and
  // the test for all cards opened would fail.
  state = STATE::UNLOCKED;
  OnRefreshUI();
  if (auto* parent = popupParent.get()) parent->OnOpenCardEvent();
}

// Stores the new contents and redraws. The state is not a parameter, so a caller that changes it
// does so first.
void CardItem::OnRefreshUI(int v, core::CurrencyType c, int hero) {
  value = v;
  currency = c;
  IDHero = hero;
  OnRefreshUI();
}

void CardItem::OnRefreshUI() {
  showObject(btnFree, state == STATE::FREE);
  showObject(btnVideoAds, state == STATE::LOCKED_VIDEO);
  const bool open = state == STATE::UNLOCKED || state == STATE::UNLOCKED_2;
  // objLock is active on open cards, and objTick further down in the three states other than
  // UNLOCKED_2.
  setActive(objLock, open);
  if (auto* bg = imgBackground.get()) {
    std::string sprite;
    if (open) {
      EnsureRankArt(engine());
      const auto& backgrounds = BlueprintBackgrounds();
      const core::HeroDataRecord* row = heroRow(IDHero);
      // Rank -1 stands for a fighter without a data row. It fails the range test below, so the
      // card takes the general open background, spriteBG[1]; a rank of 2 takes backgrounds[2].
      const int rank = row ? static_cast<int>(row->getRank()) : -1;
      if (rank >= 0 && rank < static_cast<int>(backgrounds.size()))
        sprite = backgrounds[static_cast<size_t>(rank)];
      if (sprite.empty() && spriteBG.size() > 1) sprite = spriteBG[1];
    } else if (!spriteBG.empty()) {
      sprite = spriteBG[0];
    }
    setSpriteIfAny(bg, sprite);
  }
  setActive(objTick, state != STATE::UNLOCKED_2);
  // The first entry is hidden and the second shows the contents, whichever currency they are in.
  if (!typeReward.empty()) showObject(typeReward[0], false);
  if (typeReward.size() > 1)
    if (auto* face = typeReward[1].get()) face->OnShow(value, currency, IDHero);
}

// ------------------------------------------------------------------------------ the panel

void PopupLuckyCard::onEnabled() {
  // Not a dialog: the panel fills its own bound texts.
  if (auto* list = object().getComponent<shell::LocalizeMonoList>())
    for (auto& text : list->localizeMonos) text.OnShow();
  const std::string open = upperText(engine(), "Chest.Open");
  for (const auto& t : txtOpen) setText(t, open);
  setText(txtBest, upperText(engine(), "Other.BestPrize"));
  // From here on the panel reacts to opened cards; onDisabled ends this.
  subscribed_ = true;
  closing_ = false;
  OnShow();
  if (auto* b = btnClose.get())
    b->setListener([self = engine::Handle<PopupLuckyCard>(this)] {
      if (auto* me = self.get()) me->OnClose();
    });
  // The start animation is optional: a missing skeleton, an empty name or an unknown animation is
  // passed over.
  if (auto* s = skeleton.get(); s && !animStart.empty() && s->hasAnimation(animStart))
    s->state().setAnimation(0, animStart, false);
}

void PopupLuckyCard::onDisabled() {
  subscribed_ = false;
  stopRoutine(close_);
}

// Deals the same fighter to all cards. It sets contents and links but leaves each card's state
// alone, so the state decides which button the redraw shows.
void PopupLuckyCard::OnShow() {
  const int fighter = randomHero(-1);
  for (size_t i = 0; i < cardItems.size(); ++i) {
    CardItem* card = cardItems[i].get();
    // An empty entry is skipped but still uses up its index, so ID matches the position in
    // cardItems.
    if (!card) continue;
    card->popupParent = engine::Handle<PopupLuckyCard>(this);
    card->ID = static_cast<int>(i);
    card->OnRefreshUI(kFragments, core::CurrencyType::FRAGMENT, fighter);
  }
}

void PopupLuckyCard::OnOpenCardEvent() {
  // A card's dialog may close after the panel was switched off; the cards are then left as they
  // are.
  if (!subscribed_) return;
  showObject(btnClose, true);
  std::vector<CardItem*> cards;
  for (const auto& h : cardItems)
    if (auto* c = h.get()) cards.push_back(c);
  // Holds positions in cards, not in cardItems. If the middle one of three free cards was opened,
  // free is {0, 2}, and a draw of 0 or 1 makes best 0 or 2.
  std::vector<int> free;
  for (int i = 0; i < static_cast<int>(cards.size()); ++i)
    if (cards[static_cast<size_t>(i)]->state == STATE::FREE) free.push_back(i);
  const int best =
      free.empty() ? 0
                   : free[static_cast<size_t>(engine::logicRandom().range(0, static_cast<int>(free.size())))];
  // Does its work at the first opening. Later calls find no FREE card, so the fighters on the
  // video cards do not change again. One card gets a fighter drawn with state 1, the others with
  // state 0.
  for (int i : free) {
    CardItem* card = cards[static_cast<size_t>(i)];
    card->state = STATE::LOCKED_VIDEO;
    card->OnRefreshUI(kFragments, core::CurrencyType::FRAGMENT, randomHero(i == best ? 1 : 0));
  }
  // Cards turned over by closing are UNLOCKED_2 and do not count as opened here.
  const bool all =
      std::all_of(cards.begin(), cards.end(), [](const CardItem* c) { return c->state == STATE::UNLOCKED; });
  if (all) setText(txtNote, shell::localizationOf(engine()).localize("Lucky.Done"));
}

// Plays sound and animation and leaves the cards untouched.
void PopupLuckyCard::OpenChest() {
  AudioManager::PlaySound(MenuSoundIndex::OPEN_CHEST);
  if (auto* s = skeleton.get(); s && !animOpen.empty() && s->hasAnimation(animOpen))
    s->state().setAnimation(0, animOpen, false);
}

void PopupLuckyCard::OnClose() {
  if (closing_) return;
  // A card whose video or dialog is under way is still being paid: the panel waits for it.
  for (const auto& h : cardItems)
    if (const CardItem* c = h.get(); c && c->busy()) return;
  closing_ = true;
  bool revealed = false;
  for (const auto& h : cardItems) {
    CardItem* card = h.get();
    if (!card || card->state == STATE::UNLOCKED) continue;
    // UNLOCKED_2 shows the card with its open background but grants nothing, as no entry is opened
    // or credited on this path.
    card->state = STATE::UNLOCKED_2;
    card->OnRefreshUI();
    revealed = true;
  }
  showObject(btnClose, false);
  if (auto* s = skeleton.get(); s && !animEnd.empty() && s->hasAnimation(animEnd))
    s->state().setAnimation(0, animEnd, false);
  // The wait depends on whether any card was just turned over, which gives the player time to look
  // at it.
  close_ = startRoutine(IEClose(revealed ? kRevealSeconds : kNothingToRevealSeconds));
}

engine::Routine PopupLuckyCard::IEClose(double wait) {
  co_await engine::wait::seconds(wait);
  closing_ = false;
  // Comes last because switching off leads to onDisabled, which stops this routine.
  object().setActive(false);
}

// ------------------------------------------------------------------------------ registration

void registerLuckyCards() {
  auto face = engine::registerComponentType<CardItemCurrency>("Popup.LuckyCard.CardItemCurrency");
  shell::handleProperty(face, "txtValue", &CardItemCurrency::txtValue);
  shell::handleProperty(face, "imgIcon", &CardItemCurrency::imgIcon);

  auto card = engine::registerComponentType<CardItem>("Popup.LuckyCard.CardItem");
  // The template gives the state as a name, which goes through StateFromName, so a misspelt one is
  // logged and becomes FREE.
  card.property("spriteBG", &CardItem::spriteBG)
      .propertyFn<std::string>(
          "state", [](CardItem& c, const std::string& s) { c.state = CardItem::StateFromName(s); })
      .method("OnOpenCard", &CardItem::OnOpenCard);
  shell::handleProperty(card, "imgBackground", &CardItem::imgBackground);
  shell::handleProperty(card, "btnVideoAds", &CardItem::btnVideoAds);
  shell::handleProperty(card, "btnFree", &CardItem::btnFree);
  shell::handleListProperty(card, "typeReward", &CardItem::typeReward);
  shell::handleProperty(card, "objLock", &CardItem::objLock);
  shell::handleProperty(card, "objTick", &CardItem::objTick);

  auto panel = engine::registerComponentType<PopupLuckyCard>("Popup.LuckyCard.PopupLuckyCard");
  // The animation names are set by the template; one left empty skips its animation.
  panel.property("animStart", &PopupLuckyCard::animStart)
      .property("animOpen", &PopupLuckyCard::animOpen)
      .property("animEnd", &PopupLuckyCard::animEnd)
      .method("OnClose", &PopupLuckyCard::OnClose)
      .method("OpenChest", &PopupLuckyCard::OpenChest);
  shell::handleListProperty(panel, "cardItems", &PopupLuckyCard::cardItems);
  shell::handleProperty(panel, "txtNote", &PopupLuckyCard::txtNote);
  shell::handleProperty(panel, "txtBest", &PopupLuckyCard::txtBest);
  shell::handleProperty(panel, "btnClose", &PopupLuckyCard::btnClose);
  shell::handleListProperty(panel, "txtOpen", &PopupLuckyCard::txtOpen);
  shell::handleProperty(panel, "skeleton", &PopupLuckyCard::skeleton);
}

}  // namespace heroes::Popup::LuckyCard
