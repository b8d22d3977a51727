#pragma once
// The two rank dialogs of the fighter shop.
//
// PopupRankup (DialogIndex::PopupRankup, template "PopupRankup") raises a fighter by one rank-up
// step, for gems and fragments at once or for a series of rewarded videos over one or more days
// (10 a day per fighter; the count toward a step is kept under the fighter's save key + the
// rank's name), and shows the fighter at its current and next step side by side.
// Template: "heroCurrent", "heroNext" (InforRankup), "imgStoneRequire", "imgProgressStone",
// "imgVideoProgress" (Images), "txtStoneRequire", "txtGemRequire", "txtVideoCount",
// "txtVideoRemaining" (Texts), "objUP", "objAnimVideoReady" (objects), "btnRankUpVideo",
// "topui" (TopUIMenu; built over "TopBarSlot" when the template has none); its buttons call
// OnRankup and OnBack.
//
// InforRankDialog (DialogIndex::PopupInforRank, template "InforRankDialog") pages through the
// fighter's rank steps, one page a step, and marks the steps not reached.
// Template: "heroes" (InforRankPage, at most 5), "rectTf" (the strip that slides), "btnNext",
// "btnPrev", "btnBack", "txtName".
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/tables/currency_type.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "heroes/common/fighter_stats.h"
#include "shell/ui/base_dialog.h"

namespace core {
class DataManager;
class HeroDataRecord;
}  // namespace core

namespace shell {
class TopUIMenu;
}

namespace heroes {

class HeroUIManager;
class PopupRankup;

class PopupRankupParams : public shell::DialogParams {
 public:
  explicit PopupRankupParams(int idHero) : idHero(idHero) {}
  int idHero = 0;
};

class InforRankParams : public shell::DialogParams {
 public:
  explicit InforRankParams(int id) : ID(id) {}
  int ID = 0;
};

/// Videos of a rank-up step: rank x 10 - 5 (B: 25), at least 1 (a rank-e fighter needs 1).
int VideoRankupTarget(core::ERank rank);
/// Gems of a rank-up: rank x 400 (B: 1200).
int GemRankupPrice(core::ERank rank);
/// The day's videos left for a fighter's rank-up ("remaining.rankup.hero." + id, default 10).
std::string RemainingVideosKey(int idHero);
constexpr int kVideosPerDay = 10;

/// One side of the comparison (component "InforRankup": "heroui", "imgRank", "txtLevel",
/// "txtDamage", "txtKI", "txtHP", "txtSpeed", "isCurrentRank").
class InforRankup : public engine::Component {
 public:
  engine::Handle<HeroUIManager> heroui;
  engine::Handle<engine::Image> imgRank;
  engine::Handle<engine::Text> txtLevel, txtDamage, txtKI, txtHP, txtSpeed;
  bool isCurrentRank = true;

  void OnShow(int idHero, const core::HeroDataRecord& heroData, const FighterStats* characterInfo);
  std::string typeName() const override { return "InforRankup"; }
};

class PopupRankup : public shell::BaseDialog {
 public:
  engine::Handle<InforRankup> heroCurrent, heroNext;
  engine::Handle<engine::Image> imgStoneRequire, imgProgressStone, imgVideoProgress;
  engine::Handle<engine::Text> txtStoneRequire, txtGemRequire, txtVideoCount, txtVideoRemaining;
  engine::Handle<engine::SceneObject> objUP, objAnimVideoReady;
  engine::Handle<engine::Button> btnRankUpVideo;
  engine::Handle<shell::TopUIMenu> topui;

  int IDHero = -1;
  std::shared_ptr<const FighterStats> characterInfo;
  int gemRequire = 100;
  int totalVideoRankUp = 5;
  int videoCount = 0;
  /// Not read.
  int baseGems = 200;

  /// Without a PopupRankupParams for a fighter of the table the dialog keeps its content.
  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void WalkIn() override;
  void WalkOut() override;
  /// The gem and fragment rank-up.
  void OnRankup();
  void OnBack();
  void UpdateTextVideo();
  void OnShowTextPriceColor();
  std::string typeName() const override { return "PopupRankup"; }

 protected:
  void OnDialogCreated() override;

 private:
  void OnVideo();
  /// Closes this dialog and celebrates the new step.
  void Celebrate(int idHero);
  std::string progressKey() const;

  engine::ListenerId itemListener_ = 0;
  engine::Handle<core::DataManager> itemSource_;
};

/// One page of the rank information (component "InforRankPage": "heroUI", "imgLock",
/// "imgrank", "objMe", "objRank").
class InforRankPage : public engine::Component {
 public:
  engine::Handle<HeroUIManager> heroUI;
  engine::Handle<engine::SceneObject> imgLock;
  engine::Handle<engine::Image> imgrank;
  engine::Handle<engine::SceneObject> objMe, objRank;

  void OnShowHero(int idHero, int rank_anim, int rank_skin, bool isLocked);
  void OnDiableHero();
  std::string typeName() const override { return "InforRankPage"; }
};

class InforRankDialog : public shell::BaseDialog {
 public:
  static constexpr std::array<float, 5> pos{0, -420, -840, -1260, -1680};

  std::vector<engine::Handle<InforRankPage>> heroes;
  engine::Handle<engine::RectTransform> rectTf;
  engine::Handle<engine::Button> btnNext, btnPrev, btnBack;
  engine::Handle<engine::Text> txtName;

  int idHero = -1;
  int totalRank = 0;
  int index_start = 0;

  void Setup(std::shared_ptr<shell::DialogParams> params) override;
  void WalkIn() override;
  void OnGoTo(int index);
  void OnNext();
  void OnPrev();
  void OnBack();
  std::string typeName() const override { return "InforRankDialog"; }
};

/// Pages of a fighter's rank information: (MaxLevel_UpRank + 1) / 10, bounded by its steps.
int RankPageCount(const core::HeroDataRecord& row);

void registerRankDialogs();

}  // namespace heroes
