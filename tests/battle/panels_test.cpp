// The side panels on the shipped HUD template, and the skill-button overlay: the trailing HP bar,
// the hit combo counter, the team portraits with their switch cooldown, KI, cooldown clocks, lock
// looks and notices.
#include <gtest/gtest.h>

#include "battle/hud/hub.h"
#include "battle/hud/in_game_gui.h"
#include "battle/hud/input_note.h"
#include "engine/prefs.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "tests/support/fight_fixture.h"

namespace {

using battle::CharHub;
using battle::Hub;

// Instantiates the HUD template without starting a fight, so the panel tests drive the left hub
// directly. The one test that needs fighters starts its own fight and uses that player's hub.
class Panels : public testing_support::FightFixture {
 protected:
  // Fatal assertions cannot be used in a constructor, so a failed lookup leaves a null pointer
  // here for SetUp to catch.
  Panels() {
    engine::SceneObject* hud = engine::Templates::of(engine).instantiate("ui/InGame/InGameGUI");
    gui = hud ? hud->getComponent<battle::InGameGUI>() : nullptr;
    hub = gui ? gui->p1Hub : nullptr;
  }
  // A fatal failure here keeps the test body from running, so the tests may use the hub and index
  // both portraits without checking.
  void SetUp() override {
    ASSERT_NE(hub, nullptr);
    ASSERT_EQ(hub->charHubs.size(), 2u);
  }
  battle::InGameGUI* gui = nullptr;
  Hub* hub = nullptr;
};

// The second loss starts the hold anew: 0.75 s after it, 1.05 s after the first, the trailing bar
// is still at 1.
TEST_F(Panels, TheTrailingBarHoldsAfterTheLastLossThenDrainsToTheBar) {
  hub->SetHp(0.9f);
  seconds(0.3);
  hub->SetHp(0.8f);
  seconds(0.75);
  EXPECT_FLOAT_EQ(hub->delayFill(), 1) << "held at the value before the first loss";
  EXPECT_FLOAT_EQ(hub->hpFill(), 0.8f);
  // The first 0.05 s completes a hold of about 0.8 s and the other 0.5 s drains 0.3 * 0.5 = 0.15,
  // which leaves 0.85.
  seconds(0.05 + 0.5);
  EXPECT_NEAR(hub->delayFill(), 1 - 0.3f * 0.5f, 0.02f) << "0.3 of the bar per second";
  // Two more seconds would drain another 0.6, down to 0.25, so reading 0.8 shows that the bar
  // stops the drain.
  seconds(2);
  EXPECT_FLOAT_EQ(hub->delayFill(), 0.8f) << "never below the bar";
  hub->SetHp(0.5f);
  EXPECT_FLOAT_EQ(hub->delayFill(), 0.8f)
      << "after the hold ran out it jumps to the bar's value before the loss";
}

TEST_F(Panels, HitsCloseTogetherCountUpAndAGapRestartsUnlessTheAttackerRunsAStrongSkill) {
  auto& a = fight({.heroes = {0}, .enemies = {15}});
  a.npc->SetTraining(true);  // its AI stays idle: the only hits counted here are the test's
  Hub* p = a.player->hub;
  // Without a strong skill 0.4 s keeps the count and 0.6 s restarts it at 1. With one, 1.2 s still
  // keeps it and 1.6 s restarts it.
  const struct {
    double gap;
    bool strongSkill;
    int count;
  } hits[] = {{0, false, 1},   {0.4, false, 2}, {0.4, false, 3}, {0.6, false, 1},
              {0.4, false, 2}, {1.2, true, 3},  {1.6, true, 1}};
  for (const auto& h : hits) {
    seconds(h.gap);
    // The flag belongs to the attacker and is set after the gap but before the hit, so it is the
    // value in force when ShowHit judges the gap.
    a.npc->setStrongSkill(h.strongSkill);
    p->ShowHit();
    EXPECT_EQ(p->hitCount(), h.count) << "after a gap of " << h.gap;
  }
  EXPECT_EQ(p->shownHits(), "01");
  // No time passes between these hits, so they all add to the 1 left by the last row: 1 + 120 =
  // 121. The display has two digits and stays at 99 while the count goes on.
  for (int i = 0; i < 120; ++i) p->ShowHit();
  EXPECT_EQ(p->hitCount(), 121);
  EXPECT_EQ(p->shownHits(), "99") << "from the 100th on";
  EXPECT_EQ(p->imgNumHits[0]->sprite, "battle/num_9");
}

// The same portrait is shown alive at half HP, then at zero HP, then hidden, so each step also
// checks that the look of the one before is replaced. The click must hand back the slot number
// given to Show.
TEST_F(Panels, PortraitsShowLivingMembersGreyKnockedOutOnesAndHideEmptySlots) {
  CharHub& c = *hub->charHubs[0];
  int picked = -1;
  c.Show(2, 1, 0.5f, true, [&](int slot) { picked = slot; });
  EXPECT_TRUE(c.canSelect());
  EXPECT_EQ(c.imgVien->sprite, c.sprVien);
  EXPECT_EQ(c.imgIcon->color, engine::Color::white());
  EXPECT_FLOAT_EQ(c.imgHpProgress->fillAmount, 0.5f);
  c.btnSelect->click();
  EXPECT_EQ(picked, 2);
  c.Show(2, 1, 0, true, [&](int slot) { picked = slot + 10; });
  EXPECT_FALSE(c.canSelect());
  EXPECT_EQ(c.imgVien->sprite, c.sprVienDen);
  EXPECT_EQ(c.imgIcon->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_FALSE(c.btnSelect->interactable);
  c.Hide();
  EXPECT_EQ(c.charSlot, CharHub::kHiddenSlot);
  EXPECT_FALSE(c.imgIcon->enabled());
  EXPECT_FLOAT_EQ(c.imgHpProgress->fillAmount, 0);
}

// Of the five seconds 4.5 remain after 0.5 s, and the clock's fill is 4.5 / 5 = 0.9. Another 4.6 s
// makes 5.1 in total, just past the end.
TEST_F(Panels, TheSwitchCooldownRunsFiveSecondsWithItsSecondsShown) {
  CharHub& c = *hub->charHubs[1];
  c.Show(1, 0, 1, true, [](int) {});
  c.StartDelay();
  seconds(0.5);
  EXPECT_EQ(c.txtDelay->text(), "4.5");
  EXPECT_FALSE(c.btnSelect->interactable);
  EXPECT_NEAR(c.imgDelay->fillAmount, 0.9f, 0.01f);
  seconds(4.6);
  EXPECT_EQ(c.txtDelay->text(), "");
  EXPECT_TRUE(c.btnSelect->interactable);
  EXPECT_FALSE(c.imgDelay->enabled());
  c.Show(1, 0, 0, true, [](int) {});
  c.StartDelay();
  EXPECT_LE(c.delay(), 0) << "a knocked-out portrait starts no cooldown";
}

// The text drops the fraction, so 57.9 reads 57 and not 58, while the fill uses the full value:
// 57.9 / 200 = 0.2895.
TEST_F(Panels, KiShowsItsWholePartAndItsShare) {
  hub->SetKi(57.9f, 200);
  EXPECT_EQ(hub->TXT_KI->text(), "57");
  EXPECT_FLOAT_EQ(hub->IMG_KI->fillAmount, 57.9f / 200);
}

// Builds the overlay by hand with just the parts these tests touch. A new test that uses another
// part has to create it here first.
class SkillOverlay : public testing_support::FightFixture {
 protected:
  SkillOverlay() {
    auto& o = engine.createObject("InputNote");
    note = &o.addComponent<battle::InputNote>();
    // The loop goes over the addresses of the two members so that it can fill them in. Each lock
    // gets an image of its own, whose sprite the tests read.
    for (auto* slot : {&note->lockSurge, &note->lockUltra}) {
      auto& b = engine.createObject("Button", &o);
      *slot = &b.addComponent<battle::LockInput>();
      (*slot)->touchButtonSprite = &b.addComponent<engine::Image>();
    }
    auto& clock = engine.createObject("Clock", &o);
    cooldown = &clock.addComponent<battle::CoolDownSkill>();
    cooldown->txtCoolDown = &clock.addComponent<engine::Text>();
    cooldown->imgCoolDown = &clock.addComponent<engine::Image>();
  }
  battle::InputNote* note = nullptr;
  battle::CoolDownSkill* cooldown = nullptr;
};

// OnUpdate is called directly with chosen steps, so no frame rounding enters: 5 - 0.5 = 4.5, and a
// further 4.6 takes it below zero and switches it off.
TEST_F(SkillOverlay, ACooldownCountsDownInTenthsAndIsNeverShownInTheTutorial) {
  cooldown->Active(5, true);
  EXPECT_TRUE(cooldown->Enable());
  EXPECT_EQ(cooldown->txtCoolDown->text(), "5");
  EXPECT_FLOAT_EQ(cooldown->imgCoolDown->fillAmount, 1);
  cooldown->OnUpdate(0.5f);
  EXPECT_EQ(cooldown->txtCoolDown->text(), "4.5");
  EXPECT_FLOAT_EQ(cooldown->imgCoolDown->fillAmount, 0.9f);
  cooldown->OnUpdate(4.6f);
  EXPECT_FALSE(cooldown->Enable());
  core::TutorialState::isTutorial = true;
  cooldown->Active(5, true);
  EXPECT_FALSE(cooldown->Enable());
}

TEST_F(SkillOverlay, TheUltraShowsTheLevelLockLookExactlyWhileItsGateIsClosed) {
  const auto& heroes = core::ConfigDataManager::configHeroData->records;
  // The rows sit on both sides of each gate: hero 0 opens at saved level 2 and hero 5 at 7.
  const struct {
    int hero, savedLevel;
    bool levelLocked;
  } cases[] = {{0, 1, true}, {0, 2, false}, {5, 6, true}, {5, 7, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "hero " << c.hero << " at saved level " << c.savedLevel);
    const auto& hero = heroes[static_cast<size_t>(c.hero)];
    // The saved level has to be in the prefs, and the hero chosen, before SetIconSkill picks the
    // looks.
    engine.prefs().setInt(hero.saveKey + "level", c.savedLevel);
    gm->setPlayer(c.hero);
    EXPECT_EQ(battle::unlockUltra(c.hero, c.savedLevel), !c.levelLocked);
    note->SetIconSkill();
    // A hero with ranked icons is compared against the first set, any other against its single
    // set.
    const auto& looks = hero.useIconSkillWithRank ? hero.btnUltraSprites[0] : hero.btnUltraSprite;
    // Enabling the lock shows one of two locked looks, depending on the level gate; disabling it
    // shows the normal look even when the level is too low.
    note->lockUltra->setEnable(true);
    EXPECT_EQ(note->lockUltra->touchButtonSprite->sprite, c.levelLocked ? looks.locked_LV : looks.locked);
    note->lockUltra->setEnable(false);
    EXPECT_EQ(note->lockUltra->touchButtonSprite->sprite, looks.normal);
  }
}

TEST_F(SkillOverlay, ANoticeIsACopyOfTheTemplateTextGoneAfterTwoSeconds) {
  auto& t = engine.createObject("Noti", &note->object());
  note->txtNoti = &t.addComponent<engine::Text>();
  note->txtNoti->fontSize = 30;
  note->ShowNoti("Not enough Energy");
  note->ShowNoti("Not enough Energy");
  // Counts the copies under the overlay. The template is skipped by its pointer because it has the
  // same name, and children waiting for destruction are skipped because they can still be in the
  // list.
  auto copies = [&] {
    int n = 0;
    for (auto* child : note->object().children())
      if (auto* text = child->getComponent<engine::Text>();
          text && text != note->txtNoti && child->name() == "Noti" && !child->destroyPending()) {
        EXPECT_EQ(text->text(), "Not enough Energy");
        EXPECT_EQ(text->fontSize, 30);
        ++n;
      }
    return n;
  };
  EXPECT_EQ(copies(), 2);
  seconds(2.1);
  EXPECT_EQ(copies(), 0);
}

}  // namespace
