#pragma once
// The game's scenes by build index.
namespace shell {

struct SceneIndex {
  static constexpr int BootScene = 0;
  static constexpr int EmptyScene = 1;
  static constexpr int MainScene = 2;
  static constexpr int Battle = 3;      ///< the fighter shop's trial fight
  static constexpr int Tutorial = 4;    ///< the first-launch fight
  static constexpr int Battle3vs3 = 5;  ///< every game mode's battle
};

}  // namespace shell
