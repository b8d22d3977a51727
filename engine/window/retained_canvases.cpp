/*
 * Keeps a copy of the surface's pixels for canvases that stand still. check() compares the items
 * with those of the previous check and answers Draw after a change, DrawAndKeep when nothing
 * changed but no usable picture exists, and Reuse when one does. Canvases that stop changing are
 * thus drawn twice, with keep() called after the second time, before restore() can copy the
 * picture back.
 */
#include "engine/window/retained_canvases.h"

#include <algorithm>
#include <cstring>

#include "engine/ui/graphic.h"

namespace engine::window {

RetainedCanvases::Verdict RetainedCanvases::check(const std::vector<UiDrawItem>& items, Color background,
                                                  const SDL_Surface* surface) {
  // A skeleton on a canvas moves every frame, and so does what covers it.
  if (std::any_of(items.begin(), items.end(), [](const UiDrawItem& i) { return i.other != nullptr; })) {
    forget();
    return Verdict::Draw;
  }
  current_.resize(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const UiDrawItem& item = items[i];
    ItemState& s = current_[i];
    s.graphic = item.graphic;
    std::copy(std::begin(item.corners), std::end(item.corners), std::begin(s.corners));
    s.color = item.color;
    s.scale = item.scale;
    s.clipped = item.clipped;
    s.clip[0] = item.clip.x;
    s.clip[1] = item.clip.y;
    s.clip[2] = item.clip.width;
    s.clip[3] = item.clip.height;
    // Items with other set have already led to a return, so each one here must have a graphic.
    // Whatever is not Text is read as an Image, so another kind needs its own branch.
    s.kind = static_cast<int>(item.graphic->kind());
    if (item.graphic->kind() == GraphicKind::Text) {
      const auto& t = static_cast<const Text&>(*item.graphic);
      s.content = t.text();
      s.fontSize = t.fontSize;
      s.alignment = static_cast<int>(t.alignment);
      s.richText = t.richText;
      s.wrap = t.wrap;
    } else {
      const auto& img = static_cast<const Image&>(*item.graphic);
      s.content = img.sprite;
      s.type = static_cast<int>(img.type);
      s.fillMethod = static_cast<int>(img.fillMethod);
      s.fillOrigin = img.fillOrigin;
      s.fillClockwise = img.fillClockwise;
      s.preserveAspect = img.preserveAspect;
      s.grey = img.grey;
      s.fillAmount = img.fillAmount;
    }
  }
  bool sameSurface = surface == surface_ && surface->w == width_ && surface->h == height_;
  // Only what was copied above is compared: a property that affects the picture but is missing
  // there would leave an old picture in use.
  if (background == background_ && current_ == kept_)
    return valid_ && sameSurface ? Verdict::Reuse : Verdict::DrawAndKeep;
  std::swap(kept_, current_);
  background_ = background;
  // kept_ now describes the new items while pixels_ still shows the old ones.
  valid_ = false;
  return Verdict::Draw;
}

void RetainedCanvases::keep(const SDL_Surface* surface) {
  // check() noted the state this picture shows.
  surface_ = surface;
  width_ = surface->w;
  height_ = surface->h;
  const size_t rowBytes = static_cast<size_t>(width_) * 4;
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  // Row by row, since a surface's pitch may be more than width * 4 bytes.
  for (int y = 0; y < height_; ++y)
    std::memcpy(pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_),
                static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch, rowBytes);
  valid_ = true;
}

void RetainedCanvases::restore(SDL_Surface* surface, PixelBox box) const {
  if (!valid_ || surface != surface_) return;
  // A box from -5 to 40 across becomes columns 0 to 40, which is 160 bytes a row.
  int x0 = std::max(0, box.x0), y0 = std::max(0, box.y0), x1 = std::min(width_, box.x1),
      y1 = std::min(height_, box.y1);
  if (x0 >= x1 || y0 >= y1) return;
  const size_t bytes = static_cast<size_t>(x1 - x0) * 4;
  for (int y = y0; y < y1; ++y)
    std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x0 * 4,
                pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) + x0, bytes);
}

void RetainedCanvases::forget() {
  valid_ = false;
  kept_.clear();
  background_ = {-1, -1, -1, -1};  // matches no colour: the next check draws
  pixels_.clear();
  pixels_.shrink_to_fit();
  surface_ = nullptr;
}

}  // namespace engine::window
