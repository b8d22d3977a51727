#pragma once
// The daily fragment shop: six single fighter fragments a day, drawn by the data manager at the
// daily reset (tiles 0, 3, 4, 5 for a rewarded video, 1 and 2 for the fighter's rank x 25 gems),
// each taken once; the whole set can be redrawn early for priceReset gems. ModuleShop is the
// fragment panel of the shop dialog, a template of its own ("ui/Shop/ModuleShop") that the
// dialog's fragment tab hosts; iconShop is one offer tile, made from the tile template.
//
// A taken fragment is owed from the payment on (the gems' save, or the save of the offer marked
// taken after the video) and credited by the item-received dialog.
//
// Templates: "iconShop" on the tile ("img_fighter", "imgBackground", "imgRank", "txtName",
// "txtPrice", "sprIconBuy", "sprBgBuy", "sprDoneBuy", "imgIconBuy", "bgBuyl", "BtnBuy",
// "imgBg", "img_progressFragment", "txt_progress", "sprite_progress", "objArrUpgrade", "soudOut",
// "bgCell", "sprSoudOut", "typeAds", "description"); "ModuleShop" on the panel ("tileTemplate",
// "constent", "txtTimerReset", "btnReset", "priceReset", "description").
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/data/side_records.h"
#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/ui/base_dialog.h"

namespace heroes {

class iconShop : public engine::Component {
 public:
  static constexpr const char* kVideoLocation = "ShopFragment";
  /// Where the fragments of the shop are credited.
  static constexpr const char* kRewardLocation = "PopupConvert";
  static constexpr int kVideo = 0;
  static constexpr int kGems = 2;

  engine::Handle<engine::Image> img_fighter, imgBackground, imgRank, imgIconBuy, bgBuyl, imgBg,
      img_progressFragment, bgCell;
  engine::Handle<engine::Text> txtName, txtPrice, txt_progress;
  std::vector<std::string> sprIconBuy, sprBgBuy, sprite_progress, sprSoudOut;
  std::string sprDoneBuy;
  engine::Handle<engine::Button> BtnBuy;
  engine::Handle<engine::SceneObject> objArrUpgrade, soudOut, typeAds;
  /// The spend's location.
  std::string description = "ShopFragment";

  int shopId = 0;
  int _index = 0;  ///< the fighter
  int setcell = kVideo;
  int priceDiamo = 0;
  std::function<void(int)> onBuy;

  void OnShow(int shopId, const core::ShopFragmentNote& fragmentNote, std::function<void(int)> onBuy,
              int SetCell);
  void Setupshop(int index);
  void OnClaim();
  /// The rewarded video's answer.
  void OnVideoAnswer(bool earned);

  void onEnabled() override;
  std::string typeName() const override { return "iconShop"; }

 private:
  /// Marks the offer taken, then opens the item-received dialog for the entry owed.
  void Deliver(int owedId);
  bool taken_ = false;
};

class ModuleShop : public shell::BaseDialog {
 public:
  static constexpr int totalNote = 6;
  static constexpr const char* kTemplate = "ui/Shop/ModuleShop";

  std::string tileTemplate = "ui/Shop/IconShop";
  engine::Handle<engine::SceneObject> constent;
  engine::Handle<engine::Text> txtTimerReset;
  engine::Handle<engine::Button> btnReset;
  int priceReset = 100;
  /// The redraw's spend location.
  std::string description = "ModuleShop";
  std::vector<engine::Handle<iconShop>> shopItems;

  void ShowIconShop();
  void OnBuy(int shopId);
  void OnResetShop();
  /// True while offer 0 (a video offer) is not taken: the shop dialog's fragment tab shows its dot.
  bool checkNote() const { return HasOpenFirstOffer(); }
  static bool HasOpenFirstOffer();
  /// The payment kind of tile i.
  static int PaymentOf(int tile);
  void OnBack();
  void WalkIn() override { BaseDialog::WalkIn(); }

  void onUpdate() override;
  std::string typeName() const override { return "ModuleShop"; }

 protected:
  void OnDialogShown() override;

 private:
  void MakeTiles();
};

void registerFragmentShop();

}  // namespace heroes
