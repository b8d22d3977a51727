#pragma once
// Skeleton data: the named animations (length and timed events) and skins of one skeleton,
// read from a JSON asset:
//
//   { "name": "figure", "skins": ["default", "red"], "defaultSkin": "default",
//     "base": "skeletons/figure",                        (optional: start from another file)
//     "animations": [ { "name": "Swing_1", "duration": 0.5, "pose": "swing",
//                       "events": [ { "name": "Hit", "time": 0.2 } ] } ] }
//
// "pose" is an optional drawing hint for renderers (what kind of stance the animation shows).
// With "base", the base file's animations and skins come first; an animation of the same name
// replaces the base one. Faults are reported by file and member path and the faulty item is
// left out; the rest still loads.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json.h"

namespace engine {

class Resources;

struct SkeletonEventData {
  std::string name;
  double time = 0;  ///< seconds from the animation's start
};

struct SkeletonAnimationData {
  std::string name;
  double duration = 0;                    ///< seconds
  std::string pose;                       ///< drawing hint, may be empty
  std::vector<SkeletonEventData> events;  ///< by time
};

class SkeletonData {
 public:
  std::string name;
  std::vector<SkeletonAnimationData> animations;
  std::vector<std::string> skins;  ///< never empty once parsed: "default" when none is given
  std::string defaultSkin;

  const SkeletonAnimationData* findAnimation(std::string_view animation) const;
  bool hasSkin(std::string_view skin) const;
  std::vector<std::string> animationNames() const;

  /// Parses one document. `source` names it in error messages; errors are appended to `errors`
  /// (and logged as warnings when `errors` is null). `resources` resolves "base" (none: refused).
  static std::shared_ptr<SkeletonData> parse(const Json& json, const std::string& source,
                                             std::vector<std::string>* errors = nullptr,
                                             Resources* resources = nullptr);
  /// Loads an asset by path ("skeletons/figure"); null and a warning when missing or not JSON.
  /// Cached by the resources like any asset.
  static std::shared_ptr<const SkeletonData> load(Resources& resources, const std::string& path,
                                                  std::vector<std::string>* errors = nullptr);
};

}  // namespace engine
