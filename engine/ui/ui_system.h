#pragma once
// The UI system: keeps the canvases, gives a renderer what to draw in order, and turns the
// pointer into clicks and drags.
//
// Drawing order: canvases by sort order, then by the order they were enabled; inside a canvas,
// depth-first, a parent before its children, siblings in order. The pointer goes to the topmost
// element under it (the reverse of that order) that takes the pointer: an enabled graphic with
// raycastTarget, or a selectable's own rectangle. The nearest selectable at or above that element
// handles it, and only when it is interactable; a canvas group that lets the pointer through
// removes its subtree from the search, and a mask removes what lies outside it.
//
// A press and release on the same selectable is a click. A press that moves further than the
// drag threshold goes to the nearest drag handler above it instead (scroll views, carousels).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class Engine;
class Graphic;
class Input;
class InputField;
class Selectable;
class DragHandler;
class SceneObject;
class Component;

/// One element to draw, in order. Pointers stay valid until the object tree changes.
struct UiDrawItem {
  const Graphic* graphic = nullptr;  ///< an Image or a Text: kind() tells which; null for `other`
  const Component* other = nullptr;  ///< a component the caller asked to have drawn in its place
  const Canvas* canvas = nullptr;    ///< the canvas it sorts with
  Vec2 corners[4];                   ///< screen pixels: bottom-left, top-left, top-right, bottom-right
  Color color;                       ///< the graphic's colour, canvas-group alpha multiplied in
  float scale = 1;                   ///< canvas units to pixels (for font sizes)
  bool clipped = false;              ///< drawn only inside clip (the masks above it)
  Rect clip;                         ///< screen pixels
};

struct UiHit {
  SceneObject* object = nullptr;  ///< the topmost element under the point
  Selectable* handler = nullptr;  ///< the selectable at or above it, if any
};

class UiSystem {
 public:
  /// Pixels a press may move before it becomes a drag.
  float dragThreshold = 10;

  /// The engine's UI system, installed and hooked to the input on first use.
  static UiSystem& of(Engine& engine);
  explicit UiSystem(Engine& engine);
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  /// Canvases that sort on their own (roots and overrides), in drawing order.
  const std::vector<Canvas*>& canvasesInDrawOrder();
  /// Everything to draw this frame, in order; reuses the vector's storage. Components that are
  /// not graphics but for which alsoDraw says yes (a renderer's own kinds) come in their place
  /// in the order, with `other` set.
  void collectDrawList(std::vector<UiDrawItem>& out,
                       const std::function<bool(const Component&)>& alsoDraw = {});
  /// The topmost element under a screen point.
  UiHit hitTest(Vec2 screen);
  /// The screen point a tap on this object would use (its rectangle's centre), with a reason
  /// when a tap there would not reach it; empty reason when it would.
  std::string tapPoint(SceneObject& object, Vec2& point);

  InputField* focusedField() const;
  void setFocusedField(InputField* field);

  /// Raised after a click was delivered, with the selectable's object (automation, tests).
  Event<SceneObject*> clicked;

  // Called by canvases.
  std::uint64_t addCanvas(Canvas* canvas);
  void removeCanvas(Canvas* canvas);

 private:
  void onInput(Input& in);
  void sortCanvases();
  bool hitIn(SceneObject& o, Vec2 p, const Canvas* sorting, UiHit& hit);
  void drawIn(SceneObject& o, const Canvas* sorting, float alpha, bool clipped, Rect clip,
              std::vector<UiDrawItem>& out, const std::function<bool(const Component&)>& alsoDraw);
  DragHandler* dragHandlerAbove(SceneObject* o, Component*& owner);

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> ordered_;
  std::uint64_t sequence_ = 0;
  Handle<Component> pressed_;
  Handle<Component> dragOwner_;
  DragHandler* drag_ = nullptr;
  bool dragging_ = false;
  Vec2 pressAt_{};
  Vec2 lastPointer_{};
  Handle<Component> focused_;
  Input* input_ = nullptr;
  ListenerId hook_ = 0;
};

}  // namespace engine
