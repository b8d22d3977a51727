#pragma once
// Stores the profile as XML text under "currentUser" with a checksum of exactly that text
// under "currentUser@". The checksum guards against damaged text, not against tampering.
#include <memory>
#include <string>
#include <string_view>

namespace core {

class CurrentUser;

class UserUtils {
 public:
  static constexpr const char* userSaveKey = "currentUser";
  static constexpr const char* userCheckSumKey = "currentUser@";
  /// A rejected stored profile is kept here (with its checksum under the same key + "@")
  /// before the fresh profile overwrites the main key; later rejections take the numbered keys
  /// after it (".1", ".2", …), so no kept profile is replaced by the next one.
  static constexpr const char* rejectedSaveKey = "currentUser.rejected";
  /// Stored texts larger than this are not parsed.
  static constexpr size_t kMaxProfileBytes = 64 * 1024;

  /// FNV-1a (32 bits) of the UTF-8 bytes, as a double; deterministic and exact in a double.
  static double TextChecksum(std::string_view text);
  /// The stored decimal form of a checksum: its whole digits ("2166136261").
  static std::string ChecksumText(double checksum);

  /// The text form of a profile: indented, no declaration, empty elements closed in place.
  static std::string ProfileText(const CurrentUser& user);
  static void WriteProfileOnDevice(const CurrentUser& user);
  /// The stored profile, or a fresh one when nothing usable is stored.
  static std::shared_ptr<CurrentUser> ReadProfileFromDevice();
  static void RemoveProfileFromDevice();
};

}  // namespace core
