#pragma once
// How the collection's two non-fighter skeletons look: the upgrade and unlock effect (a burst of
// rings and rays for "uprank", a smaller sparkle for "update", a fading glow for "end") and the
// reward card (its back, the flip that ends at the opening event, its face in the colour of the
// card's skin, a glow while the face shows). Both draw in the rectangle of their UI skeleton.
//
// Template: "SkeletonLook" beside a UiSkeleton, "look": "upgradeFx" or "rewardCard", makes that
// skeleton draw with the look instead of the fighters' stick figure.
#include <string>

#include "engine/math.h"
#include "engine/object.h"
#include "engine/render/skeleton_painter.h"

namespace heroes {

class UpgradeFxPainter final : public engine::SkeletonPainter {
 public:
  void paint(engine::ShapePainter& shapes, const engine::SkeletonDrawing& drawing) override;
};

class RewardCardPainter final : public engine::SkeletonPainter {
 public:
  /// The face colour of a card skin ("card_B", "card_coin", …); grey for an unknown one.
  static engine::Color FaceColour(const std::string& skin);
  void paint(engine::ShapePainter& shapes, const engine::SkeletonDrawing& drawing) override;
};

class SkeletonLook : public engine::Component {
 public:
  std::string look;
  void onCreated() override;
  std::string typeName() const override { return "SkeletonLook"; }
};

void registerCollectionLooks();

}  // namespace heroes
