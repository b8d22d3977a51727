/*
 * Gives screens their shared behaviour: Setup sets the sale badges, WalkedIn localizes the texts
 * and follows language changes, and the button handlers open dialogs through DialogManager. The
 * language subscription is held from WalkedIn until WalkedOut or destruction. An override of
 * WalkedIn or WalkedOut has to call the base one to keep that pairing.
 */
#include "shell/ui/view.h"

#include "core/profile/current_user.h"
#include "core/time/schedules.h"
#include "shell/ui/back_key.h"
#include "shell/ui/dialog_manager.h"

namespace shell {

namespace {

bool x2SuperSaleCounting() {
  const auto& user = core::CurrentUser::main();
  return user && user->_X2SuperSaleSchedule && user->_X2SuperSaleSchedule->IsCounDown();
}

void showShop(PopupIapParams::TypePopup panel) {
  DialogManager::Show(core::DialogIndex::PopupIAP, std::make_shared<PopupIapParams>(panel));
}

}  // namespace

void View::Setup(std::shared_ptr<core::ViewParams> /*params*/) {
  const bool sale = x2SuperSaleCounting();
  for (auto& badge : objX2)
    if (auto* o = badge.get()) o->setActive(sale);
}

void View::WalkedIn() {
  Localize();
  // The callback holds a handle, not this, so a language change arriving after the view is gone
  // does nothing.
  languageChanged_.Subscribe(engine(), [h = engine::Handle<View>(this)] {
    if (auto* v = h.get()) v->Localize();
  });
}

void View::WalkedOut() {
  languageChanged_.Unsubscribe();
}

void View::OnShowChest() {
  showShop(PopupIapParams::TypePopup::CHEST);
}
void View::OnShowCoinPacks() {
  showShop(PopupIapParams::TypePopup::COINS);
}
void View::OnShowGemPacks() {
  showShop(PopupIapParams::TypePopup::GEMS);
}
void View::OnShowPacks() {
  showShop(PopupIapParams::TypePopup::PACKS);
}

void View::OnShowTicket() {
  // AudioManager::PlaySound(MenuSoundIndex::CLICK);
  DialogManager::Show(core::DialogIndex::PopupLife);
}

void View::Localize() {
  for (auto& m : localizeMonos) m.OnShow();
  for (auto* list : object().getComponents<LocalizeMonoList>())
    for (auto& m : list->localizeMonos) m.OnShow();
}

bool View::CheckDeviceBack() {
  return shell::CheckDeviceBack(engine(), [this] { OnBack(); });
}

void View::onDestroyed() {
  // Covers a view destroyed without having walked out.
  languageChanged_.Unsubscribe();
}

}  // namespace shell
