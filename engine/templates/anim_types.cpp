// The animation components as template component types: clips, the state-machine animator and
// skeletons, so a template can carry a dialog's "Open" animation or a character's skeleton.
#include "engine/anim/animator.h"
#include "engine/anim/clip_animation.h"
#include "engine/anim/skeleton.h"
#include "engine/templates/registry.h"

namespace engine {
namespace {

// A property whose value is a JSON document of its own (a clip list, a controller): checked with
// the parser that will read it, so a bad document fails the template instead of logging later.
template <typename T>
PropertyInfo documentProperty(std::string name, std::function<std::string(const Json&)> check,
                              std::function<void(T&, const Json&)> apply) {
  PropertyInfo p;
  p.name = std::move(name);
  p.check = [check](const Json& j, const TemplateTree&) { return check(j); };
  p.apply = [apply](Component& c, const Json& j, const TemplateScope&) { apply(static_cast<T&>(c), j); };
  return p;
}

std::string checkClips(const Json& j) {
  if (!j.is_array()) return "expected a list of clips, got " + template_values::describe(j);
  for (size_t i = 0; i < j.size(); ++i) {
    std::string error;
    if (!AnimationClip::fromJson(j[i], &error)) return "clip " + std::to_string(i) + ": " + error;
  }
  return {};
}

std::string checkController(const Json& j) {
  if (!j.is_object()) return "expected an animator controller object, got " + template_values::describe(j);
  std::vector<std::string> errors;
  AnimatorController::fromJson(j, &errors);
  return errors.empty() ? std::string() : errors.front();
}

template <typename T>
void skeletonProperties(ComponentRegistry& r, const char* name) {
  r.add<T>(name)
      .template propertyFn<std::string>("skeletonData",
                                        [](T& s, const std::string& path) { s.setSkeletonDataAsset(path); })
      .property("initialSkin", &AnimatedSkeleton::setInitialSkin)
      .template propertyFn<std::string>("startingAnimation",
                                        [](T& s, const std::string& a) { s.setStartingAnimation(a, true); })
      .property("timeScale", &AnimatedSkeleton::setTimeScale)
      .property("unscaledTime", &AnimatedSkeleton::setUnscaledTime)
      .property("color", &AnimatedSkeleton::setColor)
      .property("sortingOrder", &AnimatedSkeleton::setSortingOrder)
      .property("afterImage", &AnimatedSkeleton::setAfterImage);
}

}  // namespace

void registerAnimComponentTypes(ComponentRegistry& r) {
  // Clips first: the default clip names one of them.
  r.add<ClipAnimation>("ClipAnimation")
      .property("playAutomatically", &ClipAnimation::setPlayAutomatically)
      .property("speed", &ClipAnimation::setSpeed);
  r.addProperty("ClipAnimation",
                documentProperty<ClipAnimation>("clips", checkClips, [](ClipAnimation& a, const Json& j) {
                  a.addClips(j, "template clips");
                }));
  r.addProperty("ClipAnimation",
                documentProperty<ClipAnimation>(
                    "defaultClip", [](const Json& j) { return template_values::check<std::string>(j); },
                    [](ClipAnimation& a, const Json& j) { a.setDefaultClip(j.get<std::string>()); }));

  r.add<Animator>("Animator").property("speed", &Animator::setSpeed);
  r.addProperty("Animator",
                documentProperty<Animator>("controller", checkController, [](Animator& a, const Json& j) {
                  a.setController(AnimatorController::fromJson(j));
                }));

  skeletonProperties<AnimatedSkeleton>(r, "AnimatedSkeleton");
  skeletonProperties<UiSkeleton>(r, "UiSkeleton");
}

}  // namespace engine
