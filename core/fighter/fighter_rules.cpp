/*
 * Plain lookups into the game manager, the data manager and the loaded tables, each checking for
 * null first so that the fighter formulas can run without a battle. Without a game manager no mode
 * applies, and those formulas fall through to their campaign branch.
 */
#include "core/fighter/fighter_rules.h"

#include "core/data/data_manager.h"
#include "core/tables/config_data_manager.h"

namespace core::fighter_rules {

const HeroDataRecord* hero(int id) {
  const auto& table = ConfigDataManager::configHeroData;
  // The id is a position in the record list, so hero 0 is the first record; an id below zero or
  // past the end gives null.
  if (!table || id < 0 || static_cast<size_t>(id) >= table->records.size()) return nullptr;
  return &table->records[static_cast<size_t>(id)];
}

float talent(ETalent t) {
  const auto& table = ConfigDataManager::configTalentData;
  return table ? table->GetTalentValue(t) : 0.0f;
}

float valueBonus(int idHero, float baseValue, HeroDataRecord::Option option) {
  auto* gm = GameManager::I();
  return gm ? gm->GetValueBonus(idHero, baseValue, option) : 0.0f;
}

bool isTournament() {
  auto* gm = GameManager::I();
  return gm && gm->gameMode == GameMode::TOURNAMENT;
}

int tournamentRound() {
  auto* data = DataManager::I();
  return data ? data->tournamentData.roundCurrent : 0;
}

bool isTraining() {
  auto* gm = GameManager::I();
  return gm && gm->gameMode == GameMode::TRANING;
}

bool isLevelBoss(int level) {
  auto* gm = GameManager::I();
  return gm && gm->isLevelBoss(level);
}

int difficulty() {
  auto* gm = GameManager::I();
  return gm ? gm->dif() : 0;
}

int playerHeroId() {
  auto* gm = GameManager::I();
  return gm ? gm->player() : 0;
}

}  // namespace core::fighter_rules
