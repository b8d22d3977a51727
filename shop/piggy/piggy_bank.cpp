/*
 * Sells the gem jar and runs the dialog that shows it. A purchase ends in SmashPiggyBank, which
 * moves the jar on and opens an owed-rewards entry; the id it returns goes to the item-received
 * dialog when the player bought through PopupPiggybank, or straight to CreditRest when the product
 * registry calls GrantPiggyProduct. Sale and dialog both work on DataManager's piggyBankData, so
 * code that touches the jar returns early while the saved game is not loaded. The dialog listens
 * for item changes from its first walk-in and has to drop that listener on closing or destruction.
 */
#include "shop/piggy/piggy_bank.h"

#include <algorithm>
#include <memory>

#include "core/data/data_manager.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/templates/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "services/purchases/in_app_manager.h"
#include "services/purchases/product_registry.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/item_received_params.h"
#include "shell/localization/localize_mono.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"

namespace shop {

namespace {

using shell::AudioManager;
using shell::MenuSoundIndex;

/// A button that cannot be pressed also looks it.
void setPressable(engine::Button* button, bool on) {
  if (!button) return;
  button->interactable = on;
  if (auto* image = button->object().getComponent<engine::Image>()) {
    image->grey = !on;
    image->color = on ? engine::Color::white() : engine::Color{0.55f, 0.55f, 0.6f, 1};
  }
}

// Null both without a manager and without save data, so one test in the caller covers the two
// cases.
core::DataManager* loadedData() {
  core::DataManager* data = core::DataManager::I();
  return data && data->saveData ? data : nullptr;
}

// Null for an index outside the list, so a template list with fewer entries than ranks leaves the
// widget as it was. The pointer aims into the list and holds only while the list is unchanged.
template <typename T>
const T* at(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? &list[static_cast<size_t>(index)] : nullptr;
}

/// The item-received dialog with the jar's gems, crediting the owed entry.
void showJarGems(int owedId) {
  auto* e = engine::Engine::current();
  // SmashPiggyBank answers 0 for nothing granted, so its result can be passed straight in.
  if (!e || owedId == 0) return;
  const auto entry = shell::OwedRewards(*e).Find(owedId);
  if (!entry || entry->pieces.empty()) return;
  // The amount comes from the entry, not the jar, which by now stands at the next rank.
  auto params = std::make_shared<shell::GemDialogParams>(entry->pieces.front().amount, false, kPiggyLocation);
  params->owedId = owedId;
  if (!shell::DialogManager::Show(core::DialogIndex::BuyZeniDialog, params)) {
    // No dialog to show them: the gems go to the wallet all the same.
    shell::OwedRewards(*e).CreditRest(owedId);
  }
}

}  // namespace

// ------------------------------------------------------------------------------ the jar's sale

int PiggyRankOfProduct(const std::string& productId) {
  auto it = std::find(kPiggyProducts.begin(), kPiggyProducts.end(), productId);
  // The second product gives 1; an unknown one gives -1, which SmashPiggyBank's range test turns
  // into no grant.
  return it == kPiggyProducts.end() ? -1 : static_cast<int>(it - kPiggyProducts.begin());
}

int SmashPiggyBank(int rank) {
  core::DataManager* data = loadedData();
  auto* e = engine::Engine::current();
  if (!data || !e || rank < 0 || rank >= static_cast<int>(kPiggyProducts.size())) return 0;
  // A registry grant can arrive without the dialog ever having been opened, so the jar is loaded
  // here and not counted on from WalkIn.
  data->LoadPiggyBankData();
  core::PiggyBankData& jar = data->piggyBankData;
  // The gems are those of the rank bought, whatever the jar shows now.
  jar.iRank = rank;
  // The amount has to be read between the two resets: the first sets the jar up for the rank
  // bought, the second for the one that follows.
  data->ResetPiggyBank();
  const int gems = jar.isScoreFull;
  // Rank 0 gives 1 and 1 gives 2; for 2, 2 + 1 reaches 3 and the jar starts over at 0. The 3 has
  // to match the size of kPiggyProducts.
  jar.iRank = rank + 1 >= 3 ? 0 : rank + 1;
  data->ResetPiggyBank();
  const int owed = shell::OwedRewards(*e).Open(kPiggyLocation, {{shell::OwedRewards::Kind::Gem, gems}});
  // The jar's save carries the owed gems (and the purchase's mark) with it; the bought-today
  // flag follows in its own save, and a stop between the two only lets the next rank be bought.
  data->SavePiggyBankData();
  data->setIsBuyPiggy(true);
  engine::log::info("[PiggyBank] rank " + std::to_string(rank) + " bought; now rank " +
                    std::to_string(jar.iRank));
  // The gems are only owed at this point: the caller has to show or credit this entry.
  return owed;
}

bool GrantPiggyProduct(const std::string& productId) {
  const int owed = SmashPiggyBank(PiggyRankOfProduct(productId));
  // Zero comes back for an unknown product as well as for a saved game that is not loaded; either
  // way SmashPiggyBank returned before touching the jar.
  if (owed == 0) return false;
  if (auto* e = engine::Engine::current()) shell::OwedRewards(*e).CreditRest(owed);
  return true;
}

// ------------------------------------------------------------------------------ the dialog

std::string PopupPiggybank::Text(const std::string& key) {
  return shell::localizationOf(engine()).localize(key);
}

void PopupPiggybank::WalkIn() {
  BaseDialog::WalkIn();
  core::DataManager* data = loadedData();
  if (!data) return;
  data->LoadPiggyBankData();
  // Once per opening: the walk-in repeats whenever a dialog above this one closes.
  if (!itemSource_) {
    itemSource_ = data;
    // The listener holds a handle, so an item change after the dialog is gone finds null and does
    // nothing.
    itemListener_ = data->OnItemChange.add([self = engine::Handle<PopupPiggybank>(this)] {
      if (PopupPiggybank* dialog = self.get()) dialog->CheckFull();
    });
  }
  const core::PiggyBankData& jar = data->piggyBankData;
  const int rank = jar.iRank;
  if (objNoteBuy) objNoteBuy->setActive(false);
  // After a purchase the jar already stands at the next rank, so the title by rank is skipped
  // here, while the scores and sprite below are those of the coming rank.
  if (data->isBuyPiggy()) {
    setPressable(btnBuy, false);
    if (txtBuy) txtBuy->setText(Text(txtComplete));
    if (txtTitle) txtTitle->setText(Text(txtBoughtTitle));
  } else {
    setPressable(btnBuy, true);
    const std::string* fallback = at(priceDefault, rank);
    const std::string* sku = at(piggySKU, rank);
    auto* iap = services::InAppManager::Instance();
    // The template's price is the store's fallback and stands alone when there is no store or no
    // product id; with neither, the text is empty.
    if (txtBuy)
      txtBuy->setText(iap && sku ? iap->GetPrice(*sku, fallback ? *fallback : std::string())
                                 : (fallback ? *fallback : std::string()));
    if (const std::string* title = at(strTitles, rank); title && txtTitle) txtTitle->setText(Text(*title));
  }
  if (txtCurrenScore) txtCurrenScore->setText(std::to_string(jar.isCurrenScore));
  if (txtMaxScore) txtMaxScore->setText(std::to_string(jar.isScoreFull));
  // A rank above 2 keeps the last sprite; a negative one finds none and leaves the image alone.
  if (const std::string* art = at(sprRankBg, std::min(rank, 2)); art && imgPiggybank)
    imgPiggybank->sprite = *art;
  engine::log::info("[PiggyBank] rank " + std::to_string(rank));
  StartFilling();
  CheckFull();
}

// Can run twice, from WalkOut and again from onDestroyed: the reset source makes the second call
// do nothing. It also lets the next WalkIn subscribe again.
void PopupPiggybank::Unsubscribe() {
  if (core::DataManager* data = itemSource_.get()) data->OnItemChange.remove(itemListener_);
  itemSource_.reset();
  itemListener_ = 0;
}

void PopupPiggybank::WalkOut() {
  BaseDialog::WalkOut();
  Unsubscribe();
  AudioManager::PlaySound(MenuSoundIndex::BACK);
}

void PopupPiggybank::onDestroyed() {
  Unsubscribe();
  BaseDialog::onDestroyed();
}

void PopupPiggybank::StartFilling() {
  core::DataManager* data = loadedData();
  if (!data) return;
  const core::PiggyBankData& jar = data->piggyBankData;
  // The bar covers the stretch from isCurrenScore to isScoreFull: with 2000, 5000 and an isScore
  // of 3500 it goes to 1500 / 3000 = 0.5. When both ends are equal the target stays 0, which
  // avoids dividing by zero.
  float target = 0;
  if (jar.isCurrenScore != jar.isScoreFull)
    target = std::clamp(static_cast<float>(jar.isScore - jar.isCurrenScore) /
                            static_cast<float>(jar.isScoreFull - jar.isCurrenScore),
                        0.0f, 1.0f);
  if (sliderPiggybank) {
    // The tween can outlast the widget, so each callback goes through the handle. Its start is
    // read from the bar, so a refill carries on from where the bar stands.
    engine::Handle<engine::Slider> bar(sliderPiggybank);
    engine::tween::to([bar] { return bar ? bar->value() : 0.0f; },
                      [bar](float v) {
                        if (auto* b = bar.get()) b->setValue(v);
                      },
                      target, kBarSeconds)
        .setEase(engine::Ease::OutQuad)
        .setTarget(sliderPiggybank->object());
  }
  if (txtProcess) {
    engine::Handle<engine::Text> counter(txtProcess);
    // Unlike the bar, the counter starts again from isCurrenScore each time and is not clamped, so
    // an overfull jar shows its real score.
    engine::tween::count(jar.isCurrenScore, jar.isScore, kCounterSeconds, [counter](int v) {
      if (auto* t = counter.get()) t->setText(std::to_string(v));
    }).setTarget(txtProcess->object());
  }
}

void PopupPiggybank::CheckFull() {
  core::DataManager* data = loadedData();
  if (!data) return;
  const core::PiggyBankData& jar = data->piggyBankData;
  // An exactly full jar counts as full, in step with the test in OnBuyPiggy, so the label and the
  // sale agree.
  const bool full = jar.isScore >= jar.isScoreFull;
  // Despite its name, txtLebleBuyDone is the text for a jar that is not yet full.
  if (txtLable) txtLable->setText(Text(full ? txtLableBuyOn : txtLebleBuyDone));
  if (objNoteBuy) objNoteBuy->setActive(full);
}

void PopupPiggybank::OnBuyPiggy() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  core::DataManager* data = loadedData();
  if (!data) return;
  const core::PiggyBankData& jar = data->piggyBankData;
  // WalkIn leaves the button pressable for a jar that is still filling, so fullness is enforced
  // here.
  if (jar.isScore < jar.isScoreFull) {
    if (auto* manager = shell::DialogManager::I()) manager->ShowWarning(Text(txtWarning));
    return;
  }
  const std::string* sku = at(piggySKU, jar.iRank);
  auto* iap = services::InAppManager::Instance();
  if (!sku || !iap) {
    engine::log::error("[PiggyBank] no product or no store for rank " + std::to_string(jar.iRank));
    return;
  }
  // Blocks a second press while the store is answering; OnBuyComplete turns the button on again
  // only after a failure.
  setPressable(btnBuy, false);
  buyingRank_ = jar.iRank;
  // Granted only on the facade's verified answer; the rank travels with the answer, since the
  // dialog may be closed (or gone) by then.
  iap->PurchaseProduct(*sku, [self = engine::Handle<PopupPiggybank>(this), rank = jar.iRank](bool success) {
    if (PopupPiggybank* dialog = self.get()) {
      // Set again from the captured rank, so OnBuyComplete grants what was paid for even if the
      // member has changed since.
      dialog->buyingRank_ = rank;
      dialog->OnBuyComplete(success);
    } else if (success) {
      showJarGems(SmashPiggyBank(rank));
    }
  });
}

void PopupPiggybank::OnBuyComplete(bool success) {
  if (!success) {
    setPressable(btnBuy, true);
    return;
  }
  const int rank = buyingRank_;
  // Cleared before the grant: another direct call with success would pass -1, which SmashPiggyBank
  // refuses.
  buyingRank_ = -1;
  showJarGems(SmashPiggyBank(rank));
}

void PopupPiggybank::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  // Raised whenever this button closes the dialog, bought or not, so a listener cannot take it as
  // proof of a purchase.
  if (core::DataManager* data = core::DataManager::I()) data->OnBuyPiggy.raise();
  shell::DialogManager::Hide(this);
}

void PopupPiggybank::onUpdate() {
#ifndef NDEBUG
  // A tester's shortcut in debug builds only: the K key puts 1000 into the jar.
  if (!isShow || !engine::Input::of(engine()).keyPressed("K")) return;
  core::DataManager* data = loadedData();
  if (!data) return;
  // Not capped: 4500 of 5000 becomes 5500, and StartFilling clamps the bar to 1.
  data->piggyBankData.isScore += kDebugFill;
  data->SavePiggyBankData();
  StartFilling();
  CheckFull();
#endif
}

// ------------------------------------------------------------------------------ registration

void registerPiggyBank(engine::Engine& /*engine*/) {
  // One grant function serves the three products, since it finds the rank from the id it is given.
  for (const std::string& product : kPiggyProducts)
    services::ProductRegistry::global().Register(product, GrantPiggyProduct);
  // The strings are the keys the template uses, odd spellings included; changing one here breaks
  // its binding.
  shell::registerDialogType<PopupPiggybank>("PopupPiggybank")
      .property("piggySKU", &PopupPiggybank::piggySKU)
      .property("priceDefault", &PopupPiggybank::priceDefault)
      .property("strTitles", &PopupPiggybank::strTitles)
      .property("txtTitle", &PopupPiggybank::txtTitle)
      .property("txtProcess", &PopupPiggybank::txtProcess)
      .property("btnBuy", &PopupPiggybank::btnBuy)
      .property("txtBuy", &PopupPiggybank::txtBuy)
      .property("sliderPiggybank", &PopupPiggybank::sliderPiggybank)
      .property("txtLable", &PopupPiggybank::txtLable)
      .property("objNoteBuy", &PopupPiggybank::objNoteBuy)
      .property("txtCurrenScore", &PopupPiggybank::txtCurrenScore)
      .property("txtMaxScore", &PopupPiggybank::txtMaxScore)
      .property("sprRankBg", &PopupPiggybank::sprRankBg)
      .property("imgPiggybank", &PopupPiggybank::imgPiggybank)
      .property("txtWarning", &PopupPiggybank::txtWarning)
      .property("txtLableBuyOn", &PopupPiggybank::txtLableBuyOn)
      .property("txtLebleBuyDone", &PopupPiggybank::txtLebleBuyDone)
      .property("txtComplete", &PopupPiggybank::txtComplete)
      .property("txtBoughtTitle", &PopupPiggybank::txtBoughtTitle)
      .method("OnBuyPiggy", &PopupPiggybank::OnBuyPiggy)
      .method("OnBack", &PopupPiggybank::OnBack);
}

}  // namespace shop
