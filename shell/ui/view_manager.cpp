/*
 * Switches full screens one at a time and keeps the back stack. The static SwitchView overloads
 * lead to DoSwitchView, which settles the stack and then either starts IEWalkOut or, with nothing
 * shown, goes straight to LoadNextView; that spawns the next screen from the pool, sets it up off
 * to the side and starts IEWalkIn. The target, its parameters and its action wait in members
 * between these phases, so a newer switch replaces them and stops the running routines. View
 * handles are read again after a wait, because a screen can disappear meanwhile.
 */
#include "shell/ui/view_manager.h"

#include "core/game/game_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/templates/templates.h"
#include "shell/ui/dialog_manager.h"

namespace shell {

namespace {

/// Core's view of the screen framework.
class ViewManagerNavigator : public core::Navigator {
 public:
  void SwitchView(core::ViewIndex index, std::shared_ptr<core::ViewParams> params,
                  std::function<void()> onSwitched) override {
    ViewManager::SwitchView(index, std::move(params), std::move(onSwitched));
  }
  void ShowDialog(core::DialogIndex index) override { DialogManager::Show(index); }
  void HideMainMenuLoading() override {
    if (ViewManager::hideMainMenuLoading) ViewManager::hideMainMenuLoading();
  }
};

}  // namespace

ViewManager* ViewManager::Existing() {
  // The cached handle answers first; when it is empty, a manager is searched for in the current
  // engine and remembered, or null is returned if there is no engine.
  if (auto* m = existing_.get()) return m;
  engine::Engine* e = engine::Engine::current();
  if (!e) return nullptr;
  existing_ = e->findFirst<ViewManager>();
  return existing_.get();
}

void ViewManager::onCreated() {
  existing_ = this;
  navigator_ = std::make_shared<ViewManagerNavigator>();
  core::GameManager::navigator = navigator_;
  startRoutine(IEInit());
}

void ViewManager::onDestroyed() {
  // Both checks compare with this manager's own objects, so destroying an old manager after a new
  // one was created leaves the new one's registration in place.
  if (existing_.get() == this) existing_.reset();
  if (core::GameManager::navigator == navigator_) core::GameManager::navigator.reset();
}

engine::Routine ViewManager::IEInit() {
  co_await engine::wait::endOfFrame();
  Init();
}

void ViewManager::Init() {
  viewDictionary.clear();
  for (core::ViewIndex index : allViewIndexes())
    if (std::string name = viewTemplateName(index); !name.empty()) viewDictionary[index] = name;
  // The stack is static and outlives a manager, so entries from an earlier one are dropped here.
  stackView.clear();
  pendingChange_ = StackChange::None;
  DoSwitchView(currentViewIndex, nullptr, nullptr);
}

// ------------------------------------------------------------------------------ entry points

void ViewManager::SwitchView(core::ViewIndex id) {
  SwitchView(id, nullptr, nullptr);
}

void ViewManager::SwitchView(core::ViewIndex id, Action action) {
  SwitchView(id, nullptr, std::move(action));
}

void ViewManager::SwitchView(core::ViewIndex id, std::shared_ptr<core::ViewParams> params, Action action) {
  if (ViewManager* m = I()) m->DoSwitchView(id, std::move(params), std::move(action));
}

void ViewManager::SwitchView(Action action) {
  SwitchView(core::ViewIndex::EmptyView, nullptr, std::move(action));
}

void ViewManager::SwitchPrevious(std::shared_ptr<core::ViewParams> params, Action action) {
  if (stackView.empty()) return;
  // The entry is only read here; DoSwitchView pops it on seeing that the target equals the top, so
  // a refused switch keeps it.
  SwitchView(stackView.back(), std::move(params), std::move(action));
}

void ViewManager::SwitchPrevious(core::ViewIndex viewDefault) {
  if (stackView.empty()) return;
  const core::ViewIndex top = stackView.back();
  SwitchView(top == core::ViewIndex::EmptyView ? viewDefault : top);
}

void ViewManager::BackEmptyWithView(core::ViewIndex id, std::shared_ptr<core::ViewParams> params,
                                    Action action) {
  stackView.clear();
  // The pending change belongs to the stack just cleared; kept, it could make DoSwitchView push a
  // popped screen back onto the empty stack.
  if (ViewManager* m = I()) m->pendingChange_ = StackChange::None;
  SwitchView(id, std::move(params), std::move(action));
}

void ViewManager::RefreshView() {
  if (View* v = CurrentView()) v->Refresh();
}

View* ViewManager::CurrentView() {
  ViewManager* m = Existing();
  return m ? m->currentView.get() : nullptr;
}

// ------------------------------------------------------------------------------ the switch

bool ViewManager::CanShow(core::ViewIndex id) {
  ViewManager* m = Existing();
  UIPooling* pool = m ? m->view_Pool.get() : nullptr;
  const std::string name = viewTemplateName(id);
  UIPoolObject* entry = pool && !name.empty() ? pool->Find(name) : nullptr;
  if (!entry) return false;
  if (entry->tfSpawned) return true;
  // A template with errors (a component type its layer has not registered) builds nothing either.
  const std::string path = pool->strRoot + "/" + entry->prefabName;
  return pool->engine().resources().exists(path) &&
         engine::Templates::of(pool->engine()).validate(path).empty();
}

void ViewManager::DoSwitchView(core::ViewIndex id, std::shared_ptr<core::ViewParams> params, Action action) {
  if (currentView && !CanShow(id)) {
    // Walking out would leave the player on nothing: the shown screen stays, and so does its
    // place in the back stack.
    engine::log::error("[ViewManager] Not found " + viewIndexName(id));
    if (lowerCurtain) lowerCurtain();
    return;
  }
  // Read before the routines are stopped, since afterwards running() could no longer tell that a
  // leave was cut short.
  const bool leaving = walkOutRoutine_.running();
  stopRoutine(walkInRoutine_);
  stopRoutine(walkOutRoutine_);
  currentViewIndex = id;
  paramSwitchView = std::move(params);
  switchAction = std::move(action);

  // A leave interrupted before it completed: undo the stack change made for it, so the screen
  // being left is pushed once however many switches replace each other.
  if (leaving && currentView) {
    // With A on the stack and B shown, a switch to C pushes B, giving A, B. If D is asked for
    // before B has left, B is popped here and pushed again below, so the stack is A, B and not A,
    // B, B.
    if (pendingChange_ == StackChange::Pushed && !stackView.empty())
      stackView.pop_back();
    else if (pendingChange_ == StackChange::Popped)
      stackView.push_back(pendingValue_);
  }
  pendingChange_ = StackChange::None;

  // Asking for the top entry counts as going back: with A, B stacked and C shown, a switch to B
  // leaves just A and does not push C. Otherwise the shown screen, if there is one, is stacked.
  if (!stackView.empty() && stackView.back() == id) {
    pendingValue_ = stackView.back();
    stackView.pop_back();
    pendingChange_ = StackChange::Popped;
  } else if (View* shown = currentView.get()) {
    stackView.push_back(shown->viewID);
    pendingChange_ = StackChange::Pushed;
  }

  if (!currentView) {
    pendingChange_ = StackChange::None;
    LoadNextView();
  } else {
    walkOutRoutine_ = startRoutine(IEWalkOut());
  }
}

engine::Routine ViewManager::IEWalkOut() {
  float seconds = 0;
  if (View* v = currentView.get()) {
    v->PreWalkOut();
    seconds = v->WalkOut();
  }
  // Unscaled: screens also switch while a paused battle holds the time scale at 0.
  co_await engine::wait::unscaledSeconds(seconds);
  if (View* v = currentView.get()) v->WalkedOut();
  co_await engine::wait::nextFrame();
  co_await engine::wait::nextFrame();
  if (View* v = currentView.get()) {
    ReleaseTextures(*v);
    if (UIPooling* pool = view_Pool.get())
      pool->Despawn(&v->object());
    else
      v->object().setActive(false);
  }
  // Cleared before the wait below, so a switch arriving in that gap finds nothing shown, loads
  // directly and does not stack the departed screen again.
  currentView.reset();
  pendingChange_ = StackChange::None;  // the leave is complete
  co_await engine::wait::nextFrame();
  LoadNextView();
  co_await engine::wait::nextFrame();
}

void ViewManager::LoadNextView() {
  UIPooling* pool = view_Pool.get();
  // A screen that was loaded but not yet walked in when another switch came is given back to the
  // pool, or hidden without one.
  if (View* waiting = nextView.get()) {
    if (pool)
      pool->Despawn(&waiting->object());
    else
      waiting->object().setActive(false);
  }
  nextView.reset();

  View* view = nullptr;
  if (auto it = viewDictionary.find(currentViewIndex); it != viewDictionary.end() && pool) {
    if (engine::SceneObject* o = pool->Spawn(it->second)) {
      view = o->getComponent<View>();
      if (!view) pool->Despawn(o);
    }
  }
  if (!view) {
    engine::log::error("[ViewManager] Not found " + viewIndexName(currentViewIndex));
    return;
  }
  nextView = view;
  // Setup runs while the screen is parked at standByPos; IEWalkIn moves it to originPos once it is
  // ready to be seen.
  PlaceUnderManager(*view, standByPos);
  view->Setup(paramSwitchView);
  walkInRoutine_ = startRoutine(IEWalkIn());
}

engine::Routine ViewManager::IEWalkIn() {
  View* view = nextView.get();
  if (!view) co_return;
  currentView = view;
  view->viewID = currentViewIndex;
  nextView.reset();
  view->PreWalkIn();
  PlaceUnderManager(*view, originPos);
  co_await engine::wait::unscaledSeconds(view->WalkIn());
  if (View* shown = currentView.get()) shown->WalkedIn();
  if (switchAction) {
    // Run from a copy, because the action may itself call SwitchView, which overwrites
    // switchAction while the function is still executing.
    auto action = switchAction;
    action();
  }
}

void ViewManager::PlaceUnderManager(View& view, engine::Vec3 localPosition) {
  engine::SceneObject& o = view.object();
  o.setParent(&object(), false);
  o.transform().setLocalScale({1, 1, 1});
  o.transform().setLocalPosition(localPosition);
}

void ViewManager::ReleaseTextures(View& view) {
  // The names only decide whether to sweep: one non-empty entry is enough, as a single
  // unloadUnused call is not tied to a particular path.
  for (const auto& t : view.texturesUnloadWhenDestroy)
    if (!t.empty()) {
      // Textures are cached assets; the ones nobody holds any more are freed.
      engine().resources().unloadUnused();
      return;
    }
}

// ------------------------------------------------------------------------------ battle-flow duties

void ViewManager::ShowPopupDailyGift(Action, std::function<void(bool)>) {
  DialogManager::Show(core::DialogIndex::OnlineAndFreeDialog,
                      std::make_shared<OnlineParams>(OnlineParams::OnlineTab::DAILY));
}

void ViewManager::OnResetPopup() {
  if (engine::SceneObject* popup = _PopupRevive.get()) engine().destroy(popup);
  _PopupRevive.reset();
}

void ViewManager::OnDisablePopupEndGame() {
  if (onDisablePopupEndGame) onDisablePopupEndGame();
}

void ViewManager::ShowRevive() {
  if (!_PopupRevive) {
    _PopupRevive = engine::Templates::of(engine()).instantiate("ui/Popup/PopupRevive", &object());
    engine().resources().unloadUnused();
  }
  // The revive popup's own component answers "OnShow".
  if (engine::SceneObject* popup = _PopupRevive.get()) popup->sendMessage("OnShow");
}

}  // namespace shell
