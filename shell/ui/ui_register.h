#pragma once
// Registration of the screen and dialog frameworks and the UI pool with the template system,
// and the helpers screen and dialog types register themselves with.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/templates/registry.h"
#include "shell/ui/base_dialog.h"
#include "shell/ui/view.h"

namespace shell {

/// Registers CachedKortel, UIPooling, View, EmptyView, ViewContainerObject, ViewManager,
/// BaseDialog and DialogManager.
void registerUi(engine::Engine& engine);

/// Registers a screen type with View's template properties ("texturesUnloadWhenDestroy",
/// "objX2"); add the type's own properties to the returned builder.
template <typename T>
engine::TypeBuilder<T> registerViewType(std::string name) {
  static_assert(std::is_base_of_v<View, T>, "screens derive from View");
  auto builder = engine::registerComponentType<T>(std::move(name));
  builder.property("texturesUnloadWhenDestroy", &View::texturesUnloadWhenDestroy);
  builder.template propertyFn<std::vector<engine::SceneObject*>>(
      "objX2", [](T& view, const std::vector<engine::SceneObject*>& badges) {
        view.objX2.assign(badges.begin(), badges.end());
      });
  return builder;
}

/// Registers a dialog type with BaseDialog's template properties ("texturesUnloadWhenDestroy",
/// "isSkipDevice"); add the type's own properties to the returned builder.
template <typename T>
engine::TypeBuilder<T> registerDialogType(std::string name) {
  static_assert(std::is_base_of_v<BaseDialog, T>, "dialogs derive from BaseDialog");
  auto builder = engine::registerComponentType<T>(std::move(name));
  builder.property("texturesUnloadWhenDestroy", &BaseDialog::texturesUnloadWhenDestroy);
  builder.property("isSkipDevice", &BaseDialog::isSkipDevice);
  return builder;
}

}  // namespace shell
