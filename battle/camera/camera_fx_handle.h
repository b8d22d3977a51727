#pragma once
// The battle camera: frames both fighters (zooming out as they move apart, following smoothly,
// never more than 20 units beyond the stage), focuses on one fighter for cut-scenes, and
// publishes the visible rectangle (the fight space) that the fighters' movement uses as walls.
//
// The object carrying it is the camera rig; the main camera (an OrthographicCamera) and its
// CameraShake sit on a child, so a shake jitters the picture but never the fight space.
#include "core/util/singleton.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class OrthographicCamera;
}

namespace battle {

class CameraShake;
class FightHasher;
class MapInfo;

class CameraFxHandle : public core::SingletonMono<CameraFxHandle> {
 public:
  CameraFxHandle();

  // --- tuning, set on the scene object ------------------------------------------------------
  float orthographicSizeStart = 200;  ///< zoom while not fighting and for focus shots
  float orthographicSizeMin = 180;    ///< size when the fighters are close
  float orthographicSizeMax = 280;    ///< size when they are far apart
  float smoothChangeSize = 0.3f;      ///< smoothing time of the size, normal framing, s
  float smoothShowP1 = 0.2f;          ///< smoothing time of the size while focused, s
  float smoothMove = 0.25f;           ///< smoothing time of the position, normal framing, s
  float smoothMoveP1 = 0.15f;         ///< smoothing time of the position while focused, s
  float minCamWidth = 180;            ///< fighter distance at which zooming out starts
  float maxCamWidth = 400;            ///< fighter distance at which the zoom is at its maximum

  // --- the fight space: the visible rectangle, world units -----------------------------------
  float top() const { return top_; }
  float bottom() const { return bottom_; }
  float right() const { return right_; }
  float left() const { return left_; }
  /// The rectangle has been computed at least once (SetP or a framing step).
  bool hasFightSpace() const { return hasFightSpace_; }

  bool showOnlyP1() const { return showOnlyP1_; }
  void setShowOnlyP1(bool on) { showOnlyP1_ = on; }
  bool showOnlyP2() const { return showOnlyP2_; }
  void setShowOnlyP2(bool on) { showOnlyP2_ = on; }
  /// Set by the ultra states while an ultra runs: the movement clamps to the stage instead.
  bool skipUseFightSpace = false;

  // --- operations -------------------------------------------------------------------------------
  void SetP(engine::SceneObject* p1, engine::SceneObject* p2);
  void ResetShow();
  void ShowP1(float orthographicSize, bool slow);
  void ShowP2(float orthographicSize, bool slow);
  void Flash();
  void ChangeOrthographicMaxSize(float orthographicSize);
  void ShakeNormal();
  void ShakeShort();

  bool isInitDone() const { return isInitDone_; }
  float targetOrthographicSize() const { return targetOrthographicSize_; }
  engine::Vec3 targetPosition() const { return targetPosition_; }
  engine::OrthographicCamera* mainCamera() const { return mainCamera_.get(); }
  CameraShake* shake() const { return shake_.get(); }

  /// The live camera of the scene, or null (never creates one).
  static CameraFxHandle* current();

  void onCreated() override;
  void onDestroyed() override;
  void onLateUpdate() override;
  std::string typeName() const override { return "CameraFxHandle"; }
  void hashInto(FightHasher& h) const;

 private:
  struct Framed {
    engine::Vec3 a, b;
  };
  Framed framedPositions(bool npcFirst) const;
  engine::Vec3 targetFor(engine::Vec3 a, engine::Vec3 b, float size) const;
  void updateFightSpace();

  engine::Handle<engine::OrthographicCamera> mainCamera_;
  engine::Handle<CameraShake> shake_;
  engine::Handle<engine::SceneObject> playerP1_, npcP2_;
  engine::Handle<MapInfo> mapInfo_;
  bool isInitDone_ = false;
  bool showOnlyP1_ = false, showOnlyP2_ = false;
  bool hasFightSpace_ = false;
  engine::Vec3 targetPosition_{};
  float targetOrthographicSize_ = 0;
  float smoothOrthographic_ = 0;
  float orthographicSizeMinWorking_ = 0, orthographicSizeMaxWorking_ = 0;
  float zoomSize_ = 0;
  engine::Vec3 smoothVelo_{};
  float top_ = 0, bottom_ = 0, right_ = 0, left_ = 0;
};

/// Jitters its object (a child of the camera rig) on hits: full strength for the first half of
/// the shake, then shrinking every frame; it waits while time is frozen. Draws from the cosmetic
/// stream only.
class CameraShake : public engine::Component {
 public:
  float maxShakeAmount = 0.7f;
  static constexpr float kShakeSeconds = 0.8f;
  static constexpr float kShortShakeSeconds = 0.25f;

  void Shake();
  void ShakeShort();
  float shakeDuration() const { return shakeDuration_; }
  float shakeAmount() const { return shakeAmount_; }

  void onEnabled() override;
  void onUpdate() override;
  std::string typeName() const override { return "CameraShake"; }

 private:
  float shakeDuration_ = 0;
  float shakeAmount_ = 0;
  float currentDration_ = 0;
  engine::Vec3 originalPos_{};
};

}  // namespace battle
