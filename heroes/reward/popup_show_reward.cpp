/*
 * Shows paid reward cards one at a time on a single reused card view, then lists them all in a
 * summary. Setup ties each card to a piece of the owed-rewards record, WalkIn opens the first and
 * OnNextCard the others. The opening animation's event makes CardItem draw the face and then run
 * the grant given by the dialog, which credits that piece. listCardData and owed_ run in parallel,
 * so both must grow together and keep their order. A rewarded video can append one more card;
 * whatever is still owed when the dialog has hidden is credited by CreditRest.
 */
#include "heroes/reward/popup_show_reward.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "core/game/tutorial_state.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/templates/registry.h"
#include "heroes/common/hero_rows.h"
#include "heroes/common/rank_art.h"
#include "heroes/common/shown_sprite.h"
#include "heroes/common/ui_helpers.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/template_handles.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"

namespace heroes::Popup::ShowReward {

using shell::AudioManager;
using shell::MenuSoundIndex;

namespace {
// Written with each credit made here and with the entries this dialog records. kVideoLocation in
// the header holds the same text but is passed to the ads manager, so the two can change
// separately.
constexpr const char* kLocation = "PopupShowReward";

// Answers null for an index outside the list, negative ones included, so a template with too few
// skins or sprites leaves the old picture instead of reading past the end. The pointer goes stale
// once the list grows.
template <typename T>
const T* at(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? &list[static_cast<size_t>(i)] : nullptr;
}
std::string upperText(engine::Engine& e, const std::string& key) {
  engine::Localization& texts = shell::localizationOf(e);
  return texts.upper(texts.localize(key));
}
/// "SOUL C" … "SOUL SSS": stone tiers 0..6 carry the rank names C to SSS.
std::string stoneName(engine::Engine& e, int tier) {
  // Tier 0 becomes rank value 2 and tier 6 rank value 8; the summary card's background uses the
  // same offset of 2.
  return upperText(e, "Other.Soul") + " " + RankName(static_cast<core::ERank>(tier + 2));
}
}  // namespace

// ------------------------------------------------------------------------------ CardItem

void CardItem::onCreated() {
  // The listener is attached and the face hidden before any card is opened, so an empty card does
  // not show the template's texts.
  Subscribe();
  OnShowContent(false);
}

// Attaches the event listener once per animation state. It runs at creation and again at every
// OnShow, because the skeleton may have had no state earlier or may have a different one now;
// comparing the state's address keeps a second listener from being added to the same state.
void CardItem::Subscribe() {
  auto* s = skeleton.get();
  if (!s) return;
  s->initialize(false);
  if (listenedState_ == &s->state()) return;
  // The listener holds a handle, not a bare pointer, so an event that arrives after the card is
  // destroyed does nothing.
  eventListener_ =
      s->state().event.add([self = engine::Handle<CardItem>(this)](const engine::TrackEntry&,
                                                                   const engine::SkeletonEventData& event) {
        if (auto* me = self.get()) me->HandleEvent(event);
      });
  listenedState_ = &s->state();
}

// An animation missing from the template's list gives an empty name, not an error; OnShow checks
// the name with hasAnimation before playing it.
std::string CardItem::anim(AnimationName name) const {
  const auto* a = at(anims, static_cast<int>(name));
  return a ? *a : std::string();
}

// Prepares the reused view for one card and starts its opening; nothing is credited until the face
// shows. For a stone, idHero carries the tier; for money kinds it is not used.
void CardItem::OnShow(int kind, int idHero, int value, std::function<void()> grant) {
  itemType = kind;
  IDHero = idHero;
  addValue = value;
  isShow = true;
  // A callback left by an earlier card must not run for this one, since the dialog sets it for one
  // particular card.
  OnShowComplete = nullptr;
  grant_ = std::move(grant);
  object().setActive(true);
  OnShowContent(false);
  enable(imgIcon, false);
  const bool hero = static_cast<ItemType>(kind) == ItemType::HERO;
  setActive(objCoin, !hero);
  setActive(objHero, hero);

  std::string skin, open, show;
  if (hero) {
    const core::HeroDataRecord* row = heroRow(idHero);
    // During the tutorial each hero opens as rank 1 whatever its row says; a hero without a row
    // counts as rank 0. Ranks 0 to 3 play OPEN, 4 and above OPEN_SL.
    const int r = core::TutorialState::isTutorial ? 1 : (row ? static_cast<int>(row->getRank()) : 0);
    if (const auto* s = at(skinsRank, r)) skin = *s;
    open = anim(r < 4 ? AnimationName::OPEN : AnimationName::OPEN_SL);
    show = anim(AnimationName::OPEN_SHOW);
  } else {
    // A stone of tier 0 takes skin 1, tier 3 skin 4. The money kinds share the last skin but one:
    // with 9 skins that is index 7. With fewer than two skins the index is negative, at() answers
    // null and the skin stays as it was.
    const int k =
        static_cast<ItemType>(kind) == ItemType::STONE ? idHero + 1 : static_cast<int>(skinsRank.size()) - 2;
    if (const auto* s = at(skinsRank, k)) skin = *s;
    open = anim(AnimationName::OPEN_COIN);
    show = anim(AnimationName::OPEN_SHOW_COIN);
  }
  Subscribe();
  engine::UiSkeleton* s = skeleton.get();
  if (!s || !s->initialized() || !s->hasAnimation(open)) {
    // A card that cannot animate shows its face at once, so the reveal never waits for good.
    engine::log::warning("[CardItem] no opening animation '" + open + "': the face shows at once");
    // The made-up event takes the same path as a real one, so the face is drawn and the grant run
    // before OnShow returns.
    HandleEvent({open_card, 0});
    return;
  }
  if (!skin.empty() && s->skeletonData()->hasSkin(skin)) s->setSkin(skin);
  // The same skeleton has just played the previous card, so its pose is reset before the new
  // opening starts. The opening plays once and the show animation is queued behind it in a loop.
  s->setToSetupPose();
  s->state().setAnimation(0, open, false);
  if (s->hasAnimation(show)) s->state().addAnimation(0, show, true);
}

// Turns the opening event into a face, once per card. The first event of whatever name ends
// isShow, so repeats from the looping show animation neither redraw the face nor grant again.
void CardItem::HandleEvent(const engine::SkeletonEventData& event) {
  const bool opens = event.name == open_card && isShow;
  isShow = false;
  if (!opens) return;
  switch (static_cast<ItemType>(itemType)) {
    case ItemType::COIN:
      OnShowMoneyUI(itemType, spriteCoin, addValue, upperText(engine(), "Heroes.Coin"));
      break;
    case ItemType::GEM:
      OnShowMoneyUI(itemType, spriteGem, addValue, upperText(engine(), "Heroes.Gem"));
      break;
    case ItemType::EPIC_KEY:
      OnShowMoneyUI(itemType, spriteEpicKey, addValue, upperText(engine(), "Other.EpicKey"));
      break;
    case ItemType::COMMON_KEY:
      OnShowMoneyUI(itemType, spriteCommonKey, addValue, upperText(engine(), "Other.CommonKey"));
      break;
    case ItemType::TICKET_SPIN:
      OnShowMoneyUI(itemType, spriteTicketSpin, addValue, upperText(engine(), "Heroes.TicketSpin"));
      break;
    case ItemType::HERO:
      OnShowHeroProfile(IDHero, addValue);
      break;
    case ItemType::STONE:
      // The arguments are the amount, then the tier, the reverse of the hero call above; both are
      // ints, so a swap would compile.
      OnShowStoneUI(addValue, IDHero);
      break;
  }
}

void CardItem::OnShowContent(bool on) {
  enable(imgCoin, on);
  enable(txtName, on);
  enable(txtAddValue, on);
  // The progress group is only ever switched off here. ShowHero alone switches it on, so money and
  // stone cards never show a hero's bar.
  if (!on) setActive(objProgress, false);
}

// Credits the card through the dialog's grant when there is one, otherwise straight to the wallet.
// The wallet path does nothing while no saved game is loaded.
void CardItem::Grant(int kind, int id, int amount) {
  if (grant_) {
    // The grant is taken out and the member cleared before the call, so it can run only once. A
    // second Grant for the same card, as in OnShowHeroProfile2, then goes to the wallet.
    auto grant = std::move(grant_);
    grant_ = nullptr;
    grant();
    return;
  }
  core::DataManager* data = LoadedWallet();
  if (!data) return;
  switch (static_cast<ItemType>(kind)) {
    case ItemType::COIN:
      data->AddZeni(amount, kLocation);
      break;
    case ItemType::GEM:
      data->AddDiamond(amount, kLocation);
      break;
    case ItemType::EPIC_KEY:
      data->AddEpicKey(amount, kLocation);
      break;
    case ItemType::COMMON_KEY:
      data->AddCommonKey(amount, kLocation);
      break;
    case ItemType::TICKET_SPIN:
      data->AddTicketSpin(amount, kLocation);
      break;
    case ItemType::STONE:
      data->EarnStone(id, amount, kLocation);
      break;
    case ItemType::HERO:
      data->AddFragment(id, amount, kLocation);
      break;
  }
}

void CardItem::OnShowMoneyUI(int kind, const std::string& sprite, int value, const std::string& name) {
  OnShowContent(true);
  if (auto* i = imgCoin.get()) {
    i->sprite = sprite;
    i->setNativeSize();
  }
  setText(txtAddValue, "x" + std::to_string(value));
  setText(txtName, name);
  // The callback runs before the credit, in this order on all three kinds of face.
  if (OnShowComplete) OnShowComplete();
  Grant(kind, 0, value);
}

void CardItem::OnShowStoneUI(int value, int tier) {
  OnShowContent(true);
  if (auto* i = imgCoin.get()) {
    // The rank art is requested before StoneSprite is asked for a picture, as in the summary
    // cards.
    EnsureRankArt(engine());
    i->sprite = StoneSprite(tier);
    i->setNativeSize();
  }
  setText(txtAddValue, "x" + std::to_string(value));
  setText(txtName, stoneName(engine(), tier));
  if (OnShowComplete) OnShowComplete();
  Grant(static_cast<int>(ItemType::STONE), tier, value);
}

// Draws a hero card with its fragment progress, then grants. shownAmount is only the number
// printed; amount is what enters the bar and the wallet.
void CardItem::ShowHero(int id, int shownAmount, int amount) {
  const core::HeroDataRecord* row = heroRow(id);
  OnShowContent(true);
  core::DataManager* data = LoadedWallet();
  // Must be read before Grant at the end: the bar adds the amount itself, so a balance read after
  // the credit would count it twice.
  oldValue = data ? data->GetFragment(id) : 0;
  setText(txtAddValue, "x" + std::to_string(shownAmount));
  setText(txtName, row ? row->name : std::string());
  if (auto* i = imgIcon.get(); i && row) {
    i->setEnabled(true);
    i->sprite = ShownSprite(engine(), row->getSprite2(true), kPortraitFallback);
  }
  // An unlocked hero is measured against ValueStoneRequire, or 1 in the tutorial; a locked or
  // unknown one against its unlock price. The 10 remains only when the price row is missing.
  int target = 10;
  if (row && row->getUnlocked())
    target = core::TutorialState::isTutorial ? 1 : row->ValueStoneRequire();
  else if (auto* prices = upgradeRow())
    target = prices->GetFragmentUnlock(id).value;
  // With 7 fragments owned, 5 gained and a target of 10, after is 12: the arrow shows, the bar
  // takes sprite 0 and the text reads "12/10". With 2 gained, after is 9: no arrow, sprite 1 and a
  // fill of 0.9.
  const int after = oldValue + amount;
  const bool reached = after >= target;
  setActive(objProgress, true);
  setActive(objArrow, reached);
  if (auto* bar = imgProgress.get()) {
    if (const auto* s = at(spritesProgress, reached ? 0 : 1)) bar->sprite = *s;
    // The casts keep 9/10 from becoming 0 in integer division, and a target of 0 or less gives a
    // full bar instead of a division by zero.
    bar->setFillAmount(target > 0 ? static_cast<float>(after) / static_cast<float>(target) : 1.0f);
  }
  setText(txtPogress, std::to_string(after) + "/" + std::to_string(target));
  if (OnShowComplete) OnShowComplete();
  Grant(static_cast<int>(ItemType::HERO), id, amount);
}

void CardItem::OnShowHeroProfile(int id, int value) {
  ShowHero(id, value, value);
}
void CardItem::OnShowHeroProfile2(int id, int value) {
  // With value 5 the card reads "x10" but grants 5. The first 5 are expected to be in the wallet
  // already, so oldValue includes them and the progress comes out right.
  ShowHero(id, 2 * value, value);
}

// ------------------------------------------------------------------------------ CardItem2

void CardItem2::ShowMoney(const std::string& sprite, int background) {
  // Summary slots are reused between openings, so the hero pictures are switched off here just as
  // ShowHero switches the money picture off. A background index outside the list leaves the
  // background unchanged.
  if (auto* m = imgMoney.get()) {
    m->setEnabled(true);
    m->sprite = sprite;
  }
  enable(imgIcon, false);
  enable(imgIconFrag, false);
  const auto& backgrounds = BlueprintBackgrounds();
  if (auto* bg = imgBackground.get();
      bg && background >= 0 && background < static_cast<int>(backgrounds.size()))
    bg->sprite = backgrounds[static_cast<size_t>(background)];
}

void CardItem2::ShowHero(int id) {
  const core::HeroDataRecord* row = heroRow(id);
  enable(imgMoney, false);
  enable(imgIconFrag, true);
  if (auto* i = imgIcon.get()) {
    i->setEnabled(true);
    i->sprite = row ? ShownSprite(engine(), row->getSprite2(true), kPortraitFallback) : std::string();
  }
  const auto& backgrounds = BlueprintBackgrounds();
  const int rank = row ? static_cast<int>(row->getRank()) : 0;
  if (auto* bg = imgBackground.get(); bg && rank < static_cast<int>(backgrounds.size()))
    bg->sprite = backgrounds[static_cast<size_t>(rank)];
}

// Fills one summary slot; it only draws and never credits.
void CardItem2::OnShow(int kind, int id, int value) {
  object().setActive(true);
  EnsureRankArt(engine());
  // Backgrounds are counted from the end for money: with 11 of them, coins and common keys take
  // index 9, gems, epic keys and spin tickets index 10. Stones take tier + 2. An empty list gives
  // negative indexes, which ShowMoney ignores.
  const int n = static_cast<int>(BlueprintBackgrounds().size());
  switch (static_cast<ItemType>(kind)) {
    case ItemType::COIN:
      ShowMoney(spriteCoin, n - 2);
      setText(txtName, upperText(engine(), "Heroes.Coin"));
      break;
    case ItemType::GEM:
      ShowMoney(spriteGem, n - 1);
      setText(txtName, upperText(engine(), "Heroes.Gem"));
      break;
    case ItemType::EPIC_KEY:
      ShowMoney(spriteEpicKey, n - 1);
      setText(txtName, upperText(engine(), "Other.EpicKey"));
      break;
    case ItemType::COMMON_KEY:
      ShowMoney(spriteCommonKey, n - 2);
      setText(txtName, upperText(engine(), "Other.CommonKey"));
      break;
    case ItemType::TICKET_SPIN:
      ShowMoney(spriteTicketSpin, n - 1);
      setText(txtName, upperText(engine(), "Heroes.TicketSpin"));
      break;
    case ItemType::HERO: {
      ShowHero(id);
      const core::HeroDataRecord* row = heroRow(id);
      setText(txtName, row ? row->name : std::string());
      break;
    }
    case ItemType::STONE:
      ShowMoney(StoneSprite(id), id + 2);
      setText(txtName, stoneName(engine(), id));
      break;
  }
  if (auto* i = imgIcon.get()) i->setNativeSize();
  setText(txtValue, "x" + std::to_string(value));
}

void CardItem2::OnShowItem(core::CurrencyType currency, int id, int value) {
  object().setActive(true);
  EnsureRankArt(engine());
  const int n = static_cast<int>(BlueprintBackgrounds().size());
  switch (currency) {
    case core::CurrencyType::ZENIE:
      ShowMoney(spriteCoin, n - 2);
      break;
    case core::CurrencyType::FRAGMENT:
      ShowHero(id);
      break;
    case core::CurrencyType::GEM:
      ShowMoney(spriteGem, n - 1);
      break;
    case core::CurrencyType::KEY_EPIC:
      ShowMoney(spriteEpicKey, n - 1);
      break;
    case core::CurrencyType::KEY_COMMON:
      ShowMoney(spriteCommonKey, n - 2);
      break;
    case core::CurrencyType::STONE:
      ShowMoney(StoneSprite(id), id + 2);
      break;
    // A currency without a case keeps the slot's previous picture; its amount is still written
    // below.
    default:
      break;
  }
  setText(txtValue, "x" + std::to_string(value));
}

// ------------------------------------------------------------------------------ PopupShowReward

void PopupShowReward::Wire(const engine::Handle<engine::Button>& button, void (PopupShowReward::*fn)()) {
  // The listener goes through a handle, so a tap that reaches a destroyed dialog is ignored. A
  // button missing from the template is skipped.
  if (auto* b = button.get())
    b->setListener([self = engine::Handle<PopupShowReward>(this), fn] {
      if (auto* me = self.get()) (me->*fn)();
    });
}

void PopupShowReward::Setup(std::shared_ptr<shell::DialogParams> params) {
  // No opening animation of the base: the cards are the show.
  listCardData.clear();
  // Everything left by an earlier opening is reset before the parameters are checked. With
  // parameters of another type the lists therefore stay empty, and neither WalkIn nor CreditRest
  // finds a card to handle.
  owed_.clear();
  numberCardCurrent = 0;
  isShowVideoAds = false;
  isX10 = false;
  setActive(objAllReward, false);
  enable(txtTapTap, true);
  setActive(objItemsRemaining, true);
  if (auto* b = btnNextCard.get()) b->interactable = true;

  auto* p = dynamic_cast<RewardParams*>(params.get());
  if (!p) {
    object().setActive(false);
    return;
  }
  // Invalid cards have to go before the list is copied and before OpenOwed records it, because a
  // card's position serves as its index in the record.
  p->DropInvalid();
  listCardData = p->listData;
  isX10 = p->isX10;
  Wire(btnClose, &PopupShowReward::OnClose);
  Wire(btnNextCard, &PopupShowReward::OnNextCard);
  Wire(btnVideoAds, &PopupShowReward::OnVideo);
  Wire(btnNoThanks, &PopupShowReward::OnNoThanks);

  // The cards stand in the owed-rewards record until each is credited.
  shell::OwedRewards owed(engine());
  int entry = p->owedId;
  if (entry == 0 || !owed.Find(entry)) {
    // No payer wrote them: they are recorded, durably, before the first card shows.
    entry = p->OpenOwed(engine(), kLocation);
    engine().prefs().save();
  }
  // Card k is paired with piece k of the entry, so listCardData must not be sorted or filtered
  // afterwards: the face shown and the piece credited would differ. An entry of 0 makes the card
  // credit the wallet directly.
  for (size_t k = 0; k < listCardData.size(); ++k) owed_.push_back({entry, static_cast<int>(k)});
}

void PopupShowReward::WalkIn() {
  BaseDialog::WalkIn();
  // Routines of an earlier opening are stopped first, or they could change texts and buttons of
  // this one.
  StopSteps();
  if (listCardData.empty()) {
    object().setActive(false);
    return;
  }
  StartTapHint();
  OnShowCard(0);
  // Follows OnShowCard because the count is worked out from numberCardCurrent, which that call
  // sets.
  OnShowTextItemRemaining();
  videoReady_ = startRoutine(IEVideoReady());
}

void PopupShowReward::WalkOut() {
  BaseDialog::WalkOut();
  StopSteps();
}

void PopupShowReward::OnDialogHidden() {
  CreditRest();
}

// Settles the record once the dialog has hidden, including a card closed in the middle of its
// opening. After a full reveal there should be nothing left, and then nothing is logged.
void PopupShowReward::CreditRest() {
  shell::OwedRewards owed(engine());
  std::vector<int> entries;
  // The cards of one opening share an entry and a video card has its own, so each entry is
  // collected once: three cards of entry 7 and a video card of entry 8 give 7 and 8. Entry 0 has
  // no record to settle.
  for (const auto& o : owed_)
    if (o.entry != 0 && std::find(entries.begin(), entries.end(), o.entry) == entries.end())
      entries.push_back(o.entry);
  for (int entry : entries)
    if (const int n = owed.CreditRest(entry); n > 0)
      engine::log::info("[PopupShowReward] closed early: " + std::to_string(n) +
                        " card(s) credited unrevealed");
}

void PopupShowReward::StopSteps() {
  tapHint_.stop();
  videoOffer_.stop();
  videoReady_.stop();
}

void PopupShowReward::OnShowCard(int number) {
  const auto* card = at(listCardData, number);
  auto* item = cardItem.get();
  if (!card || !item) return;
  numberCardCurrent = number;
  std::function<void()> grant;
  // The grant captures the engine, entry and index by value and not the dialog. It opens the
  // record anew when the face shows, so it works on the state of that moment.
  if (const auto* o = at(owed_, number); o && o->entry != 0) {
    grant = [e = &engine(), entry = o->entry, index = o->index] {
      shell::OwedRewards(*e).Credit(entry, index);
    };
  }
  item->OnShow(card->itemType, card->ID, card->value, std::move(grant));
}

void PopupShowReward::OnShowTextItemRemaining() {
  // Counts the cards after the current one: of 5 cards the first shows 4, the last 0. The lower
  // bound matters once numberCardCurrent has moved past the end.
  const int left = std::max(0, static_cast<int>(listCardData.size()) - numberCardCurrent - 1);
  setText(txtItemsRemaining, std::to_string(left));
}

void PopupShowReward::StartTapHint() {
  // Each new card restarts the five seconds; an older routine left running would bring the hint
  // back too early.
  tapHint_.stop();
  tapHint_ = startRoutine(IETapHint());
}

engine::Routine PopupShowReward::IETapHint() {
  enable(txtTapTap, false);
  co_await engine::wait::seconds(5);
  enable(txtTapTap, true);
}

// Moves to the next card, or to the summary after the last. Taps are ignored while a card is still
// opening, so no card is skipped before its face and credit.
void PopupShowReward::OnNextCard() {
  auto* item = cardItem.get();
  if (item && item->isShow) return;
  ++numberCardCurrent;
  const int count = static_cast<int>(listCardData.size());
  if (numberCardCurrent >= count) {
    OpenAllReward();
    return;
  }
  AudioManager::PlaySound(MenuSoundIndex::OPEN_CARD);
  StartTapHint();
  OnShowCard(numberCardCurrent);
  OnShowTextItemRemaining();
  // With 3 cards the offer belongs to index 2. Declining moves on to 3, which is the summary.
  // Accepting makes the list 4 long and shows index 3, also a last card, but isShowVideoAds is
  // true by then, so there is no second offer.
  if (numberCardCurrent == count - 1 && !isShowVideoAds && item) {
    if (auto* b = btnNextCard.get()) b->interactable = false;
    item->OnShowComplete = [self = engine::Handle<PopupShowReward>(this)] {
      if (auto* me = self.get()) me->videoOffer_ = me->startRoutine(me->IEVideoOffer());
    };
  }
}

// The video button appears at once and the refusal two seconds later; advancing stays blocked
// until one of the two is answered.
engine::Routine PopupShowReward::IEVideoOffer() {
  if (auto* b = btnNextCard.get()) b->interactable = false;
  showObject(btnVideoAds, true);
  co_await engine::wait::seconds(2);
  showObject(txtNoThanks, true);
}

// Changes only the button's picture, once, when a video becomes ready. OnVideo does not depend on
// this routine.
engine::Routine PopupShowReward::IEVideoReady() {
  if (auto* i = imgButtonVideo.get()) i->sprite = sprite_NotVideo;
  co_await engine::wait::until([] {
    auto* ads = services::AdsManager::Instance();
    return ads && ads->IsVideoReady();
  });
  if (auto* i = imgButtonVideo.get()) i->sprite = sprite_HasVideo;
}

void PopupShowReward::OnVideo() {
  auto* ads = services::AdsManager::Instance();
  if (!ads) {
    engine::log::warning("[PopupShowReward] no ads manager: no extra card");
    return;
  }
  if (listCardData.empty()) return;
  // The copy is recorded at the answer, in the save of that answer.
  const int drawn = engine::logicRandom().range(0, static_cast<int>(listCardData.size()));
  // Drawn before the video starts and captured by value, so the answer needs neither the list nor
  // the dialog.
  CardData extra = listCardData[static_cast<size_t>(drawn)];
  // The amount is cut to a tenth by integer division: 50 gives 5, 57 also gives 5.
  if (isX10) extra.value /= 10;
  engine::Engine* e = &engine();
  ads->ShowRewardBasedVideo(kVideoLocation,
                            [self = engine::Handle<PopupShowReward>(this), extra, e](bool rewarded) {
                              PopupShowReward* me = self.get();
                              // The refusal is shown whatever the answer. After an unrewarded
                              // video its button stays too, so the player can try again, with a
                              // new draw, or decline.
                              if (me) showObject(me->txtNoThanks, true);
                              if (!rewarded) return;
                              shell::OwedRewards owed(*e);
                              // The extra card gets an entry of its own with a single piece, which
                              // is why it is paired with index 0 below. The engine pointer is used
                              // because the dialog may no longer exist.
                              const int entry = owed.Open(kLocation, {extra.piece()});
                              e->prefs().save();
                              if (!me || !me->isShow) {
                                // The video was watched: its card is credited even with the dialog gone.
                                if (entry) owed.CreditRest(entry);
                                return;
                              }
                              showObject(me->txtNoThanks, false);
                              showObject(me->btnVideoAds, false);
                              if (auto* b = me->btnNextCard.get()) b->interactable = true;
                              // Set before OnNextCard, which would otherwise treat the new last
                              // card as a reason for another offer.
                              me->isShowVideoAds = true;
                              // Both lists grow together, so the new card and its owed piece share
                              // one position, and OnNextCard steps onto exactly that position.
                              me->listCardData.push_back(extra);
                              me->owed_.push_back({entry, 0});
                              me->OnNextCard();
                            });
}

void PopupShowReward::OnNoThanks() {
  showObject(txtNoThanks, false);
  showObject(btnVideoAds, false);
  // Marks the offer as answered; the current card is the last, so the OnNextCard below leads to
  // the summary.
  isShowVideoAds = true;
  if (auto* b = btnNextCard.get()) b->interactable = true;
  OnNextCard();
}

void PopupShowReward::OpenAllReward() {
  // Comes first, since a tap hint or video offer still waiting would switch its text back on over
  // the summary.
  StopSteps();
  setActive(objItemsRemaining, false);
  enable(txtTapTap, false);
  showObject(txtNoThanks, false);
  showObject(btnVideoAds, false);
  setActive(objAllReward, true);
  showObject(cardItem, false);
  // Slot i shows card i, the video card included. Slots without a card are switched off, and cards
  // beyond the last slot are not drawn.
  for (size_t i = 0; i < cardsItem2.size(); ++i) {
    CardItem2* slot = cardsItem2[i].get();
    if (!slot) continue;
    if (i < listCardData.size())
      slot->OnShow(listCardData[i].itemType, listCardData[i].ID, listCardData[i].value);
    else
      slot->object().setActive(false);
  }
}

void PopupShowReward::OnClose() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // Credits nothing itself: hiding leads to OnDialogHidden, which settles the cards not yet
  // revealed.
  shell::DialogManager::Hide(this);
}

// ------------------------------------------------------------------------------ registration

void registerRewardCards() {
  // The strings here are the keys the templates use, so changing one on this side alone leaves its
  // field unset. The type name has to match typeName() in the header.
  auto card = engine::registerComponentType<CardItem>("Popup.ShowReward.CardItem");
  shell::handleProperty(card, "skeleton", &CardItem::skeleton);
  card.property("skinsRank", &CardItem::skinsRank)
      .property("anims", &CardItem::anims)
      .property("spriteCoin", &CardItem::spriteCoin)
      .property("spriteGem", &CardItem::spriteGem)
      .property("spriteEpicKey", &CardItem::spriteEpicKey)
      .property("spriteCommonKey", &CardItem::spriteCommonKey)
      .property("spriteTicketSpin", &CardItem::spriteTicketSpin)
      .property("spritesProgress", &CardItem::spritesProgress)
      .property("open_card", &CardItem::open_card);
  shell::handleProperty(card, "txtName", &CardItem::txtName);
  shell::handleProperty(card, "txtAddValue", &CardItem::txtAddValue);
  // The key is spelled this way in the templates too and has to stay the same on both sides.
  shell::handleProperty(card, "txtPogress", &CardItem::txtPogress);
  shell::handleProperty(card, "imgIcon", &CardItem::imgIcon);
  shell::handleProperty(card, "imgCoin", &CardItem::imgCoin);
  shell::handleProperty(card, "imgProgress", &CardItem::imgProgress);
  shell::handleProperty(card, "objProgress", &CardItem::objProgress);
  shell::handleProperty(card, "objArrow", &CardItem::objArrow);
  shell::handleProperty(card, "objCoin", &CardItem::objCoin);
  shell::handleProperty(card, "objHero", &CardItem::objHero);

  auto summary = engine::registerComponentType<CardItem2>("Popup.ShowReward.CardItem2");
  shell::handleProperty(summary, "txtName", &CardItem2::txtName);
  shell::handleProperty(summary, "txtValue", &CardItem2::txtValue);
  shell::handleProperty(summary, "imgIcon", &CardItem2::imgIcon);
  shell::handleProperty(summary, "imgBackground", &CardItem2::imgBackground);
  shell::handleProperty(summary, "imgIconFrag", &CardItem2::imgIconFrag);
  shell::handleProperty(summary, "imgMoney", &CardItem2::imgMoney);
  summary.property("spriteCoin", &CardItem2::spriteCoin)
      .property("spriteGem", &CardItem2::spriteGem)
      .property("spriteEpicKey", &CardItem2::spriteEpicKey)
      .property("spriteCommonKey", &CardItem2::spriteCommonKey)
      .property("spriteTicketSpin", &CardItem2::spriteTicketSpin);

  auto dialog = shell::registerDialogType<PopupShowReward>("Popup.ShowReward.PopupShowReward");
  shell::handleProperty(dialog, "btnVideoAds", &PopupShowReward::btnVideoAds);
  shell::handleProperty(dialog, "btnNextCard", &PopupShowReward::btnNextCard);
  shell::handleProperty(dialog, "btnClose", &PopupShowReward::btnClose);
  shell::handleProperty(dialog, "btnNoThanks", &PopupShowReward::btnNoThanks);
  shell::handleProperty(dialog, "cardItem", &PopupShowReward::cardItem);
  shell::handleProperty(dialog, "objAllReward", &PopupShowReward::objAllReward);
  shell::handleProperty(dialog, "objItemsRemaining", &PopupShowReward::objItemsRemaining);
  // The order of this list in the template is the order of the summary, because OpenAllReward
  // matches slots and cards by index.
  shell::handleListProperty(dialog, "cardsItem2", &PopupShowReward::cardsItem2);
  shell::handleProperty(dialog, "txtNoThanks", &PopupShowReward::txtNoThanks);
  shell::handleProperty(dialog, "txtTapTap", &PopupShowReward::txtTapTap);
  shell::handleProperty(dialog, "txtItemsRemaining", &PopupShowReward::txtItemsRemaining);
  shell::handleProperty(dialog, "imgButtonVideo", &PopupShowReward::imgButtonVideo);
  dialog.property("sprite_NotVideo", &PopupShowReward::sprite_NotVideo)
      .property("sprite_HasVideo", &PopupShowReward::sprite_HasVideo);
  // Makes the handlers callable by name as well; Setup wires the same four to their buttons in
  // code.
  dialog.method("OnClose", &PopupShowReward::OnClose)
      .method("OnNextCard", &PopupShowReward::OnNextCard)
      .method("OnVideo", &PopupShowReward::OnVideo)
      .method("OnNoThanks", &PopupShowReward::OnNoThanks);
}

}  // namespace heroes::Popup::ShowReward
