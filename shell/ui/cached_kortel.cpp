#include "shell/ui/cached_kortel.h"

namespace shell {

engine::Transform& CachedKortel::transform_() {
  // A component never changes objects, so the transform found once stays valid.
  if (!_cachedTransform) _cachedTransform = &transform();
  return *_cachedTransform;
}

}  // namespace shell
