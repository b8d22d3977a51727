#pragma once
// In-app purchase stand-in: consumable products configured by id, prices from a catalogue
// asset, purchases with a unique transaction id and a signed receipt. Nothing is charged; in a
// real run the player confirms each purchase in an overlay (confirmation()).
//
// A purchase the store has accepted stays pending, kept in a file, until the game confirms it
// (processPurchase answering Complete, or confirmPendingPurchase later), and every pending
// purchase is handed over again at the next initialise: a grant is never lost because the
// game stopped between the payment and the grant.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/main_thread.h"
#include "engine/sdk/receipt.h"

namespace engine {
class Engine;
class Resources;
}  // namespace engine

namespace engine::sdk {

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
  std::string id;
  std::string storeSpecificId;  ///< the same as id in the local store
  ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
  std::string localizedPriceString;  ///< "$0.99"
  std::string localizedTitle;
  std::string localizedDescription;
  std::string isoCurrencyCode;
  double localizedPrice = 0;
};

struct Product {
  ProductDefinition definition;
  ProductMetadata metadata;
  bool availableToPurchase = false;
};

struct Purchase {
  Product product;
  std::string transactionId;
  std::string receipt;
  std::int64_t purchaseTimeUnixMillis = 0;
};

enum class InitializationFailureReason { StoreUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
  StoreUnavailable,
  PurchaseInProgress,
  ProductUnavailable,
  InvalidReceipt,
  Cancelled,
  PaymentDeclined,
  DuplicateTransaction,
  Unknown
};
const char* initializationFailureName(InitializationFailureReason reason);
const char* purchaseFailureName(PurchaseFailureReason reason);

/// Complete: the game has granted the purchase. Pending: it will confirm later.
enum class ProcessingResult { Complete, Pending };

class StoreConfiguration {
 public:
  void addProduct(std::string id, ProductType type = ProductType::Consumable);
  const std::vector<ProductDefinition>& products() const { return products_; }

 private:
  std::vector<ProductDefinition> products_;
};

/// The store calls these on the main thread, on a later frame than the call that caused them.
class StoreListener {
 public:
  virtual ~StoreListener() = default;
  virtual void onInitialized() = 0;
  virtual void onInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
  virtual ProcessingResult processPurchase(const Purchase& purchase) = 0;
  virtual void onPurchaseFailed(const Product& product, PurchaseFailureReason reason,
                                const std::string& description) = 0;
};

/// One product of the catalogue asset.
struct CatalogProduct {
  std::string id;
  std::string title;
  std::string description;
  double price = 0;
  std::string priceText;  ///< as the store shows it, currency included
  bool available = true;
};

struct StoreCatalog {
  std::string currency = "USD";
  std::vector<CatalogProduct> products;
};
/// Reads {"currency": "USD", "products": [{"id", "title", "description", "price", "priceText",
/// "available"}]}; false with the reasons when an entry is unusable (empty or repeated id, no
/// price text, negative price). Usable entries are kept either way.
bool parseStoreCatalog(const Json& json, StoreCatalog& out, std::vector<std::string>& errors);
/// The catalogue asset at path ("sdk/StoreProducts"); empty (with a warning) when it is missing.
StoreCatalog loadStoreCatalog(Resources& resources, const std::string& path);

struct InitializeOutcome {
  bool success = true;
  InitializationFailureReason reason = InitializationFailureReason::StoreUnavailable;
  std::string message;
  double delaySeconds = 0.3;
};

/// A scripted answer to the next purchase; it skips the confirmation overlay.
struct PurchaseOutcome {
  bool success = true;
  PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
  std::string description;
  double delaySeconds = 0.3;
};

struct StoreSettings {
  StoreCatalog catalog;
  std::string pendingFile;  ///< where accepted, unconfirmed purchases are kept; empty: memory only
  std::string receiptKey;   ///< the signing key; empty: a key for this run only
  double initializeSeconds = 0.3;
  double purchaseSeconds = 0.3;  ///< from the player's answer to the purchase callback
  bool confirmInOverlay = true;
  double confirmSeconds = 4;  ///< an unanswered confirmation resolves by itself after this
  bool acceptWhenUnanswered = true;
};

/// What the window draws while a purchase waits for the player.
struct PurchaseConfirmation {
  std::string productId;
  std::string title;
  std::string priceText;
  double durationSeconds = 0;
  double secondsLeft = 0;
};

class Store {
 public:
  Store(Engine& engine, StoreSettings settings);

  /// The listener must stay alive until removeListener() or the store goes.
  void initialize(StoreListener& listener, const StoreConfiguration& configuration);
  void removeListener() { listener_ = nullptr; }
  bool isInitialized() const { return initialized_; }

  /// A configured product, or null (also before initialisation).
  const Product* product(const std::string& id) const;
  const std::vector<Product>& products() const { return products_; }

  void initiatePurchase(const std::string& productId);
  /// The game has granted it: the purchase is no longer pending. False when it is not pending.
  bool confirmPendingPurchase(const std::string& transactionId);
  const std::vector<Purchase>& pendingPurchases() const { return pending_; }
  const ReceiptVerifier& receiptVerifier() const { return signer_; }

  // --- the confirmation overlay ------------------------------------------------------------
  std::optional<PurchaseConfirmation> confirmation() const;
  void answerConfirmation(bool buy);

  // --- scripting ---------------------------------------------------------------------------
  void queueInitialize(InitializeOutcome outcome) { initOutcomes_.push_back(std::move(outcome)); }
  void queuePurchase(PurchaseOutcome outcome) { purchaseOutcomes_.push_back(std::move(outcome)); }

 private:
  struct Asking {
    std::string productId;
    double endsAt = 0;
    MainThreadQueue::Ticket end = 0;
  };
  Product stubProduct(const std::string& id) const;
  void fail(const std::string& productId, PurchaseFailureReason reason, const std::string& description,
            double delay);
  void accept(const std::string& productId, double delay);
  void deliver(const std::string& transactionId);
  void finishAsking(bool buy);
  void loadPending();
  void savePending();

  Engine& engine_;
  StoreSettings settings_;
  PostScope post_;
  LocalReceiptSigner signer_;
  StoreListener* listener_ = nullptr;
  bool initialized_ = false;
  bool initializing_ = false;
  bool purchasing_ = false;
  std::vector<Product> products_;
  std::vector<Purchase> pending_;
  std::int64_t nextSequence_ = 1;
  std::optional<Asking> asking_;
  std::deque<InitializeOutcome> initOutcomes_;
  std::deque<PurchaseOutcome> purchaseOutcomes_;
};

}  // namespace engine::sdk
