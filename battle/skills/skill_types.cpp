/*
 * Binds the skill components to the names templates use, and starts a skill for a caster.
 * registerSkillTypes runs the group functions, which pair each property name with a field or
 * setter. Helper templates such as growingBeam, spawner and twoStrike add the properties that
 * related types share, and the type's own follow. castSkill is the run-time side: it takes an
 * instance from the caster's effect pool, places and turns it, then hands it the caster through
 * StartSkill. The property strings are a contract with the template data, so renaming one breaks
 * the templates that set it.
 */
#include "battle/skills/skill_types.h"

#include "battle/fighter/base_character.h"
#include "battle/fx/fighter_effects.h"
#include "battle/skills/area_skills.h"
#include "battle/skills/beam_skills.h"
#include "battle/skills/projectile_skills.h"
#include "battle/skills/skill_look.h"
#include "battle/skills/spawner_skills.h"
#include "engine/physics/collider.h"
#include "engine/render/line_renderer.h"
#include "engine/templates/registry.h"

namespace battle {

namespace {

using Slot = core::HitDataIndexName;

// Pairs each hit slot's name with its value for the slot properties. The index itself is cast to
// the enum, so the values must count up from 0 without gaps, in the order of `names`: the third
// name becomes value 2.
std::vector<std::pair<std::string, Slot>> slotNames() {
  std::vector<std::pair<std::string, Slot>> out;
  const auto& names = core::EnumNames<Slot>::names;
  for (size_t i = 0; i < names.size(); ++i) out.emplace_back(std::string(names[i]), static_cast<Slot>(i));
  return out;
}

/// The tick model's fields under their own names.
template <typename T>
engine::TypeBuilder<T> ticks(engine::TypeBuilder<T> b, bool custom = true) {
  // These values sit inside the component's `ticks` member, which a pointer to a member of T
  // cannot reach in one step, so small setters write them.
  b.template propertyFn<int>("hitCount", [](T& t, const int& v) { t.ticks.hitCount = v; });
  b.template propertyFn<float>("hitTimer", [](T& t, const float& v) { t.ticks.hitTimer = v; });
  b.template propertyFn<bool>("isOneHit", [](T& t, const bool& v) { t.ticks.isOneHit = v; });
  // With `custom` false the two timer list names are not bound here, so such a type offers
  // templates just the count, the interval and the one-hit flag.
  if (custom) {
    b.template propertyFn<bool>("useHitTimerCustom",
                                [](T& t, const bool& v) { t.ticks.useHitTimerCustom = v; });
    b.template propertyFn<std::vector<float>>(
        "hitTimerCustom", [](T& t, const std::vector<float>& v) { t.ticks.hitTimerCustom = v; });
  }
  // Returned so that a caller can chain its own properties. Builders are passed by value here and
  // in the helpers below, which relies on every copy adding to the same registered type.
  return b;
}

// The properties of every type built on GrowingBeam, including the full tick set. T must derive
// from GrowingBeam, because the pointers name that class's members. Nothing is returned, so a
// caller with more to add keeps the builder in a variable.
template <typename T>
void growingBeam(engine::TypeBuilder<T> b) {
  // Both slot properties below accept the same names, so the list is built once for them.
  const auto slots = slotNames();
  b.property("height", &GrowingBeam::height)
      .property("isCircleHit", &GrowingBeam::isCircleHit)
      .property("startPoint", &GrowingBeam::startPoint)
      .property("midPoint", &GrowingBeam::midPoint)
      .property("endPoint", &GrowingBeam::endPoint)
      .property("moveSpeed", &GrowingBeam::moveSpeed)
      .property("slowWhenHit", &GrowingBeam::slowWhenHit)
      .property("slowSpeed", &GrowingBeam::slowSpeed)
      .property("lockFlip", &GrowingBeam::lockFlip)
      .property("lineRenderer", &GrowingBeam::lineRenderer)
      .property("hitStopMove", &GrowingBeam::hitStopMove)
      .property("waitAnimCompleted", &GrowingBeam::waitAnimCompleted)
      .property("hitdataIndexName", &GrowingBeam::hitdataIndexName, slots)
      .property("hitDataIndexNameNormal", &GrowingBeam::hitDataIndexNameNormal, slots)
      .property("boxCollider2D", &GrowingBeam::boxCollider2D);
  ticks(b);
}

// The timing and hit slots shared by the types derived from SpawnerSkill. Their custom timer list
// is a field of the skill itself, so it is bound directly and not through ticks().
template <typename T>
void spawner(engine::TypeBuilder<T> b) {
  const auto slots = slotNames();
  b.property("hitName", &SpawnerSkill::hitName, slots)
      .property("hitNormalName", &SpawnerSkill::hitNormalName, slots)
      .property("timeStartAttack", &SpawnerSkill::timeStartAttack)
      .property("timeNextAttack", &SpawnerSkill::timeNextAttack)
      .property("useHitTimerCustom", &SpawnerSkill::useHitTimerCustom)
      .property("hitTimerCustom", &SpawnerSkill::hitTimerCustom);
}

// For types derived from TwoStrikeSkill: the two units, the second one's place and delays, and the
// pair of hit slots.
template <typename T>
void twoStrike(engine::TypeBuilder<T> b) {
  const auto slots = slotNames();
  b.property("unit1", &TwoStrikeSkill::unit1)
      .property("unit2", &TwoStrikeSkill::unit2)
      .property("unit2Pos", &TwoStrikeSkill::unit2Pos)
      .property("unit2Delay", &TwoStrikeSkill::unit2Delay)
      .property("delaySpawnUnit2", &TwoStrikeSkill::delaySpawnUnit2)
      .property("hitdataIndexName", &TwoStrikeSkill::hitdataIndexName, slots)
      .property("hitDataIndexNameNormal", &TwoStrikeSkill::hitDataIndexNameNormal, slots);
}

// The hit slot is missing on purpose from the template's side: each projectile class fixes it in
// its constructor. At the defaults of 500 units a second and 5 seconds a shot that meets nothing
// covers about 2500 units.
template <typename T>
void projectile(engine::TypeBuilder<T> b) {
  b.property("moveSpeed", &StraightProjectile::moveSpeed).property("lifeTime", &StraightProjectile::lifeTime);
}

// The looks start with the sorting order from their constructors, 15 and 16; a template's
// `sortingOrder` goes through the base renderer's setter and replaces it. The shape names are
// written out by hand, so a new LookShape needs a pair here as well as a case in SkillLook::paint.
void registerLooks() {
  engine::registerComponentType<SkillLook>("SkillLook")
      .property("sortingOrder", &engine::Renderer::setSortingOrder)
      .property("shape", &SkillLook::shape,
                {{"Orb", LookShape::Orb},
                 {"Beam", LookShape::Beam},
                 {"Ray", LookShape::Ray},
                 {"Area", LookShape::Area},
                 {"Bolt", LookShape::Bolt},
                 {"Shot", LookShape::Shot}})
      .property("from", &SkillLook::from)
      .property("to", &SkillLook::to)
      .property("radius", &SkillLook::radius)
      .property("width", &SkillLook::width)
      .property("length", &SkillLook::length)
      .property("aroundOwner", &SkillLook::aroundOwner)
      .property("tint", &SkillLook::tint);
  engine::registerComponentType<LightningBoltPath>("LightningBoltPath")
      .property("sortingOrder", &engine::Renderer::setSortingOrder)
      .property("from", &LightningBoltPath::from)
      .property("to", &LightningBoltPath::to)
      .property("segments", &LightningBoltPath::segments)
      .property("amplitude", &LightningBoltPath::amplitude)
      .property("width", &LightningBoltPath::width)
      .property("tint", &LightningBoltPath::tint);
}

// Only settings are bound. Running values such as the remaining time are left out, because Init
// fills them again from the settings at each start.
void registerUnits() {
  engine::registerComponentType<UltraSkillUnit>("UltraSkillUnit")
      .property("height", &UltraSkillUnit::height)
      .property("speed", &UltraSkillUnit::speed)
      .property("timeLeft", &UltraSkillUnit::timeLeft)
      .property("initActive", &UltraSkillUnit::initActive)
      .property("objMain", &UltraSkillUnit::objMain)
      .property("lockMainEuler", &UltraSkillUnit::lockMainEuler)
      .property("islockFlip", &UltraSkillUnit::islockFlip)
      .property("skipDestroy", &UltraSkillUnit::skipDestroy);
  // This unit counts its hits with fields of its own and does not use the tick model, hence no
  // ticks() call.
  engine::registerComponentType<UltraSkillUnit1>("UltraSkillUnit1")
      .property("height", &UltraSkillUnit1::height)
      .property("speed", &UltraSkillUnit1::speed)
      .property("slowWhenHit", &UltraSkillUnit1::slowWhenHit)
      .property("slowSpeed", &UltraSkillUnit1::slowSpeed)
      .property("timeLeft", &UltraSkillUnit1::timeLeft)
      .property("hitCount", &UltraSkillUnit1::hitCount)
      .property("hitTimer", &UltraSkillUnit1::hitTimer);
  // There is no life time to set: this unit ends on a fighter or at the ground line.
  engine::registerComponentType<UltraDarvikUnit>("UltraDarvikUnit")
      .property("height", &UltraDarvikUnit::height)
      .property("speed", &UltraDarvikUnit::speed);
}

// Each growing beam gets the shared list first and then its own fields. SurgeBeam has none to add,
// so its builder goes straight into the helper.
void registerBeams() {
  growingBeam(engine::registerComponentType<SurgeBeam>("SurgeBeam"));
  auto tovanel = engine::registerComponentType<UltraTovanel>("UltraTovanel");
  growingBeam(tovanel);
  tovanel.property("tfFx", &UltraTovanel::tfFx);
  auto teska = engine::registerComponentType<SurgeTeska>("SurgeTeska");
  growingBeam(teska);
  teska.property("timeStartBall", &SurgeTeska::timeStartBall)
      .property("tfStartBall", &SurgeTeska::tfStartBall)
      .property("tfMain", &SurgeTeska::tfMain);
  // UltraTeska derives from SurgeTeska, so the base's member pointers fit. The three ball
  // properties are still listed again, since each registered name gets its own list here.
  auto ultraTeska = engine::registerComponentType<UltraTeska>("UltraTeska");
  growingBeam(ultraTeska);
  ultraTeska.property("timeStartBall", &SurgeTeska::timeStartBall)
      .property("tfStartBall", &SurgeTeska::tfStartBall)
      .property("tfMain", &SurgeTeska::tfMain)
      .property("targetTop", &UltraTeska::targetTop);
  const auto slots = slotNames();
  // Built on the tick model but not on GrowingBeam, so its points and slots are bound here. The
  // chain continues from the builder that ticks() returns.
  ticks(engine::registerComponentType<SkillLighNight>("SkillLighNight"), false)
      .property("height", &SkillLighNight::height)
      .property("startPoint", &SkillLighNight::startPoint)
      .property("endPoint", &SkillLighNight::endPoint)
      .property("lightningBoltPath", &SkillLighNight::lightningBoltPath)
      .property("hitdataIndexName", &SkillLighNight::hitdataIndexName, slots)
      .property("hitDataIndexNameNormal", &SkillLighNight::hitDataIndexNameNormal, slots);
  // No tick fields or hit slots are bound for this type, so a template sets just its shape and
  // speed.
  engine::registerComponentType<NeedleBeam>("NeedleBeam")
      .property("height", &NeedleBeam::height)
      .property("startPoint", &NeedleBeam::startPoint)
      .property("midPoint", &NeedleBeam::midPoint)
      .property("endPoint", &NeedleBeam::endPoint)
      .property("moveSpeed", &NeedleBeam::moveSpeed)
      .property("midSprWidth", &NeedleBeam::midSprWidth)
      .property("startSprWidth", &NeedleBeam::startSprWidth)
      .property("endSprWidth", &NeedleBeam::endSprWidth)
      .property("boxCollider2D", &NeedleBeam::boxCollider2D);
  // As with NeedleBeam, timing of hits and slots are not offered to templates; `delay` and
  // `delayScale` are.
  engine::registerComponentType<UltraBeamKrastel>("UltraBeamKrastel")
      .property("tfStart", &UltraBeamKrastel::tfStart)
      .property("tfEnd", &UltraBeamKrastel::tfEnd)
      .property("lineRenderer", &UltraBeamKrastel::lineRenderer)
      .property("box", &UltraBeamKrastel::box)
      .property("height", &UltraBeamKrastel::height)
      .property("moveSpeed", &UltraBeamKrastel::moveSpeed)
      .property("delay", &UltraBeamKrastel::delay)
      .property("delayScale", &UltraBeamKrastel::delayScale);
}

// The area types share no helper beyond ticks(), and differ in what they take from it:
// UltimateMorvel and UltraOrbis also get the custom timer list, UltraBrannoc, UltraVorin and
// UltraHolvi do not.
void registerAreas() {
  const auto slots = slotNames();
  ticks(engine::registerComponentType<UltimateMorvel>("UltimateMorvel"))
      .property("hitdataIndexName", &UltimateMorvel::hitdataIndexName, slots)
      .property("hitDataIndexNameNormal", &UltimateMorvel::hitDataIndexNameNormal, slots);
  ticks(engine::registerComponentType<UltraOrbis>("UltraOrbis"))
      .property("height", &UltraOrbis::height)
      .property("moveSpeed", &UltraOrbis::moveSpeed)
      .property("slowWhenHit", &UltraOrbis::slowWhenHit)
      .property("slowSpeed", &UltraOrbis::slowSpeed)
      .property("delay", &UltraOrbis::delay)
      .property("hitStopMove", &UltraOrbis::hitStopMove)
      .property("hitdataIndexName", &UltraOrbis::hitdataIndexName, slots)
      .property("hitDataIndexNameNormal", &UltraOrbis::hitDataIndexNameNormal, slots);
  ticks(engine::registerComponentType<UltraBrannoc>("UltraBrannoc"), false)
      .property("tfFx", &UltraBrannoc::tfFx)
      .property("timeLeft", &UltraBrannoc::timeLeft)
      .property("hitName", &UltraBrannoc::hitName, slots)
      .property("hitNormalName", &UltraBrannoc::hitNormalName, slots);
  // The one area type without tick fields; it has a single hit slot and no separate normal one.
  engine::registerComponentType<UltraTenrow>("UltraTenrow")
      .property("height", &UltraTenrow::height)
      .property("speed", &UltraTenrow::speed)
      .property("space", &UltraTenrow::space)
      .property("hitName", &UltraTenrow::hitName, slots);
  ticks(engine::registerComponentType<UltraVorin>("UltraVorin"), false)
      .property("height", &UltraVorin::height)
      .property("speed", &UltraVorin::speed)
      .property("timeLeft", &UltraVorin::timeLeft)
      .property("hitName", &UltraVorin::hitName, slots)
      .property("hitNormalName", &UltraVorin::hitNormalName, slots);
  // Takes the tick fields but, like UltraTenrow, a single hit slot.
  ticks(engine::registerComponentType<UltraHolvi>("UltraHolvi"), false)
      .property("height", &UltraHolvi::height)
      .property("moveSpeed", &UltraHolvi::moveSpeed)
      .property("hitName", &UltraHolvi::hitName, slots)
      .property("delay", &UltraHolvi::delay);
}

// Spawner types get the SpawnerSkill list and then the units they throw. The last two are built on
// TwoStrikeSkill and use its list instead, so they have no `timeNextAttack` or custom timers.
void registerSpawners() {
  auto tovanel = engine::registerComponentType<SurgeTovanel>("SurgeTovanel");
  spawner(tovanel);
  tovanel.property("tfUnits", &SurgeTovanel::tfUnits).property("unit", &SurgeTovanel::unit);
  // Derives from SurgeTovanel, whose `tfUnits` and `unit` are bound again under this type's name.
  auto ds = engine::registerComponentType<UltraDS>("UltraDS");
  spawner(ds);
  ds.property("tfUnits", &SurgeTovanel::tfUnits)
      .property("unit", &SurgeTovanel::unit)
      .property("followOwnerRight", &UltraDS::followOwnerRight);
  auto dreb = engine::registerComponentType<UltraDreb>("UltraDreb");
  spawner(dreb);
  dreb.property("tfUnits", &UltraDreb::tfUnits)
      .property("unit", &UltraDreb::unit)
      .property("unitNormal", &UltraDreb::unitNormal);
  auto caldor = engine::registerComponentType<SurgeCaldor>("SurgeCaldor");
  spawner(caldor);
  caldor.property("units", &SurgeCaldor::units);
  auto surgeDreb = engine::registerComponentType<SurgeDreb>("SurgeDreb");
  spawner(surgeDreb);
  surgeDreb.property("units", &SurgeDreb::units)
      .property("tfStart", &SurgeDreb::tfStart)
      .property("speedStart", &SurgeDreb::speedStart);
  auto darvik = engine::registerComponentType<UltraDarvik>("UltraDarvik");
  spawner(darvik);
  darvik.property("unitCount", &UltraDarvik::unitCount).property("unit", &UltraDarvik::unit);
  auto quessa = engine::registerComponentType<UltraQuessa>("UltraQuessa");
  twoStrike(quessa);
  quessa.property("fxEnd", &UltraQuessa::fxEnd);
  // Adds nothing to the shared list, so the builder needs no variable.
  twoStrike(engine::registerComponentType<UltraQuib>("UltraQuib"));
}

}  // namespace

// Every type is registered once, under its class name. A new skill, unit or look needs an entry in
// one of these groups before a template can name it.
void registerSkillTypes() {
  projectile(engine::registerComponentType<KiBlast>("KiBlast"));
  projectile(engine::registerComponentType<CounterKi>("CounterKi"));
  registerBeams();
  registerAreas();
  registerSpawners();
  registerUnits();
  registerLooks();
}

// A null result has two meanings: nothing was spawned, or the instance carries no skill. A caller
// that must return the instance later passes `instance` to tell them apart.
BaseSkill* castSkill(BaseCharacter& caster, const core::TimedSpawn& entry, std::optional<engine::Vec2> right,
                     engine::SceneObject** instance) {
  // Cleared before the early returns, so a failed cast cannot leave an old pointer with the
  // caller.
  if (instance) *instance = nullptr;
  if (!caster.effectSpam || entry.prefab.empty()) return nullptr;
  // The prefab is made known to the pool on each cast, ahead of the spawn that asks for it by the
  // same path.
  caster.effectSpam->AddNewPrefab(entry.prefab, 1, 1);
  engine::SceneObject* o = caster.effectSpam->SpawnPrefab(entry.prefab);
  if (!o) return nullptr;
  if (instance) *instance = o;
  // Place and turn are set before StartSkill, so a skill that reads its transform there sees this
  // cast's values and not those left from an earlier use.
  o->transform().setPosition(caster.CalculatorSpawnPos(entry.offset));
  // Without a direction the instance keeps the rotation it was spawned with.
  if (right) o->transform().setRight(*right);
  BaseSkill* skill = o->getComponent<BaseSkill>();
  if (skill) skill->StartSkill(caster);
  return skill;
}

}  // namespace battle
