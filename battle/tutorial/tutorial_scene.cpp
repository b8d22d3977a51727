/*
 * Runs the lessons as one coroutine: it unlocks a control, polls the fighters' state or input
 * until the control has been used, locks it and goes on to the next. Creation hides the highlights
 * and the HUD's buttons before the coroutine starts, and the per-frame update keeps the marker
 * over a world position. Player and enemy are looked up again at each poll, so either may be
 * absent for a while. The static flags are shared with code outside the scene.
 */
#include "battle/tutorial/tutorial_scene.h"

#include <cctype>

#include "battle/fighter/base_character.h"
#include "battle/hud/in_game_gui.h"
#include "battle/in_game_manager.h"
#include "battle/input/controls.h"
#include "battle/player/player_control.h"
#include "battle/scene_instance.h"
#include "core/game/tutorial_state.h"
#include "core/util/this_platform.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "services/analytics/nubrix_analytics_manager.h"

namespace battle {

namespace {
void show(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
// Null without a battle, or when the battle's player is not a PlayerControl, so callers check it
// every time.
PlayerControl* player() {
  InGameManager* battle = InGameManager::current();
  return battle ? dynamic_cast<PlayerControl*>(battle->Player()) : nullptr;
}
BaseCharacter* npc() {
  InGameManager* battle = InGameManager::current();
  return battle ? battle->NPC() : nullptr;
}
// Only ASCII letters change. Bytes from 0x80 up, which make up accented letters in UTF-8, pass
// through untouched, and the unsigned cast keeps toupper's argument in its valid range.
std::string upper(std::string s) {
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 0x80)
      c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

TutorialScene* TutorialScene::current() {
  return SceneInstance<TutorialScene>::current();
}

void TutorialScene::onCreated() {
  SceneInstance<TutorialScene>::claim(this);
  show(objAlert, false);
  show(objFxSelectChange, false);
  show(objTargetNPC, false);
  for (TutObj* o : {&objMoveJoystic, &objCharge, &objATK, &objKi, &objSurge, &objTeleport, &objBlock,
                    &objUltra, &objChangeHero})
    show(o->fxObj, false);
  bindButtons();
  core::TutorialState::isTutorial = true;
  // Static, so a value left by an earlier run of the scene would otherwise survive.
  isChangeHero = false;
  startRoutine(StartTutorial());
  auto& prefs = engine().prefs();
  for (const char* key : kPendingCoachMarks) prefs.setInt(key, 1);
  prefs.save();
  Localize();
}

void TutorialScene::onStarted() {
  if (!core::ThisPlatform::IsIphoneX()) return;
  for (engine::RectTransform* r : {rtfBlockControl, rtfPanel})
    if (r) {
      // The left and right edges each come in by 50 from their anchors; the zeros also replace any
      // vertical offsets.
      r->setOffsetMin({50, 0});
      r->setOffsetMax({-50, 0});
    }
}

// The flags outlive the scene, so leaving in mid-lesson must clear them here. Finishing the
// lessons clears only isTutorialUI; isTutorial stays true until this runs.
void TutorialScene::onDisabled() {
  core::TutorialState::isTutorial = false;
  isTutorialUI = false;
}

void TutorialScene::onDestroyed() {
  SceneInstance<TutorialScene>::release(this);
}

void TutorialScene::bindButtons() {
  const InGameGUI* hud = InGameGUI::current();
  if (!hud) return engine::log::warning("[TutorialScene] no battle HUD: the lessons reveal no buttons");
  struct Bind {
    engine::SceneObject** field;
    std::string_view button;
  };
  for (Bind b : {Bind{&tfATK, controls::kAtk}, Bind{&tfKI, controls::kKi}, Bind{&tfUltra, controls::kUltra},
                 Bind{&tfSurge, controls::kSurge}, Bind{&tfTele, controls::kTeleport},
                 Bind{&tfBlock, controls::kBlock}, Bind{&tfCharge, controls::kCharge}}) {
    // A button already assigned is kept, and the HUD is asked only for the empty fields. Hiding is
    // by zero scale, not by deactivation, so reveal() only has to restore the scale.
    if (!*b.field) *b.field = hud->controlButton(b.button);
    // The lessons reveal the buttons one by one.
    if (*b.field) (*b.field)->transform().setLocalScale({0, 0, 1});
  }
}

void TutorialScene::reveal(engine::SceneObject* button) {
  if (button) button->transform().setLocalScale({1, 1, 1});
}

void TutorialScene::showLesson(const std::string& key) {
  if (!txtLesson) return;
  // The text's panel goes with it.
  engine::SceneObject* panel =
      txtLesson->object().parent() ? txtLesson->object().parent() : &txtLesson->object();
  // An empty key hides the panel and leaves the old text in it.
  panel->setActive(!key.empty());
  if (!key.empty()) txtLesson->setText(shell::localizationOf(engine()).localize(key));
}

void TutorialScene::Localize() {
  if (txtMoveHere)
    txtMoveHere->setText(upper(shell::localizationOf(engine()).localize("Tutorial.MoveToHere")));
  for (auto& m : localizeMonos) m.OnShow();
}

// Without a hint key the previous lesson's text stays up.
void TutorialScene::UnlockUIObj(TutObj& obj) {
  obj.setActive(true);
  show(obj.fxObj, true);
  if (!obj.hintKey.empty()) showLesson(obj.hintKey);
}

// The lesson's text is not hidden here; it stays until the next hint replaces it or showLesson
// gets an empty key.
void TutorialScene::LockUIObj(TutObj& obj) {
  obj.setActive(false);
  show(objAlert, false);
  show(obj.fxObj, false);
}

// Sets the flags only; highlights and text are left alone.
void TutorialScene::UnlockAll() {
  for (TutObj* o :
       {&objMoveJoystic, &objATK, &objKi, &objSurge, &objCharge, &objTeleport, &objBlock, &objUltra})
    o->setActive(true);
}

void TutorialScene::placeMarker() {
  BaseCharacter* enemy = npc();
  if (!objTargetNPC || !enemy) return;
  // Taken once: the marker stays on this spot even if the enemy moves, while the walking lesson
  // measures to the enemy's current position.
  markerTarget_ = enemy->transform().position();
  objTargetNPC->setActive(true);
  // Positions the marker at once, so it does not wait for the next update. It must already be
  // active, because onUpdate returns early for an inactive one.
  onUpdate();
}

void TutorialScene::onUpdate() {
  // The marker is drawn on the lessons' canvas, over the spot on the stage where the enemy stood.
  if (!objTargetNPC || !objTargetNPC->activeSelf()) return;
  if (const engine::OrthographicCamera* camera = engine::OrthographicCamera::main(engine())) {
    // The height is added in world units before projecting: a spot at y 100 is projected from y
    // 170. Without a main camera the marker keeps its last position.
    const engine::Vec2 at = camera->worldToScreen(markerTarget_ + engine::Vec3{0, kMarkerHeight, 0});
    objTargetNPC->transform().setPosition({at.x, at.y, 0});
  }
}

engine::Routine TutorialScene::StartTutorial() {
  using namespace engine::wait;
  // Set before the first wait, so the HUD's show and hide calls are already ignored while the
  // fight is still starting.
  isTutorialUI = true;
  co_await until([] {
    const InGameManager* b = InGameManager::current();
    return b && b->isFighting;
  });

  lesson_ = Lesson::Move;
  if (auto* analytics = services::NubrixAnalyticsManager::instance()) analytics->tutorial_begin();
  if (BaseCharacter* enemy = npc()) enemy->SetTraining(true);  // no damage, no AI
  UnlockUIObj(objMoveJoystic);
  placeMarker();
  // Some movement is required first, so a player who already stands near the enemy cannot pass
  // without touching the control.
  co_await until([] {
    const PlayerControl* p = player();
    return p && p->inputCtr.anyMove();
  });
  co_await until([this] {
    const PlayerControl* p = player();
    const BaseCharacter* e = npc();
    return p && e && (p->transform().position() - e->transform().position()).length() <= targetMoveDistance;
  });

  lesson_ = Lesson::Attack;
  // Clears the movement left over from walking, since the control is about to be locked.
  if (PlayerControl* p = player()) p->inputCtr.moveX = p->inputCtr.moveY = 0;
  show(objTargetNPC, false);
  LockUIObj(objMoveJoystic);
  UnlockUIObj(objATK);
  reveal(tfATK);
  // Three presses; the one that ends this wait is the first.
  co_await until([] { return player() && player()->inputCtr.attack; });
  // Waiting a frame before each check keeps the first press from being counted twice on the same
  // frame. The count starts at 1, and two later frames with attack set bring it to 3.
  for (int presses = 1; presses < 3;) {
    co_await nextFrame();
    if (player() && player()->inputCtr.attack) ++presses;
  }

  lesson_ = Lesson::Block;
  LockUIObj(objATK);
  reveal(tfBlock);
  UnlockUIObj(objBlock);
  // Waits for the blocking state itself, not just the button.
  co_await until([] { return player() && player()->stateID() == StateID::BlockStateID; });
  if (BaseCharacter* enemy = npc()) enemy->SetTraining(false);  // it attacks once
  co_await until([] { return npc() && npc()->stateID() != StateID::IdleStateID; });
  // Training goes back on as soon as the enemy leaves idle, which limits it to one action; the
  // next wait lets that action finish before the lesson changes.
  if (BaseCharacter* enemy = npc()) enemy->SetTraining(true);
  co_await until([] { return npc() && npc()->stateID() == StateID::IdleStateID; });

  lesson_ = Lesson::SwitchHero;
  show(objBlock.fxObj, false);
  LockUIObj(objBlock);
  UnlockUIObj(objChangeHero);
  show(objFxSelectChange, true);
  // Cleared just before the wait, so a switch made during an earlier lesson does not count.
  isChangeHero = false;
  co_await until([] { return isChangeHero; });

  lesson_ = Lesson::KiBlast;
  show(objFxSelectChange, false);
  co_await seconds(0.5);
  LockUIObj(objChangeHero);
  reveal(tfKI);
  UnlockUIObj(objKi);
  co_await until([] { return player() && player()->inputCtr.ki; });
  // Checked only after the press: at 30 the lesson holds, with the control still open, until KI
  // reaches 50; at 50 or more it moves on.
  co_await until([] { return player() && player()->KI() >= 50; });

  lesson_ = Lesson::Teleport;
  LockUIObj(objKi);
  reveal(tfTele);
  UnlockUIObj(objTeleport);
  co_await until([] { return player() && player()->inputCtr.teleport; });

  lesson_ = Lesson::Charge;
  LockUIObj(objTeleport);
  reveal(tfCharge);
  UnlockUIObj(objCharge);
  co_await until([] { return player() && player()->inputCtr.charge; });
  co_await seconds(1.5);  // whether or not the button is still held

  lesson_ = Lesson::Surge;
  LockUIObj(objCharge);
  reveal(tfSurge);
  UnlockUIObj(objSurge);
  co_await until([] { return player() && player()->inputCtr.surge; });
  // Locked before the pause, so it cannot be used again during it; the charge control, by
  // contrast, stays open through its own pause.
  LockUIObj(objSurge);
  co_await seconds(2);

  lesson_ = Lesson::Ultra;
  reveal(tfUltra);
  UnlockUIObj(objUltra);
  co_await until([] { return player() && player()->inputCtr.ultra; });
  LockUIObj(objUltra);
  // Lets the ultra play out before the fight opens. Unlike the other waits, this one also ends if
  // the player is missing.
  co_await whileTrue([] { return player() && player()->stateID() == StateID::UlTraMoveStateID; });

  lesson_ = Lesson::Fight;
  UnlockAll();
  if (BaseCharacter* enemy = npc()) enemy->SetTraining(false);
  // Shown after the last LockUIObj call, since each of those hides it.
  show(objAlert, true);
  showLesson("");
  // Awaited, so Done is reached only once the battle's start routine has finished; without a
  // battle it follows at once.
  if (InGameManager* battle = InGameManager::current()) co_await battle->IEStartGame();

  lesson_ = Lesson::Done;
  show(objAlert, false);
  show(objLock, false);
  isTutorialUI = false;
}

// ------------------------------------------------------------------------ first-ultra lesson

void TutorialUltraSkill::onCreated() {
  object().setActive(false);
}

}  // namespace battle
