/*
 * Draws a frame in layers, skipping the canvas work when the kept picture still holds. draw()
 * collects the UI items and asks retained_ for a verdict; reuse restores only the area drawn over
 * last time, otherwise world and canvases are painted again. UI skeletons, overlays and afterDraw
 * follow either way, and the area they touch is stored in drawnOver_ for the next call.
 */
#include "engine/window/frame_drawer.h"

#include <cmath>

#include "engine/anim/skeleton.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/skeleton_painter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"
#include "engine/window/overlays.h"
#include "engine/window/text.h"
#include "engine/window/ui_drawing.h"

namespace engine::window {

FrameDrawer::FrameDrawer(SDL_Renderer* renderer, TextRenderer& text)
    : renderer_(renderer), text_(text), painter_(renderer), sprites_(renderer) {}

// Defined here because destroying items_ needs the full UiDrawItem, which the header only
// declares.
FrameDrawer::~FrameDrawer() = default;

void FrameDrawer::draw(Engine& engine, int width, int height) {
  stats_ = {};
  reused_ = false;
  auto* ui = engine.service<UiSystem>();
  if (ui) {
    ui->collectDrawList(items_, isUiSkeleton);
  } else {
    items_.clear();
  }
  SDL_Surface* surface =
      retainCanvases && !OrthographicCamera::main(engine) ? painter_.beginDirectWrite() : nullptr;
  auto verdict = surface ? retained_.check(items_, background, surface) : RetainedCanvases::Verdict::Draw;
  if (verdict == RetainedCanvases::Verdict::Reuse) {
    // The surface still shows last frame: only what was drawn over the canvases goes back.
    retained_.restore(surface, drawnOver_);
    stats_ = retainedStats_;
    reused_ = true;
  } else {
    painter_.clear({background.r, background.g, background.b, 1});
    drawWorld(engine, width, height);
    drawCanvases(engine, width, height);
    if (verdict == RetainedCanvases::Verdict::DrawAndKeep) {
      painter_.flush();
      retained_.keep(surface);
      // Copied before drawUiSkeletons is handed stats_, since that call runs on reused frames too.
      retainedStats_ = stats_;
    } else if (!surface) {
      retained_.forget();
    }
  }
  // Starts the touched area afresh, so drawnOver_ covers only what comes after the canvases.
  painter_.resetTouched();
  inCanvases_.clear();
  for (const UiDrawItem& item : items_)
    if (item.other) inCanvases_.push_back(item.other);
  drawUiSkeletons(engine, painter_, height, stats_, inCanvases_);
  SkeletonPainters::of(engine).endFrame();
  drawOverlays(engine, width, height);
  if (afterDraw) afterDraw(painter_, text_, width, height);
  painter_.flush();
  drawnOver_ = painter_.touched();
}

void FrameDrawer::drawWorld(Engine& engine, int width, int height) {
  // The qualifier reaches the free function, which the member of the same name would otherwise
  // hide.
  window::drawWorld(engine, painter_, sprites_, text_, width, height, stats_);
}
void FrameDrawer::drawCanvases(Engine& engine, int, int height) {
  const float h = static_cast<float>(height);
  bool clipping = false;
  Rect current;
  for (const UiDrawItem& item : items_) {
    // Masks: consecutive items share a clip, so the renderer's clip changes only at mask edges.
    if (item.clipped != clipping || (item.clipped && !(item.clip == current))) {
      if (clipping) painter_.popClip();
      // Item clips count y from the bottom, the painter from the top: in a height of 720, y 100
      // and height 200 become y 420.
      if (item.clipped)
        painter_.pushClip(
            {item.clip.x, h - item.clip.y - item.clip.height, item.clip.width, item.clip.height});
      clipping = item.clipped;
      current = item.clip;
    }
    if (item.other) {
      // A skeleton on the canvas, between what lies under and over it; canvas groups fade it.
      painter_.pushAlpha(item.color.a);
      drawUiSkeleton(engine, painter_, static_cast<const AnimatedSkeleton&>(*item.other), height, stats_);
      painter_.popAlpha();
      continue;
    }
    drawUiItem(engine, painter_, sprites_, text_, item, h);
    if (item.graphic->kind() == GraphicKind::Text) {
      ++stats_.texts;
    } else {
      ++stats_.widgets;
    }
  }
  // The loop pops a clip only when a later item differs, so one still open after the last item is
  // closed here.
  if (clipping) painter_.popClip();
}
void FrameDrawer::drawOverlays(Engine& engine, int width, int height) {
  window::drawOverlays(engine, painter_, text_, width, height);
}

}  // namespace engine::window
