#pragma once
// The VS screen (ViewIndex::PrepareFightView, template "PrepareFightView"): the short intro
// between the pre-battle dialogs and the fight. It plays the VS (or boss) animation of the 2D
// backdrop, shows up to three fighters a side idling with their rank auras, and 3.2 s after it
// has walked in hands over to the battle loader.
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "shell/ui/view.h"

namespace engine {
class UiSkeleton;
class Text;
}  // namespace engine

namespace battle {
class FxHero;
}

namespace modes {

/// One fighter slot (template "VsSlot": "objChar", "ravenetChar", "fxHero", "txtName").
class VsSlot : public engine::Component {
 public:
  engine::SceneObject* objChar = nullptr;
  engine::UiSkeleton* ravenetChar = nullptr;
  battle::FxHero* fxHero = nullptr;
  engine::Text* txtName = nullptr;

  void SetActive(bool on);
  /// Shows the fighter idling from its skeleton asset with its skin and rank aura; false (the slot
  /// left hidden) when the asset cannot be shown.
  bool Fill(const std::string& skeletonPath, const std::string& skin, int rank, const std::string& name);
};

/// Template ("PrepareFightView", with View's properties): "p1UIs", "p2UIs" (three VsSlot each,
/// in team order).
class PrepareFightView : public shell::View {
 public:
  static constexpr const char* kPlayersPath = "characters/DataAssets/Players/";
  static constexpr const char* kEnemiesPath = "characters/DataAssets/Enemys/";
  static constexpr const char* kIdle = "idle_1_1";
  static constexpr float kFillDelay = 0.2f;
  static constexpr float kHoldSeconds = 3.0f;

  std::vector<VsSlot*> p1UIs, p2UIs;
  bool isBoss = false;

  void Setup(std::shared_ptr<core::ViewParams> params) override;
  bool PreWalkIn() override;
  void WalkedIn() override;
  void WalkedOut() override;

  engine::Routine Effect();
  /// The battle loader takes over: the screens make way behind its cover.
  void EnterBattle();
  /// Fills the six slots from the game manager's teams (PvP: one a side).
  void FillSlots();
};

void registerPrepareFightView(engine::Engine& engine);

}  // namespace modes
