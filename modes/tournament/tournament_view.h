#pragma once
// The tournament bracket screen (ViewIndex::TournamentView): a 16-team knock-out of four rounds
// in which the player's team holds the first slot. It draws the saved bracket, starts the
// player's next match through the single pre-battle dialog, pays the champion once, and starts a
// new bracket after a title or an elimination.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/data/side_records.h"
#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "shell/ui/view.h"

namespace modes {

/// Set by whoever returns to the bracket after a match (true after a win); not read.
class TournamentViewParams : public core::ViewParams {
 public:
  TournamentViewParams() = default;
  explicit TournamentViewParams(bool isWin) : isWin(isWin) {}
  bool isWin = false;
};

/// One slot of the bracket. Template form (component "TounamentNode"): "eround" (0-3), "imgBg",
/// "imgIcon", "imgLine" (optional: the advance line), "spriteBgs" ([0] empty slot, [1] filled).
class TounamentNode : public engine::Component {
 public:
  int eround = 0;
  engine::Handle<engine::Image> imgBg, imgIcon, imgLine;
  std::vector<std::string> spriteBgs;

  /// A reached round's slot: the player's picture on the player's slot, else the team's portrait
  /// (none for an empty slot or an id outside the fighter table); the line when it won.
  void OnShowUnlocked(const std::vector<std::string>& iconDefaults, const std::string& playerPicture,
                      const core::TournamentNodeData& node);
  /// A round not reached yet: its empty-slot background only.
  void OnShowLocked(const std::vector<std::string>& iconDefaults);
};

/// One round's slot views, in slot order. Template form (component "TounamentRoundUI"): "nodes".
class TounamentRoundUI : public engine::Component {
 public:
  std::vector<engine::Handle<TounamentNode>> nodes;
};

/// Template form (component "TounamentView"; references are paths below the screen's root):
///   "iconWiner", "tounaments" (four TounamentRoundUI), "icon_default" (one sprite per round),
///   "btnPlay", "btnRestart", "btnShop", "objBlock", "txtRound", "tfContent2", "txtTitle",
///   "objWin", "objNoThanks", "btnX2Reward", "btnNoThanks", "txtValueGem", "imgGemReward", "tfGem",
///   "objPopupHelp", "btnHep"
class TounamentView : public shell::View {
 public:
  static constexpr int kChampionGems = 200;
  static constexpr const char* kFirstVisitKey = "firt.tournament";
  static constexpr double kNoThanksDelay = 2.0;
  static constexpr double kCloseAfterVideo = 1.0;
  static inline const std::array<const char*, 4> nameRound{"Tournament.Round", "Tournament.Quarter",
                                                           "Tournament.Semi", "Tournament.Final"};

  engine::Handle<engine::Image> iconWiner;
  std::vector<engine::Handle<TounamentRoundUI>> tounaments;
  std::vector<std::string> icon_default;
  engine::Handle<engine::Button> btnPlay, btnRestart, btnShop;
  engine::Handle<engine::SceneObject> objBlock;
  engine::Handle<engine::Text> txtRound, txtTitle;
  engine::Handle<engine::RectTransform> tfContent2;
  engine::Handle<engine::SceneObject> objWin, objNoThanks;
  engine::Handle<engine::Button> btnX2Reward, btnNoThanks;
  engine::Handle<engine::Text> txtValueGem;
  engine::Handle<engine::RectTransform> imgGemReward, tfGem;
  engine::Handle<engine::SceneObject> objPopupHelp;
  engine::Handle<engine::Button> btnHep;

  core::ETounamentRound eRound = core::ETounamentRound::Round_1_16;
  int tournamentTickets = 0;  ///< read at set-up

  void OnBack() override;
  void Setup(std::shared_ptr<core::ViewParams> params) override;
  void WalkedIn() override;
  void WalkedOut() override;

  void OnPlay();
  void OnRestart();
  void OnX2Reward();
  void OnNoThank();
  void OnHelp();
  void OnCloseHelp();
  void OnShopHero();

  void LoadTournamentSprite();
  void TournamentChecking();
  void OnPlayGame();
  /// The champion panel: x200, No thanks after 2 s.
  void IEShowWin();
  void OnDisableWin();

  void onCreated() override;
  void onUpdate() override;

 private:
  /// Records the claim (stored at once) and flies the gems in.
  void ClaimChampionGems(int gems);
  void ShowEnded(bool ended);
  bool winShown() const;
};

void registerTournamentView(engine::Engine& engine);

}  // namespace modes
