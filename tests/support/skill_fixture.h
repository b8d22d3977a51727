#pragma once
// Skills on a real arena, driven without the casting states: the caster stands in a test state
// that keeps every report it is sent (as a casting state would receive them), and each fighter's
// hit reactions are a state that logs every hit it takes and keeps the fighter where it stands.
//
//   SkillFixture f;                        // a hero and an enemy 240 apart, HP out of reach
//   auto* beam = f.cast<battle::SurgeBeam>(*f.arena.player, "Skills/Beam/SurgeBeam");
//   f.seconds(2);
//   EXPECT_EQ(f.reports.size(), 1u);       // (true, false, false)
//   EXPECT_EQ(f.npcHits.size(), 6u);       // five ticks and the final hit
#include <optional>
#include <string>
#include <vector>

#include "battle/skills/base_skill.h"
#include "battle/skills/skill_types.h"
#include "battle/states/basic_state.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "tests/support/fight_fixture.h"

namespace testing_support {

struct SkillReport {
  bool isEndSkill, isHitSuperSkill, isLosehitFight;
  double time = 0;  ///< game seconds when it came
  bool same(bool end, bool clash, bool lose) const {
    return isEndSkill == end && isHitSuperSkill == clash && isLosehitFight == lose;
  }
  bool terminal() const { return isEndSkill || (!isHitSuperSkill && !isLosehitFight); }
};

/// The caster's state while a skill runs: keeps the reports, does nothing else.
class ReportingCasterState final : public battle::BasicState {
 public:
  ReportingCasterState(engine::Engine& e, std::vector<SkillReport>& out)
      : BasicState(battle::StateID::UltimateMoveStateID), e_(e), out_(out) {}
  void ReloadState(const battle::ReloadStateParam* param) override {
    if (const auto* r = dynamic_cast<const battle::SuperSkillReloadParam*>(param))
      out_.push_back({r->isEndSkill, r->isHitSuperSkill, r->isLosehitFight, e_.time().time});
  }

 private:
  engine::Engine& e_;
  std::vector<SkillReport>& out_;
};

struct LoggedHit {
  core::HitDataIndexName index;
  int dame;
  double time;
  engine::Vec3 fighterAt;
};

/// Every hit reaction of a fighter: logs the hit and stands still.
class HitLogState final : public battle::HitReactionState {
 public:
  HitLogState(battle::BaseCharacter& f, std::vector<LoggedHit>& out)
      : HitReactionState(battle::StateID::HitNormalStateID), f_(f), out_(out) {}
  void EnterState() override { log(); }
  void ReloadState(const battle::ReloadStateParam*) override { log(); }

 private:
  void log() {
    out_.push_back({hitData.index, hitData.dame, f_.engine().time().time, f_.transform().position()});
  }
  battle::BaseCharacter& f_;
  std::vector<LoggedHit>& out_;
};

class SkillFixture : public FightFixture {
 public:
  explicit SkillFixture(int enemy = 15) {
    fight({.heroes = {0}, .enemies = {enemy}, .chapter = 0, .level = 1});
    for (battle::BaseCharacter* f : {arena.player, arena.npc}) {
      for (auto& m : f->baseCharInfos) m.maxHP = m.hp = 1 << 28;
      f->maxHP = 1 << 28;
      f->setHP(1 << 28);
    }
    playerHitLog = std::make_unique<HitLogState>(*arena.player, playerHits);
    npcHitLog = std::make_unique<HitLogState>(*arena.npc, npcHits);
    arena.player->states.hitNormalState = arena.player->states.hitHardState = playerHitLog.get();
    arena.npc->states.hitNormalState = arena.npc->states.hitHardState = npcHitLog.get();
    frames(1);
  }

  /// Starts a skill template from `caster` (in its reporting state) at `offset` in its frame,
  /// facing `right` (the caster's own facing when not given).
  template <typename S = battle::BaseSkill>
  S* cast(battle::BaseCharacter& caster, const std::string& path, engine::Vec3 offset = {30, 10, 0},
          std::optional<engine::Vec2> right = std::nullopt) {
    ReportingCasterState& state = &caster == arena.player ? playerCaster : npcCaster;
    caster.ChangeState(&state);
    battle::BaseSkill* skill =
        battle::castSkill(caster, {path, 0, offset, false}, right ? right : std::optional(caster.Right()));
    EXPECT_NE(skill, nullptr) << path << " carries no skill";
    S* typed = dynamic_cast<S*>(skill);
    EXPECT_TRUE(skill == nullptr || typed != nullptr) << path << " is a " << skill->typeName();
    return typed;
  }
  std::vector<SkillReport>& reportsOf(const battle::BaseCharacter& caster) {
    return &caster == arena.player ? playerReports : npcReports;
  }
  int terminalReports(const battle::BaseCharacter& caster) {
    int n = 0;
    for (const auto& r : reportsOf(caster)) n += r.terminal();
    return n;
  }
  /// Hits of one slot a fighter took.
  static int hitsOf(const std::vector<LoggedHit>& log, core::HitDataIndexName slot) {
    int n = 0;
    for (const auto& h : log) n += h.index == slot;
    return n;
  }
  /// A collider on the skill layer or a fighter layer, not part of any fighter.
  engine::SceneObject& wall(engine::Vec2 at, engine::Vec2 size, int layer, const char* tag = "Untagged") {
    engine::SceneObject& o = engine.createObject("Wall");
    o.setLayer(layer);
    o.setTag(tag);
    o.transform().setPosition({at.x, at.y, 0});
    o.addComponent<engine::BoxCollider>(size);
    return o;
  }

  std::vector<SkillReport> playerReports, npcReports;
  ReportingCasterState playerCaster{engine, playerReports}, npcCaster{engine, npcReports};
  std::vector<LoggedHit> playerHits, npcHits;
  std::unique_ptr<HitLogState> playerHitLog, npcHitLog;
};

}  // namespace testing_support
