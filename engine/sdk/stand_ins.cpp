/*
 * Builds the local services for a real run and registers each with the engine, then offers script
 * commands that answer an ad overlay or a purchase question. File paths come from the app's data
 * folder. The commands find their service through the engine at the moment they run, so they
 * report an error when it is absent or nothing is showing.
 */
#include "engine/sdk/stand_ins.h"

#include <memory>

#include "engine/app.h"
#include "engine/automation/script.h"
#include "engine/engine.h"
#include "engine/net/http.h"
#include "engine/resources.h"
#include "engine/sdk/ads.h"
#include "engine/sdk/analytics.h"
#include "engine/sdk/remote_config.h"
#include "engine/sdk/review.h"
#include "engine/sdk/store.h"

namespace engine::sdk {

void installStandIns(Engine& engine) {
  const std::string folder = engine.app().dataFolder;
  // Without a data folder this gives an empty path rather than one at the file system root; remote
  // config and the store take an empty path to mean no file.
  auto inFolder = [&](const char* name) { return folder.empty() ? std::string() : folder + "/" + name; };

  // Every stand-in below works on local files: nothing waits on a network, so answers come on
  // the next frame.
  AnalyticsSettings analytics;
  analytics.logFile = inFolder("analytics.jsonl");
  analytics.dependencyCheckSeconds = 0;
  engine.setService(std::make_shared<Analytics>(engine, analytics));

  RemoteConfigSettings remote;
  remote.valuesFile = inFolder("remote_config.json");
  remote.fetchSeconds = 0;
  engine.setService(std::make_shared<RemoteConfig>(engine, remote));

  AdSettings ads;
  ads.initializeSeconds = 0;
  ads.loadSeconds = 0;
  engine.setService(std::make_shared<AdMediation>(engine, ads));

  StoreSettings store;
  store.catalog = loadStoreCatalog(engine.resources(), "sdk/StoreProducts");
  store.pendingFile = inFolder("store/pending.json");
  // The key stays the same between runs, so receipts saved in pending.json by an earlier run still
  // match it.
  store.receiptKey = LocalReceiptSigner::loadOrCreateKey(inFolder("store/receipt-key"));
  engine.setService(std::make_shared<Store>(engine, std::move(store)));

  // Keeps the default answer delay of 0.2 seconds, unlike the zero delays set above.
  engine.setService(std::make_shared<ReviewService>(engine));

  // Registered under the interface type, so callers ask for net::HttpClient and need not know
  // about curl.
  engine.setService<net::HttpClient>(std::make_shared<net::CurlHttpClient>(MainThreadQueue::of(engine)));
  engine.setService(std::make_shared<net::Reachability>());
}

void registerStandInScriptCommands(Script& script) {
  // The first function checks the arguments and the second acts; an empty string means success in
  // both. The second reads a[0] without a size test, so it relies on the first having accepted the
  // arguments.
  script.registerCommand(
      "ad",
      [](const std::vector<std::string>& a) {
        return a.size() == 1 && (a[0] == "close" || a[0] == "click") ? std::string()
                                                                     : std::string("usage: ad close|click");
      },
      [](Script::Context& c, const std::vector<std::string>& a) {
        auto* ads = c.engine.service<AdMediation>();
        if (!ads || !ads->overlay()) return std::string("no ad is showing");
        if (a[0] == "close")
          ads->closeOverlay();
        else
          ads->clickOverlay();
        return std::string();
      });
  script.registerCommand(
      "purchase",
      [](const std::vector<std::string>& a) {
        return a.size() == 1 && (a[0] == "buy" || a[0] == "decline")
                   ? std::string()
                   : std::string("usage: purchase buy|decline");
      },
      [](Script::Context& c, const std::vector<std::string>& a) {
        auto* store = c.engine.service<Store>();
        if (!store || !store->confirmation()) return std::string("no purchase is waiting for an answer");
        // Buy leads to acceptance and delivery, decline to a Cancelled failure; either way the
        // store drops its timeout for the question.
        store->answerConfirmation(a[0] == "buy");
        return std::string();
      });
}

}  // namespace engine::sdk
