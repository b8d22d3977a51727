/*
 * Runs the coin and gem panels: it prices and draws the packs, checks that the player can pay, and
 * hands rewards to the item-received dialog. Gem or ticket spends and watched videos follow one
 * path: an owed-rewards entry is opened first, the payment is written next, and showOwed passes
 * the entry to the dialog or credits it directly when no dialog opens. Real-money gem packs go
 * through BuyProduct, which answers with a grant to show. Both tabs redraw their free-video button
 * on each update from a stored counter and a countdown, while the gem cards are redrawn when the
 * tab is enabled and when the data manager reports an item change.
 */
#include "shop/iap/tab_currency.h"

#include <memory>

#include "core/data/data_manager.h"
#include "core/game/navigation.h"
#include "core/profile/current_user.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "services/ads/ads_manager.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/dialogs/item_received_params.h"
#include "shell/dialogs/ui_curtain.h"
#include "shell/localization/localize_mono.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"
#include "shop/iap/popup_iap.h"
#include "shop/offers/shop_offers.h"
#include "shop/products/shop_products.h"
#include "shop/shop_ui.h"

namespace shop {

namespace {

using Kind = shell::OwedRewards::Kind;
using shell::AudioManager;
using shell::MenuSoundIndex;

/// The free button: the day's videos used up, waiting for the next video, or free now.
template <typename VideoSchedule>
void freeButtonState(engine::Engine& e, const FreeVideoButton& b, int counter,
                     const std::shared_ptr<VideoSchedule>& video) {
  const auto& user = core::CurrentUser::main();
  // The two looks are exclusive: the note shows only when lit, the clock only when unlit. A
  // template may leave out the image or the text.
  auto look = [&](bool lit, const std::string& text) {
    if (b.img_bg_btnFreeVideo)
      b.img_bg_btnFreeVideo->sprite = lit ? b.sprite_bg_hightlight : b.sprite_bg_normal;
    if (b.txt_btnFreeVideo) b.txt_btnFreeVideo->setText(text);
    ui::ShowObject(b.objDongHo2, !lit);
    ui::ShowObject(b.objNoteFree, lit);
  };
  // The day's allowance is tested first, so a used-up counter shows the daily timer even if the
  // video timer is running too. Without a user or a daily schedule the text is "...".
  if (counter <= 0) {
    look(false, user && user->_OnedaySchedule ? user->_OnedaySchedule->GetTimer() : std::string("..."));
  } else if (video && video->IsCounDown()) {
    look(false, video->GetTimer());
  } else {
    // A missing video schedule counts as no wait, so the button is lit here. With a counter of 3
    // the label is the localized word followed by " (3)".
    look(true, shell::localizationOf(e).localize("Menu.Free") + " (" + std::to_string(counter) + ")");
  }
}

/// The option message of a shortage: "Heroes.NotiValue" with the item's name, a "Heroes.Go" button.
void shortage(engine::Engine& e, const char* itemKey, std::function<void()> go) {
  engine::Localization& l = shell::localizationOf(e);
  std::string msg = l.localize("Heroes.NotiValue", {l.localize(itemKey)});
  // Localized text may hold a line break as the two characters backslash and n; each pair becomes
  // one real newline. Searching again from the same position is enough, because the inserted
  // newline cannot start another match, so the loop ends.
  for (size_t at = msg.find("\\n"); at != std::string::npos; at = msg.find("\\n", at))
    msg.replace(at, 2, "\n");
  auto params = std::make_shared<shell::MessageWithOptionDialogParams>();
  params->msg = msg;
  params->option = l.localize("Heroes.Go");
  params->OnOptionButton = std::move(go);
  shell::DialogManager::Show(core::DialogIndex::MessageWithOptionDialog, params);
}

/// A watched free video has paid for its reward: the reward is owed from now on, and the entry, the
/// day's counter (the value read before the video, less one) and the restarted video timer go in
/// one save. Answers the entry.
int videoPaid(engine::Engine& e, shell::OwedRewards::Piece reward, const char* location,
              const char* counterKey, int counterRead, core::CountdownSchedule* timer) {
  engine::Preferences& prefs = e.prefs();
  // The entry is opened before the counter drops, so a save made from here on carries the reward
  // along with the spent video.
  const int owed = shell::OwedRewards(e).Open(location, {reward});
  prefs.setInt(counterKey, counterRead - 1);
  // Without a user or schedule the video still uses up one count but starts no wait.
  if (timer) timer->OnResetTimer();
  // The save is skipped when the steps above left nothing pending. A failed save is only logged:
  // the entry is still returned and its dialog still shown.
  if (prefs.dirty() && !prefs.save())
    engine::log::error(std::string("[Shop] the reward of ") + location + " could not be made durable");
  return owed;
}

/// The item-received dialog with an owed entry's single reward; credited at once without it.
template <typename P>
void showOwed(engine::Engine& e, std::shared_ptr<P> params, int owedId) {
  // The id must be set before Show, which receives the params. If Show returns null, no dialog
  // will hand the reward over, so the rest of the entry is credited here; an id of 0 is taken as
  // no entry and skips that.
  params->owedId = owedId;
  if (!shell::DialogManager::Show(core::DialogIndex::BuyZeniDialog, params) && owedId != 0)
    shell::OwedRewards(e).CreditRest(owedId);
}

}  // namespace

// ------------------------------------------------------------------------------ coins

int TabCoins::GetCoinPack(int id) const {
  // An id outside the list becomes 0 coins, and OnBuyCoin relies on that to refuse the pack. The
  // factor is one above the chapter reached, so a base of 1000 gives 1000 at chapter 0 and 4000 at
  // chapter 3.
  const int* base = ui::ValueAt(coinsPack, id);
  return base ? *base * (ui::ChapterReached() + 1) : 0;
}

void TabCoins::onStarted() {
  if (free.button) free.button->setListener([this] { OnFreeCoinVideo(); });
}

// Amounts are worked out anew each time the tab is enabled, since they follow the chapter reached.
// The video reward is kept in coin_rewardvideo, so the figure shown is the one OnVideoAnswer
// grants: 5000 at chapter 0, 20000 at chapter 3.
void TabCoins::onEnabled() {
  coin_rewardvideo = 5000 + 5000 * ui::ChapterReached();
  if (txtFreeCoinVideo) txtFreeCoinVideo->setText(ui::GroupedNumber(coin_rewardvideo));
  for (int i = 0; i < static_cast<int>(txtPackCoins.size()); ++i)
    if (engine::Text* t = txtPackCoins[static_cast<size_t>(i)]) t->setText(ui::GroupedNumber(GetCoinPack(i)));
  // A price text without a matching entry in costGem keeps the text it had.
  for (int i = 0; i < static_cast<int>(txtCostPacks.size()); ++i)
    if (engine::Text* t = txtCostPacks[static_cast<size_t>(i)]; t && ui::ValueAt(costGem, i))
      t->setText(ui::GroupedNumber(*ui::ValueAt(costGem, i)));
  if (txtTicketCoins) txtTicketCoins->setText(ui::GroupedNumber(GetCoinPack(kTicketPack)));
  OnReset();
}

// Redrawing on each update keeps the countdown text moving and lights the button once the wait
// ends, with no event needed.
void TabCoins::onUpdate() {
  OnReset();
}

void TabCoins::OnReset() {
  const auto& user = core::CurrentUser::main();
  // The default applies until a counter has been stored, so a player with no stored value starts
  // with 5 videos.
  freeButtonState(engine(), free, engine().prefs().getInt(kRemainingKey, kDailyVideos),
                  user ? user->_freeCoinVideoSchedule : nullptr);
}

void TabCoins::OnFreeCoinVideo() {
  // The count is read before the ad and travels with the callback, so the answer stores this value
  // less one: 5 read here becomes 4.
  const int counter = engine().prefs().getInt(kRemainingKey, kDailyVideos);
  if (counter <= 0) return;
  const auto& user = core::CurrentUser::main();
  // The unlit look does not remove the listener, so a tap must test the wait again.
  if (user && user->_freeCoinVideoSchedule && user->_freeCoinVideoSchedule->IsCounDown()) {
    AudioManager::PlaySound(MenuSoundIndex::CLICK);
    return;
  }
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  services::AdsManager* ads = services::AdsManager::Instance();
  if (!ads) return;
  // The answer may come after the tab is destroyed, so the callback holds a handle instead of this
  // and does nothing once the handle is empty.
  ads->ShowRewardBasedVideo(kVideoLocation, [self = engine::Handle<TabCoins>(this), counter](bool earned) {
    if (TabCoins* tab = self.get()) tab->OnVideoAnswer(earned, counter);
  });
}

void TabCoins::OnVideoAnswer(bool earned, int counterRead) {
  // An unearned video costs nothing, since the counter and timer change only in videoPaid.
  if (!earned) return;
  const auto& user = core::CurrentUser::main();
  // The reward is booked under IAPCoinX2, while the ad itself was requested under IAPCoin.
  const int owed = videoPaid(engine(), {Kind::Coin, coin_rewardvideo}, "IAPCoinX2", kRemainingKey,
                             counterRead, user ? user->_freeCoinVideoSchedule.get() : nullptr);
  showOwed(engine(), std::make_shared<shell::BuyZeniDialogParams>(coin_rewardvideo, true, "IAPCoinX2"), owed);
}

void TabCoins::OnBuyCoin(int idPack) {
  const int* price = ui::ValueAt(costGem, idPack);
  const int coins = GetCoinPack(idPack);
  core::DataManager* data = ui::LoadedData();
  // An unknown price, a pack worth no coins and data that is not loaded are all ruled out before
  // any gem is touched.
  if (!price || coins <= 0 || !data) {
    engine::log::error("[TabCoins] no coin pack " + std::to_string(idPack));
    return;
  }
  // Holding exactly the price is enough: 100 gems buy a pack that costs 100.
  if (data->diamond() >= *price) {
    AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
    // Open must come before SpendDiamond. The save made by the spend then includes the entry; in
    // the reverse order the gems could be stored as spent with no coins owed.
    const int owed = shell::OwedRewards(engine()).Open("TabCoins", {{Kind::Coin, coins}});
    data->SpendDiamond(*price, "TabCoins");  // its save makes the coins durable with it
    showOwed(engine(), std::make_shared<shell::BuyZeniDialogParams>(coins, false, "TabCoins"), owed);
    return;
  }
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // Too few gems leads to the gem panel, number 1. The message can outlive the popup, hence the
  // handle.
  shortage(engine(), "Heroes.Gem", [shop = engine::Handle<PopupIAP>(popup)] {
    if (PopupIAP* p = shop.get()) p->GoToPanel(1);
  });
}

void TabCoins::ExchangeTicket() {
  core::DataManager* data = ui::LoadedData();
  if (data && data->ticket_spin() >= 1) {
    AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
    // The amount is computed again at the current chapter's rate, not taken from the text. With a
    // base of 2000 in that pack and chapter 1 reached, one ticket gives 4000 coins.
    const int coins = GetCoinPack(kTicketPack);
    // As in OnBuyCoin, the owed coins are recorded before the payment is taken.
    const int owed = shell::OwedRewards(engine()).Open("TabCoins", {{Kind::Coin, coins}});
    data->SpendTicketSpin(1, "TabCoins");
    showOwed(engine(), std::make_shared<shell::BuyZeniDialogParams>(coins, false, "TabCoins"), owed);
    return;
  }
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // Without a ticket the option leads to the casino view, switched to from the curtain's callback.
  // Nothing of this tab is captured, so no handle is needed.
  shortage(engine(), "Heroes.TicketSpin",
           [] { shell::StartCurtain([] { shell::ViewManager::SwitchView(core::ViewIndex::CasinoView); }); });
}

// ------------------------------------------------------------------------------ gems

void TabGems::onStarted() {
  if (free.button) free.button->setListener([this] { OnFreeGemVideo(); });
  // The index is captured by value so that each button keeps its own pack number; a reference
  // would point to a loop variable that no longer exists when the button is tapped.
  for (int i = 0; i < static_cast<int>(btnGemPacks.size()); ++i)
    if (engine::Button* b = btnGemPacks[static_cast<size_t>(i)]) b->setListener([this, i] { GemPack(i); });
}

void TabGems::onEnabled() {
  const ShopOffers& offers = ShopOffers::of(engine());
  for (int i = 0; i < static_cast<int>(txtCostGemPack.size()); ++i)
    if (engine::Text* t = txtCostGemPack[static_cast<size_t>(i)])
      if (const GemPackOffer* pack = ShopOffers::at(offers.gemPacks, i)) t->setText(PriceText(*pack));
  if (txtFreeGemVideo) txtFreeGemVideo->setText(ui::GroupedNumber(kVideoGems));
  OnRefeshUI();
  // A set itemSource_ marks a live subscription, so enabling twice does not add a second listener.
  // The handle in the listener guards against a change reported after the tab is gone.
  if (core::DataManager* data = core::DataManager::I(); data && !itemSource_) {
    itemSource_ = data;
    itemListener_ = data->OnItemChange.add([self = engine::Handle<TabGems>(this)] {
      if (TabGems* tab = self.get()) tab->OnRefeshUI();
    });
  }
  OnReset();
}

void TabGems::onDisabled() {
  Unsubscribe();
}
void TabGems::onDestroyed() {
  Unsubscribe();
}

// Runs on both disable and destroy, so it must bear being called twice: the first call clears the
// source, and the second finds no manager to remove from. Clearing it also lets the next onEnabled
// subscribe again.
void TabGems::Unsubscribe() {
  if (core::DataManager* data = itemSource_.get()) data->OnItemChange.remove(itemListener_);
  itemSource_.reset();
  itemListener_ = 0;
}

void TabGems::onUpdate() {
  OnReset();
  const auto& user = core::CurrentUser::main();
  // The sale text is written only while the countdown runs; switching the artwork is left to
  // OnRefeshUI.
  if (user && user->_X2SuperSaleSchedule && user->_X2SuperSaleSchedule->IsCounDown() && txtTimerX2)
    txtTimerX2->setText(user->_X2SuperSaleSchedule->GetTimer());
}

void TabGems::OnReset() {
  const auto& user = core::CurrentUser::main();
  freeButtonState(engine(), free, engine().prefs().getInt(kRemainingKey, kDailyVideos),
                  user ? user->_freeGemVideoSchedule : nullptr);
}

// Draws the gem cards from the stored flags, choosing the normal or the doubled art, bonus,
// caption and gem amount for each pack on its own. The widget lists run parallel to btnGemPacks,
// and a card part without a widget is skipped.
void TabGems::OnRefeshUI() {
  engine::Preferences& prefs = engine().prefs();
  const ShopOffers& offers = ShopOffers::of(engine());
  engine::Localization& l = shell::localizationOf(engine());
  // This object follows the flag of pack 0 alone, while the two girl objects follow the super-sale
  // countdown, so either can change without the other.
  ui::ShowObject(objSale0, prefs.getInt(GemPackFlag(0), 0) == 1);
  const auto& user = core::CurrentUser::main();
  const bool superSale = user && user->_X2SuperSaleSchedule && user->_X2SuperSaleSchedule->IsCounDown();
  ui::ShowObject(objgirl_default, !superSale);
  ui::ShowObject(objgirl_x2, superSale);
  for (int i = 0; i < static_cast<int>(btnGemPacks.size()); ++i) {
    const bool doubled = prefs.getInt(GemPackFlag(i), 0) == 1;
    if (engine::Image* art = ui::ItemAt(imgButton, i))
      art->sprite = doubled ? sprite_button_hightlight : sprite_button_normal;
    // A missing or zero bonus hides its text object; a bonus of 20 shows as +20.
    const int* bonus = ui::ValueAt(doubled ? ValueBonus_X2 : ValueBonus_Default, i);
    if (engine::Text* t = ui::ItemAt(txtValueBonus, i)) {
      t->setText(bonus ? "+" + ui::GroupedNumber(*bonus) : std::string());
      t->object().setActive(bonus && *bonus > 0);
    }
    if (engine::Text* t = ui::ItemAt(txtSaleInfor, i)) {
      // A missing or empty key clears the caption, so the previous one does not stay when the flag
      // changes.
      const std::string* key = ui::ValueAt(doubled ? strSaleX2 : strSaleDefault, i);
      t->setText(key && !key->empty() ? l.localize(*key) : std::string());
    }
    if (engine::Text* t = ui::ItemAt(txtValueGem, i))
      if (const GemPackOffer* pack = ShopOffers::at(offers.gemPacks, i))
        t->setText(ui::GroupedNumber(doubled ? pack->gemsX2 : pack->gems));
  }
}

void TabGems::OnFreeGemVideo() {
  // The sound comes before the checks, so a tap during the wait is heard although no video starts.
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  const int counter = engine().prefs().getInt(kRemainingKey, kDailyVideos);
  const auto& user = core::CurrentUser::main();
  const bool waiting = user && user->_freeGemVideoSchedule && user->_freeGemVideoSchedule->IsCounDown();
  if (counter <= 0 || waiting) return;
  services::AdsManager* ads = services::AdsManager::Instance();
  if (!ads) return;
  ads->ShowRewardBasedVideo(kVideoLocation, [self = engine::Handle<TabGems>(this), counter](bool earned) {
    if (TabGems* tab = self.get()) tab->OnVideoAnswer(earned, counter);
  });
}

void TabGems::OnVideoAnswer(bool earned, int counterRead) {
  if (!earned) return;
  const auto& user = core::CurrentUser::main();
  // The reward is the fixed kVideoGems, with no chapter factor, and is booked before the dialog is
  // built.
  const int owed = videoPaid(engine(), {Kind::Gem, kVideoGems}, "IAPGemX2", kRemainingKey, counterRead,
                             user ? user->_freeGemVideoSchedule.get() : nullptr);
  auto params = std::make_shared<shell::GemDialogParams>(kVideoGems, true, "IAPGemX2");
  params->tfGem = tfGem;
  showOwed(engine(), params, owed);
}

void TabGems::GemPack(int idpack) {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  const GemPackOffer* pack = ShopOffers::at(ShopOffers::of(engine()).gemPacks, idpack);
  if (!pack) {
    engine::log::error("[TabGems] no gem pack " + std::to_string(idpack));
    return;
  }
  // The doubling is the one shown when the purchase starts, whatever the flag says by the answer.
  const bool doubled = engine().prefs().getInt(GemPackFlag(idpack), 0) == 1;
  GrantOptions options;
  options.location = "TabGems";
  options.gemPackDoubled = doubled;
  // The callback captures nothing of the tab, so the grant can be shown even if the tab closed
  // during the purchase.
  BuyProduct(pack->product, options, [](const ProductGrant& grant) { ShowProductGrant(grant); });
}

// ------------------------------------------------------------------------------ registration

namespace {
// The button's parts sit in the nested free struct, so they are bound through setter lambdas, not
// member pointers. Only the button's own key differs between the tabs. The template keyword is
// required because the type of b depends on T.
template <typename T>
engine::TypeBuilder<T> withFreeButton(engine::TypeBuilder<T> b, const char* buttonName) {
  return b
      .template propertyFn<engine::Button*>(buttonName, [](T& t, engine::Button* v) { t.free.button = v; })
      .template propertyFn<std::string>("sprite_bg_normal",
                                        [](T& t, const std::string& v) { t.free.sprite_bg_normal = v; })
      .template propertyFn<std::string>("sprite_bg_hightlight",
                                        [](T& t, const std::string& v) { t.free.sprite_bg_hightlight = v; })
      .template propertyFn<engine::Image*>("img_bg_btnFreeVideo",
                                           [](T& t, engine::Image* v) { t.free.img_bg_btnFreeVideo = v; })
      .template propertyFn<engine::Text*>("txt_btnFreeVideo",
                                          [](T& t, engine::Text* v) { t.free.txt_btnFreeVideo = v; })
      .template propertyFn<engine::SceneObject*>("objDongHo2",
                                                 [](T& t, engine::SceneObject* v) { t.free.objDongHo2 = v; })
      .template propertyFn<engine::SceneObject*>(
          "objNoteFree", [](T& t, engine::SceneObject* v) { t.free.objNoteFree = v; });
}
}  // namespace

void registerCurrencyTabs(engine::Engine& /*engine*/) {
  // The helper returns the builder, so the chain continues with the tab's own fields. The strings
  // are the keys templates use and must stay in step with them.
  withFreeButton(engine::registerComponentType<TabCoins>("TabCoins"), "btnFreeCoinVideo")
      .property("txtFreeCoinVideo", &TabCoins::txtFreeCoinVideo)
      .property("txtPackCoins", &TabCoins::txtPackCoins)
      .property("txtCostPacks", &TabCoins::txtCostPacks)
      .property("txtTicketCoins", &TabCoins::txtTicketCoins)
      .property("popup", &TabCoins::popup)
      .property("coinsPack", &TabCoins::coinsPack)
      .property("costGem", &TabCoins::costGem)
      .method("OnBuyCoin", &TabCoins::OnBuyCoin)
      .method("ExchangeTicket", &TabCoins::ExchangeTicket)
      .method("OnFreeCoinVideo", &TabCoins::OnFreeCoinVideo);
  withFreeButton(engine::registerComponentType<TabGems>("TabGems"), "btnFreeGemVideo")
      .property("txtFreeGemVideo", &TabGems::txtFreeGemVideo)
      .property("btnGemPacks", &TabGems::btnGemPacks)
      .property("txtCostGemPack", &TabGems::txtCostGemPack)
      .property("txtValueGem", &TabGems::txtValueGem)
      .property("tfGem", &TabGems::tfGem)
      .property("imgButton", &TabGems::imgButton)
      .property("sprite_button_normal", &TabGems::sprite_button_normal)
      .property("sprite_button_hightlight", &TabGems::sprite_button_hightlight)
      .property("txtValueBonus", &TabGems::txtValueBonus)
      .property("ValueBonus_Default", &TabGems::ValueBonus_Default)
      .property("ValueBonus_X2", &TabGems::ValueBonus_X2)
      .property("txtSaleInfor", &TabGems::txtSaleInfor)
      .property("strSaleDefault", &TabGems::strSaleDefault)
      .property("strSaleX2", &TabGems::strSaleX2)
      .property("objSale0", &TabGems::objSale0)
      .property("objgirl_default", &TabGems::objgirl_default)
      .property("objgirl_x2", &TabGems::objgirl_x2)
      .property("txtTimerX2", &TabGems::txtTimerX2)
      .method("GemPack", &TabGems::GemPack)
      .method("OnFreeGemVideo", &TabGems::OnFreeGemVideo);
}

}  // namespace shop
