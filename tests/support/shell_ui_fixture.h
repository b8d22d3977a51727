#pragma once
// The screen and dialog managers over a scratch assets folder of small templates, with screen
// and dialog types that write what the frameworks call on them into a journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources.h"
#include "engine/templates/templates.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"
#include "shell/ui/view_manager.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/scratch.h"

namespace testsupport {

/// What the frameworks called, in order: "MenuView.PreWalkIn", "A.onClose", …
struct UiJournal {
  std::vector<std::string> lines;
  void add(const std::string& line) { lines.push_back(line); }
  size_t count(const std::string& line) const {
    size_t n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }
  void clear() { lines.clear(); }
};

inline std::shared_ptr<UiJournal>& uiJournal() {
  static std::shared_ptr<UiJournal> journal = std::make_shared<UiJournal>();
  return journal;
}

/// A screen that records every framework call; "walkInSeconds" / "walkOutSeconds" set its waits.
class JournalView : public shell::View {
 public:
  float walkInSeconds = 0;
  float walkOutSeconds = 0;
  double walkedInAt = -1;
  double preWalkInAt = -1;
  int backs = 0;
  bool pollBackKey = false;

  void Setup(std::shared_ptr<core::ViewParams> p) override {
    View::Setup(p);
    params = p;
    note("Setup");
  }
  bool PreWalkIn() override {
    preWalkInAt = engine().time().unscaledTime;
    note("PreWalkIn");
    return true;
  }
  bool PreWalkOut() override {
    note("PreWalkOut");
    return true;
  }
  void WalkedIn() override {
    View::WalkedIn();
    walkedInAt = engine().time().unscaledTime;
    note("WalkedIn");
  }
  void WalkedOut() override {
    View::WalkedOut();
    note("WalkedOut");
  }
  float WalkIn() override { return walkInSeconds; }
  float WalkOut() override { return walkOutSeconds; }
  void OnBack() override {
    ++backs;
    note("OnBack");
  }
  void onUpdate() override {
    if (pollBackKey) CheckDeviceBack();
  }
  std::shared_ptr<core::ViewParams> params;

 private:
  void note(const std::string& what) { journal->add(object().name() + "." + what); }
  std::shared_ptr<UiJournal> journal = uiJournal();
};

/// A dialog that records every framework call. "tutorial" makes it refuse closes;
/// "closeOnSetup" makes it switch itself off while setting up (a dialog given bad params).
class JournalDialog : public shell::BaseDialog {
 public:
  bool tutorial = false;
  bool closeOnSetup = false;
  /// Runs at the end of every walk-out (a dialog that opens the next one as it goes).
  std::function<void()> onWalkOut;

  void Setup(std::shared_ptr<shell::DialogParams> p) override {
    BaseDialog::Setup(p);
    note("Setup");
    if (closeOnSetup) object().setActive(false);
  }
  void WalkIn() override {
    BaseDialog::WalkIn();
    note("WalkIn");
  }
  void WalkOut() override {
    BaseDialog::WalkOut();
    note("WalkOut");
    if (onWalkOut) onWalkOut();
  }
  bool IsTutorial() override { return tutorial; }

 protected:
  void OnDialogHidden() override { note("hidden"); }

 private:
  void note(const std::string& what) { journal->add(object().name() + "." + what); }
  std::shared_ptr<UiJournal> journal = uiJournal();
};

inline void registerJournalTypes() {
  shell::registerViewType<JournalView>("JournalView")
      .property("walkInSeconds", &JournalView::walkInSeconds)
      .property("walkOutSeconds", &JournalView::walkOutSeconds);
  shell::registerDialogType<JournalDialog>("JournalDialog")
      .property("tutorial", &JournalDialog::tutorial)
      .property("closeOnSetup", &JournalDialog::closeOnSetup);
}

class ShellUiTest : public EngineTest {
 protected:
  std::filesystem::path assets;
  std::shared_ptr<UiJournal> journal = uiJournal();
  shell::ViewManager* views = nullptr;
  shell::DialogManager* dialogs = nullptr;

  void SetUp() override {
    registerJournalTypes();
    journal->clear();
    assets = scratchPath("assets");
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets);
    engine.setResources(std::make_shared<engine::Resources>(assets.string()));
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(assets, ignored);
  }

  void writeAsset(const std::string& path, const std::string& text) {
    auto file = assets / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  /// A screen template "ui/Views/<name>" with a JournalView (extra JSON members for it).
  void writeView(const std::string& name, const std::string& extra = "") {
    writeAsset("ui/Views/" + name, R"({"template": 1, "components": [{"type": "JournalView")" +
                                       (extra.empty() ? "" : ", " + extra) + "}]}");
  }
  /// A dialog template "ui/Dialogs/<name>" with a JournalDialog.
  void writeDialog(const std::string& name, const std::string& extra = "") {
    writeAsset("ui/Dialogs/" + name, R"({"template": 1, "components": [{"type": "JournalDialog")" +
                                         (extra.empty() ? "" : ", " + extra) + "}]}");
  }

  /// Both managers, each with its pool listing the given names in order; Init has run.
  void makeManagers(const std::vector<std::string>& screenPool, const std::vector<std::string>& dialogPool,
                    core::ViewIndex first = core::ViewIndex::EmptyView) {
    auto& vo = engine.createObject("ViewManager");
    auto& vp = vo.addComponent<shell::UIPooling>();
    vp.strRoot = "ui/Views";
    vp.tfParent = &vo;
    for (const auto& n : screenPool) vp.uIPoolObjects.push_back({n, false, {}});
    views = &vo.addComponent<shell::ViewManager>();
    views->view_Pool = &vp;
    views->currentViewIndex = first;

    auto& dobj = engine.createObject("DialogManager");
    auto& dp = dobj.addComponent<shell::UIPooling>();
    dp.strRoot = "ui/Dialogs";
    dp.tfParent = &dobj;
    for (const auto& n : dialogPool) dp.uIPoolObjects.push_back({n, false, {}});
    dialogs = &dobj.addComponent<shell::DialogManager>();
    dialogs->dialog_Pool = &dp;
    frames(1);
  }

  JournalView* shown() { return dynamic_cast<JournalView*>(shell::ViewManager::CurrentView()); }
  JournalDialog* current() { return dynamic_cast<JournalDialog*>(shell::DialogManager::CurrentDialog()); }
  std::vector<std::string> dialogStackNames() const {
    std::vector<std::string> out;
    for (const auto& d : dialogs->dialogStack) out.push_back(d ? d->object().name() : "<gone>");
    return out;
  }
};

}  // namespace testsupport
