#pragma once
// The leak overlay of debug builds: counts the live objects (scene objects and components) by
// type and, within a type, by object name, once a second of game time, sorted largest first; an
// overlay lists the types with their counts and, for the type whose row is switched on, the names.
#ifndef NDEBUG
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class Text;
class Toggle;
}  // namespace engine

namespace battle::debug {

struct LeakCounter {
  int allCounters = 0;
  std::map<std::string, int> objectInstances;
  std::vector<std::pair<std::string, int>> sortedObjectInstances;
};

class DetectLeaks : public engine::Component {
 public:
  static constexpr int kRowsShown = 16;

  engine::Vec2 scrollPos{}, scrollSubPos{};
  std::map<std::string, LeakCounter> objectTypes;
  std::vector<std::pair<std::string, const LeakCounter*>> sortedObjectTypes;
  std::string currentShowType;  ///< the type whose names are listed; empty: none

  /// One count of every live object (what the routine does each second).
  void Refresh();
  void ShowType(const std::string& type);

  void onStarted() override;
  std::string typeName() const override { return "DetectLeaks"; }

 private:
  engine::Routine refreshEverySecond();
  void buildOverlay();
  void drawOverlay();
  std::vector<engine::Text*> typeRows_;
  std::vector<engine::Toggle*> toggles_;
  engine::Text* names_ = nullptr;
};

}  // namespace battle::debug
#endif
