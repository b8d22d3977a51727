#pragma once
// Text bindings of windows that are neither screens nor stacked dialogs (the warning banner,
// the language popup): localized while shown, refreshed on language changes.
#include "engine/object.h"
#include "shell/localization/localize_mono.h"

namespace shell {

/// OnShow on every binding of the LocalizeMonoList components on the object.
inline void LocalizeOwnTexts(engine::SceneObject& object) {
  for (auto* list : object.getComponents<LocalizeMonoList>())
    for (auto& m : list->localizeMonos) m.OnShow();
}

/// Localizes now and on every language change until Unsubscribe.
inline void KeepOwnTextsLocalized(LocalizeSubscription& subscription, engine::Component& owner) {
  LocalizeOwnTexts(owner.object());
  subscription.Subscribe(owner.engine(), [h = engine::Handle<engine::SceneObject>(&owner.object())] {
    if (engine::SceneObject* o = h.get()) LocalizeOwnTexts(*o);
  });
}

}  // namespace shell
