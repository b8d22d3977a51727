// The fighter card dialog: close and back wait for the card's face, which grants the fragments
// once; the x2 video grants them again and shows twice the value; a card without a fighter
// closes itself; a stop before the face pays the fragments once at the next start.
#include "heroes/card/popup_show_card_hero.h"

#include <gtest/gtest.h>

#include <memory>

#include "shell/rewards/owed_rewards.h"
#include "tests/heroes/progress_support.h"

namespace heroes {
namespace {

using testing_support::CampaignRun;

constexpr int kFighter = 3;
/// The card's opening event comes well within this.
constexpr double kOpening = 1.6;

// The store is held apart from the run so that a test can end one run and start another on saved
// data. data() reads through the current run, so a reference taken from it must not be kept across
// a restart.
class CardHeroTest : public ::testing::Test {
 protected:
  std::shared_ptr<engine::MemoryPrefsBackend> disk = std::make_shared<engine::MemoryPrefsBackend>();
  std::unique_ptr<CampaignRun> run = std::make_unique<CampaignRun>(testing_support::onDisk(disk));
  core::DataManager& data() { return *run->data; }

  // Returns null when the dialog has already closed itself. The 0.05 s lets it open but ends well
  // before the card's face, so nothing is granted yet.
  PopupShowCardHero* show(int id, int value, bool x2) {
    shell::DialogManager::Show(core::DialogIndex::PopupShowCardHero,
                               std::make_shared<PopupShowCardHeroParams>(id, value, x2));
    run->run(0.05);
    return run->topDialog<PopupShowCardHero>();
  }
};

TEST_F(CardHeroTest, CloseAndBackWaitForTheFaceWhichGrantsTheFragmentsOnce) {
  const int before = data().GetFragment(kFighter);
  PopupShowCardHero* d = show(kFighter, 2, false);
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isSkipDevice) << "the device back key waits too";
  d->OnBack();
  run->run(0.1);
  EXPECT_EQ(run->topDialog<PopupShowCardHero>(), d) << "closing while the card opens does nothing";
  EXPECT_EQ(data().GetFragment(kFighter), before);

  // Stepping single frames stops right as the face shows, while the tap hint is still hidden; one
  // long run could pass both. The limit of 120 frames is two seconds, more than kOpening.
  for (int frame = 0; frame < 120 && !d->isReadyClose; ++frame) run->run(1.0 / 60);
  ASSERT_TRUE(d->isReadyClose);
  EXPECT_EQ(data().GetFragment(kFighter), before + 2) << "granted as the face shows";
  EXPECT_FALSE(d->isSkipDevice);
  EXPECT_FALSE(d->btnVideoX2->object().activeSelf()) << "no video unless asked";
  EXPECT_FALSE(d->objTaptap->activeSelf());
  run->run(PopupShowCardHero::kTapHintSeconds + 0.1);
  EXPECT_TRUE(d->objTaptap->activeSelf());
  d->OnBack();
  run->run(0.1);
  EXPECT_EQ(run->topDialog<PopupShowCardHero>(), nullptr);
  EXPECT_EQ(data().GetFragment(kFighter), before + 2);
  // An entry left here would pay the same fragments again at the next start.
  EXPECT_TRUE(shell::OwedRewards(run->engine).Entries().empty());
}

TEST_F(CardHeroTest, TheX2VideoGrantsTheValueAgainOnceAndAFailedOneCanBeTriedAgain) {
  const int before = data().GetFragment(kFighter);
  PopupShowCardHero* d = show(kFighter, 3, true);
  ASSERT_NE(d, nullptr);
  run->run(kOpening);
  ASSERT_TRUE(d->btnVideoX2->object().activeSelf());
  d->OnX2();  // no video is loaded
  EXPECT_TRUE(d->btnVideoX2->interactable);
  EXPECT_TRUE(d->isReadyClose);
  EXPECT_EQ(data().GetFragment(kFighter), before + 3);

  testing_support::videosAlwaysPay(*run);
  d->OnX2();
  EXPECT_EQ(data().GetFragment(kFighter), before + 6);
  EXPECT_EQ(d->cardItem->txtAddValue->text(), "x6");
  // Compares only the digits of the held count and the slash after them: with 6 held, the first
  // two characters must be "6/". The slash keeps 6 from matching 60, and the target behind it is
  // left open.
  EXPECT_EQ(d->cardItem->txtPogress->text().substr(0, std::to_string(before + 6).size() + 1),
            std::to_string(before + 6) + "/")
      << "the bar counts the fragments held";
  EXPECT_TRUE(d->btnVideoX2->object().activeSelf());
  EXPECT_FALSE(d->btnVideoX2->interactable);
  EXPECT_TRUE(d->objTaptap->activeSelf());
  d->OnX2();
  EXPECT_EQ(data().GetFragment(kFighter), before + 6) << "one video a card";
}

// One id lies below the table and one beyond it. The empty list of owed rewards shows that nothing
// will be paid later either.
TEST_F(CardHeroTest, ACardOfNoFighterClosesItselfGrantingNothing) {
  for (int id : {-1, 999}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(show(id, 2, false), nullptr);
    EXPECT_TRUE(shell::OwedRewards(run->engine).Entries().empty());
  }
}

TEST_F(CardHeroTest, AStopBeforeTheFacePaysTheFragmentsOnceAtTheNextStart) {
  const int before = data().GetFragment(kFighter);
  ASSERT_NE(show(kFighter, 2, false), nullptr);
  // The store is captured before the run is destroyed, so anything an orderly shutdown might save
  // has no part in the result.
  auto afterKill = testing_support::killedAt(*disk);
  run.reset();

  run = std::make_unique<CampaignRun>(testing_support::onDisk(afterKill));
  // Starting the run pays nothing by itself; the owed fragments arrive when the scene has loaded,
  // and a second load must not repeat them.
  EXPECT_EQ(data().GetFragment(kFighter), before);
  run->sceneLoaded();
  EXPECT_EQ(data().GetFragment(kFighter), before + 2);
  run->sceneLoaded();
  EXPECT_EQ(data().GetFragment(kFighter), before + 2) << "once";
}

}  // namespace
}  // namespace heroes
