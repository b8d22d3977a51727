#pragma once
// The whole game booted headless in the test's process, as a returning player meets it: in-memory
// preferences with the first-launch fight won, the stand-in services, every layer installed as the
// executable installs them, a manual clock on an ordinary Wednesday. reachMenu() runs until the menu is
// shown, uncovered; openScreen() opens any screen or dialog built from a template, as a player would reach
// it.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/runtime.h"
#include "core/profile/current_user.h"
#include "core/tables/config_data_manager.h"
#include "core/time/true_time.h"
#include "engine/app.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/sdk/stand_ins.h"
#include "engine/templates/templates.h"
#include "engine/time.h"
#include "heroes/reward/card_data.h"
#include "shell/dialogs/card_hero_params.h"
#include "shell/dialogs/offer_params.h"
#include "shell/dialogs/own_texts.h"
#include "shell/scenes/global_gui.h"
#include "shell/scenes/loading_overlays.h"
#include "shell/scenes/scene_index.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"
#include "shop/packs/buy_pack_dialog.h"
#include "support/paths.h"

namespace testsupport {

/// A screen, dialog or popup with a template in the source tree, as a player meets it.
struct BuiltScreen {
  enum class Kind { View, Dialog, LanguagePopup, HudPanel };
  std::string name;
  Kind kind = Kind::View;
  /// A preference set to 1 before the boot: a coach mark armed over the screen.
  std::string armed;
  /// For a dialog that opens only with its caller's record: that record, and what it shows.
  std::function<std::shared_ptr<shell::DialogParams>()> record = {};
  std::string variant = {};
  /// For test names: "MenuView", "MenuView_MenuStart", "PopupIAP_Chests".
  std::string label() const {
    const std::string base = armed.empty() ? name : name + "_" + armed;
    return variant.empty() ? base : base + "_" + variant;
  }
};

/// The records that dialogs opening only from their callers are opened with: the shop on each of
/// its panels, the pack dialog with its fullest pack, the combo offer on pages of each kind, the
/// fighter card with its video offer, the card reveal on a fighter's card.
inline std::vector<BuiltScreen> recordedDialogs() {
  using Kind = BuiltScreen::Kind;
  using Panel = shell::PopupIapParams::TypePopup;
  std::vector<BuiltScreen> out;
  const std::pair<Panel, const char*> panels[] = {{Panel::PACKS, "Packs"},
                                                  {Panel::GEMS, "Gems"},
                                                  {Panel::COINS, "Coins"},
                                                  {Panel::CHEST, "Chests"},
                                                  {Panel::FRAGMENT, "Shards"}};
  for (const auto& [panel, label] : panels)
    out.push_back({"PopupIAP",
                   Kind::Dialog,
                   {},
                   [p = panel] { return std::make_shared<shell::PopupIapParams>(p); },
                   label});
  out.push_back({"BuyPackDialog",
                 Kind::Dialog,
                 {},
                 [] {
                   auto pack = std::make_shared<shop::BuyPackDialogParams>();
                   pack->OnGetStarterPack("Test");
                   return std::shared_ptr<shell::DialogParams>(pack);
                 },
                 "StarterPack"});
  for (int page : {0, 2, 5, 10})
    out.push_back({"PackCombo",
                   Kind::Dialog,
                   {},
                   [page] { return std::make_shared<shell::PopupComboParams>(page); },
                   "Page" + std::to_string(page)});
  out.push_back({"PopupShowCardHero",
                 Kind::Dialog,
                 {},
                 [] { return std::make_shared<shell::PopupShowCardHeroParams>(3, 2, true); },
                 "WithVideo"});
  // The first card opens by itself: a fighter's, with its fragment bar and count.
  out.push_back({"PopupShowReward",
                 Kind::Dialog,
                 {},
                 [] {
                   auto cards = std::make_shared<heroes::RewardParams>();
                   cards->listData = {heroes::Popup::ShowReward::CardData(0, 3),
                                      heroes::Popup::ShowReward::CardData(4, 2)};
                   return std::shared_ptr<shell::DialogParams>(cards);
                 },
                 "FighterCard"});
  return out;
}
inline void PrintTo(const BuiltScreen& s, std::ostream* os) {
  *os << s.label();
}

/// Every template under assets/ui/Views and assets/ui/Dialogs, so screens added later are found;
/// the menu once more under each of its coach marks; the language popup.
inline std::vector<BuiltScreen> builtScreens() {
  namespace fs = std::filesystem;
  using Kind = BuiltScreen::Kind;
  std::vector<BuiltScreen> out;
  for (const auto& [folder, kind] :
       {std::pair{"ui/Views", Kind::View}, std::pair{"ui/Dialogs", Kind::Dialog}}) {
    const fs::path dir = fs::path(test::sourceAssets()) / folder;
    if (!fs::is_directory(dir)) continue;
    for (const auto& f : fs::directory_iterator(dir))
      if (f.path().extension() == ".json") out.push_back({f.path().stem().string(), kind, {}});
  }
  for (const BuiltScreen& recorded : recordedDialogs()) {
    std::erase_if(out, [&](const BuiltScreen& s) { return s.name == recorded.name && !s.record; });
    out.push_back(recorded);
  }
  for (const char* mark : {"MenuStart", "MenuToChest", "MenuGoTalent", "epic_key_tutorial"})
    out.push_back({"MenuView", Kind::View, mark});
  out.push_back({"PopupLanguage", Kind::LanguagePopup, {}});
  return out;
}

/// The battle HUD's popups (ui/Popup: result popups, lucky cards, the fighter gift, …), each built
/// alone over the UI root with its bindings localized: their labels, as each sheet writes them.
/// The language popup is a dialog of its own above; tooltips carry only their caller's text.
inline std::vector<BuiltScreen> hudPanels() {
  namespace fs = std::filesystem;
  std::vector<BuiltScreen> out;
  const fs::path dir = fs::path(test::sourceAssets()) / "ui/Popup";
  if (!fs::is_directory(dir)) return out;
  for (const auto& f : fs::directory_iterator(dir)) {
    const std::string name = f.path().stem().string();
    if (f.path().extension() != ".json" || name == "PopupLanguage" || name.starts_with("ToolTip")) continue;
    out.push_back({name, BuiltScreen::Kind::HudPanel, {}});
  }
  std::sort(out.begin(), out.end(),
            [](const BuiltScreen& a, const BuiltScreen& b) { return a.name < b.name; });
  return out;
}

class BootedGame {
 public:
  static constexpr std::int64_t kWednesdayNoon = 1798761600000 + (5 * 24 + 12) * 3600 * 1000LL;

  explicit BootedGame(const std::string& deviceLanguage = "English", const std::string& armed = {}) {
    core::TrueTime::ResetForNewRun();
    engine.setClock(std::make_shared<engine::ManualClock>(kWednesdayNoon, 0));
    engine.app().deviceLanguage = deviceLanguage;
    engine.prefs().setInt("vask.first", 1);
    if (!armed.empty()) engine.prefs().setInt(armed, 1);
    engine::sdk::installStandIns(engine);
    app::installGame(engine, script);
  }
  ~BootedGame() {
    core::CurrentUser::setMain(nullptr);
    core::TrueTime::ResetForNewRun();
    core::ConfigDataManager::Clear();
  }
  BootedGame(const BootedGame&) = delete;
  BootedGame& operator=(const BootedGame&) = delete;

  /// Runs until the menu screen has walked in and the loading overlay is gone; false when that
  /// does not happen within the limit.
  bool reachMenu(double limitSeconds = 10) {
    while (engine.time().time < limitSeconds) {
      if (menuUncovered()) return true;
      driver.runFrames(1);
    }
    return menuUncovered();
  }
  bool menuUncovered() {
    shell::View* view = shell::ViewManager::CurrentView();
    auto* gui = shell::GlobalGUI::I();
    auto* overlay = gui ? gui->loadMainMenu.get() : nullptr;
    return engine.activeScene() == shell::SceneIndex::MainScene && view &&
           view->viewID == core::ViewIndex::MenuView && overlay && !overlay->object().activeSelf();
  }
  void run(double seconds) { driver.runSeconds(seconds); }

  /// Opens the screen from the menu and lets it settle: its root, or null with the reason
  /// (declined: a dialog that closed itself, wanting what only its caller gives it).
  engine::SceneObject* openScreen(const BuiltScreen& s, std::string& why) {
    declined = false;
    if (s.kind == BuiltScreen::Kind::LanguagePopup) {
      auto* dialogs = shell::DialogManager::Existing();
      if (dialogs) dialogs->ShowPopupLanguage(nullptr);
      run(1);
      engine::SceneObject* popup = engine.findByPath("UIRoot/DialogManager/" + s.name);
      if (popup && popup->activeInHierarchy()) return popup;
      why = "the popup did not open";
      return nullptr;
    }
    if (s.kind == BuiltScreen::Kind::HudPanel) {
      engine::SceneObject* root = engine.findByPath("UIRoot");
      engine::SceneObject* panel =
          root ? engine::Templates::of(engine).instantiate("ui/Popup/" + s.name, root) : nullptr;
      if (!panel) {
        why = "the panel could not be built";
        return nullptr;
      }
      panel->setActive(true);
      shell::LocalizeOwnTexts(*panel);
      run(1);
      return panel;
    }
    if (s.kind == BuiltScreen::Kind::Dialog) {
      for (core::DialogIndex index : shell::allDialogIndexes())
        if (shell::dialogTemplateName(index) == s.name) {
          shell::BaseDialog* dialog = shell::DialogManager::Show(index, s.record ? s.record() : nullptr);
          run(1);
          if (dialog && dialog->isShow) return &dialog->object();
          // Built but closed again at once: it opens only with what its caller hands it.
          declined = engine.findByPath("UIRoot/DialogManager/" + s.name) != nullptr;
          why = declined ? "the dialog closes itself when opened with no record from its caller"
                         : "the dialog did not open";
          return nullptr;
        }
      why = "no dialog index is named so";
      return nullptr;
    }
    for (core::ViewIndex index : shell::allViewIndexes())
      if (shell::viewTemplateName(index) == s.name) {
        if (index != core::ViewIndex::MenuView) shell::ViewManager::SwitchView(index);
        run(1.5);
        shell::View* view = shell::ViewManager::CurrentView();
        if (view && view->viewID == index) return &view->object();
        why = "the screen did not open";
        return nullptr;
      }
    why = "no screen index is named so";
    return nullptr;
  }

  engine::Engine engine;
  engine::FixedStepDriver driver{engine};
  engine::Script script;
  bool declined = false;
};

}  // namespace testsupport
