/*
 * Wires tab bars so that selecting a toggle shows its page, and builds the text that counts down
 * to the daily reset.
 */
#include "shop/common/tab_toggles.h"

#include "core/profile/current_user.h"
#include "engine/engine.h"
#include "engine/ui/selectable.h"
#include "shell/localization/localize_mono.h"

namespace shop {

void WireTabs(const std::vector<engine::Toggle*>& toggles, size_t open,
              const std::function<void(size_t)>& show) {
  for (size_t i = 0; i < toggles.size(); ++i) {
    engine::Toggle* t = toggles[i];
    if (!t) continue;
    t->setIsOnWithoutNotify(false);
    // Clearing first keeps a second wiring of the same toggles from calling show twice. The
    // listener holds its own copy of show and the index, so skipped null toggles do not shift the
    // numbering.
    t->onValueChanged.clear();
    t->onValueChanged.add([show, i](bool on) {
      if (on) show(i);
    });
  }
  if (open < toggles.size() && toggles[open]) toggles[open]->setIsOnWithoutNotify(true);
  show(open);
}

std::string DailyResetText(engine::Engine& engine, bool letters) {
  const auto& user = core::CurrentUser::main();
  const auto* schedule = user ? user->_OnedaySchedule.get() : nullptr;
  // Without a user or a schedule the text still appears, with dots for the time.
  const std::string left = !schedule ? "..."
                           : letters ? schedule->GetTimer()
                                     : schedule->GetTimerMinutesAndHourAndSecond();
  engine::Localization& loc = shell::localizationOf(engine);
  const std::string text = loc.localize("Online.Warning", {left});
  return letters ? loc.upper(text) : text;
}

}  // namespace shop
