/*
 * Looks a screen's or dialog's template name up in the pool of the manager that exists now and
 * answers yes or no without building anything.
 */
#include "modes/common/screen_availability.h"

#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_pooling.h"
#include "shell/ui/view_manager.h"

namespace modes {

namespace {

// A null pool, an empty name or a name with no pool entry all give false, so callers need no
// checks of their own.
bool poolCanBuild(shell::UIPooling* pool, const std::string& name) {
  shell::UIPoolObject* entry = pool && !name.empty() ? pool->Find(name) : nullptr;
  // An instance already spawned is enough, with no file check. Otherwise the file must exist: root
  // "ui/Views" and prefab "Shop" are looked up as "ui/Views/Shop".
  return entry &&
         (entry->tfSpawned || pool->engine().resources().exists(pool->strRoot + "/" + entry->prefabName));
}

}  // namespace

bool ViewAvailable(core::ViewIndex index, bool logWhenMissing) {
  shell::ViewManager* views = shell::ViewManager::Existing();
  // With no view manager yet, the answer is the same as for a missing template, log line included.
  if (poolCanBuild(views ? views->view_Pool.get() : nullptr, shell::viewTemplateName(index))) return true;
  if (logWhenMissing) engine::log::error("[ViewManager] Not found " + shell::viewIndexName(index));
  return false;
}

bool DialogAvailable(core::DialogIndex index, bool logWhenMissing) {
  shell::DialogManager* dialogs = shell::DialogManager::Existing();
  if (poolCanBuild(dialogs ? dialogs->dialog_Pool.get() : nullptr, shell::dialogTemplateName(index)))
    return true;
  if (logWhenMissing) engine::log::error("View prefab not found " + shell::dialogIndexName(index));
  return false;
}

}  // namespace modes
