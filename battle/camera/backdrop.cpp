/*
 * Animates backdrop layers once per frame, mostly from absolute values, the camera's x and the
 * game time, so skipped frames cause no drift; only Rotate sums up its angle.
 */
#include "battle/camera/backdrop.h"

#include <cmath>

#include "battle/camera/camera_fx_handle.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"

namespace battle {

void FollowCamera::onLateUpdate() {
  // The rig's camera comes first and the main camera is the fallback; the search repeats each
  // frame until one is found.
  if (!camera_) {
    const CameraFxHandle* rig = CameraFxHandle::current();
    camera_ = rig && rig->mainCamera() ? rig->mainCamera() : engine::OrthographicCamera::main(engine());
  }
  const engine::OrthographicCamera* cam = camera_.get();
  if (!cam) return;
  engine::Vec3 p = transform().position();
  p.x = cam->position().x * ratio;
  transform().setPosition(p);
}

void Parallax::onStarted() {
  if (!renderer) renderer = getComponent<engine::Renderer>();
}

void Parallax::onUpdate() {
  offset.x = static_cast<float>(engine().time().time) * speed;
  if (renderer) renderer->material().textureOffset = offset;
}

void Rotate::onStarted() {
  angle.z = transform().localRotation();
  baseScale_ = transform().localScale();
}

void Rotate::onUpdate() {
  angle.y = std::fmod(angle.y + kDegreesPerSecond * static_cast<float>(engine().time().deltaTime), 360.0f);
  engine::Vec3 s = baseScale_;
  // At 60° the cosine halves the width; between 90° and 270° it is negative and mirrors the
  // picture.
  s.x *= std::cos(angle.y * engine::kDegToRad);
  transform().setLocalScale(s);
}

void ScrollTexture::onStarted() {
  if (!rend) rend = getComponent<engine::Renderer>();
}

void ScrollTexture::onUpdate() {
  if (rend) rend->material().textureOffset = {static_cast<float>(engine().time().time) * scrollSpeed, 0};
}

}  // namespace battle
