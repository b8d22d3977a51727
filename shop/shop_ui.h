#pragma once
// Small helpers every shop screen uses: showing optional objects, reading lists by an index
// that may be out of range, whole numbers with group separators, the loaded wallet, and the
// offers' daily show counters.
#include <algorithm>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "engine/engine.h"
#include "engine/object.h"
#include "engine/prefs.h"

namespace shop::ui {

inline void ShowObject(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
inline void ShowObject(engine::Component* c, bool on) {
  if (c) c->object().setActive(on);
}

/// The entry of a list of references, or null outside it.
template <typename T>
T* ItemAt(const std::vector<T*>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : nullptr;
}
/// The entry of a list of values, or null outside it.
template <typename T>
const T* ValueAt(const std::vector<T>& list, int i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? &list[static_cast<size_t>(i)] : nullptr;
}

/// "40,000": coins and gems read at a glance.
inline std::string GroupedNumber(int value) {
  std::string digits = std::to_string(value);
  const int first = digits[0] == '-' ? 1 : 0;
  for (int i = static_cast<int>(digits.size()) - 3; i > first; i -= 3)
    digits.insert(static_cast<size_t>(i), ",");
  return digits;
}

/// The wallet once the saved game is loaded, else null.
inline core::DataManager* LoadedData() {
  core::DataManager* data = core::DataManager::I();
  return data && data->saveData ? data : nullptr;
}

/// The campaign chapter reached (the stored "campaign.target.map"), held to the chapters there are.
inline int ChapterReached() {
  core::DataManager* data = core::DataManager::I();
  return data ? std::clamp(data->MapCurrent(), 0, core::DataManager::kChapters - 1) : 0;
}

/// Counts down an offer's daily show counter (bookkeeping: nothing is held back by it).
inline void CountShow(engine::Engine& e, const std::string& key, int start, int step) {
  engine::Preferences& prefs = e.prefs();
  prefs.setInt(key, prefs.getInt(key, start) - step);
}

}  // namespace shop::ui
