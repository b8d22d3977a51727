/*
 * Keeps unfinished claims as a JSON array under one preferences key. Open, Land and the recovery
 * each read the whole array, change it and write it back. Ids opened during this run are also held
 * in an engine service, which lets CreditLeftInFlight tell icons still flying from claims an
 * earlier run left behind.
 */
#include "shell/fx/claims_in_flight.h"

#include <algorithm>
#include <limits>

#include "core/data/data_manager.h"
#include "core/profile/current_user.h"
#include "core/time/life_system_task.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace shell {

namespace {
// Names are looked up through this list, so a new currency must be added here too; otherwise its
// stored claims make the record unreadable.
constexpr ClaimCurrency kCurrencies[] = {ClaimCurrency::Coin, ClaimCurrency::Diamond,
                                         ClaimCurrency::TicketSpin, ClaimCurrency::Dogtag};

bool currencyFromName(const std::string& name, ClaimCurrency& out) {
  for (ClaimCurrency c : kCurrencies)
    if (name == ClaimCurrencyName(c)) {
      out = c;
      return true;
    }
  return false;
}

// A DataManager whose saved game is not loaded counts as no wallet, which postpones the credit.
core::DataManager* loadedWallet(engine::Engine& engine) {
  auto* data = engine.findFirst<core::DataManager>();
  return data && data->saveData ? data : nullptr;
}
}  // namespace

// These strings are the stored format: changing one makes records already written with it
// unreadable.
const char* ClaimCurrencyName(ClaimCurrency currency) {
  switch (currency) {
    case ClaimCurrency::Coin:
      return "coin";
    case ClaimCurrency::Diamond:
      return "diamond";
    case ClaimCurrency::TicketSpin:
      return "ticket_spin";
    case ClaimCurrency::Dogtag:
      return "dogtag";
  }
  return "coin";
}

ClaimsInFlight::ClaimsInFlight(engine::Engine& engine)
    : prefs_(engine.prefs()), run_([&]() -> ThisRun& {
        // The set lives in the engine's services because ClaimsInFlight objects are created for a
        // single call; a set of their own would forget the ids at once.
        if (auto* r = engine.service<ThisRun>()) return *r;
        return engine.setService(std::make_shared<ThisRun>());
      }()) {}

// A missing key is a valid empty record; false means damage. One bad entry rejects the whole
// record, and out may then hold the entries before it, so check the answer before writing anything
// back.
bool ClaimsInFlight::read(std::vector<Claim>& out) const {
  out.clear();
  const engine::PrefValue* stored = prefs_.find(kKey);
  if (!stored) return true;
  const auto* text = std::get_if<std::string>(stored);
  if (!text) return false;
  const engine::Json j = engine::parseJson(*text);
  if (!j.is_array()) return false;
  for (const auto& e : j) {
    Claim c;
    std::string currency;
    if (!engine::readField(e, "id", c.id) || !engine::readField(e, "currency", currency) ||
        !currencyFromName(currency, c.currency) || !engine::readField(e, "left", c.left))
      return false;
    // The location is optional: an entry without one is still owed.
    engine::readField(e, "location", c.location);
    if (c.left > 0) out.push_back(std::move(c));
  }
  return true;
}

// Only copies the record; the caller then overwrites or removes the original.
void ClaimsInFlight::keepUnreadable() {
  const engine::PrefValue* stored = prefs_.find(kKey);
  if (!stored) return;
  const std::string kept = engine::keepAside(prefs_, kUnreadableKey, *stored);
  engine::log::error("[ClaimsInFlight] unreadable record kept under " + kept);
}

// Changes the preferences without saving them; with no claims left the key itself goes.
void ClaimsInFlight::write(const std::vector<Claim>& claims) {
  if (claims.empty()) {
    prefs_.remove(kKey);
    return;
  }
  engine::OrderedJson j = engine::OrderedJson::array();
  for (const auto& c : claims)
    j.push_back({{"id", c.id},
                 {"currency", ClaimCurrencyName(c.currency)},
                 {"location", c.location},
                 {"left", c.left}});
  prefs_.setString(kKey, j.dump());
}

std::vector<ClaimsInFlight::Claim> ClaimsInFlight::Claims() const {
  std::vector<Claim> claims;
  read(claims);
  return claims;
}

int ClaimsInFlight::Open(ClaimCurrency currency, const std::string& location, int amount) {
  std::vector<Claim> claims;
  if (!read(claims)) {
    // Never overwrite what we cannot read: it may hold rewards owed to the player.
    keepUnreadable();
    claims.clear();
  }
  // The next id after the highest; a stored id at the top of the range wraps to the lowest free one.
  long long next = 1;
  // Summed as long long, since adding 1 to the highest int would overflow.
  for (const auto& c : claims) next = std::max(next, static_cast<long long>(c.id) + 1);
  int id = static_cast<int>(next);
  // With ids 1, 2 and the highest int stored, the search settles on 3.
  if (next > std::numeric_limits<int>::max())
    for (id = 1; std::any_of(claims.begin(), claims.end(), [&](const Claim& c) { return c.id == id; });) ++id;
  claims.push_back({id, currency, location, amount});
  // Without this, a recovery during the flight would credit the claim while its icons credit it as
  // well.
  run_.ids.insert(id);
  write(claims);
  // A failed save is only logged; the claim still flies and is credited on landing.
  if (!prefs_.save()) engine::log::error("[ClaimsInFlight] the claim could not be made durable");
  return id;
}

void ClaimsInFlight::Land(int id, int amount) {
  std::vector<Claim> claims;
  // A damaged record is left as it is, for Open or the recovery to set aside.
  if (!read(claims)) return;
  // An unknown id matches nothing and leaves the amounts as they were.
  for (auto& c : claims)
    if (c.id == id) c.left -= amount;
  std::erase_if(claims, [](const Claim& c) { return c.left <= 0; });
  write(claims);
}

int ClaimsInFlight::CreditLeftInFlight(engine::Engine& engine) {
  ClaimsInFlight record(engine);
  std::vector<Claim> claims;
  if (!record.read(claims)) {
    record.keepUnreadable();
    // Removed once the copy exists, so the next call doesn't set the same damage aside again.
    engine.prefs().remove(kKey);
    engine.prefs().save();
    return 0;
  }
  int credited = 0;
  // Walks a local copy, so Land can rewrite the stored record during the loop.
  for (const Claim& c : claims) {
    if (record.run_.ids.count(c.id)) continue;
    core::DataManager* wallet = c.currency == ClaimCurrency::Dogtag ? nullptr : loadedWallet(engine);
    const auto& profile = core::CurrentUser::main();
    // Skipped claims stay recorded, and a later call tries them again.
    if (c.currency == ClaimCurrency::Dogtag ? !(profile && profile->lifeSystem) : !wallet) continue;
    // Off the record first: the credit's own save makes both durable at once.
    record.Land(c.id, c.left);
    switch (c.currency) {
      case ClaimCurrency::Coin:
        wallet->AddZeni(c.left, c.location);
        break;
      case ClaimCurrency::Diamond:
        wallet->AddDiamond(c.left, c.location);
        break;
      case ClaimCurrency::TicketSpin:
        wallet->AddTicketSpin(c.left, c.location);
        break;
      case ClaimCurrency::Dogtag:
        profile->lifeSystem->AddLife(c.left);
        break;
    }
    engine::log::info("[ClaimsInFlight] credited " + std::to_string(c.left) + " " +
                      ClaimCurrencyName(c.currency) + " left in flight");
    ++credited;
  }
  // Catches changes that the credits did not save themselves.
  if (engine.prefs().dirty()) engine.prefs().save();
  return credited;
}

}  // namespace shell
