/*
 * Runs the purchase manager against the engine's store over a scratch data folder and checks that
 * purchases are answered and granted once, through focus loss, pauses, refused receipts and
 * restarts. A bought item sits in the store's pending file until the manager has checked its
 * receipt, saved the raised count and confirmed it; the buyer's answer waits until the app has the
 * focus. Tests about restarts run one AppRun after another over the same folder and may change the
 * pending file in between. The outcomes of initialising and buying are queued on the store before
 * the step that uses them.
 */
#include "services/purchases/in_app_manager.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/store.h"
#include "engine/time.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "support/paths.h"
#include "support/scratch.h"
#include "support/small_tables.h"

namespace services {
namespace {

using engine::sdk::InitializationFailureReason;
using engine::sdk::InitializeOutcome;
using engine::sdk::PurchaseFailureReason;
using engine::sdk::PurchaseOutcome;
using engine::sdk::ReceiptContents;
using engine::sdk::ReceiptVerifier;
using engine::sdk::Store;
using engine::sdk::StoreSettings;
using Answers = std::vector<bool>;

const char* const kGems = "gems.tier2";

/// One installation's data folder, shared by the runs of a test.
using Folder = testsupport::ScratchFolder;

// With no init outcome the store initialises in its default way. A different key file gives the
// run another receipt key, so receipts signed by an earlier run no longer verify.
struct RunOptions {
  std::optional<InitializeOutcome> init;
  std::string receiptKeyFile = "receipt-key";
};

/// One run of the app over a data folder: a fresh engine whose preferences, pending purchases
/// and receipt key live in the folder, so a second run sees only what the first made durable.
struct AppRun {
  // The folder is kept by reference and has to outlive the run. Services are registered before the
  // components that work with them are created.
  explicit AppRun(const Folder& dir, RunOptions options = {}) : dir(dir) {
    engine.setClock(clock);
    engine.setPrefs(std::make_shared<engine::Preferences>(
        std::make_unique<engine::SqlitePrefsBackend>(dir.file("prefs.db"))));
    analytics = &engine.setService(std::make_shared<engine::sdk::Analytics>(engine));
    StoreSettings settings;
    // Two products are on sale and "retired" is known but unavailable, so a refusal can be tested
    // for a product the store does list.
    settings.catalog.products = {{"gems.tier1", "Handful of gems", "", 0.99, "$0.99", true},
                                 {kGems, "Pouch of gems", "", 4.99, "$4.99", true},
                                 {"retired", "Old pack", "", 1.99, "$1.99", false}};
    settings.pendingFile = dir.file("store/pending.json");
    // The key is created on first use and loaded afterwards, so a later run with the same file
    // name can verify this run's receipts.
    settings.receiptKey = engine::sdk::LocalReceiptSigner::loadOrCreateKey(dir.file(options.receiptKeyFile));
    // No test answers a confirmation, so purchases have to settle from the queued outcomes alone.
    settings.confirmInOverlay = false;
    store = &engine.setService(std::make_shared<Store>(engine, settings));
    // Has to be queued before the first step, in which the manager starts and the store begins to
    // initialise.
    if (options.init) store->queueInitialize(*options.init);
    // Turned on directly, without the dependency check, so that purchase events are recorded from
    // the start.
    engine.createObject("NubrixAnalyticsManager").addComponent<NubrixAnalyticsManager>().InitializeNubrix();
    data = &engine.createObject("DataManager").addComponent<core::DataManager>();
    data->Init();
    iap = &engine.createObject("InAppManager").addComponent<InAppManager>();
    // Set before the first step, while the manager has not started yet. The last id is configured
    // here but absent from the store's catalogue.
    iap->ListSkuCurrent = {"gems.tier1", kGems, "retired", "not.in.catalogue"};
  }
  // Time is cut into whole frames of 1/60 s, rounded to the nearest: 0.12 s gives 7 frames. Called
  // without an argument it runs a single frame.
  void step(double seconds = 0) {
    int frames = seconds <= 0 ? 1 : static_cast<int>(seconds * 60.0 + 0.5);
    for (int i = 0; i < frames; ++i) {
      // The clock moves first, so code run by this frame already sees the new time.
      clock->advanceSeconds(1.0 / 60.0);
      engine.step(1.0 / 60.0);
    }
  }
  /// Starts the manager and lets the store finish initialising.
  void started() { step(0.4); }
  // The callback keeps a pointer to this run and appends to answers, so a double answer shows up
  // as an extra element.
  void buy(const std::string& product) {
    iap->PurchaseProduct(product, [this](bool ok) { answers.push_back(ok); });
  }
  /// The count as the preferences file holds it, read by a connection of its own.
  int durableCount() const {
    // A separate connection bypasses whatever the running engine holds in memory, so a count that
    // was raised but not saved is caught.
    engine::Preferences fresh(std::make_unique<engine::SqlitePrefsBackend>(dir.file("prefs.db")));
    auto json = engine::parseJson(fresh.getString(core::DataManager::kSaveKey, ""));
    if (!json.is_object()) return 0;  // nothing saved yet: a fresh game's count
    // A save without the field gives -1, which no expected count can match.
    return json.value("totalIapPurchased", -1);
  }
  size_t purchasedEvents() const { return analytics->events("iapPurchased").size(); }

  const Folder& dir;
  testing_support::SmallTables tables;
  // A second run starts at the same clock value as the first, so no time seems to have passed
  // between them.
  std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>(1798761600000, 0);
  engine::Engine engine;
  // Borrowed from the engine, which holds the services and components, and valid as long as this
  // run.
  engine::sdk::Analytics* analytics;
  Store* store;
  core::DataManager* data;
  InAppManager* iap;
  Answers answers;
};

// Refuses whatever receipt it gets, and leaves the contents unfilled. It lets a purchase succeed
// at the store and still fail at the manager.
struct Rejecting final : ReceiptVerifier {
  bool verify(std::string_view, ReceiptContents*, std::string* why) const override {
    if (why) *why = "rejected";
    return false;
  }
};

// --- each way a purchase goes, answered once ---------------------------------------------

struct OrderCase {
  const char* name;
  // Left empty, nothing is queued and the store goes its default way; the same holds for the
  // purchase outcome below.
  std::optional<InitializeOutcome> init;
  std::optional<PurchaseOutcome> purchase;
  const char* product;
  bool buyBeforeInitialised;
  bool inBackground;  // the store's screen takes the focus until the answers are checked
  bool paused;        // time scale 0 meanwhile
  bool rejectReceipts;
  // What has been answered two seconds after the request, while a background case is still without
  // focus. An empty list means the answer must still be held back.
  Answers beforeFocus;
  // What has been answered shortly after the focus returns, and unchanged two seconds later.
  Answers afterFocus;
  // Compared with the count in memory, the saved count and the number of analytics events, so the
  // three cannot drift apart.
  int count;
  // Purchases the store still holds as unconfirmed, which it would hand over again at the next
  // start.
  size_t leftWithStore;
};
// GoogleTest finds this by its name and argument type and prints the case's name in place of its
// raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) {
  *os << c.name;
}

class PurchaseOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(PurchaseOrder, EveryRequestIsAnsweredExactlyOnce) {
  const auto& c = GetParam();
  Folder dir;
  AppRun run(dir, {c.init});
  Rejecting rejecting;
  if (c.rejectReceipts) run.iap->SetReceiptVerifier(&rejecting);
  if (c.purchase) run.store->queuePurchase(*c.purchase);
  // Without this no frame has run when the purchase is made, so the manager meets a store that is
  // not ready.
  if (!c.buyBeforeInitialised) run.started();
  // Paused only after initialising, so the case is about the purchase and its answer getting
  // through at time scale 0.
  if (c.paused) run.engine.setTimeScale(0);
  run.buy(c.product);
  // Even a refusal that is known at once comes in a later frame, so a caller never has its
  // callback run before PurchaseProduct returns.
  EXPECT_TRUE(run.answers.empty()) << "answered inside the call";
  if (c.inBackground) run.engine.setFocus(false);
  // Long enough for the 0.3 s purchase outcomes to settle; in a background case only the focus is
  // then missing.
  run.step(2);
  EXPECT_EQ(run.answers, c.beforeFocus);
  run.engine.setFocus(true);
  run.step(0.12);  // within a focus poll
  EXPECT_EQ(run.answers, c.afterFocus);
  // Two more seconds give a repeated answer the chance to show itself.
  run.step(2);
  EXPECT_EQ(run.answers, c.afterFocus);
  EXPECT_EQ(run.data->totalIapPurchased(), c.count);
  EXPECT_EQ(run.durableCount(), c.count) << "the count is saved when it changes";
  EXPECT_EQ(run.purchasedEvents(), static_cast<size_t>(c.count));
  EXPECT_EQ(run.store->pendingPurchases().size(), c.leftWithStore);
}

// The last value is the delay in seconds. At 0.3 s a purchase is still open right after the call
// and settled after a one-second step.
const PurchaseOutcome kBought{true, PurchaseFailureReason::Unknown, "", 0.3};
const PurchaseOutcome kDeclined{false, PurchaseFailureReason::PaymentDeclined, "card declined", 0.3};
// Fails after 0.1 s, well inside the 0.4 s that started() allows.
const InitializeOutcome kInitFails{false, InitializationFailureReason::StoreUnavailable, "offline", 0.1};

// The four flags stand for buying before initialising, background, paused and rejected receipts,
// in that order; then come the answers before and after the focus, the count and what is left with
// the store. A refused receipt is the one case that leaves something: the buyer hears false, yet
// the purchase is not confirmed and stays for a later attempt.
INSTANTIATE_TEST_SUITE_P(
    Orders, PurchaseOrder,
    ::testing::Values(
        OrderCase{"BoughtInFront", {}, kBought, kGems, false, false, false, false, {true}, {true}, 1, 0},
        OrderCase{"BoughtInBackgroundAnsweredOnReturn",
                  {},
                  kBought,
                  kGems,
                  false,
                  true,
                  false,
                  false,
                  {},
                  {true},
                  1,
                  0},
        OrderCase{
            "BoughtInBackgroundWhilePaused", {}, kBought, kGems, false, true, true, false, {}, {true}, 1, 0},
        OrderCase{"DeclinedInBackground", {}, kDeclined, kGems, false, true, false, false, {}, {false}, 0, 0},
        OrderCase{"ReceiptRefusedIsKeptWithTheStore",
                  {},
                  kBought,
                  kGems,
                  false,
                  false,
                  false,
                  true,
                  {false},
                  {false},
                  0,
                  1},
        OrderCase{"StoreFailedToInitialise",
                  kInitFails,
                  {},
                  kGems,
                  false,
                  false,
                  false,
                  false,
                  {false},
                  {false},
                  0,
                  0},
        OrderCase{"StoreStillInitialising", {}, {}, kGems, true, false, false, false, {false}, {false}, 0, 0},
        OrderCase{"ProductNotSold", {}, {}, "retired", false, false, false, false, {false}, {false}, 0, 0},
        OrderCase{"ProductNotConfigured",
                  {},
                  {},
                  "gems.unknown",
                  false,
                  false,
                  false,
                  false,
                  {false},
                  {false},
                  0,
                  0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InAppManager, ASecondPurchaseNeverDropsTheFirstAnswer) {
  Folder dir;
  AppRun run(dir);
  run.started();
  std::vector<std::string> answers;
  // Tags each answer with its request, since this test is about which callback was called and in
  // what order.
  auto record = [&](const char* who) {
    return [&answers, who](bool ok) { answers.push_back(std::string(who) + (ok ? ":1" : ":0")); };
  };
  // While the first is with the store, a second is refused and the first still completes.
  run.store->queuePurchase(kBought);
  // A single outcome is queued for two requests, as the second is refused while the first is open.
  // The refusal needs no wait for the store, so "second:0" comes ahead of "first:1".
  run.iap->PurchaseProduct(kGems, record("first"));
  run.iap->PurchaseProduct("gems.tier1", record("second"));
  run.step(1);
  EXPECT_EQ(answers, (std::vector<std::string>{"second:0", "first:1"}));

  // Once the first waits only for the focus, the same product may be bought again: both count.
  answers.clear();
  run.store->queuePurchase(kBought);
  run.store->queuePurchase(kBought);
  run.engine.setFocus(false);
  run.iap->PurchaseProduct(kGems, record("third"));
  // After a second the third purchase has settled and only its answer is outstanding, which must
  // not block buying the same product again.
  run.step(1);
  run.iap->PurchaseProduct(kGems, record("fourth"));
  run.step(1);
  EXPECT_TRUE(answers.empty());
  run.engine.setFocus(true);
  run.step(0.2);
  // Held answers are kept as a queue, not in a single slot: both arrive, in the order of purchase.
  EXPECT_EQ(answers, (std::vector<std::string>{"third:1", "fourth:1"}));
  // First, third and fourth; the refused second is not counted.
  EXPECT_EQ(run.durableCount(), 3);
  EXPECT_TRUE(run.store->pendingPurchases().empty());
}

// --- purchases that outlive a run ----------------------------------------------------------

/// Buys in the background and stops before the app is in front again.
void buyAndStopBeforeTheAnswer(const Folder& dir) {
  // Leaving this function destroys the engine, so the next run has only the files to go by.
  AppRun run(dir);
  run.started();
  run.store->queuePurchase(kBought);
  // The focus goes before the purchase, so the bought item can neither be answered nor granted in
  // this run.
  run.engine.setFocus(false);
  run.buy(kGems);
  run.step(1);
  ASSERT_TRUE(run.answers.empty());
  // This unconfirmed entry is what the next run receives from the store. An ASSERT that fails here
  // ends only this helper, not the calling test.
  ASSERT_EQ(run.store->pendingPurchases().size(), 1u);
}

TEST(InAppManager, APurchaseInterruptedByAStopIsGrantedOnceAtTheNextStart) {
  Folder dir;
  buyAndStopBeforeTheAnswer(dir);
  std::vector<std::string> granted;
  // Returning true tells the manager that the product was handed out and may be counted and
  // confirmed. The list lives outside both runs, so it shows a second grant in either.
  auto grantTo = [&](const std::string& product) {
    granted.push_back(product);
    return true;
  };
  {
    // The store hands it over before anything can grant it: it waits, still with the store.
    AppRun run(dir);
    run.started();
    EXPECT_EQ(run.iap->unclaimedPurchases(), 1u);
    // Setting the handler grants the waiting purchase inside this call: no frame is stepped before
    // the checks below.
    run.iap->SetGrantHandler(grantTo);
    EXPECT_EQ(granted, (std::vector<std::string>{kGems}));
    EXPECT_EQ(run.iap->unclaimedPurchases(), 0u);
    EXPECT_TRUE(run.store->pendingPurchases().empty());
    EXPECT_EQ(run.durableCount(), 1);
    EXPECT_EQ(run.purchasedEvents(), 1u);
  }
  {
    AppRun run(dir);
    // This time the handler is in place before the store initialises, so a purchase handed over
    // again would be granted at once.
    run.iap->SetGrantHandler(grantTo);
    run.started();
    run.step(1);
    EXPECT_EQ(granted.size(), 1u);
    EXPECT_EQ(run.data->totalIapPurchased(), 1);
  }
}

TEST(InAppManager, AHandlerThatCannotGrantLeavesThePurchaseForALaterRun) {
  Folder dir;
  buyAndStopBeforeTheAnswer(dir);
  {
    AppRun run(dir);
    // A false answer means not now: the purchase is neither counted nor confirmed, so the store
    // keeps it.
    run.iap->SetGrantHandler([](const std::string&) { return false; });
    run.started();
    EXPECT_EQ(run.store->pendingPurchases().size(), 1u);
    EXPECT_EQ(run.data->totalIapPurchased(), 0);
  }
  AppRun run(dir);
  int grants = 0;
  // The comma expression counts the call and then returns true.
  run.iap->SetGrantHandler([&](const std::string&) { return ++grants, true; });
  run.started();
  EXPECT_EQ(grants, 1);
  EXPECT_EQ(run.durableCount(), 1);
}

TEST(InAppManager, ATransactionGrantedBeforeIsRefusedAndConfirmed) {
  // The grant was durable but the stop came before the store heard of it: the store's list
  // from just before the grant is put back.
  Folder dir;
  const std::string pending = dir.file("store/pending.json");
  {
    AppRun run(dir);
    run.started();
    run.store->queuePurchase(kBought);
    run.engine.setFocus(false);
    run.buy(kGems);
    run.step(1);
    // Taken while the focus is away, when the purchase is bought but not yet granted, so the copy
    // still lists the transaction as pending.
    std::filesystem::copy_file(pending, pending + ".before");
    run.engine.setFocus(true);
    run.step(0.2);
    ASSERT_EQ(run.answers, (Answers{true}));
  }
  // Done after the first run has closed, so that run cannot write its own list over the restored
  // one.
  std::filesystem::rename(pending + ".before", pending);
  AppRun run(dir);
  int grants = 0;
  run.iap->SetGrantHandler([&](const std::string&) { return ++grants, true; });
  engine::LogCapture logs;
  run.started();
  // The handler would have accepted, so it is the record saved with the first grant that stops a
  // second one.
  EXPECT_EQ(grants, 0);
  EXPECT_EQ(run.data->totalIapPurchased(), 1);
  EXPECT_TRUE(logs.contains(engine::LogKind::Warning, "granted before"));
  // The repeat is confirmed although nothing is granted; otherwise the store would hand it over at
  // every start.
  EXPECT_TRUE(run.store->pendingPurchases().empty());
}

struct TamperCase {
  const char* name;
  // The first occurrence of the from text in this field is replaced by the to text; with no field
  // the file stays as it is and only the key differs.
  const char* field;  // in the pending list; null: none
  const char* from;
  const char* to;
  const char* receiptKeyFile;  // the second run's key
  const char* why;
};
void PrintTo(const TamperCase& c, std::ostream* os) {
  *os << c.name;
}

class BadReceipt : public ::testing::TestWithParam<TamperCase> {};

TEST_P(BadReceipt, IsRefusedAndKeptWithTheStore) {
  const auto& c = GetParam();
  Folder dir;
  buyAndStopBeforeTheAnswer(dir);
  const std::string file = dir.file("store/pending.json");
  if (c.field) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    auto json = engine::parseJson(text.str());
    std::string value = json["pending"][0][c.field].get<std::string>();
    // The from text has to occur in the value: find would otherwise return npos and replace would
    // throw. For example "gems.tier2" becomes "gems.tier1".
    value.replace(value.find(c.from), std::string(c.from).size(), c.to);
    json["pending"][0][c.field] = value;
    // The temporary stream closes at the end of this statement, so the changed list is on disk
    // before the next run opens it.
    std::ofstream(file) << json.dump();
  }
  AppRun run(dir, {std::nullopt, c.receiptKeyFile});
  int grants = 0;
  run.iap->SetGrantHandler([&](const std::string&) { return ++grants, true; });
  engine::LogCapture logs;
  run.started();
  EXPECT_EQ(grants, 0);
  EXPECT_EQ(run.data->totalIapPurchased(), 0);
  // A refused receipt is not confirmed, so the purchase is still there to be examined or tried
  // again.
  EXPECT_EQ(run.store->pendingPurchases().size(), 1u);
  EXPECT_TRUE(logs.contains(engine::LogKind::Error, c.why)) << ::testing::PrintToString(logs.lines().size());
}

// The first case leaves the receipt valid but at odds with the list, so it fails on the product
// comparison. The second breaks the signed text itself, and the third checks an untouched receipt
// with a newly created key; both fail verification.
INSTANTIATE_TEST_SUITE_P(Tampered, BadReceipt,
                         ::testing::Values(
                             // The list says another product than the signed receipt.
                             TamperCase{"ProductSwapped", "productId", "tier2", "tier1", "receipt-key",
                                        "its receipt is for product"},
                             TamperCase{"ReceiptEdited", "receipt", "tier2", "tier1", "receipt-key",
                                        "its receipt does not verify"},
                             TamperCase{"SignedByAnotherInstallation", nullptr, "", "", "other-key",
                                        "its receipt does not verify"}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- prices and restore --------------------------------------------------------------------

TEST(InAppManager, PricesComeFromTheStoreOnceItKnowsTheProduct) {
  Folder dir;
  AppRun run(dir);
  engine::LogCapture logs;
  // The fallback has the currency sign behind the number and the store's price has it in front, so
  // the text shows which of them answered.
  EXPECT_EQ(run.iap->GetPrice(kGems, "4.99$"), "4.99$");
  run.iap->RestorePurchases();
  EXPECT_TRUE(logs.contains(engine::LogKind::Error, "RestorePurchases FAIL. Not initialized."));
  run.started();
  EXPECT_EQ(run.iap->GetPrice(kGems, "4.99$"), "$4.99");
  // Configured with the manager but unknown to the store, and the next id is known to neither:
  // both get the caller's fallback.
  EXPECT_EQ(run.iap->GetPrice("not.in.catalogue", "1.99$"), "1.99$");
  EXPECT_EQ(run.iap->GetPrice("gems.unknown", "0.99$"), "0.99$");
  run.iap->RestorePurchases();
  EXPECT_TRUE(
      logs.contains(engine::LogKind::Error, "RestorePurchases FAIL. Not supported on this platform."));
}

TEST(InAppProducts, TheListedProductsAreUsableAndSoldByTheStore) {
  // These are the project's own assets, so an id that is added to the product list but not to the
  // store catalogue fails here.
  engine::Resources resources(test::sourceAssets());
  auto list = resources.loadJson("services/InAppProducts");
  ASSERT_TRUE(list);
  std::vector<std::string> errors;
  auto ids = InAppManager::parseProductList(*list, errors);
  EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
  EXPECT_FALSE(ids.empty());
  auto catalog = engine::sdk::loadStoreCatalog(resources, "sdk/StoreProducts");
  for (const auto& id : ids)
    EXPECT_TRUE(std::any_of(catalog.products.begin(), catalog.products.end(),
                            [&](const auto& p) { return p.id == id && p.available; }))
        << id << " is not sold by the store";

  errors.clear();
  // Bad entries are skipped and reported one by one while the good ones keep their order: the
  // empty string, the number 3 and the second "a" make the three errors.
  ids =
      InAppManager::parseProductList(engine::Json::parse(R"({"products": ["a", "", 3, "a", "b"]})"), errors);
  EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(errors.size(), 3u);
}

}  // namespace
}  // namespace services
