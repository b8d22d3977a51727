#pragma once
// The conversion dialog (DialogIndex::PopupConvert, template "PopupConvert") with three tabs:
// Convert (one fragment of fighter A becomes one fragment of fighter B, for B's rank x 100 gems
// or one of the day's five free videos), Merge and Split (the soul-stone panel,
// merge_split_stone.h). The fighter grid holds one CardHero per row of the hero table; the two
// slots are CardConvert.
//
// The fragment of B is owed from the payment on: the gems' or the video counter's save writes it
// into the owed-rewards record, and the item-received dialog credits it.
//
// Templates: "CardHero" ("imgAvatar", "imgBackground", "index_fighter", "txtName", "objSelect",
// "imgRank", "img_progressFragment", "txt_progress", "sprite_progress"); "CardConvert"
// ("objIcon", "objTextName", "objFragment", "objActive", "sprite_default", "imgBG",
// "img_progressFragment", "txt_progress", "imgAvatar", "txtName", "imgRank"); "PopupConvert"
// ("cardHero", "btnBack", "cardConvert1", "cardConvert2", "btnConvertVideo", "btnConvertGold",
// "txtNote", "imgIcon", "txtCoinConvert", "txtVideoConvert", "tfButtonBack", "panelBlock",
// "tfPagination", "tfScrollViewFragment", "tfTheFragment", "tfBack", "tutorialView", "toggles",
// "txtTitle", "objFragment", "stonePanel").
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/tables/table_records.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "shell/ui/base_dialog.h"

namespace core {
class DataManager;
}
namespace shell {
class TutorialView1;
}

namespace heroes {

class MergeSplitStone;

/// One fighter of the grid.
class CardHero : public engine::Component {
 public:
  engine::Handle<engine::Image> imgAvatar, imgBackground, imgRank, img_progressFragment;
  int index_fighter = 0;
  engine::Handle<engine::Text> txtName, txt_progress;
  engine::Handle<engine::SceneObject> objSelect;
  std::vector<std::string> sprite_progress;  ///< [0] target met, [1] not met

  /// Draws fighter index_fighter (an id outside the hero table hides the card).
  void OnShow(int index_fighter);
  void OnShow2(int index) { OnShow(index); }
  /// Chosen for a slot: marked, greyed and not clickable.
  void OnSelectedCard(bool selected);
  std::string typeName() const override { return "CardHero"; }
};

/// One conversion slot.
class CardConvert : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> objIcon, objTextName, objFragment, objActive;
  std::string sprite_default;
  engine::Handle<engine::Image> imgBG, img_progressFragment, imgAvatar, imgRank;
  engine::Handle<engine::Text> txt_progress, txtName;

  int idHero = -1;
  int rank = 0;  ///< the fighter's current rank
  bool isSelected = false;

  void OnShowData(int id);
  void OnReset();
  void OnSelect(bool on);
  void OnRefresh();
  int ID() const { return idHero; }
  std::string typeName() const override { return "CardConvert"; }
};

class PopupConvert : public shell::BaseDialog {
 public:
  static constexpr const char* kLocation = "PopupConvert";
  /// Counted as a daily mission and as an achievement.
  static constexpr int kConvertMission =
      static_cast<int>(core::ConfigDailyMissionRecord::TypeMission::CONVERT_CARD);
  static constexpr int kVideosPerDay = 5;
  /// Tab to open with; read and reset to 0 at each opening.
  static inline int idTab = 0;
  static constexpr std::array<const char*, 3> nameTab{"Convert.Title", "Other.Merge", "Other.Split"};

  std::vector<engine::Handle<CardHero>> cardHero;
  engine::Handle<engine::Button> btnBack, btnConvertVideo, btnConvertGold;
  engine::Handle<CardConvert> cardConvert1, cardConvert2;
  engine::Handle<engine::Text> txtNote, txtCoinConvert, txtVideoConvert, txtTitle;
  engine::Handle<engine::Image> imgIcon;
  engine::Handle<engine::RectTransform> tfButtonBack, tfPagination, tfScrollViewFragment, tfTheFragment,
      tfBack;
  engine::Handle<engine::SceneObject> panelBlock, objFragment;
  engine::Handle<shell::TutorialView1> tutorialView;
  std::vector<engine::Handle<engine::Toggle>> toggles;
  engine::Handle<MergeSplitStone> stonePanel;

  int idSelected = -1;
  int idFrom = -1;
  int idTo = -1;
  bool isCardConvertTarget = false;
  int startingPanel = 0;
  int targetPanel = 0;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void WalkIn() override;
  void WalkOut() override;
  bool IsTutorial() override;
  void onUpdate() override;

  void GoToPanel(int panelNumber);
  void OnSwitchTarget(bool target);
  void OnSelectCardConvert(bool target);
  void OnSelectCard(int id);
  void OnShowUISelect();
  void OnShowNotes();
  void OnRefreshItem();
  void OnConvertGold();
  void OnConvertVideo();
  /// The video's answer.
  void OnConvertVideoAnswer(bool earned);
  /// The price in gems: slot B's rank x 100 (0 while slot B is empty).
  int coinConvert() const;
  void OnShowDialog(const std::string& note);
  void OnShowCoinPacks();
  void OnShowGemPacks();
  void OnShowChest();

  /// Whether the conversion tutorial runs now.
  bool TutorialRunning() const;

 private:
  void OnDialogCreated() override;
  /// The slot checks shared by both payments; false after a message.
  bool CanConvert();
  /// Fighter A has a fragment to give; false after the shortage message.
  bool HasFragmentOfA();
  /// After the payment's save made `owedId` durable: A loses its fragment, the counters move
  /// and the item-received dialog credits B's.
  void OnConvertSuccess(int owedId);
  void AdvanceTutorial();
  /// Opens the entry owed for B's fragment (unflushed: the payment's save follows).
  int OweFragment();

  engine::Handle<core::DataManager> subscribedTo_;
  engine::ListenerId itemChange_ = 0;
};

/// Registers the grid card, the slot and the dialog.
void registerConvert();

}  // namespace heroes
