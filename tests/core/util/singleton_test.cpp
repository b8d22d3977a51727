/*
 * Pins down how four singleton bases find, make and forget their instance. SingletonMono looks for
 * an active instance and creates a holder if there is none, FoundSingletonMono looks but does not
 * create, ManualSingletonMono answers the instance that came first, and Singleton makes a plain
 * object on first use. Destroying takes destroy() and then flushDestroys(), so the lookups are
 * checked after the flush.
 */
#include "core/util/singleton.h"

#include <gtest/gtest.h>

#include "engine/engine.h"

namespace {

struct DemoManager : core::SingletonMono<DemoManager> {
  // Tells the instances apart; a holder made by I() has 0.
  int value = 0;
};

TEST(SingletonMono, CreatesANamedHolderWhenNoInstanceExists) {
  engine::Engine e;
  DemoManager* first = DemoManager::I();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->object().name(), "[@DemoManager]");
  EXPECT_EQ(DemoManager::I(), first);
  EXPECT_EQ(e.objectCount(), 1u);
}

TEST(SingletonMono, FindsTheFirstActiveInstanceAndKeepsItWhileItLives) {
  engine::Engine e;
  auto& off = e.createObject("Off");
  off.addComponent<DemoManager>().value = 1;
  off.setActive(false);  // switched-off objects are not found
  auto& a = e.createObject("A").addComponent<DemoManager>();
  a.value = 2;
  auto& b = e.createObject("B").addComponent<DemoManager>();
  b.value = 3;

  EXPECT_EQ(DemoManager::I(), &a);
  e.destroy(&a.object());
  e.flushDestroys();
  // Never the destroyed one: the next live instance takes over.
  EXPECT_EQ(DemoManager::I(), &b);
  e.destroy(&b.object());
  e.flushDestroys();
  // A and B are gone and Off is still switched off, so a new holder is made; its value is 0 and
  // not the 1 set on Off.
  DemoManager* holder = DemoManager::I();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->object().name(), "[@DemoManager]");
  EXPECT_EQ(holder->value, 0);
}

TEST(SingletonMono, ANewEngineGetsANewInstance) {
  DemoManager* old = nullptr;
  {
    engine::Engine e;
    old = DemoManager::I();
    ASSERT_NE(old, nullptr);
  }
  // The first engine has ended, so whatever I() answered there must not be answered here.
  engine::Engine e2;
  auto& fresh = e2.createObject("Scene").addComponent<DemoManager>();
  EXPECT_EQ(DemoManager::I(), &fresh);
}

struct Counter : core::Singleton<Counter> {
  int calls = 0;
};

TEST(Singleton, IsMadeOnceAtFirstUse) {
  Counter::I().calls++;
  Counter::I().calls++;
  EXPECT_EQ(&Counter::I(), &Counter::I());
  // At least two and not exactly two, because the instance lives as long as the process and keeps
  // its count if the test is repeated.
  EXPECT_GE(Counter::I().calls, 2);
}

struct Registered : core::ManualSingletonMono<Registered> {};

TEST(ManualSingletonMono, TheFirstLiveInstanceIsAnsweredAndNothingIsCreated) {
  engine::Engine e;
  EXPECT_EQ(Registered::I(), nullptr);
  auto& first = e.createObject("A").addComponent<Registered>();
  e.createObject("B").addComponent<Registered>();
  EXPECT_EQ(Registered::I(), &first);
  e.destroy(&first.object());
  e.flushDestroys();
  // B is alive but came while A held the place, and it does not move up; the count of one object
  // shows that none was made either.
  EXPECT_EQ(Registered::I(), nullptr);
  EXPECT_EQ(e.objectCount(), 1u);
}

struct Facade : core::FoundSingletonMono<Facade> {
  // Makes the base drop its remembered instance during destruction, so that the next Instance()
  // looks for another.
  void onDestroyed() override { forgetInstance(); }
};

TEST(FoundSingletonMono, AnswersTheFirstLiveInstanceAndNeverMakesOne) {
  EXPECT_EQ(Facade::Instance(), nullptr);  // no engine at all
  engine::Engine e;
  EXPECT_EQ(Facade::Instance(), nullptr);
  EXPECT_EQ(e.objectCount(), 0u);
  auto& off = e.createObject("Off");
  off.addComponent<Facade>();
  off.setActive(false);
  auto& a = e.createObject("A").addComponent<Facade>();
  auto& b = e.createObject("B").addComponent<Facade>();
  EXPECT_EQ(Facade::Instance(), &a);
  // While it is destroyed, and until its memory goes, the old facade is not answered.
  Facade* during = &a;
  struct Watcher : engine::Component {
    Facade** seen = nullptr;
    void onDestroyed() override { *seen = Facade::Instance(); }
  };
  a.object().addComponent<Watcher>().seen = &during;
  e.destroy(&a.object());
  e.flushDestroys();
  EXPECT_EQ(during, &b);
  EXPECT_EQ(Facade::Instance(), &b);
  e.destroy(&b.object());
  e.flushDestroys();
  EXPECT_EQ(Facade::Instance(), nullptr);
}

TEST(SimpleTypeName, StripsNamespacesButNotTemplateArguments) {
  EXPECT_EQ(core::simpleTypeName(typeid(DemoManager)), "DemoManager");
  // Only the namespaces before the type's own name go; the argument keeps its qualifier.
  EXPECT_EQ(core::simpleTypeName(typeid(core::Singleton<Counter>)),
            "Singleton<(anonymous namespace)::Counter>");
}

}  // namespace
