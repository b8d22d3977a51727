/*
 * Moves the profile between memory and the preferences as XML text plus a checksum. Writing
 * serializes once and stores both values before a single flush. Reading checks the value's type,
 * the checksum, the XML and the content in that order, and sets a rejected text aside before
 * answering with a fresh profile, so callers never get null.
 */
#include "core/profile/user_utils.h"

#include <cstdint>
#include <cstdio>

#include "core/profile/current_user.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/xml.h"

namespace core {

double UserUtils::TextChecksum(std::string_view text) {
  std::uint32_t h = 2166136261u;
  // The unsigned byte matters: a signed char of 0x80 or more would be sign-extended and alter the
  // upper bits. The multiplication wraps at 32 bits, as the hash requires.
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<double>(h);
}

std::string UserUtils::ChecksumText(double checksum) {
  char buffer[32];
  // Prints no exponent or decimals; the largest value, 4294967295, takes ten digits.
  std::snprintf(buffer, sizeof buffer, "%.0f", checksum);
  return buffer;
}

std::string UserUtils::ProfileText(const CurrentUser& user) {
  pugi::xml_document doc;
  user.Serialize(doc);
  return engine::writeXml(doc);
}

void UserUtils::WriteProfileOnDevice(const CurrentUser& user) {
  auto* e = engine::Engine::current();
  if (!e) {
    engine::log::warning("UserUtils: no engine, the profile is not saved");
    return;
  }
  // The string that is hashed is the very one stored, since the checksum covers its exact bytes.
  const std::string text = ProfileText(user);
  auto& prefs = e->prefs();
  prefs.setString(userSaveKey, text);
  prefs.setString(userCheckSumKey, ChecksumText(TextChecksum(text)));
  if (!prefs.save()) engine::log::error("UserUtils: the profile could not be made durable");
}

std::shared_ptr<CurrentUser> UserUtils::ReadProfileFromDevice() {
  auto* e = engine::Engine::current();
  if (!e || !e->prefs().has(userSaveKey)) return std::make_shared<CurrentUser>();
  auto& prefs = e->prefs();
  const std::string text = prefs.getString(userSaveKey);
  const std::string stored = prefs.getString(userCheckSumKey, "");
  const char* problem = nullptr;
  std::shared_ptr<CurrentUser> user;
  if (!std::holds_alternative<std::string>(*prefs.find(userSaveKey))) {
    problem = "it is not stored as text";
  } else if (ChecksumText(TextChecksum(text)) != stored) {
    problem = "its checksum does not match";
  } else if (auto doc = engine::parseXml(text, kMaxProfileBytes); !doc) {
    problem = "it is not readable XML";
  } else if (!(user = CurrentUser::Deserialize(doc->document_element()))) {
    problem = "an element is missing or a value does not parse";
  }
  // Set only when every check passed; otherwise problem names the first one that failed.
  if (user) return user;
  // The fresh profile overwrites the main key at its first save; keep what was there.
  const std::string kept = engine::keepAside(prefs, rejectedSaveKey, *prefs.find(userSaveKey));
  prefs.setString(kept + "@", stored);
  engine::log::warning(std::string("UserUtils: stored profile set aside under \"") + kept +
                       "\" and a fresh one started: " + problem);
  return std::make_shared<CurrentUser>();
}

// Copies of rejected profiles stay in the preferences.
void UserUtils::RemoveProfileFromDevice() {
  auto* e = engine::Engine::current();
  if (!e) return;
  e->prefs().remove(userSaveKey);
  e->prefs().remove(userCheckSumKey);
}

}  // namespace core
