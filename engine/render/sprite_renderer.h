#pragma once
// A sprite drawn at its object's transform.
#include <string>

#include "engine/render/renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  /// The sprite by name, as the resources know it; empty draws nothing.
  const std::string& sprite() const { return sprite_; }
  void setSprite(std::string name) { sprite_ = std::move(name); }
  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  void setFlipX(bool on) { flipX_ = on; }
  bool flipY() const { return flipY_; }
  void setFlipY(bool on) { flipY_ = on; }
  /// Drawn size in local units before the transform's scale; zero means the sprite's own size.
  Vec2 size() const { return size_; }
  void setSize(Vec2 s) { size_ = s; }
  std::string typeName() const override { return "SpriteRenderer"; }

 private:
  std::string sprite_;
  Color color_ = Color::white();
  bool flipX_ = false;
  bool flipY_ = false;
  Vec2 size_{0, 0};
};

}  // namespace engine
