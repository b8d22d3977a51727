#pragma once
// The sale offers: the starter pack ("StarterPack"), the combo offer with its eleven pages
// ("PackCombo"), the fighter-14 offer ("PackBragoG5"), the chapter key pack ("PopupPackChap1") and
// the supply pack ("PopupPackMoney"). Each shows the store's price of its product (and a crossed
// reference price), buys it through shop_products.h, and on the verified answer shows what the
// purchase gave: fighters in the unlock celebration one after another, everything else in the
// pack dialog. Products and contents are the catalogue's (shop_offers.h).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace shop {

struct ProductGrant;
class OfferContents;

/// The price labels every offer shares: the store's price of its product, and its crossed
/// reference price.
struct OfferPrices {
  engine::Text* txtSku1 = nullptr;
  engine::Text* textSku2 = nullptr;
};

/// Template ("PopupStarterPack" on "StarterPack"): "btnBuy", "txtSku1", "textSku2", "contents"
/// (what it gives).
class PopupStarterPack : public shell::BaseDialog {
 public:
  engine::Button* btnBuy = nullptr;
  OfferPrices prices;
  OfferContents* contents = nullptr;
  /// The fighters the pack unlocks (the catalogue's).
  std::vector<int> idItem;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void WalkIn() override;
  void OnBuy();
  void OnBack();
};

class PopupCombo;

/// One page of the combo offer. Template ("PopupPackCombo"): "id" (the page, 0..10), "btnBuy",
/// "txtSku1", "textSku2", "popupCombo", "objFake", "contents" (what the page gives).
class PopupPackCombo : public engine::Component {
 public:
  int id = 0;
  engine::Button* btnBuy = nullptr;
  OfferPrices prices;
  PopupCombo* popupCombo = nullptr;
  engine::SceneObject* objFake = nullptr;
  OfferContents* contents = nullptr;
  bool isShow = false;

  /// The catalogue says this is the starter-pack page.
  bool isStarterPack() const;
  void OnShow();
  void OnHide();
  void OnBuy();
  void onStarted() override;
  std::string typeName() const override { return "PopupPackCombo"; }
};

/// Template ("PopupCombo" on "PackCombo"): "popups" (the pages, ids 0..10 in order), "rectLect",
/// "rectRight" (the arrows), "objNext", "objPrev".
class PopupCombo : public shell::BaseDialog {
 public:
  static constexpr const char* kCounterKey = "counter.combopack";

  std::vector<PopupPackCombo*> popups;
  engine::RectTransform* rectLect = nullptr;
  engine::RectTransform* rectRight = nullptr;
  engine::SceneObject* objNext = nullptr;
  engine::SceneObject* objPrev = nullptr;

  std::vector<int> listIDPack;
  int idCurrent = 0;
  int idFlag = 0;
  int idPack = -1;
  /// Runs after a page's grant has finished: the listing again.
  std::function<void()> OnPurchased;

  /// With no page left the offer switches itself off (closing only itself).
  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  /// Lists the pages still on sale and shows the one at idFlag; false when none is left.
  bool Listing();
  void OnNext();
  void OnPrev();
  void OnBack();
  /// A page was bought and its grant shown: the listing again, and with no page left the offer
  /// closes (only the offer, and only while it is open).
  void AfterPurchase();

 private:
  void ShowAt(int position);
  void RefreshArrows();
};

/// Template ("PopupComboBragoG5" on "PackBragoG5"): "objLocked", "objUnlocked", "btnBuy",
/// "txtSku1", "textSku2", "contents".
class PopupComboBragoG5 : public shell::BaseDialog {
 public:
  engine::SceneObject* objLocked = nullptr;
  engine::SceneObject* objUnlocked = nullptr;
  engine::Button* btnBuy = nullptr;
  OfferPrices prices;
  OfferContents* contents = nullptr;
  bool isUnlocked = false;
  int IDHero = 14;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void WalkIn() override;
  void OnBuy();
  void OnBack();
};

/// Template ("PopupPackChap1"): "objChapter" (art per chapter), "btnBuy", "txtCost",
/// "txtCostOriginPackKey", "txtTitle", "contents".
class PopupPackChap1 : public shell::BaseDialog {
 public:
  std::vector<engine::SceneObject*> objChapter;
  engine::Button* btnBuy = nullptr;
  engine::Text* txtCost = nullptr;
  engine::Text* txtCostOriginPackKey = nullptr;
  engine::Text* txtTitle = nullptr;
  OfferContents* contents = nullptr;
  int chapter = 0;

  /// The chapter from a PopupPackChapterParams (bounded to the chapter packs), else the last one.
  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void OnBuy();
  void OnBack();
};

/// Template ("PopupPackMoney"): "btnPackGem", "txtCostPackGem", "txtGemPackGem", "txtCoinPackGem",
/// "txtTitlePackGem", "contents".
class PopupPackMoney : public shell::BaseDialog {
 public:
  static constexpr const char* kCounterKey = "counter.money";

  engine::Button* btnPackGem = nullptr;
  engine::Text* txtCostPackGem = nullptr;
  engine::Text* txtGemPackGem = nullptr;
  engine::Text* txtCoinPackGem = nullptr;
  engine::Text* txtTitlePackGem = nullptr;
  OfferContents* contents = nullptr;
  int _idPackGem = 0;

  /// The supply level's product, the level clamped to the list.
  std::string sku_PackGem() const;
  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  /// The buy button: it buys the supply pack (the name is the system's).
  void OnBuyPackRemoveAds();
  void OnBack();
};

/// Closes an offer as its back button does, only while it is open and on top.
void CloseOffer(shell::BaseDialog* offer);

void registerSaleOffers(engine::Engine& engine);

}  // namespace shop
