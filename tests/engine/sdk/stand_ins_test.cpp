#include "engine/sdk/stand_ins.h"

#include <gtest/gtest.h>

#include "engine/app.h"
#include "engine/automation/script.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "engine/net/http.h"
#include "engine/resources.h"
#include "engine/sdk/ads.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/remote_config.h"
#include "engine/sdk/review.h"
#include "engine/sdk/store.h"
#include "support/paths.h"

namespace {

using namespace engine::sdk;

// Answers Complete at once, so no purchase stays pending, and keeps only the product ids.
struct Buyer : StoreListener {
  void onInitialized() override {}
  void onInitializeFailed(InitializationFailureReason, const std::string&) override {}
  ProcessingResult processPurchase(const Purchase& p) override {
    bought.push_back(p.product.definition.id);
    return ProcessingResult::Complete;
  }
  void onPurchaseFailed(const Product& p, PurchaseFailureReason, const std::string&) override {
    failed.push_back(p.definition.id);
  }
  std::vector<std::string> bought, failed;
};

TEST(StandIns, InstalledAsServicesAndAnsweredFromAScript) {
  engine::Engine e;
  e.setApplication(std::make_shared<engine::Application>());  // no data folder: nothing on disk
  e.setResources(std::make_shared<engine::Resources>(test::sourceAssets()));
  installStandIns(e);
  ASSERT_TRUE(e.service<AdMediation>() && e.service<Analytics>() && e.service<RemoteConfig>() &&
              e.service<ReviewService>() && e.service<engine::net::HttpClient>() &&
              e.service<engine::net::Reachability>());
  Store* store = e.service<Store>();
  ASSERT_TRUE(store);

  Buyer buyer;
  StoreConfiguration config;
  config.addProduct("auraclash.gems.tier1");
  store->initialize(buyer, config);
  engine::FixedStepDriver driver(e);
  // Initialisation ends on a later frame, and a purchase started before that would fail.
  driver.runFrames(30);
  ASSERT_TRUE(store->isInitialized());
  store->initiatePurchase("auraclash.gems.tier1");

  engine::Script script;
  registerStandInScriptCommands(script);
  std::string error, output;
  // The purchase is already waiting when "purchase buy" runs; the 30 frames after it let it finish
  // and reach buyer.
  ASSERT_TRUE(script.parse("purchase buy\nframes 30\n", "buy.script", error)) << error;
  ASSERT_TRUE(script.run(e, driver, output, error)) << error;
  EXPECT_EQ(buyer.bought, (std::vector<std::string>{"auraclash.gems.tier1"}));

  engine::Script nothingShowing;
  registerStandInScriptCommands(nothingShowing);
  // Parsing succeeds because the command is known; the missing ad is noticed only when it runs.
  ASSERT_TRUE(nothingShowing.parse("ad close\n", "ad.script", error));
  EXPECT_FALSE(nothingShowing.run(e, driver, output, error));
  EXPECT_NE(error.find("no ad is showing"), std::string::npos);
}

}  // namespace
