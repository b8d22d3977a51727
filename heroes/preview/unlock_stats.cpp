/*
 * Draws a fighter's level progress and a row for each feature it gains by level, and announces
 * features newly reached. OnShow walks the rows, asks FeatureLocked about each and passes text,
 * background and icon to LevelStats::SetData. A preference per fighter and row index decides
 * whether OnShowUnlockFeature opens the announcement. OnBtnFeature and ShowUnlockUltraSkill work
 * on idHero, so OnShow has to set it first.
 */
#include "heroes/preview/unlock_stats.h"

#include <charconv>

#include "engine/engine.h"
#include "engine/prefs.h"
#include "engine/templates/registry.h"
#include "heroes/common/hero_rows.h"
#include "heroes/common/shown_sprite.h"
#include "heroes/common/ui_helpers.h"
#include "shell/dialogs/template_handles.h"
#include "shell/ui/dialog_manager.h"

namespace heroes {

namespace {
using Option = core::HeroDataRecord::Option;

// An empty name is assigned as well, so no sprite of a fighter shown earlier stays behind.
void setSprite(const engine::Handle<engine::Image>& i, const std::string& sprite) {
  if (auto* p = i.get()) p->sprite = sprite;
}
}  // namespace

// Fighter 3, row 1 gives "first.unlock.hero_3.feature_1". The row index is part of the saved key,
// so reordering a fighter's features would attach old flags to other features.
std::string FeatureFlagKey(int idHero, int idFeature) {
  return "first.unlock.hero_" + std::to_string(idHero) + ".feature_" + std::to_string(idFeature);
}

std::string FeaturePercentText(float percent) {
  char buffer[32];
  const float value = percent * 100.0f;
  // Without a precision argument to_chars writes the fewest digits that read back as the same
  // float: 0.125 becomes 12.5 and prints "12.5". The to_string fallback would print "12.500000".
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string number = error == std::errc() ? std::string(buffer, end) : std::to_string(value);
  return "<color=#6FEE55>+" + number + "%</color>";
}

std::string FeatureTitle(Option option) {
  switch (option) {
    case Option::Ultimate_Skill:
      return "Ultimate skill";
    case Option::Damge:
      return "Increase Damage";
    case Option::HP:
      return "Increase Hp";
    case Option::Speed:
      return "Increase Speed";
    case Option::KI:
      return "Increase Energy";
  }
  return {};
}

// Levels count from 1 here, while getLevel counts from 0, so callers add 1. Level 5 with
// requirement 10 and cap 20 is locked. Level 10 with requirement 15 and cap 10 is not, because 10
// is no longer below the cap.
bool FeatureLocked(int level, int levelRequire, int levelCap) {
  return level < levelRequire && level < levelCap;
}

// ------------------------------------------------------------------------------ LevelStats

void LevelStats::SetData(const std::string& desc, bool isLocked, const std::string& spriteBG,
                         const std::string& sprIcon) {
  setSprite(imgBG, spriteBG);
  setSprite(imgIcon, sprIcon);
  if (auto* t = txtDesc.get()) {
    t->setText(desc);
    // A locked row centres its "Lv" text; a reached row moves its percentage to the upper right.
    t->alignment = isLocked ? engine::TextAlignment::MiddleCenter : engine::TextAlignment::UpperRight;
  }
  setActive(objLock, isLocked);
  setActive(objUnlock, !isLocked);
}

// ------------------------------------------------------------------------------ UnlockStats

std::string UnlockStats::spriteFor(bool locked) const {
  // A list shorter than two entries yields an empty name instead of reading past its end.
  const size_t i = locked ? 0 : 1;
  return i < spriteBG.size() ? spriteBG[i] : std::string();
}

// The four stat options use sprites set on the panel. Any other option takes the fighter's own
// ultimate button art, and an unknown fighter gives an empty name.
std::string UnlockStats::GetFeatureIcon(int id, Option option) const {
  switch (option) {
    case Option::Damge:
      return sprDamage;
    case Option::HP:
      return sprHp;
    case Option::Speed:
      return sprSpeed;
    case Option::KI:
      return sprKi;
    default:
      break;
  }
  const core::HeroDataRecord* row = heroRow(id);
  if (!row) return {};
  const int steps = row->getRank_Upped();
  // With three sprites listed, step 2 takes the third; step 3 has no entry and falls back to the
  // fighter's single btnUltraSprite.
  const bool perStep =
      row->useIconSkillWithRank && steps >= 0 && steps < static_cast<int>(row->btnUltraSprites.size());
  const std::string& name =
      perStep ? row->btnUltraSprites[static_cast<size_t>(steps)].normal : row->btnUltraSprite.normal;
  return ShownSprite(engine(), name, kUltimateFallback);
}

void UnlockStats::OnShow(int id) {
  // Stored before the row is looked up, so after an unknown id the other calls find no row either
  // and do nothing.
  idHero = id;
  const core::HeroDataRecord* row = heroRow(id);
  if (!row) return;
  const int level = row->getLevel();
  // Level and MaxLevel both count from 0. Level 4 with MaxLevel 99 shows "5/100" and fills 0.05.
  if (auto* p = imgProgress.get())
    p->setFillAmount(static_cast<float>(level + 1) / static_cast<float>(row->MaxLevel + 1));
  setText(txtProgress, std::to_string(level + 1) + "/" + std::to_string(row->MaxLevel + 1));
  const int cap = row->getMaxLevel_RankCurrent();
  auto& prefs = engine().prefs();
  for (size_t k = 0; k < levelStats.size(); ++k) {
    LevelStats* stats = levelStats[k].get();
    if (!stats) continue;
    // A template with more rows than the fighter has features hides the rest.
    stats->object().setActive(k < row->feature_atlevel.size());
    if (k >= row->feature_atlevel.size()) continue;
    const auto& f = row->feature_atlevel[k];
    const bool locked = FeatureLocked(level + 1, f.Level_Require, cap);
    std::string desc;
    if (locked) {
      desc = "Lv" + std::to_string(f.Level_Require);
    } else {
      // The first row shows no percentage once reached, whatever its option.
      if (k > 0) desc = FeaturePercentText(f.percent);
      const std::string key = FeatureFlagKey(id, static_cast<int>(k));
      // Moves the flag from 1 to 2 and saves before the announcement opens, so a stop while it is
      // on screen does not bring it back at the next start. A flag still at 0 announces nothing,
      // even on a reached row.
      if (prefs.getInt(key, 0) == 1) {
        prefs.setInt(key, 2);
        prefs.save();
        OnShowUnlockFeature(id, static_cast<int>(k));
      }
    }
    stats->SetData(desc, locked, spriteFor(locked), GetFeatureIcon(id, f.idOption));
  }
}

void UnlockStats::OnShowUnlockFeature(int id, int k) {
  const core::HeroDataRecord* row = heroRow(id);
  if (!row || k < 0 || k >= static_cast<int>(row->feature_atlevel.size())) return;
  const auto& f = row->feature_atlevel[static_cast<size_t>(k)];
  // The ultimate skill has no percentage to show, so the next line replaces this text for it.
  std::string info = FeaturePercentText(f.percent) + (f.isAllHeroes ? " all hero" : "");
  if (f.idOption == Option::Ultimate_Skill) info = "Unlocked";
  setText(txtTitleFeatureUnlock, FeatureTitle(f.idOption));
  setText(txtInfoFeatureUnlock, info);
  setSprite(imgIconFeatureUnlock, GetFeatureIcon(id, f.idOption));
  setActive(objFeatureUnlock, true);
}

// Announces the skill by name for the fighter in idHero. It neither reads nor writes the feature
// flags, so the caller decides when and how often it appears.
void UnlockStats::ShowUnlockUltraSkill() {
  const core::HeroDataRecord* row = heroRow(idHero);
  if (!row) return;
  setSprite(imgIconFeatureUnlock, GetFeatureIcon(idHero, Option::Ultimate_Skill));
  setText(txtInfoFeatureUnlock, "Unlocked <color=green>" + row->SkillUltraName + "</color>");
  setText(txtTitleFeatureUnlock, FeatureTitle(Option::Ultimate_Skill));
  setActive(objFeatureUnlock, true);
}

void UnlockStats::CloseFeature() {
  setActive(objFeatureUnlock, false);
}

void UnlockStats::OnBtnFeature(int k) {
  const core::HeroDataRecord* row = heroRow(idHero);
  // The index comes from the template's buttons, so it is checked against both the fighter's
  // features and the rows on the panel.
  if (!row || k < 0 || k >= static_cast<int>(row->feature_atlevel.size()) ||
      k >= static_cast<int>(levelStats.size()))
    return;
  const auto& f = row->feature_atlevel[static_cast<size_t>(k)];
  const int level = row->getLevel() + 1;
  std::string info;
  // Same test with the same inputs as in OnShow, so the tooltip agrees with the lock drawn on the
  // row.
  if (FeatureLocked(level, f.Level_Require, row->getMaxLevel_RankCurrent())) {
    info = "upgrade to level <color=red>" + std::to_string(f.Level_Require) + "</color> to be unlocked";
  } else if (f.idOption == Option::Ultimate_Skill) {
    info = "unlocked";
  } else {
    info = FeaturePercentText(f.percent) + (f.isAllHeroes ? " all hero" : "");
  }
  LevelStats* stats = levelStats[static_cast<size_t>(k)].get();
  // The tooltip points at the row's background, or at the panel itself when the row or its
  // background is missing.
  engine::Vec3 at = object().transform().position();
  if (stats && stats->imgBG) at = stats->imgBG->object().transform().position();
  if (auto* dialogs = shell::DialogManager::I())
    dialogs->ShowToolTip(at, FeatureTitle(f.idOption), info, nullptr, 2);
}

void registerUnlockStats() {
  auto rows = engine::registerComponentType<LevelStats>("LevelStats");
  shell::handleProperty(rows, "txtDesc", &LevelStats::txtDesc);
  shell::handleProperty(rows, "objLock", &LevelStats::objLock);
  shell::handleProperty(rows, "objUnlock", &LevelStats::objUnlock);
  shell::handleProperty(rows, "imgBG", &LevelStats::imgBG);
  shell::handleProperty(rows, "imgIcon", &LevelStats::imgIcon);

  auto b = engine::registerComponentType<UnlockStats>("UnlockStats");
  b.property("spriteBG", &UnlockStats::spriteBG)
      .property("sprHp", &UnlockStats::sprHp)
      .property("sprSpeed", &UnlockStats::sprSpeed)
      .property("sprKi", &UnlockStats::sprKi)
      .property("sprDamage", &UnlockStats::sprDamage);
  shell::handleProperty(b, "objFeatureUnlock", &UnlockStats::objFeatureUnlock);
  shell::handleProperty(b, "imgIconFeatureUnlock", &UnlockStats::imgIconFeatureUnlock);
  shell::handleProperty(b, "txtTitleFeatureUnlock", &UnlockStats::txtTitleFeatureUnlock);
  shell::handleProperty(b, "txtInfoFeatureUnlock", &UnlockStats::txtInfoFeatureUnlock);
  shell::handleProperty(b, "imgProgress", &UnlockStats::imgProgress);
  shell::handleProperty(b, "txtProgress", &UnlockStats::txtProgress);
  shell::handleListProperty(b, "levelStats", &UnlockStats::levelStats);
  b.method("OnBtnFeature", &UnlockStats::OnBtnFeature).method("CloseFeature", &UnlockStats::CloseFeature);
}

}  // namespace heroes
