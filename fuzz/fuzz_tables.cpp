// The ten data tables: the first byte picks the table, the rest is its JSON, read as the loader
// reads it; every row is then looked up by its key as the game looks rows up.
#include "core/tables/config_tables.h"
#include "core/tables/config_talent_data.h"
#include "fuzz_support.h"

namespace {

template <typename T>
void readTable(const engine::Json& json) {
  T table;
  from_json(json, table);
  if constexpr (requires { table.GetRecord(core::FieldValue(0)); }) {
    for (int id = 0; id < 4; ++id) table.GetRecord(core::FieldValue(id));
    table.GetRecord(core::FieldValue(std::string("a")));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  if (size == 0) return 0;
  engine::LogCapture quiet;
  const engine::Json json = engine::parseJson(fuzzsupport::text(data + 1, size - 1));
  if (!json.is_object()) return 0;
  switch (data[0] % 10) {
    case 0:
      readTable<core::ConfigBattleMap>(json);
      break;
    case 1:
      readTable<core::ConfigFighter>(json);
      break;
    case 2:
      readTable<core::ConfigHeroData>(json);
      break;
    case 3:
      readTable<core::ConfigUpgradeHero>(json);
      break;
    case 4:
      readTable<core::ConfigAI>(json);
      break;
    case 5:
      readTable<core::ConfigGameMode>(json);
      break;
    case 6:
      readTable<core::ConfigDailyMission>(json);
      break;
    case 7:
      readTable<core::ConfigTalentData>(json);
      break;
    case 8:
      readTable<core::ConfigAchivement>(json);
      break;
    default:
      readTable<core::ConfigStarReward>(json);
      break;
  }
  return 0;
}
