/*
 * Checks the pool that keeps one scene object per UI template: how an entry is found by name, when
 * its instance is created, and what Spawn does once the instance or the template is gone. The
 * lookup cases run on a bare UIPooling with no scene object behind it. The lifetime cases attach
 * the pool to an object in the engine and go through OnSpawnUI, Spawn and Despawn. The order of
 * the entries matters, because the first match wins.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "tests/support/shell_ui_fixture.h"

namespace {

struct MatchCase {
  std::vector<std::string> entries;
  std::string asked;
  std::string found;  // empty: no entry
};

void PrintTo(const MatchCase& c, std::ostream* os) {
  *os << "asking '" << c.asked << "' of";
  for (const auto& e : c.entries) *os << " " << e;
}

class UIPoolingMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(UIPoolingMatchTest, TheFirstEntryContainingTheNameWins) {
  const MatchCase& c = GetParam();
  shell::UIPooling pool;
  for (const auto& e : c.entries) pool.uIPoolObjects.push_back({e, false, {}});
  const shell::UIPoolObject* entry = pool.Find(c.asked);
  EXPECT_EQ(entry ? entry->prefabName : "", c.found);
}

// Matching is by substring and case-sensitive. "ShopView" asked of {"IAPShopView", "ShopView"}
// stops at the first entry, which ends in that name. "BoosterDialog3vs3" is not contained in
// "BoosterDialog", so the longer name is found in either order.
INSTANTIATE_TEST_SUITE_P(
    Cases, UIPoolingMatchTest,
    ::testing::Values(
        MatchCase{{"BoosterDialog", "BoosterDialog3vs3"}, "BoosterDialog", "BoosterDialog"},
        MatchCase{{"BoosterDialog3vs3", "BoosterDialog"}, "BoosterDialog", "BoosterDialog3vs3"},
        MatchCase{{"BoosterDialog", "BoosterDialog3vs3"}, "BoosterDialog3vs3", "BoosterDialog3vs3"},
        MatchCase{{"BoosterDialog3vs3", "BoosterDialog"}, "BoosterDialog3vs3", "BoosterDialog3vs3"},
        MatchCase{{"IAPShopView", "ShopView"}, "ShopView", "IAPShopView"},
        MatchCase{{"MenuView"}, "menuview", ""}, MatchCase{{"MenuView"}, "PvpView", ""},
        MatchCase{{}, "MenuView", ""}));

class UIPoolingTest : public testsupport::ShellUiTest {
 protected:
  // The pool's own object is the parent for spawned instances, so a test can compare an instance's
  // parent with pool.object().
  shell::UIPooling& makePool(std::vector<shell::UIPoolObject> entries) {
    auto& o = engine.createObject("Pool");
    auto& pool = o.addComponent<shell::UIPooling>();
    pool.strRoot = "ui/Dialogs";
    pool.tfParent = &o;
    pool.uIPoolObjects = std::move(entries);
    return pool;
  }
};

TEST_F(UIPoolingTest, OneInstancePerTemplateKeptAcrossDespawns) {
  writeDialog("A");
  writeDialog("B");
  auto& pool = makePool({{"A", true, {}}, {"B", false, {}}});
  pool.OnSpawnUI();
  engine::SceneObject* a = pool.uIPoolObjects[0].tfSpawned.get();
  ASSERT_NE(a, nullptr) << "a pre-created entry exists after boot";
  EXPECT_FALSE(a->activeSelf()) << "pre-created instances wait inactive";
  EXPECT_EQ(a->parent(), &pool.object());
  EXPECT_FALSE(pool.uIPoolObjects[1].tfSpawned) << "an entry without preInstance waits for its first Spawn";

  EXPECT_EQ(pool.Spawn("A"), a);
  EXPECT_TRUE(a->activeSelf());
  a->setName("A (used)");  // state survives the round trip
  pool.Despawn(a);
  EXPECT_FALSE(a->activeSelf());
  EXPECT_EQ(pool.Spawn("A"), a);
  EXPECT_EQ(a->name(), "A (used)");

  engine::SceneObject* b = pool.Spawn("B");
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  EXPECT_EQ(pool.Spawn("B"), b);
}

TEST_F(UIPoolingTest, AnInstanceDestroyedFromOutsideIsCreatedAgain) {
  writeDialog("A");
  auto& pool = makePool({{"A", false, {}}});
  engine::SceneObject* first = pool.Spawn("A");
  ASSERT_NE(first, nullptr);
  engine.destroy(first);
  frames(1);
  // The new pointer is not compared with the old one: a freed address may be used again, so a
  // difference would prove nothing.
  engine::SceneObject* second = pool.Spawn("A");
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->activeSelf());
}

TEST_F(UIPoolingTest, AMissingTemplateIsLoggedAndSpawnsNothing) {
  auto& pool = makePool({{"Gone", true, {}}});
  engine::LogCapture logs;
  // "Gone" is listed but has no template, so the lookup succeeds and the loading fails. "Unlisted"
  // already fails at the lookup.
  EXPECT_EQ(pool.Spawn("Gone"), nullptr);
  EXPECT_TRUE(logs.contains("khong tim thay prefab: Resources/ui/DialogsGone"));
  EXPECT_EQ(pool.Spawn("Unlisted"), nullptr);
}

}  // namespace
