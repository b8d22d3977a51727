#pragma once
// Parameter records of the common dialogs: what each shows and what its buttons run.
#include <functional>
#include <string>
#include <utility>

#include "shell/ui/base_dialog.h"

namespace shell {

/// MessageDialog: one message and a close button. The message is shown as given (callers
/// pass localized text).
class MessageDialogParams : public DialogParams {
 public:
  MessageDialogParams() = default;
  explicit MessageDialogParams(std::string msg) : msg(std::move(msg)) {}
  std::string msg;
};

/// MessageWithOptionDialog: a message, an option button and a close button. The option button
/// closes the dialog and then runs OnOptionButton; the close button closes it and then runs
/// OnBackButton. The device back key closes it and runs neither.
class MessageWithOptionDialogParams : public DialogParams {
 public:
  MessageWithOptionDialogParams() = default;
  MessageWithOptionDialogParams(std::string msg, std::function<void()> onOption, std::function<void()> onBack,
                                std::string option = {}, std::string defaultOption = {})
      : msg(std::move(msg)),
        OnOptionButton(std::move(onOption)),
        OnBackButton(std::move(onBack)),
        option(std::move(option)),
        defaultOption(std::move(defaultOption)) {}
  std::string msg;
  std::function<void()> OnOptionButton;
  std::function<void()> OnBackButton;
  /// The option button's text; empty keeps the template's text.
  std::string option;
  /// Replaces the close button's text when not empty.
  std::string defaultOption;
};

/// YesNoDialog: a question; each answer closes the dialog and then runs its action.
class YesNoDialogParams : public DialogParams {
 public:
  YesNoDialogParams() = default;
  YesNoDialogParams(std::string msg, std::function<void()> onYes, std::function<void()> onNo)
      : msg(std::move(msg)), OnYesOption(std::move(onYes)), OnNoOption(std::move(onNo)) {}
  std::string msg;
  std::function<void()> OnYesOption;
  std::function<void()> OnNoOption;
};

}  // namespace shell
