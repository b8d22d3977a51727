/*
 * Runs two scrolling views. In RecyclingList, reloadData asks the source for sizes and builds the
 * offsets; updateVisible turns the scrolled distance into an index range, recycles the cells
 * outside it and asks the source for missing ones, which normally come through dequeueCell.
 * onLateUpdate repeats that step as the view scrolls, once reloadData has stored some cells.
 * SnapCarousel moves its content directly during a drag; endDrag then picks the nearest item and
 * onUpdate eases towards it.
 */
#include "engine/ui/scroll_lists.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/scroll_rect.h"

namespace engine {

// ------------------------------------------------------------------------ RecyclingList

ScrollRect* RecyclingList::scrollView() {
  if (!scroll) scroll = object().getComponent<ScrollRect>();
  return scroll;
}

RecyclingCell& RecyclingList::dequeueCell(const std::string& identifier, const CellFactory& make) {
  // Pooled objects can be destroyed from outside, and the loop below uses its pointers without a
  // check.
  std::erase_if(pool_, [](const Handle<RecyclingCell>& h) { return h.destroyed(); });
  for (size_t i = pool_.size(); i-- > 0;) {
    RecyclingCell* c = pool_[i].get();
    if (c->identifier != identifier) continue;
    pool_.erase(pool_.begin() + static_cast<std::ptrdiff_t>(i));
    // A reused cell keeps its old contents, so the source has to fill it again. It is in neither
    // list until updateVisible adds it to active_.
    c->object().setActive(true);
    return *c;
  }
  ScrollRect* s = scrollView();
  SceneObject& parent = s && s->content ? s->content->object() : object();
  RecyclingCell& cell = make(parent);
  if (cell.object().parent() != &parent) cell.object().setParent(&parent, false);
  cell.identifier = identifier;
  cell.object().setActive(true);
  ++created_;
  return cell;
}

float RecyclingList::cellOffset(int i) const {
  if (i < 0 || i >= static_cast<int>(offsets_.size())) return 0;
  return offsets_[static_cast<size_t>(i)];
}

void RecyclingList::reloadData(bool keepPosition) {
  ScrollRect* s = scrollView();
  if (!source || !s || !s->content) {
    log::warning("RecyclingList on '" + object().path() +
                 "': needs a data source and a scroll view with content");
    return;
  }
  // Returning the cells to the pool first lets the new pass reuse them.
  for (size_t i = active_.size(); i-- > 0;) recycle(i);
  int n = std::max(0, source->numberOfCells(*this));
  sizes_.resize(static_cast<size_t>(n));
  offsets_.resize(static_cast<size_t>(n));
  float at = paddingStart;
  for (int i = 0; i < n; ++i) {
    sizes_[static_cast<size_t>(i)] = std::max(0.0f, source->cellSize(*this, i));
    offsets_[static_cast<size_t>(i)] = at;
    // Gaps fall only between cells: padding 10, three cells of 50 and spacing 5 give offsets 10,
    // 65 and 120, with the last cell ending at 170.
    at += sizes_[static_cast<size_t>(i)] + (i + 1 < n ? spacing : 0);
  }
  float total = at + paddingEnd;
  RectTransform& c = *s->content;
  // Read before the resize below, which may change what it reports.
  Vec2 pos = s->normalizedPosition();
  if (vertical) {
    c.setAnchors({0, 1}, {1, 1});
    // With the pivot on the start edge, a longer content grows away from that edge.
    c.setPivot({0.5f, 1});
    c.setSizeDelta({0, total});
  } else {
    c.setAnchors({0, 0}, {0, 1});
    c.setPivot({0, 0.5f});
    c.setSizeDelta({total, 0});
  }
  if (keepPosition) {
    // Restores the normalized position, not the distance, so the same cells need not be in view
    // after the length changes.
    s->setNormalizedPosition(pos);
  } else {
    c.setAnchoredPosition({0, 0});  // the start of the content at the start of the view
  }
  // The distance may be the same as before, so the old range is forgotten and the pass forced.
  first_ = last_ = -1;
  updateVisible(true);
}

void RecyclingList::refreshActiveCells() {
  // Sizes and offsets stay as they were; a cell whose size changed needs reloadData.
  for (size_t i = active_.size(); i-- > 0;) recycle(i);
  first_ = last_ = -1;
  updateVisible(true);
}

void RecyclingList::jumpToDataIndex(int index) {
  ScrollRect* s = scrollView();
  if (!s || !s->content || sizes_.empty()) return;
  float offset = cellOffset(std::clamp(index, 0, cellCount() - 1));
  Vec2 hidden = s->hiddenSize();
  float scale = vertical ? s->content->object().transform().lossyScale().y
                         : s->content->object().transform().lossyScale().x;
  float hiddenUnits = (vertical ? hidden.y : hidden.x) / (scale != 0 ? scale : 1);
  // An offset of 300 with 1200 hidden gives 0.25, passed on as 0.75 for a vertical list, which
  // counts from the other end. Cells near the end clamp to 1 and may not reach the start of the
  // view.
  float t = hiddenUnits > 0 ? clamp01(offset / hiddenUnits) : 0;
  if (vertical) {
    s->setVerticalNormalizedPosition(1 - t);
  } else {
    s->setHorizontalNormalizedPosition(t);
  }
  updateVisible(false);
}

float RecyclingList::scrolledDistance() {
  ScrollRect* s = scrollView();
  RectTransform* view = s ? s->viewRect() : nullptr;
  if (!view || !s->content) return 0;
  Rect c = s->content->worldRect(), v = view->worldRect();
  Vec3 scale = s->content->object().transform().lossyScale();
  // Compares the top edges and converts to content units: tops at 900 and 600 with scale 2 give
  // 150. The result is negative when the content is pulled past its start.
  if (vertical) return ((c.y + c.height) - (v.y + v.height)) / (scale.y != 0 ? scale.y : 1);
  return (v.x - c.x) / (scale.x != 0 ? scale.x : 1);
}

void RecyclingList::recycle(size_t i) {
  RecyclingCell* c = active_[i].get();
  // Erasing shifts the later entries, so callers loop from the end. A cell already destroyed is
  // dropped instead of pooled.
  active_.erase(active_.begin() + static_cast<std::ptrdiff_t>(i));
  if (!c) return;
  c->object().setActive(false);
  c->dataIndex = -1;
  pool_.push_back(c);
}

void RecyclingList::placeCell(RecyclingCell& cell, int i) {
  RectTransform& r = rectOf(cell.object());
  float size = sizes_[static_cast<size_t>(i)], offset = offsets_[static_cast<size_t>(i)];
  if (vertical) {
    r.setAnchors({0, 1}, {1, 1});
    r.setPivot({0.5f, 1});
    // Zero across means the full width of the content; the length comes from the source, whatever
    // size the cell had.
    r.setSizeDelta({0, size});
    r.setAnchoredPosition({0, -offset});
  } else {
    r.setAnchors({0, 0}, {0, 1});
    r.setPivot({0, 0.5f});
    r.setSizeDelta({size, 0});
    r.setAnchoredPosition({offset, 0});
  }
}

void RecyclingList::updateVisible(bool force) {
  ScrollRect* s = scrollView();
  RectTransform* view = s ? s->viewRect() : nullptr;
  if (!source || !view) return;
  float distance = scrolledDistance();
  if (!force && distance == lastDistance_) return;
  lastDistance_ = distance;
  Vec3 scale = s->content ? s->content->object().transform().lossyScale() : Vec3{1, 1, 1};
  Rect v = view->worldRect();
  float viewSize =
      vertical ? v.height / (scale.y != 0 ? scale.y : 1) : v.width / (scale.x != 0 ? scale.x : 1);
  int first = -1, last = -1;
  if (!sizes_.empty()) {
    // The first cell ending after the top of the view, the last starting before its bottom.
    auto it = std::upper_bound(offsets_.begin(), offsets_.end(), distance);
    int i = std::max(0, static_cast<int>(it - offsets_.begin()) - 1);
    // The search finds the last cell starting at or before the distance, which may already have
    // ended. With offsets 10, 65 and 120, cells of 50 and distance 62, cell 0 ends at 60, so the
    // range starts at 1.
    if (offsets_[static_cast<size_t>(i)] + sizes_[static_cast<size_t>(i)] <= distance) ++i;
    int n = cellCount();
    for (; i < n && offsets_[static_cast<size_t>(i)] < distance + viewSize; ++i) {
      if (first < 0) first = i;
      last = i;
    }
  }
  if (!force && first == first_ && last == last_) return;
  first_ = first;
  last_ = last;
  // Recycling before fetching lets cells leaving one end serve the other in the same pass. An
  // empty range, -1 to -1, recycles every cell.
  for (size_t i = active_.size(); i-- > 0;)
    if (!active_[i] || active_[i]->dataIndex < first || active_[i]->dataIndex > last) recycle(i);
  if (first < 0) return;
  for (int i = first; i <= last; ++i) {
    bool shown = false;
    for (const auto& c : active_) shown = shown || (c && c->dataIndex == i);
    if (shown) continue;
    RecyclingCell* cell = source->cellView(*this, i);
    // A null cell leaves its index blank until the range changes or a pass is forced.
    if (!cell) continue;
    // Set only after cellView returns, so the source must rely on its index argument; a pooled
    // cell still holds -1 there.
    cell->dataIndex = i;
    if (!cell->object().activeSelf()) cell->object().setActive(true);
    placeCell(*cell, i);
    active_.push_back(cell);
  }
}

void RecyclingList::onStarted() {
  scrollView();
}

void RecyclingList::onLateUpdate() {
  if (!sizes_.empty()) updateVisible(false);
}

// ------------------------------------------------------------------------- SnapCarousel

int SnapCarousel::itemCount() const {
  if (!content) return 0;
  int n = 0;
  for (auto* c : content->object().children()) n += c->activeSelf();
  return n;
}

SceneObject* SnapCarousel::item(int index) const {
  if (!content || index < 0) return nullptr;
  // Indices count active children only, so hiding one moves every later index down.
  for (auto* c : content->object().children())
    if (c->activeSelf() && index-- == 0) return c;
  return nullptr;
}

float SnapCarousel::itemCentre(int index) const {
  SceneObject* o = item(index);
  if (!o) return 0;
  float x = o->transform().localPosition().x;
  // The rectangle's centre is relative to the pivot: pivot 0 and width 100 add 50.
  if (auto* r = o->getComponent<RectTransform>()) x += r->rect().center().x;
  return x;
}

float SnapCarousel::contentX() const {
  return content ? content->object().transform().localPosition().x : 0;
}

void SnapCarousel::setContentX(float x) {
  Transform& t = content->object().transform();
  Vec3 p = t.localPosition();
  t.setLocalPosition({x, p.y, p.z});
}

float SnapCarousel::targetFor(int index) const {
  float middle = 0;
  if (auto* r = object().getComponent<RectTransform>()) middle = r->rect().center().x;
  // Mixes the item's local x with this object's own, which lines up when the content is a direct,
  // unscaled and unrotated child.
  return middle - itemCentre(index);
}

int SnapCarousel::nearestIndex() const {
  int n = itemCount();
  if (n == 0) return -1;
  float middle = 0;
  if (auto* r = object().getComponent<RectTransform>()) middle = r->rect().center().x;
  int best = 0;
  float bestDistance = 0;
  for (int i = 0; i < n; ++i) {
    float d = std::fabs(contentX() + itemCentre(i) - middle);
    // The strict comparison gives a tie to the lower index.
    if (i == 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

void SnapCarousel::select(int index) {
  if (index == selected_) return;
  selected_ = index;
  onSelectionChanged.raise(item(index));
}

void SnapCarousel::scrollToIndex(int index, bool animate) {
  int n = itemCount();
  if (!content || n == 0) return;
  index = std::clamp(index, 0, n - 1);
  target_ = index;
  dragging_ = false;
  if (animate) {
    moving_ = true;
  } else {
    setContentX(targetFor(index));
    moving_ = false;
  }
  // The event goes out as soon as the item is chosen, before an animated move has begun.
  select(index);
}

void SnapCarousel::onUpdate() {
  if (!moving_ || !content) return;
  // Worked out anew each frame, so the move follows items that shift or resize on the way.
  float target = targetFor(target_);
  float x = contentX();
  // Makes the approach independent of the frame rate: speed 12 over 1/60 second covers 1 -
  // exp(-0.2), about 18% of the gap, and two half-length frames cover the same.
  float k = 1 - std::exp(-snapSpeed * static_cast<float>(engine().time().unscaledDeltaTime));
  x += (target - x) * k;
  // The exponential approach never quite arrives, so the last half unit is jumped.
  if (std::fabs(target - x) < 0.5f) {
    x = target;
    moving_ = false;
  }
  setContentX(x);
}

void SnapCarousel::beginDrag(Vec2) {
  dragging_ = true;
  moving_ = false;
}

void SnapCarousel::drag(Vec2, Vec2 delta) {
  if (!content) return;
  SceneObject* parent = content->object().parent();
  float scale = parent ? parent->transform().lossyScale().x : 1;
  // The content's position is in its parent's units: a delta of 30 at scale 2 moves it by 15.
  setContentX(contentX() + delta.x / (scale != 0 ? scale : 1));
  int nearest = nearestIndex();
  if (nearest >= 0) select(nearest);
}

void SnapCarousel::endDrag(Vec2) {
  dragging_ = false;
  int nearest = nearestIndex();
  if (nearest >= 0) scrollToIndex(nearest, true);
}

}  // namespace engine
