#pragma once
// An orthographic 2D camera: it frames `size` world units above and below its position and
// size × aspect to each side. Screen coordinates are pixels from the bottom-left corner, y up.
// The camera's rotation is not used.
#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class OrthographicCamera : public Component {
 public:
  /// Half the visible height, world units.
  float size() const { return size_; }
  void setSize(float halfHeight) { size_ = halfHeight > 1e-6f ? halfHeight : 1e-6f; }
  Vec3 position() const { return transform().position(); }
  /// Pixels of the view: the screen's unless set for this camera.
  int pixelWidth() const;
  int pixelHeight() const;
  void setPixelSize(int width, int height);
  /// Width / height of the view.
  float aspect() const;

  Vec2 worldToScreen(Vec3 world) const;
  /// The world point under a screen point, at the camera's depth plane z = 0.
  Vec3 screenToWorld(Vec2 screen) const;
  float left() const { return position().x - size_ * aspect(); }
  float right() const { return position().x + size_ * aspect(); }
  float top() const { return position().y + size_; }
  float bottom() const { return position().y - size_; }

  Color backgroundColor = Color::black();
  /// Cameras draw by depth, lowest first.
  int depth = 0;

  /// The active camera tagged "MainCamera", else the first active one; null when none.
  static OrthographicCamera* main(Engine& engine);
  std::string typeName() const override { return "OrthographicCamera"; }

 private:
  float size_ = 5;
  int pixelWidth_ = 0, pixelHeight_ = 0;  // 0: the screen's
};

}  // namespace engine
