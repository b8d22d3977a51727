#pragma once
// The single door to the store's in-app purchases: registers the game's consumable products,
// tells the shop screens their localized prices, buys on request and answers once the app has
// focus again, so a reward dialog opens over the game and not behind the store's screen.
//
// Every request is answered exactly once (false when it cannot start). A purchase is granted
// only after its receipt verifies, its product is the one asked for and its transaction has
// not been granted before (kept in the preferences); the store is told it is done only after
// the grant is durable, so a purchase the game stopped before granting comes back at the next
// start and is granted then, through the grant handler.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/util/singleton.h"
#include "engine/json.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/sdk/store.h"

namespace services {

class InAppManager : public core::FoundSingletonMono<InAppManager> {
 public:
  using PurchaseCallback = std::function<void(bool)>;
  /// Grants a product bought earlier whose answer reached no caller (the game stopped first).
  /// True when granted; false leaves the purchase with the store for a later handler.
  using GrantHandler = std::function<bool(const std::string& productId)>;

  /// Prefix of the preference integers marking a transaction id as granted.
  static constexpr const char* kGrantedPrefix = "iap.granted.";
  /// How often the answer waits for focus, in real seconds (also while the game is paused).
  static constexpr double kFocusPollSeconds = 0.1;

  InAppManager();
  ~InAppManager() override;

  // --- settings of the scene object -----------------------------------------------------
  /// The product ids registered as consumables, in this order.
  std::vector<std::string> ListSkuCurrent;
  /// Where ListSkuCurrent is read from when the scene object sets none.
  std::string productListAsset = "services/InAppProducts";

  /// Reads {"products": ["id", ...]}; unusable entries (not a text, empty, listed twice) are
  /// skipped and their reasons added to errors.
  static std::vector<std::string> parseProductList(const engine::Json& json,
                                                   std::vector<std::string>& errors);

  // --- state ------------------------------------------------------------------------------
  /// The product id of the latest request.
  std::string sku_current;

  /// The store has reported its initialisation.
  bool IsInitialized() const;
  /// Answers callback exactly once: true only for a verified, granted purchase of productId.
  void PurchaseProduct(const std::string& productId, PurchaseCallback callback);
  /// The store's localized price text, else defaultPrice (the caller's own text).
  std::string GetPrice(const std::string& productId, const std::string& defaultPrice) const;
  /// Only the store of one platform restores; here it is a log line.
  void RestorePurchases();

  /// Where purchases without a waiting caller are granted; those already waiting go at once.
  void SetGrantHandler(GrantHandler handler);
  /// A verifier other than the store's own (a real store's signature check). Must outlive this.
  void SetReceiptVerifier(const engine::sdk::ReceiptVerifier* verifier) { verifier_ = verifier; }
  /// Verified purchases waiting for a grant handler.
  size_t unclaimedPurchases() const { return unclaimed_.size(); }
  /// The transaction has been granted (durably).
  bool wasGranted(const std::string& transactionId) const;

  void onStarted() override;
  void onDestroyed() override;
  void onFocusChanged(bool hasFocus) override { hasFocus_ = hasFocus; }

 private:
  class Listener;
  struct Request {
    std::uint64_t id = 0;
    std::string productId;
    PurchaseCallback callback;
    bool atStore = false;  ///< started with the store and not answered by it yet
    bool success = false;
    std::optional<engine::sdk::Purchase> purchase;  ///< verified, granted when answered
  };

  engine::sdk::Store* store() const;
  bool inEditor() const;
  void OnInitialized();
  void OnInitializeFailed(engine::sdk::InitializationFailureReason reason);
  engine::sdk::ProcessingResult ProcessPurchase(const engine::sdk::Purchase& purchase);
  void OnPurchaseFailed(const engine::sdk::Product& product, engine::sdk::PurchaseFailureReason reason,
                        const std::string& description);
  /// Why the purchase cannot be granted; empty when it can.
  std::string refusal(const engine::sdk::Purchase& purchase) const;
  bool held(const std::string& transactionId) const;
  Request* requestAtStore();
  void refuse(Request request);
  engine::Routine answerWhenFocused(std::uint64_t request, bool nextFrameFirst);
  void answer(std::uint64_t request);
  /// Marks, counts and grants (grant is the caller's callback or the grant handler), makes it
  /// durable, then confirms it with the store. False when the grant was not made.
  bool grant(const engine::sdk::Purchase& purchase, const std::function<bool()>& give);
  void grantUnclaimed();

  std::unique_ptr<Listener> listener_;
  engine::sdk::Store* listeningTo_ = nullptr;
  const engine::sdk::ReceiptVerifier* verifier_ = nullptr;
  bool initialized_ = false;
  bool hasFocus_ = true;
  std::uint64_t nextRequest_ = 0;
  std::vector<Request> requests_;
  std::vector<engine::sdk::Purchase> unclaimed_;
  GrantHandler grantHandler_;
};

}  // namespace services
