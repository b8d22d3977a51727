// The owed-rewards record across stops and restarts: each kind reaches its owner, an entry is
// durable only with the payment's save, each credit takes its piece off in the credit's own save,
// a stop leaves the rest for the next start, and nothing is ever credited twice.
#include "shell/rewards/owed_rewards.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/tables/config_data_manager.h"
#include "engine/prefs.h"
#include "shell/fx/claim_flight.h"
#include "shell/fx/claims_in_flight.h"
#include "tests/support/campaign_fixture.h"

namespace shell {
namespace {

using Kind = OwedRewards::Kind;
using testing_support::CampaignRun;

// Runs built on the same backend share one disk: ending a run and starting another on it plays a
// stop and restart, and only what was saved carries over.
testing_support::CampaignRunOptions on(std::shared_ptr<engine::MemoryPrefsBackend> disk) {
  testing_support::CampaignRunOptions o;
  o.disk = std::move(disk);
  return o;
}

// Reads what the player holds of the piece's kind, for a comparison before and after. Stones,
// fragments, fighters and talents use the piece's id to pick the one meant.
int owned(CampaignRun& run, const OwedRewards::Piece& p) {
  core::DataManager& d = *run.data;
  switch (p.kind) {
    case Kind::Coin:
      return d.zeni();
    case Kind::Gem:
      return d.diamond();
    case Kind::TicketSpin:
      return d.ticket_spin();
    case Kind::CommonKey:
      return d.commonkey();
    case Kind::EpicKey:
      return d.epickey();
    case Kind::Stone:
      return d.GetStone(p.id);
    case Kind::Fragment:
      return d.GetFragment(p.id);
    case Kind::Life:
      return core::LifeSystemTask::LifeCurrent();
    case Kind::FreeRevival:
      return d.freeRevival();
    case Kind::Fighter:
      return core::ConfigDataManager::configHeroData->records[static_cast<size_t>(p.id)].getUnlocked();
    case Kind::Talent:
      // The added 1 cancels out in a before and after difference, so a talent piece of amount 1
      // has to raise the level by exactly one.
      return d.GetTalentLevel(p.id) + 1;
  }
  return 0;
}

TEST(OwedRewards, EveryKindIsCreditedToItsOwnerOnce) {
  // The numbers are the amount and, where the kind needs one, the id: the stone piece is 4 of
  // stone 5.
  const OwedRewards::Piece pieces[] = {
      {Kind::Coin, 120},      {Kind::Gem, 35},       {Kind::TicketSpin, 2},  {Kind::CommonKey, 3},
      {Kind::EpicKey, 1},     {Kind::Stone, 4, 5},   {Kind::Fragment, 7, 2}, {Kind::Life, 20},
      {Kind::FreeRevival, 5}, {Kind::Fighter, 1, 9}, {Kind::Talent, 1, 4},
  };
  CampaignRun run;
  run.setLives(50);
  for (const OwedRewards::Piece& p : pieces) {
    SCOPED_TRACE(OwedRewards::KindName(p.kind));
    OwedRewards owed(run.engine);
    const int before = owned(run, p);
    const int id = owed.Open("Test", {p});
    ASSERT_NE(id, 0);
    EXPECT_TRUE(owed.Credit(id, 0));
    EXPECT_EQ(owned(run, p) - before, p.amount);
    // The second credit must fail and leave the holding as it was. With its only piece gone, the
    // entry itself can no longer be found.
    EXPECT_FALSE(owed.Credit(id, 0)) << "not owed any more";
    EXPECT_EQ(owned(run, p) - before, p.amount);
    EXPECT_FALSE(owed.Find(id));
  }
}

TEST(OwedRewards, AnEntryIsDurableOnlyWithThePaymentsSave) {
  for (bool paymentSaved : {false, true}) {
    SCOPED_TRACE(paymentSaved ? "the payment's save came" : "stopped before the payment's save");
    auto disk = std::make_shared<engine::MemoryPrefsBackend>();
    int before = 0;
    {
      // The inner scope ends this run before the next one opens the same disk. Open does not save
      // by itself: without SaveGameData the next start finds no entry and credits 0 gems, with it
      // one piece of 300.
      CampaignRun first(on(disk));
      before = first.data->diamond();
      OwedRewards(first.engine).Open("Shop", {{Kind::Gem, 300}});
      if (paymentSaved) first.data->SaveGameData();
    }
    CampaignRun next(on(disk));
    EXPECT_EQ(OwedRewards::CreditLeftOver(next.engine), paymentSaved ? 1 : 0);
    EXPECT_EQ(next.data->diamond() - before, paymentSaved ? 300 : 0);
  }
}

// A reward view crediting piece by piece and stopped half way: the next start credits the rest,
// the start after it nothing.
TEST(OwedRewards, WhatAStopLeftIsCreditedAtTheNextStartOnce) {
  auto disk = std::make_shared<engine::MemoryPrefsBackend>();
  int coins = 0, keys = 0;
  {
    CampaignRun first(on(disk));
    coins = first.data->zeni();
    keys = first.data->epickey();
    OwedRewards owed(first.engine);
    const int id = owed.Open("Chest", {{Kind::Coin, 500}, {Kind::EpicKey, 2}, {Kind::Coin, 40}});
    // Makes the entry durable, as the payment's save would. Nothing after it in this scope saves
    // explicitly, so the 500 coins the next run starts with were stored by Credit itself.
    first.engine.prefs().save();
    ASSERT_TRUE(owed.Credit(id, 0));
    EXPECT_EQ(OwedRewards::CreditLeftOver(first.engine), 0) << "this run's entry belongs to its view";
  }
  {
    CampaignRun next(on(disk));
    EXPECT_EQ(next.data->zeni() - coins, 500);
    // The result counts pieces, not amounts: 2 keys and 40 coins are two pieces, and the coins go
    // from 500 to 540 above the start.
    EXPECT_EQ(OwedRewards::CreditLeftOver(next.engine), 2);
    EXPECT_EQ(next.data->zeni() - coins, 540);
    EXPECT_EQ(next.data->epickey() - keys, 2);
  }
  CampaignRun third(on(disk));
  EXPECT_EQ(OwedRewards::CreditLeftOver(third.engine), 0);
  EXPECT_EQ(third.data->zeni() - coins, 540);
  EXPECT_TRUE(OwedRewards(third.engine).Entries().empty());
}

TEST(OwedRewards, AViewClosedEarlyCreditsTheRest) {
  CampaignRun run;
  OwedRewards owed(run.engine);
  const int coins = run.data->zeni(), gems = run.data->diamond();
  // Crediting the middle piece first leaves a gap: pieces 0 and 2 remain and bring 10 + 7 = 17
  // coins. A further CreditRest finds nothing and returns 0.
  const int id = owed.Open("Reveal", {{Kind::Coin, 10}, {Kind::Gem, 5}, {Kind::Coin, 7}});
  ASSERT_TRUE(owed.Credit(id, 1));
  EXPECT_EQ(owed.CreditRest(id), 2);
  EXPECT_EQ(run.data->zeni() - coins, 17);
  EXPECT_EQ(run.data->diamond() - gems, 5);
  EXPECT_EQ(owed.CreditRest(id), 0);
}

// A piece handed to the fly-in leaves this record in the flight's own save; a stop mid-flight
// credits it once, through the rewards in flight.
TEST(OwedRewards, APieceHandedToTheFlyInIsCreditedOnceThroughTheFlight) {
  auto disk = std::make_shared<engine::MemoryPrefsBackend>();
  int before = 0;
  {
    CampaignRun first(on(disk));
    before = first.data->diamond();
    OwedRewards owed(first.engine);
    const int id = owed.Open("PiggyBank", {{Kind::Gem, 2500}});
    first.engine.prefs().save();
    // Take hands the piece to the caller instead of crediting it, so the amount has to go on to
    // the flight, which then owes it.
    const auto piece = owed.Take(id, 0);
    ASSERT_TRUE(piece);
    first.engine.findFirst<DialogManager>()->OnClaimDiamond(piece->amount, "PiggyBank", {0, 0, 0}, {0, 0, 0},
                                                            nullptr, nullptr);
    first.run(0.3);  // stopped while the icons fly
  }
  CampaignRun next(on(disk));
  // The two calls show where the debt lies: the owed record yields nothing, the flight record
  // yields one claim, and the gain is 2500, not 5000.
  EXPECT_EQ(OwedRewards::CreditLeftOver(next.engine), 0);
  EXPECT_EQ(ClaimsInFlight::CreditLeftInFlight(next.engine), 1);
  EXPECT_EQ(next.data->diamond() - before, 2500);
}

TEST(OwedRewards, AnUnreadableRecordIsKeptAsideNotOverwritten) {
  CampaignRun run;
  run.engine.prefs().setString(OwedRewards::kKey, "[{\"id\":1,");
  const int coins = run.data->zeni();
  // Reading the cut-off JSON credits nothing, moves the text unchanged to a second key and clears
  // the main key, so later entries start from an empty record.
  EXPECT_EQ(OwedRewards::CreditLeftOver(run.engine), 0);
  EXPECT_EQ(run.engine.prefs().getString(OwedRewards::kUnreadableKey), "[{\"id\":1,");
  EXPECT_FALSE(run.engine.prefs().has(OwedRewards::kKey));
  // Open and Credit run on two separate OwedRewards objects: the entry lives with the engine, not
  // in the object that opened it.
  const int id = OwedRewards(run.engine).Open("After", {{Kind::Coin, 9}});
  EXPECT_TRUE(OwedRewards(run.engine).Credit(id, 0));
  EXPECT_EQ(run.data->zeni() - coins, 9);
  EXPECT_EQ(run.engine.prefs().getString(OwedRewards::kUnreadableKey), "[{\"id\":1,");
}

}  // namespace
}  // namespace shell
