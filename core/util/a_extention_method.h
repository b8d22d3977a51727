#pragma once
// Scene-tree helpers of the framework layer.
#include <string_view>

#include "engine/object.h"

namespace core::Vandframe {

class AExtentionMethod {
 public:
  /// First descendant named exactly `name`, depth-first pre-order (a deeper match under an
  /// earlier child wins over a shallower one under a later child); null when none, or no parent.
  static engine::SceneObject* FindDeepChild(const engine::SceneObject* parent, std::string_view name);
};

}  // namespace core::Vandframe
