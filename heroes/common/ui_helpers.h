#pragma once
// Null-safe one-liners over template references, which may be unset on a template.
#include <string>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"

namespace heroes {

inline void setActive(const engine::Handle<engine::SceneObject>& o, bool on) {
  if (auto* p = o.get()) p->setActive(on);
}
/// Shows or hides the object a component sits on.
template <typename C>
void showObject(const engine::Handle<C>& c, bool on) {
  if (auto* p = c.get()) p->object().setActive(on);
}
/// Enables or disables the component itself (a disabled graphic is not drawn).
template <typename C>
void enable(const engine::Handle<C>& c, bool on) {
  if (auto* p = c.get()) p->setEnabled(on);
}
inline void setText(const engine::Handle<engine::Text>& t, const std::string& text) {
  if (auto* p = t.get()) p->setText(text);
}
/// Sets the sprite unless the name is empty (a list of art not loaded yet keeps the template's).
inline void setSpriteIfAny(engine::Image* image, const std::string& sprite) {
  if (image && !sprite.empty()) image->sprite = sprite;
}

}  // namespace heroes
