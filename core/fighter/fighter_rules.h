#pragma once
// What the fighter formulas read of the match and the saved progress, in one place: each answers a
// neutral value when its manager or table is missing (menus without a battle, small tests).
#include "core/game/game_manager.h"
#include "core/tables/config_talent_data.h"
#include "core/tables/hero_data_record.h"

namespace core::fighter_rules {

const HeroDataRecord* hero(int id);
/// The player's current value of a talent (0 when the table is missing or it is not learnt).
float talent(ETalent t);
/// GameManager::GetValueBonus, 0 without a game manager.
float valueBonus(int idHero, float baseValue, HeroDataRecord::Option option);
bool isTournament();
/// The tournament round being played (an ETounamentRound value; 0 without saved data).
int tournamentRound();
bool isTraining();
bool isLevelBoss(int level);
/// The campaign difficulty: 0 normal, any other value hard.
int difficulty();
/// GameManager::player(), 0 without a game manager.
int playerHeroId();

}  // namespace core::fighter_rules
