/*
 * Records rewards as owed, then pays them out or opens a dialog for them. Reserve turns the
 * rewards into pieces of one owed entry and returns its id; the caller saves the preferences next
 * and then hands the id to ShowItemReceived or DeliverOwed. That id links the stages: the dialog's
 * parameters carry it, and DeliverOwed finds the entry by it and works through the pieces.
 */
#include "shop/common/owed_delivery.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "shell/dialogs/item_received_params.h"
#include "shell/ui/dialog_manager.h"

namespace shop {

using Kind = shell::OwedRewards::Kind;

int Reserve(engine::Engine& engine, const std::string& location, const std::vector<Reward>& rewards) {
  std::vector<shell::OwedRewards::Piece> pieces;
  for (const Reward& r : rewards) pieces.push_back({r.kind, r.amount, r.id, 0});
  return shell::OwedRewards(engine).Open(location, std::move(pieces));
}

void DeliverOwed(engine::Engine& engine, int owedId, engine::Vec3 from) {
  if (owedId == 0) return;
  shell::OwedRewards owed(engine);
  const std::optional<shell::OwedRewards::Entry> entry = owed.Find(owedId);
  if (!entry) return;
  shell::DialogManager* manager = shell::DialogManager::Existing();
  for (const shell::OwedRewards::Piece& piece : entry->pieces) {
    const bool flies = piece.kind == Kind::Coin || piece.kind == Kind::Gem || piece.kind == Kind::TicketSpin;
    // Without a dialog manager there is no counter to fly to, so even coins go straight to Credit,
    // as does a kind that CanCredit refuses. Owed 30 gems and 10 fragments, with a manager and
    // creditable gems, the gems fly and the fragments are credited here.
    if (!flies || !manager || !shell::OwedRewards::CanCredit(engine, piece.kind)) {
      owed.Credit(owedId, piece.index);
      continue;
    }
    // Off this record and onto the flight's, whose save makes both durable together.
    const std::optional<shell::OwedRewards::Piece> taken = owed.Take(owedId, piece.index);
    // Take answers empty when the piece could not be taken; starting a flight anyway would pay an
    // amount the record did not release.
    if (!taken) continue;
    switch (taken->kind) {
      case Kind::Coin:
        manager->OnClaimCoin(taken->amount, entry->location, from, manager->vtTargetCoin, nullptr, nullptr);
        break;
      case Kind::Gem:
        manager->OnClaimDiamond(taken->amount, entry->location, from, manager->vtTargetDiamond, nullptr,
                                nullptr);
        break;
      // The test above lets through coins, gems and spin tickets, so this branch means tickets.
      // Another flying kind needs its own case, or it would be paid out as tickets.
      default:
        manager->OnClaimTicketSpin(taken->amount, entry->location, from, manager->vtTargetTicketSpin, nullptr,
                                   nullptr);
        break;
    }
  }
}

namespace {

// Sets the id while the pointer still has its concrete type; the caller's assignment then widens
// it to DialogParams.
template <typename P>
std::shared_ptr<P> withOwed(std::shared_ptr<P> params, int owedId) {
  params->owedId = owedId;
  return params;
}

}  // namespace

shell::BaseDialog* ShowItemReceived(const Reward& r, bool isX2, const std::string& location, int owedId) {
  std::shared_ptr<shell::DialogParams> params;
  switch (r.kind) {
    case Kind::Coin:
      params = withOwed(std::make_shared<shell::BuyZeniDialogParams>(r.amount, isX2, location), owedId);
      break;
    case Kind::Gem:
      params = withOwed(std::make_shared<shell::GemDialogParams>(r.amount, isX2, location), owedId);
      break;
    case Kind::CommonKey:
      params = withOwed(std::make_shared<shell::CommonKeyDialogParams>(r.amount, isX2, location), owedId);
      break;
    case Kind::EpicKey:
      params = withOwed(std::make_shared<shell::EpicKeyDialogParams>(r.amount, isX2, location), owedId);
      break;
    case Kind::Stone:
      params = withOwed(std::make_shared<shell::StoneDialogParams>(r.amount, r.id, isX2, location), owedId);
      break;
    case Kind::TicketSpin:
      // These parameters take the location before isX2, unlike the other forms.
      params = withOwed(std::make_shared<shell::TicketSpinDialogParams>(r.amount, location, isX2), owedId);
      break;
    case Kind::Fragment:
      params =
          withOwed(std::make_shared<shell::HeroFragmentDialogParams>(r.amount, r.id, isX2, location), owedId);
      break;
    default:
      engine::log::error(std::string("[ShowItemReceived] ") + shell::OwedRewards::KindName(r.kind) +
                         " has no item-received form");
      return nullptr;
  }
  return shell::DialogManager::Show(core::DialogIndex::BuyZeniDialog, params);
}

}  // namespace shop
