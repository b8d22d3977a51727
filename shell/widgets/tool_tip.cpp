/*
 * Fills, places and closes the two tooltips. Each Show stores the hide callback, turns the world
 * point into an anchored position, clamps x, shifts the bubble up or down with its background
 * flipped to match, then activates it and restarts the auto-close timer. OnClose serves the timer
 * and direct callers alike, and runs the callback last.
 */
#include "shell/widgets/tool_tip.h"

#include <algorithm>

#include "core/game/game_manager.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace shell {

namespace {
constexpr const char* kAutoClose = "OnClose";

// The anchored position of the tooltip once its pivot sits at the world point.
engine::Vec2 anchoredAt(engine::RectTransform& rect, engine::Vec3 pos) {
  rect.setWorldPosition(pos);
  return rect.anchoredPosition();
}
}  // namespace

void ToolTip::Show(engine::Vec3 pos, const std::string& title, const std::string& info,
                   std::function<void()> hide, float hideTime) {
  onHide = std::move(hide);
  if (txtTitle) txtTitle->setText(title);
  if (txtInfo) txtInfo->setText(info);
  engine::RectTransform* rect = rtfToolTip ? rtfToolTip : &engine::rectOf(object());
  engine::Vec2 at = anchoredAt(*rect, pos);
  // Keep the bubble inside the manager's rectangle, with 20 units of the bubble allowed to stick out.
  engine::RectTransform* area = rect->parentRect();
  const float w = area ? area->width() * 0.5f : 0;
  const float a = (rtfBg ? rtfBg->width() * 0.5f : 0) - 20;
  // For a 1280-wide area and a centred 300-wide background, w is 640, a is 130 and x stays within
  // ±510, putting the bubble's edge at most 20 past the area. The floor of 0 keeps the clamp range
  // valid when the bubble is much wider than its area.
  const float limit = std::max(0.0f, w - a);
  at.x = std::clamp(at.x, -limit, limit);
  if (at.y < 0) {
    rect->setAnchoredPosition({at.x, at.y + 100});
    if (rtfBg) {
      rtfBg->object().transform().setLocalScale({1, 1, 1});
      rtfBg->setAnchoredPosition({0, -25});
    }
  } else {
    rect->setAnchoredPosition({at.x, at.y - 80});
    if (rtfBg) {
      rtfBg->object().transform().setLocalScale({1, -1, 1});
      rtfBg->setAnchoredPosition({0, -10});
    }
  }
  object().setActive(true);
  // A timer left from an earlier Show would otherwise close this newer tooltip too soon.
  cancelInvoke(kAutoClose);
  if (hideTime > 0) invoke(kAutoClose, hideTime, [this] { OnClose(); });
}

void ToolTip::OnClose() {
  cancelInvoke(kAutoClose);
  object().setActive(false);
  if (onHide) onHide();
}

void ToolTipItem::Show(engine::Vec3 pos, const core::GiftItem& item, std::function<void()> hide,
                       float hideTime) {
  onHide = std::move(hide);
  if (imgIcon) imgIcon->sprite = GetIcon(item);
  if (txtValue) txtValue->setText("x" + std::to_string(item.value));
  engine::RectTransform* rect = rtfToolTip ? rtfToolTip : &engine::rectOf(object());
  engine::Vec2 at = anchoredAt(*rect, pos);
  at.x = std::clamp(at.x, -555.0f, 555.0f);
  // Low points lift the bubble: y = -300 becomes -225, while y = 0 becomes -60.
  if (at.y < -250) {
    rect->setAnchoredPosition({at.x, at.y + 75});
    if (rtfBg) {
      rtfBg->object().transform().setLocalScale({1, -1, 1});
      rtfBg->setAnchoredPosition({0, -20});
    }
  } else {
    rect->setAnchoredPosition({at.x, at.y - 60});
    if (rtfBg) {
      rtfBg->object().transform().setLocalScale({1, 1, 1});
      rtfBg->setAnchoredPosition({0, 5});
    }
  }
  object().setActive(true);
  cancelInvoke(kAutoClose);
  if (hideTime > 0) invoke(kAutoClose, hideTime, [this] { OnClose(); });
  isShow = true;
}

std::string ToolTipItem::GetIcon(const core::GiftItem& item) const {
  // A stone with a level takes its sprite from GameManager, indexed from 0; with five sprites,
  // level 5 yields an empty name. A negative level falls through to the lookup by type.
  if (item.itemType == core::CurrencyType::STONE && item.itemLevel >= 0) {
    auto* gm = core::GameManager::I();
    if (!gm || item.itemLevel >= static_cast<int>(gm->spritesStone.size())) return {};
    return gm->spritesStone[static_cast<size_t>(item.itemLevel)];
  }
  const int i = static_cast<int>(item.itemType);
  if (i < 0 || i >= static_cast<int>(spriteItems.size())) return {};
  return spriteItems[static_cast<size_t>(i)];
}

void ToolTipItem::OnClose() {
  // Cleared before onHide runs, so the callback already sees the tooltip as closed.
  isShow = false;
  cancelInvoke(kAutoClose);
  object().setActive(false);
  if (onHide) onHide();
}

}  // namespace shell
