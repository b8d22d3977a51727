/*
 * Looks up a product's grant function by id in one map, and gives the purchase manager a handler
 * that answers with that function's own result, or false when there is none.
 */
#include "services/purchases/product_registry.h"

#include "engine/log.h"
#include "services/purchases/in_app_manager.h"

namespace services {

ProductRegistry& ProductRegistry::global() {
  static ProductRegistry registry;
  return registry;
}

void ProductRegistry::Register(const std::string& productId, GrantFn grant) {
  grants_[productId] = std::move(grant);
}

void ProductRegistry::Unregister(const std::string& productId) {
  grants_.erase(productId);
}

bool ProductRegistry::Has(const std::string& productId) const {
  return grants_.count(productId) != 0;
}

std::vector<std::string> ProductRegistry::ProductIds() const {
  std::vector<std::string> ids;
  for (const auto& [id, grant] : grants_) ids.push_back(id);
  return ids;
}

bool ProductRegistry::Grant(const std::string& productId) const {
  auto it = grants_.find(productId);
  // An id registered with an empty function is refused like an unknown one, since calling an empty
  // std::function throws.
  if (it == grants_.end() || !it->second) {
    engine::log::error("[ProductRegistry] no grant for product '" + productId + "'; the store keeps it");
    return false;
  }
  return it->second(productId);
}

void ProductRegistry::InstallOn(InAppManager& manager) const {
  // The lambda holds a pointer to this table, which must outlive the handler; products registered
  // later are found too, as the lookup runs per call.
  manager.SetGrantHandler([this](const std::string& productId) { return Grant(productId); });
}

}  // namespace services
