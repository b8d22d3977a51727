/*
 * Registers the "ads" script command, which drives AdsManager from a script. One function checks
 * the arguments and a second executes them, both returning an empty text for success and a message
 * otherwise. Waiting is done by running frames until a condition holds or time runs out. The
 * latest rewarded request lives in a shared slot, so "ads answer" can pick up what "ads rewarded"
 * started.
 */
#include "services/script_commands.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/automation/script.h"
#include "engine/driver.h"
#include "engine/engine.h"
#include "services/ads/ads_manager.h"

namespace services {
namespace {

struct RewardedRequest {
  std::string location;
  std::optional<bool> answer;
};

/// Runs frames until done() holds or the seconds have passed; true when it held.
template <typename Done>
bool runUntil(engine::Script::Context& c, double seconds, Done done) {
  // Unscaled time keeps the limit running while the game's time scale is 0. The condition is
  // tested before the limit, so a wait of 0 seconds still succeeds if it already holds.
  const double until = c.engine.time().unscaledTime + seconds;
  while (!done()) {
    if (c.engine.time().unscaledTime >= until || c.engine.quitRequested()) return false;
    c.driver.runFrames(1);
  }
  return true;
}

const char* yesNo(bool b) {
  return b ? "yes" : "no";
}

}  // namespace

void registerScriptCommands(engine::Script& script) {
  using Args = std::vector<std::string>;
  // The latest rewarded request of this script; the ad's callback may outlive the command.
  auto last = std::make_shared<std::shared_ptr<RewardedRequest>>();
  script.registerCommand(
      "ads",
      [](const Args& a) -> std::string {
        const std::string usage = "usage: ads ready [SECONDS] | ads rewarded LOCATION | ads answer [SECONDS]";
        double s;
        if (a.empty()) return usage;
        if (a[0] == "rewarded") return a.size() == 2 ? "" : usage;
        if (a[0] == "ready" || a[0] == "answer")
          return a.size() == 1 || (a.size() == 2 && engine::parseSeconds(a[1], s)) ? "" : usage;
        return usage;
      },
      [last](engine::Script::Context& c, const Args& a) -> std::string {
        AdsManager* ads = AdsManager::Instance();
        if (!ads) return "no AdsManager is running";
        // Default limits: 30 seconds for an answer, 10 for loading; a given SECONDS, already
        // checked above, replaces them.
        double seconds = a[0] == "answer" ? 30 : 10;
        if (a.size() == 2 && a[0] != "rewarded") engine::parseSeconds(a[1], seconds);

        if (a[0] == "ready") {
          const bool ok = runUntil(c, seconds, [&] { return ads->HasInter() && ads->IsVideoReady(); });
          c.output += std::string("ads ready: interstitial ") + yesNo(ads->HasInter()) + ", rewarded " +
                      yesNo(ads->IsVideoReady()) + "\n";
          return ok ? "" : "the ads did not load in time";
        }
        if (a[0] == "rewarded") {
          // Each request gets its own record, which the callback keeps alive. A late answer to an
          // earlier request therefore lands in the old record and not in the latest one.
          auto request = std::make_shared<RewardedRequest>();
          request->location = a[1];
          *last = request;
          ads->ShowRewardBasedVideo(a[1], [request](bool ok) { request->answer = ok; });
          return "";
        }
        auto request = *last;
        if (!request) return "no rewarded video was asked for";
        // Waits for any answer, so a refused video (false) ends the wait as well.
        if (!runUntil(c, seconds, [&] { return request->answer.has_value(); }))
          return "the rewarded video '" + request->location + "' was not answered";
        c.output += "rewarded " + request->location + ": " + (*request->answer ? "true" : "false") + "\n";
        return "";
      });
}

}  // namespace services
