#pragma once
// The fighter shop (ViewIndex::ShopView, template "ShopView"): the whole roster in a snapping
// carousel of cards, the selected fighter's panels, the three team slots P1..P3, and the buttons
// that unlock, upgrade, rank up and try a fighter (shop_actions.cpp).
//
// The selected fighter is always the carousel's current index; card i shows fighter i. The cards
// are built from "shopItemTemplate" under the carousel's content, one per hero row, the first
// time the screen is set up.
//
// Template (component "ShopView", references are paths below the screen's root):
//   layout         "tfButtonBack", "tfInfor", "tfHeroSelect" (RectTransforms)
//   fragment bar   "obj_fragment", "txt_fragment", "img_progressFragment", "sprite_progress"
//   unlock         "btnBuy" + "txtGemUnlock", "btnBuyFragment" + "txtButtonUnlockFragment" +
//                  "imgButtonUnlockFragment" ("sprite_unlock_default", "sprite_unlock_highlight"),
//                  "btnUnlockTicket" + "txtTicketUnlock", "btnUnlockAds", "btnUnlockIAP" +
//                  "txtUnlockIAP"
//   progress       "btnUpgrade" + "txtCostUpgrade" + "imgUpgradeCurrency" ("iconCurrencys"
//                  [coins, other]), "btnRankup", "objRankUp", "objRankUpVideo",
//                  "txtStoneRankUp", "imgStoneProgress"
//   team           "objButtonSelect", "btnSelect", "txtBtnSelect", "selectHeroShops" (three
//                  SelectHeroShop), "rtfP1".."rtfP3" (the markers)
//   other          "btnTrial", "txtName", "inforHero", "heroUI", "stats", "fxUpgrade"
//                  (UiSkeleton with "uprank", "update", "end"), "objBlackPanel", "magnetic"
//                  (SnapCarousel), "tutorialView", "shopItemTemplate", "cardSpacing"
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/tables/currency_type.h"
#include "engine/anim/skeleton.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_lists.h"
#include "engine/ui/selectable.h"
#include "shell/help/coach_marks.h"
#include "shell/ui/view.h"

namespace core {
class DataManager;
}

namespace engine {
class Engine;
}

namespace heroes {

class HeroUIManager;
class InforHero;
class ShopItem;
class UnlockStats;

/// One team slot's selector (component "SelectHeroShop": "id" 1..3, "tfSelect", "objSelected",
/// "btnSelect").
class SelectHeroShop : public engine::Component {
 public:
  /// The slot number, the template's "id" (a component's id() names its object identity).
  int slot = 1;
  engine::Handle<engine::SceneObject> tfSelect, objSelected;
  engine::Handle<engine::Button> btnSelect;

  /// Replaces the button's listeners with one calling onButton(this selector).
  void Init(std::function<void(SelectHeroShop&)> onButton);
  /// Shown, 1.2 times larger and marked when selected, plain otherwise.
  void Show(bool isSelected);
  void Off();
  std::string typeName() const override { return "SelectHeroShop"; }
};

class ShopView : public shell::View {
 public:
  static constexpr const char* kProductPrefix = "unlock_hero_";
  static constexpr const char* kVideoPrefix = "unlock_herro_";
  static constexpr const char* kDefaultPrice = "4.99$";
  /// Where the team markers sit on a card.
  static constexpr engine::Vec2 kMarkerPosition{65, 40};

  // --- template ---------------------------------------------------------------------------
  engine::Handle<engine::RectTransform> tfButtonBack, tfInfor, tfHeroSelect;
  engine::Handle<engine::SceneObject> obj_fragment;
  engine::Handle<engine::Text> txt_fragment;
  engine::Handle<engine::Image> img_progressFragment;
  std::vector<std::string> sprite_progress;
  engine::Handle<engine::Button> btnBuy, btnBuyFragment, btnUnlockTicket, btnUnlockAds, btnUnlockIAP;
  engine::Handle<engine::Text> txtGemUnlock, txtButtonUnlockFragment, txtTicketUnlock, txtUnlockIAP;
  engine::Handle<engine::Image> imgButtonUnlockFragment;
  std::string sprite_unlock_default, sprite_unlock_highlight;
  engine::Handle<engine::Button> btnUpgrade, btnRankup;
  engine::Handle<engine::Text> txtCostUpgrade;
  engine::Handle<engine::Image> imgUpgradeCurrency;
  std::vector<std::string> iconCurrencys;
  engine::Handle<engine::SceneObject> objRankUp, objRankUpVideo;
  engine::Handle<engine::Text> txtStoneRankUp;
  engine::Handle<engine::Image> imgStoneProgress;
  engine::Handle<engine::SceneObject> objButtonSelect;
  engine::Handle<engine::Button> btnSelect;
  engine::Handle<engine::Text> txtBtnSelect;
  std::vector<engine::Handle<SelectHeroShop>> selectHeroShops;
  engine::Handle<engine::RectTransform> rtfP1, rtfP2, rtfP3;
  engine::Handle<engine::Button> btnTrial;
  engine::Handle<engine::Text> txtName;
  engine::Handle<InforHero> inforHero;
  engine::Handle<HeroUIManager> heroUI;
  engine::Handle<UnlockStats> stats;
  engine::Handle<engine::UiSkeleton> fxUpgrade;
  engine::Handle<engine::SceneObject> objBlackPanel;
  engine::Handle<engine::SnapCarousel> magnetic;
  std::vector<engine::Handle<ShopItem>> shopItems;
  engine::Handle<shell::TutorialView1> tutorialView;
  std::string shopItemTemplate = "ui/Shop/ShopItem";
  float cardSpacing = 140;

  // --- state --------------------------------------------------------------------------------
  std::string sku_hero = kProductPrefix;
  /// A refresh after scrolling is pending.
  bool isScrolling = false;
  /// The team slot being edited: 1, 2 or 3.
  int currentP = 1;

  // --- the screen framework's calls ---------------------------------------------------------
  void Setup(std::shared_ptr<core::ViewParams> params) override;
  void WalkedIn() override;
  /// Redraws the cards and the selected fighter.
  void Refresh() override;
  void WalkedOut() override;
  void OnBack() override;

  // --- handlers -----------------------------------------------------------------------------
  void OnSelectItem(engine::SceneObject* card);
  void OnButtonSelect();
  void OnButtonSelectHero(SelectHeroShop& selector);
  void OnShowInfoRank();
  void OnSelectHero();
  void OnShowPopupConvert() {}
  void OnIAP();

  // --- the actions (shop_actions.cpp) ---------------------------------------------------------
  void UnlocFighter(core::CurrencyType currencyType);
  void OnUpgradeHero();
  void OnRankup();
  void OnTrial();
  void OnCheckFeature();

  // --- internal -------------------------------------------------------------------------------
  /// The fighter for an empty choice: a random unlocked fighter outside the other two slots,
  /// else a locked one of ADS, GEM, TICKET_SPIN in turn, else 0.
  int FindHeroId();
  void InitShopItem(int heroId);
  void CheckButtonSelect();
  void CheckSlotPlayer();
  void OnShowUpgradeCurrency(core::CurrencyType currency);
  void OnShowSlotIcon() {}
  /// The selected card's fighter, -1 while there is none.
  int SelectedHero() const;

  void onCreated() override;
  void onStarted() override;
  void onUpdate() override;
  void onDestroyed() override;
  std::string typeName() const override { return "ShopView"; }

 private:
  engine::Routine IERefreshAfterScroll();
  void OnRefreshItem() { Refresh(); }
  void WireButtons();
  void BuildCards();
  void StartTutorialIfDue();
  /// The shared tail of every unlock: sound, unlock and save, redraw, effect, daily mission,
  /// and (unless a video paid) the achievement.
  void CommonUnlock(int i, bool countAchievement);
  /// The video and purchase unlocks also block input until the effect's "end".
  void PaidUnlockEffect(int i, bool countAchievement);
  void PlayFx(const std::string& animation);
  void ShowOption(const std::string& msg, const std::string& option, std::function<void()> action);
  void SwitchWithCurtain(core::ViewIndex view);

  engine::ListenerId selectionListener_ = 0;
  engine::Handle<engine::SnapCarousel> listeningTo_;
  engine::ListenerId itemListener_ = 0;
  engine::Handle<core::DataManager> itemSource_;
  engine::ListenerId fxEventListener_ = 0, fxCompleteListener_ = 0;
  engine::Handle<engine::UiSkeleton> fxListeningTo_;
  const engine::AnimationState* fxState_ = nullptr;
};

/// "unlock_hero_" followed by a fighter id in plain decimal digits (no sign, space, suffix or
/// leading zero), whatever the hero table holds.
bool IsUnlockProductName(const std::string& productId);
/// The fighter id of a product "unlock_hero_" + id that names a row of the hero table; -1 for
/// anything else.
int ParseUnlockProduct(const std::string& productId);
/// Grants a bought fighter unlock by its product id alone: unlocked, saved, counted in the daily
/// mission and the achievement. False for a product that names no fighter.
bool GrantUnlockProduct(const std::string& productId);

/// The game's product list, whose "unlock_hero_" products sell fighters.
inline constexpr const char* kProductListAsset = "services/InAppProducts";
/// Registers the grant of every fighter the product list sells with the product registry, so a
/// purchase the game stopped before granting is granted at the next start, by its id alone.
void RegisterUnlockProducts(engine::Engine& engine);

void registerShopView();

}  // namespace heroes
