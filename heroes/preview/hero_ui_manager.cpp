/*
 * Puts a fighter's skeleton on a UiSkeleton, dresses it in the skin of a rank-up step and sets it
 * idling. OnShow, OnShowRankMax and OnShowNextRank pick a step and hand it to the two-argument
 * OnShowRank, which gets the data through LoadFighter, sets skin and idle, then schedules
 * PlayAnimSkill. PlayAnimSkill schedules itself again after each skill. Disabling the component
 * cancels the pending call, and the chain starts again with the next show call, not with enabling.
 */
#include "heroes/preview/hero_ui_manager.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/resources.h"
#include "engine/templates/registry.h"
#include "heroes/common/hero_rows.h"
#include "shell/dialogs/template_handles.h"

namespace heroes {

namespace {
constexpr const char* kSkillInvoke = "PlayAnimSkill";
}

void HeroUIManager::onCreated() {
  if (!skeleton) skeleton = object().getComponentInChildren<engine::UiSkeleton>(true);
}

void HeroUIManager::onDisabled() {
  cancelInvoke();
}

engine::UiSkeleton* HeroUIManager::Skeleton() {
  if (!skeleton) skeleton = object().getComponentInChildren<engine::UiSkeleton>(true);
  return skeleton.get();
}

void HeroUIManager::warnOnce(const std::string& what) {
  if (warned_.insert(what).second) engine::log::warning("[HeroUIManager] " + what);
}

void HeroUIManager::OnShow(int idHero, bool /*flag*/) {
  object().setActive(true);
  const core::HeroDataRecord* row = heroRow(idHero);
  if (!row) {
    object().setActive(false);
    return;
  }
  OnShowRank(idHero, row->getRank_Upped());
}

bool HeroUIManager::LoadFighter(engine::UiSkeleton& s, int idHero) {
  // A fallback to the default skeleton also sets loadedHero_, so a missing asset is not tried
  // again until another fighter is shown.
  if (loadedHero_ == idHero && s.skeletonData()) return true;
  const std::string path = kPlayersFolder + std::to_string(idHero);
  bool loaded = false;
  if (engine().resources().exists(path)) loaded = s.setSkeletonDataAsset(path);
  if (!loaded) {
    warnOnce("no skeleton data " + path + ", showing " + kDefaultSkeleton);
    loaded = s.setSkeletonDataAsset(kDefaultSkeleton);
  }
  if (loaded) loadedHero_ = idHero;
  return loaded;
}

void HeroUIManager::OnShowRank(int idHero, int rank_skin) {
  const core::HeroDataRecord* row = heroRow(idHero);
  engine::UiSkeleton* s = Skeleton();
  if (!row || !s) {
    if (!s) warnOnce("no skeleton to show fighter " + std::to_string(idHero));
    return;
  }
  if (!LoadFighter(*s, idHero)) return;
  const engine::SkeletonData* data = s->skeletonData();
  std::string skin = row->getSkin(rank_skin);
  if (!data->hasSkin(skin)) {
    warnOnce("skeleton '" + data->name + "' has no skin '" + skin + "', showing '" + data->defaultSkin + "'");
    skin = data->defaultSkin;
  }
  // Skin and starting animation are handed over before initialize. The starting animation is empty
  // because the idle is put on track 0 below, after a check that the data has it.
  s->setInitialSkin(skin);
  s->setStartingAnimation("", false);
  s->initialize(true);
  if (data->findAnimation(animHero))
    s->state().setAnimation(0, animHero, true);
  else
    warnOnce("skeleton '" + data->name + "' has no idle animation '" + animHero + "'");
  engine().resources().unloadUnused();

  // Drops the call left by an earlier show, so that two chains of skills never run side by side.
  cancelInvoke(kSkillInvoke);
  if (isPlayAnimSkill) {
    animSkills.clear();
    // The match is a plain substring test that heeds case: "flame" would count as a skill, "AME"
    // would not.
    for (const auto& name : data->animationNames())
      if (name.find("ame") != std::string::npos || name.find("mate") != std::string::npos)
        animSkills.push_back(name);
    // The range leaves out its upper end, as the index draw in PlayAnimSkill needs, so the first
    // delay is 3 to 11.
    const int delay = engine::cosmeticRandom().range(3, 12);
    invoke(kSkillInvoke, delay, [h = engine::Handle<HeroUIManager>(this)] {
      if (auto* me = h.get()) me->PlayAnimSkill();
    });
  }
}

void HeroUIManager::PlayAnimSkill() {
  engine::UiSkeleton* s = Skeleton();
  // A skeleton without skills idles on: nothing to play and nothing to schedule.
  if (!s || animSkills.empty() || !s->initialized()) return;
  const auto& skill =
      animSkills[static_cast<size_t>(engine::cosmeticRandom().range(0, static_cast<int>(animSkills.size())))];
  s->state().setAnimation(0, skill, false);
  // Queued behind the skill, which plays once, so the idle resumes when the skill ends.
  if (s->hasAnimation(animHero)) s->state().addAnimation(0, animHero, true);
  const int delay = engine::cosmeticRandom().range(10, 30);
  invoke(kSkillInvoke, delay, [h = engine::Handle<HeroUIManager>(this)] {
    if (auto* me = h.get()) me->PlayAnimSkill();
  });
}

void HeroUIManager::OnShowRankMax(int idHero) {
  if (const auto* row = heroRow(idHero)) OnShowRank(idHero, row->MaxRank_CanUp);
}

void HeroUIManager::OnShowNextRank(int idHero) {
  // This can ask for a step past the last one; a skin name the skeleton lacks ends in the default
  // skin.
  if (const auto* row = heroRow(idHero)) OnShowRank(idHero, row->getRank_Upped() + 1);
}

void HeroUIManager::OnShowRank(int /*idHero*/, int /*rank_anim*/, int /*rank_skin*/) {}

void HeroUIManager::RefreshAnim() {
  engine::UiSkeleton* s = Skeleton();
  if (s && s->initialized() && s->hasAnimation(animHero)) s->state().setAnimation(0, animHero, true);
}

void registerHeroPreview() {
  auto b = engine::registerComponentType<HeroUIManager>("HeroUIManager");
  shell::handleProperty(b, "skeleton", &HeroUIManager::skeleton);
  b.property("animHero", &HeroUIManager::animHero)
      .property("isPlayAnimSkill", &HeroUIManager::isPlayAnimSkill);
}

}  // namespace heroes
