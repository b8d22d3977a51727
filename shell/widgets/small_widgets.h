#pragma once
// Small shared widgets of the menus: the 2D backdrop switcher with the VS and boss intro
// skeletons, the shine that sweeps over a button, and a menu icon placed by screen aspect.
#include <string>
#include <vector>

#include "core/util/singleton.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class Image;
class UiSkeleton;
}  // namespace engine

namespace shell {

class UI2DManager : public core::SingletonMono<UI2DManager> {
 public:
  enum class UI2D { MENU = 0, ARCADE = 1, VERSUS = 2, SHOP = 3, SELECTMODE = 4 };

  /// One backdrop per UI2D value (entries may be empty); an empty list counts as none.
  std::vector<engine::SceneObject*> UIList;
  engine::UiSkeleton* ravenetVS = nullptr;
  std::string vsIdle;
  std::string vsStart;
  engine::UiSkeleton* ravenetBoss = nullptr;
  std::string bossIdle;
  std::string bossStart;
  int idUI = 0;  ///< the backdrop last asked for

  /// Shows only the backdrop of that value.
  void ShowUI(UI2D ui);
  void ShowUI(int ui) { ShowUI(static_cast<UI2D>(ui)); }
  /// Shows and plays the boss intro or the VS intro: start once, then idle looping.
  void PlayVS(bool isBoss);

  void onStarted() override;
  std::string typeName() const override { return "UI2DManager"; }
};

/// A shine sweeping over a button again and again, with a random first wait.
class UIFlashFX : public engine::Component {
 public:
  float Duration = 1.0f;
  float Interval = 2.0f;
  engine::Image* mFlashFX = nullptr;
  engine::Vec2 mFXInitPos;

  void onEnabled() override;
  std::string typeName() const override { return "UIFlashFX"; }

 private:
  engine::Routine Shine();
};

/// Sits at x = screen width / screen height × 125 (y and z unchanged).
class MenuIcon : public engine::Component {
 public:
  void onStarted() override;
  std::string typeName() const override { return "MenuIcon"; }
};

}  // namespace shell
