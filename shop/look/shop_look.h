#pragma once
// How the shop's skeletons look: the chests ("shop/skeletons/shop_chest": skins common and epic;
// appear, idle_ready, idle_locked, open), the coin and gem tab icons ("shop/skeletons/shop_icon":
// skins normal and x2; coin_spin, gem_shine) and the glow behind a pack item
// ("shop/skeletons/shop_slot": a colour per skin; shine, shine_fast, glow). A ShopSkeletonLook on a
// skeleton's object gives it the shop's painter, drawn from the animation and its time alone.
#include <memory>
#include <string>

#include "engine/object.h"
#include "engine/render/skeleton_painter.h"

namespace shop {

class ShopSkeletonPainter final : public engine::SkeletonPainter {
 public:
  void paint(engine::ShapePainter& shapes, const engine::SkeletonDrawing& drawing) override;
  /// The one painter every shop skeleton shares.
  static const std::shared_ptr<ShopSkeletonPainter>& shared();
};

/// Template ("ShopSkeletonLook"): no properties; put it on the object of a UiSkeleton.
class ShopSkeletonLook : public engine::Component {
 public:
  void onCreated() override;
  std::string typeName() const override { return "ShopSkeletonLook"; }
};

void registerShopLook(engine::Engine& engine);

}  // namespace shop
