/*
 * Runs the arena screen: a tab reveals one of three panels, and the action behind each panel
 * checks its conditions before moving to the next screen or dialog. Setup lays out the screen,
 * wires the tabs and arrows and reads the ticket count; WalkedIn lifts the loading curtain and
 * sets the boss picker afresh. The picker's state is the difficulty, the chapter and whether that
 * boss is unlocked. OnSelectDif and OnChangeBoss3vs3 update it and finish with OnShowBoss, which
 * redraws from it, and OnNext3vs3 reads the same fields to start a fight. New code that changes
 * them must also call OnShowBoss, or the picture, lock and arrows go stale.
 */
#include "modes/arena/arena_view.h"

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/game/map_selection.h"
#include "core/tables/config_data_manager.h"
#include "core/util/this_platform.h"
#include "engine/log.h"
#include "engine/templates/registry.h"
#include "engine/templates/templates.h"
#include "modes/common/view_helpers.h"
#include "shell/audio/audio_manager.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"

namespace modes {

using core::ViewIndex;
using shell::AudioManager;
using shell::MenuSoundIndex;

namespace {

// This accessor and gm() can both yield null. The methods below test for it and fall back to
// values that keep things locked, such as 0 tickets.
core::DataManager* data() {
  return core::DataManager::I();
}
core::GameManager* gm() {
  return core::GameManager::I();
}

void setInteractable(const engine::Handle<engine::Button>& b, bool on) {
  if (auto* p = b.get()) p->interactable = on;
}

/// The warning of a feature still locked by campaign progress, with "GO" to the world map.
void ShowFeatureWarning(const std::string& level, const std::string& chapter, const std::string& feature) {
  // The values fill the text in this order; the tournament, for example, passes "5", "1" and its
  // title.
  ShowOptionMessage(LocalizedText("Other.WarningFeature", {level, chapter, feature}), "GO",
                    [] { SwitchWithCurtain(ViewIndex::SelectMapView); });
}

}  // namespace

void ArenaView::onCreated() {
  AddCurrencyBar(object(), "Header");
}

int ArenaView::TotalLevel() const {
  auto* g = gm();
  // Without a game manager the total is 0, below both kTournamentLevel and kBossLevel, so both
  // modes stay locked.
  return g ? g->GetTotalLevel() : 0;
}

void ArenaView::Setup(std::shared_ptr<core::ViewParams> params) {
  View::Setup(params);
  if (core::ThisPlatform::IsIphoneX())
    if (auto* r = rtfToggle.get()) r->setAnchoredPosition({160, -180});
  // Tested separately from the check above and after it, so on a device matching both the tablet
  // position of rtfToggle wins.
  if (core::ThisPlatform::IsTablet()) {
    SetActive(objTitle, false);
    if (auto* r = rtfPanel.get()) {
      r->object().transform().setLocalScale({0.7f, 0.7f, 0.7f});
      r->setAnchoredPosition({48, 66});
    }
    if (auto* r = rtfToggle.get()) {
      r->object().transform().setLocalScale({0.7f, 0.7f, 0.7f});
      r->setAnchoredPosition({110, -180});
    }
  }

  // Switched off without notifying, because listeners from an earlier Setup may still be attached.
  // It also lets the chosen tab change from off to on further down and so fire its new listener.
  for (auto& t : toggles)
    if (auto* toggle = t.get()) toggle->setIsOnWithoutNotify(false);
  for (size_t i = 0; i < toggles.size(); ++i) {
    auto* toggle = toggles[i].get();
    if (!toggle) continue;
    // Without this each visit would add another listener and one tap would be handled several
    // times.
    toggle->onValueChanged.clear();
    // Changing tabs notifies the one going off as well as the one coming on, and only the latter
    // is acted upon. The index i doubles as the ArenaParams state, so the toggles must be listed
    // as story, tournament, boss.
    toggle->onValueChanged.add([h = engine::Handle<ArenaView>(this), i](bool on) {
      if (auto* v = h.get(); v && on) v->OnToggle(static_cast<int>(i));
    });
  }
  const auto* arena = dynamic_cast<const ArenaParams*>(params.get());
  // Missing params, or params of another view's type, open the story tab.
  const int state = arena ? arena->state : ArenaParams::Story;
  // An out-of-range state gives no toggle. State 7, for example, goes straight to OnToggle, which
  // treats any unknown id as the story tab.
  engine::Toggle* chosen = state >= 0 && static_cast<size_t>(state) < toggles.size()
                               ? toggles[static_cast<size_t>(state)].get()
                               : nullptr;
  // A tab still on from the last visit does not fire again, so its panel is shown here.
  if (chosen && !chosen->isOn())
    chosen->setIsOn(true);
  else
    OnToggle(state);

  // The listener outlives this call, so it keeps its own copy of fn and a handle to the view that
  // is tested on each press.
  const auto wire = [this](const engine::Handle<engine::Button>& b, auto fn) {
    if (auto* button = b.get())
      button->setListener([h = engine::Handle<ArenaView>(this), fn] {
        if (auto* v = h.get()) fn(*v);
      });
  };
  wire(btnPreDif, [](ArenaView& v) { v.OnSelectDif(0); });
  wire(btnNextDif, [](ArenaView& v) { v.OnSelectDif(1); });
  wire(btnPreBoss, [](ArenaView& v) { v.OnChangeBoss3vs3(false); });
  wire(btnNextBoss, [](ArenaView& v) { v.OnChangeBoss3vs3(true); });

  // The count is read once per Setup, and the label, the grey image and the test in OnNext3vs3 all
  // use that value. With 2 tickets left the label ends in "2/3".
  bossTickets = data() ? data()->BossModeTicket() : 0;
  const std::string remaining = shell::localizationOf(engine()).upper(LocalizedText("Other.Remaining"));
  SetText(txt3vs3Ticket, engine::Localization::format("{0} {1}/{2}", {remaining, std::to_string(bossTickets),
                                                                      std::to_string(kBossTickets)}));
  if (auto* img = img3vs3Next.get()) img->grey = bossTickets <= 0;
}

void ArenaView::WalkedIn() {
  View::WalkedIn();
  // Music that is already playing is left to run on, so entering the hub does not restart it.
  if (!AudioManager::isMusicPlaying()) AudioManager::PlayMusic(shell::MusicIndex::MENU);
  EndLoadingCurtain(engine());
  // Prepares the picker whichever tab is open. OnNext3vs3 stores the difficulty it starts with, so
  // the picker can return to that one.
  OnSelectDif(gm() ? gm()->dif() : 0);
}

void ArenaView::onUpdate() {
  CheckDeviceBack();
}

void ArenaView::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  SwitchWithCurtain(ViewIndex::MenuView);
}

// ------------------------------------------------------------------------------------ tabs

void ArenaView::ShowPanel(int id) {
  // An id from 0 to 2 leaves exactly one panel active. Any other would hide all three, which
  // OnToggle rules out by sending unknown ids to the story panel.
  SetActive(panelStory, id == ArenaParams::Story);
  SetActive(panelTournament, id == ArenaParams::Tournament);
  SetActive(panel3vs3, id == ArenaParams::Boss);
}

void ArenaView::OnToggle(int id) {
  if (id == ArenaParams::Boss)
    OnShow3vs3();
  else if (id == ArenaParams::Tournament)
    OnShowTournament();
  else
    OnShowStory();
}

void ArenaView::OnShowStory() {
  ShowPanel(ArenaParams::Story);
}
void ArenaView::OnShowTournament() {
  ShowPanel(ArenaParams::Tournament);
}
void ArenaView::OnShow3vs3() {
  ShowPanel(ArenaParams::Boss);
  // Opening the tab recomputes the selection, so a boss picked by hand earlier is not kept.
  OnSelectDif(gm() ? gm()->dif() : 0);
}

// ------------------------------------------------------------------------------- boss picker

bool ArenaView::CheckBtnChange3vs3(int chapter) const {
  auto* d = data();
  if (!d) return false;
  // Hard asks only for an Easy win over the same chapter's trio; campaign progress is not
  // consulted again.
  if (dif3vs3 == 1) return d->GetCompletedMap3vs3(chapter, 0);
  const int reached = d->MapCurrent();
  // With MapCurrent at 2, chapters 0 and 1 are open, chapter 2 opens once its level 14 is
  // completed at the current campaign difficulty, and chapter 3 stays closed.
  return chapter < reached ||
         (chapter == reached && d->GetCompletedLevel(kBossCampaignLevel, gm() ? gm()->dif() : 0, chapter));
}

void ArenaView::OnSelectDif(int dif) {
  // Any value other than 1 counts as Easy, which keeps the field to 0 or 1.
  dif3vs3 = dif == 1 ? 1 : 0;
  // Start from the first boss, locked. This is also the result when there is no save data or when
  // no chapter passes the loops below.
  currenMap3vs3 = 0;
  unlockCurrent3vs3 = false;
  auto* d = data();
  const int chapters = static_cast<int>(npc3vs3s.size());
  if (dif3vs3 == 1) {
    SetText(txtDif3vs3, LocalizedText("Other.Hard"));
    setInteractable(btnNextDif, false);
    setInteractable(btnPreDif, true);
    // The picker lands on the last boss beaten on Easy.
    for (int i = 0; d && i < chapters; ++i)
      if (d->GetCompletedMap3vs3(i, 0)) {
        // There is no break, so later matches overwrite earlier ones: with chapters 0, 1 and 3
        // beaten on Easy, the picker lands on 3.
        currenMap3vs3 = i;
        unlockCurrent3vs3 = true;
      }
  } else {
    SetText(txtDif3vs3, LocalizedText("Other.Easy"));
    setInteractable(btnNextDif, true);
    setInteractable(btnPreDif, false);
    // The first reached boss not yet beaten on Easy.
    for (int i = 0; d && i < chapters; ++i) {
      // Ends the search at the first locked chapter, keeping the one before it. With chapters 0
      // and 1 beaten, the picker lands on 2 if that is open and otherwise stays on 1.
      if (!CheckBtnChange3vs3(i)) break;
      currenMap3vs3 = i;
      unlockCurrent3vs3 = true;
      if (!d->GetCompletedMap3vs3(i, 0)) break;
    }
  }
  OnShowBoss();
}

void ArenaView::OnChangeBoss3vs3(bool isNext) {
  // An empty list gives -1, so neither branch moves and the index remains 0.
  const int last = static_cast<int>(npc3vs3s.size()) - 1;
  if (isNext && currenMap3vs3 < last)
    ++currenMap3vs3;
  else if (!isNext && currenMap3vs3 > 0)
    --currenMap3vs3;
  // Locked bosses can be browsed too, so the flag is worked out again after every step.
  unlockCurrent3vs3 = CheckBtnChange3vs3(currenMap3vs3);
  OnShowBoss();
}

void ArenaView::OnShowBoss() {
  const int m = currenMap3vs3;
  if (auto* img = imgBoss.get()) {
    // A chapter without a picture gets an empty sprite name, so the previous boss's picture does
    // not remain.
    img->sprite =
        m >= 0 && m < static_cast<int>(sprBosss.size()) ? sprBosss[static_cast<size_t>(m)] : std::string();
    // The color multiplies nothing here by progress: it is white for an unlocked boss and black
    // for a locked one, matching objLock below.
    img->color = unlockCurrent3vs3 ? engine::Color::white() : engine::Color::black();
  }
  SetActive(objLock, !unlockCurrent3vs3);
  auto* d = data();
  // Asked for the shown difficulty, so a boss beaten only on Easy shows objGem on Easy and
  // objTicket on Hard.
  const bool beaten = d && d->GetCompletedMap3vs3(m, dif3vs3);
  SetActive(objTicket, !beaten);
  SetActive(objGem, beaten);
  SetText(txtRewardCount, engine::Localization::format(
                              "{0}/{1}", {std::to_string(d ? d->Get3vs3RewardCount(m, dif3vs3) : 0),
                                          std::to_string(core::ConfigDataManager::Reward3vs3Count)}));
  SetText(txtRewardRate,
          LocalizedText("Arena.DropRate", {std::to_string(core::ConfigDataManager::Reward3vs3Rate)}));
  // Chapters are stored from 0 and shown from 1, so index 0 reads as chapter 1.
  SetText(txtChapter, LocalizedText("Other.Chapter", {std::to_string(m + 1)}));
  // Each arrow is disabled at its end of the list. With five trios, index 4 disables the next
  // arrow; with one trio or none, both are disabled.
  setInteractable(btnPreBoss, m > 0);
  setInteractable(btnNextBoss, m < static_cast<int>(npc3vs3s.size()) - 1);
}

// ---------------------------------------------------------------------------------- play

void ArenaView::OnNextStory() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  if (auto* g = gm()) g->gameMode = core::GameMode::VERSUS;
  SwitchWithCurtain(ViewIndex::SelectMapView);
}

void ArenaView::OnNextTournament() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  if (TotalLevel() < kTournamentLevel) {
    ShowFeatureWarning(std::to_string(kTournamentLevel), "1", LocalizedText("Tournament.Title"));
    return;
  }
  // Tested before the music stops or the game mode changes, so an unavailable view leaves the hub
  // as it was.
  if (!ViewAvailable(ViewIndex::TournamentView)) return;
  AudioManager::StopMusic();
  if (auto* g = gm()) g->gameMode = core::GameMode::TOURNAMENT;
  SwitchWithCurtain(ViewIndex::TournamentView);
}

void ArenaView::OnNext3vs3() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  // The conditions run from general to specific: total level, this boss's lock, then tickets. A
  // total of 14 is refused and 15 passes.
  if (TotalLevel() < kBossLevel) {
    ShowFeatureWarning(std::to_string(kBossLevel), "1", "3v3");
    return;
  }
  if (!unlockCurrent3vs3) {
    // The message follows the rule CheckBtnChange3vs3 applied: Hard lacks an Easy win, Easy lacks
    // campaign progress. The player sees index 2 as chapter 3, while the log keeps the index.
    if (dif3vs3 == 1) {
      engine::log::info("------------>> thắng chế độ dễ để mở khóa");
      ShowOptionMessage(LocalizedText("Arena.WinEasyFirst"), LocalizedText("Other.OK"), nullptr);
    } else {
      engine::log::info("------------>> chơi hết campain map " + std::to_string(currenMap3vs3) +
                        " để mở khóa");
      ShowOptionMessage(LocalizedText("Arena.BeatChapterFirst", {std::to_string(currenMap3vs3 + 1)}),
                        LocalizedText("Other.OK"), nullptr);
    }
    return;
  }
  if (bossTickets <= 0) return;  // drawn grey
  auto* g = gm();
  // The last refusal, placed ahead of every write to the game manager, so a start that is turned
  // down changes no shared state. The range test also protects the lookup of the trio below.
  if (!g || currenMap3vs3 < 0 || currenMap3vs3 >= static_cast<int>(npc3vs3s.size())) return;
  g->setDif(dif3vs3);
  AudioManager::StopMusic();
  g->gameMode = core::GameMode::MODE_3VS3;
  // The 3v3 mode takes its player from its own cached choice, which replaces the current one.
  g->setPlayer(g->cachePlayer3vs3());
  const NPC3vs3& trio = npc3vs3s[static_cast<size_t>(currenMap3vs3)];
  g->npc = trio.npc;
  g->npc2 = trio.npc2;
  g->npc3 = trio.npc3;
  // The same level whose completion CheckBtnChange3vs3 asks for, paired with the chapter index.
  core::MapSelection::LevelSelected = kBossCampaignLevel;
  core::MapSelection::MapSelected = currenMap3vs3;
  // Opened last, once difficulty, mode, player, opponents and map are all in place.
  shell::DialogManager::Show(core::DialogIndex::BoosterDialog3vs3);
}

// ---------------------------------------------------------------------------- registration

void registerArenaView(engine::Engine& /*engine*/) {
  auto b = shell::registerViewType<ArenaView>("ArenaView");
  references<ArenaView, engine::SceneObject>(b, {{"objTitle", &ArenaView::objTitle},
                                                 {"panelStory", &ArenaView::panelStory},
                                                 {"panelTournament", &ArenaView::panelTournament},
                                                 {"panel3vs3", &ArenaView::panel3vs3},
                                                 {"objLock", &ArenaView::objLock},
                                                 {"objTicket", &ArenaView::objTicket},
                                                 {"objGem", &ArenaView::objGem}});
  references<ArenaView, engine::Text>(b, {{"txtDif3vs3", &ArenaView::txtDif3vs3},
                                          {"txtChapter", &ArenaView::txtChapter},
                                          {"txtRewardCount", &ArenaView::txtRewardCount},
                                          {"txtRewardRate", &ArenaView::txtRewardRate},
                                          {"txt3vs3Ticket", &ArenaView::txt3vs3Ticket}});
  references<ArenaView, engine::Button>(b, {{"btnPreDif", &ArenaView::btnPreDif},
                                            {"btnNextDif", &ArenaView::btnNextDif},
                                            {"btnPreBoss", &ArenaView::btnPreBoss},
                                            {"btnNextBoss", &ArenaView::btnNextBoss}});
  references<ArenaView, engine::RectTransform>(
      b, {{"rtfPanel", &ArenaView::rtfPanel}, {"rtfToggle", &ArenaView::rtfToggle}});
  references<ArenaView, engine::Image>(
      b, {{"imgBoss", &ArenaView::imgBoss}, {"img3vs3Next", &ArenaView::img3vs3Next}});
  // The template supplies raw pointers, which are stored as handles so that later uses can test
  // whether a toggle still exists. List order is kept, as it decides the tab ids.
  b.propertyFn<std::vector<engine::Toggle*>>(
      "toggles",
      [](ArenaView& v, const std::vector<engine::Toggle*>& t) { v.toggles.assign(t.begin(), t.end()); });
  b.property("sprBosss", &ArenaView::sprBosss);
  b.property("matUINormal", &ArenaView::matUINormal);
  b.property("matUIGray", &ArenaView::matUIGray);

  engine::PropertyInfo trios;
  trios.name = "npc3vs3s";
  // An empty string means the list is accepted. If the second entry lacks "npc3", the message is:
  // trio 1: needs a whole number "npc3", counting from 0.
  trios.check = [](const engine::Json& j, const engine::TemplateTree&) -> std::string {
    if (!j.is_array()) return "expected a list of {\"npc\", \"npc2\", \"npc3\"}";
    for (size_t i = 0; i < j.size(); ++i)
      for (const char* key : {"npc", "npc2", "npc3"})
        if (!j[i].is_object() || !j[i].contains(key) || !j[i][key].is_number_integer())
          return "trio " + std::to_string(i) + ": needs a whole number \"" + key + "\"";
    return {};
  };
  trios.apply = [](engine::Component& c, const engine::Json& j, const engine::TemplateScope&) {
    auto& v = static_cast<ArenaView&>(c);
    // Applying the property again replaces the trios instead of adding to them. The reads below do
    // no testing of their own and rely on the check above having accepted the list.
    v.npc3vs3s.clear();
    for (const auto& t : j)
      v.npc3vs3s.push_back({t["npc"].get<int>(), t["npc2"].get<int>(), t["npc3"].get<int>()});
  };
  engine::ComponentRegistry::global().addProperty("ArenaView", std::move(trios));

  // Templates reach these actions by the quoted names, so those must stay in step with the
  // templates.
  b.method("OnNextStory", &ArenaView::OnNextStory)
      .method("OnNextTournament", &ArenaView::OnNextTournament)
      .method("OnNext3vs3", &ArenaView::OnNext3vs3)
      .method("OnBack", &ArenaView::OnBack)
      .method("OnShowGemPacks", &shell::View::OnShowGemPacks);
}

}  // namespace modes
