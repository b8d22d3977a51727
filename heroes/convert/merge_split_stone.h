#pragma once
// The soul-stone panel of the conversion dialog's Merge and Split tabs: two stones of a tier
// merge into one of the next tier, one stone splits into two of the tier below, each for
// baseGem + 10 x the tier given up in gems. Tiers 0..6 carry the rank names C … SSS. The new
// stones are owed from the gems' save on and credited by the item-received dialog.
//
// Templates: "ItemStone" on each tile ("ID", "imgAvatar", "imgBackground", "txtValue",
// "objSelect", "spriteReset", "txtName", "imgStar"; its button calls OnClickButton);
// "MergeSplitStone" on the panel ("itemStones", "groupObjects", "mergeItems", "mergeItemTarget",
// "txtGemMerge", "txtDescMerge", "imgMergeState", "splitItem", "splitItemsTarget",
// "txtGemSplit", "txtDescSplit", "imgSplitState", "baseGem"; its buttons call OnMerge, OnSplit).
// The state images stand for the panel's "off" and "update" looks: grey while nothing can be
// done, lit once a tier is chosen.
#include <string>
#include <vector>

#include "core/tables/table_records.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/ui/graphic.h"

namespace core {
class DataManager;
}

namespace heroes {

class ItemStone : public engine::Component {
 public:
  int ID = -1;  ///< tier; -1 an empty slot
  engine::Handle<engine::Image> imgAvatar, imgBackground, imgStar;
  engine::Handle<engine::Text> txtValue, txtName;
  engine::Handle<engine::SceneObject> objSelect;
  std::string spriteReset;

  /// An inventory tile: the stones held of its tier.
  void OnShow();
  /// An operation slot: tier id with the value shown.
  void OnShow(int id, int value);
  void OnReset();
  void OnSelectedCard(bool on);
  void OnClickButton();
  std::string typeName() const override { return "ItemStone"; }
};

class MergeSplitStone : public engine::Component {
 public:
  static constexpr int kTopTier = 6;
  static constexpr int kMergeMission = static_cast<int>(core::ConfigDailyMissionRecord::TypeMission::MERGE);
  static constexpr int kSplitMission = static_cast<int>(core::ConfigDailyMissionRecord::TypeMission::SPLIT);
  /// Raised by a tapped inventory tile with its tier; only enabled panels listen.
  static inline engine::Event<int> OnSelected;

  std::vector<engine::Handle<ItemStone>> itemStones;
  std::vector<engine::Handle<engine::SceneObject>> groupObjects;  ///< [0] merge view, [1] split view
  std::vector<engine::Handle<ItemStone>> mergeItems;
  engine::Handle<ItemStone> mergeItemTarget;
  engine::Handle<engine::Text> txtGemMerge, txtDescMerge;
  engine::Handle<engine::Image> imgMergeState;
  engine::Handle<ItemStone> splitItem;
  std::vector<engine::Handle<ItemStone>> splitItemsTarget;
  engine::Handle<engine::Text> txtGemSplit, txtDescSplit;
  engine::Handle<engine::Image> imgSplitState;
  int baseGem = 30;

  bool isMerge = true;

  /// The gems an operation on stones of that tier costs.
  int Price(int tier) const { return baseGem + 10 * tier; }
  /// The name of a tier: the localized "Other.Soul" and the rank C … SSS.
  static std::string StoneName(engine::Engine& engine, int tier);

  void OnRefreshStone();
  void OnShow(bool merge);
  void OnSelectStone(int id);
  void OnMerge();
  void OnSplit();
  void OnShowDialog(const std::string& note);

  void onEnabled() override;
  void onDisabled() override;
  std::string typeName() const override { return "MergeSplitStone"; }

 private:
  /// Merges or splits the stones in the slots, or says why not.
  void Operate(bool merge);
  void EmptySlots();
  void PlayState(bool merge, bool update);
  /// What is left after the dialog of an operation on tier `tier` closes: the tier chosen
  /// again while the operation can repeat, else the slots emptied.
  void AfterOperation(bool merge, int tier);

  engine::Handle<core::DataManager> subscribedTo_;
  engine::ListenerId itemChange_ = 0;
  engine::ListenerId selected_ = 0;
};

void registerStones();

}  // namespace heroes
