#pragma once
// The first-launch fight's lessons: move to the enemy, attack three times, block an attack,
// switch fighter, KI blast, teleport, charge, beam, ultra; then every control opens and the real
// fight begins. Each control is a TutObj whose `active` flag the player's input obeys while the
// tutorial runs (battle/player/input_manager.h). The rules the tutorial changes elsewhere read
// core's TutorialState::isTutorial, which this scene sets.
#include <string>
#include <vector>

#include "core/util/singleton.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "shell/localization/localize_mono.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace battle {

/// One control of the lessons: whether it may be used, its highlight, and the lesson's text.
struct TutObj {
  engine::SceneObject* fxObj = nullptr;  ///< the highlight, optional
  std::string hintKey;                   ///< the lesson's text while it is open, optional
  bool active() const { return active_; }
  void setActive(bool on) { active_ = on; }

 private:
  bool active_ = false;
};

class TutorialScene : public core::SingletonMono<TutorialScene> {
 public:
  /// The tutorial controls which buttons are shown: the HUD's show and hide calls do nothing.
  static inline bool isTutorialUI = false;
  /// The player switched fighter during the tutorial (the player's fighter raises it).
  static inline bool isChangeHero = false;

  /// The lesson now running, 0 before the first; for scripts and tests.
  enum class Lesson {
    None,
    Move,
    Attack,
    Block,
    SwitchHero,
    KiBlast,
    Teleport,
    Charge,
    Surge,
    Ultra,
    Fight,
    Done
  };

  TutObj objMoveJoystic, objCharge, objATK, objKi, objSurge, objTeleport, objBlock, objUltra, objChangeHero;
  engine::SceneObject* objFxSelectChange = nullptr;
  engine::SceneObject* objLock = nullptr;
  engine::SceneObject* objAlert = nullptr;
  float targetMoveDistance = 70;  ///< how close to the enemy the player must walk, world units
  engine::SceneObject* objTargetNPC = nullptr;
  engine::Text* txtMoveHere = nullptr;
  engine::Text* txtLesson = nullptr;  ///< the open lesson's text
  std::vector<shell::LocalizeMono> localizeMonos;
  engine::SceneObject* tfATK = nullptr;
  engine::SceneObject* tfKI = nullptr;
  engine::SceneObject* tfUltra = nullptr;
  engine::SceneObject* tfSurge = nullptr;
  engine::SceneObject* tfTele = nullptr;
  engine::SceneObject* tfBlock = nullptr;
  engine::SceneObject* tfCharge = nullptr;
  engine::RectTransform* rtfBlockControl = nullptr;
  engine::RectTransform* rtfPanel = nullptr;

  /// The coach marks of the menus the first launch leaves pending.
  static constexpr const char* kPendingCoachMarks[] = {
      "DailyGift",     "SelectModeView", "SelectLevelView", "StoryModeView",    "BoosterDialog",
      "SelectMapView", "Epickey",        "MenuView",        "tutorial_campaign"};

  Lesson lesson() const { return lesson_; }
  engine::Routine StartTutorial();
  void UnlockUIObj(TutObj& obj);
  void LockUIObj(TutObj& obj);
  void UnlockAll();
  void Localize();

  /// The live lesson scene, or null (never creates one).
  static TutorialScene* current();

  void onCreated() override;
  void onStarted() override;
  void onUpdate() override;
  void onDisabled() override;
  void onDestroyed() override;
  std::string typeName() const override { return "TutorialScene"; }

 private:
  /// Finds the HUD's control buttons the lessons reveal one by one, and hides them.
  void bindButtons();
  void reveal(engine::SceneObject* button);
  void showLesson(const std::string& key);
  void placeMarker();
  static constexpr float kMarkerHeight = 70;  ///< the marker stands this far above the spot
  Lesson lesson_ = Lesson::None;
  engine::Vec3 markerTarget_{};
};

/// The first-ultra lesson: built, never started; it only switches its own object off.
class TutorialUltraSkill : public core::SingletonMono<TutorialUltraSkill> {
 public:
  static inline bool isTutorial = false;
  void onCreated() override;
  std::string typeName() const override { return "TutorialUltraSkill"; }
};

}  // namespace battle
