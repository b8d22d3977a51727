/*
 * Each pass walks the scene's object trees with an explicit stack, tallies into a map that
 * persists between passes, rebuilds the ranked lists from it and redraws a fixed pool of text
 * rows. The rows are built at start, before the routine that repeats the pass, and hold no type of
 * their own: row i shows whichever type ranks i at that moment. Ranked entries point into the map,
 * so its nodes must stay in place; counts are zeroed between passes, but entries are not erased.
 */
#include "battle/debug/detect_leaks.h"
#ifndef NDEBUG

#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace battle::debug {

namespace {
// Copies the map into the list in key order, dropping the old content. Refresh then orders the
// list by count with a stable sort, so names with equal counts stay alphabetical.
template <typename Map, typename Out>
void sortByCount(const Map& in, Out& out) {
  out.clear();
  for (const auto& [name, value] : in) out.emplace_back(name, value);
}

// Both lookups insert a zero entry for a type or name seen for the first time, so the increments
// need no check.
void count(std::map<std::string, LeakCounter>& types, const std::string& type, const std::string& name) {
  LeakCounter& c = types[type];
  ++c.allCounters;
  ++c.objectInstances[name];
}

engine::Text& label(engine::Engine& e, engine::SceneObject& parent, const std::string& name, engine::Vec2 at,
                    engine::Vec2 size) {
  engine::SceneObject& o = e.createObject(name, &parent);
  o.setLayer(parent.layer());
  engine::rectOf(o).place({0, 1}, at, size, {0, 1});
  auto& t = o.addComponent<engine::Text>();
  t.fontSize = 16;
  t.alignment = engine::TextAlignment::MiddleLeft;
  t.color = {0.8f, 1, 0.8f, 1};
  return t;
}
}  // namespace

void DetectLeaks::Refresh() {
  for (auto& [type, counter] : objectTypes) {
    counter.allCounters = 0;
    for (auto& [name, n] : counter.objectInstances) n = 0;  // types and names seen before stay listed
  }
  for (engine::SceneObject* root : engine().rootObjects()) {
    std::vector<engine::SceneObject*> stack{root};
    while (!stack.empty()) {
      engine::SceneObject* o = stack.back();
      stack.pop_back();
      // An object named "Hit" with two components adds one to "SceneObject" and one to each
      // component's type, all three under the name "Hit".
      count(objectTypes, "SceneObject", o->name());
      for (const auto& c : o->components()) count(objectTypes, c->typeName(), o->name());
      for (engine::SceneObject* child : o->children()) stack.push_back(child);
    }
  }
  sortedObjectTypes.clear();
  for (auto& [type, counter] : objectTypes) {
    sortByCount(counter.objectInstances, counter.sortedObjectInstances);
    std::stable_sort(counter.sortedObjectInstances.begin(), counter.sortedObjectInstances.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // The pointer stays valid when later passes add types, because inserting into a std::map does
    // not move existing nodes.
    sortedObjectTypes.emplace_back(type, &counter);
  }
  std::stable_sort(sortedObjectTypes.begin(), sortedObjectTypes.end(), [](const auto& a, const auto& b) {
    return a.second->allCounters > b.second->allCounters;
  });
  drawOverlay();
}

void DetectLeaks::ShowType(const std::string& type) {
  currentShowType = type;
  drawOverlay();
}

void DetectLeaks::onStarted() {
  buildOverlay();
  startRoutine(refreshEverySecond());
}

engine::Routine DetectLeaks::refreshEverySecond() {
  for (;;) {
    Refresh();
    co_await engine::wait::seconds(1);
  }
}

void DetectLeaks::buildOverlay() {
  engine::SceneObject& canvasObject = engine().createObject("LeakOverlay", &object());
  canvasObject.setLayer(5);
  auto& canvas = canvasObject.addComponent<engine::Canvas>();
  canvas.referenceResolution = {1280, 720};
  canvas.sortOrder = 200;
  engine::rectOf(canvasObject);
  for (int i = 0; i < kRowsShown; ++i) {
    engine::Text& row =
        label(engine(), canvasObject, "Type" + std::to_string(i), {8, -8.0f - 22 * i}, {300, 22});
    auto& toggle = row.object().addComponent<engine::Toggle>();
    // The index is resolved when the row is switched on, so it picks the type ranked there at that
    // time. Switching a row off changes nothing, and an empty row is ignored.
    toggle.onValueChanged.add([this, i](bool on) {
      if (on && static_cast<size_t>(i) < sortedObjectTypes.size())
        ShowType(sortedObjectTypes[static_cast<size_t>(i)].first);
    });
    typeRows_.push_back(&row);
    toggles_.push_back(&toggle);
  }
  names_ = &label(engine(), canvasObject, "Names", {320, -8}, {420, 22.0f * kRowsShown});
  names_->alignment = engine::TextAlignment::UpperLeft;
}

void DetectLeaks::drawOverlay() {
  for (size_t i = 0; i < typeRows_.size(); ++i) {
    if (i < sortedObjectTypes.size()) {
      const auto& [type, counter] = sortedObjectTypes[i];
      typeRows_[i]->setText(type + ": " + std::to_string(counter->allCounters));
    } else {
      typeRows_[i]->setText("");
    }
  }
  // Before buildOverlay has run there are no rows and no names label, so a call that early draws
  // nothing.
  if (!names_) return;
  std::string list;
  if (auto it = objectTypes.find(currentShowType); it != objectTypes.end())
    for (size_t i = 0; i < it->second.sortedObjectInstances.size() && i < static_cast<size_t>(kRowsShown);
         ++i)
      list += it->second.sortedObjectInstances[i].first + ": " +
              std::to_string(it->second.sortedObjectInstances[i].second) + "\n";
  names_->setText(list);
}

}  // namespace battle::debug
#endif
