// The platform's world components as template component types: sprites, particles, the
// orthographic camera and the colliders, so a template can describe a stage, an effect or a
// character.
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/templates/registry.h"

namespace engine {

namespace {
// Adds the properties declared on Renderer to a builder for either type below. The builder goes in
// and comes out by value, so callers chain their own properties onto the result.
template <typename T>
TypeBuilder<T> rendererProperties(TypeBuilder<T> b) {
  // The two material values sit behind material() and have no direct member on T, so lambdas write
  // them. The word template is needed because b's type depends on T.
  return b.property("sortingOrder", &Renderer::setSortingOrder)
      .property("sortingLayer", &Renderer::setSortingLayer)
      .template propertyFn<Vec2>("textureScale", [](T& r, const Vec2& v) { r.material().textureScale = v; })
      .template propertyFn<Color>("materialColor", [](T& r, const Color& c) { r.material().color = c; });
}
}  // namespace

// Each name given to add is the string a template writes as "type", so renaming one breaks the
// templates that use it.
void registerRenderComponentTypes(ComponentRegistry& r) {
  // Shared renderer properties are registered first and so are applied before the particle ones. A
  // negative seed wraps to unsigned: -1 becomes 4294967295.
  rendererProperties(r.add<ParticleSystem>("ParticleSystem"))
      .property("duration", &ParticleSystem::setDuration)
      .property("loop", &ParticleSystem::setLoop)
      .property("playOnEnable", &ParticleSystem::setPlayOnEnable)
      .property("simulationSpeed", &ParticleSystem::setSimulationSpeed)
      .property("emissionRate", &ParticleSystem::emissionRate)
      .property("particleLifetime", &ParticleSystem::particleLifetime)
      .property("startSpeed", &ParticleSystem::startSpeed)
      .property("startSize", &ParticleSystem::startSize)
      .property("spreadDegrees", &ParticleSystem::spreadDegrees)
      .property("color", &ParticleSystem::color)
      .property("sprite", &ParticleSystem::sprite)
      .template propertyFn<int>(
          "seed", [](ParticleSystem& p, const int& s) { p.seed = static_cast<std::uint32_t>(s); });

  // Color here goes through the sprite's own setter and is separate from materialColor, which
  // writes to the material.
  rendererProperties(r.add<SpriteRenderer>("SpriteRenderer"))
      .property("sprite", &SpriteRenderer::setSprite)
      .property("color", &SpriteRenderer::setColor)
      .property("flipX", &SpriteRenderer::setFlipX)
      .property("flipY", &SpriteRenderer::setFlipY)
      .property("size", &SpriteRenderer::setSize);

  r.add<OrthographicCamera>("OrthographicCamera")
      .property("size", &OrthographicCamera::setSize)
      .property("backgroundColor", &OrthographicCamera::backgroundColor)
      .property("depth", &OrthographicCamera::depth);

  // Offset comes from the Collider base and is registered again for the circle, since each type
  // keeps its own property list.
  r.add<BoxCollider>("BoxCollider")
      .property("size", &BoxCollider::setSize)
      .property("offset", &Collider::setOffset);
  r.add<CircleCollider>("CircleCollider")
      .property("radius", &CircleCollider::setRadius)
      .property("offset", &Collider::setOffset);
}

}  // namespace engine
