#pragma once
// The packs panel of the shop (panel PACKS 0): the supply pack (four levels, each bought once, in
// order: "OnBuyPackGem" is the level on sale, 4 = sold out), one key pack per campaign chapter
// (listed once the player has reached the chapter, until bought; browsed with two arrows) and the
// remove-ads offer, handed to its own dialog. A bought pack opens the pack dialog with its
// contents (shop_products.h decides them from the product id).
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"
#include "shop/packs/buy_pack_dialog.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace shop {

/// Template ("TabPacks"): "btnPackGem", "txtCostPackGem", "txtTitlePackGem",
/// "txtGemValuePackGem", "txtCoinValuePackGem", "imgBlockPackGem", "btnPrePackGem",
/// "btnNextPackGem"; "btnPackKey", "txtCostPackKey", "txtTileChappter" (one each per chapter; the
/// number of price texts is the number of chapter packs), "txtChapterContent" (epic keys, coins,
/// gems, revivals of the chapter shown), "objChapterBody", "objNoChapterPack", "btnLeft", "btnRight";
/// "btnPackRemoveAds", "txtCostPackRemoveAds", "imgBlockPackRemoveAds". Products and default prices are the
/// catalogue's.
class TabPacks : public engine::Component {
 public:
  static constexpr const char* kSupplyKey = "OnBuyPackGem";
  static constexpr int kTopSupplyLevel = 3;

  engine::Button* btnPackGem = nullptr;
  engine::Text* txtCostPackGem = nullptr;
  engine::Text* txtTitlePackGem = nullptr;
  engine::Text* txtGemValuePackGem = nullptr;
  engine::Text* txtCoinValuePackGem = nullptr;
  engine::SceneObject* imgBlockPackGem = nullptr;
  engine::SceneObject* btnPrePackGem = nullptr;
  engine::SceneObject* btnNextPackGem = nullptr;
  std::vector<engine::Button*> btnPackKey;
  std::vector<engine::Text*> txtCostPackKey;
  std::vector<engine::Text*> txtTileChappter;
  std::vector<engine::Text*> txtChapterContent;
  /// The chapter card's contents, and the note shown instead once every chapter pack is bought.
  engine::SceneObject* objChapterBody = nullptr;
  engine::SceneObject* objNoChapterPack = nullptr;
  engine::Button* btnLeft = nullptr;
  engine::Button* btnRight = nullptr;
  engine::Button* btnPackRemoveAds = nullptr;
  engine::Text* txtCostPackRemoveAds = nullptr;
  engine::SceneObject* imgBlockPackRemoveAds = nullptr;

  BuyPackDialogParams _paramsPackGem;
  int _idPackGemNormal = 0;
  int chapter_current = -1;
  std::vector<int> ListIDPackChapterAvailable;

  int _idPackGem() const { return _idPackGemNormal; }
  /// The supply level's product id, the level clamped to the list.
  std::string sku_PackGem() const;

  void OnInitChapterPack();
  void OnGetChapterCurrent();
  void OnGotoChapter(int chapter);
  void OnNextPackChapter();
  void OnPrevPackChapter();
  void OnShowPackGem();
  void OnSetBlock();
  void OnBuyPackGem();
  /// Buys the key pack of a chapter on sale (another chapter buys nothing).
  void OnBuyPackKey(int chapter);
  void OnBuyPackRemoveAds();

  void onEnabled() override;
  std::string typeName() const override { return "TabPacks"; }

 private:
  void HideChapterBrowser();
  void OnChapterBought(int chapter);
};

void registerPackTab(engine::Engine& engine);

}  // namespace shop
