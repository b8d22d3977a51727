// The stored XML profile, with a matching checksum so the text reaches the XML reader and the
// profile's own parsing. A profile that reads must write and read back as the same text.
#include <memory>

#include "core/profile/current_user.h"
#include "core/profile/user_utils.h"
#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  engine::LogCapture quiet;
  const std::string text(fuzzsupport::text(data, size));
  auto backend = std::make_unique<engine::MemoryPrefsBackend>();
  backend->stored[core::UserUtils::userSaveKey] = text;
  backend->stored[core::UserUtils::userCheckSumKey] =
      core::UserUtils::ChecksumText(core::UserUtils::TextChecksum(text));
  engine::Engine e;
  e.setClock(std::make_shared<engine::ManualClock>(1798761600000, 0));
  e.setPrefs(std::make_shared<engine::Preferences>(std::move(backend)));

  auto user = core::UserUtils::ReadProfileFromDevice();
  fuzzsupport::require(user != nullptr);
  const std::string written = core::UserUtils::ProfileText(*user);
  core::UserUtils::WriteProfileOnDevice(*user);
  auto again = core::UserUtils::ReadProfileFromDevice();
  fuzzsupport::require(again && core::UserUtils::ProfileText(*again) == written);
  return 0;
}
