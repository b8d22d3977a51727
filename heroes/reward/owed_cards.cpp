/*
 * Keeps rewards that are owed but not yet granted as a JSON record in the preferences, so that
 * they outlive a closed app. Open adds an entry of pieces, Credit takes one piece off the record
 * and pays it into the wallet, and CreditLeftOver pays what earlier runs left behind. Every
 * operation reads the record afresh and writes it back whole, unflushed; Flush or another save of
 * the preferences makes it durable. A per-engine set of ids, held in memory, tells this run's
 * entries from older ones.
 */
#include "heroes/reward/owed_cards.h"

#include <map>
#include <set>

#include "core/data/data_manager.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "heroes/common/hero_rows.h"

namespace heroes {

namespace {

std::map<const engine::Engine*, std::set<int>>& thisRun() {
  static std::map<const engine::Engine*, std::set<int>> ids;
  return ids;
}

// Reading a name back searches this list, so a new kind must be added here as well as in KindName;
// otherwise one such piece makes the whole record unreadable.
constexpr OwedCards::Kind kKinds[] = {OwedCards::Kind::Coin,    OwedCards::Kind::Gem,   OwedCards::Kind::CommonKey,
                                      OwedCards::Kind::EpicKey, OwedCards::Kind::Stone, OwedCards::Kind::Fragment};

bool kindFromName(const std::string& name, OwedCards::Kind& out) {
  for (auto k : kKinds)
    if (name == OwedCards::KindName(k)) {
      out = k;
      return true;
    }
  return false;
}


}  // namespace

// These names are the stored format. Renaming one makes records already saved with it unreadable.
const char* OwedCards::KindName(Kind kind) {
  switch (kind) {
    case Kind::Coin: return "coin";
    case Kind::Gem: return "gem";
    case Kind::CommonKey: return "common_key";
    case Kind::EpicKey: return "epic_key";
    case Kind::Stone: return "stone";
    case Kind::Fragment: return "fragment";
  }
  return "?";
}

OwedCards::OwedCards(engine::Engine& engine) : engine_(engine) {}

// A missing key is an empty record and succeeds; false means malformed. On false, out may still
// hold the entries read before the broken one.
bool OwedCards::read(std::vector<Entry>& out, int& nextId) const {
  out.clear();
  nextId = 1;
  auto& prefs = engine_.prefs();
  if (!prefs.has(kKey)) return true;
  // Parsing with exceptions off turns bad text into a discarded value, which the object check
  // below rejects.
  const engine::Json j = engine::Json::parse(prefs.getString(kKey), nullptr, false);
  if (!j.is_object() || !j.contains("entries") || !j["entries"].is_array()) return false;
  nextId = j.value("next", 1);
  for (const auto& e : j["entries"]) {
    if (!e.is_object() || !e.contains("id") || !e["id"].is_number_integer() || !e.contains("pieces") ||
        !e["pieces"].is_array())
      return false;
    Entry entry;
    entry.id = e["id"].get<int>();
    entry.location = e.value("location", std::string());
    for (const auto& p : e["pieces"]) {
      Piece piece;
      if (!p.is_object() || !kindFromName(p.value("kind", std::string()), piece.kind)) return false;
      piece.amount = p.value("amount", 0);
      piece.id = p.value("id", 0);
      piece.index = p.value("index", 0);
      entry.pieces.push_back(piece);
    }
    // Guards against a stored counter that lags behind: with next at 3 and an entry 5 on record,
    // the next id becomes 6, so no id on record is given out twice.
    if (entry.id >= nextId) nextId = entry.id + 1;
    out.push_back(std::move(entry));
  }
  return true;
}

// False tells the caller that the record was replaced by an empty one: Open carries on with that,
// Credit gives up. A copy kept aside earlier is overwritten.
bool OwedCards::readOrKeepAside(std::vector<Entry>& out, int& nextId) {
  if (read(out, nextId)) return true;
  // Never overwrite what cannot be read: it is kept aside for a look, and a new record begins.
  auto& prefs = engine_.prefs();
  engine::log::error(std::string("[OwedCards] the record under ") + kKey + " cannot be read; kept under " +
                     kUnreadableKey);
  prefs.setString(kUnreadableKey, prefs.getString(kKey));
  prefs.remove(kKey);
  out.clear();
  nextId = 1;
  return false;
}

// Entries whose pieces are all paid vanish here. Once none remain the key goes too and numbering
// restarts at 1, so an id identifies an entry only while it is on record.
void OwedCards::write(const std::vector<Entry>& entries, int nextId) {
  engine::Json list = engine::Json::array();
  for (const auto& e : entries) {
    if (e.pieces.empty()) continue;
    engine::Json pieces = engine::Json::array();
    for (const auto& p : e.pieces)
      pieces.push_back({{"kind", KindName(p.kind)}, {"amount", p.amount}, {"id", p.id}, {"index", p.index}});
    list.push_back({{"id", e.id}, {"location", e.location}, {"pieces", pieces}});
  }
  auto& prefs = engine_.prefs();
  if (list.empty())
    prefs.remove(kKey);
  else
    prefs.setString(kKey, engine::Json{{"next", nextId}, {"entries", list}}.dump());
}

int OwedCards::Open(const std::string& location, std::vector<Piece> pieces) {
  std::vector<Entry> entries;
  int nextId = 1;
  readOrKeepAside(entries, nextId);
  Entry entry;
  entry.id = nextId;
  entry.location = location;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i].amount <= 0) continue;
    // The index is the position in the caller's list, gaps included: amounts 100, 0, 5 are stored
    // as pieces 0 and 2, so the caller can still credit by its own numbering.
    pieces[i].index = static_cast<int>(i);
    entry.pieces.push_back(pieces[i]);
  }
  // Ids start at 1, which leaves 0 free to mean that nothing was worth recording.
  if (entry.pieces.empty()) return 0;
  entries.push_back(entry);
  write(entries, nextId + 1);
  // Marks the entry as belonging to this run, so CreditLeftOver does not pay it while its owner
  // may still be crediting it piece by piece.
  thisRun()[&engine_].insert(entry.id);
  return entry.id;
}

bool OwedCards::Flush() { return engine_.prefs().save(); }

std::optional<OwedCards::Entry> OwedCards::Find(int id) const {
  std::vector<Entry> entries;
  int nextId = 1;
  if (!read(entries, nextId)) return std::nullopt;
  for (auto& e : entries)
    if (e.id == id) return e;
  return std::nullopt;
}

std::vector<OwedCards::Entry> OwedCards::Entries() const {
  std::vector<Entry> entries;
  int nextId = 1;
  // The result is ignored: a malformed record yields the entries before the break, and it is left
  // untouched.
  read(entries, nextId);
  return entries;
}

bool OwedCards::CanCredit(engine::Engine&) { return LoadedWallet() != nullptr; }

void OwedCards::CreditPiece(const Piece& piece, const std::string& location) {
  core::DataManager* data = LoadedWallet();
  // Without a wallet the piece is dropped silently, so callers check CanCredit before taking it
  // off the record.
  if (!data) return;
  switch (piece.kind) {
    case Kind::Coin: data->AddZeni(piece.amount, location); break;
    case Kind::Gem: data->AddDiamond(piece.amount, location); break;
    case Kind::CommonKey: data->AddCommonKey(piece.amount, location); break;
    case Kind::EpicKey: data->AddEpicKey(piece.amount, location); break;
    case Kind::Stone: data->EarnStone(piece.id, piece.amount, location); break;
    case Kind::Fragment: data->AddFragment(piece.id, piece.amount, location); break;
  }
}

bool OwedCards::Credit(int id, int index) {
  // Checked before anything is removed, since a piece erased without a wallet to receive it would
  // be lost.
  if (!CanCredit(engine_)) return false;
  std::vector<Entry> entries;
  int nextId = 1;
  if (!readOrKeepAside(entries, nextId)) return false;
  for (auto& e : entries) {
    if (e.id != id) continue;
    for (auto it = e.pieces.begin(); it != e.pieces.end(); ++it) {
      if (it->index != index) continue;
      // Copied first, because the erase invalidates the iterator and the payment comes after it.
      const Piece piece = *it;
      const std::string location = e.location;
      e.pieces.erase(it);
      // Off the record first, unflushed: the credit's own save makes both durable together.
      write(entries, nextId);
      CreditPiece(piece, location);
      return true;
    }
  }
  // Nothing matched: the piece was already credited or never recorded. A repeated call for the
  // same piece therefore pays once.
  return false;
}

int OwedCards::CreditRest(int id) {
  const auto entry = Find(id);
  if (!entry) return 0;
  int credited = 0;
  // Walks the copy from Find while each Credit rewrites the record. A true result adds 1, so the
  // sum counts the pieces actually paid.
  for (const auto& p : entry->pieces) credited += Credit(id, p.index);
  return credited;
}

int OwedCards::CreditLeftOver(engine::Engine& engine) {
  if (!CanCredit(engine)) return 0;
  OwedCards owed(engine);
  const auto& mine = thisRun()[&engine];
  int credited = 0;
  for (const auto& e : owed.Entries()) {
    // With entries 3 and 4 on record and 4 opened in this run, only the pieces of 3 are paid.
    if (mine.count(e.id)) continue;
    engine::log::info("[OwedCards] crediting " + std::to_string(e.pieces.size()) + " reward(s) owed from " + e.location);
    credited += owed.CreditRest(e.id);
  }
  return credited;
}

// Clears the ids of every engine. Entries still on record then count as left over, and the next
// CreditLeftOver pays them.
void OwedCards::ForgetThisRun() { thisRun().clear(); }

}  // namespace heroes
