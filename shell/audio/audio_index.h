#pragma once
// The indexes by which the game asks for a sound: menu sounds and music of the app, and the
// sounds of one fighter. Entries in templates and fighter data name them by these names.
#include <string>
#include <utility>
#include <vector>

#include "core/fighter/sound_index.h"

namespace shell {

enum class MenuSoundIndex {
  None = -1,
  BACK = 0,
  FIGHT = 1,
  READY = 2,
  KO = 3,
  CLICK = 4,
  CHOOSE = 5,
  SPIN = 6,
  UPGRADE = 7,
  UNLOCK = 8,
  OPEN_CHEST = 9,
  YOU_WIN = 10,
  YOU_LOSE = 11,
  STAR_0 = 12,
  STAR_1 = 13,
  STAR_2 = 14,
  POPUP_WIN = 15,
  POPUP_LOSE = 16,
  OPEN_CARD = 17,
  COIN = 18,
  OPEN_CARD_FREE = 19,
  HIT_FINAL = 20,
  CHAR_SELECTED = 21,
};

enum class MusicIndex {
  None = -1,
  MENU = 0,
  WORLDMAP = 1,
  PREPARE = 2,
  BATTLE = 3,
  TOURNAMENT = 4,
  GAME_2 = 5,
  GAME_3 = 6,
};

/// A fighter's sounds: the index belongs to the tuning data of core.
using SoundIndex = core::SoundIndex;

/// Every value with its name, None included, in numeric order.
const std::vector<std::pair<std::string, MenuSoundIndex>>& menuSoundNames();
const std::vector<std::pair<std::string, MusicIndex>>& musicNames();
const std::vector<std::pair<std::string, SoundIndex>>& soundNames();

/// "CLICK" for MenuSoundIndex::CLICK; "" for a value without a name.
std::string nameOf(MenuSoundIndex index);
std::string nameOf(MusicIndex index);
std::string nameOf(SoundIndex index);

}  // namespace shell
