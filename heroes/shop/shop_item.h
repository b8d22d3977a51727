#pragma once
// The fighter shop's two display pieces: ShopItem, one card of the roster carousel (portrait,
// rank, lock and rank-up progress), and InforHero, the selected fighter's information panel
// (level, rank, stats with their next-level increments, skills, fragments). Card i always shows
// fighter i.
//
// Template "ShopItem" (on each card; "ui/Shop/ShopItem"): "img_fighter", "imgBackground",
// "imgRank", "img_progressFragment" (Images), "sprite_progress" ([full, not full]), "txt_progress",
// "txtLevel" (Texts), "objLock", "obj_progress", "objArrowUpgrade" (objects), "anim" (Animator
// with the bool "Selected"), "magnetic" (the carousel; found above the card when unset).
//
// Template "InforHero" (on the panel): "txtHp", "txtSpeed", "txtAttack", "txtLevel", "txtRank",
// "txtKI", "txtHpTitle", "txtSpeedTitle", "txtAttackTitle", "txtKITitle", "txtSkill_1",
// "txtSkill_2", "txt_progress" (Texts), "imgRank", "imgSkill_1", "imgSkill_2",
// "img_progressFragment" (Images), "sprite_progress", "objEffect" (objects).
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/scroll_lists.h"

namespace heroes {

class ShopView;

class ShopItem : public engine::Component {
 public:
  engine::Handle<engine::Image> img_fighter, imgBackground, imgRank, img_progressFragment;
  std::vector<std::string> sprite_progress;
  engine::Handle<engine::Text> txt_progress, txtLevel;
  engine::Handle<engine::SceneObject> objLock, obj_progress, objArrowUpgrade;
  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::SnapCarousel> magnetic;

  int fighterIndex() const { return fighterIndex_; }
  /// Draws fighter id; a negative id or one beyond the hero table is ignored.
  void OnShow(int id);
  void OnShow() { OnShow(fighterIndex_); }
  /// Scrolls the carousel to card id unless it is already the selected card.
  void Jump(int id);
  /// A tap on the card brings it to the middle.
  void OnClickCard() { Jump(fighterIndex_); }
  void OnSelectedCard();
  void OnUnSelectedCard();

  void onCreated() override;
  std::string typeName() const override { return "ShopItem"; }

 private:
  int fighterIndex_ = -1;
};

/// Declared for the roster cards; nothing fills or reads it.
struct ShopItemData {
  int fighterIndex = 0;
  bool isSelected = false;
  ShopView* shopView = nullptr;
};

class InforHero : public engine::Component {
 public:
  engine::Handle<engine::Text> txtHp, txtSpeed, txtAttack, txtLevel, txtRank, txtKI;
  engine::Handle<engine::Text> txtHpTitle, txtSpeedTitle, txtAttackTitle, txtKITitle;
  engine::Handle<engine::Image> imgRank, imgSkill_1, imgSkill_2;
  engine::Handle<engine::Text> txtSkill_1, txtSkill_2;
  std::vector<engine::Handle<engine::SceneObject>> objEffect;
  std::vector<std::string> sprite_progress;
  engine::Handle<engine::Text> txt_progress;
  engine::Handle<engine::Image> img_progressFragment;
  /// Not read.
  std::vector<std::string> nameSkill1s, nameSkill2s;

  /// Draws fighter id (nothing for an unknown id); without the fighter's tuning asset its four
  /// stats read "-".
  void OnShowInfor(int id);
  std::string typeName() const override { return "InforHero"; }
};

/// "<color=#00e4fe>value</color> <color=#75FA59>increment</color>", as the stat texts read.
std::string StatText(int value, const std::string& increment);

void registerShopItems();

}  // namespace heroes
