#pragma once
// The views of one leaderboard entry: the board's row (FLBItem, a cell of the lobby's recycling
// list) and the small player card (PVPPlayerInfo) of the lobby, the search and the fighter choice.
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "modes/leaderboard/player_info.h"

namespace modes {

/// Template form (component "FLBItem"): "imgBg", "imgRank" (badge of ranks 1-3), "imgFlag",
/// "imgIcon", "txtRank", "txtScore", "txtName"; sprites "sttBgs" (three badges), "bgSprites"
/// (three row backgrounds), "bgSpriteDF" (every other row); "sizeH", the row height.
class FLBItem : public engine::Component {
 public:
  static constexpr const char* kTemplate = "ui/Pvp/FLBItem";

  engine::Handle<engine::Image> imgBg, imgRank, imgFlag, imgIcon;
  engine::Handle<engine::Text> txtRank, txtScore, txtName;
  std::vector<std::string> sttBgs, bgSprites;
  std::string bgSpriteDF;
  float sizeH = 64;

  /// Fills the row for the entry shown at rank `stt` (1 for the best); isPlayer changes nothing.
  void Show(const PlayerInfo& playerInfo, int stt, bool isPlayer);
  /// Badge, background and the three texts only.
  void Show(const PlayerInfo& playerInfo, int stt);
};

/// Template form (component "PVPPlayerInfo"): "imgIcon", "imgFlag", "txtName", "txtPvpPoint",
/// "txtRank"; any may be left out.
class PVPPlayerInfo : public engine::Component {
 public:
  engine::Handle<engine::Image> imgIcon, imgFlag;
  engine::Handle<engine::Text> txtName, txtPvpPoint, txtRank;

  /// Each set reference is switched on and filled: portrait, flag, name, points, rank number.
  void Show(const PlayerInfo& playerInfo);
};

/// The flag sprite of an entry's country; empty for an unknown one.
std::string CountryFlag(const std::string& code);

}  // namespace modes
