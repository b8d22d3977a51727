/*
 * Drives the conversion dialog, whose first tab turns one fragment of fighter A into one of
 * fighter B and whose other tabs hand over to the stone panel. Tapped cards fill the slot that is
 * currently the target, and the filled slots, not the tapped ids, decide price, note and outcome.
 * Paying by gems or by video follows one path: check, record B's fragment as owed, pay, then take
 * A's fragment and show the reward dialog. Setup clears the state, WalkIn subscribes to the wallet
 * and WalkOut unsubscribes. A running tutorial makes the conversion free and blocks the back
 * button.
 */
#include "heroes/convert/popup_convert.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/util/this_platform.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "heroes/common/hero_rows.h"
#include "heroes/common/rank_art.h"
#include "heroes/common/shown_sprite.h"
#include "heroes/common/ui_helpers.h"
#include "heroes/convert/merge_split_stone.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/dialogs/item_received_params.h"
#include "shell/dialogs/template_handles.h"
#include "shell/help/coach_marks.h"
#include "shell/localization/localize_mono.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/back_key.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"

namespace heroes {

namespace {

using shell::AudioManager;
using shell::MenuSoundIndex;

constexpr engine::Color kGreyTint{0.5f, 0.5f, 0.5f, 1};

// An unknown fighter gives 0, which is also a real rank value, so callers check the row first when
// the difference matters.
int rankOf(int id) {
  const core::HeroDataRecord* row = heroRow(id);
  return row ? static_cast<int>(row->getRank()) : 0;
}

// Fighters use their rank as the index directly, without the shift of two that stones need in the
// same list.
std::string background(int rank) {
  const auto& list = BlueprintBackgrounds();
  return rank >= 0 && rank < static_cast<int>(list.size()) ? list[static_cast<size_t>(rank)] : std::string();
}

/// Portrait, name, rank badge and background of a fighter's card.
void drawFighter(engine::Engine& engine, int id, engine::Image* avatar, engine::Text* name,
                 engine::Image* badge, engine::Image* bg) {
  const core::HeroDataRecord* row = heroRow(id);
  if (!row) return;
  const int rank = static_cast<int>(row->getRank());
  if (avatar) avatar->sprite = ShownSprite(engine, row->getSprite2(true), kPortraitFallback);
  if (name) name->setText(row->name);
  setSpriteIfAny(badge, RankSprite(rank));
  setSpriteIfAny(bg, background(rank));
}

}  // namespace

// ------------------------------------------------------------------------------ CardHero

void CardHero::OnShow(int index) {
  index_fighter = index;
  const core::HeroDataRecord* row = heroRow(index);
  // A card with no fighter behind it is hidden. With a row but no wallet it is shown, yet keeps
  // whatever it displayed before.
  object().setActive(row != nullptr);
  const core::DataManager* data = LoadedWallet();
  if (!row || !data) return;
  drawFighter(engine(), index, imgAvatar.get(), txtName.get(), imgRank.get(), imgBackground.get());
  const int have = data->GetFragment(index);
  const int need = row->ValueStoneRequire();
  // A requirement of 0 or less counts as met, which also avoids dividing by zero. With 15 of 60
  // the ratio is 0.25 and picture 1 is used; from 60 of 60 on it is picture 0.
  const float ratio = need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f;
  if (auto* bar = img_progressFragment.get()) {
    bar->setFillAmount(ratio);
    const size_t art = ratio >= 1 ? 0 : 1;
    if (art < sprite_progress.size()) bar->sprite = sprite_progress[art];
  }
  setText(txt_progress, std::to_string(have) + "/" + std::to_string(need));
}

void CardHero::OnSelectedCard(bool selected) {
  setActive(objSelect, selected);
  if (auto* bg = imgBackground.get()) bg->color = selected ? kGreyTint : engine::Color::white();
  // A selected card takes no taps, so a fighter already in one slot can't be tapped into the
  // other.
  if (auto* button = object().getComponent<engine::Button>()) button->interactable = !selected;
}

// ------------------------------------------------------------------------------ CardConvert

void CardConvert::OnShowData(int id) {
  // An id without a row empties the slot, so a filled slot stands for a fighter the table knows.
  if (!heroRow(id)) {
    OnReset();
    return;
  }
  idHero = id;
  isSelected = true;
  // Kept on the slot because coinConvert works out the price from it.
  rank = rankOf(id);
  // OnReset hides these objects, so showing a fighter has to bring them back.
  for (auto* o : {objIcon.get(), objTextName.get(), objFragment.get()})
    if (o) o->setActive(true);
  showObject(imgRank, true);
  drawFighter(engine(), id, imgAvatar.get(), txtName.get(), imgRank.get(), imgBG.get());
  // Fixed text: a conversion moves exactly one fragment, however many are held.
  setText(txt_progress, "x1");
}

void CardConvert::OnReset() {
  // -1 marks the slot as empty; OnRefresh then leaves it alone, and CanConvert asks for a fighter.
  idHero = -1;
  isSelected = false;
  rank = 0;
  if (auto* bg = imgBG.get()) bg->sprite = sprite_default;
  for (auto* o : {objIcon.get(), objTextName.get(), objFragment.get()})
    if (o) o->setActive(false);
  showObject(imgRank, false);
}

void CardConvert::OnSelect(bool on) {
  setActive(objActive, on);
}

void CardConvert::OnRefresh() {
  if (idHero >= 0) OnShowData(idHero);
}

// ------------------------------------------------------------------------------ PopupConvert

void PopupConvert::OnDialogCreated() {
  // Each tab toggle, switched on by a tap, opens its tab.
  for (size_t i = 0; i < toggles.size(); ++i)
    if (auto* t = toggles[i].get())
      t->onValueChanged.add([this, i](bool on) {
        if (on) GoToPanel(static_cast<int>(i));
      });
}

void PopupConvert::Setup(std::shared_ptr<shell::DialogParams> /*params*/) {
  BaseDialog::Setup(nullptr);
  // The requested tab is forced into the range of nameTab, which must hold at least one name for
  // that range to exist.
  startingPanel = targetPanel = std::clamp(idTab, 0, static_cast<int>(nameTab.size()) - 1);
  // The request is used up here, so the next opening starts on the first tab unless idTab is set
  // again.
  idTab = 0;
  // The tablet layout shrinks these parts to 0.8 and moves them; the other branch only moves
  // parts. Any other device keeps the template's positions.
  if (core::ThisPlatform::IsTablet()) {
    const std::pair<engine::RectTransform*, engine::Vec2> places[] = {
        {tfPagination.get(), {255, 149}},
        {tfScrollViewFragment.get(), {236, -79}},
        {tfTheFragment.get(), {-109, 2}}};
    for (auto [rect, at] : places)
      if (rect) {
        rect->object().transform().setLocalScale({0.8f, 0.8f, 1});
        rect->setAnchoredPosition(at);
      }
  } else if (core::ThisPlatform::IsIphoneX()) {
    if (auto* r = tfBack.get()) r->setAnchoredPosition({110, -37});
    if (auto* r = tfPagination.get()) r->setAnchoredPosition({391, 203.5f});
    if (auto* r = tfScrollViewFragment.get()) r->setAnchoredPosition({362, -79});
  }
  setActive(panelBlock, false);
  isSkipDevice = false;
  // The ids and both slots are cleared before the price and the note are written below, so the
  // price starts at 0 and the note explains how to choose.
  idFrom = idTo = idSelected = -1;
  if (auto* a = cardConvert1.get()) a->OnReset();
  if (auto* b = cardConvert2.get()) b->OnReset();
  // The first card tapped goes into slot A.
  OnSwitchTarget(false);
  GoToPanel(targetPanel);
  setText(txtCoinConvert, std::to_string(coinConvert()));
  OnShowNotes();
}

void PopupConvert::WalkIn() {
  BaseDialog::WalkIn();
  core::DataManager* data = LoadedWallet();
  shell::TutorialView1* tutorial = tutorialView.get();
  // A stored value of 0 means this tutorial was not armed before. Writing kArmed first means a
  // later walk-in skips this block and the free fragment is not granted again.
  if (data && tutorial && !tutorial->viewname.empty() &&
      engine().prefs().getInt(tutorial->viewname, 0) == 0) {
    engine().prefs().setInt(tutorial->viewname, shell::TutorialView1::kArmed);
    // The tutorial converts fighter 0's fragment: it gets one when it has none.
    if (data->GetFragment(0) < 1)
      data->AddFragment(0, 1 - data->GetFragment(0), core::DataManager::kCheatLocation);
  }
  // A walk-in repeats whenever a dialog above closes: one subscription per opening.
  if (data && itemChange_ == 0) {
    subscribedTo_ = data;
    itemChange_ = data->OnItemChange.add([this] { OnRefreshItem(); });
  }
  // Needed even right after subscribing, because the tutorial's fragment above was added before
  // the listener existed.
  OnRefreshItem();
  if (auto* b = btnBack.get())
    b->setListener([this] {
      // Leaving is refused in mid-tutorial; onUpdate uses the back key to move the tutorial on
      // instead.
      if (TutorialRunning()) return;
      object().setActive(false);
    });
  if (auto* b = btnConvertGold.get()) b->setListener([this] { OnConvertGold(); });
  if (auto* b = btnConvertVideo.get()) b->setListener([this] { OnConvertVideo(); });
  // A walk-in that repeats while the tutorial runs must not start it over.
  if (tutorial && !tutorial->isTutorialRunning) tutorial->OnShow();
}

void PopupConvert::WalkOut() {
  BaseDialog::WalkOut();
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  // Removes the listener from the wallet it was added to. Setting the id to 0 afterwards is what
  // lets the next WalkIn subscribe again.
  if (core::DataManager* data = subscribedTo_.get()) data->OnItemChange.remove(itemChange_);
  subscribedTo_.reset();
  itemChange_ = 0;
}

bool PopupConvert::TutorialRunning() const {
  const auto* t = tutorialView.get();
  return t && t->isTutorialRunning;
}

bool PopupConvert::IsTutorial() {
  return TutorialRunning();
}

void PopupConvert::onUpdate() {
  if (TutorialRunning() && shell::BackKeyPressed(engine())) AdvanceTutorial();
}

void PopupConvert::AdvanceTutorial() {
  // Does nothing unless a tutorial is running, so the tap handlers can call it without asking.
  if (auto* t = tutorialView.get(); t && t->isTutorialRunning) t->NextTutorial();
}

void PopupConvert::GoToPanel(int panelNumber) {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // Out-of-range numbers land on the nearest tab: with three names, 5 becomes 2 and -1 becomes 0.
  targetPanel = std::clamp(panelNumber, 0, static_cast<int>(nameTab.size()) - 1);
  for (size_t i = 0; i < toggles.size(); ++i)
    if (auto* t = toggles[i].get()) {
      const bool chosen = static_cast<int>(i) == targetPanel;
      // Set without notifying, since the listener added in OnDialogCreated would otherwise call
      // GoToPanel again from inside this loop.
      t->setIsOnWithoutNotify(chosen);
      if (t->graphic) t->graphic->setEnabled(chosen);  // also on the first showing, when nothing changed
      // The open tab's toggle can't be tapped, so it can't be switched off and leave no tab
      // chosen.
      t->interactable = !chosen;
    }
  engine::Localization& texts = shell::localizationOf(engine());
  setText(txtTitle, texts.upper(texts.localize(nameTab[static_cast<size_t>(targetPanel)])));
  // Tab 0 is the fragment view, tab 1 merges stones, and any later tab splits them.
  setActive(objFragment, targetPanel == 0);
  if (auto* stones = stonePanel.get()) {
    if (targetPanel == 0)
      stones->object().setActive(false);
    else
      stones->OnShow(targetPanel == 1);
  }
}

void PopupConvert::OnSwitchTarget(bool target) {
  // Decides which slot the next tapped card fills: false for A, true for B. The two markers always
  // show opposite states.
  isCardConvertTarget = target;
  if (auto* a = cardConvert1.get()) a->OnSelect(!target);
  if (auto* b = cardConvert2.get()) b->OnSelect(target);
}

void PopupConvert::OnSelectCardConvert(bool target) {
  OnSwitchTarget(target);
  AdvanceTutorial();
}

void PopupConvert::OnSelectCard(int id) {
  // Moves the tutorial on before the price label is written, so the label reflects whether the
  // tutorial still runs after this step. It also happens when the id is then rejected.
  AdvanceTutorial();
  if (!validHero(id)) return;
  idSelected = id;
  // The target does not flip by itself: a second card tapped without changing slot replaces the
  // first.
  if (isCardConvertTarget) {
    idTo = id;
    if (auto* b = cardConvert2.get()) b->OnShowData(id);
  } else {
    idFrom = id;
    if (auto* a = cardConvert1.get()) a->OnShowData(id);
  }
  // Must follow OnShowData, which stores the rank the price is made from.
  setText(txtCoinConvert, TutorialRunning() ? "Free" : std::to_string(coinConvert()));
  OnShowUISelect();
  OnShowNotes();
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
}

void PopupConvert::OnShowUISelect() {
  // A card's place in cardHero is its fighter id, here and in OnRefreshItem, so the list must be
  // in hero table order without gaps.
  for (size_t i = 0; i < cardHero.size(); ++i)
    if (auto* card = cardHero[i].get())
      card->OnSelectedCard(static_cast<int>(i) == idTo || static_cast<int>(i) == idFrom);
}

void PopupConvert::OnShowNotes() {
  const CardConvert* a = cardConvert1.get();
  const CardConvert* b = cardConvert2.get();
  // The names come from what the slots hold; an empty slot finds no row and leads to the choosing
  // hint.
  const core::HeroDataRecord* from = a ? heroRow(a->ID()) : nullptr;
  const core::HeroDataRecord* to = b ? heroRow(b->ID()) : nullptr;
  engine::Localization& texts = shell::localizationOf(engine());
  // Until both slots hold a fighter the note says how to choose them, not a sentence with gaps.
  setText(txtNote, from && to ? texts.localize("Convert.Desc", {"1", from->name, "1", to->name})
                              : texts.localize("Convert.Tutorial"));
}

void PopupConvert::OnRefreshItem() {
  for (size_t i = 0; i < cardHero.size(); ++i)
    if (auto* card = cardHero[i].get()) card->OnShow(static_cast<int>(i));
  // Runs after the cards are redrawn and marks again those that stand in a slot.
  OnShowUISelect();
  for (auto* slot : {cardConvert1.get(), cardConvert2.get()})
    if (slot) slot->OnRefresh();
  const core::DataManager* data = LoadedWallet();
  // Without a wallet, or with a negative count, this reads 0 and the video button is switched off.
  const int left = data ? std::max(0, data->totalVideoConvertTodays()) : 0;
  setText(txtVideoConvert, "FREE <size=28> [" + std::to_string(left) + "]</size>");
  if (auto* b = btnConvertVideo.get()) b->interactable = left > 0;
}

// The price depends only on the fighter received: rank 3 costs 300, whatever is given up. It is 0
// while slot B is empty, and also for a fighter of rank 0. The amount is compared with and taken
// from diamond().
int PopupConvert::coinConvert() const {
  const CardConvert* b = cardConvert2.get();
  return b && b->ID() >= 0 ? b->rank * 100 : 0;
}

// Reports only the first empty slot, A before B, so at most one message opens per attempt.
bool PopupConvert::CanConvert() {
  const CardConvert* a = cardConvert1.get();
  const CardConvert* b = cardConvert2.get();
  if (!a || a->ID() < 0) {
    OnShowDialog("Select the fragment hero A to convert");
    return false;
  }
  if (!b || b->ID() < 0) {
    OnShowDialog("Select the fragment hero B to convert");
    return false;
  }
  return true;
}

// Expects slot A to be filled, so callers run CanConvert first. A missing wallet ends in the same
// shortage message as a count of 0.
bool PopupConvert::HasFragmentOfA() {
  const core::DataManager* data = LoadedWallet();
  const CardConvert* a = cardConvert1.get();
  if (data && a && data->GetFragment(a->ID()) >= 1) return true;
  engine::Localization& texts = shell::localizationOf(engine());
  OnShowDialog(ShortageText(texts, "Heroes.Fragment"));
  return false;
}

void PopupConvert::OnConvertGold() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  core::DataManager* data = LoadedWallet();
  if (!data || !CanConvert()) return;
  const int price = coinConvert();
  // Remembered before AdvanceTutorial can end the tutorial: the steps below must all follow the
  // branch this conversion began with.
  const bool tutorial = TutorialRunning();
  // A shortage of gems stops here, before anything is owed or taken, and offers the gem packs. The
  // callback holds a handle because this dialog may be gone when the player answers.
  if (!tutorial && data->diamond() < price) {
    engine::Localization& texts = shell::localizationOf(engine());
    shell::DialogManager::Show(core::DialogIndex::MessageWithOptionDialog,
                               std::make_shared<shell::MessageWithOptionDialogParams>(
                                   ShortageText(texts, "Heroes.Gem"),
                                   [h = engine::Handle<PopupConvert>(this)] {
                                     if (auto* d = h.get()) d->OnShowGemPacks();
                                   },
                                   nullptr, texts.localize("Heroes.Go")));
    return;
  }
  if (!HasFragmentOfA()) return;
  // Opened only after all the checks and before the payment, so a refused attempt leaves no debt
  // behind.
  const int owed = OweFragment();
  if (tutorial) {
    // Nothing is paid in the tutorial, so no spending triggers a save and the debt has to be saved
    // explicitly. If that fails, the error is logged and the conversion still goes on.
    if (!engine().prefs().save())
      engine::log::error("[PopupConvert] the conversion could not be made durable");
    AdvanceTutorial();
  } else {
    data->SpendDiamond(price, kLocation);  // its save makes the owed fragment durable
  }
  OnConvertSuccess(owed);
  // Replaces the "Free" label with the real price for the next conversion.
  if (tutorial) setText(txtCoinConvert, std::to_string(price));
}

void PopupConvert::OnConvertVideo() {
  const core::DataManager* data = LoadedWallet();
  if (!data || data->totalVideoConvertTodays() <= 0) return;
  // Both checks come before the video, so the player doesn't watch one for a conversion that can't
  // happen.
  if (!CanConvert() || !HasFragmentOfA()) return;
  services::AdsManager* ads = services::AdsManager::Instance();
  if (!ads) return;
  // The answer may come after the dialog has gone, in which case the handle is empty and nothing
  // is converted.
  ads->ShowRewardBasedVideo(kLocation, [h = engine::Handle<PopupConvert>(this)](bool earned) {
    if (auto* d = h.get()) d->OnConvertVideoAnswer(earned);
  });
}

void PopupConvert::OnConvertVideoAnswer(bool earned) {
  core::DataManager* data = LoadedWallet();
  // Checks everything again, since slots and wallet may have changed while the video played.
  // Without an earned reward nothing is owed and the daily count stays as it was.
  if (!earned || !data || !CanConvert() || !HasFragmentOfA()) return;
  // Must come before the count is lowered, because the write on the next line is what saves the
  // debt.
  const int owed = OweFragment();
  data->setTotalVideoConvertTodays(data->totalVideoConvertTodays() - 1);  // flushes: the fragment is owed
  OnConvertSuccess(owed);
}

// Records one fragment of slot B's fighter and returns the id that links the debt to the reward
// dialog. Both callers have passed CanConvert by then, so slot B is filled.
int PopupConvert::OweFragment() {
  const CardConvert* b = cardConvert2.get();
  return shell::OwedRewards(engine()).Open(kLocation,
                                           {{shell::OwedRewards::Kind::Fragment, 1, b ? b->ID() : 0}});
}

// Shared end of the gem, tutorial and video ways. It takes the fragment from A and counts the
// mission and achievement, but does not add B's fragment: that one goes to the dialog as a debt.
void PopupConvert::OnConvertSuccess(int owedId) {
  AudioManager::PlaySound(MenuSoundIndex::OPEN_CARD);
  core::DataManager* data = LoadedWallet();
  const CardConvert* a = cardConvert1.get();
  const CardConvert* b = cardConvert2.get();
  if (!data || !a || !b) return;
  data->AddFragment(a->ID(), -1, kLocation);
  data->UpdateDailyMission(kConvertMission, 1);
  data->AddAchievementProgress(kConvertMission, 1);
  auto params = std::make_shared<shell::HeroFragmentDialogParams>(1, b->ID(), true, kLocation);
  // Without this id the dialog would have no link to the debt opened before the payment.
  params->owedId = owedId;
  shell::DialogManager::Show(core::DialogIndex::BuyZeniDialog, params);
}

void PopupConvert::OnShowDialog(const std::string& note) {
  shell::DialogManager::Show(core::DialogIndex::MessageDialog,
                             std::make_shared<shell::MessageDialogParams>(note));
}

void PopupConvert::OnShowCoinPacks() {
  shell::DialogManager::Show(core::DialogIndex::PopupIAP, std::make_shared<shell::PopupIapParams>(
                                                              shell::PopupIapParams::TypePopup::COINS));
}

// The way out of the gem shortage message in OnConvertGold.
void PopupConvert::OnShowGemPacks() {
  shell::DialogManager::Show(core::DialogIndex::PopupIAP,
                             std::make_shared<shell::PopupIapParams>(shell::PopupIapParams::TypePopup::GEMS));
}

void PopupConvert::OnShowChest() {
  shell::DialogManager::Show(core::DialogIndex::PopupIAP, std::make_shared<shell::PopupIapParams>(
                                                              shell::PopupIapParams::TypePopup::CHEST));
}

// ------------------------------------------------------------------------------ registration

void registerConvert() {
  auto card = engine::registerComponentType<CardHero>("CardHero");
  card.property("index_fighter", &CardHero::index_fighter)
      .property("sprite_progress", &CardHero::sprite_progress);
  shell::handleProperty(card, "imgAvatar", &CardHero::imgAvatar);
  shell::handleProperty(card, "imgBackground", &CardHero::imgBackground);
  shell::handleProperty(card, "imgRank", &CardHero::imgRank);
  shell::handleProperty(card, "img_progressFragment", &CardHero::img_progressFragment);
  shell::handleProperty(card, "txtName", &CardHero::txtName);
  shell::handleProperty(card, "txt_progress", &CardHero::txt_progress);
  shell::handleProperty(card, "objSelect", &CardHero::objSelect);

  auto slot = engine::registerComponentType<CardConvert>("CardConvert");
  slot.property("sprite_default", &CardConvert::sprite_default);
  shell::handleProperty(slot, "objIcon", &CardConvert::objIcon);
  shell::handleProperty(slot, "objTextName", &CardConvert::objTextName);
  shell::handleProperty(slot, "objFragment", &CardConvert::objFragment);
  shell::handleProperty(slot, "objActive", &CardConvert::objActive);
  shell::handleProperty(slot, "imgBG", &CardConvert::imgBG);
  shell::handleProperty(slot, "img_progressFragment", &CardConvert::img_progressFragment);
  shell::handleProperty(slot, "imgAvatar", &CardConvert::imgAvatar);
  shell::handleProperty(slot, "imgRank", &CardConvert::imgRank);
  shell::handleProperty(slot, "txt_progress", &CardConvert::txt_progress);
  shell::handleProperty(slot, "txtName", &CardConvert::txtName);

  auto dialog = shell::registerDialogType<PopupConvert>("PopupConvert");
  // Only these five methods can be called by name from a template; the back button and both
  // convert buttons also get listeners in WalkIn.
  dialog.method("GoToPanel", &PopupConvert::GoToPanel)
      .method("OnSelectCardConvert", &PopupConvert::OnSelectCardConvert)
      .method("OnSelectCard", &PopupConvert::OnSelectCard)
      .method("OnConvertGold", &PopupConvert::OnConvertGold)
      .method("OnConvertVideo", &PopupConvert::OnConvertVideo);
  shell::handleListProperty(dialog, "cardHero", &PopupConvert::cardHero);
  shell::handleProperty(dialog, "btnBack", &PopupConvert::btnBack);
  shell::handleProperty(dialog, "btnConvertVideo", &PopupConvert::btnConvertVideo);
  shell::handleProperty(dialog, "btnConvertGold", &PopupConvert::btnConvertGold);
  shell::handleProperty(dialog, "cardConvert1", &PopupConvert::cardConvert1);
  shell::handleProperty(dialog, "cardConvert2", &PopupConvert::cardConvert2);
  shell::handleProperty(dialog, "txtNote", &PopupConvert::txtNote);
  shell::handleProperty(dialog, "txtCoinConvert", &PopupConvert::txtCoinConvert);
  shell::handleProperty(dialog, "txtVideoConvert", &PopupConvert::txtVideoConvert);
  shell::handleProperty(dialog, "txtTitle", &PopupConvert::txtTitle);
  shell::handleProperty(dialog, "imgIcon", &PopupConvert::imgIcon);
  shell::handleProperty(dialog, "tfButtonBack", &PopupConvert::tfButtonBack);
  shell::handleProperty(dialog, "tfPagination", &PopupConvert::tfPagination);
  shell::handleProperty(dialog, "tfScrollViewFragment", &PopupConvert::tfScrollViewFragment);
  shell::handleProperty(dialog, "tfTheFragment", &PopupConvert::tfTheFragment);
  shell::handleProperty(dialog, "tfBack", &PopupConvert::tfBack);
  shell::handleProperty(dialog, "panelBlock", &PopupConvert::panelBlock);
  shell::handleProperty(dialog, "objFragment", &PopupConvert::objFragment);
  shell::handleProperty(dialog, "tutorialView", &PopupConvert::tutorialView);
  shell::handleListProperty(dialog, "toggles", &PopupConvert::toggles);
  shell::handleProperty(dialog, "stonePanel", &PopupConvert::stonePanel);
}

}  // namespace heroes
