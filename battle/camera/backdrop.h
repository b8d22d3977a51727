#pragma once
// Small components that animate a map's backdrop from the camera and the game clock.
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/object.h"

namespace engine {
class OrthographicCamera;
class Renderer;
}  // namespace engine

namespace battle {

/// Own x = camera x × ratio (y and z kept): far layers lag behind the camera.
class FollowCamera : public engine::Component {
 public:
  float ratio = 0.5f;
  void onLateUpdate() override;
  std::string typeName() const override { return "FollowCamera"; }

 private:
  engine::Handle<engine::OrthographicCamera> camera_;  // found once: a search walks every object
};

/// Scrolls its renderer's texture: offset.x = game time × speed.
class Parallax : public engine::Component {
 public:
  float speed = 0.5f;
  engine::Vec2 offset{0, 0};
  engine::Renderer* renderer = nullptr;  ///< found on the object when it starts, if not set
  void onStarted() override;
  void onUpdate() override;
  std::string typeName() const override { return "Parallax"; }
};

/// Spins about the vertical axis at 100° per second (a 2D picture shows it as a horizontal
/// squash), keeping its z angle.
class Rotate : public engine::Component {
 public:
  engine::Vec3 angle{};
  static constexpr float kDegreesPerSecond = 100;
  void onStarted() override;
  void onUpdate() override;
  std::string typeName() const override { return "Rotate"; }

 private:
  engine::Vec3 baseScale_{1, 1, 1};
};

/// The renderer's main texture offset = (game time × scrollSpeed, 0).
class ScrollTexture : public engine::Component {
 public:
  float scrollSpeed = 0.5f;
  engine::Renderer* rend = nullptr;  ///< found on the object when it starts, if not set
  void onStarted() override;
  void onUpdate() override;
  std::string typeName() const override { return "ScrollTexture"; }
};

}  // namespace battle
