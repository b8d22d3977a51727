// The fight's authored data: a tuning asset for every hero level-data name and every enemy row,
// skeleton data for every fighter id, and the fighter, map, effect, camera and panel templates.
// Each failure names the file and what is missing, so a broken edit says where it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "battle/anim/ravenet_animator.h"
#include "battle/skills/base_skill.h"
#include "core/fighter/character_info.h"
#include "engine/anim/skeleton_data.h"
#include "engine/templates/templates.h"
#include "shell/audio/audio_entries.h"
#include "tests/support/fight_fixture.h"

namespace {

using core::CharacterInfo;
using Slot = core::HitDataIndexName;

/// The animations the fighter states play by name, whatever the tuning says.
const char* const kStateAnimations[] = {
    "idle_3_1",      "idle_2_1",     "run",          "Jump_Up_1",        "Jump_Up_1_1",     "Jump_Down_1",
    "Jump_Down_1_1", "Teleport",     "Block",        "buff_power_2_2_2", "Tranform_1_1",    "Tranform_2_2",
    "Atk_Combo_1",   "Atk_Combo_4",  "Atk_Combo_5",  "Atk_Strong_1",     "Atk_Strong_Dash", "Counter_prepare",
    "Push",          "Hit_Normal_0", "Hit_Normal_1", "Hit_die",          "Move_Down"};

// Helpers that check one asset each, and tests that walk the game's tables and hand them the
// paths. The helpers report mostly with EXPECT and ADD_FAILURE, so one run lists many broken
// files; an ASSERT inside a helper leaves only that helper, and the table walk goes on.
class AuthoredFightData : public testing_support::FightFixture {
 protected:
  // Loads and parses one tuning asset, turning each parse error into a failure that names the
  // file. Returns null only when the asset cannot be loaded, and callers then skip the row; an
  // asset with errors is still checked and returned.
  std::shared_ptr<CharacterInfo> tuning(const std::string& path) {
    auto json = engine.resources().loadJson(path);
    if (!json) {
      ADD_FAILURE() << path << ": missing";
      return nullptr;
    }
    std::vector<std::string> errors;
    auto info = CharacterInfo::Parse(*json, errors);
    for (const auto& e : errors) ADD_FAILURE() << path << ": " << e;
    checkTuning(path, *info);
    return info;
  }

  // Checks what holds for heroes and enemies alike, without looking at the skeleton. Rules that
  // depend on a hero's ranks are in checkRankLists.
  void checkTuning(const std::string& path, const CharacterInfo& info) {
    // Slot 8 is left out, so a tuning may lack that record without failing.
    for (int slot : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15})
      EXPECT_NE(info.FindHitData(static_cast<Slot>(slot)), nullptr)
          << path << ": no hit record " << core::EnumName(static_cast<Slot>(slot));
    for (const auto& hit : info.hitDataList) {
      // An empty hitFx is allowed and means no effect is named; a name that is given must lead to
      // a template.
      if (!hit.hitFx.empty()) {
        EXPECT_TRUE(isTemplate(hit.hitFx)) << path << ": hitFx '" << hit.hitFx << "' is no template";
      }
      EXPECT_GT(hit.dame, 0) << path << ": " << core::EnumName(hit.index) << " deals nothing";
    }
    EXPECT_EQ(info.atkData.size(), 4u) << path << ": a combo has four hits";
    // The loop goes by the real size because the count check above does not stop the test. Each
    // change time must lie strictly between zero and the end: with an endTime of 0.4, a changeTime
    // of 0.3 passes and 0.4 fails.
    for (size_t i = 0; i < info.atkData.size(); ++i) {
      const auto& a = info.atkData[i];
      EXPECT_GT(a.changeTime, 0) << path << ": atkData[" << i << "]";
      EXPECT_LT(a.changeTime, a.endTime)
          << path << ": atkData[" << i << "] takes no next input before it ends";
    }
    const auto& d = info.dashStateData;
    // All three times must be strictly increasing; two equal ones already fail.
    EXPECT_TRUE(d.waitTime < d.changeTime && d.changeTime < d.endTime)
        << path << ": the dash's change time lies within its end time, after it lands";
    EXPECT_GT(info.maxHP, 0) << path;
    EXPECT_GT(info.moveSpd.x, 0) << path;
    for (const auto* spawn : {&info.normalMoveData.particleFx, &info.normalMoveData.projectile})
      if (!spawn->prefab.empty()) {
        EXPECT_TRUE(isTemplate(spawn->prefab)) << path << ": '" << spawn->prefab << "'";
      }
    for (const auto& entry : info.soundData) {
      // checkSoundData answers an empty string for a good entry and otherwise the text of the
      // problem. The clip's existence is a separate check, made only when the entry has a clip
      // that is a string.
      EXPECT_EQ(shell::checkSoundData(entry), "") << path << ": sound " << entry.dump();
      if (auto clip = entry.find("clip"); clip != entry.end() && clip->is_string()) {
        EXPECT_TRUE(engine.resources().exists(clip->get<std::string>())) << path << ": clip " << *clip;
      }
    }
  }

  /// The lists the casting states and skills index by the hero's rank-up hold an entry for every
  /// rank-up it can reach (0 to MaxRank_CanUp), and each skill entry names a skill template.
  void checkRankLists(const std::string& path, const CharacterInfo& info, int ranks) {
    const std::pair<const char*, const core::SkillMoveData*> skills[] = {
        {"ultimateMoveData", &info.ultimateMoveData}, {"ultraMoveData", &info.ultraMoveData}};
    for (const auto& [what, skill] : skills) {
      SCOPED_TRACE(path + ": " + what);
      // The single projectile and the per-rank list are checked as one, and both may leave the
      // prefab empty. The prepare effects below may not: each must name a template.
      std::vector<const core::TimedSpawn*> entries{&skill->projectile};
      for (const auto& p : skill->projectiles) entries.push_back(&p);
      for (const auto* e : entries)
        if (!e->prefab.empty()) {
          EXPECT_TRUE(isTemplate(e->prefab)) << "'" << e->prefab << "'";
        }
      for (const auto& fx : skill->prepareFx) EXPECT_TRUE(isTemplate(fx.prefab)) << "'" << fx.prefab << "'";
      // Without the flag the lists may have any length, though the templates they name were still
      // checked above.
      if (!skill->useDataWithRankUp) continue;
      // The rank-up is used as an index starting at 0, so a hero that can reach rank-up 3 has
      // ranks = 4 and needs entries 0 to 3. A list of three would be read past its end at the top
      // rank.
      EXPECT_GE(skill->anims.size(), static_cast<size_t>(ranks)) << "anims";
      EXPECT_GE(skill->projectiles.size(), static_cast<size_t>(ranks)) << "projectiles";
      EXPECT_GE(skill->prepareFx.size(), static_cast<size_t>(ranks)) << "prepareFx";
    }
    for (const auto& hit : info.hitDataList) {
      // Unlike the skill lists, hitFxs is looked at only when the flag is set, for its names as
      // well as its length.
      if (!hit.useFxWithRankUp) continue;
      EXPECT_GE(hit.hitFxs.size(), static_cast<size_t>(ranks))
          << path << ": hitFxs of " << core::EnumName(hit.index);
      for (const auto& fx : hit.hitFxs) EXPECT_TRUE(isTemplate(fx)) << path << ": hitFxs '" << fx << "'";
    }
  }

  /// Every animation the fighter's states and tuning name, with "Hit" events where they arm one.
  void checkSkeleton(const std::string& path, const CharacterInfo& info,
                     const std::vector<std::string>& skins) {
    std::vector<std::string> errors;
    auto data = engine::SkeletonData::load(engine.resources(), path, &errors);
    // Everything below reads the data, so a missing skeleton ends the helper here; the caller
    // continues with the next fighter.
    ASSERT_NE(data, nullptr) << path << ": missing";
    for (const auto& e : errors) ADD_FAILURE() << path << ": " << e;
    // Gathers the fixed state animations first and then those the tuning names. A name may appear
    // more than once and is then simply checked again.
    std::vector<std::string> wanted(std::begin(kStateAnimations), std::end(kStateAnimations));
    wanted.push_back(info.animIdle);
    // All four names of every combo entry are wanted, not only the one matching the entry's
    // position.
    for (const auto& a : info.atkData)
      for (const auto* n : {&a.animATK_0, &a.animATK_1, &a.animATK_2, &a.animATK_3}) wanted.push_back(*n);
    wanted.push_back(info.normalMoveData.anim0);
    wanted.push_back(info.normalMoveData.anim1);
    wanted.push_back(info.ultimateMoveData.anim);
    wanted.push_back(info.ultraMoveData.anim);
    for (const auto& n : info.ultimateMoveData.anims) wanted.push_back(n);
    for (const auto& n : info.ultraMoveData.anims) wanted.push_back(n);
    for (const auto& name : wanted) {
      const engine::SkeletonAnimationData* anim = data->findAnimation(name);
      EXPECT_NE(anim, nullptr) << path << ": no animation '" << name << "'";
      // The EXPECT above does not stop the loop, so a missing animation must be skipped before its
      // fields are read.
      if (!anim) continue;
      EXPECT_GT(anim->duration, 0) << path << ": '" << name << "' has no length";
      bool skill = false;
      // Only a name with a real attack slot needs a "Hit" event. Unlisted names give an empty
      // result and skills give NONE, and both pass without one.
      auto slot = battle::RavenetAnimator::hitSlotOf(name, &skill);
      // These three arm the collider from their first frame, so they need no event.
      const bool armsAtStart = name == "Atk_Combo_1" || name == "Atk_Combo_4" || name == "Atk_Combo_5";
      if (slot && *slot != Slot::NONE && !armsAtStart) {
        bool hit = false;
        // The event must come strictly before the end: in a 0.4 s animation a "Hit" at 0.4 does
        // not count. One good event is enough.
        for (const auto& e : anim->events) hit |= e.name == "Hit" && e.time < anim->duration;
        EXPECT_TRUE(hit) << path << ": '" << name << "' has no \"Hit\" event within its length";
      }
    }
    // Entry i is paired with its own animATK_i, so atkData[2] has the "Hit" events of its
    // animATK_2 held against its endTime. With an endTime of 0.35, a hit at 0.3 passes and one at
    // 0.35 fails, even if the animation itself runs longer.
    for (size_t i = 0; i < info.atkData.size(); ++i) {
      const std::string& name = i == 0   ? info.atkData[i].animATK_0
                                : i == 1 ? info.atkData[i].animATK_1
                                : i == 2 ? info.atkData[i].animATK_2
                                         : info.atkData[i].animATK_3;
      if (const auto* anim = data->findAnimation(name))
        for (const auto& e : anim->events)
          if (e.name == "Hit") {
            EXPECT_LT(e.time, info.atkData[i].endTime)
                << path << ": '" << name << "' hits after its combo state ended";
          }
    }
    for (const auto& skin : skins) EXPECT_TRUE(data->hasSkin(skin)) << path << ": no skin '" << skin << "'";
  }

  // False both for a file that cannot be loaded and for JSON that is not a template, so callers
  // need no separate check for existence.
  bool isTemplate(const std::string& path) {
    auto json = engine.resources().loadJson(path);
    return json && engine::Templates::isTemplate(*json);
  }

  // Validates the template, then walks its whole node tree for sprite names. Tests that need one
  // particular component or child look it up themselves afterwards.
  void checkTemplate(const std::string& path) {
    ASSERT_TRUE(isTemplate(path)) << path << ": missing";
    for (const auto& e : engine::Templates::of(engine).validate(path)) ADD_FAILURE() << e;
    // A template never names a sprite that is not there.
    std::function<void(const engine::Json&)> walk = [&](const engine::Json& node) {
      // A sprite is named without folder or extension: "a/b" must exist as sprites/a/b.png under
      // the resource root. Empty or non-string values are passed over. The walk is a std::function
      // because a lambda cannot call itself by name.
      for (const auto& c : list(node, "components"))
        if (auto s = c.find("sprite"); s != c.end() && s->is_string() && !s->get<std::string>().empty()) {
          EXPECT_TRUE(std::filesystem::exists(engine.resources().root() + "/sprites/" +
                                              s->get<std::string>() + ".png"))
              << path << ": sprite '" << *s << "' is not there";
        }
      for (const auto& child : list(node, "children")) walk(child);
    };
    walk(*engine.resources().loadJson(path));
  }

  /// The node's list member, or an empty list (the pointers below point into the node itself).
  static const engine::Json& list(const engine::Json& node, const char* member) {
    // Static because a reference to it is returned and must outlive the call. A missing member and
    // one that is not an array both end up here, so callers can loop without checking.
    static const engine::Json empty = engine::Json::array();
    auto it = node.find(member);
    return it != node.end() && it->is_array() ? *it : empty;
  }
  // Looks at direct children only and returns the first match, or null. The pointer leads into the
  // node's own list, so it holds only as long as that JSON does.
  static const engine::Json* child(const engine::Json& node, const std::string& name) {
    for (const auto& c : list(node, "children"))
      if (c.value("name", "") == name) return &c;
    return nullptr;
  }
  // The same lookup by component type, on this node alone; when a type occurs twice the first one
  // is returned.
  static const engine::Json* component(const engine::Json& node, const std::string& type) {
    for (const auto& c : list(node, "components"))
      if (c.value("type", "") == type) return &c;
    return nullptr;
  }
};

// A hero's row index is its id: it names the skeleton file and must equal the ID inside each
// tuning. A row has either one level-data name or a list with one for each rank, and all of them
// are checked against the same skeleton and skins.
TEST_F(AuthoredFightData, EveryHeroLevelDataHasItsTuningAndEveryHeroItsSkeletonAndSkins) {
  const auto& heroes = core::ConfigDataManager::configHeroData->records;
  for (size_t id = 0; id < heroes.size(); ++id) {
    const auto& row = heroes[id];
    std::vector<std::string> names =
        row.useLevelDataWithRank ? row.levelDataWithRanks : std::vector{row.levelData};
    for (const auto& name : names) {
      auto info = tuning(CharacterInfo::HeroAssetPath(name));
      if (!info) continue;
      // A tuning copied from another hero with its old ID would still parse, but the formulas
      // would then read the wrong hero's row.
      EXPECT_EQ(info->ID, static_cast<int>(id)) << name << ": the hero formulas read hero " << info->ID;
      // Rank-ups run from 0 to MaxRank_CanUp inclusive, hence the extra one.
      checkRankLists(name, *info, row.MaxRank_CanUp + 1);
      checkSkeleton(battle::RavenetAnimator::kPlayersPath + std::to_string(id), *info, row.skin_name);
    }
  }
}

// Enemies are checked by their first level-data name only, so GetLevelData must not return an
// empty list. The row index again names the skeleton, and the single skin is passed as a list of
// one.
TEST_F(AuthoredFightData, EveryEnemyRowHasItsTuningSkeletonAndSkin) {
  const auto& fighters = core::ConfigDataManager::configFighterNPC->records;
  for (size_t id = 0; id < fighters.size(); ++id) {
    const auto& row = fighters[id];
    auto info = tuning(CharacterInfo::EnemyAssetPath(row.GetLevelData().front()));
    if (!info) continue;
    checkSkeleton(battle::RavenetAnimator::kEnemysPath + std::to_string(id), *info, {row.skin_name});
  }
}

// The player and the AI template must share this layout. The ASSERTs guard the pointers that later
// lines read; the EXPECTs let the remaining parts be checked too.
TEST_F(AuthoredFightData, TheFighterTemplatesCarryBodySpriteAttackColliderAndTheirMasks) {
  for (const char* path : {"Characters/PLAYER", "Characters/AI"}) {
    SCOPED_TRACE(path);
    checkTemplate(path);
    const engine::Json& root = *engine.resources().loadJson(path);
    const engine::Json* body = child(root, "BODY");
    ASSERT_NE(body, nullptr) << "no BODY";
    EXPECT_NE(component(*body, "BoxCollider"), nullptr) << "BODY without its box";
    EXPECT_NE(component(*body, "HitboxArea"), nullptr) << "BODY without its hitbox";
    EXPECT_NE(child(*body, "SPRITE"), nullptr) << "no SPRITE under BODY";
    const engine::Json* atk = child(*body, "ATK_COLLIDER");
    ASSERT_NE(atk, nullptr) << "no ATK_COLLIDER";
    ASSERT_NE(component(*atk, "CheckAtkCollider"), nullptr);
    EXPECT_FALSE(list(*component(*atk, "CheckAtkCollider"), "opMask").empty()) << "no opMask";
    const engine::Json* mover = component(root, "FighterMoveController2D");
    ASSERT_NE(mover, nullptr);
    for (const char* v : {"colliderSize", "gravity", "maxForce", "EnemyMask"})
      EXPECT_TRUE(mover->contains(v)) << v;
    const engine::Json* spam = component(root, "FighterEffectSpam");
    ASSERT_NE(spam, nullptr);
    // Each string member other than the type is taken as a template path, so a new effect field is
    // covered without changing the test. Values of other kinds are skipped.
    for (const auto& [key, value] : spam->items())
      if (value.is_string() && key != "type") {
        EXPECT_TRUE(isTemplate(value.get<std::string>())) << key << ": " << value;
      }
  }
}

// The map's values are read with a default of 0, so leaving out both left and right gives 0 < 0
// and fails.
TEST_F(AuthoredFightData, EveryBattleMapRowHasAStageTaggedMapWithBoundsSpawnsAndAScrollingBackdrop) {
  for (const auto& row : core::ConfigDataManager::configBattleMap->records) {
    const std::string path = "Map/" + row.prefab;
    SCOPED_TRACE(path);
    checkTemplate(path);
    const engine::Json& root = *engine.resources().loadJson(path);
    EXPECT_EQ(root.value("tag", ""), "MAP");
    const engine::Json* map = component(root, "MapInfo");
    ASSERT_NE(map, nullptr);
    EXPECT_LT(map->value("left", 0.0), map->value("right", 0.0));
    EXPECT_LT(map->value("ground", 0.0), map->value("sky", 0.0));
    // The two members hold names, not positions: each must be the name of a direct child of the
    // map's root.
    for (const char* spawn : {"p1SpawmPoint", "p2SpawmPoint"})
      EXPECT_NE(child(root, map->value(spawn, "")), nullptr) << spawn;
    bool scrolls = false;
    // One direct child with a ScrollTexture is enough; deeper nodes are not searched.
    for (const auto& c : list(root, "children")) scrolls |= component(c, "ScrollTexture") != nullptr;
    EXPECT_TRUE(scrolls) << "no scrolling backdrop";
  }
}

TEST_F(AuthoredFightData, TheCameraCarriesItsSizesSmoothingWidthsAndShake) {
  checkTemplate("Battle/BattleCamera");
  const engine::Json& root = *engine.resources().loadJson("Battle/BattleCamera");
  const engine::Json* cam = component(root, "CameraFxHandle");
  ASSERT_NE(cam, nullptr);
  for (const char* v : {"orthographicSizeStart", "orthographicSizeMin", "orthographicSizeMax",
                        "smoothChangeSize", "smoothShowP1", "smoothMove", "smoothMoveP1"})
    EXPECT_TRUE(cam->contains(v)) << v;
  // A missing width reads as 0 and fails like a wrong one, so no separate check for presence is
  // needed.
  EXPECT_EQ(cam->value("minCamWidth", 0.0), 180);
  EXPECT_EQ(cam->value("maxCamWidth", 0.0), 400);
  const engine::Json* lens = child(root, "Main Camera");
  ASSERT_NE(lens, nullptr);
  ASSERT_NE(component(*lens, "CameraShake"), nullptr);
  EXPECT_FLOAT_EQ(component(*lens, "CameraShake")->value("maxShakeAmount", 0.0f), 0.7f);
}

/// The units a spawner launches, as its template lists them (0 for a skill of another family).
size_t unitsOf(const engine::Json& component) {
  // A list decides the count even when it is empty, and tfUnits comes before units. Only a
  // component with neither list falls back to unitCount.
  for (const char* member : {"tfUnits", "units"})
    if (auto it = component.find(member); it != component.end() && it->is_array()) return it->size();
  return component.value("unitCount", 0u);
}

// Besides the checks on the JSON, each template is really instantiated, so the skill components
// are counted on the built object. Templates under Skills/Units/ are the exception: they must have
// no skill on their root, and their layer is not checked.
TEST_F(AuthoredFightData, EverySkillTemplateBuildsWithOneSkillOnItsLayerAndIntervalsForEveryStep) {
  const auto paths = engine::Templates::of(engine).listTemplates("Skills");
  ASSERT_FALSE(paths.empty());
  // Skills test each other on one layer of their own: the KI blast's.
  const int skillLayer = engine.resources().loadJson("Skills/KiBlast")->value("layer", -1);
  for (const auto& path : paths) {
    SCOPED_TRACE(path);
    checkTemplate(path);
    engine::SceneObject* o = engine::Templates::of(engine).instantiate(path);
    ASSERT_NE(o, nullptr);
    const bool unit = path.find("Skills/Units/") == 0;
    int skills = 0;
    // The cast also matches classes derived from BaseSkill, so every kind of skill counts without
    // being listed.
    for (const auto& c : o->components()) skills += dynamic_cast<battle::BaseSkill*>(c.get()) != nullptr;
    EXPECT_EQ(skills, unit ? 0 : 1) << "skill components on the root";
    if (!unit) {
      EXPECT_EQ(o->layer(), skillLayer) << "the skill layer";
    }
    const engine::Json& root = *engine.resources().loadJson(path);
    // Applied to the root and its direct children below, not to deeper nodes.
    const auto check = [&](const engine::Json& node) {
      for (const auto& c : list(node, "components")) {
        if (!c.value("useHitTimerCustom", false)) continue;
        const size_t steps = c.contains("hitTimerCustom") ? c["hitTimerCustom"].size() : 0;
        // A spawner steps once per unit; the tick skills once per tick.
        const size_t wanted = unitsOf(c) > 0 ? unitsOf(c) : c.value("hitCount", 5u);
        EXPECT_GE(steps, wanted) << c.value("type", "") << ": hitTimerCustom";
      }
    };
    check(root);
    for (const auto& c : list(root, "children")) check(c);
    // Removes the instance before the next template is built, so they do not pile up in the
    // engine.
    engine.destroy(o);
  }
}

// Effects are found by listing their folder, so a new one is covered as soon as its file is there.
// The panel is a single template and is named directly.
TEST_F(AuthoredFightData, TheEffectAndPanelTemplatesBuild) {
  for (const auto& path : engine::Templates::of(engine).listTemplates("Effects")) checkTemplate(path);
  checkTemplate("ui/InGame/InGameGUI");
}

}  // namespace
