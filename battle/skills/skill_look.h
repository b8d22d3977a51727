#pragma once
// How skills look in the window: shapes drawn from the template's values in the caster's KI
// colour (the tint stands in for an object without a caster, a pooled effect). One SkillLook per
// visible part: a beam's body and head between two points, a sweeping ray, a glowing orb (blasts,
// balls, launch balls), an area ring around the object or the caster, a falling bolt, a shot with
// its tail. LightningBoltPath is the crackling path of the lightning beam, switched on and off by
// its skill. Both draw through the engine's shape painter; headless they cost nothing.
#include "engine/render/shape_renderer.h"

namespace battle {

class BaseCharacter;

enum class LookShape { Orb, Beam, Ray, Area, Bolt, Shot };

class SkillLook : public engine::ShapeRenderer {
 public:
  SkillLook();
  LookShape shape = LookShape::Orb;
  engine::SceneObject* from = nullptr;  ///< Beam: its start (null: the object); Ray: its origin
  engine::SceneObject* to = nullptr;    ///< Beam: its tip
  float radius = 10;                    ///< Orb, Area; the head of a Beam
  float width = 10;                     ///< Beam, Ray, Bolt, Shot
  float length = 40;                    ///< Ray, Bolt, Shot
  bool aroundOwner = false;             ///< Area: centred on the caster
  engine::Color tint = engine::Color::white();

  /// The caster's KI colour, else the tint.
  engine::Color colour() const;
  /// The caster of the skill or unit this look belongs to, or null.
  const BaseCharacter* caster() const;

  void paint(engine::ShapePainter& shapes, double time, std::int64_t frame) const override;
  std::string typeName() const override { return "SkillLook"; }

 private:
  void paintBeam(engine::ShapePainter& s, engine::Vec2 a, engine::Vec2 b, float w, double time) const;
};

class LightningBoltPath : public engine::ShapeRenderer {
 public:
  LightningBoltPath();
  engine::SceneObject* from = nullptr;
  engine::SceneObject* to = nullptr;
  int segments = 12;
  float amplitude = 14;  ///< greatest sideways jump, world units
  float width = 5;
  engine::Color tint = engine::Color::white();

  void paint(engine::ShapePainter& shapes, double time, std::int64_t frame) const override;
  std::string typeName() const override { return "LightningBoltPath"; }
};

}  // namespace battle
