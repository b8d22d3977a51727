#pragma once
// Base of the shell's UI components: the own transform, looked up once.
#include "engine/object.h"

namespace shell {

class CachedKortel : public engine::Component {
 public:
  /// The component's own transform (cached on first use).
  engine::Transform& transform_();

 private:
  engine::Transform* _cachedTransform = nullptr;
};

}  // namespace shell
