/*
 * Holds compile-time numbers and asset paths with no state or functions; each is a static
 * constexpr member, read without creating a GameConfig.
 */
#pragma once
// Constants shared by every subsystem. Path constants are templates whose "{0}" is an asset name.
namespace core {

struct GameConfig {
  static constexpr float BASE_EFFECT_SIZE = 35.0f;
  static constexpr float RESKIN_CONFIG_BODY_SCALE = 1.0f;
  static constexpr float RESKIN_CONFIG_SPRITE_SCALE = 15.0f;
  static constexpr int MAX_VIEW_ADS_REWARD = 20;
  static constexpr int SHOW_ADS_MATCH = 1;
  static constexpr int BOOST_BONUS_TIME = 3;
  static constexpr int UNLOCK_NEW_CHAR_NUM = 3;
  static constexpr int MAX_ATK_COMBO = 4;
  static constexpr const char* EFFECT_POOL_NAME = "InGameEffect";
  // Fill {0} before use: a name of Arena gives Map/Arena.
  static constexpr const char* MAP_PATH = "Map/{0}";
  // This path and the next have no {0}, so they are complete as they stand.
  static constexpr const char* NPC_PREFAB_PATH = "Characters/AI";
  static constexpr const char* PLAYER_PREFAB_PATH = "Characters/PLAYER";
  static constexpr const char* FIGHETR_CONFIG_PATH = "CharacterInfo/{0}";
  static constexpr const char* INTRO_PATH = "UI/Intro/{0}";
  static constexpr const char* MENU_AVATAR_PATH = "UI/MenuAvatar/{0}";
  static constexpr const char* INGAME_AVATAR_PATH = "UI/MenuAvatar/{0}";  // same folder as the menu avatars
  // 900 seconds is 15 minutes; code that counts in milliseconds has to multiply by 1000.
  static constexpr int CASINO_TIME_COOLDOWN = 900;                        // seconds
  // 86400 is 24 x 60 x 60, one day; the three limits are separate constants, so changing one
  // leaves the others as they are.
  static constexpr int STARTER_PACK_LIMIT_TIME = 86400;                   // seconds
  static constexpr int COMBO_PACK_1_LIMIT_TIME = 86400;                   // seconds
  static constexpr int COMBO_PACK_2_LIMIT_TIME = 86400;                   // seconds
  static constexpr int COIN_TO_SPIN = 200;
  static constexpr int COIN_TO_REBORN = 200;
  static constexpr int MAX_TOURNAMENT_TICKET = 5;
  static constexpr int MAX_BOSSMODE_TICKET = 3;
  // An int, so dividing a smaller int by it gives 0: 250 / 1000 needs a floating-point operand to
  // give 0.25.
  static constexpr int BATTLE_PASS_PROGRESS_MAX = 1000;
  // Five full days at this limit add up to the 1000 above.
  static constexpr int BATTLE_PASS_DAILY_PROGRESS_MAX = 200;
  static constexpr int BATTLE_PASS_TOTAL_DAYS = 10;
  static constexpr int BATTLE_PASS_TOTAL_NOTE = 20;
  static constexpr int BATTLE_PASS_PROGRESS_GIFT = 50;
  static constexpr int MAX_PVP_TICKET = 5;
  static constexpr int MAX_VIDEO_CONVERT_TODAY = 5;
  static constexpr int FLB_PLAYER_MAX = 50;
  static constexpr int FLB_NEWDAY_ADD_SCORE_MAX = 1000;
  static constexpr int FLB_PLAYER_DOWN_RANK_MAX = 50;
  static constexpr int PVP_TIME_SCORE_MAX = 25;
  static constexpr int PVP_HP_SCORE_MAX = 25;
  static constexpr int PVP_UNLOCK_LEVEL = 10;
  static constexpr int MAX_HEROES = 15;
};

}  // namespace core
