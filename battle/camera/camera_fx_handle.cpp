/*
 * Frames the fight: each late update picks the points to show, derives a target position and zoom,
 * eases the camera towards both and stores the edges of the view. SetP has to come first, as it
 * finds the camera, shake and map and sets the flag without which onLateUpdate does nothing. The
 * Show and Change calls only alter working values, which ResetShow or SetP puts back. CameraShake
 * runs on its own update and moves its own transform.
 */
#include "battle/camera/camera_fx_handle.h"

#include <cmath>

#include "battle/fight_hash.h"
#include "battle/fight_random.h"
#include "battle/in_game_manager.h"
#include "battle/map_info.h"
#include "battle/scene_instance.h"
#include "core/game/tutorial_state.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/tween/smooth_damp.h"

namespace battle {

namespace {
constexpr float kCameraZ = -30;
// The view may reach this far past each bound of the map.
constexpr float kStageMargin = 20;
}  // namespace

CameraFxHandle::CameraFxHandle() = default;

CameraFxHandle* CameraFxHandle::current() {
  return SceneInstance<CameraFxHandle>::current();
}
void CameraFxHandle::onCreated() {
  SceneInstance<CameraFxHandle>::claim(this);
}
void CameraFxHandle::onDestroyed() {
  SceneInstance<CameraFxHandle>::release(this);
}

void CameraFxHandle::SetP(engine::SceneObject* p1, engine::SceneObject* p2) {
  mapInfo_ = MapInfo::find(engine());
  targetPosition_ = transform().position();
  targetOrthographicSize_ = orthographicSizeMin;
  // Undoes the 0.75 that a slow ShowP1 or ShowP2 leaves behind.
  engine().setTimeScale(1);
  showOnlyP1_ = showOnlyP2_ = false;
  orthographicSizeMinWorking_ = orthographicSizeMin;
  orthographicSizeMaxWorking_ = orthographicSizeMax;
  zoomSize_ = orthographicSizeStart;
  mainCamera_ = object().getComponentInChildren<engine::OrthographicCamera>(true);
  shake_ = object().getComponentInChildren<CameraShake>(true);
  playerP1_ = p1;
  npcP2_ = p2;
  isInitDone_ = true;
  // The tutorial frames a little wider; the working copy above keeps the old value until the
  // next ResetShow or SetP.
  if (core::TutorialState::isTutorial) orthographicSizeMin *= 1.2f;
  updateFightSpace();
}

void CameraFxHandle::ResetShow() {
  engine().setTimeScale(1);
  showOnlyP1_ = showOnlyP2_ = false;
  orthographicSizeMinWorking_ = orthographicSizeMin;
  orthographicSizeMaxWorking_ = orthographicSizeMax;
  zoomSize_ = orthographicSizeStart;
}

// A size of zero or less keeps the present zoom. Passing slow as false does not restore normal
// speed; ResetShow does.
void CameraFxHandle::ShowP1(float orthographicSize, bool slow) {
  if (slow) engine().setTimeScale(0.75);
  if (orthographicSize > 0) zoomSize_ = orthographicSize;
  showOnlyP1_ = true;
  showOnlyP2_ = false;
}

void CameraFxHandle::ShowP2(float orthographicSize, bool slow) {
  if (slow) engine().setTimeScale(0.75);
  if (orthographicSize > 0) zoomSize_ = orthographicSize;
  showOnlyP2_ = true;
  showOnlyP1_ = false;
}

// Setting both limits to one size stops the fighters' distance from changing the zoom in an
// unfocused fight, since base + t × (max − base) is then that size for every t.
void CameraFxHandle::ChangeOrthographicMaxSize(float orthographicSize) {
  if (orthographicSize <= 0) return;
  orthographicSizeMinWorking_ = orthographicSize;
  orthographicSizeMaxWorking_ = orthographicSize;
}

void CameraFxHandle::ShakeNormal() {
  if (auto* s = shake_.get()) s->Shake();
}

void CameraFxHandle::ShakeShort() {
  if (auto* s = shake_.get()) s->ShakeShort();
}

// The order matters because targetFor favours the first point. With one fighter in focus both
// points are the same, so their middle is that fighter. A missing NPC takes the player's position,
// and a missing player the origin.
CameraFxHandle::Framed CameraFxHandle::framedPositions(bool npcFirst) const {
  const engine::Vec3 p = playerP1_ ? playerP1_->transform().position() : engine::Vec3{};
  const engine::Vec3 n = npcP2_ ? npcP2_->transform().position() : p;
  if (showOnlyP1_) return {p, p};
  if (showOnlyP2_) return {n, n};
  return npcFirst ? Framed{n, p} : Framed{p, n};
}

engine::Vec3 CameraFxHandle::targetFor(engine::Vec3 a, engine::Vec3 b, float size) const {
  const engine::Vec3 cam = transform().position();
  const float aspect = mainCamera_ ? mainCamera_->aspect() : 16.0f / 9.0f;
  const float w = size * aspect;
  const float h = size;
  float x, y;
  // The test asks whether B lies outside the present view; if so, the middle is given up to hold
  // A. With w = 16, the camera at 0, A at 0 and B at 30, x becomes 0 + 16 − 5 = 11, and the view
  // spans −5 to 27.
  if (std::fabs(b.x - cam.x) > w)
    x = a.x > b.x ? a.x - w + 5 : a.x + w - 5;  // the side of A stays 5 units inside the view
  else
    x = (a.x + b.x) / 2;
  if (std::fabs(b.y - cam.y) > h)
    y = a.y > b.y ? a.y - h + 20 : a.y + h - 20;
  else
    y = (a.y + b.y) / 2;
  if (const MapInfo* map = mapInfo_.get()) {
    // Later checks override earlier ones, so when the view is taller than the stage and its
    // margins, the sky bound wins over the ground.
    if (y - h < map->ground - kStageMargin) y = map->ground - kStageMargin + h;
    if (y + h > map->sky + kStageMargin) y = map->sky + kStageMargin - h;
    if (x - w < map->left - kStageMargin) x = map->left - kStageMargin + w;
    if (x + w > map->right + kStageMargin) x = map->right + kStageMargin - w;  // wins on a narrow stage
  }
  return {x, y, kCameraZ};
}

// Jumps to the framing at once, keeping the zoom. The NPC goes first, so it is the one held in
// view when the player is too far off.
void CameraFxHandle::Flash() {
  auto [a, b] = framedPositions(true);
  const float size = mainCamera_ ? mainCamera_->size() : orthographicSizeStart;
  transform().setPosition(targetFor(a, b, size));
  updateFightSpace();
}

void CameraFxHandle::onLateUpdate() {
  const InGameManager* battle = InGameManager::current();
  if (!isInitDone_ || !battle || !battle->hideLoading) return;
  engine::OrthographicCamera* cam = mainCamera_.get();
  if (!cam) return;
  const float dt = static_cast<float>(engine().time().deltaTime);
  // Frozen time (the pause) leaves the framing exactly as it was: a zero step still rounds.
  if (dt <= 0) return;
  const bool focused = showOnlyP1_ || showOnlyP2_;
  auto [a, b] = framedPositions(false);

  float t = 0;
  // Equal widths would divide by zero, so t stays 0 then. With widths 10 and 30, a gap of 20 gives
  // t = 0.5, and a base of 10 with a maximum of 20 gives a target size of 15.
  if (minCamWidth != maxCamWidth)
    t = engine::clamp01((std::fabs(a.x - b.x) - minCamWidth) / (maxCamWidth - minCamWidth));
  const float base = (!battle->isFighting || focused) ? zoomSize_ : orthographicSizeMinWorking_;
  targetOrthographicSize_ = base + t * (orthographicSizeMaxWorking_ - base);
  // Uses the present size, not the target one, so the stage limits fit what is visible now.
  targetPosition_ = targetFor(a, b, cam->size());

  cam->setSize(engine::smoothDamp(cam->size(), targetOrthographicSize_, smoothOrthographic_,
                                  focused ? smoothShowP1 : smoothChangeSize, dt));
  transform().setPosition(engine::smoothDamp(transform().position(), targetPosition_, smoothVelo_,
                                             focused ? smoothMoveP1 : smoothMove, dt));
  // Comes after both moves, so the stored edges match the new view.
  updateFightSpace();
}

void CameraFxHandle::updateFightSpace() {
  const engine::OrthographicCamera* cam = mainCamera_.get();
  if (!cam) return;
  const engine::Vec3 p = transform().position();
  const float s = cam->size();
  const float aspect = cam->aspect();
  top_ = p.y + s;
  bottom_ = p.y - s;
  right_ = p.x + s * aspect;
  left_ = p.x - s * aspect;
  hasFightSpace_ = true;
}

// Takes in the smoothing velocities too, since they shape the next frame. The shake is left out;
// its offsets come from cosmeticRandom.
void CameraFxHandle::hashInto(FightHasher& h) const {
  h.add(transform().position());
  h.add(mainCamera_ ? mainCamera_->size() : 0.0f);
  h.add(smoothOrthographic_);
  h.add(smoothVelo_);
  h.add(targetPosition_);
  h.add(targetOrthographicSize_);
  h.add(zoomSize_);
  h.add(orthographicSizeMinWorking_);
  h.add(orthographicSizeMaxWorking_);
  h.add(showOnlyP1_);
  h.add(showOnlyP2_);
  h.add(skipUseFightSpace);
}

// ------------------------------------------------------------------------------ CameraShake

void CameraShake::Shake() {
  // Both durations start equal so the fade can compare time left with the total. A new shake
  // replaces a running one.
  shakeDuration_ = currentDration_ = kShakeSeconds;
  shakeAmount_ = maxShakeAmount;
}

void CameraShake::ShakeShort() {
  shakeDuration_ = currentDration_ = kShortShakeSeconds;
  shakeAmount_ = maxShakeAmount / 3;
}

void CameraShake::onEnabled() {
  originalPos_ = transform().localPosition();
}

void CameraShake::onUpdate() {
  if (engine().time().timeScale == 0) return;  // a shake asked for while time is frozen waits
  if (shakeDuration_ > 0) {
    const engine::Vec2 u = cosmeticRandom().insideUnitCircle();
    transform().setLocalPosition(originalPos_ + engine::Vec3{u.x, u.y, 0} * shakeAmount_);
    shakeDuration_ -= static_cast<float>(engine().time().deltaTime);
    // The factor stays 1 for the first half, then shrinks: with a quarter of the time left it is
    // 0.5. It multiplies the already reduced strength each frame, so the fade speeds up.
    shakeAmount_ *= engine::clamp01(2 * shakeDuration_ / currentDration_);
  }
  // A separate test, not an else, so the frame that ends the shake also restores the rest
  // position.
  if (shakeDuration_ <= 0) {
    shakeDuration_ = 0;
    // At rest nothing is written, so a still camera leaves the transforms unchanged.
    if (transform().localPosition() != originalPos_) transform().setLocalPosition(originalPos_);
    if (transform().localRotation() != 0) transform().setLocalRotation(0);
  }
}

}  // namespace battle
