/*
 * Makes the UI components known to the template system, so that templates can name them and fill
 * their members. registerUi does the work. Most properties bind straight to a member or through a
 * small setter, while the pool's entry list has a property built by hand, with its own check and
 * apply steps.
 */
#include "shell/ui/ui_register.h"

#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_pooling.h"
#include "shell/ui/view_manager.h"

namespace shell {

namespace {

// Returns an empty string when the list is valid, otherwise a message about the first bad entry,
// counted from 0. A list of {"prefabName": "MenuView"} and {"prefabName": ""} gives "entry 1:
// 'prefabName' must be a non-empty string".
std::string checkPoolEntries(const engine::Json& j, const engine::TemplateTree&) {
  using engine::template_values::describe;
  if (!j.is_array()) return "expected a list of entries, got " + describe(j);
  for (size_t i = 0; i < j.size(); ++i) {
    const engine::Json& e = j[i];
    const std::string at = "entry " + std::to_string(i) + ": ";
    if (!e.is_object()) return at + "expected an object, got " + describe(e);
    // Refusing unknown members catches misspellings: "preinstance" would otherwise be ignored by
    // the apply step and leave preInstance false.
    for (auto it = e.begin(); it != e.end(); ++it)
      if (it.key() != "prefabName" && it.key() != "preInstance")
        return at + "unknown member '" + it.key() + "'";
    // The tests run left to right, so the value is read only once the member exists and is a
    // string.
    if (!e.contains("prefabName") || !e["prefabName"].is_string() ||
        e["prefabName"].get<std::string>().empty())
      return at + "'prefabName' must be a non-empty string";
    if (e.contains("preInstance") && !e["preInstance"].is_boolean())
      return at + "'preInstance' must be a boolean";
  }
  return {};
}

engine::PropertyInfo poolEntriesProperty() {
  engine::PropertyInfo p;
  p.name = "uIPoolObjects";
  p.check = checkPoolEntries;
  // The cast relies on this property being attached to UIPooling alone.
  p.apply = [](engine::Component& c, const engine::Json& j, const engine::TemplateScope&) {
    auto& pool = static_cast<UIPooling&>(c);
    // Applying replaces the whole list instead of adding to it, and the new entries start without
    // an instance.
    pool.uIPoolObjects.clear();
    for (const auto& e : j) {
      UIPoolObject entry;
      entry.prefabName = e.value("prefabName", std::string());
      entry.preInstance = e.value("preInstance", false);
      pool.uIPoolObjects.push_back(std::move(entry));
    }
  };
  return p;
}

// Pairs each screen name with its value, so a template can give currentViewIndex by name.
std::vector<std::pair<std::string, core::ViewIndex>> viewIndexNames() {
  std::vector<std::pair<std::string, core::ViewIndex>> out;
  for (core::ViewIndex index : allViewIndexes()) out.emplace_back(viewIndexName(index), index);
  return out;
}

}  // namespace

void registerUi(engine::Engine& /*engine*/) {
  engine::registerComponentType<CachedKortel>("CachedKortel");
  engine::registerComponentType<ViewContainerObject>("ViewContainerObject");

  engine::registerComponentType<UIPooling>("UIPooling")
      .property("strRoot", &UIPooling::strRoot)
      .propertyFn<engine::SceneObject*>("tfParent",
                                        [](UIPooling& p, engine::SceneObject* o) { p.tfParent = o; });
  // The type is looked up by its string here, so it must match the name registered just above.
  engine::ComponentRegistry::global().addProperty("UIPooling", poolEntriesProperty());

  // These helpers also add the base class's shared properties, which a plain registerComponentType
  // call would leave out.
  registerViewType<View>("View");
  registerViewType<EmptyView>("EmptyView");
  registerDialogType<BaseDialog>("BaseDialog");

  engine::registerComponentType<ViewManager>("ViewManager")
      .property("currentViewIndex", &ViewManager::currentViewIndex, viewIndexNames())
      .propertyFn<UIPooling*>("view_Pool", [](ViewManager& m, UIPooling* p) { m.view_Pool = p; })
      .property("standByPos", &ViewManager::standByPos)
      .property("originPos", &ViewManager::originPos)
      .propertyFn<engine::SceneObject*>("tfMedal",
                                        [](ViewManager& m, engine::SceneObject* o) { m.tfMedal = o; });

  // The setters turn the resolved object pointers into handles, while the paths stay plain strings
  // that are used only when a window or effect is launched.
  engine::registerComponentType<DialogManager>("DialogManager")
      .propertyFn<UIPooling*>("dialog_Pool", [](DialogManager& m, UIPooling* p) { m.dialog_Pool = p; })
      .propertyFn<engine::SceneObject*>("tfLoadingIAP",
                                        [](DialogManager& m, engine::SceneObject* o) { m.tfLoadingIAP = o; })
      .property("popupLanguage", &DialogManager::popupLanguage)
      .property("fxClaimCoin", &DialogManager::fxClaimCoin)
      .property("fxClaimDiamond", &DialogManager::fxClaimDiamond)
      .property("fxClaimTicketSpin", &DialogManager::fxClaimTicketSpin)
      .property("fxClaimDogtag", &DialogManager::fxClaimDogtag);
}

}  // namespace shell
