/*
 * Holds one table of names per index type and answers value-to-name lookups from it. Each table is
 * a function-local static, built at the first call and handed out by reference, so all callers
 * share one list. The nameOf overloads differ only in the table they search.
 */
#include "shell/audio/audio_index.h"

namespace shell {

const std::vector<std::pair<std::string, MenuSoundIndex>>& menuSoundNames() {
  using M = MenuSoundIndex;
  // A new enum value needs a row here, or nameOf returns an empty string for it.
  static const std::vector<std::pair<std::string, M>> names = {
      {"None", M::None},
      {"BACK", M::BACK},
      {"FIGHT", M::FIGHT},
      {"READY", M::READY},
      {"KO", M::KO},
      {"CLICK", M::CLICK},
      {"CHOOSE", M::CHOOSE},
      {"SPIN", M::SPIN},
      {"UPGRADE", M::UPGRADE},
      {"UNLOCK", M::UNLOCK},
      {"OPEN_CHEST", M::OPEN_CHEST},
      {"YOU_WIN", M::YOU_WIN},
      {"YOU_LOSE", M::YOU_LOSE},
      {"STAR_0", M::STAR_0},
      {"STAR_1", M::STAR_1},
      {"STAR_2", M::STAR_2},
      {"POPUP_WIN", M::POPUP_WIN},
      {"POPUP_LOSE", M::POPUP_LOSE},
      {"OPEN_CARD", M::OPEN_CARD},
      {"COIN", M::COIN},
      {"OPEN_CARD_FREE", M::OPEN_CARD_FREE},
      {"HIT_FINAL", M::HIT_FINAL},
      {"CHAR_SELECTED", M::CHAR_SELECTED},
  };
  return names;
}

const std::vector<std::pair<std::string, MusicIndex>>& musicNames() {
  using M = MusicIndex;
  // Rows follow the enum numbers, from None at -1 to GAME_3 at 6. The lookup does not depend on
  // that order, but the header promises it.
  static const std::vector<std::pair<std::string, M>> names = {
      {"None", M::None},       {"MENU", M::MENU},     {"WORLDMAP", M::WORLDMAP},
      {"PREPARE", M::PREPARE}, {"BATTLE", M::BATTLE}, {"TOURNAMENT", M::TOURNAMENT},
      {"GAME_2", M::GAME_2},   {"GAME_3", M::GAME_3},
  };
  return names;
}

const std::vector<std::pair<std::string, SoundIndex>>& soundNames() {
  using S = SoundIndex;
  // The enum is declared in core, so a value added there needs its row added here by hand.
  static const std::vector<std::pair<std::string, S>> names = {
      {"None", S::None},
      {"TELEPORT", S::TELEPORT},
      {"KI_CHARGE_START", S::KI_CHARGE_START},
      {"KI_CHARGE_LOOP", S::KI_CHARGE_LOOP},
      {"JUMP", S::JUMP},
      {"ATK_1", S::ATK_1},
      {"ATK_2", S::ATK_2},
      {"ATK_3", S::ATK_3},
      {"HIT_1", S::HIT_1},
      {"HIT_2", S::HIT_2},
      {"HIT_3", S::HIT_3},
      {"HIT_4", S::HIT_4},
      {"HIT_5", S::HIT_5},
      {"NORMAL_SKILL", S::NORMAL_SKILL},
      {"FINAL_SKILL_CHARGE", S::FINAL_SKILL_CHARGE},
      {"FINAL_SKILL_LAUNCH", S::FINAL_SKILL_LAUNCH},
      {"TRANSFORM", S::TRANSFORM},
      {"COUNTER", S::COUNTER},
      {"GROUND_SMASH", S::GROUND_SMASH},
  };
  return names;
}

namespace {
// Compares values, not positions: None takes position 0 with value -1, so CLICK with value 4 is
// found at position 5.
template <typename E>
std::string lookUp(const std::vector<std::pair<std::string, E>>& names, E value) {
  for (const auto& [name, v] : names)
    if (v == value) return name;
  // Reached for a number without a row, such as 22 cast to MenuSoundIndex.
  return {};
}
}  // namespace

std::string nameOf(MenuSoundIndex index) {
  return lookUp(menuSoundNames(), index);
}
std::string nameOf(MusicIndex index) {
  return lookUp(musicNames(), index);
}
std::string nameOf(SoundIndex index) {
  return lookUp(soundNames(), index);
}

}  // namespace shell
