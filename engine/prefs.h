#pragma once
// The preferences store: integers, floats and strings by case-sensitive key.
// A write is visible at once; save() makes every write so far durable in one transaction.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

/// Where the values live between runs.
class PrefsBackend {
 public:
  virtual ~PrefsBackend() = default;
  virtual std::map<std::string, PrefValue> loadAll() = 0;
  /// Applies the changes atomically: nullopt deletes the key; clearFirst empties the store first.
  virtual bool commit(bool clearFirst, const std::map<std::string, std::optional<PrefValue>>& changes) = 0;
  /// Why the last commit failed, in the store's words; empty when it did not.
  virtual std::string lastError() const { return {}; }
};

class MemoryPrefsBackend final : public PrefsBackend {
 public:
  std::map<std::string, PrefValue> loadAll() override { return stored; }
  bool commit(bool clearFirst, const std::map<std::string, std::optional<PrefValue>>& changes) override;
  std::map<std::string, PrefValue> stored;
  int commits = 0;
};

/// SQLite in WAL mode, synchronous=FULL, every statement with bound parameters.
/// A file that cannot be opened or read (or whose table lacks the expected columns) is moved
/// aside under a timestamped name. A row the store cannot read (no key, an unknown kind, a value
/// of the wrong column type or beyond its type's range) is skipped with one warning.
class SqlitePrefsBackend final : public PrefsBackend {
 public:
  explicit SqlitePrefsBackend(std::string path);
  ~SqlitePrefsBackend() override;
  std::map<std::string, PrefValue> loadAll() override;
  bool commit(bool clearFirst, const std::map<std::string, std::optional<PrefValue>>& changes) override;
  std::string lastError() const override { return lastError_; }
  const std::string& path() const { return path_; }
  /// Where a broken file was moved, empty when none was.
  const std::string& movedAsideTo() const { return movedAside_; }
  /// False when no store could be opened or created at the path: nothing will persist.
  bool isOpen() const { return db_ != nullptr; }
  /// Why the store could not be opened, empty while it is open.
  const std::string& openError() const { return lastError_; }

 private:
  bool open();
  void close();
  void moveAside(const std::string& why);
  std::string path_;
  std::string movedAside_;
  struct Db;
  std::unique_ptr<Db> db_;
  std::map<std::string, PrefValue> initial_;
  std::string lastError_;
};

class Preferences {
 public:
  explicit Preferences(std::unique_ptr<PrefsBackend> backend);

  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0) const;
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  void setString(const std::string& key, const std::string& value);
  bool has(const std::string& key) const;
  /// The stored value whatever its type; null when the key is absent.
  const PrefValue* find(const std::string& key) const;
  void set(const std::string& key, PrefValue value);
  void remove(const std::string& key);
  void removeAll();
  /// Durable once it returns true; false with the store's reason in lastError().
  bool save();
  const std::string& lastError() const { return lastError_; }
  bool dirty() const { return clearPending_ || !pending_.empty(); }
  PrefsBackend& backend() { return *backend_; }
  size_t size() const { return values_.size(); }

 private:
  std::unique_ptr<PrefsBackend> backend_;
  std::map<std::string, PrefValue> values_;
  std::map<std::string, std::optional<PrefValue>> pending_;
  bool clearPending_ = false;
  std::string lastError_;
};

/// How many kept copies of one damaged record a store holds at most.
inline constexpr int kMaxKeptCopies = 8;

/// Keeps a damaged stored value aside before its key is reused: under `baseKey`, then
/// `baseKey.1`, `baseKey.2`, … (the first free one; an identical copy is not kept twice). Once
/// kMaxKeptCopies are held, the last slot takes the newest, so the first and the latest copies
/// survive. Not flushed. Answers the key used.
std::string keepAside(Preferences& prefs, const std::string& baseKey, const PrefValue& value);

}  // namespace engine
