#include "heroes/script_commands.h"

#include <charconv>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "engine/automation/script.h"
#include "heroes/common/hero_rows.h"

namespace heroes {

namespace {

using Args = std::vector<std::string>;

struct Kind {
  std::function<int(const core::DataManager&)> held;
  std::function<void(core::DataManager&, int)> add;
};

const std::map<std::string, Kind>& kinds() {
  static const std::map<std::string, Kind> table{
      {"coin", {&core::DataManager::zeni, [](core::DataManager& d, int n) { d.AddZeni(n, core::DataManager::kCheatLocation); }}},
      {"gem",
       {&core::DataManager::diamond, [](core::DataManager& d, int n) { d.AddDiamond(n, core::DataManager::kCheatLocation); }}},
      {"ticket_spin",
       {&core::DataManager::ticket_spin,
        [](core::DataManager& d, int n) { d.AddTicketSpin(n, core::DataManager::kCheatLocation); }}},
      {"common_key",
       {&core::DataManager::commonkey,
        [](core::DataManager& d, int n) { d.AddCommonKey(n, core::DataManager::kCheatLocation); }}},
      {"epic_key",
       {&core::DataManager::epickey, [](core::DataManager& d, int n) { d.AddEpicKey(n, core::DataManager::kCheatLocation); }}},
  };
  return table;
}

bool number(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, out);
  return !text.empty() && error == std::errc() && at == end;
}

std::string usageOf(const Args& a, size_t first, const char* usage) {
  int n = 0;
  const bool ok = a.size() == first + 2 && kinds().count(a[first]) && number(a[first + 1], n);
  return ok ? std::string() : std::string(usage);
}

}  // namespace

void registerScriptCommands(engine::Script& script) {
  static constexpr const char* kKinds = "coin|gem|ticket_spin|common_key|epic_key";
  script.registerCommand(
      "wallet",
      [](const Args& a) {
        const std::string usage = std::string("usage: wallet add ") + kKinds + " N";
        return !a.empty() && a[0] == "add" ? usageOf(a, 1, usage.c_str()) : usage;
      },
      [](engine::Script::Context&, const Args& a) -> std::string {
        core::DataManager* data = LoadedWallet();
        if (!data) return "wallet: the saved game is not loaded";
        int n = 0;
        number(a[2], n);
        kinds().at(a[1]).add(*data, n);
        return {};
      });
  script.registerCommand(
      "expect-wallet",
      [](const Args& a) { return usageOf(a, 0, (std::string("usage: expect-wallet ") + kKinds + " N").c_str()); },
      [](engine::Script::Context&, const Args& a) -> std::string {
        core::DataManager* data = LoadedWallet();
        if (!data) return "expect-wallet: the saved game is not loaded";
        int want = 0;
        number(a[1], want);
        const int held = kinds().at(a[0]).held(*data);
        if (held == want) return {};
        return "wallet holds " + std::to_string(held) + " " + a[0] + ", expected " + a[1];
      });
}

}  // namespace heroes
