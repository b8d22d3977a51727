/*
 * Instantiates the ui/UIRoot template and checks its data against the code. One test holds its two
 * pool lists against the view and dialog index tables, the other lets it run a few frames and
 * looks at the screen it comes up on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/templates/templates.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/view_manager.h"
#include "tests/support/engine_fixture.h"

namespace {

class UIRootTest : public testsupport::EngineTest {};

// Each pool entry must be found by its own name: an earlier entry whose name merely contains
// it would win the lookup. And each template of the two index tables has an entry.
TEST_F(UIRootTest, PoolListsFindEveryTemplateByItsOwnName) {
  engine::SceneObject* root = engine::Templates::of(engine).instantiate("ui/UIRoot");
  ASSERT_NE(root, nullptr);
  struct Pool {
    const char* object;
    std::vector<std::string> wanted;
  };
  std::vector<std::string> views, dialogs;
  // An index with an empty template name has nothing to look up, so it is left out of the wanted
  // names.
  for (auto i : shell::allViewIndexes())
    if (auto n = shell::viewTemplateName(i); !n.empty()) views.push_back(n);
  for (auto i : shell::allDialogIndexes())
    if (auto n = shell::dialogTemplateName(i); !n.empty()) dialogs.push_back(n);
  for (const Pool& p : {Pool{"ViewManager", views}, Pool{"DialogManager", dialogs}}) {
    auto* pool = root->find(p.object)->getComponent<shell::UIPooling>();
    ASSERT_NE(pool, nullptr) << p.object;
    for (const auto& entry : pool->uIPoolObjects) {
      // With "IAPShopView" listed before "ShopView", Find("ShopView") would return the longer
      // entry and the names would differ.
      const shell::UIPoolObject* found = pool->Find(entry.prefabName);
      ASSERT_NE(found, nullptr);
      EXPECT_EQ(found->prefabName, entry.prefabName) << p.object << ": an earlier entry contains the name";
    }
    for (const auto& name : p.wanted) {
      const shell::UIPoolObject* found = pool->Find(name);
      EXPECT_TRUE(found && found->prefabName == name) << p.object << " has no entry " << name;
    }
  }
}

TEST_F(UIRootTest, BootsIntoTheEmptyScreen) {
  // Capturing starts before the template is instantiated, so errors logged while it loads count in
  // the final check too.
  engine::LogCapture logs;
  engine::SceneObject* root = engine::Templates::of(engine).instantiate("ui/UIRoot");
  ASSERT_NE(root, nullptr);
  frames(3);
  shell::View* shown = shell::ViewManager::CurrentView();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->viewID, core::ViewIndex::EmptyView);
  // The ID is only a field, so the cast also checks that the component is of the matching class.
  EXPECT_NE(dynamic_cast<shell::EmptyView*>(shown), nullptr);
  EXPECT_TRUE(shell::DialogManager::Existing()->initialized());
  EXPECT_EQ(logs.count(engine::LogKind::Error), 0u);
}

}  // namespace
