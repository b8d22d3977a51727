#pragma once
// The campaign world map (ViewIndex::SelectMapView, template "ui/Views/SelectMapView"): a
// carousel of the ten chapters, the fifteen level buttons of the chapter shown, the Easy and Hard
// tabs, the marker on the next level to play and the star-track badge. Picking an open level
// selects it (core::MapSelection), fills the enemy team and opens the pre-battle team dialog.
//
// The screen builds its parts from templates when it is created: the shared currency bar, one
// chapter item ("ui/Map/ChapterItem") per chapter in the carousel, and the ten level groups
// "ui/Map/Map1" … "ui/Map/Map10" in the map area.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/game/map_selection.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"
#include "shell/ui/view.h"

namespace engine {
class Button;
class Image;
class SnapCarousel;
class Text;
}  // namespace engine

namespace shell {
class TutorialView1;
}

namespace modes {

class SelectLevelGroup;

/// One level button. Template ("SelectLevelNode"): "levelId", "charId", "spriteNormal",
/// "spriteBoss", "imgLevel", "imgStars" and "imgHardStars" (three images each), "txtLevel",
/// "btnNode", "objReward", "boosSize"; the button's onClick calls OnClick.
class SelectLevelNode : public engine::Component {
 public:
  int levelId = 0;
  int charId = 0;  ///< the level's first enemy, an author's label only
  std::string spriteNormal, spriteBoss;
  engine::Image* imgLevel = nullptr;
  std::vector<engine::Image*> imgStars, imgHardStars;
  engine::Text* txtLevel = nullptr;
  engine::Button* btnNode = nullptr;
  bool _unlock = false;
  bool isLevelBoss = false;
  engine::SceneObject* objReward = nullptr;  ///< the boss-reward mark
  float boosSize = 1.3f;

  /// Open at the current difficulty: normal art and an enabled button, else grey and disabled.
  /// A boss shows its reward mark until won on Easy; both star rows show once won on Easy.
  void Show(int mapId);
  /// "{chapter}-{level}" counted from 1; hidden on boss levels.
  void SetLevelText(int mapId);
  /// The button: the group handles the pick.
  void OnClick();
};

/// The fifteen levels of one chapter. Template ("SelectLevelGroup"): "mapId", "levelNodes",
/// "enemyIds", "vtScaleTablet", "tfMapScale".
class SelectLevelGroup : public engine::Component {
 public:
  int mapId = 0;
  std::vector<SelectLevelNode*> levelNodes;
  std::vector<int> enemyIds;
  engine::Vec3 vtScaleTablet{0.8f, 0.8f, 0.8f};
  engine::SceneObject* tfMapScale = nullptr;
  /// A pick is being handled: further taps wait until the team dialog closes.
  bool isSelected = false;
  /// Raised at each pick, before the team dialog opens.
  engine::Event<int> levelPicked;

  using TargetCallback = std::function<void(bool show, engine::Vec3 position)>;
  /// Shows the group (on Easy) and its nodes; the callback gets the marker's level position.
  void Show(const TargetCallback& callback);
  void Hide();
  void OnSelectLevel(SelectLevelNode& node);
};

/// One chapter of the carousel. Template ("MapScrollItem"): "mapId", "imgIcon", "objSelect",
/// "objLock", "txtProgress", "imgInfo", "colorDf", "colorGray", "colorLocked"; a button on the
/// item calls OnTap.
class MapScrollItem : public engine::Component {
 public:
  int mapId = 0;
  engine::Image* imgIcon = nullptr;
  engine::SceneObject* objSelect = nullptr;
  engine::SceneObject* objLock = nullptr;
  engine::Text* txtProgress = nullptr;
  engine::Image* imgInfo = nullptr;
  engine::Color colorDf = engine::Color::white();
  engine::Color colorGray{0.5f, 0.5f, 0.5f, 1};
  engine::Color colorLocked{0.35f, 0.35f, 0.4f, 1};

  bool isLocked() const { return isLocked_; }
  void Show(const std::string& progress);
  void ShowLock();
  /// Pressing the item scrolls the carousel to it.
  void OnTap();

 private:
  bool isLocked_ = false;
};

/// The intro animation's end marker: raises eventComplete.
class AnimationSelectMap : public engine::Component {
 public:
  engine::Event<> eventComplete;
  void AnimationMapComplete() { eventComplete.raise(); }
};

/// Template ("SelectMapView", with View's properties): "tfBGContent", "tfMap1", "objTargetLevel",
/// "panelBlock", the tab sprites "spriteButtonDefault_Easy", "spriteButtonSelect_Easy",
/// "spriteButtonDefault_Hard", "spriteButtonSelect_Hard", "spriteButtonLock_Hard", the tab images
/// "imgButtonEasy", "imgButtonHard", the marks "objSelectEasy", "objSelectHard", "tfBack",
/// "tfbuttonMode", "magnetic" (the SnapCarousel), "txtChapterName", "txtTitle", "tutorialView",
/// "tutorialView2", "rewardStar" (the star-track panel, when present), "noteButtonStarReward",
/// "txtStars" (the chapter's stars on the star-track button), "chapterIcons" (ten sprite names),
/// "levelGroupTemplate" (prefix of the level-group templates), "chapterItemTemplate".
class SelectMapView : public shell::View {
 public:
  /// The battle selection of every game mode (-1 until set).
  static inline int& LevelSelected = core::MapSelection::LevelSelected;
  static inline int& MapSelected = core::MapSelection::MapSelected;
  static constexpr engine::Vec2 kNotchedBackPosition{130, -52};

  engine::SceneObject* tfBGContent = nullptr;
  engine::SceneObject* tfMap1 = nullptr;
  engine::SceneObject* objTargetLevel = nullptr;
  std::vector<SelectLevelGroup*> selectLevelGroups;
  std::vector<MapScrollItem*> mapScrollItems;
  engine::Image* panelBlock = nullptr;
  std::string spriteButtonDefault_Easy, spriteButtonSelect_Easy, spriteButtonDefault_Hard,
      spriteButtonSelect_Hard, spriteButtonLock_Hard;
  engine::Image* imgButtonEasy = nullptr;
  engine::Image* imgButtonHard = nullptr;
  engine::SceneObject* objSelectEasy = nullptr;
  engine::SceneObject* objSelectHard = nullptr;
  engine::SceneObject* tfBack = nullptr;
  engine::SceneObject* tfbuttonMode = nullptr;
  engine::SnapCarousel* magnetic = nullptr;
  engine::Text* txtChapterName = nullptr;
  engine::Text* txtTitle = nullptr;
  shell::TutorialView1* tutorialView = nullptr;
  shell::TutorialView1* tutorialView2 = nullptr;
  engine::SceneObject* rewardStar = nullptr;
  engine::SceneObject* noteButtonStarReward = nullptr;
  engine::Text* txtStars = nullptr;
  std::vector<std::string> chapterIcons;
  std::string levelGroupTemplate = "ui/Map/Map";
  std::string chapterItemTemplate = "ui/Map/ChapterItem";

  bool isLockedHard = false;
  int idMap = 0;  ///< the chapter whose levels are shown

  // --- the screen framework's calls ---------------------------------------------------------
  void Setup(std::shared_ptr<core::ViewParams> params) override;
  void WalkedIn() override;
  void WalkedOut() override;
  /// Back to the arena hub behind the curtain (the main menu while the hub is not built).
  void OnBack() override;

  // --- its own operations ---------------------------------------------------------------------
  void SetupUITutorial() {}
  void unSetupUITutorial() {}
  void OnTutComplete();
  void OnSelectDif(int dif);
  void OnGotoMap(int idMap);
  void SelectMap(MapScrollItem& item);
  void OnShowLevelsMap(int idMap);
  void CheckNoteStar();
  void OnHLTargetLevel(bool show, engine::Vec3 position);
  void OnSelectItem(engine::SceneObject* item);
  void OnRewardStar();
  void CheckRewardStarCurrentMap();

  void onCreated() override;
  void onUpdate() override;
  void onDestroyed() override;

 private:
  void BuildParts();
  void ShowCoachMarks();
  bool CoachMarkRunning() const;
  int ItemIndex(const engine::SceneObject* item) const;
  MapScrollItem* ItemAt(int index) const;

  engine::ListenerId selectionListener_ = 0;
  engine::ListenerId tutorialListener_ = 0;
  std::vector<engine::ListenerId> pickListeners_;
  /// A carousel selection whose chapter check waits until the carousel comes to rest.
  int pendingSelect_ = -1;
  /// The tab shown. Showing a chapter's levels puts the game manager back on Easy (the team
  /// dialog picks the fight's difficulty), so the locked-chapter answer asks the tab instead.
  int tab_ = 0;
};

/// Registers the world map's component types.
void registerSelectMapView(engine::Engine& engine);

}  // namespace modes
