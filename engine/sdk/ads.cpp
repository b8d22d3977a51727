/*
 * Plays the part of an ad network: a call posts steps to the main-thread queue, and deliver()
 * later turns each step into flag changes and an event. loadAd() and showAd() first use up a
 * queued script for their format and fall back to the built-in behaviour when none is left. The
 * built-in show fills showing_, the single overlay slot for both formats, until endShow() clears
 * it. A built-in load needs initialize() to have finished, and a built-in show needs the unit's
 * ready flag.
 */
#include "engine/sdk/ads.h"

#include <algorithm>

#include "engine/log.h"

namespace engine::sdk {

const char* adFormatName(AdFormat format) {
  return format == AdFormat::Rewarded ? "REWARDED" : "INTER";
}

const char* adErrorName(int code) {
  switch (code) {
    case AdErrorCode::NotInitialized:
      return "NotInitialized";
    case AdErrorCode::AlreadyShowing:
      return "AlreadyShowing";
    case AdErrorCode::NotReady:
      return "NotReady";
    case AdErrorCode::NoNetwork:
      return "NoNetwork";
    case AdErrorCode::NoFill:
      return "NoFill";
    default:
      return "Unspecified";
  }
}

AdMediation::AdMediation(Engine& engine, AdSettings settings)
    : settings_(std::move(settings)), post_(MainThreadQueue::of(engine)) {}

void AdMediation::initialize() {
  // Logged before the early return, so repeated calls count too. The format is a filler that
  // callCount() ignores for this kind.
  calls_.push_back({AdCall::Kind::Initialize, AdFormat::Interstitial, "", ""});
  if (initialized_ || initializing_) return;
  initializing_ = true;
  post_.postAfter(settings_.initializeSeconds, [this] {
    // Both flags are settled before the event goes out, so a handler can call loadAd() at once.
    initializing_ = false;
    initialized_ = true;
    initialized.raise();
  });
}

AdInfo AdMediation::info(AdFormat f, const std::string& id, const std::string& placement) const {
  return {id, adFormatName(f), settings_.networkName, placement, settings_.revenuePerImpression};
}

void AdMediation::loadAd(AdFormat f, const std::string& id) {
  calls_.push_back({AdCall::Kind::Load, f, id, ""});
  auto& scripts = unit(f);
  if (!scripts.loads.empty()) {
    AdScript script = std::move(scripts.loads.front());
    scripts.loads.pop_front();
    run(f, id, "", script);
    return;
  }
  if (!initialized_) {
    run(f, id, "", {{AdStep::LoadFailed, 0, AdErrorCode::NotInitialized}});
    return;
  }
  UnitState& s = state(f, id);
  if (s.loading || s.ready) return;  // one ad per unit
  s.loading = true;
  run(f, id, "", {{AdStep::Loaded, settings_.loadSeconds}});
}

bool AdMediation::isAdReady(AdFormat f, const std::string& id) {
  auto& answers = unit(f).readyAnswers;
  if (!answers.empty()) {
    bool a = answers.front();
    answers.pop_front();
    return a;
  }
  auto it = states_.find({f, id});
  return it != states_.end() && it->second.ready;
}

void AdMediation::queueReadyAnswers(AdFormat f, std::vector<bool> answers) {
  auto& q = unit(f).readyAnswers;
  q.insert(q.end(), answers.begin(), answers.end());
}

void AdMediation::showAd(AdFormat f, const std::string& id, const std::string& placement) {
  calls_.push_back({AdCall::Kind::Show, f, id, placement});
  UnitState& s = state(f, id);
  auto& scripts = unit(f);
  if (!scripts.shows.empty()) {
    s.ready = false;  // a show takes the loaded ad, whatever becomes of it
    AdScript script = std::move(scripts.shows.front());
    scripts.shows.pop_front();
    run(f, id, placement, script);
    return;
  }
  // One overlay serves both formats, so a rewarded ad also blocks an interstitial. The refused
  // unit keeps its ready flag.
  if (showing_) {
    run(f, id, placement, {{AdStep::DisplayFailed, 0, AdErrorCode::AlreadyShowing}});
    return;
  }
  if (!s.ready) {
    run(f, id, placement, {{AdStep::DisplayFailed, 0, AdErrorCode::NotReady}});
    return;
  }
  s.ready = false;
  s.showing = true;
  Showing show;
  show.overlay.format = f;
  show.overlay.adUnitId = id;
  show.overlay.placement = placement;
  if (!settings_.houseAds.empty()) {
    // Takes turns: with two house ads the shows use index 0, 1, 0 and so on.
    const HouseAd& ad = settings_.houseAds[nextHouseAd_++ % settings_.houseAds.size()];
    show.overlay.title = ad.title;
    show.overlay.body = ad.body;
  }
  show.overlay.durationSeconds = settings_.showSeconds;
  show.endsAt = post_.now() + settings_.showSeconds;
  run(f, id, placement, {{AdStep::Displayed}, {AdStep::RevenuePaid}});  // posted first: they come first
  show.end = post_.postAfter(settings_.showSeconds, [this] { endShow(true); });
  showing_ = std::move(show);
}

std::optional<AdOverlay> AdMediation::overlay() const {
  if (!showing_) return std::nullopt;
  AdOverlay o = showing_->overlay;
  // Worked out on each call: with 5 seconds to show, asking 2 seconds in gives 3. The clamp covers
  // the time between endsAt and the queue running endShow().
  o.secondsLeft = std::max(0.0, showing_->endsAt - post_.now());
  return o;
}

void AdMediation::closeOverlay() {
  if (!showing_) return;
  // The timed end must go, or it would still fire and could cut short a later show. showing_ stays
  // set until the posted end runs, so a built-in show asked for in between fails with
  // AlreadyShowing.
  post_.cancel(showing_->end);
  showing_->end = post_.post([this] { endShow(false); });
}

// A click only posts its event; the overlay stays up and its end stays scheduled.
void AdMediation::clickOverlay() {
  if (!showing_) return;
  const AdOverlay& o = showing_->overlay;
  run(o.format, o.adUnitId, o.placement, {{AdStep::Clicked}});
}

void AdMediation::endShow(bool watchedToTheEnd) {
  if (!showing_) return;
  // Copied and cleared before any event, so a handler can start the next show and deliver() does
  // not read a destroyed overlay.
  AdOverlay o = showing_->overlay;
  showing_.reset();
  if (watchedToTheEnd && o.format == AdFormat::Rewarded)
    deliver(o.format, o.adUnitId, o.placement, {AdStep::RewardReceived});
  deliver(o.format, o.adUnitId, o.placement, {AdStep::Hidden});
}

void AdMediation::run(AdFormat f, const std::string& id, const std::string& placement,
                      const AdScript& script) {
  double at = 0;
  for (const AdScriptStep& step : script) {
    // Delays add up, and a negative one counts as 0: delays of 1, 2 and -1 post at 1, 3 and 3
    // seconds. The closure copies the step and strings because the script may be gone by then.
    at += std::max(0.0, step.delaySeconds);
    post_.postAfter(at, [this, f, id, placement, step] { deliver(f, id, placement, step); });
  }
}

void AdMediation::deliver(AdFormat f, const std::string& id, const std::string& placement,
                          const AdScriptStep& step) {
  AdUnitEvents& ev = events(f);
  AdInfo i = info(f, id, placement);
  UnitState& s = state(f, id);
  switch (step.step) {
    case AdStep::Loaded:
      s.loading = false;
      s.ready = true;
      ev.loaded.raise(i);
      break;
    case AdStep::LoadFailed:
      // Cleared before the event, so a handler can retry with loadAd() without being turned away
      // by the loading check.
      s.loading = false;
      ev.loadFailed.raise(
          id, AdError{step.errorCode, std::string("load failed: ") + adErrorName(step.errorCode)});
      break;
    case AdStep::Displayed:
      s.showing = true;
      ev.displayed.raise(i);
      break;
    case AdStep::DisplayFailed:
      s.showing = false;
      ev.displayFailed.raise(
          AdError{step.errorCode, std::string("display failed: ") + adErrorName(step.errorCode)}, i);
      break;
    case AdStep::Clicked:
      ev.clicked.raise(i);
      break;
    case AdStep::RevenuePaid:
      ev.revenuePaid.raise(i);
      break;
    case AdStep::RewardReceived:
      ev.rewardReceived.raise(settings_.reward, i);
      break;
    case AdStep::Hidden:
      s.showing = false;
      ev.hidden.raise(i);
      break;
  }
}

int AdMediation::callCount(AdCall::Kind kind, AdFormat format) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const AdCall& c) {
    return c.kind == kind && (kind == AdCall::Kind::Initialize || c.format == format);
  }));
}

}  // namespace engine::sdk
