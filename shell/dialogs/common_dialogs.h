#pragma once
// The small dialogs every subsystem uses: a message, a message with an option button, a yes/no
// question, the quit confirmation and the rating request. Each is opened through
// DialogManager::Show with its parameter record (dialog_params.h).
#include <functional>
#include <memory>
#include <string>

#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/base_dialog.h"

namespace shell {

/// DialogIndex::MessageDialog. Template: "msg" (a Text); the close button calls OnBack.
class MessageDialog : public BaseDialog {
 public:
  engine::Handle<engine::Text> msg;

  /// Shows the record's message; no opening animation.
  void Setup(std::shared_ptr<DialogParams> params) override;
  void WalkIn() override;
  void WalkOut() override;
  void OnBack();
};

/// DialogIndex::MessageWithOptionDialog. Template: "msg", "optionText", "okText" (Texts),
/// "optionButton" (a Button); the close button calls OnBack.
class MessageWithOptionDialog : public BaseDialog {
 public:
  engine::Handle<engine::Text> msg;
  engine::Handle<engine::Text> optionText;
  engine::Handle<engine::Text> okText;
  engine::Handle<engine::Button> optionButton;
  std::function<void()> OnOptionButton;
  std::function<void()> OnBackButton;
  std::string strOption;

  void Setup(std::shared_ptr<DialogParams> params) override;
  /// The bound texts are localized first, so the caller's option and close texts win.
  void WalkIn() override;
  void WalkOut() override;
  void OnBack();

 private:
  /// The caller's option and close texts over the bound ones, also after a language change.
  void ApplyCallerTexts();
  std::string strDefaultOption_;
  LocalizeSubscription callerTexts_;
};

/// DialogIndex::YesNoDialog. Template: "msg"; the buttons call OnYes and OnNo.
class YesNoDialog : public BaseDialog {
 public:
  engine::Handle<engine::Text> msg;
  std::function<void()> OnYesButton;
  std::function<void()> OnNoButton;

  void Setup(std::shared_ptr<DialogParams> params) override;
  void OnYes();
  void OnNo();
};

/// DialogIndex::ExitGameDialog: OnOK quits the application, OnCancel closes the dialog.
class ExitGameDialog : public BaseDialog {
 public:
  void WalkIn() override;
  void WalkOut() override;
  void OnOK();
  void OnCancel();
};

/// DialogIndex::RatingDialog: asked once (its walk-in marks the request as shown in the save).
class RatingDialog : public BaseDialog {
 public:
  /// Localization key of the message shown after "no".
  static constexpr const char* kThanksKey = "Dialog.RatingThanks";

  engine::Handle<engine::Text> msg;
  std::function<void()> OnYesButton;  ///< never set
  std::function<void()> OnNoButton;   ///< never set

  void WalkIn() override;
  /// Starts the store's in-app review flow and closes the dialog.
  void OnYes();
  /// Closes the dialog and thanks the player with a message dialog.
  void OnNo();
};

}  // namespace shell
