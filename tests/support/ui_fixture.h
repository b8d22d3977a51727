#pragma once
// A screen-sized canvas (1920 x 1080 pixels, one unit a pixel) and helpers to put widgets on it.
#include <string>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace testsupport {

inline engine::SceneObject& makeCanvas(engine::Engine& e, const std::string& name, int sortOrder = 0) {
  auto& o = e.createObject(name);
  engine::rectOf(o);
  auto& c = o.addComponent<engine::Canvas>();
  c.sortOrder = sortOrder;
  c.fitScreen();
  return o;
}

/// A child placed by its centre relative to the parent's centre, in canvas units.
inline engine::SceneObject& makeBox(engine::Engine& e, engine::SceneObject& parent, const std::string& name,
                                    engine::Vec2 centre, engine::Vec2 size) {
  auto& o = e.createObject(name, &parent);
  engine::rectOf(o).place({0.5f, 0.5f}, centre, size);
  return o;
}

/// The screen point of a canvas-centre-relative position on a 1920 x 1080 screen.
inline engine::Vec2 screenAt(engine::Vec2 fromCentre) {
  return {960 + fromCentre.x, 540 + fromCentre.y};
}

}  // namespace testsupport
