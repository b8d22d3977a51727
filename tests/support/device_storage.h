#pragma once
// Storage that outlives an engine, as the device's does across a stop and a restart: only what a
// run committed is there for the next run over the same disk.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/prefs.h"

namespace testing_support {

struct DeviceStorage final : engine::PrefsBackend {
  std::shared_ptr<engine::MemoryPrefsBackend> disk;
  explicit DeviceStorage(std::shared_ptr<engine::MemoryPrefsBackend> d) : disk(std::move(d)) {}
  std::map<std::string, engine::PrefValue> loadAll() override { return disk->loadAll(); }
  bool commit(bool clearFirst,
              const std::map<std::string, std::optional<engine::PrefValue>>& changes) override {
    return disk->commit(clearFirst, changes);
  }
};

}  // namespace testing_support
