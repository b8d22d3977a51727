/*
 * Turns a granted amount into flying icons and credits it piece by piece. LaunchClaim splits the
 * value, records the claim durably and starts the icons, which all share one ClaimFlight. Each
 * arrival runs land, which takes the piece off the record, credits its owner and then calls the
 * caller's actions.
 */
#include "shell/fx/claim_flight.h"

#include <exception>
#include <memory>

#include "core/data/data_manager.h"
#include "core/profile/current_user.h"
#include "core/time/life_system_task.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/templates/templates.h"
#include "shell/audio/audio_manager.h"
#include "shell/fx/fx_clamp_item.h"

namespace shell {

namespace {

// The arrival of one icon: credit its piece, then the sound and the caller's actions, whose
// failures must not stop later icons from crediting.
void land(engine::Engine* engine, const std::shared_ptr<ClaimFlight>& flight) {
  flight->count += 1;
  // The share is chosen by landing order, not by icon: for 25, the first nine landings bring 2
  // each and the tenth brings 7.
  const int amount = flight->count < flight->lenght ? flight->unit : flight->endUnit;
  if (CanCreditClaim(flight->currency)) {
    // Off the record before the credit, so the save made by the credit covers both. The other
    // order could save a credit whose piece is still recorded, and the next start would pay it
    // again.
    ClaimsInFlight(*engine).Land(flight->recordId, amount);
    CreditClaim(flight->currency, amount, flight->location);
    // Covers a credit that left the preferences unsaved.
    if (engine->prefs().dirty()) engine->prefs().save();
  } else {
    engine::log::error(std::string("[ClaimFlight] nobody to credit ") + ClaimCurrencyName(flight->currency) +
                       "; kept for the next start");
  }
  try {
    AudioManager::PlaySound(MenuSoundIndex::COIN);
    if (flight->oneDone) flight->oneDone();
    // Compared after the increment above, so it holds for the last landing alone, whether or not
    // its piece could be credited.
    if (flight->count == flight->lenght && flight->allDone) flight->allDone();
  } catch (const std::exception& e) {
    engine::log::exception(std::string("[ClaimFlight] ") + e.what());
  } catch (...) {
    engine::log::exception("[ClaimFlight] unknown failure after a landing");
  }
}

}  // namespace

bool CanCreditClaim(ClaimCurrency currency) {
  if (currency == ClaimCurrency::Dogtag) {
    const auto& user = core::CurrentUser::main();
    return user && user->lifeSystem;
  }
  auto* e = engine::Engine::current();
  auto* data = e ? e->findFirst<core::DataManager>() : nullptr;
  return data && data->saveData;
}

void CreditClaim(ClaimCurrency currency, int amount, const std::string& location) {
  // The amount is dropped without a word here, so callers that must not lose it ask CanCreditClaim
  // first, as land does.
  if (!CanCreditClaim(currency)) return;
  if (currency == ClaimCurrency::Dogtag) {
    core::CurrentUser::main()->lifeSystem->AddLife(amount);
    return;
  }
  auto* data = engine::Engine::current()->findFirst<core::DataManager>();
  switch (currency) {
    case ClaimCurrency::Coin:
      data->AddZeni(amount, location);
      break;
    case ClaimCurrency::Diamond:
      data->AddDiamond(amount, location);
      break;
    case ClaimCurrency::TicketSpin:
      data->AddTicketSpin(amount, location);
      break;
    // Lives were handled above; the case keeps the switch complete.
    case ClaimCurrency::Dogtag:
      break;
  }
}

void LaunchClaim(engine::SceneObject& parent, const std::string& iconTemplate, ClaimCurrency currency,
                 int value, const std::string& location, engine::Vec3 from, engine::Vec3 to,
                 std::function<void()> oneDone, std::function<void()> allDone) {
  const ClaimSplit split = SplitClaim(value);
  // Neither oneDone nor allDone is called for such a value.
  if (split.lenght == 0) return;
  engine::Engine* engine = &parent.engine();
  auto flight = std::make_shared<ClaimFlight>();
  flight->currency = currency;
  flight->unit = split.unit;
  flight->endUnit = split.endUnit;
  flight->lenght = split.lenght;
  flight->location = currency == ClaimCurrency::Dogtag ? std::string() : location;
  flight->oneDone = std::move(oneDone);
  flight->allDone = std::move(allDone);
  // Has to precede the loop: a piece without a usable icon lands inside it and needs its entry on
  // record.
  flight->recordId = ClaimsInFlight(*engine).Open(currency, flight->location, value);

  auto arrive = [engine, flight] { land(engine, flight); };
  engine::Templates& templates = engine::Templates::of(*engine);
  for (int i = 0; i < split.lenght; ++i) {
    engine::SceneObject* copy = templates.instantiate(iconTemplate, &parent);
    Fx_ClampItem* fx = copy ? copy->getComponent<Fx_ClampItem>() : nullptr;
    // Scatters the starting points by up to 50 units on each axis, so the icons don't leave as one
    // stack.
    const int dx = engine::cosmeticRandom().range(-50, 50);
    const int dy = engine::cosmeticRandom().range(-50, 50);
    if (!fx) {
      // A broken icon template must not cost the player the reward: this piece lands at once.
      engine::log::error("[ClaimFlight] no Fx_ClampItem in '" + iconTemplate + "'; credited without flight");
      if (copy) engine->destroy(copy);
      arrive();
      continue;
    }
    // The tenth icon waits 0.45 s and lands at about 1.45 s, or a second later if its template
    // pulses first. The final 1 is the number shown on the icon, not the amount it carries.
    fx->OnRun({from.x + static_cast<float>(dx), from.y + static_cast<float>(dy), from.z}, to,
              kClaimFlightSeconds, kClaimStaggerSeconds * static_cast<float>(i), arrive, 1);
  }
}

}  // namespace shell
