#pragma once
// The small file-based save framework: two save files in the player's data folder, each a
// string-to-string dictionary as JSON, scrambled by exclusive-or with the device identifier.
// The scrambling only keeps the text from being read at a glance (the identifier is stored
// in clear in the profile): it is not protection, so nothing confidential may go in here.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/util/singleton.h"
#include "engine/object.h"

namespace core::Vandframe {

/// A client that receives its saved text by key.
class ISaveData {
 public:
  virtual ~ISaveData() = default;
  virtual std::string GetData() = 0;
  virtual void SetData(const std::string& text) = 0;
  virtual void RegisterSaveData() = 0;
};

using SaveGameDictionary = std::map<std::string, ISaveData*>;
/// Key → value text; stored as {"keys": [...], "values": [...]}.
using LoadGameDictionary = std::map<std::string, std::string>;

class SaveGameManager : public Singleton<SaveGameManager> {
 public:
  static constexpr const char* MANDATORY_SAVE_NAME = "mwovjtpamcjaytifnhyqlbprths";
  static constexpr const char* OPTIONAL_SAVE_NAME = "nalgowuthvnapqyewngoapwvz";

  SaveGameDictionary mMandatory;
  SaveGameDictionary mOptional;

  /// Reads the mandatory and/or optional file and hands each registered client its text.
  void Load(bool mandatory, bool optional);
  /// The unscrambled bytes of `name` (or of its backup "_" + name) in the data folder.
  /// False when neither exists, the name is not a plain file name, or the read fails.
  bool LoadFromFile(const std::string& name, std::vector<std::uint8_t>& data);
  /// Exclusive-or with the device key; the same call undoes it.
  void SimpleEncrypt(std::vector<std::uint8_t>& data);

  void RegisterMandatoryData(const std::string& key, ISaveData* client) { mMandatory[key] = client; }
  void RegisterOptionalData(const std::string& key, ISaveData* client) { mOptional[key] = client; }

  /// The dictionary form of a text; null when it is not one.
  static std::optional<LoadGameDictionary> ParseDictionary(const std::string& text);

 private:
  friend class Singleton<SaveGameManager>;
  SaveGameManager() = default;
  void LoadKind(const char* name, SaveGameDictionary& clients, bool logParseFailure);
};

/// Keeps its scene object alive across scene loads.
class DontDestroyOnLoad : public engine::Component {
 public:
  void onStarted() override { object().keepAcrossLoads(); }
};

}  // namespace core::Vandframe
