/*
 * Each dialog takes its content in Setup, shows it from WalkIn and closes itself through
 * DialogManager::Hide when a button is pressed. Caller actions are copied out of the record into
 * the dialog's fields, then into a local before closing, so they run after Hide whatever happens
 * to those fields. The option dialog also keeps its caller's texts applied across language
 * changes, and the rating dialog writes to the save as it opens.
 */
#include "shell/dialogs/common_dialogs.h"

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "shell/audio/audio_manager.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"

namespace shell {
namespace {

// Every caller passes the matching record; a wrong one is a caller error, logged, and the
// dialog shows nothing of it.
template <typename P>
std::shared_ptr<P> paramsAs(const std::shared_ptr<DialogParams>& params, const char* dialog) {
  // The cast gives null for a null record as well as for one of another type, so both are logged
  // and callers must handle null.
  auto typed = std::dynamic_pointer_cast<P>(params);
  if (!typed) engine::log::error(std::string("[") + dialog + "] Setup without its parameter record");
  return typed;
}

// Does nothing when the handle is empty, so a label missing from the template is tolerated.
void setText(const engine::Handle<engine::Text>& label, const std::string& text) {
  if (engine::Text* t = label.get()) t->setText(text);
}

}  // namespace

// ------------------------------------------------------------------------------ MessageDialog

void MessageDialog::Setup(std::shared_ptr<DialogParams> params) {
  auto p = paramsAs<MessageDialogParams>(params, "MessageDialog");
  setText(msg, p ? p->msg : std::string());
}

void MessageDialog::WalkIn() {
  BaseDialog::WalkIn();
}
void MessageDialog::WalkOut() {
  BaseDialog::WalkOut();
}

void MessageDialog::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  DialogManager::Hide();
}

// -------------------------------------------------------------------- MessageWithOptionDialog

void MessageWithOptionDialog::Setup(std::shared_ptr<DialogParams> params) {
  auto p = paramsAs<MessageWithOptionDialogParams>(params, "MessageWithOptionDialog");
  MessageWithOptionDialogParams empty;
  // With no usable record the empty one stands in, which clears the message and both actions
  // instead of keeping those of an earlier opening.
  const MessageWithOptionDialogParams& r = p ? *p : empty;
  setText(msg, r.msg);
  OnOptionButton = r.OnOptionButton;
  OnBackButton = r.OnBackButton;
  if (engine::Button* button = optionButton.get()) {
    // Setup can run again on the same dialog; without this, listeners would pile up and one tap
    // would call Hide several times.
    button->removeAllListeners();
    button->addListener([h = engine::Handle<MessageWithOptionDialog>(this)] {
      AudioManager::PlaySound(MenuSoundIndex::CLICK);
      // Taken before the close: the close's onClose may reopen this dialog with new actions.
      std::function<void()> action = h ? h->OnOptionButton : nullptr;
      DialogManager::Hide();
      if (action) action();
    });
  }
  strOption = r.option;
  strDefaultOption_ = r.defaultOption;
  // An empty close text leaves the label as it is. The option text is not written here but in
  // WalkIn, through ApplyCallerTexts.
  if (!strDefaultOption_.empty()) setText(okText, strDefaultOption_);
}

void MessageWithOptionDialog::WalkIn() {
  BaseDialog::WalkIn();
  ApplyCallerTexts();
  // Subscribed after the base, so it runs after the bound texts were localized again.
  callerTexts_.Subscribe(engine(), [h = engine::Handle<MessageWithOptionDialog>(this)] {
    if (h) h->ApplyCallerTexts();
  });
}

void MessageWithOptionDialog::ApplyCallerTexts() {
  if (!strOption.empty()) setText(optionText, strOption);
  // Also the close text: a bound close label would otherwise hide the caller's text.
  if (!strDefaultOption_.empty()) setText(okText, strDefaultOption_);
}

void MessageWithOptionDialog::WalkOut() {
  // Pairs with the Subscribe in WalkIn, so a language change no longer rewrites the labels once
  // the dialog is closing.
  callerTexts_.Unsubscribe();
  BaseDialog::WalkOut();
}

void MessageWithOptionDialog::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // Copied before Hide for the same reason as the option action: closing may lead to a new Setup
  // that replaces the field.
  std::function<void()> action = OnBackButton;
  DialogManager::Hide();
  if (action) action();
}

// -------------------------------------------------------------------------------- YesNoDialog

void YesNoDialog::Setup(std::shared_ptr<DialogParams> params) {
  auto p = paramsAs<YesNoDialogParams>(params, "YesNoDialog");
  setText(msg, p ? p->msg : std::string());
  // A missing record leaves both actions empty, and the buttons then just close the dialog.
  OnYesButton = p ? p->OnYesOption : nullptr;
  OnNoButton = p ? p->OnNoOption : nullptr;
}

void YesNoDialog::OnYes() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  std::function<void()> action = OnYesButton;
  DialogManager::Hide();
  if (action) action();
}

void YesNoDialog::OnNo() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  std::function<void()> action = OnNoButton;
  DialogManager::Hide();
  if (action) action();
}

// ----------------------------------------------------------------------------- ExitGameDialog

void ExitGameDialog::WalkIn() {
  BaseDialog::WalkIn();
}
void ExitGameDialog::WalkOut() {
  BaseDialog::WalkOut();
}

void ExitGameDialog::OnOK() {
  // Quits directly, without hiding the dialog first.
  engine().quit();
}

void ExitGameDialog::OnCancel() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  DialogManager::Hide();
}

// ------------------------------------------------------------------------------- RatingDialog

void RatingDialog::WalkIn() {
  BaseDialog::WalkIn();
  // The request is marked as shown on opening, before any answer, so closing the dialog without
  // choosing still counts. Without a save the dialog stays open but nothing is recorded.
  core::DataManager* data = core::DataManager::I();
  if (!data || !data->saveData) {
    engine::log::error("[RatingDialog] no saved game to mark the rating request in");
    return;
  }
  data->saveData->ratingCounter = 1;
  data->SaveGameData();
}

void RatingDialog::OnYes() {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  // Without a game manager the review is skipped, yet the dialog still closes.
  if (core::GameManager* game = core::GameManager::I()) game->RateAndReview();
  DialogManager::Hide();
}

void RatingDialog::OnNo() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // The text is resolved first, then this dialog is hidden before the message opens, because Hide
  // names no dialog and must not follow the Show.
  std::string thanks = localizationOf(engine()).localize(kThanksKey);
  DialogManager::Hide();
  DialogManager::Show(core::DialogIndex::MessageDialog,
                      std::make_shared<MessageDialogParams>(std::move(thanks)));
}

}  // namespace shell
