// The fight's frame: one engine frame of two fighters exchanging attacks in an arena built from
// the shipped templates and tuning (the player's side by its bot, the NPC by its AI, HP too large
// to end the fight), with the camera, the stage and both panels, one against one and three
// against three; the same with every skill cast in turn; what the state hash of a frame costs;
// and whole fights, set-up to knock-out.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/demo/arena.h"
#include "battle/fighter/base_character.h"
#include "battle/fx/fighter_effects.h"
#include "battle/in_game_manager.h"
#include "battle/player/input_sources.h"
#include "battle/player/player_control.h"
#include "battle/skills/base_skill.h"
#include "battle/skills/skill_types.h"
#include "core/data/data_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/templates/templates.h"
#include "shell/shell.h"

namespace {

struct FightBench {
  engine::Engine e;
  battle::Arena arena;
  FightBench(std::vector<int> heroes, std::vector<int> enemies, bool endless = true, std::uint64_t seed = 7) {
    engine::log::setQuiet(true);
    e.setResources(std::make_shared<engine::Resources>(engine::Resources::sourceAssetsFolder()));
    shell::installShell(e);
    battle::installBattle(e);
    core::ConfigDataManager::I()->Init([] {});
    e.createObject("DataManager").addComponent<core::DataManager>().Init();
    arena = battle::buildArena(e, {.heroes = std::move(heroes), .enemies = std::move(enemies), .seed = seed});
    battle::startArenaFight(arena);
    // The player's controls by a bot of its own; the NPC has its AI.
    static_cast<battle::PlayerControl*>(arena.player)
        ->inputCtr.setSource(std::make_shared<battle::BotInput>(seed));
    if (!endless) return;
    for (battle::BaseCharacter* f : {arena.player, arena.npc}) {
      for (auto& m : f->baseCharInfos) m.maxHP = m.hp = 1 << 30;
      f->maxHP = 1 << 30;
      f->setHP(1 << 30);
    }
    for (int i = 0; i < 600; ++i) e.step(1.0 / 60);  // ten seconds in: pools built, the exchange under way
  }
  ~FightBench() { core::ConfigDataManager::Clear(); }
};

void BM_FightFrameTwoFightersExchangingAttacks(benchmark::State& state) {
  FightBench f({0}, {15});
  for (auto _ : state) f.e.step(1.0 / 60);
  state.counters["npcHpLost"] = static_cast<double>((1 << 30) - f.arena.npc->HP());
}
BENCHMARK(BM_FightFrameTwoFightersExchangingAttacks)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// The same exchange with one skill out at a time, cast in turn from each side toward the other
// for a second and a half and then returned, as the casting states do, going through every
// shipped skill template: beams, the sweeping ray, balls, areas and the spawners' units.
void BM_FightFrameWithEverySkillCastInTurn(benchmark::State& state) {
  FightBench f({0}, {15});
  std::vector<std::string> skills;
  for (const std::string& path : engine::Templates::of(f.e).listTemplates("Skills"))
    if (path.find("Skills/Units/") != 0) skills.push_back(path);
  size_t next = 0;
  int frame = 0;
  battle::BaseCharacter* caster = nullptr;
  engine::SceneObject* out = nullptr;
  size_t mostOut = 0;
  for (auto _ : state) {
    if (frame++ % 90 == 0) {
      if (out && caster->effectSpam) caster->effectSpam->DespawnPrefab(out);
      caster = next % 2 == 0 ? f.arena.player : f.arena.npc;
      const battle::BaseCharacter* op = caster->opponent();
      const float toward = op->transform().position().x >= caster->transform().position().x ? 1.0f : -1.0f;
      battle::castSkill(*caster, {skills[next++ % skills.size()], 0, {30, 10, 0}, false},
                        engine::Vec2{toward, 0}, &out);
    }
    f.e.step(1.0 / 60);
    mostOut = std::max(mostOut, battle::LiveSkillParts::of(f.e).size());
  }
  state.counters["mostSkillPartsOut"] = static_cast<double>(mostOut);
}
BENCHMARK(BM_FightFrameWithEverySkillCastInTurn)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

void BM_FightFrameThreeAgainstThreeAiAgainstAi(benchmark::State& state) {
  FightBench f({0, 1, 2}, {15, 16, 17});
  for (auto _ : state) f.e.step(1.0 / 60);
}
BENCHMARK(BM_FightFrameThreeAgainstThreeAiAgainstAi)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);

// A whole 3v3 fight headless on the fixed step, from building the arena to the last knock-out
// (at most five fight minutes); the peak memory of the process is its counter.
void BM_WholeThreeAgainstThreeFightHeadless(benchmark::State& state) {
  std::uint64_t seed = 1;
  double frames = 0;
  for (auto _ : state) {
    FightBench f({0, 1, 2}, {15, 16, 17}, false, seed++);
    int n = 0;
    while (!f.arena.battle->isEndBattle() && n < 300 * 60) {
      f.e.step(1.0 / 60);
      ++n;
    }
    frames += n;
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["fights/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["framesPerFight"] = frames / static_cast<double>(state.iterations());
  state.counters["peakRssMiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_WholeThreeAgainstThreeFightHeadless)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_FightStateHashOfAFrame(benchmark::State& state) {
  FightBench f({0, 1, 2}, {15, 16, 17});
  for (auto _ : state) benchmark::DoNotOptimize(f.arena.battle->StateHash());
}
BENCHMARK(BM_FightStateHashOfAFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
