/*
 * Shows a spin-ticket pack for sale and turns a successful purchase into an owed-rewards entry.
 * Control goes from OnBuy to the store service and returns through its callback, either to the
 * dialog or, once that is gone, straight to the record. The entry is opened before anything is
 * paid out, and its id tells the paying side which one to settle.
 */
#include "heroes/casino/popup_ticket_spin.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "heroes/common/hero_rows.h"
#include "heroes/common/ui_helpers.h"
#include "services/purchases/in_app_manager.h"
#include "services/purchases/product_registry.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/item_received_params.h"
#include "shell/dialogs/template_handles.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"

namespace heroes {

namespace {

using shell::AudioManager;
using shell::MenuSoundIndex;

/// Writes the tickets into the owed-rewards record; the purchase facade's save after the grant
/// makes them durable together with its mark of the transaction.
int OweTickets(engine::Engine& engine) {
  return shell::OwedRewards(engine).Open(PopupTicketSpin::kLocation,
                                         {{shell::OwedRewards::Kind::TicketSpin, PopupTicketSpin::kTickets}});
}

}  // namespace

bool PopupTicketSpin::GrantProduct(const std::string& productId) {
  engine::Engine* e = engine::Engine::current();
  // Refusals come before OweTickets, so a false answer leaves no entry behind: another product's
  // id, a missing engine, or save data that is not loaded.
  if (productId != kProduct || !e || !LoadedWallet()) return false;
  shell::OwedRewards(*e).CreditRest(OweTickets(*e));
  return true;
}

void PopupTicketSpin::WalkIn() {
  BaseDialog::WalkIn();
  const services::InAppManager* iap = services::InAppManager::Instance();
  setText(txtCost, iap ? iap->GetPrice(sku, Usd) : Usd);
  if (auto* b = btnBuy.get()) b->interactable = true;
  engine::log::info("WalkIn");
}

void PopupTicketSpin::OnBuy() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  services::InAppManager* iap = services::InAppManager::Instance();
  if (!iap) {
    engine::log::error("[PopupTicketSpin] no purchase service");
    return;
  }
  // Keeps a second tap from starting another purchase while this one is pending; OnPurchaseAnswer
  // enables the button again on success and failure alike.
  if (auto* b = btnBuy.get()) b->interactable = false;
  // The answer may arrive after the dialog is destroyed, so the callback holds a handle, which
  // then yields null, and not a bare this.
  iap->PurchaseProduct(sku, [h = engine::Handle<PopupTicketSpin>(this)](bool success) {
    if (auto* dialog = h.get()) {
      dialog->OnPurchaseAnswer(success);
    } else if (success) {
      // The offer is gone: the tickets are still the buyer's.
      if (auto* e = engine::Engine::current()) shell::OwedRewards(*e).CreditRest(OweTickets(*e));
    }
  });
}

void PopupTicketSpin::OnPurchaseAnswer(bool success) {
  if (auto* b = btnBuy.get()) b->interactable = true;
  if (!success) return;
  // Recorded before the dialogs change, so the tickets are already owed if the next dialog is
  // never reached.
  const int owed = OweTickets(engine());
  if (isShow) shell::DialogManager::Hide(this);
  auto params = std::make_shared<shell::TicketSpinDialogParams>(kTickets, kLocation, false);
  params->owedId = owed;
  shell::DialogManager::Show(core::DialogIndex::BuyZeniDialog, params);
}

void PopupTicketSpin::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  shell::DialogManager::Hide();
}

void registerTicketSpin() {
  services::ProductRegistry::global().Register(PopupTicketSpin::kProduct, PopupTicketSpin::GrantProduct);
  auto dialog = shell::registerDialogType<PopupTicketSpin>("PopupTicketSpin");
  dialog.property("sku", &PopupTicketSpin::sku)
      .property("Usd", &PopupTicketSpin::Usd)
      .method("OnBuy", &PopupTicketSpin::OnBuy)
      .method("OnBack", &PopupTicketSpin::OnBack);
  shell::handleProperty(dialog, "btnBuy", &PopupTicketSpin::btnBuy);
  shell::handleProperty(dialog, "txtCost", &PopupTicketSpin::txtCost);
}

}  // namespace heroes
