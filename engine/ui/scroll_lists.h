#pragma once
// The two scroll lists: a recycling list that keeps only the visible cells alive, asking a data
// source for them, and a snapping carousel that settles on one item.
#include <functional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine {

class ScrollRect;
class RecyclingList;

/// A cell of a recycling list; the view components of a row sit beside it.
class RecyclingCell : public Component {
 public:
  int dataIndex = -1;
  /// Cells are reused only for cells of the same identifier.
  std::string identifier;
};

class RecyclingListSource {
 public:
  virtual ~RecyclingListSource() = default;
  virtual int numberOfCells(RecyclingList& list) = 0;
  /// Height of a vertical list's cell (width of a horizontal one), canvas units.
  virtual float cellSize(RecyclingList& list, int dataIndex) = 0;
  /// A filled cell for the index, normally from list.dequeueCell(...).
  virtual RecyclingCell* cellView(RecyclingList& list, int dataIndex) = 0;
};

/// Sits on a scroll view and lays its cells along the content. Cells scrolled out of sight go back
/// to a pool and come out again for the indices scrolled into sight.
class RecyclingList : public Component {
 public:
  RecyclingListSource* source = nullptr;
  /// The scroll view it drives; the one on the same object when unset.
  ScrollRect* scroll = nullptr;
  bool vertical = true;
  float spacing = 0;
  float paddingStart = 0;  ///< before the first cell (top or left)
  float paddingEnd = 0;

  using CellFactory = std::function<RecyclingCell&(SceneObject& content)>;
  /// A pooled cell of this identifier, or a new one from the factory, active under the content.
  RecyclingCell& dequeueCell(const std::string& identifier, const CellFactory& make);
  /// Asks the source again for the count, sizes and visible cells; scrolls to the start (the top
  /// of a vertical list) unless told to keep the position.
  void reloadData(bool keepPosition = false);
  /// Re-fetches the cells shown, without changing the count.
  void refreshActiveCells();
  /// The cells shown now, in no particular order.
  const std::vector<Handle<RecyclingCell>>& activeCells() const { return active_; }
  int cellCount() const { return static_cast<int>(sizes_.size()); }
  /// Cells made by factories so far (the rest were reused).
  int cellsCreated() const { return created_; }
  /// Offset of a cell from the start of the content.
  float cellOffset(int dataIndex) const;
  /// Scrolls so the cell starts at the top (left) of the view.
  void jumpToDataIndex(int dataIndex);

  void onStarted() override;
  void onLateUpdate() override;

 private:
  ScrollRect* scrollView();
  float scrolledDistance();
  void updateVisible(bool force);
  void placeCell(RecyclingCell& cell, int index);
  void recycle(size_t activeIndex);

  std::vector<float> sizes_;
  std::vector<float> offsets_;
  // Handles: game code may destroy a cell's object under the list.
  std::vector<Handle<RecyclingCell>> active_;
  std::vector<Handle<RecyclingCell>> pool_;
  int first_ = -1, last_ = -1;
  float lastDistance_ = -1;
  int created_ = 0;
};

/// A horizontal carousel of the content's active children that snaps to the item nearest the
/// middle of its own rectangle. Movement runs on unscaled time.
class SnapCarousel : public Component, public DragHandler {
 public:
  RectTransform* content = nullptr;
  /// Rate of the approach to the target, per second (exponential).
  float snapSpeed = 12;
  /// Raised with the newly selected item whenever the selection changes.
  Event<SceneObject*> onSelectionChanged;

  int currentSelectedIndex() const { return selected_; }
  SceneObject* selectedItem() const { return item(selected_); }
  int itemCount() const;
  SceneObject* item(int index) const;
  /// Selects the item at once and moves there (in one go when not animated).
  void scrollToIndex(int index, bool animate = true);
  bool isMoving() const { return moving_ || dragging_; }
  /// The item nearest the middle now.
  int nearestIndex() const;

  void onUpdate() override;
  void beginDrag(Vec2 screen) override;
  void drag(Vec2 screen, Vec2 delta) override;
  void endDrag(Vec2 screen) override;

 private:
  float itemCentre(int index) const;
  float contentX() const;
  void setContentX(float x);
  float targetFor(int index) const;
  void select(int index);

  int selected_ = -1;
  int target_ = -1;
  bool moving_ = false;
  bool dragging_ = false;
};

}  // namespace engine
