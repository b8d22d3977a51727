#pragma once
// Where the wallet reports its earn and spend events. Core owns the interface; the analytics
// facade of the services layer implements it and registers it as an engine service.
#include <string>

namespace core {

class CurrencyReporter {
 public:
  virtual ~CurrencyReporter() = default;
  /// Texts as the wallet passes them: item id ("coin", "stone_3", "hero_7"), amount in decimal,
  /// action (empty) and the caller's location.
  virtual void earnVirtualCurrency(const std::string& itemsID, const std::string& value,
                                   const std::string& action, const std::string& location) = 0;
  virtual void spendVirtualCurrency(const std::string& itemsID, const std::string& value,
                                    const std::string& action, const std::string& location) = 0;
};

}  // namespace core
