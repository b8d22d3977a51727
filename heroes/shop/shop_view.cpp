/*
 * Runs the fighter shop's screen: it picks the fighter and team slot to open on, keeps one
 * carousel card per hero row, and redraws prices, progress and slot markers from the save and the
 * upgrade table. Setup has to come before WalkedIn, because it builds the cards and moves the
 * carousel whose index Refresh reads. Afterwards scrolling, item changes and team choices lead
 * back to Refresh or CheckButtonSelect, which share that index and currentP. WalkedOut removes the
 * listeners on the carousel, the item data and the effect, so the next visit can add them again.
 */
#include "heroes/shop/shop_view.h"

#include <array>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/util/this_platform.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/templates/templates.h"
#include "heroes/common/hero_rows.h"
#include "heroes/common/ui_helpers.h"
#include "heroes/preview/hero_ui_manager.h"
#include "heroes/preview/unlock_stats.h"
#include "heroes/rank/rank_dialogs.h"
#include "heroes/shop/shop_item.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "services/purchases/in_app_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/dialogs/template_handles.h"
#include "shell/localization/localize_mono.h"
#include "shell/scenes/global_gui.h"
#include "shell/scenes/loading_overlays.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"
#include "shell/ui/view_manager.h"
#include "shell/widgets/top_ui_menu.h"

namespace heroes {

using core::CurrencyType;
using core::ViewIndex;
using shell::AudioManager;
using shell::MenuSoundIndex;

namespace {
// A missing analytics instance or a missing remote part both count as false, and Refresh then
// keeps the trial button hidden.
bool remoteShowsTrial() {
  auto* analytics = services::NubrixAnalyticsManager::instance();
  return analytics && analytics->remote && analytics->remote->IsShowButtonTry();
}
}  // namespace

// ------------------------------------------------------------------------------ SelectHeroShop

void SelectHeroShop::Init(std::function<void(SelectHeroShop&)> onButton) {
  auto* b = btnSelect.get();
  if (!b) return;
  // The button keeps a handle to the selector rather than a pointer, so a tap arriving after the
  // selector is gone finds null and does nothing.
  b->setListener([h = engine::Handle<SelectHeroShop>(this), onButton = std::move(onButton)] {
    if (auto* me = h.get()) onButton(*me);
  });
}

void SelectHeroShop::Show(bool isSelected) {
  if (auto* t = tfSelect.get()) {
    t->setActive(true);
    const float s = isSelected ? 1.2f : 1.0f;
    t->transform().setLocalScale({s, s, 1});
  }
  setActive(objSelected, isSelected);
}

void SelectHeroShop::Off() {
  setActive(tfSelect, false);
}

// ------------------------------------------------------------------------------ set-up

void ShopView::onCreated() {
  // The shared currency bar over its slot, so every price can be read against the wallet.
  if (object().getComponentInChildren<shell::TopUIMenu>(true)) return;
  // A template that already carries a bar returned above, so the screen never gets a second one
  // from here.
  engine::SceneObject* bar =
      engine::Templates::of(engine()).instantiate(shell::TopUIMenu::kTemplate, &object());
  engine::SceneObject* slot = object().find("CurrencyBarSlot");
  // The bar goes directly behind the slot in sibling order: with the slot at index 3 it is placed
  // at 4. Without a slot it stays where instantiate put it.
  if (bar && slot) bar->setSiblingIndex(slot->siblingIndex() + 1);
}

void ShopView::onStarted() {
  // Device layout, once: a 4:3 tablet shrinks the panels, a notched wide phone moves the carousel
  // and the back button.
  const bool tablet = core::ThisPlatform::IsTablet();
  engine::log::info(".IsTablet() " + std::string(tablet ? "True" : "False"));
  const bool wide = core::ThisPlatform::IsIphoneX();
  // The carousel may be unset or lack a RectTransform; the null is carried along and each use
  // below tests it.
  auto* carousel = magnetic ? magnetic->object().getComponent<engine::RectTransform>() : nullptr;
  if (tablet) {
    for (auto* r : {tfHeroSelect.get(), tfInfor.get(), carousel})
      if (r) r->object().transform().setLocalScale({0.75f, 0.75f, 1});
    if (carousel) carousel->setAnchoredPosition({75, carousel->anchoredPosition().y});
    if (auto* r = tfHeroSelect.get()) r->setAnchoredPosition({-150, 0});
    if (auto* r = tfInfor.get()) r->setAnchoredPosition({-260, 50});
  }
  // This comes after the tablet branch on purpose of order: if both checks were true, x would end
  // at 190 instead of 75 while the 0.75 scale stayed.
  if (wide && carousel) carousel->setAnchoredPosition({190, carousel->anchoredPosition().y});
  if (auto* back = tfButtonBack.get())
    back->setAnchoredPosition({wide ? 100.0f : 48.0f, back->anchoredPosition().y});
}

// Settles the slot first and the fighter second, since FindHeroId leaves out the fighters of the
// slots other than currentP. A fighter id that is not valid becomes -1 and is then replaced by
// FindHeroId.
void ShopView::Setup(std::shared_ptr<core::ViewParams> params) {
  View::Setup(params);
  currentP = 1;
  auto* gm = core::GameManager::I();
  int heroId = -1;
  // Null params or params of another type make the cast return null, which leads to the branch
  // that opens on the current player's fighter.
  if (auto* p = dynamic_cast<shell::ShopViewParams*>(params.get())) {
    heroId = validHero(p->heroId) ? p->heroId : -1;
    // slotId is a zero-based position in selectHeroShops, while currentP takes the number stored
    // in that selector. With selectors numbered 1, 2, 3, a slotId of 1 gives currentP 2; an id
    // outside the list leaves it at 1.
    if (p->slotId >= 0 && p->slotId < static_cast<int>(selectHeroShops.size()) &&
        selectHeroShops[static_cast<size_t>(p->slotId)])
      currentP = selectHeroShops[static_cast<size_t>(p->slotId)]->slot;
  } else if (gm && gm->player() >= 0) {
    heroId = validHero(gm->player()) ? gm->player() : -1;
    if (!selectHeroShops.empty() && selectHeroShops.front()) currentP = selectHeroShops.front()->slot;
  }
  if (heroId < 0) heroId = FindHeroId();
  InitShopItem(heroId);

  // The listeners capture this handle by value, so a button that fires after the view is destroyed
  // does nothing.
  engine::Handle<ShopView> self(this);
  if (auto* b = btnTrial.get())
    b->setListener([self] {
      if (auto* me = self.get()) me->OnTrial();
    });
  if (auto* b = btnSelect.get())
    b->setListener([self] {
      if (auto* me = self.get()) me->OnButtonSelect();
    });
  setActive(objButtonSelect, false);
  for (auto& selector : selectHeroShops)
    if (auto* s = selector.get())
      s->Init([self](SelectHeroShop& chosen) {
        if (auto* me = self.get()) me->OnButtonSelectHero(chosen);
      });
}

// Sorts the fighters into four lists by how they can be had and draws at random from the first
// list that is not empty. Locked fighters with another currency, such as IAP, are in no list and
// are not offered.
int ShopView::FindHeroId() {
  auto* gm = core::GameManager::I();
  auto* prices = upgradeRow();
  std::array<std::vector<int>, 4> lists;  // unlocked, ADS, GEM, TICKET_SPIN
  for (int i = 0; i < heroCount(); ++i) {
    if (heroRow(i)->getUnlocked()) {
      lists[0].push_back(i);
      continue;
    }
    // Without the upgrade table the three locked lists stay empty, so the result is an unlocked
    // fighter or 0.
    if (!prices) continue;
    switch (prices->GetGemUnlock(i).currencyType) {
      case CurrencyType::ADS:
        lists[1].push_back(i);
        break;
      case CurrencyType::GEM:
        lists[2].push_back(i);
        break;
      case CurrencyType::TICKET_SPIN:
        lists[3].push_back(i);
        break;
      default:
        break;
    }
  }
  // The slot being edited is skipped, so its own fighter can still be drawn. With fighters 0, 2
  // and 5 unlocked, currentP 1 and fighter 2 in slot 2, the draw is between 0 and 5 if slot 3 is
  // empty.
  if (gm) {
    for (int slot = 1; slot <= 3; ++slot) {
      if (slot == currentP) continue;
      const int other = slotFighter(*gm, slot);
      if (other < 0) continue;
      std::erase(lists[0], other);
    }
  }
  // The draw relies on range excluding its upper bound; a list of two gives index 0 or 1.
  for (const auto& list : lists)
    if (!list.empty())
      return list[static_cast<size_t>(engine::logicRandom().range(0, static_cast<int>(list.size())))];
  return 0;
}

void ShopView::BuildCards() {
  auto* carousel = magnetic.get();
  engine::RectTransform* content = carousel ? carousel->content : nullptr;
  if (!content) {
    engine::log::error("[ShopView] the carousel has no content for the cards");
    return;
  }
  auto& templates = engine::Templates::of(engine());
  // Starting at the number of cards already built makes a repeated Setup add only what is missing.
  // The index also stays equal to the fighter id, which Refresh and CheckSlotPlayer depend on.
  for (int i = static_cast<int>(shopItems.size()); i < heroCount(); ++i) {
    engine::SceneObject* card = templates.instantiate(shopItemTemplate, &content->object());
    ShopItem* item = card ? card->getComponent<ShopItem>() : nullptr;
    // Stopping here keeps shopItems without gaps; skipping just this card would shift the later
    // ones away from their fighter ids.
    if (!item) {
      engine::log::error("[ShopView] the card template " + shopItemTemplate + " has no ShopItem");
      return;
    }
    card->setName("Card" + std::to_string(i));
    if (auto* r = card->getComponent<engine::RectTransform>()) {
      // Both anchors sit at the left edge, halfway up, so x counts from the content's left side.
      // With a spacing of 140, card 0 is at 70 and card 2 at 350.
      r->setAnchors({0, 0.5f}, {0, 0.5f});
      r->setAnchoredPosition({cardSpacing * (static_cast<float>(i) + 0.5f), 0});
    }
    item->magnetic = carousel;
    shopItems.emplace_back(item);
  }
  // The width covers the whole roster: ten fighters at a spacing of 140 make 1400, and the last
  // card's centre at 1330 leaves half a spacing at the end.
  content->setSizeWithCurrentAnchors(engine::RectAxis::Horizontal,
                                     cardSpacing * static_cast<float>(heroCount()));
}

void ShopView::InitShopItem(int heroId) {
  BuildCards();
  auto* carousel = magnetic.get();
  if (!carousel) return;
  // Setup can run again while the listener is still in place. Comparing with listeningTo_ avoids a
  // second registration, and a changed carousel first loses the old one.
  if (listeningTo_.get() != carousel) {
    if (auto* old = listeningTo_.get()) old->onSelectionChanged.remove(selectionListener_);
    selectionListener_ =
        carousel->onSelectionChanged.add([h = engine::Handle<ShopView>(this)](engine::SceneObject* card) {
          if (auto* me = h.get()) me->OnSelectItem(card);
        });
    listeningTo_ = carousel;
  }
  auto* gm = core::GameManager::I();
  if (gm && validHero(gm->player())) carousel->scrollToIndex(gm->player(), false);
  // The later call decides, so the carousel rests on heroId even after the scroll to the player's
  // fighter above.
  carousel->scrollToIndex(heroId, false);
}

// ------------------------------------------------------------------------------ walk in and out

void ShopView::WalkedIn() {
  View::WalkedIn();
  // The effect's listeners are added once per skeleton. The skeleton is initialized before state()
  // is used, and the state's address is kept so that WalkedOut can tell whether the ids still
  // belong to it.
  if (auto* fx = fxUpgrade.get(); fx && fxListeningTo_.get() != fx) {
    fx->initialize(false);
    engine::Handle<ShopView> self(this);
    fxState_ = &fx->state();
    fxCompleteListener_ = fx->state().complete.add([self](const engine::TrackEntry& entry) {
      auto* me = self.get();
      // Only the animation named "end" lifts the black panel; the completion of any other
      // animation leaves it up.
      if (me && entry.name() == "end") setActive(me->objBlackPanel, false);
    });
    fxEventListener_ =
        fx->state().event.add([self](const engine::TrackEntry&, const engine::SkeletonEventData&) {
          auto* me = self.get();
          // An event inside the effect redraws the preview, so the fighter's new look appears
          // during the animation. The event's name is not examined.
          if (me && me->heroUI) me->heroUI->OnShow(me->SelectedHero(), true);
        });
    fxListeningTo_ = fx;
  }
  if (auto* gui = shell::GlobalGUI::I(); gui && gui->loadUIView) gui->loadUIView->EndLoadView(nullptr);
  Refresh();
  // Item changes are listened to from here until WalkedOut, and each one runs a full Refresh, so
  // prices and buttons follow the wallet.
  if (auto* data = core::DataManager::I(); data && itemSource_.get() != data) {
    itemListener_ = data->OnItemChange.add([h = engine::Handle<ShopView>(this)] {
      if (auto* me = h.get()) me->OnRefreshItem();
    });
    itemSource_ = data;
  }
  WireButtons();
  StartTutorialIfDue();
}

// Runs at every walk-in. setListener replaces what was there, so repeated visits do not make one
// tap act several times.
void ShopView::WireButtons() {
  engine::Handle<ShopView> self(this);
  // wire refers to the local self, but each listener copies both self and fn, because the
  // listeners outlive this call. An unset button is skipped.
  auto wire = [&self](const engine::Handle<engine::Button>& button, std::function<void(ShopView&)> fn) {
    if (auto* b = button.get())
      b->setListener([self, fn] {
        if (auto* me = self.get()) fn(*me);
      });
  };
  wire(btnBuy, [](ShopView& v) { v.UnlocFighter(CurrencyType::GEM); });
  wire(btnBuyFragment, [](ShopView& v) { v.UnlocFighter(CurrencyType::FRAGMENT); });
  wire(btnUnlockTicket, [](ShopView& v) { v.UnlocFighter(CurrencyType::TICKET_SPIN); });
  wire(btnUnlockAds, [](ShopView& v) { v.UnlocFighter(CurrencyType::ADS); });
  wire(btnUnlockIAP, [](ShopView& v) { v.UnlocFighter(CurrencyType::IAP); });
  wire(btnUpgrade, [](ShopView& v) { v.OnUpgradeHero(); });
  wire(btnRankup, [](ShopView& v) { v.OnRankup(); });
}

// Moves to fighter 0 and slot 1 the first time that fighter is unlocked and its upgrade can be
// paid. The tutorial's OnShow is called whether or not this happened.
void ShopView::StartTutorialIfDue() {
  auto* tutorial = tutorialView.get();
  if (!tutorial) return;
  auto* data = core::DataManager::I();
  auto* prices = upgradeRow();
  const core::HeroDataRecord* first = heroRow(0);
  if (data && data->saveData && prices && first && first->getUnlocked() && !tutorial->viewname.empty()) {
    const core::Cost price = prices->GetCostUpgrade(0).GetCoin();
    // The price is compared with the balance of its own currency; a price in anything but ZENIE or
    // GEM counts as not affordable.
    const bool affordable = (price.currencyType == CurrencyType::ZENIE && data->zeni() >= price.value) ||
                            (price.currencyType == CurrencyType::GEM && data->diamond() >= price.value);
    auto& prefs = engine().prefs();
    if (affordable && prefs.getInt(tutorial->viewname, 0) == 0) {
      // The flag is stored under the tutorial's viewname before the scroll, so later visits leave
      // the carousel where Setup put it.
      prefs.setInt(tutorial->viewname, 1);
      currentP = 1;
      if (auto* carousel = magnetic.get()) carousel->scrollToIndex(0, true);
    }
  }
  tutorial->OnShow();
}

void ShopView::WalkedOut() {
  View::WalkedOut();
  if (auto* carousel = listeningTo_.get()) carousel->onSelectionChanged.remove(selectionListener_);
  listeningTo_.reset();
  if (auto* data = itemSource_.get()) data->OnItemChange.remove(itemListener_);
  itemSource_.reset();
  // The ids are valid only for the state they came from. If the skeleton has a different state by
  // now, nothing is removed from it.
  if (auto* fx = fxListeningTo_.get(); fx && &fx->state() == fxState_) {
    fx->state().complete.remove(fxCompleteListener_);
    fx->state().event.remove(fxEventListener_);
  }
  fxListeningTo_.reset();
  fxState_ = nullptr;
}

void ShopView::onDestroyed() {
  // The screen may be destroyed with or without having walked out. After a walk-out the handles
  // are already reset, so this second pass finds no listener to remove.
  WalkedOut();
  View::onDestroyed();
}

// ------------------------------------------------------------------------------ redraw

int ShopView::SelectedHero() const {
  const auto* carousel = magnetic.get();
  return carousel ? carousel->currentSelectedIndex() : -1;
}

// Draws all cards first, then the selected fighter's panels. Clearing isScrolling lets the next
// scroll schedule its own redraw.
void ShopView::Refresh() {
  isScrolling = false;
  for (size_t j = 0; j < shopItems.size(); ++j)
    if (auto* card = shopItems[j].get()) card->OnShow(static_cast<int>(j));
  const int i = SelectedHero();
  core::HeroDataRecord* row = heroRow(i);
  // Without a selected card, its row or the upgrade table the method ends early, and the panels
  // keep what they last showed.
  core::ConfigUpgradeHeroRecord* prices = upgradeRow();
  if (!row || !prices || i >= static_cast<int>(shopItems.size()) || !shopItems[static_cast<size_t>(i)])
    return;
  auto* data = core::DataManager::I();
  engine::Localization& texts = shell::localizationOf(engine());

  const core::Cost fragmentUnlock = prices->GetFragmentUnlock(i);
  const int held = data ? data->GetFragment(i) : 0;
  // With 30 fragments of 40 the fill is 0.75 and the second sprite is used; from 40 on the fill
  // reaches 1 and the first is used. A requirement of 0 gives 0 instead of a division by zero.
  const float fill =
      fragmentUnlock.value > 0 ? static_cast<float>(held) / static_cast<float>(fragmentUnlock.value) : 0;
  if (auto* bar = img_progressFragment.get()) {
    bar->setFillAmount(fill);
    const size_t s = fill >= 1 ? 0 : 1;
    if (s < sprite_progress.size()) bar->sprite = sprite_progress[s];
  }
  setText(txt_fragment, std::to_string(held) + "/" + std::to_string(fragmentUnlock.value));

  const bool unlocked = row->getUnlocked();
  const core::CostUpgrade upgrade = prices->GetCostUpgrade(i);
  const int labelLevel = unlocked ? upgrade.LevelRequire() : fragmentUnlock.LevelRequire;
  const std::string label = LevelLabel(labelLevel);
  const bool levelReached = totalLevel() >= fragmentUnlock.LevelRequire;

  const core::Cost gemUnlock = prices->GetGemUnlock(i);
  const CurrencyType currency = gemUnlock.currencyType;
  // A locked fighter gets exactly one of these groups. Any currency besides ADS, IAP and
  // TICKET_SPIN falls under other, which offers gems and fragments side by side; an unlocked
  // fighter shows none of them.
  const bool ads = currency == CurrencyType::ADS, iap = currency == CurrencyType::IAP,
             ticket = currency == CurrencyType::TICKET_SPIN, other = !ads && !iap && !ticket;
  showObject(btnUnlockAds, !unlocked && ads);
  showObject(btnUnlockIAP, !unlocked && iap);
  showObject(btnUnlockTicket, !unlocked && ticket);
  setActive(obj_fragment, !unlocked && other);
  showObject(btnBuy, !unlocked && other);
  showObject(btnBuyFragment, !unlocked && other);
  if (!unlocked && iap) {
    // The product id is the prefix plus the fighter id, for example "unlock_hero_7". Without a
    // store the default price is displayed.
    const std::string sku = sku_hero + std::to_string(i);
    engine::log::info("SKU IAP___________ " + sku);
    auto* store = services::InAppManager::Instance();
    setText(txtUnlockIAP, store ? store->GetPrice(sku, kDefaultPrice) : std::string(kDefaultPrice));
  }
  if (!unlocked && ticket) setText(txtTicketUnlock, std::to_string(gemUnlock.value));

  showObject(btnTrial, !unlocked && remoteShowsTrial());
  showObject(btnUpgrade, row->isShowUpgrade());
  showObject(btnRankup, row->isShowRankup());

  setText(txtButtonUnlockFragment, levelReached ? texts.upper(texts.localize("Heroes.Unlock"))
                                                : texts.upper(texts.localize("Heroes.Level")) + " " + label);
  if (auto* img = imgButtonUnlockFragment.get())
    img->sprite = levelReached ? sprite_unlock_highlight : sprite_unlock_default;

  const core::Cost price = upgrade.GetCoin();
  if (auto* t = txtCostUpgrade.get()) {
    t->setText(std::to_string(price.value));
    const bool short_ = !data || !data->saveData || data->zeni() < price.value;
    t->color = short_ ? engine::Color{1, 0, 0, 1} : engine::Color::white();
  }
  OnShowUpgradeCurrency(price.currencyType);
  setText(txtGemUnlock, std::to_string(gemUnlock.value));

  setText(txtName, row->name);
  if (auto* panel = inforHero.get()) panel->OnShowInfor(i);
  if (auto* preview = heroUI.get()) preview->OnShow(i, true);
  if (auto* panel = stats.get()) panel->OnShow(i);

  // The fragments counted for unlocking also serve as the rank-up stones: 12 held of 20 needed
  // fills the bar to 0.6.
  const int needed = row->ValueStoneRequire();
  setText(txtStoneRankUp, std::to_string(held) + "/" + std::to_string(needed));
  if (auto* bar = imgStoneProgress.get())
    bar->setFillAmount(needed > 0 ? static_cast<float>(held) / static_cast<float>(needed) : 0);
  // A rank-up by video applies only at the fighter's first rank. The test for an empty list has to
  // precede front().
  const bool byVideo =
      row->isFirstRankUpByVideo && !row->ranks.empty() && row->getRank() == row->ranks.front();
  setActive(objRankUpVideo, byVideo);
  setActive(objRankUp, !byVideo && held >= needed);
  CheckButtonSelect();
}

void ShopView::OnShowUpgradeCurrency(CurrencyType currency) {
  auto* img = imgUpgradeCurrency.get();
  const size_t k = currency == CurrencyType::ZENIE ? 0 : 1;
  if (img && k < iconCurrencys.size()) img->sprite = iconCurrencys[k];
}

// ------------------------------------------------------------------------------ team slots

void ShopView::CheckButtonSelect() {
  // Selectors are compared by their slot number, not their place in the list, so exactly those
  // numbered currentP are enlarged.
  for (auto& selector : selectHeroShops)
    if (auto* s = selector.get()) s->Show(s->slot == currentP);
  const int i = SelectedHero();
  const core::HeroDataRecord* row = heroRow(i);
  auto* gm = core::GameManager::I();
  const bool unlocked = row && row->getUnlocked();
  // An owned fighter already in the edited slot keeps the button visible but grey, reading
  // "Selected". One standing in another slot can still be chosen here.
  const bool interactable = unlocked && gm && slotFighter(*gm, currentP) != i;
  if (auto* b = btnSelect.get()) {
    b->object().setActive(unlocked);
    b->interactable = interactable;
    if (auto* face = b->object().getComponent<engine::Image>()) face->grey = !interactable;
  }
  setText(txtBtnSelect, interactable ? "Select" : "Selected");
  CheckSlotPlayer();
}

void ShopView::OnButtonSelect() {
  const int s = SelectedHero();
  auto* gm = core::GameManager::I();
  const core::HeroDataRecord* row = heroRow(s);
  // Only a fighter the player owns joins the team (the button is hidden for the others).
  if (!gm || !row || !row->getUnlocked()) return;
  PutInSlot(*gm, currentP, s);
  CheckButtonSelect();
}

void ShopView::OnButtonSelectHero(SelectHeroShop& selector) {
  // The slot changes before FindHeroId runs, since an empty slot's suggestion depends on which
  // slot is being edited.
  currentP = selector.slot;
  auto* gm = core::GameManager::I();
  const int f = gm ? slotFighter(*gm, currentP) : -1;
  if (auto* carousel = magnetic.get()) carousel->scrollToIndex(validHero(f) ? f : FindHeroId(), true);
  CheckButtonSelect();
}

// Moves the three markers to the cards of the team's fighters. A marker is hidden when its slot is
// empty or its fighter has no card with a parented background.
void ShopView::CheckSlotPlayer() {
  auto* gm = core::GameManager::I();
  const std::array<engine::RectTransform*, 3> markers{rtfP1.get(), rtfP2.get(), rtfP3.get()};
  for (int k = 1; k <= 3; ++k) {
    engine::RectTransform* marker = markers[static_cast<size_t>(k - 1)];
    if (!marker) continue;
    const int f = gm ? slotFighter(*gm, k) : -1;
    ShopItem* card =
        f >= 0 && f < static_cast<int>(shopItems.size()) ? shopItems[static_cast<size_t>(f)].get() : nullptr;
    engine::Image* background = card ? card->imgBackground.get() : nullptr;
    if (!background || !background->object().parent()) {
      marker->object().setActive(false);
      continue;
    }
    // Reparenting makes the marker travel with the card. Position and scale are set afterwards,
    // because they are relative to the new parent.
    marker->object().setParent(background->object().parent(), false);
    marker->setAnchoredPosition(kMarkerPosition);
    marker->object().transform().setLocalScale({1, 1, 1});
    marker->object().setActive(true);
  }
}

// ------------------------------------------------------------------------------ scrolling, back

void ShopView::OnSelectItem(engine::SceneObject* /*card*/) {
  AudioManager::PlaySound(MenuSoundIndex::CHAR_SELECTED);
  auto* carousel = magnetic.get();
  // A scroll passing several cards plays the sound for each but starts one routine, as isScrolling
  // stays true until Refresh. A change while the carousel rests schedules no redraw.
  if (carousel && carousel->isMoving() && !isScrolling) {
    isScrolling = true;
    startRoutine(IERefreshAfterScroll());
  }
}

engine::Routine ShopView::IERefreshAfterScroll() {
  engine::Handle<engine::SnapCarousel> carousel = magnetic;
  // The wait also ends if the carousel is destroyed, since the handle then tests false. Redrawing
  // only at rest spares the panels the cards passed on the way.
  co_await engine::wait::whileTrue([carousel] { return carousel && carousel->isMoving(); });
  Refresh();
}

void ShopView::onUpdate() {
  // The device's back key is not checked while the tutorial runs.
  if (tutorialView && tutorialView->isTutorialRunning) return;
  CheckDeviceBack();
}

void ShopView::SwitchWithCurtain(ViewIndex view) {
  // With a loading curtain the switch is handed over as its callback; without one it happens at
  // once, so the screen changes either way.
  auto go = [view] { shell::ViewManager::SwitchView(view); };
  if (auto* gui = shell::GlobalGUI::I(); gui && gui->loadUIView)
    gui->loadUIView->StartoadView(go);
  else
    go();
}

void ShopView::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  if (auto* tutorial = tutorialView.get(); tutorial && tutorial->isTutorialRunning) {
    // Leaving during the tutorial advances it, stores two flags and sets the versus mode before
    // the switch, so the map screen opens with them in place.
    tutorial->OnNextTutorial.raise();
    auto& prefs = engine().prefs();
    prefs.setInt("SelectMapView1", 1);
    prefs.setInt("BoosterDialog", 1);
    if (auto* gm = core::GameManager::I()) gm->gameMode = core::GameMode::VERSUS;
    SwitchWithCurtain(ViewIndex::SelectMapView);
    return;
  }
  auto go = [] { shell::ViewManager::SwitchPrevious(ViewIndex::SelectMapView); };
  if (auto* gui = shell::GlobalGUI::I(); gui && gui->loadUIView)
    gui->loadUIView->StartoadView(go);
  else
    go();
}

// ------------------------------------------------------------------------------ template buttons

void ShopView::OnShowInfoRank() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  shell::DialogManager::Show(core::DialogIndex::PopupInforRank,
                             std::make_shared<InforRankParams>(SelectedHero()));
}

void ShopView::OnSelectHero() {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  setActive(objButtonSelect, false);
  const int s = SelectedHero();
  auto* gm = core::GameManager::I();
  // An invalid selection leaves the stored player alone, though the button panel is already
  // hidden. A stored player is what Setup opens on when it gets no shop parameters.
  if (!gm || !validHero(s)) return;
  gm->setPlayer(s);
  gm->setCachePlayerStory(s);
}

void ShopView::OnIAP() {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  SwitchWithCurtain(ViewIndex::IAPShopView);
}

// ------------------------------------------------------------------------------ registration

void registerShopView() {
  auto sel = engine::registerComponentType<SelectHeroShop>("SelectHeroShop");
  // The template's "id" fills slot, the number that CheckButtonSelect compares with currentP.
  sel.property("id", &SelectHeroShop::slot);
  shell::handleProperty(sel, "tfSelect", &SelectHeroShop::tfSelect);
  shell::handleProperty(sel, "objSelected", &SelectHeroShop::objSelected);
  shell::handleProperty(sel, "btnSelect", &SelectHeroShop::btnSelect);

  auto b = shell::registerViewType<ShopView>("ShopView");
  using V = ShopView;
  // These names are the keys the template uses, so renaming one means changing the template too. A
  // reference left unset stays null, which the methods above allow for.
  shell::handleProperty(b, "tfButtonBack", &V::tfButtonBack);
  shell::handleProperty(b, "tfInfor", &V::tfInfor);
  shell::handleProperty(b, "tfHeroSelect", &V::tfHeroSelect);
  shell::handleProperty(b, "obj_fragment", &V::obj_fragment);
  shell::handleProperty(b, "txt_fragment", &V::txt_fragment);
  shell::handleProperty(b, "img_progressFragment", &V::img_progressFragment);
  b.property("sprite_progress", &V::sprite_progress);
  shell::handleProperty(b, "btnBuy", &V::btnBuy);
  shell::handleProperty(b, "btnBuyFragment", &V::btnBuyFragment);
  shell::handleProperty(b, "btnUnlockTicket", &V::btnUnlockTicket);
  shell::handleProperty(b, "btnUnlockAds", &V::btnUnlockAds);
  shell::handleProperty(b, "btnUnlockIAP", &V::btnUnlockIAP);
  shell::handleProperty(b, "txtGemUnlock", &V::txtGemUnlock);
  shell::handleProperty(b, "txtButtonUnlockFragment", &V::txtButtonUnlockFragment);
  shell::handleProperty(b, "txtTicketUnlock", &V::txtTicketUnlock);
  shell::handleProperty(b, "txtUnlockIAP", &V::txtUnlockIAP);
  shell::handleProperty(b, "imgButtonUnlockFragment", &V::imgButtonUnlockFragment);
  b.property("sprite_unlock_default", &V::sprite_unlock_default)
      .property("sprite_unlock_highlight", &V::sprite_unlock_highlight);
  shell::handleProperty(b, "btnUpgrade", &V::btnUpgrade);
  shell::handleProperty(b, "btnRankup", &V::btnRankup);
  shell::handleProperty(b, "txtCostUpgrade", &V::txtCostUpgrade);
  shell::handleProperty(b, "imgUpgradeCurrency", &V::imgUpgradeCurrency);
  b.property("iconCurrencys", &V::iconCurrencys);
  shell::handleProperty(b, "objRankUp", &V::objRankUp);
  shell::handleProperty(b, "objRankUpVideo", &V::objRankUpVideo);
  shell::handleProperty(b, "txtStoneRankUp", &V::txtStoneRankUp);
  shell::handleProperty(b, "imgStoneProgress", &V::imgStoneProgress);
  shell::handleProperty(b, "objButtonSelect", &V::objButtonSelect);
  shell::handleProperty(b, "btnSelect", &V::btnSelect);
  shell::handleProperty(b, "txtBtnSelect", &V::txtBtnSelect);
  // The order in the template matters, because Setup uses slotId as a position in this list.
  shell::handleListProperty(b, "selectHeroShops", &V::selectHeroShops);
  shell::handleProperty(b, "rtfP1", &V::rtfP1);
  shell::handleProperty(b, "rtfP2", &V::rtfP2);
  shell::handleProperty(b, "rtfP3", &V::rtfP3);
  shell::handleProperty(b, "btnTrial", &V::btnTrial);
  shell::handleProperty(b, "txtName", &V::txtName);
  shell::handleProperty(b, "inforHero", &V::inforHero);
  shell::handleProperty(b, "heroUI", &V::heroUI);
  shell::handleProperty(b, "stats", &V::stats);
  shell::handleProperty(b, "fxUpgrade", &V::fxUpgrade);
  shell::handleProperty(b, "objBlackPanel", &V::objBlackPanel);
  shell::handleProperty(b, "magnetic", &V::magnetic);
  shell::handleProperty(b, "tutorialView", &V::tutorialView);
  // shopItems is not registered, as BuildCards fills it from this template and spacing.
  b.property("shopItemTemplate", &V::shopItemTemplate).property("cardSpacing", &V::cardSpacing);
  // These handlers are bound by name from the template, unlike the buttons that Setup and
  // WireButtons connect in code.
  b.method("OnShowInfoRank", &V::OnShowInfoRank)
      .method("OnSelectHero", &V::OnSelectHero)
      .method("OnShowPopupConvert", &V::OnShowPopupConvert)
      .method("OnIAP", &V::OnIAP)
      .method("OnBack", &V::OnBack)
      .method("OnShowCoinPacks", &shell::View::OnShowCoinPacks)
      .method("OnShowGemPacks", &shell::View::OnShowGemPacks);
}

}  // namespace heroes
