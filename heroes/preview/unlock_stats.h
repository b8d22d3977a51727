#pragma once
// The fighter shop's level panel: the level progress and one row per bonus (feature) the
// fighter gains at a level, with a one-time announcement when a feature has just been reached.
//
// Templates: "LevelStats" on each row ("txtDesc", "objLock", "objUnlock", "imgBG", "imgIcon");
// "UnlockStats" on the panel ("spriteBG" [locked, reached], "sprHp", "sprSpeed", "sprKi",
// "sprDamage", "objFeatureUnlock", "imgIconFeatureUnlock", "txtTitleFeatureUnlock",
// "txtInfoFeatureUnlock", "imgProgress", "txtProgress", "levelStats" (the rows, in order)).
// A row's button calls OnBtnFeature with its index; the announcement's button CloseFeature.
#include <string>
#include <vector>

#include "core/tables/hero_data_record.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"

namespace heroes {

/// The preference of a fighter's feature announcement: 0 nothing, 1 reached and not yet
/// announced, 2 announced.
std::string FeatureFlagKey(int idHero, int idFeature);
/// "+12.5%" in green: the bonus as a percentage written as the shortest float.
std::string FeaturePercentText(float percent);
/// The feature's title by option ("Increase Damage", …), empty for an unknown option.
std::string FeatureTitle(core::HeroDataRecord::Option option);
/// A row is locked while the level (from 1) is below the feature's level and below the level cap
/// of the fighter's current step: a fighter held at its cap shows every row as reached.
bool FeatureLocked(int level, int levelRequire, int levelCap);

class LevelStats : public engine::Component {
 public:
  engine::Handle<engine::Text> txtDesc;
  engine::Handle<engine::SceneObject> objLock, objUnlock;
  engine::Handle<engine::Image> imgBG, imgIcon;

  void SetData(const std::string& desc, bool isLocked, const std::string& spriteBG,
               const std::string& sprIcon);
  std::string typeName() const override { return "LevelStats"; }
};

class UnlockStats : public engine::Component {
 public:
  std::vector<std::string> spriteBG;  ///< [0] locked row, [1] reached row
  std::string sprHp, sprSpeed, sprKi, sprDamage;
  engine::Handle<engine::SceneObject> objFeatureUnlock;
  engine::Handle<engine::Image> imgIconFeatureUnlock;
  engine::Handle<engine::Text> txtTitleFeatureUnlock, txtInfoFeatureUnlock;
  engine::Handle<engine::Image> imgProgress;
  engine::Handle<engine::Text> txtProgress;
  std::vector<engine::Handle<LevelStats>> levelStats;
  int idHero = 0;

  void OnShow(int idHero);
  /// Draws the last fighter again.
  void OnShow() { OnShow(idHero); }
  /// The tooltip of row k.
  void OnBtnFeature(int id);
  /// Announces the ultimate skill (the shop's first fighter reaching level index 2).
  void ShowUnlockUltraSkill();
  /// Hides the announcement.
  void CloseFeature();

  std::string typeName() const override { return "UnlockStats"; }

 private:
  void OnShowUnlockFeature(int idHero, int idFeature);
  std::string GetFeatureIcon(int idHero, core::HeroDataRecord::Option option) const;
  std::string spriteFor(bool locked) const;
};

void registerUnlockStats();

}  // namespace heroes
