#include "engine/sdk/store.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "engine/resources.h"
#include "support/paths.h"
#include "support/scratch.h"
#include "support/sdk_fixture.h"

namespace {

using namespace engine::sdk;

/// Answers processPurchase as told and records every callback with where it ran.
struct Listener : StoreListener {
  explicit Listener(test::SdkFixture& f) : f(f) {}
  void onInitialized() override { note("initialized"); }
  void onInitializeFailed(InitializationFailureReason r, const std::string&) override {
    note(std::string("initFailed:") + initializationFailureName(r));
  }
  ProcessingResult processPurchase(const Purchase& p) override {
    note("processed:" + p.product.definition.id);
    purchases.push_back(p);
    return answer;
  }
  void onPurchaseFailed(const Product& p, PurchaseFailureReason r, const std::string&) override {
    note("failed:" + p.definition.id + ":" + purchaseFailureName(r));
  }
  void note(std::string what) {
    if (!f.onMainThreadOutsideCall()) what += "(inside the call!)";
    seen.push_back(std::move(what));
  }
  test::SdkFixture& f;
  // To be set before a purchase arrives: Complete closes it at once, Pending leaves it open until
  // confirmPendingPurchase.
  ProcessingResult answer = ProcessingResult::Complete;
  std::vector<std::string> seen;
  std::vector<Purchase> purchases;
};
using Seen = std::vector<std::string>;

StoreCatalog catalog() {
  StoreCatalog c;
  // The last field says whether the product can be bought; "retired" is listed but not sold.
  c.products = {{"gems.tier1", "Handful of gems", "", 0.99, "$0.99", true},
                {"gems.tier2", "Pouch of gems", "", 4.99, "$4.99", true},
                {"retired", "Old pack", "", 1.99, "$1.99", false}};
  return c;
}

StoreConfiguration configuration() {
  StoreConfiguration c;
  // "not.in.catalogue" is asked for without a catalogue entry: the store still knows it, but as
  // not available.
  for (const char* id : {"gems.tier1", "gems.tier2", "retired", "not.in.catalogue"}) c.addProduct(id);
  return c;
}

using TempFolder = testsupport::ScratchFolder;

// Three blocks stand for three runs of the game. Each builds its own engine and store, and only
// settings, the files in dir and transactionId pass from one to the next.
TEST(Store, ConfirmedInTheOverlayAPurchaseStaysPendingUntilTheGameConfirms) {
  TempFolder dir;
  StoreSettings settings;
  settings.catalog = catalog();
  settings.pendingFile = dir.file("pending.json");
  // The key lives in settings, so the stores of all three blocks work with the same one.
  settings.receiptKey = LocalReceiptSigner::loadOrCreateKey(dir.file("store-key"));
  std::string transactionId;
  {
    test::SdkFixture f;
    Store store(f.engine, settings);
    Listener listener(f);
    listener.answer = ProcessingResult::Pending;
    f.call([&] { store.initialize(listener, configuration()); });
    f.step(0.4);
    ASSERT_EQ(listener.seen, (Seen{"initialized"}));
    ASSERT_TRUE(store.product("gems.tier2"));
    EXPECT_EQ(store.product("gems.tier2")->metadata.localizedPriceString, "$4.99");
    EXPECT_FALSE(store.product("retired")->availableToPurchase);
    EXPECT_FALSE(store.product("not.in.catalogue")->availableToPurchase);

    f.call([&] { store.initiatePurchase("gems.tier2"); });
    // The overlay is there as soon as the request returns, unlike the callbacks.
    ASSERT_TRUE(store.confirmation());
    EXPECT_EQ(store.confirmation()->priceText, "$4.99");
    f.step(1);
    EXPECT_EQ(listener.seen.size(), 1u);  // still asking the player
    f.call([&] { store.answerConfirmation(true); });
    EXPECT_FALSE(store.confirmation());
    f.step(0.4);
    ASSERT_EQ(listener.seen, (Seen{"initialized", "processed:gems.tier2"}));
    transactionId = listener.purchases[0].transactionId;
    ReceiptContents said;
    // verify also fills said with what the receipt states, so its contents can be compared with
    // the purchase.
    EXPECT_TRUE(store.receiptVerifier().verify(listener.purchases[0].receipt, &said, nullptr));
    EXPECT_EQ(said.transactionId, transactionId);
    EXPECT_EQ(said.productId, "gems.tier2");
    ASSERT_EQ(store.pendingPurchases().size(), 1u);
    // The game stops here, before it has granted the gems.
  }
  {
    test::SdkFixture f;
    Store store(f.engine, settings);
    Listener listener(f);
    listener.answer = ProcessingResult::Pending;
    // Initialising again hands over the unconfirmed purchase by itself, without a new
    // initiatePurchase and under its old transaction id, by which a game can tell a repeat from a
    // new purchase.
    store.initialize(listener, configuration());
    f.step(0.4);
    ASSERT_EQ(listener.seen, (Seen{"initialized", "processed:gems.tier2"}));
    EXPECT_EQ(listener.purchases[0].transactionId, transactionId);
    EXPECT_EQ(listener.purchases[0].product.metadata.localizedPriceString, "$4.99");

    // A second purchase gets its own transaction id.
    store.queuePurchase({});
    // The queued outcome settles this one without the overlay, so 0.4 s are enough and nobody has
    // to answer.
    store.initiatePurchase("gems.tier2");
    f.step(0.4);
    ASSERT_EQ(listener.purchases.size(), 2u);
    EXPECT_NE(listener.purchases[1].transactionId, transactionId);
    EXPECT_TRUE(store.confirmPendingPurchase(transactionId));
    EXPECT_TRUE(store.confirmPendingPurchase(listener.purchases[1].transactionId));
    // An id can be confirmed once; the second time nothing pending matches it.
    EXPECT_FALSE(store.confirmPendingPurchase(transactionId));
  }
  {
    test::SdkFixture f;
    Store store(f.engine, settings);
    Listener listener(f);
    store.initialize(listener, configuration());
    f.step(0.4);
    EXPECT_EQ(listener.seen, (Seen{"initialized"}));  // nothing left to hand over
  }
}

TEST(Store, AnUnansweredConfirmationResolvesByItselfAndADeclinedOneFails) {
  test::SdkFixture f;
  StoreSettings settings;
  settings.catalog = catalog();
  Store store(f.engine, settings);
  Listener listener(f);
  store.initialize(listener, configuration());
  f.step(0.4);
  store.initiatePurchase("gems.tier1");
  // With no answer the overlay accepts by itself after confirmSeconds, then the purchase takes
  // purchaseSeconds; the 0.1 carries the clock past both.
  f.step(settings.confirmSeconds + settings.purchaseSeconds + 0.1);
  EXPECT_EQ(listener.seen.back(), "processed:gems.tier1");
  EXPECT_TRUE(store.pendingPurchases().empty());  // answered Complete

  store.initiatePurchase("gems.tier1");
  f.call([&] { store.answerConfirmation(false); });
  f.step(0.4);
  EXPECT_EQ(listener.seen.back(), "failed:gems.tier1:Cancelled");
}

struct FailureCase {
  const char* name;
  // When false, initialize and the purchase are made in one call, so the store is still starting
  // when the purchase comes in.
  bool initialise;
  std::optional<InitializeOutcome> init;
  std::optional<PurchaseOutcome> purchase;
  const char* product;
  Seen expected;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class StoreFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(StoreFailure, ReachesTheFailureCallbackOnALaterFrame) {
  const auto& c = GetParam();
  test::SdkFixture f;
  StoreSettings settings;
  settings.catalog = catalog();
  Store store(f.engine, settings);
  Listener listener(f);
  if (c.init) store.queueInitialize(*c.init);
  if (c.purchase) store.queuePurchase(*c.purchase);
  if (c.initialise) {
    store.initialize(listener, configuration());
    f.step(0.4);
  }
  f.call([&] {
    if (!c.initialise) store.initialize(listener, configuration());
    store.initiatePurchase(c.product);
  });
  f.step(0.4);
  EXPECT_EQ(listener.seen, c.expected);
}

// In PurchaseWhileInitialising the failure comes before "initialized", as a refused purchase does
// not wait for the start to end. In InitialiseFails the failed start is reported within the first
// 0.4 s, and the later purchase finds no store. UnknownProduct is not even in the configuration,
// yet the listener gets a Product carrying the id asked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreFailure,
    ::testing::Values(FailureCase{"InitialiseFails",
                                  true,
                                  InitializeOutcome{false, InitializationFailureReason::AppNotKnown, "", 0.1},
                                  std::nullopt,
                                  "gems.tier1",
                                  {"initFailed:AppNotKnown", "failed:gems.tier1:StoreUnavailable"}},
                      FailureCase{"PurchaseWhileInitialising",
                                  false,
                                  std::nullopt,
                                  std::nullopt,
                                  "gems.tier1",
                                  {"failed:gems.tier1:StoreUnavailable", "initialized"}},
                      FailureCase{"PaymentDeclined",
                                  true,
                                  std::nullopt,
                                  PurchaseOutcome{false, PurchaseFailureReason::PaymentDeclined, "", 0.1},
                                  "gems.tier1",
                                  {"initialized", "failed:gems.tier1:PaymentDeclined"}},
                      FailureCase{"ProductNotSold",
                                  true,
                                  std::nullopt,
                                  std::nullopt,
                                  "retired",
                                  {"initialized", "failed:retired:ProductUnavailable"}},
                      FailureCase{"UnknownProduct",
                                  true,
                                  std::nullopt,
                                  std::nullopt,
                                  "nope",
                                  {"initialized", "failed:nope:ProductUnavailable"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Store, AnUnreadablePendingFileIsKeptAsideNotDestroyed) {
  TempFolder dir;
  std::ofstream(dir.file("pending.json")) << "{ half a file";
  test::SdkFixture f;
  // Must exist before the store, whose constructor reads the pending file and logs the error.
  engine::LogCapture logs;
  StoreSettings settings;
  settings.pendingFile = dir.file("pending.json");
  Store store(f.engine, settings);
  EXPECT_TRUE(store.pendingPurchases().empty());
  EXPECT_TRUE(logs.contains(engine::LogKind::Error, "unreadable"));
  int kept = 0;
  // The test knows the new name only up to its prefix, so it searches the folder; each match adds
  // true, that is 1, to kept.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    kept += e.path().filename().string().starts_with("pending.json.unreadable-");
  EXPECT_EQ(kept, 1);
}

TEST(Receipt, ATamperedReceiptIsRejected) {
  // RFC 4231, test case 2.
  EXPECT_EQ(hmacSha256Hex("Jefe", "what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  LocalReceiptSigner signer("a key of this installation only");
  std::string receipt = signer.sign({"", "LS.1.1", "gems.tier1", 1798761600000});
  EXPECT_TRUE(signer.verify(receipt, nullptr, nullptr));

  // The text in from must occur in the receipt, since replace throws on the npos of a failed find.
  // The edits below swap text of equal length, so the receipt stays well formed and only its
  // signature no longer fits.
  auto edited = [&](const std::string& from, const std::string& to) {
    std::string r = receipt;
    r.replace(r.find(from), from.size(), to);
    return r;
  };
  std::string why;
  EXPECT_FALSE(signer.verify(edited("gems.tier1", "gems.tier5"), nullptr, &why));
  EXPECT_EQ(why, "bad signature");
  EXPECT_FALSE(signer.verify(edited("LS.1.1", "LS.1.2"), nullptr, nullptr));
  EXPECT_FALSE(signer.verify("not json", nullptr, nullptr));
  // The receipt is intact here, but another key gives another signature.
  EXPECT_FALSE(LocalReceiptSigner("another installation").verify(receipt, nullptr, nullptr));
}

TEST(StoreCatalogAsset, EveryProductIsUsable) {
  engine::Resources resources(test::sourceAssets());
  auto json = resources.loadJson("sdk/StoreProducts");
  ASSERT_TRUE(json);
  StoreCatalog c;
  std::vector<std::string> errors;
  // Runs on the catalogue in the source assets, so a faulty product entry there fails the test and
  // is listed in the message.
  EXPECT_TRUE(parseStoreCatalog(*json, c, errors)) << ::testing::PrintToString(errors);
  EXPECT_FALSE(c.products.empty());

  std::vector<std::string> bad;
  // Of the four entries only the first is accepted: the second repeats its id, the third has no id
  // and the fourth no priceText, which makes three errors. c held the asset's products before, so
  // a size of 1 also shows that parsing replaces them.
  parseStoreCatalog(
      engine::Json::parse(R"({"products": [{"id": "a", "priceText": "$1"}, {"id": "a", "priceText": "$1"},
                                          {"priceText": "$1"}, {"id": "b"}]})"),
      c, bad);
  EXPECT_EQ(bad.size(), 3u);
  EXPECT_EQ(c.products.size(), 1u);
}

}  // namespace
