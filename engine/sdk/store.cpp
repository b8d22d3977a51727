/*
 * Simulates a shop, from catalogue to delivered and confirmed purchase. Initialization joins the
 * configured products with the catalogue, after which a purchase may pass through an on-screen
 * question before it is accepted. Accepting signs a receipt and saves the purchase in the pending
 * list; delivery hands it to the listener, and it leaves the list only on confirmation. Purchases
 * still pending at the next start are delivered again, so listeners must cope with repeats. One
 * flag, purchasing_, lets a single purchase run at a time.
 */
#include "engine/sdk/store.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine::sdk {

const char* initializationFailureName(InitializationFailureReason reason) {
  switch (reason) {
    case InitializationFailureReason::StoreUnavailable:
      return "StoreUnavailable";
    case InitializationFailureReason::NoProductsAvailable:
      return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown:
      return "AppNotKnown";
  }
  // Reached only by a value outside the enumeration, such as one cast from an integer.
  return "Unknown";
}

const char* purchaseFailureName(PurchaseFailureReason reason) {
  switch (reason) {
    case PurchaseFailureReason::StoreUnavailable:
      return "StoreUnavailable";
    case PurchaseFailureReason::PurchaseInProgress:
      return "PurchaseInProgress";
    case PurchaseFailureReason::ProductUnavailable:
      return "ProductUnavailable";
    case PurchaseFailureReason::InvalidReceipt:
      return "InvalidReceipt";
    case PurchaseFailureReason::Cancelled:
      return "Cancelled";
    case PurchaseFailureReason::PaymentDeclined:
      return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction:
      return "DuplicateTransaction";
    case PurchaseFailureReason::Unknown:
      return "Unknown";
  }
  return "Unknown";
}

// The first registration of an id wins; a repeat is ignored even if its type differs.
void StoreConfiguration::addProduct(std::string id, ProductType type) {
  for (const auto& p : products_)
    if (p.id == id) return;
  products_.push_back({id, id, type});
}

// Bad entries are reported and left out while good ones are kept, so out is usable even when this
// returns false. The result tests the whole errors list, so callers must pass it in empty.
bool parseStoreCatalog(const Json& json, StoreCatalog& out, std::vector<std::string>& errors) {
  out = {};
  if (!json.is_object()) {
    errors.push_back("the catalogue is not a JSON object");
    return false;
  }
  readField(json, "currency", out.currency);
  auto list = json.find("products");
  if (list == json.end() || !list->is_array()) {
    errors.push_back("\"products\" is not a list");
    return false;
  }
  std::set<std::string> seen;
  size_t index = 0;
  for (const auto& entry : *list) {
    CatalogProduct p;
    readField(entry, "id", p.id);
    readField(entry, "title", p.title);
    readField(entry, "description", p.description);
    readField(entry, "price", p.price);
    readField(entry, "priceText", p.priceText);
    readField(entry, "available", p.available);
    std::string where = "products[" + std::to_string(index++) + "]";
    if (p.id.empty())
      errors.push_back(where + ": no id");
    else if (!seen.insert(p.id).second)
      errors.push_back(where + ": id \"" + p.id + "\" is listed twice");
    else if (p.priceText.empty())
      errors.push_back(where + " (" + p.id + "): no price text");
    else if (p.price < 0)
      errors.push_back(where + " (" + p.id + "): negative price");
    else
      out.products.push_back(std::move(p));
  }
  return errors.empty();
}

StoreCatalog loadStoreCatalog(Resources& resources, const std::string& path) {
  StoreCatalog catalog;
  auto json = resources.loadJson(path);
  if (!json) {
    log::warning("store: no product catalogue at " + path + "; nothing can be bought");
    return catalog;
  }
  std::vector<std::string> errors;
  // A false result is only logged; the entries that passed are still sold.
  if (!parseStoreCatalog(*json, catalog, errors))
    for (const auto& e : errors) log::warning("store: " + path + ": " + e);
  return catalog;
}

// signer_ reads settings_, not the moved-from parameter, so settings_ has to be declared ahead of
// it in the class: members are initialized in declaration order.
Store::Store(Engine& engine, StoreSettings settings)
    : engine_(engine),
      settings_(std::move(settings)),
      post_(MainThreadQueue::of(engine)),
      signer_(settings_.receiptKey.empty() ? LocalReceiptSigner::loadOrCreateKey("") : settings_.receiptKey) {
  loadPending();
}

// A repeated call only swaps the listener; once initialized, the new one gets no onInitialized.
// After a failure both flags are down, so calling again makes a fresh attempt.
void Store::initialize(StoreListener& listener, const StoreConfiguration& configuration) {
  listener_ = &listener;
  if (initialized_ || initializing_) return;
  initializing_ = true;
  InitializeOutcome outcome;
  outcome.delaySeconds = settings_.initializeSeconds;
  if (!initOutcomes_.empty()) {
    // A scripted outcome brings its own delay, replacing the configured one.
    outcome = initOutcomes_.front();
    initOutcomes_.pop_front();
  }
  std::vector<Product> products;
  for (const auto& def : configuration.products()) {
    Product p;
    p.definition = def;
    auto it = std::find_if(settings_.catalog.products.begin(), settings_.catalog.products.end(),
                           [&](const CatalogProduct& c) { return c.id == def.id; });
    if (it != settings_.catalog.products.end()) {
      p.availableToPurchase = it->available;
      p.metadata = {it->priceText, it->title, it->description, settings_.catalog.currency, it->price};
    }
    products.push_back(std::move(p));
  }
  // none_of is true for an empty list, so a configuration without products fails here too. A
  // scripted failure keeps its own reason.
  if (outcome.success && std::none_of(products.begin(), products.end(),
                                      [](const Product& p) { return p.availableToPurchase; })) {
    outcome.success = false;
    outcome.reason = InitializationFailureReason::NoProductsAvailable;
    outcome.message = "none of the configured products is sold";
  }
  post_.postAfter(outcome.delaySeconds, [this, outcome, products = std::move(products)]() mutable {
    initializing_ = false;
    if (!outcome.success) {
      if (listener_) listener_->onInitializeFailed(outcome.reason, outcome.message);
      return;
    }
    initialized_ = true;
    // Filled in before onInitialized, so the listener can already look up products from inside
    // that call.
    products_ = std::move(products);
    if (listener_) listener_->onInitialized();
    // Purchases accepted in an earlier run and never confirmed are handed over again.
    std::vector<std::string> again;
    // The ids are collected first because deliver can erase from pending_, which would break a
    // loop over it. Purchases of products not configured in this run are not delivered and stay
    // pending.
    for (const auto& p : pending_)
      if (product(p.product.definition.id)) again.push_back(p.transactionId);
    for (const auto& id : again) deliver(id);
  });
}

// The pointer leads into products_, which stays empty until initialization succeeds, so earlier
// lookups give nullptr.
const Product* Store::product(const std::string& id) const {
  for (const auto& p : products_)
    if (p.definition.id == id) return &p;
  return nullptr;
}

// Lets callbacks carry a product even for an unknown id: the id then fills both definition fields
// and the type is taken as Consumable.
Product Store::stubProduct(const std::string& id) const {
  if (const Product* p = product(id)) return *p;
  Product p;
  p.definition = {id, id, ProductType::Consumable};
  return p;
}

// Reports through the queue instead of calling the listener directly, and looks up listener and
// product only when the step runs. It leaves purchasing_ alone; lowering that is up to the caller.
void Store::fail(const std::string& productId, PurchaseFailureReason reason, const std::string& description,
                 double delay) {
  post_.postAfter(delay, [this, productId, reason, description] {
    if (listener_) listener_->onPurchaseFailed(stubProduct(productId), reason, description);
  });
}

void Store::initiatePurchase(const std::string& productId) {
  if (!initialized_)
    return fail(productId, PurchaseFailureReason::StoreUnavailable, "the store is not initialised", 0);
  const Product* p = product(productId);
  if (!p || !p->availableToPurchase)
    return fail(productId, PurchaseFailureReason::ProductUnavailable, "the product is not sold", 0);
  if (purchasing_)
    return fail(productId, PurchaseFailureReason::PurchaseInProgress, "another purchase is running", 0);
  // Raised only after the checks, so a refused request does not disturb the purchase already
  // running. Each path below must lower it again.
  purchasing_ = true;
  if (!purchaseOutcomes_.empty()) {
    PurchaseOutcome o = purchaseOutcomes_.front();
    purchaseOutcomes_.pop_front();
    if (o.success) return accept(productId, o.delaySeconds);
    // Posted ahead of the failure report with the same delay; if the queue keeps posting order, a
    // listener that retries from onPurchaseFailed finds the flag down.
    post_.postAfter(o.delaySeconds, [this] { purchasing_ = false; });
    return fail(productId, o.reason, o.description, o.delaySeconds);
  }
  if (!settings_.confirmInOverlay) return accept(productId, settings_.purchaseSeconds);
  Asking a;
  a.productId = productId;
  a.endsAt = post_.now() + settings_.confirmSeconds;
  // When nobody answers in time, the setting decides between buying and declining. The handle is
  // kept so that an answer can cancel the timer.
  a.end = post_.postAfter(settings_.confirmSeconds, [this] { finishAsking(settings_.acceptWhenUnanswered); });
  asking_ = a;
}

std::optional<PurchaseConfirmation> Store::confirmation() const {
  if (!asking_) return std::nullopt;
  PurchaseConfirmation c;
  c.productId = asking_->productId;
  if (const Product* p = product(asking_->productId)) {
    c.title = p->metadata.localizedTitle;
    c.priceText = p->metadata.localizedPriceString;
  }
  c.durationSeconds = settings_.confirmSeconds;
  // Clamped because the timer may not have run yet at the deadline: an end at 15.0 read at 15.05
  // shows 0, not -0.05.
  c.secondsLeft = std::max(0.0, asking_->endsAt - post_.now());
  return c;
}

void Store::answerConfirmation(bool buy) {
  if (!asking_) return;
  // finishAsking checks only that some question is open, so a timer left running could answer the
  // question of a later purchase.
  post_.cancel(asking_->end);
  finishAsking(buy);
}

void Store::finishAsking(bool buy) {
  if (!asking_) return;
  // Copied before the reset destroys the string it comes from.
  std::string id = asking_->productId;
  asking_.reset();
  if (buy) return accept(id, settings_.purchaseSeconds);
  // A declined purchase frees the store at once, while its failure report still waits
  // purchaseSeconds. An accepted one holds the flag until delivery.
  purchasing_ = false;
  fail(id, PurchaseFailureReason::Cancelled, "the player declined", settings_.purchaseSeconds);
}

void Store::accept(const std::string& productId, double delay) {
  // Kept durably before anyone hears of it: from here on the purchase survives a stop.
  Purchase p;
  p.product = stubProduct(productId);
  p.purchaseTimeUnixMillis = engine_.clock().nowUnixMillis();
  // The sequence number separates purchases made in the same millisecond: time 1000 with sequence
  // 7 gives LS.1000.7. It is advanced before savePending runs, so the file holds the next unused
  // number and a restart carries on from there.
  p.transactionId = "LS." + std::to_string(p.purchaseTimeUnixMillis) + "." + std::to_string(nextSequence_++);
  p.receipt =
      signer_.sign({LocalReceiptSigner::kStoreName, p.transactionId, productId, p.purchaseTimeUnixMillis});
  pending_.push_back(p);
  savePending();
  post_.postAfter(delay, [this, id = p.transactionId] {
    // Lowered before delivery, so the listener can start the next purchase from inside
    // processPurchase.
    purchasing_ = false;
    deliver(id);
  });
}

void Store::deliver(const std::string& transactionId) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const Purchase& p) { return p.transactionId == transactionId; });
  // The purchase may have been confirmed during the delay. Without a listener it simply stays
  // pending.
  if (it == pending_.end() || !listener_) return;
  Purchase copy = *it;  // the listener may confirm (and so erase) it while processing
  // A purchase loaded from disk knows only its product id; this fills in the title and price from
  // the current products.
  copy.product = stubProduct(copy.product.definition.id);
  // Any other result leaves the purchase pending until confirmPendingPurchase is called. If the
  // listener already confirmed it during the call, the second confirmation finds nothing and
  // returns false.
  if (listener_->processPurchase(copy) == ProcessingResult::Complete) confirmPendingPurchase(transactionId);
}

// Returns false for an id that is unknown or already confirmed, and then leaves the file
// untouched.
bool Store::confirmPendingPurchase(const std::string& transactionId) {
  auto it = std::find_if(pending_.begin(), pending_.end(),
                         [&](const Purchase& p) { return p.transactionId == transactionId; });
  if (it == pending_.end()) return false;
  pending_.erase(it);
  savePending();
  return true;
}

void Store::loadPending() {
  const std::string& file = settings_.pendingFile;
  if (file.empty() || !std::filesystem::exists(file)) return;
  std::ifstream in(file);
  std::stringstream ss;
  ss << in.rdbuf();
  Json j = parseJson(ss.str());
  auto list = j.is_object() ? j.find("pending") : j.end();
  // Copying through rdbuf does not change the state of in, so !in catches a file that could not be
  // opened. Moving the file aside matters because the next savePending would otherwise replace it.
  if (!in || list == j.end() || !list->is_array()) {
    // Never destroyed: the unreadable file is kept aside for whoever repairs it.
    std::string aside = file + ".unreadable-" + std::to_string(engine_.clock().nowUnixMillis());
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    log::error("store: pending purchases in " + file + " are unreadable; kept as " + aside);
    return;
  }
  readField(j, "nextSequence", nextSequence_);
  for (const auto& e : *list) {
    Purchase p;
    std::string productId;
    readField(e, "transactionId", p.transactionId);
    readField(e, "productId", productId);
    readField(e, "receipt", p.receipt);
    readField(e, "purchaseTimeMillis", p.purchaseTimeUnixMillis);
    if (p.transactionId.empty() || productId.empty()) {
      log::warning("store: skipping a pending purchase without an id in " + file);
      continue;
    }
    // Runs from the constructor, before any product is known, so the id stands in for the full
    // definition until deliver looks it up.
    p.product.definition = {productId, productId, ProductType::Consumable};
    pending_.push_back(std::move(p));
  }
}

// Rewrites the complete list each time. A failure is only logged, and the purchase carries on in
// memory.
void Store::savePending() {
  const std::string& file = settings_.pendingFile;
  if (file.empty()) return;
  OrderedJson j;
  j["nextSequence"] = nextSequence_;
  j["pending"] = OrderedJson::array();
  for (const auto& p : pending_) {
    OrderedJson e;
    e["transactionId"] = p.transactionId;
    e["productId"] = p.product.definition.id;
    e["receipt"] = p.receipt;
    e["purchaseTimeMillis"] = p.purchaseTimeUnixMillis;
    j["pending"].push_back(std::move(e));
  }
  std::string text = j.dump(2);
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
  // Written beside and renamed over, so a stop mid-write leaves the old list, not half a list.
  std::string temp = file + ".tmp";
  std::FILE* f = std::fopen(temp.c_str(), "wb");
  // fflush hands the C buffer to the system and fsync pushes it to disk. Both must succeed before
  // the rename, or the final name could point at contents not yet stored.
  bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
            ::fsync(fileno(f)) == 0;
  // fclose stands first so that the file is closed even when writing has failed; its own error
  // counts too.
  if (f) ok = std::fclose(f) == 0 && ok;
  // rename sets ec afresh, so an earlier create_directories error does not count once the write
  // has succeeded.
  if (ok) std::filesystem::rename(temp, file, ec);
  if (!ok || ec) log::error("store: cannot keep the pending purchases in " + file);
}

}  // namespace engine::sdk
