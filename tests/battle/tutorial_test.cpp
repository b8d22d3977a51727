// The first launch's fight played through as a player would: each lesson's control when the
// lesson asks for it, then the real fight, won; the victory marks the first launch done.
#include <gtest/gtest.h>

#include <memory>

#include "battle/tutorial/tutorial_scene.h"
#include "core/tables/config_data_manager.h"
#include "engine/prefs.h"
#include "heroes/unlock/popup_unlock.h"
#include "support/battle_scene.h"

namespace {

using Lesson = battle::TutorialScene::Lesson;
namespace controls = battle::controls;

/// Presses what the open lesson asks for, a press every few frames; in the real fight a bot.
class LessonPlayer : public battle::FightInputSource {
 public:
  // Each call advances frame_ by one, and tap is true on calls 6, 12, 18 and so on. A pressed
  // button keeps its second flag true throughout while the first pulses with tap. Without a
  // current tutorial the lesson counts as Done, which leads to the bot.
  battle::ControlFrame read(const battle::PlayerControl& fighter) override {
    battle::ControlFrame in;
    const battle::TutorialScene* tutorial = battle::TutorialScene::current();
    const Lesson lesson = tutorial ? tutorial->lesson() : Lesson::Done;
    const bool tap = ++frame_ % 6 == 0;
    auto press = [&](std::string_view button) { in[button] = {tap, true}; };
    switch (lesson) {
      case Lesson::Move:
        // Only the sign of the distance matters: an opponent at x 5 with the player at 2 gives 1,
        // anything level or behind gives -1. With no opponent the axes keep their initial value.
        if (const auto* op = fighter.opponent())
          in.axes.x = op->transform().position().x > fighter.transform().position().x ? 1.0f : -1.0f;
        break;
      case Lesson::Attack:
        press(controls::kAtk);
        break;
      case Lesson::Block:
        // The first flag is true on calls 1, 121, 241 and so on, far apart, while the second stays
        // true, so the block is held between them. The count runs from the first read, not from
        // the start of the lesson.
        in[controls::kBlock] = {frame_ % 120 == 1, true};
        break;
      case Lesson::SwitchHero:
        in.switchKey = tap;
        break;
      case Lesson::KiBlast:
        press(controls::kKi);
        break;
      case Lesson::Teleport:
        press(controls::kTeleport);
        break;
      case Lesson::Charge:
        in[controls::kCharge] = {tap, true};
        break;
      case Lesson::Surge:
        press(controls::kSurge);
        break;
      case Lesson::Ultra:
        press(controls::kUltra);
        break;
      default:
        // The bot's frame replaces the one built here. This covers None, Fight and Done.
        return bot_.read(fighter);
    }
    return in;
  }
  int frame_ = 0;

 private:
  battle::BotInput bot_{7};
};

class TutorialFight : public testsupport::BattleScene {};

TEST_F(TutorialFight, EveryLessonOpensInTurnAndTheWonFightMarksTheFirstLaunchDone) {
  auto player = std::make_shared<LessonPlayer>();
  // The lambda holds the shared pointer, so each request for an input source returns the same
  // player and its frame count carries on.
  battle::InGameManager::playerInput = [player](battle::InGameManager&) { return player; };
  load({}, shell::SceneIndex::Tutorial);
  ASSERT_NE(battle::TutorialScene::current(), nullptr);
  Lesson seen = Lesson::None;
  // The lesson is compared with >=, so one that opens and closes between two polls still counts as
  // reached; this relies on the enum values following lesson order. seen lives outside the lambda,
  // so it keeps the last lesson if the scene goes away, and the failure message can name it.
  auto reaches = [&](Lesson wanted) {
    return runUntil(
        [&] {
          if (auto* t = battle::TutorialScene::current()) seen = t->lesson();
          return seen >= wanted;
        },
        90);
  };
  for (Lesson l :
       {Lesson::Move, Lesson::Attack, Lesson::Block, Lesson::SwitchHero, Lesson::KiBlast, Lesson::Teleport,
        Lesson::Charge, Lesson::Surge, Lesson::Ultra, Lesson::Fight, Lesson::Done})
    ASSERT_TRUE(reaches(l)) << "stuck in lesson " << static_cast<int>(seen) << " waiting for "
                            << static_cast<int>(l);
  // The won lesson gives fighter 5, free, before the win popup.
  ASSERT_TRUE(runUntil([this] { return hud() && (hud()->unlockGift || !hud()->endRoute().empty()); }, 300));
  // The wait above ends on a gift or on an end route, whichever comes first. This tells them
  // apart, and the message names the route that appeared without a gift.
  ASSERT_TRUE(hud()->unlockGift) << "no fighter gift before " << hud()->endRoute();
  auto* gift = hud()->unlockGift->getComponent<heroes::PopupUnlockHeroByAds>();
  ASSERT_NE(gift, nullptr);
  EXPECT_EQ(gift->idHero, 5);
  EXPECT_FALSE(gift->isUnlockAds);
  // The gift is closed before the record is checked and before the wait for the end route, so both
  // are seen as results of closing it.
  gift->Off();
  EXPECT_TRUE(core::ConfigDataManager::configHeroData->records[5].getUnlocked())
      << "a free gift closed is given";
  ASSERT_TRUE(runUntil([this] { return hud() && !hud()->endRoute().empty(); }, 30));
  EXPECT_EQ(hud()->endRoute(), "PopupWin");
  EXPECT_TRUE(battle()->playerWon());
  // The default of 0 makes a key that was never written fail here.
  EXPECT_EQ(engine.prefs().getInt(battle::ResultPopups::kFirstLaunchKey, 0), 1);
}

}  // namespace
