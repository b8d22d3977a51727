#include "engine/prefs.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "engine/log.h"

namespace engine {

// --------------------------------------------------------------------------- memory

bool MemoryPrefsBackend::commit(bool clearFirst, const std::map<std::string, std::optional<PrefValue>>& changes) {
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
    sqlite3_finalize(upsert);
    sqlite3_finalize(erase);
    if (handle) sqlite3_close(handle);
  }
};

namespace {
bool exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    log::error(std::string("preferences: ") + (err ? err : "sqlite error") + " in: " + sql);
    sqlite3_free(err);
    return false;
  }
  return true;
}
}  // namespace

SqlitePrefsBackend::SqlitePrefsBackend(std::string path) : path_(std::move(path)) {
  if (!open()) {
    moveAside("it could not be opened or read");
    if (!open()) log::error("preferences: cannot create a fresh store at " + path_ + "; changes will not persist");
  }
}

SqlitePrefsBackend::~SqlitePrefsBackend() { close(); }

void SqlitePrefsBackend::close() { db_.reset(); }

bool SqlitePrefsBackend::open() {
  close();
  initial_.clear();
  std::error_code ec;
  auto parent = std::filesystem::path(path_).parent_path();
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  auto db = std::make_unique<Db>();
  if (sqlite3_open_v2(path_.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return false;
  sqlite3_busy_timeout(db->handle, 2000);
  // quick_check reads every page: a damaged file fails here instead of later, mid-game.
  if (!exec(db->handle, "PRAGMA journal_mode=WAL;") || !exec(db->handle, "PRAGMA synchronous=FULL;") ||
      !exec(db->handle,
            "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, "
            "ival INTEGER, fval REAL, sval TEXT);"))
    return false;
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db->handle, "PRAGMA quick_check;", -1, &check, nullptr) != SQLITE_OK) return false;
  bool ok = sqlite3_step(check) == SQLITE_ROW &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
  sqlite3_finalize(check);
  if (!ok) return false;

  sqlite3_stmt* read = nullptr;
  if (sqlite3_prepare_v2(db->handle, "SELECT key, kind, ival, fval, sval FROM prefs;", -1, &read, nullptr) !=
      SQLITE_OK)
    return false;
  int rc;
  while ((rc = sqlite3_step(read)) == SQLITE_ROW) {
    std::string key(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)));
    int kind = sqlite3_column_int(read, 1);
    if (kind == 0) {
      initial_[key] = static_cast<int>(sqlite3_column_int64(read, 2));
    } else if (kind == 1) {
      initial_[key] = static_cast<float>(sqlite3_column_double(read, 3));
    } else {
      const unsigned char* t = sqlite3_column_text(read, 4);
      initial_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
    }
  }
  sqlite3_finalize(read);
  if (rc != SQLITE_DONE) return false;

  if (sqlite3_prepare_v2(db->handle, "INSERT OR REPLACE INTO prefs (key, kind, ival, fval, sval) VALUES (?,?,?,?,?);",
                         -1, &db->upsert, nullptr) != SQLITE_OK ||
      sqlite3_prepare_v2(db->handle, "DELETE FROM prefs WHERE key = ?;", -1, &db->erase, nullptr) != SQLITE_OK)
    return false;
  db_ = std::move(db);
  return true;
}

void SqlitePrefsBackend::moveAside(const std::string& why) {
  close();
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string target = path_ + ".broken-" + stamp;
  std::error_code ec;
  for (int n = 1; std::filesystem::exists(target, ec); ++n) target = path_ + ".broken-" + stamp + "-" + std::to_string(n);
  std::filesystem::rename(path_, target, ec);
  if (ec) {
    log::error("preferences: " + path_ + " is unreadable and could not be moved aside: " + ec.message());
    return;
  }
  for (const char* side : {"-wal", "-shm"}) {
    std::error_code ignore;
    if (std::filesystem::exists(path_ + side, ignore)) std::filesystem::rename(path_ + side, target + side, ignore);
  }
  movedAside_ = target;
  log::error("preferences: " + path_ + " was unreadable (" + why + "); kept it as " + target +
             " and started a fresh store");
}

std::map<std::string, PrefValue> SqlitePrefsBackend::loadAll() { return initial_; }

bool SqlitePrefsBackend::commit(bool clearFirst, const std::map<std::string, std::optional<PrefValue>>& changes) {
  if (!db_) return false;
  sqlite3* db = db_->handle;
  if (!exec(db, "BEGIN IMMEDIATE;")) return false;
  bool ok = !clearFirst || exec(db, "DELETE FROM prefs;");
  for (auto it = changes.begin(); ok && it != changes.end(); ++it) {
    const auto& [key, value] = *it;
    sqlite3_stmt* st = value ? db_->upsert : db_->erase;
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
    if (!ok) log::error(std::string("preferences: write failed: ") + sqlite3_errmsg(db));
  }
  if (!ok) {
    exec(db, "ROLLBACK;");
    return false;
  }
  return exec(db, "COMMIT;");
}

// --------------------------------------------------------------------------- store

Preferences::Preferences(std::unique_ptr<PrefsBackend> backend) : backend_(std::move(backend)) {
  values_ = backend_->loadAll();
}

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

void Preferences::set(const std::string& key, PrefValue v) {
  values_[key] = v;
  pending_[key] = std::move(v);
}

void Preferences::setInt(const std::string& key, int value) { set(key, value); }
void Preferences::setFloat(const std::string& key, float value) { set(key, value); }
void Preferences::setString(const std::string& key, const std::string& value) { set(key, value); }
bool Preferences::has(const std::string& key) const { return values_.count(key) != 0; }

void Preferences::remove(const std::string& key) {
  values_.erase(key);
  pending_[key] = std::nullopt;
}

void Preferences::removeAll() {
  values_.clear();
  pending_.clear();
  clearPending_ = true;
}

bool Preferences::save() {
  if (!dirty()) return true;
  if (!backend_->commit(clearPending_, pending_)) {
    log::error("preferences: save failed; the changes stay pending and will be retried");
    return false;
  }
  pending_.clear();
  clearPending_ = false;
  return true;
}

}  // namespace engine
