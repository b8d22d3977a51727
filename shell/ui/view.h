#pragma once
// Screens: View is the base of every full screen; ViewManager (view_manager.h) switches them.
#include <memory>
#include <string>
#include <vector>

#include "core/game/navigation.h"
#include "engine/handle.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/cached_kortel.h"

namespace shell {

/// Parameters of the fighter shop screen: the fighter to show (negative = none) and the team
/// slot 0..2 to fill.
class ShopViewParams : public core::ViewParams {
 public:
  explicit ShopViewParams(int heroId) : heroId(heroId) {}
  ShopViewParams(int heroId, int slotId) : heroId(heroId), slotId(slotId) {}
  int heroId = -1;
  int slotId = 0;
};

/// Parameters of the tournament bracket on the way back from a match: whether it was won.
class TournamentViewParams : public core::ViewParams {
 public:
  TournamentViewParams() = default;
  explicit TournamentViewParams(bool isWin) : isWin(isWin) {}
  bool isWin = false;
};

/// Template properties (component "View", and every registered screen type that adds them with
/// addViewProperties): "texturesUnloadWhenDestroy" (asset paths), "objX2" (object paths).
/// Text bindings come from a LocalizeMonoList on the same object.
class View : public CachedKortel {
 public:
  core::ViewIndex viewID = core::ViewIndex::None;
  std::vector<std::string> texturesUnloadWhenDestroy;
  std::vector<engine::Handle<engine::SceneObject>> objX2;  ///< double-sale badges
  std::vector<LocalizeMono> localizeMonos;

  // The operations the screen framework calls, in this order of slots.
  virtual void OnBack() {}
  /// Shows each x2 badge exactly while the x2 super-sale timer counts down; overrides call it first.
  virtual void Setup(std::shared_ptr<core::ViewParams> params);
  virtual void Refresh() {}
  virtual bool PreWalkIn() { return true; }
  virtual bool PreWalkOut() { return true; }
  /// Localizes the bound texts and keeps them refreshed on language changes.
  virtual void WalkedIn();
  /// Stops the refresh on language changes.
  virtual void WalkedOut();
  /// Seconds between the walk-in start and WalkedIn.
  virtual float WalkIn() { return 0; }
  /// Seconds between the walk-out start and WalkedOut.
  virtual float WalkOut() { return 0; }
  /// Opens the shop dialog on the chest panel.
  virtual void OnShowChest();

  // Button handlers shared by many screens.
  void OnShowCoinPacks();
  void OnShowGemPacks();
  void OnShowPacks();
  void OnShowTicket();
  /// OnShow on every binding: localizeMonos, then those of LocalizeMonoList components here.
  void Localize();
  void SwitchingView() {}

  /// The device back key, for screens to call from onUpdate: an open dialog closes first
  /// (unless it asks to be skipped), otherwise OnBack() runs. True when the key was pressed.
  bool CheckDeviceBack();

  void onDestroyed() override;

 private:
  LocalizeSubscription languageChanged_;
};

/// A blank screen, used while a battle loads and as the boot screen.
class EmptyView : public View {};

/// Marker on screen containers.
class ViewContainerObject : public CachedKortel {};

}  // namespace shell
