// The conversion dialog on the shipped hero table: B's rank sets the gem price (rank e free),
// a conversion takes A's fragment and the item-received dialog gives B's, the five daily videos,
// the refusals with their messages, the first visit's top-up of fighter 0, and one wallet
// subscription per opening however often the dialog walks in again.
#include "heroes/convert/popup_convert.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "heroes/common/hero_rows.h"
#include "shell/dialogs/common_dialogs.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/help/coach_marks.h"
#include "shop/item_received/buy_zeni_dialog.h"
#include "tests/heroes/progress_support.h"

namespace heroes {
namespace {

using testing_support::CampaignRun;

// Opens the conversion dialog, picks fighters A and B through its cards and converts for gems or a
// video, then compares fragments, gems and mission counters with the values set beforehand. The
// wallet belongs to the fixture's run and carries over between the rounds of a loop, so each round
// sets its own balances. A finished conversion leaves a reward above the dialog and a refusal
// leaves a message there, which is why rounds end by closing two dialogs.
class ConvertTest : public ::testing::Test {
 protected:
  CampaignRun run;
  core::DataManager& data() { return *run.data; }

  void SetUp() override {
    // The first-visit tutorial is seen: these tests convert for real.
    run.engine.prefs().setInt("tutorial_convert", 2);
  }
  PopupConvert* open() {
    return dynamic_cast<PopupConvert*>(shell::DialogManager::Show(core::DialogIndex::PopupConvert));
  }
  // OnSelectCardConvert says which side the next card fills, false for A and true for B, so it has
  // to come before OnSelectCard. A negative index leaves that side unchosen.
  void choose(PopupConvert& d, int a, int b) {
    if (a >= 0) {
      d.OnSelectCardConvert(false);
      d.OnSelectCard(a);
    }
    if (b >= 0) {
      d.OnSelectCardConvert(true);
      d.OnSelectCard(b);
    }
  }
  // AddFragment takes a difference, so the wanted count is reached from whatever is held now;
  // asking for the same count again adds 0.
  void setFragments(int hero, int n) { data().AddFragment(hero, n - data().GetFragment(hero), "cheat"); }
  void setGems(int n) { data().AddDiamond(n - data().diamond(), "cheat"); }
  /// The message of the dialog on top, or "" when it is not a message.
  std::string topMessage() {
    if (auto* m = run.topDialog<shell::MessageDialog>()) return m->msg ? m->msg->text() : "";
    if (auto* m = run.topDialog<shell::MessageWithOptionDialog>()) return m->msg ? m->msg->text() : "";
    return "";
  }
  void closeTop() {
    shell::DialogManager::Hide();
    run.run(0.1);
  }
};

// Fighters 0 and 1 are rank e, 2 and 3 rank D, 4 rank C, 10 rank A in the shipped table.
TEST_F(ConvertTest, BsRankSetsTheGemPriceAndTheFragmentMovesFromAToB) {
  struct Case {
    int a, b, price;
  };
  // One B for each price step. Starting from 500 gems, the four rounds must end at 500, 400, 300
  // and 100.
  for (const Case c : {Case{2, 0, 0}, Case{0, 2, 100}, Case{1, 4, 200}, Case{3, 10, 400}}) {
    SCOPED_TRACE("B = fighter " + std::to_string(c.b));
    setFragments(c.a, 2);
    setFragments(c.b, 0);
    setGems(500);
    // Both counters keep growing over the rounds, so each round compares with its own starting
    // value instead of a fixed number.
    const int daily = data().GetDailyMission(PopupConvert::kConvertMission).number;
    const int lifetime = data().GetAchievement(PopupConvert::kConvertMission)->number;
    PopupConvert* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->coinConvert(), 0) << "no price before B is chosen";
    choose(*dialog, c.a, c.b);
    EXPECT_EQ(dialog->coinConvert(), c.price);
    EXPECT_EQ(dialog->txtCoinConvert->text(), std::to_string(c.price));
    EXPECT_TRUE(dialog->cardHero[static_cast<size_t>(c.a)]->objSelect->activeSelf()) << "A is greyed for B";
    dialog->OnConvertGold();
    auto* reward = run.topDialog<shop::BuyZeniDialog>();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->typeItem, shop::BuyZeniDialog::TypeItem::HERO);
    EXPECT_EQ(reward->ID, c.b);
    EXPECT_TRUE(reward->offersVideo()) << "the double is offered";
    // One fragment leaves A, from 2 to 1, and B already has its own while the reward is still
    // open.
    EXPECT_EQ(data().GetFragment(c.a), 1);
    EXPECT_EQ(data().GetFragment(c.b), 1);
    EXPECT_EQ(data().diamond(), 500 - c.price);
    EXPECT_EQ(data().GetDailyMission(PopupConvert::kConvertMission).number, daily + 1);
    EXPECT_EQ(data().GetAchievement(PopupConvert::kConvertMission)->number, lifetime + 1);
    // The first call closes the reward, the second the conversion dialog under it, so the next
    // round opens with no fighter chosen.
    closeTop();
    closeTop();
  }
}

TEST_F(ConvertTest, AConversionThatCannotHappenSaysWhyAndChangesNothing) {
  engine::Localization& texts = shell::localizationOf(run.engine);
  // The shortage texts are built with the run's localization, while the two messages about a
  // missing choice are fixed English in the table.
  const std::string gemShortage = ShortageText(texts, "Heroes.Gem");
  const std::string fragmentShortage = ShortageText(texts, "Heroes.Fragment");
  struct Case {
    const char* what;
    int a, b, fragmentsOfA, gems;
    std::string message;
  };
  // Each row has a single obstacle. B is fighter 4 at 200 gems, so 199 is one short, and 500 keeps
  // the price from interfering in the other rows.
  const Case cases[] = {
      {"no fighter A", -1, 4, 1, 500, "Select the fragment hero A to convert"},
      {"no fighter B", 2, -1, 1, 500, "Select the fragment hero B to convert"},
      {"too few gems", 2, 4, 1, 199, gemShortage},
      {"A has no fragment", 2, 4, 0, 500, fragmentShortage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setFragments(2, c.fragmentsOfA);
    setFragments(4, 0);
    setGems(c.gems);
    PopupConvert* dialog = open();
    ASSERT_NE(dialog, nullptr);
    choose(*dialog, c.a, c.b);
    dialog->OnConvertGold();
    EXPECT_EQ(topMessage(), c.message);
    // The refusal must come before anything is taken: A's fragments, B's fragments and the gems
    // all keep the values set above.
    EXPECT_EQ(data().GetFragment(2), c.fragmentsOfA);
    EXPECT_EQ(data().GetFragment(4), 0);
    EXPECT_EQ(data().diamond(), c.gems);
    closeTop();
    closeTop();
  }
}

TEST_F(ConvertTest, FiveVideosADayEachConvertOnceAndAFailedOneChangesNothing) {
  // A single fragment and a single remaining video: if the failed attempt used up either one, the
  // paid attempt after it could not succeed.
  setFragments(2, 1);
  data().setTotalVideoConvertTodays(1);
  PopupConvert* dialog = open();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->txtVideoConvert->text(), "FREE <size=28> [1]</size>");
  choose(*dialog, 2, 4);
  dialog->OnConvertVideo();  // no video is loaded: the answer is a failure
  EXPECT_EQ(data().totalVideoConvertTodays(), 1);
  EXPECT_EQ(data().GetFragment(2), 1);
  // Videos succeed from here on. The fighters are not chosen again, so the failed attempt must
  // also have kept the choice.
  testing_support::videosAlwaysPay(run);
  dialog->OnConvertVideo();
  EXPECT_EQ(data().totalVideoConvertTodays(), 0);
  EXPECT_EQ(data().GetFragment(2), 0);
  EXPECT_EQ(data().GetFragment(4), 1);
  closeTop();
  EXPECT_EQ(dialog->txtVideoConvert->text(), "FREE <size=28> [0]</size>");
  EXPECT_FALSE(dialog->btnConvertVideo->interactable);
  // A gets a fragment back so that only the used-up daily count can stop this attempt. The method
  // is called directly, so it has to refuse by itself and not rely on the disabled button.
  setFragments(2, 1);
  dialog->OnConvertVideo();
  EXPECT_EQ(data().GetFragment(2), 1) << "none left today";
}

TEST_F(ConvertTest, TheFirstVisitTopsFighterZeroUpToOneFragmentAndRunsAFreeConversion) {
  // With 0 held the visit raises fighter 0 to 1; with 3 held the count stays 3, as max(held, 1)
  // says.
  for (int held : {0, 3}) {
    SCOPED_TRACE(std::to_string(held) + " fragments held");
    // SetUp marked the tutorial as seen, so it is set back before each opening for the first visit
    // to run again.
    run.engine.prefs().setInt("tutorial_convert", 0);
    setFragments(0, held);
    // Fighter 2 would normally cost 100 gems, so converting with an empty wallet shows that the
    // tutorial charges nothing.
    setGems(0);
    PopupConvert* dialog = open();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(data().GetFragment(0), std::max(held, 1)) << "never lowered";
    ASSERT_TRUE(dialog->TutorialRunning());
    choose(*dialog, 0, 2);
    EXPECT_EQ(dialog->txtCoinConvert->text(), "Free");
    dialog->OnConvertGold();
    EXPECT_EQ(data().GetFragment(2) > 0, true) << "converted without gems";
    EXPECT_EQ(data().diamond(), 0);
    // Closes whatever is stacked until no dialog is shown. When the conversion dialog comes up
    // with its tutorial still running, the tutorial is completed before the dialog is closed.
    while (shell::DialogManager::CurrentDialog() && shell::DialogManager::CurrentDialog()->isShow) {
      if (auto* d = run.topDialog<PopupConvert>(); d && d->TutorialRunning())
        d->tutorialView->OnTutorialComplete();
      closeTop();
    }
    // The check above asks only for more than 0, so a fragment left from this round would make the
    // next one pass without converting.
    setFragments(2, 0);
  }
}

// The framework walks the dialog in again whenever a dialog above it closes.
TEST_F(ConvertTest, OneWalletSubscriptionPerOpening) {
  // Other subscribers may already be on this event, so the test counts from the number present
  // before opening.
  const size_t before = data().OnItemChange.size();
  PopupConvert* dialog = open();
  ASSERT_NE(dialog, nullptr);
  // Each message shown and closed makes the dialog walk in again. Subscribing on every walk-in
  // without dropping the old one would push the count past before + 1.
  for (int i = 0; i < 3; ++i) {
    shell::DialogManager::Show(core::DialogIndex::MessageDialog,
                               std::make_shared<shell::MessageDialogParams>("above"));
    closeTop();
  }
  EXPECT_EQ(data().OnItemChange.size(), before + 1);
  closeTop();
  EXPECT_EQ(data().OnItemChange.size(), before);
  // The wallet changes after closing; the card still reading 0 of 10 instead of 5 shows that the
  // closed dialog no longer listens.
  setFragments(3, 5);
  EXPECT_EQ(dialog->cardHero[3]->txt_progress->text(), "0/10") << "a closed dialog is not redrawn";
}

}  // namespace
}  // namespace heroes
