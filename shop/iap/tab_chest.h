#pragma once
// The chest panel of the shop (panel CHEST 3): the common chest (TabChestCommon) and the epic
// chest (TabChestEpic). A chest opens for free when its profile timer has run out (the common one
// after a rewarded video, once a day; the epic one directly, every three days), with one key of
// its kind, or for gems (common 100, epic 400, ten epic chests 3600). Opening fills a reveal
// record with the chest's cards and opens the card-reveal dialog (DialogIndex::PopupShowReward),
// which credits them one by one.
//
// The cards are paid for before the reveal opens, so they stand in the owed-rewards record from
// the payment's own save on (the key or gem spend, the restarted timer): a kill between the
// payment and the last card is credited at the next start. Without a reveal to open, the cards
// are credited at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

namespace engine {
class Text;
class UiSkeleton;
}  // namespace engine

namespace core {
class DataManager;
}

namespace shell {
class TutorialView1;
}  // namespace shell

namespace heroes {
class RewardParams;
}

namespace shop {

class PopupIAP;

/// What both chests share. Template properties (registered for both): "iapView", "txtTimeSchedule",
/// "objFree", "objNokey", "objHasKey", "txtKey", "txtKey2", "skeletonGraphic" (the chest),
/// "animationReferenceAsset" (four animations: 1 idle with something to open, 2 idle locked,
/// 3 open, 4 appear).
class TabChest : public engine::Component {
 public:
  PopupIAP* iapView = nullptr;
  engine::Text* txtTimeSchedule = nullptr;
  engine::SceneObject* objFree = nullptr;
  engine::SceneObject* objNokey = nullptr;
  engine::SceneObject* objHasKey = nullptr;
  engine::Text* txtKey = nullptr;
  engine::Text* txtKey2 = nullptr;
  engine::UiSkeleton* skeletonGraphic = nullptr;
  std::vector<std::string> animationReferenceAsset;

  /// Shows the key state while the free timer counts down; nothing while the chest is free.
  void OnRefressItem();
  virtual void OnShowFree() = 0;
  void OnShowHasKey();
  void OnShowNokey();

  void OnOpenKey();

  void onEnabled() override;
  void onDisabled() override;
  void onDestroyed() override;

 protected:
  /// The chest's kind, its prices and texts.
  virtual bool epic() const = 0;
  virtual bool freeCounting() const = 0;
  virtual int keys() const = 0;
  virtual void spendKey() = 0;
  virtual const char* location() const = 0;
  virtual void afterKeyOpening() {}
  virtual void onShown() {}

  /// Fills the cards of one opening and records them as owed: call just before the payment.
  std::shared_ptr<heroes::RewardParams> Prepare(bool tenChests);
  /// The opening step after the payment: missions, the open animation, the reveal.
  void OnOpenReward(const std::shared_ptr<heroes::RewardParams>& cards, bool tenChests);
  /// Gems: enough opens (spent, with its analytics), too few go to the gems panel.
  void OpenForGems(int price, const char* where, const char* count, bool tenChests);
  /// The idle loop after the current animation: 1 with something to open, else 2.
  void QueueIdle();
  std::string animation(int number) const;
  /// The shop's panels, when known.
  void GoTo(int panel);
  engine::Routine IEShow();

  engine::RoutineHandle show_;

 private:
  void Unsubscribe();
  engine::Handle<core::DataManager> itemSource_;
  engine::ListenerId itemListener_ = 0;
};

/// Template ("TabChestCommon"): TabChest's, "objFreeNokey", "objFreeHaskey", "txtFreeKey",
/// "tutorialChestCommon".
class TabChestCommon : public TabChest {
 public:
  static constexpr int kGemPrice = 100;
  static constexpr const char* kVideoLocation = "TabChestCommon";

  engine::SceneObject* objFreeNokey = nullptr;
  engine::SceneObject* objFreeHaskey = nullptr;
  engine::Text* txtFreeKey = nullptr;
  shell::TutorialView1* tutorialChestCommon = nullptr;

  void OnShowFree() override;
  void OnOpenFree();
  void OnOpenGem();
  /// The rewarded video's answer.
  void OnVideoAnswer(bool earned);
  void onUpdate() override;
  std::string typeName() const override { return "TabChestCommon"; }

 protected:
  bool epic() const override { return false; }
  bool freeCounting() const override;
  int keys() const override;
  void spendKey() override;
  const char* location() const override { return "TabChestCommon"; }
  void onShown() override;

 private:
  void OpenFree(bool coachMark);
};

/// Template ("TabChestEpic"): TabChest's, "txtKeyFree2", "tutorialKey", "txtOpen1", "txtOpen2".
class TabChestEpic : public TabChest {
 public:
  static constexpr int kGemPrice = 400;
  static constexpr int kTenGemPrice = 3600;

  engine::Text* txtKeyFree2 = nullptr;
  shell::TutorialView1* tutorialKey = nullptr;
  engine::Text* txtOpen1 = nullptr;
  engine::Text* txtOpen2 = nullptr;

  void OnShowFree() override;
  void OnOpenFree();
  void OnOpenGem();
  void OnOpenGemx10();
  void onUpdate() override;
  std::string typeName() const override { return "TabChestEpic"; }

 protected:
  bool epic() const override { return true; }
  bool freeCounting() const override;
  int keys() const override;
  void spendKey() override;
  const char* location() const override { return "TabChestEpic"; }
  void afterKeyOpening() override;
};

void registerChestTabs(engine::Engine& engine);

}  // namespace shop
