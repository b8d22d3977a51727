// The card-reveal dialog: the chest fillers, each card credited as its face shows, the extra
// card for a video, the summary, and the cards' durable record: an early close or a stop between
// two cards loses none of them and credits none twice.
#include <gtest/gtest.h>

#include "core/game/game_manager.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "heroes/reward/popup_show_reward.h"
#include "shell/localization/localize_mono.h"
#include "shell/rewards/owed_rewards.h"
#include "tests/support/data_manager_fixture.h"
#include "tests/support/hero_fixture.h"
#include "tests/support/scratch.h"

namespace heroes::Popup::ShowReward {
namespace {

using Kind = ItemType;

// Builds a card with a known content. The constructor takes only the id and the value, so the type
// is set afterwards, as the int the card stores.
CardData card(ItemType type, int id, int value) {
  CardData c(id, value);
  c.itemType = static_cast<int>(type);
  return c;
}

// Opens the dialog with chosen cards and lets a test step through them, comparing the player's
// balances before and after each face.
class RevealTest : public testing_support::HeroShopTest {
 protected:
  PopupShowReward* reveal(std::vector<CardData> cards, bool x10 = false) {
    auto params = std::make_shared<RewardParams>();
    params->listData = std::move(cards);
    params->isX10 = x10;
    shell::DialogManager::Show(core::DialogIndex::PopupShowReward, params);
    frames(2);
    return currentDialog<PopupShowReward>();
  }
  /// Lets the shown card open: its face shows at the card's opening event.
  void open() { run(1.6); }
  engine::Localization& loc() { return shell::localizationOf(engine); }
  std::string upper(const char* key) { return loc().upper(loc().localize(key)); }
  // The defaulted comparison covers every field, so a card credited to the wrong balance fails
  // just as one that is not credited at all.
  struct Wallet {
    int coins, gems, epic, common, stone1, fragments2, tickets;
    bool operator==(const Wallet&) const = default;
  };
  // Only stone tier 1 and the fragments of fighter 2 are watched, so cards of those kinds need
  // these ids to show up here.
  Wallet wallet() {
    return {data->zeni(),      data->diamond(),      data->epickey(),    data->commonkey(),
            data->GetStone(1), data->GetFragment(2), data->ticket_spin()};
  }
};

TEST_F(RevealTest, ChestFillersListFightersFirstAndTheCoinsLast) {
  struct Case {
    void (RewardParams::*fill)();
    size_t cards;
    int fighterAmount;
    int coinsMin, coinsMax;
    bool x10;
  };
  // Ten epic chests are folded into the cards of one: fighters come with 10 instead of 1, and the
  // coins are ten times the epic range, 3000 to 9999.
  for (Case c : {Case{&RewardParams::OnGecCommonData, 3, 1, 1000, 4999, false},
                 Case{&RewardParams::OnGetEpicData, 5, 1, 3000, 9999, false},
                 Case{&RewardParams::OnGetEpicDatax10, 3, 10, 30000, 99990, true}}) {
    // The contents are random, so the ranges are tried over twenty fixed seeds; a failure then
    // comes back with the same seed.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      engine::logicRandom().setSeed(seed);
      RewardParams p;
      (p.*c.fill)();
      ASSERT_EQ(p.listData.size(), c.cards);
      EXPECT_EQ(p.isX10, c.x10);
      for (size_t k = 0; k + 1 < p.listData.size(); ++k) {
        EXPECT_EQ(p.listData[k].type(), Kind::HERO);
        EXPECT_EQ(p.listData[k].value, c.fighterAmount);
        EXPECT_TRUE(p.listData[k].valid());
      }
      const CardData& coins = p.listData.back();
      EXPECT_EQ(coins.type(), Kind::COIN);
      EXPECT_GE(coins.value, c.coinsMin);
      EXPECT_LE(coins.value, c.coinsMax);
      if (c.x10) {
        // The amount is one chest's draw times ten, so the extra card's tenth divides without a
        // remainder.
        EXPECT_EQ(coins.value % 10, 0);
      }
    }
  }
}

TEST_F(RevealTest, TheFirstDefaultCardOfAnInstallationIsFighterZero) {
  // Clears the fighters' unlocks first, so that the card is tried on a player who owns none of
  // them.
  for (int k = 0; k < 5; ++k) prefs().setInt("f" + std::to_string(k) + ".unlock", 0);
  CardData first;
  EXPECT_EQ(first.ID, 0);
  // The first card leaves this mark in the save. Without it, each later default card would be
  // fighter 0 again instead of a draw.
  EXPECT_EQ(prefs().getInt(kFirstChestKey, 0), 1);
  for (int k = 0; k < 20; ++k) {
    CardData next;
    EXPECT_TRUE(next.value == 2 || next.value == 3);
    EXPECT_TRUE(next.valid());
  }
}

TEST_F(RevealTest, EachCardIsCreditedWhenItsFaceShowsUnderItsOwnName) {
  // The expected wallet is cumulative: each step repeats what the earlier cards gave and adds its
  // own, so a card that also touched another balance would show.
  struct Step {
    CardData card;
    std::string name;
    Wallet after;
  };
  const std::vector<Step> steps = {
      {card(Kind::COIN, 0, 100), upper("Heroes.Coin"), {100, 0, 0, 0, 0, 0, 0}},
      {card(Kind::GEM, 0, 5), upper("Heroes.Gem"), {100, 5, 0, 0, 0, 0, 0}},
      {card(Kind::HERO, 2, 3), "Fighter 2", {100, 5, 0, 0, 0, 3, 0}},
      {card(Kind::EPIC_KEY, 0, 1), upper("Other.EpicKey"), {100, 5, 1, 0, 0, 3, 0}},
      {card(Kind::COMMON_KEY, 0, 2), upper("Other.CommonKey"), {100, 5, 1, 2, 0, 3, 0}},
      {card(Kind::STONE, 1, 4), upper("Other.Soul") + " B", {100, 5, 1, 2, 4, 3, 0}},
      {card(Kind::TICKET_SPIN, 0, 1), upper("Heroes.TicketSpin"), {100, 5, 1, 2, 4, 3, 1}},
  };
  std::vector<CardData> cards;
  for (const auto& s : steps) cards.push_back(s.card);
  PopupShowReward* d = reveal(cards);
  ASSERT_NE(d, nullptr);
  Wallet before{0, 0, 0, 0, 0, 0, 0};
  for (size_t k = 0; k < steps.size(); ++k) {
    SCOPED_TRACE("card " + std::to_string(k));
    // The first card is already on screen when the dialog opens; only the later ones need a tap to
    // come up.
    if (k > 0) d->OnNextCard();
    EXPECT_EQ(wallet(), before) << "nothing before the face";
    // If this tap were accepted, a fast player would skip a card before it was shown and credited,
    // so the number of the current card must not move.
    d->OnNextCard();  // a tap before the face is ignored
    EXPECT_EQ(d->numberCardCurrent, static_cast<int>(k));
    open();
    EXPECT_EQ(d->cardItem->txtName->text(), steps[k].name);
    EXPECT_EQ(d->cardItem->txtAddValue->text(), "x" + std::to_string(steps[k].card.value));
    EXPECT_EQ(wallet(), steps[k].after);
    before = steps[k].after;
  }
  // After the last of several cards the dialog waits for an answer to the video offer, and
  // declining leads to the summary.
  d->OnNoThanks();  // the extra card declined: the summary, which grants nothing
  EXPECT_TRUE(d->objAllReward->activeSelf());
  EXPECT_EQ(wallet(), before);
  // Summary slots follow the order of the cards, so slot 3 is the epic key. Seven cards fill slots
  // 0 to 6, and slot 7 must be off.
  EXPECT_EQ(d->cardsItem2[3]->txtName->text(), upper("Other.EpicKey"));
  EXPECT_EQ(d->cardsItem2[4]->txtName->text(), upper("Other.CommonKey"));
  EXPECT_EQ(d->cardsItem2[5]->txtName->text(), upper("Other.Soul") + " B");
  EXPECT_EQ(d->cardsItem2[6]->txtName->text(), upper("Heroes.TicketSpin"));
  EXPECT_EQ(d->cardsItem2[6]->imgMoney->sprite, "ui/icon_ticket_spin");
  EXPECT_FALSE(d->cardsItem2[7]->object().activeSelf());
  d->OnClose();
  frames(2);
  EXPECT_EQ(wallet(), before) << "closing after the summary credits nothing more";
  EXPECT_TRUE(shell::OwedRewards(engine).Entries().empty());
}

TEST_F(RevealTest, StoneTiersCarryTheRankNamesCToSSS) {
  // Tiers 0 and 6 are the two ends of the range, where a shifted table of names would show first.
  PopupShowReward* d = reveal({card(Kind::STONE, 0, 1), card(Kind::STONE, 6, 1)});
  open();
  EXPECT_EQ(d->cardItem->txtName->text(), upper("Other.Soul") + " C");
  d->OnNextCard();
  open();
  EXPECT_EQ(d->cardItem->txtName->text(), upper("Other.Soul") + " SSS");
}

TEST_F(RevealTest, ASingleCardGoesStraightToTheSummaryWithNoVideoOffer) {
  PopupShowReward* d = reveal({card(Kind::COIN, 0, 50)});
  open();
  EXPECT_FALSE(d->btnVideoAds->object().activeSelf());
  // With a single card there is no offer to answer, so the ordinary tap goes on to the summary,
  // where a longer list would first wait for the video.
  d->OnNextCard();
  EXPECT_TRUE(d->objAllReward->activeSelf());
  EXPECT_EQ(data->zeni(), 50);
}

TEST_F(RevealTest, TheExtraCardOfTenChestsIsACopyWithATenth) {
  prefs().setInt(services::AdsManager::kRemoveVideoAdsKey, 1);  // every video answers at once
  engine.createObject("AdsManager").addComponent<services::AdsManager>();
  PopupShowReward* d = reveal({card(Kind::HERO, 2, 10), card(Kind::COIN, 0, 30000)}, true);
  open();
  d->OnNextCard();
  open();
  // The way to decline appears two seconds after the offer, so 2.5 s is past the moment when both
  // can be seen.
  run(2.5);
  EXPECT_TRUE(d->btnVideoAds->object().activeSelf()) << "offered once the last face shows";
  EXPECT_TRUE(d->txtNoThanks->object().activeSelf()) << "and declinable two seconds later";
  d->OnVideo();
  ASSERT_EQ(d->listCardData.size(), 3u);
  const CardData& extra = d->listCardData.back();
  open();
  // The card to copy is drawn at random, so either result is right: fighter 2 with 10 + 10 / 10 =
  // 11 fragments, or 30000 + 3000 coins. The other balance must not change.
  if (extra.type() == Kind::HERO) {
    EXPECT_EQ(extra.value, 1);
    EXPECT_EQ(data->GetFragment(2), 11);
    EXPECT_EQ(data->zeni(), 30000);
  } else {
    EXPECT_EQ(extra.value, 3000);
    EXPECT_EQ(data->zeni(), 33000);
  }
  d->OnNextCard();
  EXPECT_TRUE(d->objAllReward->activeSelf());
  EXPECT_TRUE(d->cardsItem2[2]->object().activeSelf());
}

TEST_F(RevealTest, AnEarlyCloseCreditsTheCardsNotYetShown) {
  // The first card is credited at its face, the other two by the close: 100 + 200 = 300 coins and
  // 7 gems. A first card counted again would give 400.
  PopupShowReward* d = reveal({card(Kind::COIN, 0, 100), card(Kind::COIN, 0, 200), card(Kind::GEM, 0, 7)});
  open();
  EXPECT_EQ(data->zeni(), 100);
  d->OnClose();
  frames(2);
  EXPECT_EQ(data->zeni(), 300);
  EXPECT_EQ(data->diamond(), 7);
  EXPECT_TRUE(shell::OwedRewards(engine).Entries().empty());
}

TEST_F(RevealTest, CardsThatGrantNothingKnownAreLeftOut) {
  engine::LogCapture logs;
  // Fighter 99 and stone tier 9 do not exist. They are dropped with a log entry when the dialog
  // opens, so only the coin card is left to reveal.
  PopupShowReward* d = reveal({card(Kind::HERO, 99, 3), card(Kind::STONE, 9, 1), card(Kind::COIN, 0, 10)});
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->listCardData.size(), 1u);
  EXPECT_TRUE(logs.contains("left out"));
  shell::DialogManager::Show(core::DialogIndex::PopupShowReward, std::make_shared<RewardParams>());
  frames(2);
  EXPECT_EQ(currentDialog<PopupShowReward>(), nullptr) << "an empty list closes the dialog";
}

// --- a stop between two cards --------------------------------------------------------------------

class StoppedRevealTest : public ::testing::Test {
 protected:
  // Declared before the path that is made from it, and owned by the fixture, so the same file
  // serves all three runs of the test.
  testsupport::ScratchFolder dir;
  std::string path = dir.file("prefs.db");
};

TEST_F(StoppedRevealTest, WhatAStopLeftIsCreditedOnceAtTheNextStart) {
  testing_support::SmallTables tables;
  testing_support::installHeroTables(std::vector<testing_support::HeroSpec>(3));
  {
    // The paying run: three cards recorded in the payment's save, the first one revealed, then
    // the run stops before the others.
    testing_support::DataManagerFixture run(std::make_unique<engine::SqlitePrefsBackend>(path));
    core::DataManager& data = run.start();
    data.AddDiamond(500, "test");
    RewardParams p;
    p.listData = {card(Kind::COIN, 0, 100), card(Kind::HERO, 1, 3), card(Kind::GEM, 0, 9)};
    // The cards are recorded before the gems are spent, so the save made by the payment holds
    // both. The other order could leave a stop with the price paid and no cards owed.
    const int entry = p.OpenOwed(run.engine);
    data.SpendDiamond(450, "TabChest");
    // Credits the card at index 0, the 100 coins, and marks it as done; the fragments and the gems
    // stay open in the same entry.
    EXPECT_TRUE(shell::OwedRewards(run.engine).Credit(entry, 0));
    EXPECT_EQ(shell::OwedRewards::CreditLeftOver(run.engine), 0) << "this run's cards belong to their reveal";
  }
  {
    testing_support::DataManagerFixture next(std::make_unique<engine::SqlitePrefsBackend>(path));
    core::DataManager& data = next.start();
    EXPECT_EQ(data.zeni(), 100);
    EXPECT_EQ(data.diamond(), 50);
    // Two cards were left open, the three fragments and the nine gems. The balance was 500 - 450 =
    // 50 and becomes 59, while the coins stay at 100.
    EXPECT_EQ(shell::OwedRewards::CreditLeftOver(next.engine), 2);
    EXPECT_EQ(shell::OwedRewards::CreditLeftOver(next.engine), 0) << "never twice";
    EXPECT_EQ(data.GetFragment(1), 3);
    EXPECT_EQ(data.diamond(), 59);
  }
  {
    testing_support::DataManagerFixture after(std::make_unique<engine::SqlitePrefsBackend>(path));
    core::DataManager& data = after.start();
    // A third run shows that the settling itself was saved: the call in the run before could have
    // returned 0 from memory alone.
    EXPECT_EQ(shell::OwedRewards::CreditLeftOver(after.engine), 0);
    EXPECT_EQ(data.zeni(), 100);
    EXPECT_EQ(data.diamond(), 59);
  }
}

}  // namespace
}  // namespace heroes::Popup::ShowReward
