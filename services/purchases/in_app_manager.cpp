/*
 * Takes store purchases from request to grant. onStarted gives the store its product list and a
 * Listener that forwards the store's answers here. PurchaseProduct queues a request;
 * ProcessPurchase checks the purchase that comes back and leaves it pending; once the app has
 * focus, answer passes it to grant, which marks the transaction in prefs, runs the callback,
 * saves, and only then confirms it with the store. Purchases that no request asked for wait in
 * unclaimed_ until a grant handler accepts them. At most one request is with the store at a time.
 */
#include "services/purchases/in_app_manager.h"

#include <algorithm>
#include <utility>

#include "core/data/data_manager.h"
#include "engine/app.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "services/analytics/nubrix_analytics_manager.h"

namespace services {

using engine::sdk::InitializationFailureReason;
using engine::sdk::ProcessingResult;
using engine::sdk::Product;
using engine::sdk::ProductType;
using engine::sdk::Purchase;
using engine::sdk::PurchaseFailureReason;
using engine::sdk::Store;

namespace {
// The reference points into the purchase and is valid only as long as that purchase lives.
const std::string& productIdOf(const Purchase& p) {
  return p.product.definition.id;
}
}  // namespace

// Passes each store callback on to the manager it was built with. It holds a plain reference, so
// onDestroyed must detach it from the store before the manager goes away.
class InAppManager::Listener final : public engine::sdk::StoreListener {
 public:
  explicit Listener(InAppManager& manager) : manager_(manager) {}
  void onInitialized() override { manager_.OnInitialized(); }
  void onInitializeFailed(InitializationFailureReason reason, const std::string&) override {
    manager_.OnInitializeFailed(reason);
  }
  ProcessingResult processPurchase(const Purchase& purchase) override {
    return manager_.ProcessPurchase(purchase);
  }
  void onPurchaseFailed(const Product& product, PurchaseFailureReason reason,
                        const std::string& description) override {
    manager_.OnPurchaseFailed(product, reason, description);
  }

 private:
  InAppManager& manager_;
};

InAppManager::InAppManager() = default;

InAppManager::~InAppManager() = default;

Store* InAppManager::store() const {
  return engine().service<Store>();
}

// Can be true only in debug builds; with NDEBUG defined the editor shortcuts for buying and prices
// are off.
bool InAppManager::inEditor() const {
#ifndef NDEBUG
  return engine().app().isEditor();
#else
  return false;
#endif
}

// Needs both this manager's own flag and the store's state. It is false without a store service,
// so callers that have passed this test use store() without a null check.
bool InAppManager::IsInitialized() const {
  auto* s = store();
  return initialized_ && s && s->isInitialized();
}

// Only the presence of the key counts, not its value. grant writes it, and takes it away again if
// the grant is declined.
bool InAppManager::wasGranted(const std::string& transactionId) const {
  return engine().prefs().has(kGrantedPrefix + transactionId);
}

// --- start-up ----------------------------------------------------------------------------

void InAppManager::onStarted() {
  Store* s = store();
  if (!s) {
    engine::log::error("InAppManager: no store service; nothing can be bought");
    return;
  }
  listener_ = std::make_unique<Listener>(*this);
  // Remembered so that onDestroyed detaches from the very store that was given the listener.
  listeningTo_ = s;
  if (s->isInitialized()) {
    // Initialised earlier in this run: only the listener changes.
    s->initialize(*listener_, {});
    initialized_ = true;
    // Purchases handed over while no manager listened would otherwise wait for the next run.
    const std::vector<Purchase> pending = s->pendingPurchases();
    // Runs over a local list, so confirming a purchase inside the loop does not disturb the
    // iteration. Each p is a copy whose product details are filled in from the store's catalogue
    // when it knows the id.
    for (Purchase p : pending) {
      if (const Product* known = s->product(productIdOf(p))) p.product = *known;
      // No store call is waiting for this result, so Complete has to be turned into an explicit
      // confirmation here.
      if (ProcessPurchase(p) == ProcessingResult::Complete) s->confirmPendingPurchase(p.transactionId);
    }
    return;
  }
  // A list that is already filled takes precedence over the asset. A bad entry costs only a
  // warning, and the store is initialised even if the list ends up empty.
  if (ListSkuCurrent.empty() && !productListAsset.empty()) {
    if (auto json = engine().resources().loadJson(productListAsset)) {
      std::vector<std::string> errors;
      ListSkuCurrent = parseProductList(*json, errors);
      for (const auto& e : errors) engine::log::warning("InAppManager: " + productListAsset + ": " + e);
    } else {
      engine::log::warning("InAppManager: no product list at " + productListAsset +
                           "; nothing can be bought");
    }
  }
  engine::sdk::StoreConfiguration configuration;
  for (const auto& id : ListSkuCurrent) {
    configuration.addProduct(id, ProductType::Consumable);
    engine::log::info("init sku " + id);
  }
  s->initialize(*listener_, configuration);
}

// Keeps the usable ids in their order and reports the rest by position. The list ["a", "", "a", 5]
// gives the single id "a" and three errors, for products[1], products[2] (listed twice) and
// products[3].
std::vector<std::string> InAppManager::parseProductList(const engine::Json& json,
                                                        std::vector<std::string>& errors) {
  std::vector<std::string> ids;
  // A document that is not an object is treated like one without the key, so both end in the same
  // error below.
  auto list = json.is_object() ? json.find("products") : json.end();
  if (list == json.end() || !list->is_array()) {
    errors.push_back("\"products\" is not a list");
    return ids;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& entry = (*list)[i];
    const std::string where = "products[" + std::to_string(i) + "]";
    if (!entry.is_string() || entry.get<std::string>().empty())
      errors.push_back(where + ": not a product id");
    else if (std::find(ids.begin(), ids.end(), entry.get<std::string>()) != ids.end())
      errors.push_back(where + ": \"" + entry.get<std::string>() + "\" is listed twice");
    else
      ids.push_back(entry.get<std::string>());
  }
  return ids;
}

void InAppManager::onDestroyed() {
  // The store outlives this component: its answers must not reach a destroyed manager.
  if (listeningTo_) listeningTo_->removeListener();
  listeningTo_ = nullptr;
  forgetInstance();
}

void InAppManager::OnInitialized() {
  engine::log::info("OnInitialized: PASS");
  initialized_ = true;
}

// initialized_ is left as it is; while it is false, PurchaseProduct refuses and GetPrice shows the
// caller's default text.
void InAppManager::OnInitializeFailed(InitializationFailureReason reason) {
  engine::log::info(std::string("OnInitializeFailed InitializationFailureReason:") +
                    engine::sdk::initializationFailureName(reason));
}

// --- requests ----------------------------------------------------------------------------

void InAppManager::PurchaseProduct(const std::string& productId, PurchaseCallback callback) {
  // Set before any check, so it names the last product asked for even when the request is refused.
  sku_current = productId;
#ifndef NDEBUG
  // The editor answers true inside this call without involving the store, so nothing is marked,
  // counted or reported.
  if (inEditor()) {
    if (callback) callback(true);
    return;
  }
#endif
  Request request;
  // The answering routine carries this id rather than a pointer, since requests_ may grow or
  // shrink before it resumes.
  request.id = ++nextRequest_;
  request.productId = productId;
  request.callback = std::move(callback);
  if (!IsInitialized()) {
    engine::log::info("BuyProductID FAIL. Not initialized.");
    return refuse(std::move(request));
  }
  const Product* product = store()->product(productId);
  if (!product || !product->availableToPurchase) {
    engine::log::info(
        "BuyProductID: FAIL. Not purchasing product, either is not found or is not available for purchase");
    return refuse(std::move(request));
  }
  // The store runs one purchase at a time, and its answers name only the product: a second
  // one now could not be told apart from the first.
  if (requestAtStore()) {
    engine::log::info("BuyProductID: FAIL. Another purchase is still with the store: '" + productId + "'");
    return refuse(std::move(request));
  }
  engine::log::info("Purchasing product asychronously: '" + productId + "'");
  request.atStore = true;
  // Queued before the store is called: if the store answers within initiatePurchase,
  // requestAtStore must already find the request.
  requests_.push_back(std::move(request));
  store()->initiatePurchase(productId);
}

// The refused request waits in requests_ with atStore false, so it does not block another
// purchase. Its callback hears false in a later frame, not inside PurchaseProduct.
void InAppManager::refuse(Request request) {
  const std::uint64_t id = request.id;
  request.atStore = false;
  request.success = false;
  requests_.push_back(std::move(request));
  startRoutine(answerWhenFocused(id, true));
}

// At most one request matches, because PurchaseProduct refuses a second. The pointer leads into
// requests_ and must not be kept across a change to that list.
InAppManager::Request* InAppManager::requestAtStore() {
  auto it = std::find_if(requests_.begin(), requests_.end(), [](const Request& r) { return r.atStore; });
  return it == requests_.end() ? nullptr : &*it;
}

// Covers the time between accepting a purchase and marking it as granted, while it waits for focus
// or for a grant handler. Without this test, a purchase handed over twice in that time would be
// queued twice.
bool InAppManager::held(const std::string& transactionId) const {
  for (const auto& r : requests_)
    if (r.purchase && r.purchase->transactionId == transactionId) return true;
  return std::any_of(unclaimed_.begin(), unclaimed_.end(),
                     [&](const Purchase& p) { return p.transactionId == transactionId; });
}

// --- store answers -----------------------------------------------------------------------

std::string InAppManager::refusal(const Purchase& purchase) const {
  // An empty result means the purchase is accepted. One without an id is turned away because the
  // granted mark is kept per id, and all such purchases would share one key.
  if (purchase.transactionId.empty()) return "it has no transaction id";
  const engine::sdk::ReceiptVerifier* verifier = verifier_;
  // A verifier set on the manager goes first; the store's own is the fallback.
  if (!verifier && store()) verifier = &store()->receiptVerifier();
  if (!verifier) return "no receipt verifier";
  engine::sdk::ReceiptContents said;
  std::string why;
  if (!verifier->verify(purchase.receipt, &said, &why)) return "its receipt does not verify (" + why + ")";
  // A receipt can verify and still belong to another purchase, so both the transaction and the
  // product it names must match.
  if (said.transactionId != purchase.transactionId)
    return "its receipt is for transaction " + said.transactionId;
  if (said.productId != productIdOf(purchase)) return "its receipt is for product " + said.productId;
  return {};
}

// Complete tells the store it may forget the purchase, so it is returned only for a transaction
// that was granted before. All other paths return Pending, and grant confirms later. The granted
// test comes before the receipt check, so a finished transaction is closed without being verified
// again.
ProcessingResult InAppManager::ProcessPurchase(const Purchase& purchase) {
  const std::string& productId = productIdOf(purchase);
  // While a request is with the store, whatever the store hands over is its answer.
  auto answerAsked = [this](bool success, const Purchase* granted) {
    Request* asked = requestAtStore();
    if (!asked) return;
    asked->atStore = false;
    asked->success = success;
    // Copied, because the answer may wait for focus long after the store's call has returned.
    if (granted) asked->purchase = *granted;
    // May answer at once: the request is not touched after this.
    startRoutine(answerWhenFocused(asked->id, false));
  };

  // This happens, for example, when the game stopped after grant had saved but before it confirmed
  // with the store.
  if (wasGranted(purchase.transactionId)) {
    engine::log::warning("InAppManager: transaction " + purchase.transactionId + " (" + productId +
                         ") was granted before; it is not granted again");
    answerAsked(false, nullptr);
    return ProcessingResult::Complete;
  }
  if (held(purchase.transactionId)) return ProcessingResult::Pending;
  if (std::string why = refusal(purchase); !why.empty()) {
    // Kept with the store, not confirmed: a refused purchase is never destroyed here.
    engine::log::error("InAppManager: purchase " + purchase.transactionId + " of '" + productId +
                       "' refused: " + why);
    answerAsked(false, nullptr);
    return ProcessingResult::Pending;
  }
  Request* asked = requestAtStore();
  if (asked && asked->productId == productId) {
    answerAsked(true, &purchase);
    return ProcessingResult::Pending;  // confirmed once granted
  }
  // If "a" was asked for and "b" arrives, the requester of "a" hears false, while "b" is kept and
  // goes to the grant handler like any unclaimed purchase.
  if (asked) {
    engine::log::error("InAppManager: the store answered a purchase of '" + asked->productId + "' with '" +
                       productId + "'");
    answerAsked(false, nullptr);
  }
  // Bought in an earlier run (or answered to nobody): it goes to the grant handler.
  unclaimed_.push_back(purchase);
  // Grants at once if a handler is set. If it declines, the purchase stays in unclaimed_ and is
  // tried again with the next unclaimed purchase or the next SetGrantHandler.
  grantUnclaimed();
  // Pending even if the grant has just gone through, because grant does its own confirming.
  return ProcessingResult::Pending;
}

void InAppManager::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason,
                                    const std::string&) {
  engine::log::info("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
                    "', PurchaseFailureReason: " + engine::sdk::purchaseFailureName(reason));
  Request* asked = requestAtStore();
  // A failure that names another product is only logged, and the request goes on waiting for its
  // own answer.
  if (!asked || asked->productId != product.definition.id) return;
  asked->atStore = false;
  asked->success = false;
  startRoutine(answerWhenFocused(asked->id, false));
}

// --- answers and grants ------------------------------------------------------------------

engine::Routine InAppManager::answerWhenFocused(std::uint64_t request, bool nextFrameFirst) {
  // Never inside the caller's own call.
  if (nextFrameFirst) co_await engine::wait::nextFrame();
  // Real time: a paused game (time scale 0) must still hear its answer.
  while (!hasFocus_) co_await engine::wait::unscaledSeconds(kFocusPollSeconds);
  answer(request);
}

void InAppManager::answer(std::uint64_t requestId) {
  auto it =
      std::find_if(requests_.begin(), requests_.end(), [&](const Request& r) { return r.id == requestId; });
  if (it == requests_.end()) return;
  Request request = std::move(*it);
  requests_.erase(it);  // before the callback, which may start another purchase
  if (request.success && request.purchase) {
    // The callback is the step that gives the goods here. It cannot decline, so the roll-back in
    // grant concerns only purchases that go to the grant handler.
    grant(*request.purchase, [&] {
      if (request.callback) request.callback(true);
      return true;
    });
    return;
  }
  if (request.callback) request.callback(false);
}

bool InAppManager::grant(const Purchase& purchase, const std::function<bool()>& give) {
  auto& prefs = engine().prefs();
  const std::string key = kGrantedPrefix + purchase.transactionId;
  auto* data = engine().findFirst<core::DataManager>();
  const bool counted = data && data->saveData;
  // Marked and counted before the grant, so the grant's own save makes all three durable
  // together: a stop in between leaves none of them, and the store hands the purchase over again.
  prefs.setInt(key, 1);
  if (counted) ++data->saveData->totalIapPurchased;
  // Declining undoes both steps: a totalIapPurchased of 4 goes to 5 and back to 4, and the key is
  // removed so that wasGranted does not block a later try.
  if (!give()) {
    prefs.remove(key);
    if (counted) --data->saveData->totalIapPurchased;
    engine::log::info("InAppManager: '" + productIdOf(purchase) + "' is not granted yet; the store keeps it");
    return false;
  }
  engine::log::info("Purchase Success");
  if (counted) data->SaveGameData();
  // The store is told only after a successful save. Confirmed earlier, a stop before the save
  // would lose the purchase, as the store would not hand it over again.
  if (!prefs.save()) {
    // Not durable: the store keeps it and hands it over at the next start.
    engine::log::error("InAppManager: the grant of " + purchase.transactionId + " could not be made durable");
  } else if (auto* s = store()) {
    s->confirmPendingPurchase(purchase.transactionId);
  }
  if (auto* analytics = NubrixAnalyticsManager::instance()) analytics->iapPurchased(productIdOf(purchase));
  return true;
}

// Purchases that arrived before there was a handler are tried at once. An empty handler is
// accepted, and purchases then wait again.
void InAppManager::SetGrantHandler(GrantHandler handler) {
  grantHandler_ = std::move(handler);
  grantUnclaimed();
}

void InAppManager::grantUnclaimed() {
  if (!grantHandler_) {
    if (!unclaimed_.empty())
      engine::log::info("InAppManager: " + std::to_string(unclaimed_.size()) +
                        " purchase(s) wait for a grant handler; the store keeps them");
    return;
  }
  // A copy, because entries are erased from unclaimed_ while the loop runs.
  const std::vector<Purchase> waiting = unclaimed_;
  for (const auto& p : waiting) {
    GrantHandler handler = grantHandler_;  // the handler may replace itself
    if (!handler) break;
    // A declined purchase stays in the list and does not hold up the ones after it.
    if (!grant(p, [&] { return handler(productIdOf(p)); })) continue;
    // Found by transaction id, not by position, since the list may have changed while the handler
    // ran.
    std::erase_if(unclaimed_, [&](const Purchase& u) { return u.transactionId == p.transactionId; });
  }
}

// --- prices and restore ------------------------------------------------------------------

std::string InAppManager::GetPrice(const std::string& productId, const std::string& defaultPrice) const {
  if (inEditor() || !IsInitialized()) return defaultPrice;
  const Product* product = store()->product(productId);
  // A product the store lists without a price (not in its catalogue) shows the caller's text.
  if (!product || product->metadata.localizedPriceString.empty()) return defaultPrice;
  return product->metadata.localizedPriceString;
}

// Only logs, whether initialised or not. Unconfirmed purchases do not depend on it, as the store
// hands them over again through ProcessPurchase.
void InAppManager::RestorePurchases() {
  if (!IsInitialized()) {
    engine::log::error("RestorePurchases FAIL. Not initialized.");
    return;
  }
  engine::log::error("RestorePurchases FAIL. Not supported on this platform.");
}

}  // namespace services
