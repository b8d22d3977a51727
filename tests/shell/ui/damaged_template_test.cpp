// A template file that vanished or was cut short while the game runs: the managers log and go
// on, and the file once whole again is used as if nothing had happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/support/shell_ui_fixture.h"

namespace {

using core::DialogIndex;
using core::ViewIndex;
using shell::DialogManager;
using shell::ViewManager;

struct Damage {
  const char* name;
  std::function<void(const std::filesystem::path&)> apply;
};

void cutInHalf(const std::filesystem::path& file) {
  std::string text;
  {
    std::ifstream in(file);
    std::getline(in, text, '\0');
  }
  std::ofstream(file, std::ios::trunc) << text.substr(0, text.size() / 2);
}

const std::vector<Damage> kDamages = {
    {"vanished", [](const std::filesystem::path& f) { std::filesystem::remove(f); }},
    {"half written", cutInHalf},
    {"emptied", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::trunc); }},
    {"its folder vanished",
     [](const std::filesystem::path& f) { std::filesystem::remove_all(f.parent_path()); }},
    {"rewritten with a fault",
     [](const std::filesystem::path& f) {
       std::ofstream(f, std::ios::trunc)
           << R"({"template": 1, "components": [{"type": "NoSuchType"}], "children": 3})";
     }},
};

class DamagedTemplateTest : public testsupport::ShellUiTest, public ::testing::WithParamInterface<Damage> {
 protected:
  void SetUp() override {
    ShellUiTest::SetUp();
    writeView("EmptyView");
    writeView("ShopView");
    writeDialog("MessageDialog");
    writeDialog("YesNoDialog");
    writeAsset("ui/Popup/ToolTip", R"({"template": 1})");
    makeManagers({"EmptyView", "ShopView"}, {"MessageDialog", "YesNoDialog"});
    frames(5);
    // Built once before the damage: pooled from then on, whatever happens to its file.
    DialogManager::Show(DialogIndex::MessageDialog);
    DialogManager::Hide();
    // Built and destroyed once, as a passing popup is: its template is known to be sound.
    engine.destroy(engine::Templates::of(engine).instantiate(DialogManager::kToolTipPath));
    engine.resources().unloadUnused();
  }
  std::filesystem::path file(const std::string& path) { return assets / (path + ".json"); }
};

TEST_P(DamagedTemplateTest, TheManagersLogAndGoOn) {
  for (const char* path : {"ui/Dialogs/YesNoDialog", "ui/Views/ShopView", "ui/Popup/ToolTip"})
    GetParam().apply(file(path));
  engine::LogCapture logs;
  EXPECT_EQ(DialogManager::Show(DialogIndex::YesNoDialog), nullptr);
  ViewManager::SwitchView(ViewIndex::ShopView);
  frames(10);
  EXPECT_EQ(dialogs->SingleWindow(DialogManager::kToolTipPath), nullptr);
  EXPECT_GT(logs.count(engine::LogKind::Warning) + logs.count(engine::LogKind::Error), 0u);

  // What is whole still works, and a mended file is read afresh.
  ASSERT_NE(DialogManager::Show(DialogIndex::MessageDialog), nullptr);
  DialogManager::Hide();
  ViewManager::SwitchView(ViewIndex::EmptyView);
  frames(10);
  ASSERT_NE(ViewManager::CurrentView(), nullptr);
  EXPECT_EQ(ViewManager::CurrentView()->viewID, ViewIndex::EmptyView);
  writeDialog("YesNoDialog");
  writeAsset("ui/Popup/ToolTip", R"({"template": 1})");
  EXPECT_NE(DialogManager::Show(DialogIndex::YesNoDialog), nullptr);
  EXPECT_NE(dialogs->SingleWindow(DialogManager::kToolTipPath), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedTemplateTest, ::testing::ValuesIn(kDamages), [](const auto& info) {
  std::string name;
  for (char c : std::string(info.param.name))
    if (std::isalnum(static_cast<unsigned char>(c))) name += c;
  return name;
});

}  // namespace
