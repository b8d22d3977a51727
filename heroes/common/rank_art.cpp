/*
 * Loads the rank and stone-tier art from one JSON asset into the game manager's lists and answers
 * lookups from them by index. The lists live in the game manager, so a lookup made before
 * EnsureRankArt has filled them, or without a game manager, finds nothing and gives an empty
 * string or white. Callers of the lookups therefore need no bounds check of their own.
 */
#include "heroes/common/rank_art.h"

#include <cmath>
#include <cstdio>

#include "core/game/game_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/templates/registry.h"

namespace heroes {

namespace {
constexpr const char* kArtAsset = "heroes/RankArt";

template <typename T>
const T* at(const std::vector<T>& list, int index) {
  // The pointer goes into the list itself, so it holds only until that list is filled again; the
  // callers below copy the value at once.
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

std::vector<std::string> strings(const engine::Json& j, const char* member) {
  std::vector<std::string> out;
  if (!j.contains(member) || !j[member].is_array()) {
    engine::log::warning(std::string("[Heroes] ") + kArtAsset + ": no list '" + member + "'");
    return out;
  }
  // An entry that is no string is kept as an empty one, because position is the rank or tier:
  // dropping it would shift every later entry down by one.
  for (const auto& item : j[member])
    out.push_back(item.is_string() ? item.get<std::string>() : std::string());
  return out;
}

core::GameManager* manager() {
  return core::GameManager::I();
}
}  // namespace

void EnsureRankArt(engine::Engine& engine) {
  core::GameManager* gm = manager();
  // spriteRanks alone stands for "already loaded": while it stays empty, each call tries the asset
  // again.
  if (!gm || !gm->spriteRanks.empty()) return;
  auto json = engine.resources().loadJson(kArtAsset);
  if (!json || !json->is_object()) {
    engine::log::warning(std::string("[Heroes] ") + kArtAsset + " is missing: ranks show no art");
    return;
  }
  gm->spriteRanks = strings(*json, "spriteRanks");
  gm->spritesBG1 = strings(*json, "spritesBG1");
  gm->spritesBG1_Locked = strings(*json, "spritesBG1_Locked");
  gm->spritesStone = strings(*json, "spritesStone");
  gm->spriteBluprintCardBg = strings(*json, "spriteBluprintCardBg");
  gm->color_Rank.clear();
  for (const auto& text : strings(*json, "color_Rank")) {
    engine::Color c;
    if (!engine::template_values::Reader<engine::Color>::read(text, c)) {
      engine::log::warning(std::string("[Heroes] ") + kArtAsset + ": bad colour '" + text + "'");
      // White takes the bad entry's place so that the colours after it keep their rank index.
      c = engine::Color::white();
    }
    gm->color_Rank.push_back(c);
  }
}

std::string RankSprite(int rank) {
  const auto* gm = manager();
  const auto* s = gm ? at(gm->spriteRanks, rank) : nullptr;
  return s ? *s : std::string();
}

std::string RankBackground(int rank) {
  const auto* gm = manager();
  const auto* s = gm ? at(gm->spritesBG1, rank) : nullptr;
  return s ? *s : std::string();
}

engine::Color RankColor(int rank) {
  const auto* gm = manager();
  const auto* c = gm ? at(gm->color_Rank, rank) : nullptr;
  return c ? *c : engine::Color::white();
}

std::string StoneSprite(int tier) {
  const auto* gm = manager();
  const auto* s = gm ? at(gm->spritesStone, tier) : nullptr;
  return s ? *s : std::string();
}

const std::vector<std::string>& BlueprintBackgrounds() {
  // Lives for the whole run, so the returned reference stays valid without a game manager.
  static const std::vector<std::string> none;
  const auto* gm = manager();
  return gm ? gm->spriteBluprintCardBg : none;
}

std::string HexRGBA(engine::Color c) {
  auto byte = [](float v) {
    // Clamps to 0..1 before scaling, so each channel fits two hex digits: 0.5 gives 127.5, rounds
    // to 128 and prints as 80.
    return static_cast<unsigned>(std::lround(std::fmin(std::fmax(v, 0.0f), 1.0f) * 255.0f));
  };
  char buffer[12];
  std::snprintf(buffer, sizeof buffer, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buffer;
}

}  // namespace heroes
