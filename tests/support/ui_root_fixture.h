#pragma once
// A headless engine with in-memory preferences, a started DataManager and the UI root (screen
// and dialog managers with their pools), initialised and ready to show screens and dialogs.
#include <gtest/gtest.h>

#include <memory>

#include "engine/driver.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphic.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"
#include "tests/support/data_manager_fixture.h"

namespace testsupport {

class UIRootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fixture.start();
    root = engine::Templates::of(engine).instantiate("ui/UIRoot");
    ASSERT_NE(root, nullptr);
    frames(2);
    ASSERT_TRUE(shell::DialogManager::Existing() && shell::DialogManager::Existing()->initialized());
  }

  void frames(int n) { driver.runFrames(n); }
  void seconds(double s) { driver.runSeconds(s); }
  engine::Localization& localization() { return shell::localizationOf(engine); }
  /// The text of the Text component at a path below an object.
  static std::string textAt(const engine::SceneObject& o, std::string_view path) {
    const engine::SceneObject* target = path.empty() ? &o : o.find(path);
    const engine::Text* t = target ? target->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : std::string("<no text at ") + std::string(path) + ">";
  }

  testing_support::DataManagerFixture fixture;
  engine::Engine& engine = fixture.engine;
  engine::FixedStepDriver driver{engine};
  engine::SceneObject* root = nullptr;
};

}  // namespace testsupport
