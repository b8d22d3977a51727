#pragma once
// One table from a store product id to the code that grants it. The game installs it as the
// purchase facade's grant handler (InAppManager::SetGrantHandler) once the saved game is loaded,
// so a purchase the game stopped before granting is granted at the next start, once, by the
// same code that grants it while its buyer waits. A grant needs only the product id.
//
// Each feature registers its products from its layer's install function:
//   services::ProductRegistry::global().Register("auraclash.piggy.rank1",
//                                                [](const std::string& id) { return GrantJar(id); });
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace services {

class InAppManager;

class ProductRegistry {
 public:
  /// Grants the product. True when granted; the purchase facade makes the grant durable together
  /// with its mark of the transaction. False leaves the purchase with the store for later.
  using GrantFn = std::function<bool(const std::string& productId)>;

  /// The process-wide table.
  static ProductRegistry& global();

  /// Registers, or replaces, the grant of a product.
  void Register(const std::string& productId, GrantFn grant);
  void Unregister(const std::string& productId);
  bool Has(const std::string& productId) const;
  std::vector<std::string> ProductIds() const;

  /// The registered grant's answer; false (with a log line) for an unknown id, which the store
  /// then keeps.
  bool Grant(const std::string& productId) const;

  /// Makes this table the manager's grant handler; purchases waiting there are granted now.
  void InstallOn(InAppManager& manager) const;

 private:
  std::map<std::string, GrantFn> grants_;
};

}  // namespace services
