#pragma once
// The campaign level and chapter picked on the world map. The world-map screen writes them;
// the match state, the battle and the reward rules read them. Both are -1 until something sets
// them, so every reader checks the bounds before it indexes a table with them.
namespace core {

struct MapSelection {
  static inline int LevelSelected = -1;  ///< 0-14; -1 before the first pick
  static inline int MapSelected = -1;    ///< chapter, 0-9; -1 before the first pick
};

}  // namespace core
