#pragma once
// The dialog framework: opens dialogs by DialogIndex on top of each other, closes the top
// one, refuses closes while the purchase-wait cover or a tutorial dialog holds, and keeps the
// single-instance windows (tooltips, warning banner, language popup, …) under itself.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/game/navigation.h"
#include "core/tables/table_records.h"
#include "core/util/singleton.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "shell/ui/base_dialog.h"
#include "shell/ui/ui_pooling.h"

namespace shell {

/// The template name of a dialog, empty for None.
std::string dialogTemplateName(core::DialogIndex index);
/// "MessageDialog" for DialogIndex::MessageDialog, "None" for None.
std::string dialogIndexName(core::DialogIndex index);
/// Every DialogIndex value, None first.
std::vector<core::DialogIndex> allDialogIndexes();

/// Parameters of the shop dialog (DialogIndex::PopupIAP): the panel it opens on.
class PopupIapParams : public DialogParams {
 public:
  enum class TypePopup : int { PACKS = 0, GEMS = 1, COINS = 2, CHEST = 3, FRAGMENT = 4 };
  PopupIapParams() = default;
  explicit PopupIapParams(TypePopup panel) : targetPanel(panel) {}
  TypePopup targetPanel = TypePopup::PACKS;
};

/// Parameters of the gifts dialog (DialogIndex::OnlineAndFreeDialog): the tab it opens on.
class OnlineParams : public DialogParams {
 public:
  enum class OnlineTab : int { ONLINE = 0, FREE = 1, DAILY = 2 };
  explicit OnlineParams(OnlineTab tab) : tab(tab) {}
  OnlineTab tab = OnlineTab::ONLINE;
};

/// Template form (component "DialogManager"): "dialog_Pool" (path to the UIPooling),
/// "tfLoadingIAP" (object path of the purchase-wait cover), "popupLanguage" (template path of
/// the language popup), "fxClaimCoin" … "fxClaimDogtag" (template paths of the fly effects).
class DialogManager : public core::SingletonMono<DialogManager> {
 public:
  static constexpr const char* kToolTipPath = "ui/Popup/ToolTip";
  static constexpr const char* kToolTipItemPath = "ui/Popup/ToolTipItem";
  static constexpr const char* kWarningPath = "ui/Popup/PopupWarning";
  static constexpr const char* kPopupWinTournamentPath = "ui/Popup/PopupWinTournament";

  std::map<core::DialogIndex, std::string> dialogDictionary;
  /// Open dialogs, top last.
  std::vector<engine::Handle<BaseDialog>> dialogStack;
  /// The top dialog; after the last one closes it still points at that closed dialog.
  engine::Handle<BaseDialog> currentDialog;
  std::string fxClaimCoin, fxClaimDiamond, fxClaimTicketSpin, fxClaimDogtag;
  engine::Vec3 vtTargetCoin{}, vtTargetDiamond{}, vtTargetTicketSpin{}, vtTargetDogtag{};
  std::string popupLanguage = "ui/Popup/PopupLanguage";
  engine::Handle<engine::SceneObject> tfLoadingIAP;
  /// True while the purchase-wait cover shows.
  static inline bool isShowLoadingIAP = false;
  engine::Handle<UIPooling> dialog_Pool;
  /// One-shot action run after the next successful hide, then cleared; callers combine into it.
  std::function<void()> hideAction;

  // --- static operations ------------------------------------------------------------------
  /// Opens a dialog on top; a dialog already open moves to the top instead of being pushed
  /// again. The dialog, or null when it could not be shown.
  static BaseDialog* Show(core::DialogIndex id, std::shared_ptr<DialogParams> params = nullptr);
  /// The top dialog (may be a closed one, or null: callers test isShow).
  static BaseDialog* CurrentDialog();
  /// A close request from a button or the back key: the language popup, then the tooltip,
  /// then the top dialog; refused while the cover shows or a tutorial dialog is current;
  /// nothing when no dialog is shown.
  static void Hide();
  /// Closes the given dialog unless the cover shows.
  static void Hide(BaseDialog* dialog);
  /// Closes the given dialog (it must be the top one) and then runs the action, then the
  /// pending hideAction. Refused like Hide(); nothing at all when that dialog is already closed.
  static void HideAndRun(BaseDialog* dialog, std::function<void()> action);

  // --- the purchase-wait cover --------------------------------------------------------------
  void OnShowLoadingIAP();
  void OnHideLoadingIAP();

  // --- single-instance windows -----------------------------------------------------------------
  /// The one instance of the window template at path: built under the manager on first use
  /// (unused resources released right after), brought to the front on every call. Null, with
  /// the template system's error logged, when the template is missing.
  engine::SceneObject* SingleWindow(const std::string& path);
  /// The instance of path when it was built and still exists; builds nothing.
  engine::SceneObject* FindSingleWindow(const std::string& path) const;

  /// When the tooltip exists and is active: deactivates it and answers true.
  bool IsCloseToolTip();
  /// The language popup exists and is shown (its BaseDialog's isShow, else its active flag).
  /// ShowPopupLanguage builds the popup through SingleWindow(popupLanguage), so it is found here.
  bool HasPopupLanguage();
  /// Sends the language popup the message "Hide" when it exists; its component handles it
  /// (Component::onMessage("Hide", …)).
  void HidePopupLanguage();

  // Implemented by the developers of the windows, in their own files (for example
  // shell/ui/dialog_manager_fx.cpp for the fly effects), since they need those windows' classes:
  // the tooltips (widgets), the warning banner (common dialogs), the language popup (settings),
  // the tournament-win popup (modes) and the fly-to-counter effects. Each builds its window with
  // SingleWindow(path). Declared here so callers can use them; none is called by this framework.
  void ShowToolTip(engine::Vec3 position, const std::string& title, const std::string& info,
                   std::function<void()> hide, float hideTime);
  void ShowToolTipItem(engine::Vec3 position, const core::GiftItem& item, std::function<void()> hide,
                       float hideTime);
  void ShowWarning(const std::string& title);
  void ShowPopupLanguage(std::function<void()> callback);
  void ShowPopupWinTournament();
  /// Flies coin icons from `from` to `to`, crediting the wallet (at `location`) as each arrives.
  void OnClaimCoin(int value, const std::string& location, engine::Vec3 from, engine::Vec3 to,
                   std::function<void()> oneDone, std::function<void()> allDone);
  void OnClaimDiamond(int value, const std::string& location, engine::Vec3 from, engine::Vec3 to,
                      std::function<void()> oneDone, std::function<void()> allDone);
  void OnClaimTicketSpin(int value, const std::string& location, engine::Vec3 from, engine::Vec3 to,
                         std::function<void()> oneDone, std::function<void()> allDone);
  /// The same for lives.
  void OnClaimDogtag(int value, engine::Vec3 from, engine::Vec3 to, std::function<void()> oneDone,
                     std::function<void()> allDone);

  /// The template-name table, a new empty stack, no current dialog. Runs at the end of the
  /// frame the manager starts in; Show before that is not supported.
  void Init();
  bool initialized() const { return initialized_; }

  /// The manager when one exists; never creates one (I() does).
  static DialogManager* Existing();

  void onCreated() override;
  void onStarted() override;
  void onDestroyed() override;

  /// Called by a dialog switching off (BaseDialog::onDisabled): a dialog closed by anything
  /// other than this manager leaves the stack, and the one beneath walks in.
  void OnDialogDeactivated(BaseDialog& dialog);

 private:
  engine::Routine IEInit();
  void Close(BaseDialog* dialog, std::function<void()> callback);
  /// Pops entries whose dialog is gone or inactive (destroyed from outside).
  void DropDeadEntries();
  void ReleaseTextures(BaseDialog& dialog);
  void RunHideAction();
  bool CloseRefused() const;

  std::map<std::string, engine::Handle<engine::SceneObject>> singleWindows_;
  BaseDialog* closing_ = nullptr;  // the dialog this manager is deactivating now
  bool initialized_ = false;
  static inline engine::Handle<DialogManager> existing_;
};

}  // namespace shell
