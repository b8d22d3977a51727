#pragma once
// Canvases: the roots of UI trees, mapping canvas units to screen pixels; and canvas groups,
// which fade, disable or let the pointer through a whole subtree.
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

/// A root canvas covers the screen: its rectangle is the screen size divided by the scale factor,
/// centred on the screen, and scaled back up, so world space below it is screen pixels.
/// A canvas inside another one draws as part of it unless it overrides the sorting.
class Canvas : public Component {
 public:
  /// Screen-space canvases sort by this, then by the order they were enabled in.
  int sortOrder = 0;
  /// A nested canvas with this set sorts on its own, like a root canvas.
  bool overrideSorting = false;
  /// Placed in the world by its transform (a camera maps it); the pointer does not reach it.
  bool worldSpace = false;

  /// How a canvas with a reference resolution follows a screen of another shape.
  enum class ScreenMatch {
    /// The width ratio and the height ratio blended in log space by matchWidthOrHeight (0 = width).
    MatchWidthOrHeight,
    /// The smaller ratio: the reference area always fits whole, and the screen's extra width or
    /// height becomes margin around it (a layout made for 16:9 stays whole on any screen).
    Expand,
    /// The larger ratio: the screen is always covered, and the reference area is cut on one side.
    Shrink,
  };

  /// With a reference resolution (both sides > 0) the canvas scales uniformly with the screen.
  Vec2 referenceResolution{0, 0};
  ScreenMatch screenMatchMode = ScreenMatch::MatchWidthOrHeight;
  float matchWidthOrHeight = 0;
  /// Used when there is no reference resolution.
  float constantScaleFactor = 1;

  float scaleFactor() const;
  bool isRootCanvas() const;
  /// The canvas this one draws with: itself when root or overriding, else the enclosing one.
  Canvas* sortingCanvas();
  /// Places a root canvas over the screen; the UI system calls it before drawing and hit tests.
  void fitScreen();
  std::uint64_t enableSequence() const { return enableSequence_; }

  void onCreated() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  std::uint64_t enableSequence_ = 0;
};

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  /// False lets the pointer pass through the whole subtree.
  bool blocksRaycasts = true;
  /// Stops the groups above from applying here.
  bool ignoreParentGroups = false;
};

/// The product of the canvas-group alphas from the object up (to a group that ignores its parents).
float groupAlpha(const SceneObject& object);
/// False when a canvas group on the object or above is not interactable.
bool groupsInteractable(const SceneObject& object);
/// False when a canvas group on the object or above lets the pointer through.
bool groupsBlockRaycasts(const SceneObject& object);

}  // namespace engine
