#pragma once
// The pack dialog (DialogIndex::PopupBuyPacks, template "BuyPackDialog"): every bought pack ends
// here. The seller fills a BuyPackDialogParams with one of its content builders (the one place the
// packs' fixed contents live), the dialog shows one animated slot per item, in rows of four, and
// grants the list half a second after walking in: coins, gems and spin tickets fly into their
// counters (at most ten pieces each), the rest is credited at once.
//
// What it grants stands in the owed-rewards record (shell/rewards/owed_rewards.h) from the
// payment on: the seller writes the entry in its payment's save and passes `owedId`, each item
// leaves the record as it is credited, a close before the grant credits the rest, and a stop in
// between is credited at the next start. Opened without an entry (nothing paid), the dialog
// records the list itself first.
//
// BuyPackDialog::TypeItem is not the item-received dialog's TypeItem nor the reveal's card kind:
// convert by name (PackPieceKind), never by number.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class Image;
class Text;
class UiSkeleton;
}  // namespace engine

namespace shop {

class BuyPackDialog;

class BuyPackDialogParams : public shell::DialogParams {
 public:
  static constexpr int kMaxItems = 6;

  struct PackData {
    int item = 0;  ///< a BuyPackDialog::TypeItem
    int value = 0;
    int id = 0;  ///< stone tier (STONE) or fighter (HERO); 0 otherwise
    /// Its piece in the owed entry, -1 when it has none (the ad removal, granted with the purchase).
    int owedPiece = -1;
  };

  std::vector<PackData> listData;
  std::string location;
  /// The owed-rewards entry holding the list's pieces; 0: the dialog records the list itself.
  int owedId = 0;

  // --- content builders: each stores the location and starts a new list ----------------------
  /// EPIC_KEY, COIN, GEM, FREE_REVIVAL of the chapter's key pack (chapter 4 and above: the top pack).
  void OnGetPackKey(const std::string& location, int chapter);
  /// GEM, COIN of the supply level (3 and above: the top pack).
  void OnGetPackGem(const std::string& location, int idPack);
  /// GEM 500, COIN 30000, 10 fragments each of fighters 0, 5 and 10, COMMON_KEY 1.
  void OnGetStarterPack(const std::string& location);
  /// TICKET_SPIN 10, STONE 100 of tier 5, GEM 8000.
  void OnGetPack10(const std::string& location);
  /// GEM 1000 (with isHasGem), REMOVE_ADS 1.
  void OnGetPackRemoveAds(const std::string& location, bool isHasGem);
  /// 10 fragments of fighter 14, COIN 50000.
  void OnPackBragoG5Fragment(const std::string& location);
  /// GEM and COIN, each only when above 0.
  void OnGetValue(const std::string& location, int gem, int coin);
  /// STONE values[i] of tier ids[i], for each value above 0.
  void OnGetValueScroll(const std::string& location, const std::vector<int>& ids,
                        const std::vector<int>& values);

  /// The owed-record pieces of the list, in order (the ad removal has none).
  std::vector<shell::OwedRewards::Piece> Pieces() const;
  /// Numbers each item's owedPiece after `first` pieces already on the entry (a chain's fighters).
  void NumberPieces(int first = 0);

 private:
  void Start(const std::string& location);
  void Add(int item, int value, int id = 0);
};

/// The owed-record kind of a pack item, none for REMOVE_ADS and unknown kinds.
std::optional<shell::OwedRewards::Kind> PackPieceKind(int item);

/// Template ("BuyPackDialog", with BaseDialog's properties): "objList2" (the second row),
/// "slots" (slot roots, in order), "skeletons" (UiSkeleton per slot), "imgIcon", "imgManhghep"
/// (the fragment marker), "txtValue", "txtName" (a fighter's name, HERO only) per slot, and per
/// TypeItem "sprites_icon" (index 6 also serves TICKET_SPIN), "skinsRank" and "anims";
/// "spriteHeroFallback" (shown while a fighter has no portrait art), "btnCollect".
class BuyPackDialog : public shell::BaseDialog {
 public:
  enum class TypeItem : int {
    COIN = 0,
    GEM = 1,
    COMMON_KEY = 2,
    EPIC_KEY = 3,
    REMOVE_ADS = 4,
    FREE_REVIVAL = 5,
    STONE = 6,
    HERO = 7,
    TICKET_SPIN = 8
  };
  static constexpr double kGrantDelaySeconds = 0.5;
  static constexpr int kRowLength = 4;
  /// Pixels between the centres of two slots of a row.
  static constexpr float kSlotSpacing = 200;
  static constexpr const char* kDefaultLocation = "BuyPackDialog";

  engine::SceneObject* objList2 = nullptr;
  std::vector<engine::SceneObject*> slots;
  std::vector<engine::UiSkeleton*> skeletons;
  std::vector<engine::Image*> imgIcon;
  std::vector<engine::Image*> imgManhghep;
  std::vector<engine::Text*> txtValue;
  std::vector<engine::Text*> txtName;
  std::vector<std::string> sprites_icon;
  std::vector<std::string> skinsRank;
  std::vector<std::string> anims;
  std::string spriteHeroFallback;

  std::vector<BuyPackDialogParams::PackData> listData;
  std::string location = kDefaultLocation;

  /// Without a BuyPackDialogParams the dialog switches itself off (closing only itself).
  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  /// The grant, once per opening, kGrantDelaySeconds after the first walk-in.
  void WalkIn() override;
  /// What is still owed of this opening is credited now.
  void WalkOut() override;
  void OnGetReward();
  void OnCollect();

  int owedId() const { return owedId_; }

 private:
  engine::Routine IEGrant();
  void FillSlot(size_t slot, const BuyPackDialogParams::PackData& data);
  engine::RoutineHandle grant_;
  int owedId_ = 0;
  bool hasList_ = false;
  bool grantStarted_ = false;
};

void registerBuyPackDialog(engine::Engine& engine);

}  // namespace shop
