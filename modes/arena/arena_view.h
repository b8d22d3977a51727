#pragma once
// The arena hub (ViewIndex::ArenaView): three tabs lead to the campaign world map, the
// tournament bracket and boss mode, where the player picks a chapter's boss trio and a
// difficulty and fights it three against three through the pre-battle team dialog. The
// tournament and boss tabs open with campaign progress; boss fights need a boss ticket.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "shell/ui/view.h"

namespace modes {

/// The tab the hub opens on.
class ArenaParams : public core::ViewParams {
 public:
  enum State : int { Story = 0, Tournament = 1, Boss = 2 };
  ArenaParams() = default;
  explicit ArenaParams(int state) : state(state) {}
  int state = Story;
};

/// One chapter's boss trio (fighter-table ids).
struct NPC3vs3 {
  int npc = -1, npc2 = -1, npc3 = -1;
};

/// Template form (component "ArenaView"; references are paths below the screen's root):
///   "objTitle", "rtfPanel", "rtfToggle"     title and the two layout rectangles
///   "npc3vs3s"                             [{"npc", "npc2", "npc3"}, …], one trio per chapter
///   "toggles"                              the tab toggles: story, tournament, boss
///   "panelStory", "panelTournament", "panel3vs3"
///   "txtDif3vs3", "btnPreDif", "btnNextDif" difficulty label and its arrows (Easy, Hard)
///   "imgBoss", "sprBosss"                  boss picture and one sprite per chapter
///   "objLock", "btnPreBoss", "btnNextBoss", "txtChapter"
///   "objTicket", "objGem", "txtRewardCount", "txtRewardRate"
///   "txt3vs3Ticket", "img3vs3Next", "matUINormal", "matUIGray"
class ArenaView : public shell::View {
 public:
  static constexpr int kBossTickets = 3;  ///< the daily boss tickets
  static constexpr int kTournamentLevel = 5;
  static constexpr int kBossLevel = 15;
  static constexpr int kBossCampaignLevel = 14;  ///< the chapter's last level holds its boss

  engine::Handle<engine::SceneObject> objTitle;
  engine::Handle<engine::RectTransform> rtfPanel, rtfToggle;
  std::vector<NPC3vs3> npc3vs3s;
  std::vector<engine::Handle<engine::Toggle>> toggles;
  engine::Handle<engine::SceneObject> panelStory, panelTournament, panel3vs3;
  engine::Handle<engine::Text> txtDif3vs3;
  engine::Handle<engine::Button> btnPreDif, btnNextDif;
  engine::Handle<engine::Image> imgBoss;
  std::vector<std::string> sprBosss;
  engine::Handle<engine::SceneObject> objLock;
  engine::Handle<engine::Button> btnPreBoss, btnNextBoss;
  engine::Handle<engine::Text> txtChapter;
  engine::Handle<engine::SceneObject> objTicket, objGem;
  engine::Handle<engine::Text> txtRewardCount, txtRewardRate;
  engine::Handle<engine::Text> txt3vs3Ticket;
  engine::Handle<engine::Image> img3vs3Next;
  std::string matUINormal = "normal", matUIGray = "grey";

  int dif3vs3 = 0;        ///< 0 Easy, 1 Hard
  int currenMap3vs3 = 0;  ///< chapter of the shown boss
  bool unlockCurrent3vs3 = false;
  int bossTickets = 0;  ///< read at set-up

  void OnBack() override;
  void Setup(std::shared_ptr<core::ViewParams> params) override;
  void WalkedIn() override;

  void OnToggle(int id);
  void OnShowStory();
  void OnShowTournament();
  void OnShow3vs3();
  void OnSelectDif(int dif);
  void OnChangeBoss3vs3(bool isNext);
  void OnShowBoss();
  /// Whether the boss of a chapter may be fought at the shown difficulty.
  bool CheckBtnChange3vs3(int chapter) const;

  void OnNextStory();
  void OnNextTournament();
  void OnNext3vs3();

  void onCreated() override;
  void onUpdate() override;

 private:
  void ShowPanel(int id);
  int TotalLevel() const;
};

void registerArenaView(engine::Engine& engine);

}  // namespace modes
