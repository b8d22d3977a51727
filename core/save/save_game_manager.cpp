/*
 * Loads the mandatory and optional save dictionaries and hands each registered client its own
 * text. For each kind, the file is read from the data folder, its bytes are unscrambled with the
 * device identifier, and the result is parsed as JSON into key and value pairs. Problems end as
 * empty text for the clients, not as exceptions from the file reading.
 */
#include "core/save/save_game_manager.h"

#include <filesystem>
#include <fstream>

#include "engine/app.h"
#include "engine/engine.h"
#include "engine/json.h"
#include "engine/log.h"

namespace core::Vandframe {

namespace {
// Only a plain file name directly in the data folder: no separators, no "." or "..".
bool plainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

// Failure is reported by throwing, never by returning false; LoadFromFile catches it, logs it and
// clears the partial data.
bool readAll(const std::filesystem::path& path, std::vector<std::uint8_t>& data) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path.string());
  data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) throw std::runtime_error("cannot read " + path.string());
  return true;
}
}  // namespace

// A repeating XOR with the device identifier, so the same call scrambles and restores. With a
// four-character identifier, byte 5 uses character 1. Without an engine or identifier the bytes
// stay as they are.
void SaveGameManager::SimpleEncrypt(std::vector<std::uint8_t>& data) {
  auto* e = engine::Engine::current();
  if (!e) return;
  const std::string& key = e->app().deviceUniqueIdentifier();
  if (key.empty()) return;
  for (size_t i = 0; i < data.size(); ++i) data[i] ^= static_cast<std::uint8_t>(key[i % key.size()]);
}

bool SaveGameManager::LoadFromFile(const std::string& name, std::vector<std::uint8_t>& data) {
  data.clear();
  auto* e = engine::Engine::current();
  if (!e || e->app().dataFolder.empty()) return false;
  if (!plainFileName(name)) {
    engine::log::error("[SaveGameManager] refused save file name \"" + name + "\"");
    return false;
  }
  const std::filesystem::path folder(e->app().dataFolder);
  try {
    // The error_code overloads make an absent file a plain false, so the second name, with a
    // leading underscore, can be tried without an exception.
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / name, ec)) {
      readAll(folder / name, data);
    } else if (std::filesystem::is_regular_file(folder / ("_" + name), ec)) {
      readAll(folder / ("_" + name), data);
    } else {
      return false;
    }
  } catch (const std::exception& ex) {
    engine::log::error(ex.what());
    data.clear();
    return false;
  }
  SimpleEncrypt(data);
  return true;
}

// The two arrays run in parallel: keys ["a","b"] with values ["1",null] yield just a = "1". A
// missing or null array counts as empty, so "{}" is a valid empty dictionary, but differing
// lengths or a key that is not a string reject everything. For a repeated key the last string
// value wins.
std::optional<LoadGameDictionary> SaveGameManager::ParseDictionary(const std::string& text) {
  const engine::Json j = engine::parseJson(text);
  if (!j.is_object()) return std::nullopt;
  const engine::Json empty = engine::Json::array();
  const auto keysIt = j.find("keys");
  const auto valuesIt = j.find("values");
  const engine::Json& keys = keysIt == j.end() || keysIt->is_null() ? empty : *keysIt;
  const engine::Json& values = valuesIt == j.end() || valuesIt->is_null() ? empty : *valuesIt;
  if (!keys.is_array() || !values.is_array() || keys.size() != values.size()) return std::nullopt;
  LoadGameDictionary out;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (!keys[i].is_string() || !(values[i].is_string() || values[i].is_null())) return std::nullopt;
    // A null value reads as absent.
    if (values[i].is_string()) out[keys[i].get<std::string>()] = values[i].get<std::string>();
  }
  return out;
}

void SaveGameManager::LoadKind(const char* name, SaveGameDictionary& clients, bool logParseFailure) {
  std::vector<std::uint8_t> bytes;
  if (!LoadFromFile(name, bytes)) LoadFromFile(std::string("_") + name, bytes);
  // No file, or an empty one, reads as an empty dictionary, so a first start is not taken for a
  // parse failure.
  const std::string text = bytes.empty() ? std::string("{}") : std::string(bytes.begin(), bytes.end());
  const auto dictionary = ParseDictionary(text);
  if (!dictionary && logParseFailure)
    engine::log::error(std::string("[SaveGameManager] cannot parse ") + name);
  for (auto& [key, client] : clients) {
    if (!client) continue;
    std::string value;
    if (dictionary)
      if (auto it = dictionary->find(key); it != dictionary->end()) value = it->second;
    // Called for every client that is not null, with empty text when its key is absent or the
    // parse failed, so clients must accept an empty string.
    client->SetData(value);
  }
}

// The mandatory clients receive their data before the optional ones. A parse failure is logged for
// the optional file only.
void SaveGameManager::Load(bool mandatory, bool optional) {
  if (mandatory) LoadKind(MANDATORY_SAVE_NAME, mMandatory, false);
  if (optional) LoadKind(OPTIONAL_SAVE_NAME, mOptional, true);
}

}  // namespace core::Vandframe
