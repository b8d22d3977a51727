#pragma once
// The animated preview of one fighter: its skeleton on a screen with the skin of a chosen
// rank-up step, idling, and now and then playing one of its skills. The main menu's team slots,
// the fighter shop, the rank dialogs and the unlock popups use it.
//
// Template (component "HeroUIManager", beside or above a UiSkeleton): "skeleton" (path to the
// UiSkeleton; the first one below this object when unset), "animHero" (the idle animation,
// "animation" by default), "isPlayAnimSkill".
//
// A fighter's skeleton data is "characters/DataAssets/Players/" + its id. When that asset is
// missing, or it lacks the step's skin or the idle animation, the preview logs it once and shows
// the default skeleton "skeletons/fighter", its default skin, or no animation.
#include <set>
#include <string>
#include <vector>

#include "engine/anim/skeleton.h"
#include "engine/handle.h"
#include "shell/menu/menu_neighbours.h"

namespace heroes {

class HeroUIManager : public shell::MenuHeroPreview {
 public:
  static constexpr const char* kPlayersFolder = "characters/DataAssets/Players/";
  static constexpr const char* kDefaultSkeleton = "skeletons/fighter";

  bool isPlayAnimSkill = false;
  engine::Handle<engine::UiSkeleton> skeleton;
  std::string animHero = "animation";
  /// The skeleton's beam and ultimate animations (names holding "ame" or "mate").
  std::vector<std::string> animSkills;

  /// The fighter with the skin of its current rank-up step; an id outside the hero table hides
  /// the preview. The flag is not read.
  void OnShow(int idHero, bool flag) override;
  /// The fighter with the skin of step rank_skin (clamped to the fighter's steps).
  void OnShowRank(int idHero, int rank_skin);
  void OnShowRankMax(int idHero);
  void OnShowNextRank(int idHero);
  /// Asked by the rank pages; leaves the preview as the template set it.
  void OnShowRank(int idHero, int rank_anim, int rank_skin);
  /// Restarts the idle animation looping on track 0.
  void RefreshAnim();

  /// The fighter shown, -1 before the first.
  int shownHero() const { return loadedHero_; }

  void onCreated() override;
  void onDisabled() override;
  std::string typeName() const override { return "HeroUIManager"; }

 private:
  void PlayAnimSkill();
  engine::UiSkeleton* Skeleton();
  /// Loads the fighter's skeleton data when another one is loaded; false when none could be.
  bool LoadFighter(engine::UiSkeleton& s, int idHero);
  void warnOnce(const std::string& what);

  int loadedHero_ = -1;
  std::set<std::string> warned_;
};

/// Registers HeroUIManager with the template system.
void registerHeroPreview();

}  // namespace heroes
