#pragma once
// What the game manager reads of the remote configuration. Core owns the interface; the services
// layer implements it over its remote values and registers it as an engine service. Without
// one, every read answers its built-in default.
namespace core {

class RemoteValues {
 public:
  virtual ~RemoteValues() = default;
  /// The remote integer under key, else fallback (no value fetched, or none for that key).
  virtual int intValue(const char* key, int fallback) const = 0;
};

}  // namespace core
