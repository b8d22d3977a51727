/*
 * Loads a country table and a pool of made-up player names from two JSON text assets, then answers
 * flag requests and random draws from them. Both loads have to run first, since until then the
 * maps are empty and the getters return nothing. A flag sprite is checked against the assets only
 * when it is first asked for, and the result stays in its record. Apart from that, a routine asks
 * a web service for the device's country and calls back only when a usable two-letter code
 * arrives.
 */
#include "modes/leaderboard/flag_manager.h"

#include <unordered_set>

#include "core/util/collection_util.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/net/http.h"
#include "engine/resources.h"

namespace modes {

namespace {

/// The JSON array of a text asset; empty (with a warning) when it is missing or not an array.
engine::Json readArrayAsset(const char* path) {
  engine::Engine* e = engine::Engine::current();
  const auto text = e ? e->resources().loadText(path) : nullptr;
  if (!text) {
    engine::log::warning(std::string("[FlagManager] no text asset ") + path);
    // Both failures give an empty array instead of an error value, so the loaders' loops simply
    // run zero times.
    return engine::Json::array();
  }
  engine::Json j = engine::parseJson(*text);
  if (!j.is_array()) {
    engine::log::warning(std::string("[FlagManager] the text asset ") + path + " is not a JSON array");
    return engine::Json::array();
  }
  return j;
}

std::string stringMember(const engine::Json& j, const char* key) {
  // A value that is not an object starts at end() and fails the test below, so a missing key, a
  // number and a malformed record all read as an empty string.
  const auto it = j.is_object() ? j.find(key) : j.end();
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

const std::string& DataFlag::flag() {
  if (!looked_) {
    // Set before the check, so a missing picture is remembered too and its warning is logged once
    // per record.
    looked_ = true;
    const std::string sprite = FlagManager::kFlagFolder + countryCode;
    engine::Engine* e = engine::Engine::current();
    // The asset path has a "sprites/" prefix that the kept name lacks: for "us" the check is on
    // "sprites/Flags/us" and the result is "Flags/us".
    if (e && e->resources().exists("sprites/" + sprite))
      flag_ = sprite;
    else
      engine::log::warning("[FlagManager] no flag picture for " + countryCode);
  }
  return flag_;
}

void FlagManager::onCreated() {
  // The leaderboard lives for the whole run, and so does its country side.
  if (!object().parent()) object().keepAcrossLoads();
}

void FlagManager::LoadFlagData() {
  for (const auto& entry : readArrayAsset(kFlagAsset)) {
    // Lower-cased before the check and the lookup, so "US" and "us" count as the same country.
    CodeInfo info{stringMember(entry, "name"), LowerAscii(stringMember(entry, "code"))};
    if (!IsCountryCode(info.code)) {
      engine::log::warning("[FlagManager] a country without a two-letter code is skipped: " + info.name);
      continue;
    }
    // Loading again leaves existing records in place, along with the picture checks they have
    // already made.
    if (cachedFlags.count(info.code)) continue;
    DataFlag flag;
    flag.countryCode = info.code;
    flag.countryName = info.name;
    cachedFlags.emplace(info.code, std::move(flag));
  }
}

void FlagManager::LoadFakeUser() {
  // Cleared first so that a second load does not double the pool. Records still held elsewhere,
  // such as on the board, live on through their shared pointers.
  cachedFakeUsers.clear();
  for (const auto& entry : readArrayAsset(kFakeUserAsset)) {
    auto info =
        std::make_shared<PlayerInfo>(PlayerData{stringMember(entry, "name"), stringMember(entry, "code")});
    // Tests the name of the built record, not the raw asset text.
    if (info->name.empty()) continue;
    cachedFakeUsers.push_back(std::move(info));
  }
}

void FlagManager::Init() {
  LoadFlagData();
  LoadFakeUser();
}

std::vector<std::shared_ptr<PlayerInfo>> FlagManager::GetFakeUser(int count) const {
  return core::CollectionUtil::GetRandom(cachedFakeUsers, count);
}

std::vector<std::shared_ptr<PlayerInfo>> FlagManager::GetNewFakeUser(
    const std::vector<std::shared_ptr<PlayerInfo>>& fakeUser, int count) const {
  // Records are compared by address, not by name, so a different record with the same name still
  // counts as free.
  const std::unordered_set<const PlayerInfo*> taken = [&] {
    std::unordered_set<const PlayerInfo*> s;
    for (const auto& p : fakeUser) s.insert(p.get());
    return s;
  }();
  std::vector<std::shared_ptr<PlayerInfo>> free;
  for (const auto& p : cachedFakeUsers)
    if (!taken.count(p.get())) free.push_back(p);
  return core::CollectionUtil::GetRandom(free, count);
}

std::string FlagManager::GetCountryFlag(const std::string& countryCode) {
  // The match is exact and the keys are lower-case, so "us" can be found but "US" gives an empty
  // string.
  const auto it = cachedFlags.find(countryCode);
  return it == cachedFlags.end() ? std::string() : it->second.flag();
}

bool FlagManager::IsNetworkAvailable() {
  engine::Engine* e = engine::Engine::current();
  const auto* reach = e ? e->service<engine::net::Reachability>() : nullptr;
  // Without an engine or a reachability service the network counts as available, and the request
  // itself then shows whether it works.
  return !reach || reach->internetReachable();
}

engine::RoutineHandle FlagManager::GetMyCountryFlag(std::function<void(const std::string&)> onComplete) {
  return startRoutine(IE_GetMyCountryFlag(std::move(onComplete)));
}

std::optional<std::string> FlagManager::CountryOfReply(std::string_view body) {
  // Checked before parsing, so an oversized body costs no parsing work; exactly 16384 bytes is
  // still read.
  if (body.size() > kMaxReplyBytes) return std::nullopt;
  const engine::Json j = engine::parseJson(body);
  // {"country":"US"} gives "us", while "USA", a number or a missing member gives no value.
  const std::string country = LowerAscii(stringMember(j, "country"));
  if (!IsCountryCode(country)) return std::nullopt;
  return country;
}

engine::Routine FlagManager::IE_GetMyCountryFlag(std::function<void(const std::string&)> onComplete) {
  // None of the early exits calls onComplete, so a caller that needs to know when the look-up
  // ended has to watch the routine handle.
  if (!IsNetworkAvailable()) co_return;
  if (url.empty()) {
    engine::log::info("[FlagManager] no geolocation address is set; the country stays unknown");
    co_return;
  }
  std::string why;
  if (!engine::net::isAcceptableUrl(url, &why)) {
    engine::log::warning("[FlagManager] the geolocation address is refused: " + why);
    co_return;
  }
  auto* http = engine().service<engine::net::HttpClient>();
  if (!http) {
    engine::log::warning("[FlagManager] no HTTP client; the country stays unknown");
    co_return;
  }
  engine::log::info("GetCountryCode START");
  const std::shared_ptr<const engine::net::HttpRequest> request = http->get(url);
  // Named before the wait: g++ 12 mishandles a lambda made inside a co_await expression.
  std::function<bool()> answered = [request] { return request->done(); };
  co_await engine::wait::until(answered);
  // A reference into the request, which the local shared pointer keeps alive until the routine
  // ends.
  const engine::net::HttpResponse& reply = request->response();
  if (!reply.ok) {
    engine::log::info("[FlagManager] the country look-up failed: " + reply.error);
    co_return;
  }
  const std::optional<std::string> country = CountryOfReply(reply.body);
  if (!country) {
    engine::log::info("[FlagManager] the country look-up answered no usable country");
    co_return;
  }
  if (onComplete) onComplete(*country);
}

}  // namespace modes
