#pragma once
// What a UI renderer draws: images (sprites by name, with fills) and texts, each in its object's
// rectangle, plus masks that clip their subtree. These hold state only; the window draws them.
#include <map>
#include <optional>
#include <string>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

enum class GraphicKind { Image, Text };

/// Base of every drawn UI element.
class Graphic : public Component {
 public:
  virtual GraphicKind kind() const = 0;
  Color color = Color::white();
  /// Takes the pointer: a press over it goes to it (or the button above it) and no further.
  bool raycastTarget = true;
  float alpha() const { return color.a; }
  void setAlpha(float a) { color.a = a; }
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  GraphicKind kind() const override { return GraphicKind::Image; }

  /// Sprite asset name; empty draws a plain rectangle of the colour.
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  /// 0..1 of the sprite shown, for filled images.
  float fillAmount = 1;
  /// Where the fill starts: 0 = left / bottom (and for radial fills the bottom, right, top, left
  /// sides in turn); 1 = right / top.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;
  /// Drawn with the grey material (locked items).
  bool grey = false;

  void setFillAmount(float v) { fillAmount = clamp01(v); }
  /// Sizes the rectangle to the sprite's pixel size; false (and a warning) when it is unknown.
  bool setNativeSize();
};

enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  GraphicKind kind() const override { return GraphicKind::Text; }

  /// Content as set; rich-text tags ("<color=#ff0>", "<b>") are kept verbatim for the renderer.
  const std::string& text() const { return text_; }
  void setText(std::string t) { text_ = std::move(t); }
  int fontSize = 24;
  std::string font;  ///< font asset name; empty is the default font
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool richText = true;
  bool wrap = true;
  /// Marked to fit: the renderer shrinks the font from fontSize down to minFontSize until the
  /// text fits its rectangle without a word broken (labels of buttons, counters).
  bool bestFit = false;
  int minFontSize = 10;

  std::string debugText() const override { return text_; }

 private:
  std::string text_;
};

/// Clips its children to its rectangle, for drawing and for the pointer.
class Mask : public Component {
 public:
  /// Whether the image on the mask's own object is drawn.
  bool showMaskGraphic = true;
};

/// Pixel sizes of sprites by name, for setNativeSize and preserveAspect. The window fills it as it
/// loads images; tests and headless runs may set sizes themselves.
class SpriteSizes {
 public:
  static SpriteSizes& of(Engine& engine);
  void set(const std::string& sprite, Vec2 pixels) { sizes_[sprite] = pixels; }
  std::optional<Vec2> find(const std::string& sprite) const;

 private:
  std::map<std::string, Vec2, std::less<>> sizes_;
};

}  // namespace engine
