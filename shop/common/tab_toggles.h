#pragma once
// Tab bars and the texts the live-operations screens share.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class Toggle;
}  // namespace engine

namespace shop {

/// Switches every tab's toggle off and gives each one listener: `show(i)` when tab i is selected.
/// Then lights tab `open` without its event and shows it (a toggle already on raises no event).
void WireTabs(const std::vector<engine::Toggle*>& toggles, size_t open,
              const std::function<void(size_t)>& show);

/// "Online.Warning" with the time left until the daily reset: "hh:mm:ss", or with `letters`
/// "hhH mmM ssS" in upper case.
std::string DailyResetText(engine::Engine& engine, bool letters);

}  // namespace shop
