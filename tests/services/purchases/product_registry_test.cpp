// The product registry: a grant by product id, and the answer for an id it does not know.
#include "services/purchases/product_registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"

namespace services {
namespace {

TEST(ProductRegistry, GrantsByIdAndRefusesAnUnknownId) {
  ProductRegistry registry;
  std::vector<std::string> granted;
  registry.Register("a", [&](const std::string& id) {
    granted.push_back(id);
    return true;
  });
  registry.Register("b", [](const std::string&) { return false; });
  engine::LogCapture logs;
  EXPECT_TRUE(registry.Grant("a"));
  EXPECT_FALSE(registry.Grant("b")) << "a grant that cannot be made yet";
  EXPECT_FALSE(registry.Grant("c"));
  EXPECT_TRUE(logs.contains("no grant for product 'c'"));
  EXPECT_EQ(granted, (std::vector<std::string>{"a"}));

  registry.Register("a", [](const std::string&) { return false; });
  EXPECT_FALSE(registry.Grant("a")) << "a registration replaces the earlier one";
  registry.Unregister("a");
  EXPECT_FALSE(registry.Has("a"));
  EXPECT_EQ(registry.ProductIds(), (std::vector<std::string>{"b"}));
}

}  // namespace
}  // namespace services
