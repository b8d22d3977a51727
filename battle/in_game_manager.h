#pragma once
// The battle controller: the one place a fight's state is reached from. It owns the fight's
// generator (seeded explicitly at set-up), the fight clock and phase flags, the battle's effect
// pool "InGameEffect" and the links to the two fighters, the camera and the stage; the state
// hash of a frame is computed from here.
//
// In a battle scene (`playsScene`) it copies the match set-up from GameManager, builds the stage
// and both fighters, runs the intro (energy charge, "fight" caption), keeps the fight clock, the
// pause and the revive counter, brings in the next survival enemy, records the end of the battle
// once and leaves for the main scene. Its frame comes first in the fight's frame (frame_order.h).
#include <cstdint>
#include <functional>
#include <memory>

#include "core/fighter/player_fighter.h"
#include "core/util/singleton.h"
#include "engine/handle.h"
#include "engine/random.h"
#include "engine/routine.h"

namespace engine {
class ObjectPool;
class SceneObject;
}  // namespace engine

namespace battle {

class BaseCharacter;
class FightInputSource;
class FxSkill;
class MapInfo;

class InGameManager : public core::SingletonMono<InGameManager>, public core::PlayerFighterView {
 public:
  static constexpr const char* kEffectPoolName = "InGameEffect";
  static constexpr const char* kEffectPoolObject = "InGameEffectPool";
  static constexpr const char* kPlayerTemplate = "Characters/PLAYER";
  static constexpr const char* kNpcTemplate = "Characters/AI";
  static constexpr const char* kNoHero = "khong co hero nao duoc chon!!!!!";
  static inline int sMaxReborn = 1;

  /// Where the player's fighter takes its controls from; empty: the window's controls. A run
  /// of AI against AI (the headless --fight run, benchmarks) installs a bot here.
  static inline std::function<std::shared_ptr<FightInputSource>(InGameManager&)> playerInput;

  InGameManager();

  MapInfo* currentMap = nullptr;
  engine::Handle<BaseCharacter> npcP2;
  engine::Handle<BaseCharacter> playerP1;
  bool isMute = false;
  int RebornCounter = 0;
  bool isFighting = false;   ///< the fight is live: clock, input, AI and pause work
  bool hideLoading = false;  ///< the camera follows the fighters only once set
  float fightTime = 0;       ///< seconds of live fighting, scaled time
  FxSkill* fxSkill = nullptr;
  /// The player's team exactly as GameManager held it when the battle began.
  int _player = -1, _player2 = -1, _player3 = -1;
  /// The enemy team of this battle (the campaign's replay reads them).
  int npc = -1, npc2 = -1, npc3 = -1;
  bool pause = false;
  /// Set by the battle scenes: on start the controller builds the battle and plays the intro.
  bool playsScene = false;

  BaseCharacter* Player() const;
  BaseCharacter* NPC() const;
  bool isEndBattle() const { return isEndBattle_; }
  /// The result BattleEnd recorded: the player's side won.
  bool playerWon() const { return playerWon_; }
  bool isHightLightSkill() const;

  /// The fight's own generator: every draw of fight logic comes from here.
  engine::Random& random() { return random_; }
  const engine::Random& random() const { return random_; }
  /// Seeds the generator for a new fight (see drawFightSeed for where a seed comes from).
  void seedFight(std::uint64_t seed) { random_.setSeed(seed); }

  /// Links two built fighters as each other's opponent and frames them with the camera.
  void LinkFighters(BaseCharacter& player, BaseCharacter& npc);
  engine::ObjectPool* effectPool() const { return effectPool_.get(); }

  // --- the battle's course -------------------------------------------------------------------
  /// The set-up: team and enemies from GameManager, the stage, both fighters, the camera. False
  /// when there is no hero to fight with (logged; the battle then returns to the menu).
  bool InitBattle();
  void CreatePlayer();
  void CreateNPC();
  /// The intro after the loading (also after a revive): music, overlay down, IEStartGame.
  engine::Routine StartFight();
  /// Energy charge, the "fight" caption, then the fight is live.
  engine::Routine IEStartGame();
  void OnHightLightSkill(bool isPlayer, bool isShow);
  /// After an accepted revive: the team back on its feet, the camera reset, the intro again.
  void Reborn();
  /// The next enemy of a survival run.
  void CreateNewNpcEnemy();
  /// Records the end once: the result in GameManager, the win or lose caption.
  void BattleEnd(bool isWin);
  /// The pause screen: neither fighter steps until OnResume.
  void OnPause();
  void OnResume();
  /// Writes the team back into GameManager as it was when the battle began.
  void ResetPlayer();
  /// Leaves the battle for the main scene (the screen to show there is GameManager's).
  void ChangeScene();

  /// The hash of everything that makes up the fight now (see fight_state.h).
  std::uint64_t StateHash() const;

  // --- the player fighter as the enemy formulas see it ---------------------------------------
  int playerMaxHP() const override;
  int playerLevel() const override;

  /// The live controller of the scene, or null (never creates one).
  static InGameManager* current();

  void onCreated() override;
  void onStarted() override;
  void onUpdate() override;
  void onDisabled() override;
  void onDestroyed() override;
  std::string typeName() const override { return "InGameManager"; }

 private:
  engine::Routine SpawmNewNpc();
  /// Team ids outside the hero table (and enemy ids outside the fighter table) become empty
  /// slots, each logged.
  void dropUnknownIds();
  bool compactTeam();
  void chooseMap();
  BaseCharacter* buildFighter(const char* templatePath, const std::vector<int>& ids, bool hero);

  engine::Random random_{1};
  engine::Handle<engine::ObjectPool> effectPool_;
  bool isEndBattle_ = false;
  bool playerWon_ = false;
};

}  // namespace battle
