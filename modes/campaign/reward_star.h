#pragma once
// The chapter star track on the world map (the panel "RewardStar" of SelectMapView): a row of
// cells that open as the chapter's stars reach each cell's need, each with a free gem reward and
// a premium one that the chapter's bought premium track lets the player take. The records are
// DataManager::rewardStar; the cells' needs and gems are the table ConfigStarReward.
//
// The premium track is a store product (chapter 0 has its own, the other chapters share one):
// it opens only on the purchase facade's verified answer, or, for a purchase the game stopped
// before granting, through the product registry at the next start, for the chapter the
// purchase was started from (kept under kPendingChapterKey).
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/localization/localize_mono.h"

namespace engine {
class Engine;
}

namespace modes {

class SelectMapView;

/// One cell. Template form (component "CellRewardStar"): "btnFree", "btnIAP", "rewardGem",
/// "rewardGemIap", "imgTick", "imgtickIap", "imgProcess", "sprProcesYelow", "sprProcesBlue",
/// "txtProcess", "imgLockButtonFree", "imgLockButtonIap", "txtMocStar", "objTargetFree",
/// "objTargetIap", "txtCelll".
class CellRewardStar : public engine::Component {
 public:
  static constexpr double kFillSeconds = 0.5;

  engine::Handle<engine::Button> btnFree, btnIAP;
  engine::Handle<engine::Text> rewardGem, rewardGemIap, txtProcess, txtMocStar, txtCelll;
  engine::Handle<engine::SceneObject> imgTick, imgtickIap, imgLockButtonFree, imgLockButtonIap, objTargetFree,
      objTargetIap;
  engine::Handle<engine::Image> imgProcess;
  std::string sprProcesYelow, sprProcesBlue;

  int _idItems = 0;
  int idmap = 0;
  bool isClaim = false, _isClaimIap = false, isUnlock = false;

  /// Draws the cell from its saved record and its table row, for a chapter with `stars` stars.
  void SetUp(int stars, int idmap, int id);
  /// The free reward's mark and highlight from the stored record.
  void ResetUI(int idmap, int id);
  /// The premium reward's mark and highlight from the stored record.
  void resetUIVip(int idmap, int id);
  /// The premium lock once the track is bought: only a closed cell keeps it.
  void ResetIap();
};

/// The panel. Template form (component "RewardStar"): "rewardStarSKU", "rewardStarUSD",
/// "rewardStarSKU2", "rewardStarUSD2", "CellReward" (the cells in track order), "map" (the world
/// map), "txtBuyIap", "btnBuyIap"; its own LocalizeMonoList binds the panel's texts. Cells' buttons call
/// OnClaimFree / OnCollect with their index, the buy button UnlockPorvil, the close button OnClose.
class RewardStar : public engine::Component {
 public:
  /// "COMPLETE", "Buy and get the premium to unlock more rewards", "Collect {0} stars to
  /// receive rewards" in English.
  static constexpr const char* kCompleteKey = "StarTrack.Complete";
  static constexpr const char* kOfferKey = "StarTrack.Offer";
  static constexpr const char* kCollectKey = "StarTrack.Collect";
  static constexpr const char* kFreeLocation = "TabGems_Free";
  /// The chapter whose premium track is being bought.
  static constexpr const char* kPendingChapterKey = "com.rewardstar.pending";

  std::string rewardStarSKU = "auraclash.startrack.first";
  std::string rewardStarUSD = "$1.99";
  std::string rewardStarSKU2 = "auraclash.startrack";
  std::string rewardStarUSD2 = "$2.99";
  std::vector<engine::Handle<CellRewardStar>> CellReward;
  engine::Handle<SelectMapView> map;
  engine::Handle<engine::Text> txtBuyIap;
  engine::Handle<engine::Button> btnBuyIap;

  int intStar = 0;
  int idMap = 0;

  /// Its texts localized (and kept so while shown), then SetUp.
  void onEnabled() override;
  void onDisabled() override;
  void SetUp();
  void OnClaimFree(int id);
  void OnCollect(int id);
  /// Buys the chapter's premium track.
  void UnlockPorvil();
  void OnBuyComplete(bool success);
  void LoadCellStar(int, int) {}
  void OnClose();

  /// The product of a chapter's premium track.
  std::string ProductOf(int chapter) const { return chapter == 0 ? rewardStarSKU : rewardStarSKU2; }
  /// The store's price of the chapter's product, else its fallback text.
  std::string PriceOf(int chapter) const;

  /// Opens the premium track of the chapter and saves; false when there is no such chapter.
  static bool UnlockPremium(int chapter);
  /// The grant of a product bought before a stop: the pending chapter when it belongs to the
  /// product, else the first chapter of the product whose track is not bought.
  static bool GrantAfterRestart(engine::Engine& engine, bool firstChapterProduct);

 private:
  void ShowBuyButton();
  void Localize();
  shell::LocalizeSubscription languageChanged_;
};

/// Registers the panel, its cells and the two products' grants.
void registerRewardStar(engine::Engine& engine);

}  // namespace modes
