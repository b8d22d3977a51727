/*
 * Shows how many fragments a fighter has towards a target and leads on to the chest shop or to
 * fragment conversion. Setup fills the widgets from its params and connects the buttons. The
 * button handlers all hide this dialog, and the chest and conversion ones then show the next
 * dialog.
 */
#include "heroes/preview/message_shop_view_dialog.h"

#include "core/data/data_manager.h"
#include "core/profile/current_user.h"
#include "core/time/schedules.h"
#include "engine/templates/registry.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/template_handles.h"
#include "shell/ui/ui_register.h"

namespace heroes {

namespace {
// True when the common chest's schedule exists and is not counting down, or when at least one
// common or epic key is held. A missing user, schedule or save counts as nothing waiting: no user,
// 0 common keys and 1 epic key still give true.
bool chestWaiting() {
  const auto& user = core::CurrentUser::main();
  const bool freeChest = user && user->_CommonChestSchedule && !user->_CommonChestSchedule->IsCounDown();
  const auto* data = core::DataManager::I();
  const bool keys = data && data->saveData && (data->commonkey() >= 1 || data->epickey() >= 1);
  return freeChest || keys;
}
}  // namespace

void MessageShopViewDialog::Setup(std::shared_ptr<shell::DialogParams> params) {
  BaseDialog::Setup(params);
  auto* p = dynamic_cast<MessageShopViewDialogParams*>(params.get());
  if (!p) return;
  if (auto* t = msg.get()) t->setText(p->desc_warning);
  engine::Handle<MessageShopViewDialog> self(this);
  // The listener takes its own copy of the handle, because the reference held by wire ends with
  // Setup. A press after the dialog is gone finds an empty handle and does nothing.
  auto wire = [&self](const engine::Handle<engine::Button>& button, void (MessageShopViewDialog::*fn)()) {
    if (auto* b = button.get())
      b->setListener([self, fn] {
        if (auto* me = self.get()) (me->*fn)();
      });
  };
  wire(btnBack, &MessageShopViewDialog::OnBack);
  wire(btnOK, &MessageShopViewDialog::OnOpenChest);
  wire(btnConvert, &MessageShopViewDialog::OnOpenConvert);
  if (auto* t = txtValue.get())
    t->setText(std::to_string(p->value_fragment_current) + "/" + std::to_string(p->value_fragment_target));
  // 30 of 40 fragments fill 0.75 of the bar. A target of 0 leaves it empty and avoids the
  // division.
  if (auto* i = imgProgress.get())
    i->setFillAmount(p->value_fragment_target > 0 ? static_cast<float>(p->value_fragment_current) /
                                                        static_cast<float>(p->value_fragment_target)
                                                  : 0.0f);
  // Worked out once per Setup; the mark does not follow keys or schedules that change while the
  // dialog is open.
  if (auto* o = objChestNote.get()) o->setActive(chestWaiting());
}

void MessageShopViewDialog::OnOpenChest() {
  shell::DialogManager::Hide(this);
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  shell::DialogManager::Show(core::DialogIndex::PopupIAP, std::make_shared<shell::PopupIapParams>(
                                                              shell::PopupIapParams::TypePopup::CHEST));
}

// No params are passed, so the conversion dialog is not told which fighter was short.
void MessageShopViewDialog::OnOpenConvert() {
  shell::DialogManager::Hide(this);
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  shell::DialogManager::Show(core::DialogIndex::PopupConvert);
}

void MessageShopViewDialog::OnBack() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::BACK);
  shell::DialogManager::Hide(this);
}

void registerMessageShopViewDialog() {
  auto b = shell::registerDialogType<MessageShopViewDialog>("MessageShopViewDialog");
  shell::handleProperty(b, "msg", &MessageShopViewDialog::msg);
  shell::handleProperty(b, "txtValue", &MessageShopViewDialog::txtValue);
  shell::handleProperty(b, "imgProgress", &MessageShopViewDialog::imgProgress);
  shell::handleProperty(b, "objChestNote", &MessageShopViewDialog::objChestNote);
  shell::handleProperty(b, "btnBack", &MessageShopViewDialog::btnBack);
  shell::handleProperty(b, "btnOK", &MessageShopViewDialog::btnOK);
  shell::handleProperty(b, "btnConvert", &MessageShopViewDialog::btnConvert);
}

}  // namespace heroes
