#pragma once
// The campaign level and chapter picked on the world map. The world-map screen writes them;
// the match state and the reward rules read them.
namespace core {

struct MapSelection {
  static inline int LevelSelected = 0;  ///< 0-14
  static inline int MapSelected = 0;    ///< chapter, 0-9
};

}  // namespace core
