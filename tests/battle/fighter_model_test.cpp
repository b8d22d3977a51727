// The fighter model on fighters built from the shipped templates: squads and their HP and KI,
// knock-outs and the switch to the next living member, the revive, member switches and the match
// state that follows the active member.
#include <gtest/gtest.h>

#include "battle/hud/hub.h"
#include "battle/hud/in_game_gui.h"
#include "core/tables/config_talent_data.h"
#include "engine/prefs.h"
#include "tests/support/fight_fixture.h"

namespace {

using battle::BaseCharacter;
using battle::KnockOutSwitch;
using battle::StateID;

// Adds one helper to the fixture. Knock-outs go through setHP, which is what starts them; the
// tests write a record's hp directly when a member should be down without starting one.
class FighterModel : public testing_support::FightFixture {
 protected:
  /// Takes a member's whole HP with one hit's worth of damage, as the HP setter sees it.
  void knockOut(BaseCharacter& f) { f.setHP(0); }
};

// With no other member to bring in, the knock-out skips the switch: the phase stays None,
// isSwitchWenDead is never raised and the fighter is dead as soon as setHP returns, with no frame
// stepped.
TEST_F(FighterModel, ASquadOfOneGoesStraightToItsEndWithAnEmptyBar) {
  auto& a = fight({.heroes = {0}, .enemies = {15}});
  knockOut(*a.npc);
  EXPECT_TRUE(a.npc->isDead());
  EXPECT_EQ(a.npc->knockOutSwitch().phase, KnockOutSwitch::Phase::None);
  EXPECT_FALSE(a.npc->isSwitchWenDead);
  EXPECT_FLOAT_EQ(a.npc->hub->hpFill(), 0);
  EXPECT_EQ(a.npc->stateID(), StateID::NullStateID) << "the dead state reports 0";
  a.npc->ChangeState(a.npc->states.idleState);
  EXPECT_EQ(a.npc->stateID(), StateID::NullStateID) << "a dead fighter refuses every change";
}

TEST_F(FighterModel, TheNextLivingMemberComesInAfterTheStrongSkillThenOneSecondThenAFewTenths) {
  auto& a = fight({.heroes = {0, 1, 2}, .enemies = {15}});
  BaseCharacter& p = *a.player;
  // Written into the record rather than through setHP, so slot 1 counts as down without starting a
  // switch of its own.
  p.baseCharInfos[1].hp = 0;  // slot 1 is down already: the scan skips it
  // Set before the knock-out, because the opponent's flag decides that the switch begins in
  // WaitStrongSkill.
  a.npc->setStrongSkill(true);
  knockOut(p);
  EXPECT_TRUE(p.isSwitchWenDead);
  EXPECT_FALSE(a.battle->isFighting);
  EXPECT_FALSE(a.gui->uiShown());
  EXPECT_EQ(p.knockOutSwitch().phase, KnockOutSwitch::Phase::WaitStrongSkill);
  EXPECT_EQ(p.knockOutSwitch().slot, 2);
  seconds(3);
  EXPECT_EQ(p.knockOutSwitch().phase, KnockOutSwitch::Phase::WaitStrongSkill)
      << "waits as long as the skill runs";
  a.npc->setStrongSkill(false);
  // The first frame that sees the flag cleared only moves the phase to Entering. The second is
  // counted from there: after 59 more frames slot 0 is still active, and the 60th brings in slot
  // 2.
  frames(1);
  EXPECT_EQ(p.knockOutSwitch().phase, KnockOutSwitch::Phase::Entering);
  EXPECT_EQ(p.stateID(), StateID::NullStateID) << "the downed member shows its knock-out";
  frames(59);
  EXPECT_EQ(p.currentChar, 0);
  frames(1);
  EXPECT_EQ(p.currentChar, 2) << "one second later";
  EXPECT_EQ(p.HP(), p.baseCharInfos[2].maxHP);
  EXPECT_EQ(gm->player(), 2);
  // At 60 frames a second 0.4 s is 24 frames, so the switch is still on after 23 and over on the
  // next. Only then do the fight, the UI and the idle state return.
  frames(23);
  EXPECT_TRUE(p.isSwitchWenDead);
  frames(1);
  EXPECT_FALSE(p.isSwitchWenDead) << "0.4 s after the member came in";
  EXPECT_TRUE(a.battle->isFighting);
  EXPECT_TRUE(a.gui->uiShown());
  EXPECT_EQ(p.stateID(), StateID::IdleStateID);
}

TEST_F(FighterModel, WhileTheSwitchRunsTheDownedMemberTakesNothingAndNoSecondSwitchStarts) {
  auto& a = fight({.heroes = {0}, .enemies = {15, 16, 17}});
  BaseCharacter& n = *a.npc;
  a.player->setStrongSkill(true);  // the caster's strong skill holds the switch
  // An ordinary hit first, so the HP and the hit count are already moving when the baseline is
  // taken. The knock-out then adds one to the count and the five ticks of 40 add nothing.
  n.setHP(n.HP() - 5);
  const int hits = n.hub->hitCount();
  knockOut(n);
  const int downed = n.HP();
  for (int tick = 0; tick < 5; ++tick) n.setHP(n.HP() - 40);  // a beam that keeps ticking on it
  EXPECT_EQ(n.HP(), downed);
  EXPECT_EQ(n.hub->hitCount(), hits + 1);
  EXPECT_EQ(n.knockOutSwitch().slot, 1);
  a.player->setStrongSkill(false);
  // Covers the one second of waiting and the 0.4 s of entering, 1.4 s together, with a few frames
  // to spare.
  seconds(1.5);
  EXPECT_EQ(n.currentChar, 1);
  EXPECT_FALSE(n.isSwitchWenDead);
  EXPECT_EQ(n.baseCharInfos[2].hp, n.baseCharInfos[2].maxHP) << "the third member was never touched";
}

TEST_F(FighterModel, AReviveGivesEveryMemberTheRecoverShareOfItsMaximum) {
  auto& a = fight({.heroes = {0, 1, 2}, .enemies = {15}});
  BaseCharacter& p = *a.player;
  // All records are emptied first so that the knock-out finds nobody to switch to and ends in
  // death, the state Reborn starts from.
  for (auto& m : p.baseCharInfos) m.hp = 0;
  knockOut(p);
  ASSERT_TRUE(p.isDead());
  p.Reborn();
  EXPECT_FALSE(p.isDead());
  EXPECT_FALSE(p.isIEDead);
  // The share is cut to a whole number: a maximum of 1005 gives 301.5, so 301 HP.
  for (const auto& m : p.baseCharInfos)
    EXPECT_EQ(m.hp, static_cast<int>(0.3f * static_cast<float>(m.maxHP))) << "member " << m.charId;
  EXPECT_EQ(p.HP(), p.currentCharInfo().hp);
  for (battle::CharHub* portrait : p.hub->charHubs) EXPECT_TRUE(portrait->canSelect());
}

TEST_F(FighterModel, SwitchingSwapsThePortraitAndTheMatchStateFollowsTheActiveMember) {
  auto& a = fight({.heroes = {4, 5, 6}, .enemies = {15}});
  BaseCharacter& p = *a.player;
  battle::CharHub* second = p.hub->charHubs[1];
  ASSERT_EQ(second->charSlot, 2);
  p.baseCharInfos[0].hp = p.baseCharInfos[0].maxHP / 2;
  p.setHP(p.baseCharInfos[0].hp);
  // The heroes 4, 5, 6 fill slots 0, 1, 2. Bringing in slot 2 exchanges ids 4 and 6, so the match
  // state reads 6, 5, 4 and the middle member keeps its place.
  p.SwitchChar(2);
  EXPECT_EQ(p.currentChar, 2);
  EXPECT_EQ(second->charSlot, 0) << "the portrait that showed the new member shows the previous one";
  EXPECT_FLOAT_EQ(second->delay(), core::ConfigDataManager::DelayButtonChangeHero);
  EXPECT_EQ(gm->player(), 6);
  EXPECT_EQ(gm->player3(), 4) << "player3 held the new id and takes the old one";
  EXPECT_EQ(gm->player2(), 5);
  EXPECT_EQ(p.Level, p.baseCharInfos[2].level);
  EXPECT_EQ(p.maxHP, p.baseCharInfos[2].maxHP);
}

TEST_F(FighterModel, HeroesStartAtHalfKiEnemiesAtNoneAndTheHpBoosterRaisesEveryMaximum) {
  // The first fight runs without the booster and hands out only the plain maximum of slot 1, the
  // number the boosted fight is measured against.
  const int plainMax = [&] {
    auto& a = fight({.heroes = {0, 1}, .enemies = {15, 16}});
    for (const auto& m : a.player->baseCharInfos) EXPECT_FLOAT_EQ(m.ki, m.maxKI * 0.5f);
    for (const auto& m : a.npc->baseCharInfos) EXPECT_FLOAT_EQ(m.ki, 0);
    EXPECT_FLOAT_EQ(a.player->KI(), a.player->maxKI * 0.5f);
    return a.player->baseCharInfos[1].maxHP;
  }();
  // Must be set before buildArena, which applies the booster to the maxima and clears the flag.
  // Slot 1 is checked, not the active member, to show that the bench is raised too.
  gm->BoostHp = true;
  BaseCharacter* p = battle::buildArena(engine, {.heroes = {0, 1}, .enemies = {15}}).player;
  EXPECT_EQ(p->baseCharInfos[1].maxHP, static_cast<int>(1.3f * static_cast<float>(plainMax)));
  EXPECT_FALSE(gm->BoostHp) << "a booster lasts one fight";
}

}  // namespace
