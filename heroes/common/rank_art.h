#pragma once
// The art the game manager holds by rank (badges, card backgrounds, colours) and by stone tier,
// read by every card and panel of the fighter collection. It is authored in the asset
// "heroes/RankArt" and copied into the game manager's lists the first time a card asks while
// those lists are empty; every read is bounded, an index outside a list gives an empty sprite
// and white.
//
//   { "spriteRanks": [9 sprites by ERank], "spritesBG1": [...], "spritesBG1_Locked": [...],
//     "color_Rank": ["#RRGGBB" or "#RRGGBBAA", 9 of them], "spritesStone": [7 by tier],
//     "spriteBluprintCardBg": [9 by rank, then coin, then gem] }
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {
class Engine;
}

namespace heroes {

/// Fills the game manager's art lists from "heroes/RankArt" when they are empty.
void EnsureRankArt(engine::Engine& engine);

std::string RankSprite(int rank);
std::string RankBackground(int rank);
engine::Color RankColor(int rank);
std::string StoneSprite(int tier);
/// The reward-card background list (fighters by rank, stones by tier + 2, then coins, gems).
const std::vector<std::string>& BlueprintBackgrounds();

/// "RRGGBBAA" in capitals, as rich text takes a colour.
std::string HexRGBA(engine::Color c);

}  // namespace heroes
