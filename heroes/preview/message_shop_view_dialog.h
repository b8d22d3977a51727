#pragma once
// The fragment-shortage dialog (DialogIndex::MessageShopViewDialog, template
// "MessageShopViewDialog"): the fighter's fragment progress and the two ways to more, the chests
// and fragment conversion.
//
// Template: "msg", "txtValue" (Texts), "imgProgress" (Image), "objChestNote", "btnBack",
// "btnOK" (chests), "btnConvert" (Buttons).
#include <memory>
#include <string>

#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/ui/base_dialog.h"
#include "shell/ui/dialog_manager.h"

namespace heroes {

class MessageShopViewDialogParams : public shell::DialogParams {
 public:
  MessageShopViewDialogParams(int value, int target, std::string desc)
      : value_fragment_current(value), value_fragment_target(target), desc_warning(std::move(desc)) {}
  int value_fragment_current = 0;
  int value_fragment_target = 0;
  std::string desc_warning;
  /// Not read by the dialog.
  shell::PopupIapParams::TypePopup typePopupShop = shell::PopupIapParams::TypePopup::CHEST;
};

class MessageShopViewDialog : public shell::BaseDialog {
 public:
  engine::Handle<engine::Text> msg, txtValue;
  engine::Handle<engine::Image> imgProgress;
  engine::Handle<engine::SceneObject> objChestNote;
  engine::Handle<engine::Button> btnBack, btnOK, btnConvert;

  /// Shows the record's text and progress; other params leave the dialog as it was.
  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  std::string typeName() const override { return "MessageShopViewDialog"; }

  void OnOpenChest();
  void OnOpenConvert();
  void OnBack();
};

void registerMessageShopViewDialog();

}  // namespace heroes
