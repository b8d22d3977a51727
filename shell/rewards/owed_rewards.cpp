/*
 * Stores owed rewards as one JSON array under a single preferences key. Each operation reads that
 * array afresh and each change writes it back whole, so nothing is cached between calls. Open adds
 * an entry, Take removes one piece, and Credit checks the owner, calls Take and then hands the
 * piece to CreditPiece. CreditRest and CreditLeftOver are loops over Credit. The one state held in
 * memory is the set of ids opened in this run, shared through an engine service, by which
 * CreditLeftOver tells old entries from current ones.
 */
#include "shell/rewards/owed_rewards.h"

#include <algorithm>
#include <memory>

#include "core/data/data_manager.h"
#include "core/profile/current_user.h"
#include "core/tables/config_data_manager.h"
#include "core/time/life_system_task.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/prefs.h"

namespace shell {

namespace {

// The kinds kindFromName can recognise. A kind missing here would still be written by name, but
// reading it back would fail and make the whole record unreadable.
constexpr OwedRewards::Kind kKinds[] = {
    OwedRewards::Kind::Coin,      OwedRewards::Kind::Gem,     OwedRewards::Kind::TicketSpin,
    OwedRewards::Kind::CommonKey, OwedRewards::Kind::EpicKey, OwedRewards::Kind::Stone,
    OwedRewards::Kind::Fragment,  OwedRewards::Kind::Life,    OwedRewards::Kind::FreeRevival,
    OwedRewards::Kind::Fighter,   OwedRewards::Kind::Talent};

// Reverse of KindName by linear search. An unknown name leaves out untouched and answers false,
// which makes read() reject the record.
bool kindFromName(const std::string& name, OwedRewards::Kind& out) {
  for (OwedRewards::Kind k : kKinds)
    if (name == OwedRewards::KindName(k)) {
      out = k;
      return true;
    }
  return false;
}

// Null unless the manager exists and its save data is loaded, so a non-null result can be credited
// straight away.
core::DataManager* loadedWallet(engine::Engine& engine) {
  auto* data = engine.findFirst<core::DataManager>();
  return data && data->saveData ? data : nullptr;
}

// Does nothing when no change is pending. A failed save is only logged; callers are not told.
void flush(engine::Preferences& prefs) {
  if (prefs.dirty() && !prefs.save())
    engine::log::error("[OwedRewards] the record could not be made durable");
}

}  // namespace

// These names are the stored format: renaming one makes records already saved with the old name
// unreadable.
const char* OwedRewards::KindName(Kind kind) {
  switch (kind) {
    case Kind::Coin:
      return "coin";
    case Kind::Gem:
      return "gem";
    case Kind::TicketSpin:
      return "ticket_spin";
    case Kind::CommonKey:
      return "common_key";
    case Kind::EpicKey:
      return "epic_key";
    case Kind::Stone:
      return "stone";
    case Kind::Fragment:
      return "fragment";
    case Kind::Life:
      return "life";
    case Kind::FreeRevival:
      return "free_revival";
    case Kind::Fighter:
      return "fighter";
    case Kind::Talent:
      return "talent";
  }
  // Reached only by a value outside the enum, since every kind returns above.
  return "coin";
}

// The first record built on an engine creates the ThisRun service and later ones reuse it, so
// separate short-lived objects agree on which ids belong to this run.
OwedRewards::OwedRewards(engine::Engine& engine)
    : engine_(engine), prefs_(engine.prefs()), run_([&]() -> ThisRun& {
        if (auto* r = engine.service<ThisRun>()) return *r;
        return engine.setService(std::make_shared<ThisRun>());
      }()) {}

// ------------------------------------------------------------------------------ the record

bool OwedRewards::read(std::vector<Entry>& out) const {
  out.clear();
  // No key means nothing is owed, which is a success and not an unreadable record.
  if (!prefs_.has(kKey)) return true;
  const engine::Json j = engine::parseJson(prefs_.getString(kKey));
  if (!j.is_array()) return false;
  for (const auto& e : j) {
    Entry entry;
    if (!engine::readField(e, "id", entry.id) || !e.contains("pieces") || !e["pieces"].is_array())
      return false;
    // The location and a piece's id are optional: when absent they keep their defaults. The other
    // fields are required, and one bad piece fails the whole read.
    engine::readField(e, "location", entry.location);
    for (const auto& p : e["pieces"]) {
      Piece piece;
      std::string kind;
      if (!engine::readField(p, "kind", kind) || !kindFromName(kind, piece.kind) ||
          !engine::readField(p, "amount", piece.amount) || !engine::readField(p, "index", piece.index))
        return false;
      engine::readField(p, "id", piece.id);
      if (piece.amount > 0) entry.pieces.push_back(piece);
    }
    // An entry left without a positive piece has nothing to credit and is dropped.
    if (!entry.pieces.empty()) out.push_back(std::move(entry));
  }
  return true;
}

// Replaces the whole stored list. Entries without pieces are skipped, so taking the last piece of
// an entry also closes it.
void OwedRewards::write(const std::vector<Entry>& entries) {
  engine::OrderedJson j = engine::OrderedJson::array();
  for (const auto& e : entries) {
    if (e.pieces.empty()) continue;
    engine::OrderedJson pieces = engine::OrderedJson::array();
    for (const auto& p : e.pieces)
      pieces.push_back({{"index", p.index}, {"kind", KindName(p.kind)}, {"amount", p.amount}, {"id", p.id}});
    j.push_back({{"id", e.id}, {"location", e.location}, {"pieces", std::move(pieces)}});
  }
  // An empty list removes the key, which read() takes as nothing owed.
  if (j.empty()) {
    prefs_.remove(kKey);
  } else {
    prefs_.setString(kKey, j.dump());
  }
}

bool OwedRewards::readOrKeepAside(std::vector<Entry>& out) {
  if (read(out)) return true;
  // Never overwrite what we cannot read: it may hold rewards owed to the player.
  engine::log::error(std::string("[OwedRewards] unreadable record kept under ") + kUnreadableKey);
  prefs_.setString(kUnreadableKey, prefs_.getString(kKey));
  // Removed only after the copy above is made. With the key gone, the next read starts from an
  // empty record instead of failing again.
  prefs_.remove(kKey);
  out.clear();
  return false;
}

// Ignores read()'s result, so an unreadable record can yield the entries that precede the bad one.
// Take does check it and then removes nothing.
std::vector<OwedRewards::Entry> OwedRewards::Entries() const {
  std::vector<Entry> entries;
  read(entries);
  return entries;
}

// Answers a copy, which stays valid while later calls rewrite the record.
std::optional<OwedRewards::Entry> OwedRewards::Find(int id) const {
  for (auto& e : Entries())
    if (e.id == id) return e;
  return std::nullopt;
}

// ------------------------------------------------------------------------------ operations

int OwedRewards::Open(const std::string& location, std::vector<Piece> pieces) {
  std::erase_if(pieces, [](const Piece& p) { return p.amount <= 0; });
  if (pieces.empty()) return 0;
  std::vector<Entry> entries;
  readOrKeepAside(entries);
  // Ids start at 1, which leaves 0 free to mean nothing was opened. With stored ids 2 and 5 the
  // next is 6; if this run has already used 7, it becomes 8.
  int id = 1;
  for (const auto& e : entries) id = std::max(id, e.id + 1);
  // Never an id this run has used: a view may still hold it.
  if (!run_.ids.empty()) id = std::max(id, *run_.ids.rbegin() + 1);
  // Numbered after the filter above: from {Gem 0, Coin 50} only the coins remain, and their index
  // is 0, not 1.
  for (size_t i = 0; i < pieces.size(); ++i) pieces[i].index = static_cast<int>(i);
  entries.push_back({id, location, std::move(pieces)});
  // Marks the entry as this run's, so CreditLeftOver leaves it alone at the next scene load.
  run_.ids.insert(id);
  write(entries);
  return id;
}

// The remaining pieces keep their indexes: after taking 0 from 0, 1, 2, the others are still found
// as 1 and 2.
std::optional<OwedRewards::Piece> OwedRewards::Take(int id, int index) {
  std::vector<Entry> entries;
  if (!read(entries)) return std::nullopt;
  for (auto& e : entries) {
    if (e.id != id) continue;
    auto it =
        std::find_if(e.pieces.begin(), e.pieces.end(), [index](const Piece& p) { return p.index == index; });
    if (it == e.pieces.end()) return std::nullopt;
    // Copied before the erase, which invalidates the iterator.
    Piece taken = *it;
    e.pieces.erase(it);
    write(entries);
    return taken;
  }
  return std::nullopt;
}

bool OwedRewards::Credit(int id, int index) {
  const std::optional<Entry> entry = Find(id);
  if (!entry) return false;
  auto it = std::find_if(entry->pieces.begin(), entry->pieces.end(),
                         [index](const Piece& p) { return p.index == index; });
  if (it == entry->pieces.end()) return false;
  // Checked before Take, so a piece does not leave the record while its owner is missing.
  if (!CanCredit(engine_, it->kind)) {
    engine::log::error(std::string("[OwedRewards] nobody to credit ") + KindName(it->kind) +
                       " yet; kept on record");
    return false;
  }
  // Off the record first: the credit's own save makes both durable at once.
  const std::optional<Piece> piece = Take(id, index);
  if (!piece) return false;
  CreditPiece(engine_, *piece, entry->location);
  // Saves what is still pending if the credit did not already do so.
  flush(prefs_);
  return true;
}

// Walks the copy from Find, because each Credit rewrites the stored entry. Pieces whose owner is
// not up are not counted and stay owed.
int OwedRewards::CreditRest(int id) {
  const std::optional<Entry> entry = Find(id);
  if (!entry) return 0;
  int credited = 0;
  for (const Piece& p : entry->pieces) credited += Credit(id, p.index) ? 1 : 0;
  return credited;
}

bool OwedRewards::CanCredit(engine::Engine& engine, Kind kind) {
  if (kind == Kind::Life) {
    const auto& user = core::CurrentUser::main();
    return user && user->lifeSystem;
  }
  if (kind == Kind::Fighter) return core::ConfigDataManager::configHeroData != nullptr;
  return loadedWallet(engine) != nullptr;
}

void OwedRewards::CreditPiece(engine::Engine& engine, const Piece& piece, const std::string& location) {
  // Makes the unchecked dereferences of the user, the hero table and the wallet below valid, also
  // for callers that did not ask CanCredit first.
  if (!CanCredit(engine, piece.kind)) return;
  if (piece.kind == Kind::Life) {
    core::CurrentUser::main()->lifeSystem->AddLife(piece.amount);
    return;
  }
  if (piece.kind == Kind::Fighter) {
    // Unlocked here and durable at once; the celebration (if any) only shows it.
    auto& heroes = core::ConfigDataManager::configHeroData->records;
    if (piece.id >= 0 && static_cast<size_t>(piece.id) < heroes.size())
      heroes[static_cast<size_t>(piece.id)].setUnlocked();
    else
      engine::log::error("[OwedRewards] no fighter " + std::to_string(piece.id) + " to unlock");
    return;
  }
  core::DataManager& data = *loadedWallet(engine);
  switch (piece.kind) {
    case Kind::Coin:
      data.AddZeni(piece.amount, location);
      break;
    case Kind::Gem:
      data.AddDiamond(piece.amount, location);
      break;
    case Kind::TicketSpin:
      data.AddTicketSpin(piece.amount, location);
      break;
    case Kind::CommonKey:
      data.AddCommonKey(piece.amount, location);
      break;
    case Kind::EpicKey:
      data.AddEpicKey(piece.amount, location);
      break;
    case Kind::Stone:
      // Stones and fragments also pass the id, which selects the tier or the fighter.
      data.EarnStone(piece.id, piece.amount, location);
      break;
    case Kind::Fragment:
      data.AddFragment(piece.id, piece.amount, location);
      break;
    case Kind::FreeRevival:
      data.AddFreeRevival(piece.amount, location);
      break;
    case Kind::Talent:
      // A talent outside the table would still count an upgrade as bought: refused.
      if (piece.id < 0 || piece.id >= core::kTalentCount) {
        engine::log::error("[OwedRewards] no talent " + std::to_string(piece.id) + "; not credited");
        break;
      }
      // One call per level: an amount of 3 upgrades the talent three times.
      for (int i = 0; i < piece.amount; ++i) data.UpgradeTalent(piece.id);
      break;
    // Both returned before the wallet was fetched.
    case Kind::Life:
    case Kind::Fighter:
      break;
  }
}

int OwedRewards::CreditLeftOver(engine::Engine& engine) {
  OwedRewards record(engine);
  std::vector<Entry> entries;
  if (!record.readOrKeepAside(entries)) {
    // Makes the move to the unreadable key durable, as no credit follows to save it.
    flush(engine.prefs());
    return 0;
  }
  int credited = 0;
  // Walks a snapshot, since Credit rewrites the record during the loop. A piece that cannot be
  // credited yet stays stored and is tried again at the next call.
  for (const Entry& e : entries) {
    if (record.run_.ids.count(e.id)) continue;
    for (const Piece& p : e.pieces)
      if (record.Credit(e.id, p.index)) {
        engine::log::info("[OwedRewards] credited " + std::to_string(p.amount) + " " + KindName(p.kind) +
                          " owed since an earlier run");
        ++credited;
      }
  }
  flush(engine.prefs());
  return credited;
}

}  // namespace shell
