// The lucky cards built alone from their template, as the battle HUD hosts them: the free card
// granted through the fighter card dialog, the others turned into video cards with new fighters,
// the reveal at closing (1.5 s, or 0.1 s when nothing is left) that grants nothing, and a video
// card's fragments paid once at the next start after a stop.
#include "heroes/lucky/popup_lucky_card.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/templates/templates.h"
#include "heroes/card/popup_show_card_hero.h"
#include "shell/localization/localize_mono.h"
#include "shell/rewards/owed_rewards.h"
#include "tests/heroes/progress_support.h"

namespace heroes::Popup::LuckyCard {
namespace {

using testing_support::CampaignRun;
using STATE = CardItem::STATE;

// Seconds that openAndClose lets pass, so that the card has finished opening before its dialog is
// closed.
constexpr double kOpening = 1.6;

// Each test starts with a panel already switched on. The fixture owns the storage separately from
// the run, so a test can end the run and start another from a copy of what was stored.
class LuckyCardTest : public ::testing::Test {
 protected:
  std::shared_ptr<engine::MemoryPrefsBackend> disk = std::make_shared<engine::MemoryPrefsBackend>();
  // Built from disk, so it has to be declared after it: members are initialised in the order of
  // their declaration.
  std::unique_ptr<CampaignRun> run = std::make_unique<CampaignRun>(testing_support::onDisk(disk));
  PopupLuckyCard* panel = nullptr;
  core::DataManager& data() { return *run->data; }

  void SetUp() override { activate(); }
  /// As the HUD does: builds the hidden panel and switches it on.
  void activate() {
    // Each problem the template reports becomes a failure of its own without stopping, so one run
    // lists them all.
    for (const auto& e : engine::Templates::of(run->engine).validate(PopupLuckyCard::kTemplate))
      ADD_FAILURE() << e;
    engine::SceneObject* o =
        engine::Templates::of(run->engine).instantiate(PopupLuckyCard::kTemplate, run->root);
    ASSERT_NE(o, nullptr);
    EXPECT_FALSE(o->activeSelf()) << "built hidden";
    o->setActive(true);
    // The pointer moves to the newest panel, so a test that calls activate again works on that one
    // from then on.
    panel = o->getComponent<PopupLuckyCard>();
    ASSERT_NE(panel, nullptr);
    ASSERT_GE(panel->cardItems.size(), 3u);
    run->run(0.1);
  }
  CardItem& card(size_t i) { return *panel->cardItems[i].get(); }
  // Sums over the whole hero table, so fragments given to a wrong fighter are noticed as well as
  // those given twice.
  int fragments() {
    int n = 0;
    for (int id = 0; id < static_cast<int>(core::ConfigDataManager::configHeroData->records.size()); ++id)
      n += data().GetFragment(id);
    return n;
  }
  /// Lets the card dialog open its card and closes it.
  void openAndClose() {
    // The assertion leaves only this helper when no card dialog is open; the calling test goes on
    // and fails at its own checks.
    auto* d = run->topDialog<PopupShowCardHero>();
    ASSERT_NE(d, nullptr);
    run->run(kOpening);
    d->OnBack();
    run->run(0.1);
  }
};

TEST_F(LuckyCardTest, TheFreeCardIsGrantedAndTheOthersBecomeVideoCards) {
  // Remembered before a card is opened, because the cards left over are given new fighters
  // afterwards.
  const int fighter = card(0).IDHero;
  for (size_t i = 0; i < panel->cardItems.size(); ++i) {
    EXPECT_EQ(card(i).state, STATE::FREE);
    EXPECT_EQ(card(i).IDHero, fighter) << "one fighter on every free card";
    EXPECT_EQ(card(i).value, 2);
  }
  const std::string open =
      shell::localizationOf(run->engine).upper(shell::localizationOf(run->engine).localize("Chest.Open"));
  EXPECT_EQ(panel->txtOpen[0]->text(), open);
  EXPECT_FALSE(panel->btnClose->object().activeSelf());

  const int before = data().GetFragment(fighter);
  // The fighter's own count and the total must both rise by 2. Together they show that the
  // fragments went to this fighter and that no other one received any.
  const int total = fragments();
  card(2).OnOpenCard();
  EXPECT_EQ(card(2).state, STATE::FREE) << "opened only when its dialog closes";
  openAndClose();
  EXPECT_EQ(data().GetFragment(fighter), before + 2);
  EXPECT_EQ(fragments(), total + 2);
  EXPECT_EQ(card(2).state, STATE::UNLOCKED);
  EXPECT_EQ(card(2).IDHero, fighter);
  EXPECT_TRUE(card(2).objLock->activeSelf());
  EXPECT_TRUE(panel->btnClose->object().activeSelf());
  // The cards on both sides of the opened one must change, not just those after it.
  for (size_t i : {size_t{0}, size_t{1}, size_t{3}}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(card(i).state, STATE::LOCKED_VIDEO);
    EXPECT_TRUE(card(i).btnVideoAds->object().activeSelf());
    EXPECT_FALSE(card(i).btnFree->object().activeSelf());
    EXPECT_EQ(card(i).value, 2);
  }
  card(2).OnOpenCard();
  EXPECT_EQ(run->topDialog<PopupShowCardHero>(), nullptr) << "an opened card stays opened";
}

TEST_F(LuckyCardTest, AVideoCardOpensOnlyAfterItsVideoAndTheLastOneEndsTheNote) {
  card(0).OnOpenCard();
  openAndClose();
  card(1).OnOpenCard();  // no video is loaded
  EXPECT_EQ(card(1).state, STATE::LOCKED_VIDEO);
  EXPECT_EQ(run->topDialog<PopupShowCardHero>(), nullptr);

  // Until now no video could play, and the card refused to open without changing its state. From
  // here each request is answered at once.
  testing_support::videosAlwaysPay(*run);
  for (size_t i = 1; i < panel->cardItems.size(); ++i) {
    SCOPED_TRACE(i);
    // Read anew for each card, since its fighter was drawn for it and may already have received
    // fragments from an earlier card.
    const int fighter = card(i).IDHero;
    const int before = data().GetFragment(fighter);
    card(i).OnOpenCard();
    openAndClose();
    EXPECT_EQ(data().GetFragment(fighter), before + 2);
    EXPECT_EQ(card(i).state, STATE::UNLOCKED);
  }
  EXPECT_EQ(panel->txtNote->text(), shell::localizationOf(run->engine).localize("Lucky.Done"));
  // Each video card's reward is recorded as owed while its dialog is open. An entry left here
  // would be paid a second time at the next start.
  EXPECT_TRUE(shell::OwedRewards(run->engine).Entries().empty());
}

TEST_F(LuckyCardTest, ClosingRevealsWhatIsLeftGrantingNothingThenSwitchesThePanelOff) {
  struct Case {
    const char* what;
    bool openAll;
    double wait;
  };
  const Case cases[] = {{"right after the free card", false, PopupLuckyCard::kRevealSeconds},
                        {"every card opened", true, PopupLuckyCard::kNothingToRevealSeconds}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A closed panel has spent its cards, so each case builds its own one in the same run.
    activate();
    testing_support::videosAlwaysPay(*run);
    card(0).OnOpenCard();
    openAndClose();
    if (c.openAll)
      for (size_t i = 1; i < panel->cardItems.size(); ++i) {
        card(i).OnOpenCard();
        openAndClose();
      }
    // Taken after the cards have been opened, so a change can only come from the closing itself.
    const int total = fragments();
    panel->OnClose();
    for (size_t i = 1; i < panel->cardItems.size(); ++i) {
      // Cards revealed by the closing get a state of their own and no tick, which keeps them apart
      // from the cards the player really opened and was paid for.
      EXPECT_EQ(card(i).state, c.openAll ? STATE::UNLOCKED : STATE::UNLOCKED_2);
      EXPECT_EQ(card(i).objTick->activeSelf(), c.openAll);
      EXPECT_TRUE(card(i).objLock->activeSelf());
    }
    EXPECT_FALSE(panel->btnClose->object().activeSelf());
    // Looks on both sides of the deadline. For the reveal that is 1.45 s, still shown, and then
    // 1.55 s, gone; with nothing to reveal it is 0.05 s and 0.15 s.
    run->run(c.wait - 0.05);
    EXPECT_TRUE(panel->object().activeSelf());
    run->run(0.1);
    EXPECT_FALSE(panel->object().activeSelf());
    EXPECT_EQ(fragments(), total);
  }
}

TEST_F(LuckyCardTest, ThePanelStaysWhileACardsDialogIsOpen) {
  card(0).OnOpenCard();
  panel->OnClose();
  // Two seconds are longer than the longest wait of 1.5 s, so a close that had been accepted would
  // have switched the panel off by now.
  run->run(2);
  EXPECT_TRUE(panel->object().activeSelf());
  openAndClose();
  // With the card's dialog gone, the same call is accepted and the panel goes off.
  panel->OnClose();
  run->run(2);
  EXPECT_FALSE(panel->object().activeSelf());
}

TEST_F(LuckyCardTest, AVideoCardsFragmentsArePaidOnceAtTheNextStartAfterAStop) {
  card(0).OnOpenCard();
  openAndClose();
  testing_support::videosAlwaysPay(*run);
  const int fighter = card(1).IDHero;
  const int before = data().GetFragment(fighter);
  // The video has been paid for but the dialog stays open, so the fragments are owed and not yet
  // credited when the run stops.
  card(1).OnOpenCard();
  ASSERT_NE(run->topDialog<PopupShowCardHero>(), nullptr);
  // The copy has to be taken before the run is reset, because the teardown could still write to
  // the original storage and hide a loss.
  auto afterKill = testing_support::killedAt(*disk);
  run.reset();

  run = std::make_unique<CampaignRun>(testing_support::onDisk(afterKill));
  // Building the new run pays nothing yet; the debt is settled when the scene has loaded.
  EXPECT_EQ(data().GetFragment(fighter), before);
  run->sceneLoaded();
  EXPECT_EQ(data().GetFragment(fighter), before + 2);
  // A second scene load in the same run must find the debt settled, or every change of scene would
  // pay again.
  run->sceneLoaded();
  EXPECT_EQ(data().GetFragment(fighter), before + 2) << "once";
}

}  // namespace
}  // namespace heroes::Popup::LuckyCard
