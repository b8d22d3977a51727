/*
 * Leaves the search to the scene object's own findDeepChild and adds only the null check.
 */
#include "core/util/a_extention_method.h"

namespace core::Vandframe {

engine::SceneObject* AExtentionMethod::FindDeepChild(const engine::SceneObject* parent,
                                                     std::string_view name) {
  return parent ? parent->findDeepChild(name) : nullptr;
}

}  // namespace core::Vandframe
