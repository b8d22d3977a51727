/*
 * Keeps preferences in memory and writes them to a backend in batches. Preferences loads the whole
 * store once at construction, answers reads from that copy and records each write both there and
 * in a pending set, which save() hands to the backend's commit. The SQLite backend does its
 * opening, checking and reading in its constructor, and a file that fails is renamed before one
 * more try. A failed save leaves the pending set as it was, so a later save() sends the same
 * changes again.
 */
#include "engine/prefs.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

#include "engine/log.h"

namespace engine {

// --------------------------------------------------------------------------- memory

bool MemoryPrefsBackend::commit(bool clearFirst,
                                const std::map<std::string, std::optional<PrefValue>>& changes) {
  // Clearing comes before the changes, so keys set after a removeAll survive it; the SQLite
  // backend keeps the same order.
  if (clearFirst) stored.clear();
  for (const auto& [k, v] : changes) {
    if (v) {
      stored[k] = *v;
    } else {
      stored.erase(k);
    }
  }
  ++commits;
  return true;
}

// --------------------------------------------------------------------------- sqlite

struct SqlitePrefsBackend::Db {
  sqlite3* handle = nullptr;
  sqlite3_stmt* upsert = nullptr;
  sqlite3_stmt* erase = nullptr;
  ~Db() {
    // Statements go before the connection: sqlite3_close refuses to close while a prepared
    // statement is left. Finalizing a null statement does nothing, so a half-built Db can be
    // destroyed too.
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    if (handle) sqlite3_close(handle);
  }
};

namespace {
bool exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    // Copied before sqlite3_free releases SQLite's buffer.
    const std::string why = err ? err : "sqlite error";
    log::error("preferences: " + why + " in: " + sql);
    if (error) *error = why;
    sqlite3_free(err);
    return false;
  }
  return true;
}

// One stored row as the store reads it; false when the row cannot be read as one of its values.
bool readRow(sqlite3_stmt* read, std::string& key, PrefValue& value) {
  // Types are checked before any value is fetched, because the sqlite3_column calls convert
  // silently: text read as an integer would come back as a number instead of failing.
  if (sqlite3_column_type(read, 0) != SQLITE_TEXT || sqlite3_column_type(read, 1) != SQLITE_INTEGER)
    return false;
  key = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
  // The kind numbers are the file format and must match what commit() binds: 0 is an int in ival,
  // 1 a float in fval, 2 a string in sval.
  switch (sqlite3_column_int64(read, 1)) {
    case 0: {
      if (sqlite3_column_type(read, 2) != SQLITE_INTEGER) return false;
      const sqlite3_int64 v = sqlite3_column_int64(read, 2);
      // SQLite integers have 64 bits. A stored 5000000000 is refused here rather than cut down to
      // some other int.
      if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
      value = static_cast<int>(v);
      return true;
    }
    case 1: {
      const int type = sqlite3_column_type(read, 3);
      if (type != SQLITE_FLOAT && type != SQLITE_INTEGER) return false;
      const double v = sqlite3_column_double(read, 3);
      // The range check comes before the cast, since converting a double beyond float's range is
      // undefined.
      if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
      value = static_cast<float>(v);
      return true;
    }
    case 2: {
      if (sqlite3_column_type(read, 4) != SQLITE_TEXT) return false;
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(read, 4));
      // Built from the byte count, so a string with an embedded zero byte comes back whole. The
      // count is asked for after the text, because fetching the text may convert it and change its
      // length.
      value = std::string(text, static_cast<size_t>(sqlite3_column_bytes(read, 4)));
      return true;
    }
    default:
      return false;
  }
}

// Used for rows readRow refused, so the key may be NULL or not text; SQLite renders a numeric key
// as text for the log.
std::string describeRow(sqlite3_stmt* read) {
  const unsigned char* key = sqlite3_column_text(read, 0);
  return key ? "\"" + std::string(reinterpret_cast<const char*>(key)) + "\"" : std::string("(no key)");
}
}  // namespace

SqlitePrefsBackend::SqlitePrefsBackend(std::string path) : path_(std::move(path)) {
  std::error_code ec;
  // Asked before open(), which creates a file when there is none.
  const bool existed = std::filesystem::exists(path_, ec);
  if (open()) return;
  // Only a file that is there can be unreadable; without one the folder itself is the problem.
  if (existed) {
    moveAside("it could not be opened or read");
    if (open()) return;
  }
  log::error("preferences: cannot open or create a store at " + path_ + " (" + lastError_ +
             "); changes will not persist");
}

SqlitePrefsBackend::~SqlitePrefsBackend() {
  close();
}

void SqlitePrefsBackend::close() {
  db_.reset();
}

// Builds the connection in a local Db and hands it to db_ only as the last step, so any early
// return closes everything and leaves isOpen() false. It can be called again after a failure, as
// it first drops the old connection, rows and error.
bool SqlitePrefsBackend::open() {
  close();
  initial_.clear();
  lastError_.clear();
  std::error_code ec;
  auto parent = std::filesystem::path(path_).parent_path();
  // A bare file name has no parent, and there is then no folder to make.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (ec) {
    lastError_ = "the folder " + parent.string() + " cannot be made: " + ec.message();
    return false;
  }
  auto db = std::make_unique<Db>();
  if (sqlite3_open_v2(path_.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails, and the message is read from it; a
    // null handle means it could not allocate one. Db closes the handle either way.
    lastError_ = db->handle ? sqlite3_errmsg(db->handle) : "out of memory";
    return false;
  }
  // Waits up to two seconds for another connection's lock before a statement fails as busy.
  sqlite3_busy_timeout(db->handle, 2000);
  // quick_check reads every page: a damaged file fails here instead of later, mid-game.
  if (!exec(db->handle, "PRAGMA journal_mode=WAL;", &lastError_) ||
      !exec(db->handle, "PRAGMA synchronous=FULL;", &lastError_) ||
      !exec(db->handle,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
            "ival INTEGER, fval REAL, sval TEXT);",
            &lastError_))
    return false;
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db->handle, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK) {
    lastError_ = sqlite3_errmsg(db->handle);
    return false;
  }
  // An intact file gives a single row reading "ok"; otherwise the first row describes the damage
  // and becomes the error.
  const bool checked = sqlite3_step(check) == SQLITE_ROW;
  const unsigned char* verdict = checked ? sqlite3_column_text(check, 0) : nullptr;
  const bool ok = verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok";
  // Copied before the finalize below, which frees the text that verdict points to.
  if (!ok) lastError_ = verdict ? reinterpret_cast<const char*>(verdict) : sqlite3_errmsg(db->handle);
  sqlite3_finalize(check);
  if (!ok) return false;

  // A table without these columns fails here, and the store is treated as unreadable.
  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(db->handle, "SELECT key, kind, ival, fval, sval FROM prefs;", -1, &read, nullptr) !=
      SQLITE_OK) {
    lastError_ = sqlite3_errmsg(db->handle);
    return false;
  }
  int rc;
  std::vector<std::string> skipped;
  while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
    std::string key;
    PrefValue value;
    if (readRow(read, key, value)) {
      initial_[key] = std::move(value);
    } else {
      skipped.push_back(describeRow(read));
    }
  }
  sqlite3_finalize(read);
  // The loop also ends on an error. Only SQLITE_DONE means that every row was seen, so a partial
  // read is not taken for the full store.
  if (rc != SQLITE_DONE) {
    lastError_ = sqlite3_errmsg(db->handle);
    return false;
  }
  if (!skipped.empty()) {
    // Left in the file as they are; the store only does not use them.
    std::string keys;
    // Names at most five keys; with seven skipped rows the log shows five and an ellipsis, next to
    // the full count.
    for (size_t i = 0; i < skipped.size() && i < 5; ++i) keys += (i ? ", " : "") + skipped[i];
    if (skipped.size() > 5) keys += ", …";
    log::warning("preferences: skipped " + std::to_string(skipped.size()) + " unreadable row(s) in " + path_ +
                 ": " + keys);
  }

  if (sqlite3_prepare_v2(db->handle,
                         "INSERT OR REPLACE INTO prefs (key, kind, ival, fval, sval) VALUES (?,?,?,?,?);", -1,
                         &db->upsert, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db->handle, "DELETE FROM prefs WHERE key = ?;", -1, &db->erase, nullptr) !=
          SQLITE_OK) {
    lastError_ = sqlite3_errmsg(db->handle);
    return false;
  }
  db_ = std::move(db);
  return true;
}

void SqlitePrefsBackend::moveAside(const std::string& why) {
  // The connection must be closed before its files are renamed.
  close();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string target = path_ + ".broken-" + stamp;
  std::error_code ec;
  // A second move within the same second finds the name taken and tries "-1", then "-2", so an
  // earlier copy is not overwritten.
  for (int n = 1; std::filesystem::exists(target, ec); ++n)
    target = path_ + ".broken-" + stamp + "-" + std::to_string(n);
  std::filesystem::rename(path_, target, ec);
  if (ec) {
    log::error("preferences: " + path_ + " is unreadable and could not be moved aside: " + ec.message());
    return;
  }
  // The write-ahead log can hold committed data that is not in the main file yet, and SQLite finds
  // it by name. It moves under the same new name, so it stays with its database and away from the
  // fresh one.
  for (const char* side : {"-wal", "-shm"}) {
    std::error_code ignore;
    if (std::filesystem::exists(path_ + side, ignore))
      std::filesystem::rename(path_ + side, target + side, ignore);
  }
  movedAside_ = target;
  log::error("preferences: " + path_ + " was unreadable (" + why + "); kept it as " + target +
             " and started a fresh store");
}

// Gives the rows read when the store was opened; later commits do not update them.
std::map<std::string, PrefValue> SqlitePrefsBackend::loadAll() {
  return initial_;
}

bool SqlitePrefsBackend::commit(bool clearFirst,
                                const std::map<std::string, std::optional<PrefValue>>& changes) {
  if (!db_) {
    lastError_ = "no store is open at " + path_;
    return false;
  }
  sqlite3* db = db_->handle;
  lastError_.clear();
  // Takes the write lock at the start, so a busy store is reported before anything is changed.
  if (!exec(db, "BEGIN IMMEDIATE;", &lastError_)) return false;
  bool ok = !clearFirst || exec(db, "DELETE FROM prefs;", &lastError_);
  for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* st = value ? db_->upsert : db_->erase;
    // The two statements are reused for every key. Without clearing the bindings, an int written
    // after a string would carry the old string along in sval; cleared parameters are stored as
    // NULL.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    sqlite3_bind_text(st, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) {
      if (auto* i = std::get_if<int>(&*value)) {
        sqlite3_bind_int(st, 2, 0);
        sqlite3_bind_int64(st, 3, *i);
      } else if (auto* f = std::get_if<float>(&*value)) {
        sqlite3_bind_int(st, 2, 1);
        sqlite3_bind_double(st, 4, *f);
      } else {
        const auto& s = std::get<std::string>(*value);
        sqlite3_bind_int(st, 2, 2);
        sqlite3_bind_text(st, 5, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      }
    }
    ok = sqlite3_step(st) == SQLITE_DONE;
    if (!ok) {
      lastError_ = sqlite3_errmsg(db);
      log::error("preferences: write failed: " + lastError_);
    }
  }
  if (!ok) {
    // Run without &lastError_, so the reason for the failed write is not replaced by one from the
    // rollback.
    exec(db, "ROLLBACK;");
    return false;
  }
  return exec(db, "COMMIT;", &lastError_);
}

// --------------------------------------------------------------------------- store

Preferences::Preferences(std::unique_ptr<PrefsBackend> backend) : backend_(std::move(backend)) {
  values_ = backend_->loadAll();
}

// Types are not converted: a key holding a float or a string gives the fallback, just as an absent
// key does.
int Preferences::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<int>(&it->second)) return *v;
  return fallback;
}

float Preferences::getFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<float>(&it->second)) return *v;
  return fallback;
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  if (auto* v = std::get_if<std::string>(&it->second)) return *v;
  return fallback;
}

// Pending changes are kept by key, so setting a key to 1 and then 2 before a save writes only 2.
void Preferences::set(const std::string& key, PrefValue v) {
  values_[key] = v;
  pending_[key] = std::move(v);
}

const PrefValue* Preferences::find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void Preferences::setInt(const std::string& key, int value) {
  set(key, value);
}
void Preferences::setFloat(const std::string& key, float value) {
  set(key, value);
}
void Preferences::setString(const std::string& key, const std::string& value) {
  set(key, value);
}
bool Preferences::has(const std::string& key) const {
  return values_.count(key) != 0;
}

void Preferences::remove(const std::string& key) {
  values_.erase(key);
  // Recorded as a deletion rather than dropped from pending_, because the backend may still hold
  // the key from an earlier save.
  pending_[key] = std::nullopt;
}

void Preferences::removeAll() {
  values_.clear();
  // Earlier changes are pointless once the store is emptied. After set a, removeAll, set b, the
  // next save clears the store and writes only b.
  pending_.clear();
  clearPending_ = true;
}

bool Preferences::save() {
  if (!dirty()) return true;
  if (!backend_->commit(clearPending_, pending_)) {
    lastError_ = backend_->lastError();
    if (lastError_.empty()) lastError_ = "the store refused the write";
    log::error("preferences: save failed (" + lastError_ + "); the changes stay pending and will be retried");
    return false;
  }
  lastError_.clear();
  pending_.clear();
  clearPending_ = false;
  return true;
}

// With kMaxKeptCopies at 8 the slots are baseKey and ".1" to ".7". The loop stops at the first
// slot that is free or holds an equal value; if the first seven are taken by others, it ends on
// ".7" without having looked at it.
std::string keepAside(Preferences& prefs, const std::string& baseKey, const PrefValue& value) {
  std::string key = baseKey;
  for (int n = 1; n < kMaxKeptCopies; ++n) {
    const PrefValue* held = prefs.find(key);
    if (!held || *held == value) break;
    key = baseKey + "." + std::to_string(n);
  }
  // True only for a last slot holding something different, since the loop's break leaves a free or
  // equal one.
  if (const PrefValue* held = prefs.find(key); held && *held != value)
    log::warning("preferences: " + std::to_string(kMaxKeptCopies) + " copies are already kept under \"" +
                 baseKey + "\"; the newest replaces the one under \"" + key + "\"");
  prefs.set(key, value);
  return key;
}

}  // namespace engine
