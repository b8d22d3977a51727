/*
 * Fills the widgets of a leaderboard row and of a player card from a PlayerInfo. Flag sprites come
 * from the FlagManager and portraits from the fighter table, and a picture with no sprite is
 * hidden. The row's long Show runs the short one for badge, background and texts, then adds the
 * two pictures. Missing widgets are skipped.
 */
#include "modes/leaderboard/flb_item.h"

#include "modes/common/view_helpers.h"
#include "modes/leaderboard/flag_manager.h"

namespace modes {

namespace {

const std::string* pick(const std::vector<std::string>& sprites, int stt) {
  // Rank 1 maps to index 0. Ranks outside 1-3, or past the end of a shorter list, give null, so
  // callers need a fallback.
  return stt >= 1 && stt <= 3 && static_cast<size_t>(stt) <= sprites.size()
             ? &sprites[static_cast<size_t>(stt - 1)]
             : nullptr;
}

/// Shows the image with its sprite, or hides it when there is no picture.
void showPicture(const engine::Handle<engine::Image>& image, const std::string& sprite) {
  auto* img = image.get();
  if (!img) return;
  img->sprite = sprite;
  // The object is switched back on as well as off, because a reused row may have been hidden by
  // its previous entry.
  img->object().setActive(!sprite.empty());
}

bool badgeShown(const engine::Handle<engine::Image>& badge) {
  const auto* b = badge.get();
  return b && b->object().activeSelf() && !b->sprite.empty();
}

}  // namespace

std::string CountryFlag(const std::string& code) {
  FlagManager* flags = FlagManager::I();
  return flags ? flags->GetCountryFlag(code) : std::string();
}

void FLBItem::Show(const PlayerInfo& playerInfo, int stt) {
  const bool podium = stt >= 1 && stt <= 3;
  if (auto* badge = imgRank.get()) {
    // Below rank 3 the badge keeps its old sprite but is hidden, so the sprite alone does not tell
    // whether a badge shows.
    badge->object().setActive(podium);
    // The badge art is drawn at the size it is shown.
    if (const std::string* s = pick(sttBgs, stt)) badge->sprite = *s;
  }
  if (auto* bg = imgBg.get()) {
    const std::string* s = pick(bgSprites, stt);
    // Rank 3 with only two backgrounds configured falls back to bgSpriteDF.
    bg->sprite = podium && s ? *s : bgSpriteDF;
  }
  if (auto* t = txtRank.get()) {
    // This block has to follow the badge block, because badgeShown reads the state just set there.
    t->setText(std::to_string(stt));
    // Dark on the light badges, light on the plain rows.
    t->color = podium && badgeShown(imgRank) ? engine::Color{0.1f, 0.1f, 0.17f, 1} : engine::Color::white();
  }
  SetText(txtScore, std::to_string(playerInfo.score));
  SetText(txtName, playerInfo.name);
}

void FLBItem::Show(const PlayerInfo& playerInfo, int stt, bool /*isPlayer*/) {
  Show(playerInfo, stt);
  showPicture(imgFlag, CountryFlag(playerInfo.code));
  showPicture(imgIcon, FighterPortrait(playerInfo.iconId));
}

void PVPPlayerInfo::Show(const PlayerInfo& playerInfo) {
  if (imgIcon) showPicture(imgIcon, FighterPortrait(playerInfo.iconId));
  if (imgFlag) showPicture(imgFlag, CountryFlag(playerInfo.code));
  for (const auto& [text, value] :
       {std::pair{&txtName, playerInfo.name}, std::pair{&txtPvpPoint, std::to_string(playerInfo.score)},
        std::pair{&txtRank, std::to_string(playerInfo.pvpTop)}})
    if (auto* t = text->get()) {
      t->object().setActive(true);
      t->setText(value);
    }
}

}  // namespace modes
