/*
 * Sets up what every scene stands on: component types for templates, the kept objects and the
 * scene builders. registerGameScenes gives the engine one builder per index; when run, a builder
 * first obtains the managers, the UI root and the overlays, then creates the scene's own root
 * object, then calls its fixed build function if it has one, and last the content stored by
 * setSceneContent. registerScenes also fills two ViewManager hooks that reach the overlays through
 * GlobalGUI.
 */
#include "shell/scenes/scenes.h"

#include <map>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/profile/profile_assistant.h"
#include "core/tables/config_data_manager.h"
#include "core/time/true_time.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/templates/registry.h"
#include "engine/templates/templates.h"
#include "services/ads/ads_manager.h"
#include "services/analytics/nubrix_analytics_manager.h"
#include "services/purchases/in_app_manager.h"
#include "shell/boot/boot_game_manager.h"
#include "shell/scenes/global_data.h"
#include "shell/scenes/global_gui.h"
#include "shell/scenes/loading_overlays.h"
#include "shell/scenes/scene_index.h"
#include "shell/ui/view_manager.h"

namespace shell {

namespace {

// Adds a template property whose setter stores the U pointer it is handed in the handle member.
// The member pointer is captured by value, as the setter runs after this call has returned.
template <typename T, typename U>
void reference(engine::TypeBuilder<T>& type, const char* name, engine::Handle<U> T::*member) {
  type.template propertyFn<U*>(name, [member](T& t, U* value) { t.*member = value; });
}

// Works for a type that has all six fields under these names. LoadUIView gets only its canv
// registered, so it does not go through here.
template <typename T>
void overlayProperties(engine::TypeBuilder<T> type) {
  reference<T, engine::CanvasGroup>(type, "canv", &T::canv);
  reference<T, engine::Text>(type, "progressTx", &T::progressTx);
  reference<T, engine::Image>(type, "imgProgress", &T::imgProgress);
  reference<T, engine::Text>(type, "textLoading", &T::textLoading);
  reference<T, engine::SceneObject>(type, "obj", &T::obj);
  reference<T, engine::Image>(type, "imgLoading", &T::imgLoading);
}

constexpr const char* kManagersName = "GameManagers";
// Searched for among the kept objects; the template path below is used only when that search
// fails.
constexpr const char* kUiRootName = "UIRoot";
constexpr const char* kUiRootTemplate = "ui/UIRoot";

// A scene's own root, so a dump shows which scene is loaded.
void sceneRoot(engine::Engine& e, const char* name) {
  e.createObject(name);
}

// A function-local static is built on first use, so content can be set before registerGameScenes
// has run. The map is shared by the whole process, not held per engine.
std::map<int, std::function<void(engine::Engine&)>>& sceneContents() {
  static std::map<int, std::function<void(engine::Engine&)>> contents;
  return contents;
}

}  // namespace

void registerScenes(engine::Engine& /*engine*/) {
  engine::registerComponentType<GlobalData>("GlobalData");
  overlayProperties(engine::registerComponentType<LoadMainMenu>("LoadMainMenu"));
  overlayProperties(engine::registerComponentType<LoadBattle>("LoadBattle"));
  auto curtain = engine::registerComponentType<LoadUIView>("LoadUIView");
  reference<LoadUIView, engine::CanvasGroup>(curtain, "canv", &LoadUIView::canv);
  auto gui = engine::registerComponentType<GlobalGUI>("GlobalGUI");
  reference<GlobalGUI, LoadBattle>(gui, "loadBattle", &GlobalGUI::loadBattle);
  reference<GlobalGUI, LoadMainMenu>(gui, "loadMainMenu", &GlobalGUI::loadMainMenu);
  reference<GlobalGUI, LoadUIView>(gui, "loadUIView", &GlobalGUI::loadUIView);
  gui.property("GrayscaleMaterial", &GlobalGUI::GrayscaleMaterial);

  // The main scene's arrival screen takes the loading overlay down once it has walked in.
  ViewManager::hideMainMenuLoading = [] {
    // Looked up at each call instead of being captured, since the overlay need not exist when the
    // hook is set. A missing engine, GlobalGUI or overlay makes the call do nothing.
    engine::Engine* e = engine::Engine::current();
    auto* gui = e ? e->findFirst<GlobalGUI>() : nullptr;
    if (auto* overlay = gui ? gui->loadMainMenu.get() : nullptr) overlay->HideBackground();
  };
  // Ends the load view only while its object is switched on, so calling it with the curtain
  // already down has no effect.
  ViewManager::lowerCurtain = [] {
    engine::Engine* e = engine::Engine::current();
    auto* gui = e ? e->findFirst<GlobalGUI>() : nullptr;
    if (auto* curtain = gui ? gui->loadUIView.get() : nullptr; curtain && curtain->object().activeSelf())
      curtain->EndLoadView(nullptr);
  };
}

engine::SceneObject* ensureUiRoot(engine::Engine& e) {
  // The engine comparison rejects an object that belongs to another Engine instance; a new root is
  // then built for this one.
  if (auto* kept = GlobalData::Find(kUiRootName); kept && &kept->engine() == &e) return kept;
  // Null when the template is missing. The scene builders ignore the result, so a scene still gets
  // built after the error is logged.
  engine::SceneObject* root = engine::Templates::of(e).instantiate(kUiRootTemplate);
  if (!root) engine::log::error(std::string("[Scenes] the UI root template is missing: ") + kUiRootTemplate);
  return root;
}

engine::SceneObject* ensureManagers(engine::Engine& e) {
  if (auto* kept = GlobalData::Find(kManagersName); kept && &kept->engine() == &e) return kept;
  engine::SceneObject& managers = e.createObject(kManagersName);
  // Order matters: the clock first, then the profile that registers its timers with it.
  managers.addComponent<core::TrueTime>();
  managers.addComponent<core::ProfileAssistant>();
  managers.addComponent<core::ConfigDataManager>();
  managers.addComponent<core::DataManager>();
  managers.addComponent<core::GameManager>();
  managers.addComponent<services::NubrixAnalyticsManager>();
  managers.addComponent<services::AdsManager>();
  managers.addComponent<services::InAppManager>();
  managers.addComponent<GlobalData>();
  return &managers;
}

void setSceneContent(int sceneIndex, std::function<void(engine::Engine&)> build) {
  // The map is read when a scene is built, so content set after registerGameScenes still counts at
  // the next build. An empty function is skipped there, which leaves the scene without added
  // content.
  sceneContents()[sceneIndex] = std::move(build);
}

void registerGameScenes(engine::Engine& e) {
  auto scene = [&e](int index, const char* name, void (*build)(engine::Engine&)) {
    // Captures by value, since the builder runs later, when the parameters of the helper are gone.
    // It works on the engine passed to it, not on the captured e.
    e.registerScene(index, name, [index, name, build](engine::Engine& engine) {
      ensureManagers(engine);
      ensureUiRoot(engine);
      GlobalGUI::Ensure(engine);
      sceneRoot(engine, name);
      if (build) build(engine);
      if (auto it = sceneContents().find(index); it != sceneContents().end() && it->second)
        it->second(engine);
    });
  };
  // Only the boot scene has a fixed build function. Battle3vs3, for example, passes nullptr, so
  // its builder makes the kept objects and the root and then looks up content under 5.
  scene(SceneIndex::BootScene, "BootScene", buildBootScene);
  scene(SceneIndex::EmptyScene, "EmptyScene", nullptr);
  scene(SceneIndex::MainScene, "MainScene", nullptr);
  scene(SceneIndex::Battle, "Battle", nullptr);
  scene(SceneIndex::Tutorial, "Tutorial", nullptr);
  scene(SceneIndex::Battle3vs3, "Battle3vs3", nullptr);
}

}  // namespace shell
