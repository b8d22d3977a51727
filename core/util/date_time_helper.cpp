/*
 * Reads local time from the running engine's clock, else from a temporary system clock.
 */
#include "core/util/date_time_helper.h"

#include "engine/engine.h"

namespace core {

engine::LocalDateTime DateTimeHelper::GetTimeNow() {
  if (engine::Engine* e = engine::Engine::current()) return e->clock().local();
  return engine::SystemClock().local();
}

}  // namespace core
