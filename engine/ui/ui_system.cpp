/*
 * Sorts the canvases, walks their object trees to build the draw list or to find what lies under a
 * point, and turns sampled input into presses, clicks, drags and typing. Drawing goes from the
 * lowest canvas up, parents before children, and hit testing goes exactly the other way, so the
 * topmost thing is found first. A press stores the widget and the drag handler under it. Later
 * samples decide between click and drag, and the release clears both.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <memory>

#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine {
namespace {
bool takesPointer(const SceneObject& o) {
  for (const auto& c : o.components()) {
    if (!c->enabled()) continue;
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
    // Interactable or not, an enabled widget takes the pointer, so a greyed-out button still
    // covers what is behind it.
    if (dynamic_cast<const Selectable*>(c.get())) return true;
  }
  return false;
}

// Climbs from the object that was hit, so a press on a button's label reaches the button.
Selectable* selectableAbove(SceneObject* o) {
  for (; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->enabled()) return s;
  return nullptr;
}

// A nested canvas with its own sorting has its own place in the canvas order, so its parent's walk
// must leave it out or it would be handled twice. The canvas the walk started from is exempt, as
// it would otherwise skip itself.
bool sortsOnItsOwn(const SceneObject& o, const Canvas* sorting) {
  if (&o == &sorting->object()) return false;
  auto* c = o.getComponent<Canvas>();
  return c && c->enabled() && c->overrideSorting;
}

bool isWithin(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->parent())
    if (o == root) return true;
  return false;
}

Rect intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet give zero width or height instead of a negative size.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
}  // namespace

UiSystem& UiSystem::of(Engine& engine) {
  if (auto* ui = engine.service<UiSystem>()) return *ui;
  auto owned = std::make_shared<UiSystem>(engine);
  std::weak_ptr<UiSystem> weak = owned;
  Input& in = Input::of(engine);
  // Needed before the hook first runs, since the hook dereferences it.
  owned->input_ = &in;
  // Weak: the engine drops its services in no promised order. The capture stays small enough for
  // std::function to keep it inline, so raising the event each frame allocates nothing.
  owned->hook_ = in.sampled.add([weak] {
    if (auto ui = weak.lock()) ui->onInput(*ui->input_);
  });
  return engine.setService(std::move(owned));
}

UiSystem::UiSystem(Engine& engine) : engine_(engine) {}
UiSystem::~UiSystem() = default;

std::uint64_t UiSystem::addCanvas(Canvas* canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
  // Room is made here so that filling ordered_ in sortCanvases() does not allocate.
  ordered_.reserve(canvases_.size());
  return ++sequence_;
}

void UiSystem::removeCanvas(Canvas* canvas) {
  std::erase(canvases_, canvas);
  // Also taken out of the sorted list, which would otherwise hold a stale pointer until the next
  // sort.
  std::erase(ordered_, canvas);
}

void UiSystem::sortCanvases() {
  ordered_.clear();
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && c->sortingCanvas() == c) ordered_.push_back(c);
  // Insertion sort: few canvases, and no allocation.
  for (size_t i = 1; i < ordered_.size(); ++i) {
    Canvas* c = ordered_[i];
    size_t j = i;
    auto before = [](const Canvas* a, const Canvas* b) {
      // At equal sortOrder the canvas enabled later comes later, so it draws on top and is hit
      // first.
      return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder
                                          : a->enableSequence() < b->enableSequence();
    };
    while (j > 0 && before(c, ordered_[j - 1])) {
      ordered_[j] = ordered_[j - 1];
      --j;
    }
    ordered_[j] = c;
  }
  // Drawing and hit testing both start with this sort, so the canvases are fitted before
  // rectangles are read.
  for (Canvas* c : ordered_) c->fitScreen();
}

const std::vector<Canvas*>& UiSystem::canvasesInDrawOrder() {
  sortCanvases();
  return ordered_;
}

// ---------------------------------------------------------------------------------- drawing

void UiSystem::collectDrawList(std::vector<UiDrawItem>& out,
                               const std::function<bool(const Component&)>& alsoDraw) {
  out.clear();
  sortCanvases();
  for (Canvas* c : ordered_) drawIn(c->object(), c, 1, false, {}, out, alsoDraw);
}

// Emits the object's own items, then its children's, so children draw over their parent. Alpha and
// clip are passed by value, so what one branch changes does not leak into its siblings.
void UiSystem::drawIn(SceneObject& o, const Canvas* sorting, float alpha, bool clipped, Rect clip,
                      std::vector<UiDrawItem>& out, const std::function<bool(const Component&)>& alsoDraw) {
  if (!o.activeInHierarchy() || sortsOnItsOwn(o, sorting)) return;
  // Group alphas multiply on the way down: 0.5 inside 0.5 draws at 0.25. A group that ignores its
  // parents starts again from its own alpha.
  if (auto* g = o.getComponent<CanvasGroup>(); g && g->enabled())
    alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
  auto* rt = o.getComponent<RectTransform>();
  auto* mask = o.getComponent<Mask>();
  bool isMask = mask && mask->enabled() && rt;
  if (rt) {
    for (const auto& c : o.components()) {
      auto* g = dynamic_cast<const Graphic*>(c.get());
      // Components that are not graphics get in only if the caller's alsoDraw accepts them, and
      // they are drawn in white with the group alpha.
      const bool other = !g && alsoDraw && c->isActiveAndEnabled() && alsoDraw(*c);
      if (!other && (!g || !g->isActiveAndEnabled())) continue;
      // Only the mask's own image is left out. The mask still clips its children below.
      if (g && isMask && !mask->showMaskGraphic && g->kind() == GraphicKind::Image) continue;
      UiDrawItem item;
      item.graphic = g;
      item.other = other ? c.get() : nullptr;
      item.canvas = sorting;
      rt->worldCorners(item.corners);
      item.color = g ? g->color : Color::white();
      item.color.a *= alpha;
      item.scale = o.transform().lossyScale().x;
      item.clipped = clipped;
      item.clip = clip;
      out.push_back(item);
    }
  }
  // Comes after the object's own items, so a mask clips its children but not itself. Nested masks
  // narrow the clip to the area they share.
  if (isMask) {
    Rect own = rt->worldRect();
    clip = clipped ? intersect(clip, own) : own;
    clipped = true;
  }
  for (SceneObject* child : o.children()) drawIn(*child, sorting, alpha, clipped, clip, out, alsoDraw);
}

// ---------------------------------------------------------------------------------- pointer

UiHit UiSystem::hitTest(Vec2 p) {
  sortCanvases();
  UiHit hit;
  for (size_t i = ordered_.size(); i-- > 0;) {
    Canvas* c = ordered_[i];
    // World space canvases are drawn but are not hit tested here.
    if (c->worldSpace) continue;
    if (hitIn(c->object(), p, c, hit)) return hit;
  }
  return {};
}

bool UiSystem::hitIn(SceneObject& o, Vec2 p, const Canvas* sorting, UiHit& hit) {
  if (!o.activeInHierarchy() || sortsOnItsOwn(o, sorting)) return false;
  // Drops the whole branch, children included, so the pointer passes through to what is behind.
  if (auto* g = o.getComponent<CanvasGroup>(); g && g->enabled() && !g->blocksRaycasts) return false;
  auto* rt = o.getComponent<RectTransform>();
  bool inside = rt && rt->containsWorldPoint(p);
  auto* mask = o.getComponent<Mask>();
  // Children outside a mask's rectangle are not visible there, so they are not searched when the
  // point misses it.
  if (!(mask && mask->enabled() && !inside)) {
    const auto& kids = o.children();
    for (size_t i = kids.size(); i-- > 0;)
      if (hitIn(*kids[i], p, sorting, hit)) return true;
  }
  if (inside && takesPointer(o)) {
    hit.object = &o;
    // May be null: a plain graphic still stops the search and covers what is below, without
    // anything to click.
    hit.handler = selectableAbove(&o);
    return true;
  }
  return false;
}

// DragHandler is not a Component, so the owning component is handed back too. onInput() uses it to
// notice that the handler was destroyed.
DragHandler* UiSystem::dragHandlerAbove(SceneObject* o, Component*& owner) {
  for (; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* d = dynamic_cast<DragHandler*>(c.get()); d && c->isActiveAndEnabled()) {
        owner = c.get();
        return d;
      }
  owner = nullptr;
  return nullptr;
}

// Returns an empty string when a tap at the object's centre would reach it, otherwise the reason
// it would not. A hit on a descendant counts, and so does a hit whose handler sits on the object
// itself.
std::string UiSystem::tapPoint(SceneObject& object, Vec2& point) {
  const std::string path = object.path();
  if (!object.activeInHierarchy()) return "'" + path + "' is not active";
  auto* rt = object.getComponent<RectTransform>();
  if (!rt) return "'" + path + "' has no rectangle";
  point = object.transform().transformPoint({rt->rect().center().x, rt->rect().center().y, 0}).xy();
  UiHit hit = hitTest(point);
  if (!hit.object) return "'" + path + "' does not take the pointer";
  bool reaches = isWithin(hit.object, &object) || (hit.handler && &hit.handler->object() == &object);
  if (!reaches) return "'" + path + "' is covered by '" + hit.object->path() + "'";
  return {};
}

InputField* UiSystem::focusedField() const {
  return dynamic_cast<InputField*>(focused_.get());
}

void UiSystem::setFocusedField(InputField* field) {
  InputField* old = focusedField();
  focused_ = field;
  if (old && old != field) old->endEdit();
}

void UiSystem::onInput(Input& in) {
  ButtonState p = in.pointer();
  Vec2 pos = in.pointerPosition();
  // Press, move and release are handled in this order, so a tap that starts and ends within one
  // sample still clicks.
  if (p.pressed) {
    pressAt_ = lastPointer_ = in.pointerPressPosition();
    dragging_ = false;
    UiHit hit = hitTest(pressAt_);
    pressed_.reset();
    if (hit.handler && hit.handler->isInteractable()) {
      pressed_ = hit.handler;
      hit.handler->pointerDown();
    }
    // A press anywhere but on the focused field ends its edit. A press on the field itself leaves
    // it focused.
    if (InputField* f = focusedField(); f && static_cast<Component*>(f) != pressed_.get()) f->endEdit();
    Component* owner = nullptr;
    // Found apart from the pressed widget, so a button inside a scroll view can either be clicked
    // or start a scroll.
    drag_ = dragHandlerAbove(hit.object, owner);
    dragOwner_ = owner;
  }
  // drag_ is a raw pointer, so it must be dropped before use if its component died since the last
  // sample.
  if (drag_ && dragOwner_.destroyed()) {
    drag_ = nullptr;
    dragging_ = false;
  }
  if (p.held && drag_) {
    if (!dragging_ && Vec2::distance(pos, pressAt_) > dragThreshold) {
      dragging_ = true;
      pressed_.reset();  // a drag is no click
      drag_->beginDrag(pressAt_);
    }
    if (dragging_ && pos != lastPointer_) {
      // lastPointer_ still holds the press point at the first call, so the distance covered before
      // the threshold is not lost: from (10, 10) to (30, 10) the first delta is (20, 0).
      drag_->drag(pos, pos - lastPointer_);
      lastPointer_ = pos;
    }
  }
  if (p.released) {
    Vec2 at = in.pointerReleasePosition();
    if (dragging_ && drag_) {
      // Delivers the last stretch of movement before the drag ends.
      if (at != lastPointer_) drag_->drag(at, at - lastPointer_);
      drag_->endDrag(at);
    } else if (auto* s = dynamic_cast<Selectable*>(pressed_.get())) {
      UiHit hit = hitTest(at);
      // A click needs the release over the same widget as the press. Interactable is asked again
      // because it may have changed in between.
      if (hit.handler == s && s->isInteractable()) {
        // The click may destroy the object, so it is held by handle and clicked is raised only if
        // it is still there.
        Handle<SceneObject> target(&s->object());
        s->pointerClick();
        if (auto* o = target.get()) clicked.raise(o);
      }
    }
    pressed_.reset();
    dragOwner_.reset();
    drag_ = nullptr;
    dragging_ = false;
  }
  // Read after the pointer work, so a field focused by this sample's click gets this sample's
  // text. Return comes last and ends the edit with that text included.
  if (InputField* f = focusedField()) {
    if (!in.text().empty()) f->type(in.text());
    if (in.keyPressed("Backspace")) f->backspace();
    if (in.keyPressed("Return")) f->endEdit();
  }
}

}  // namespace engine
