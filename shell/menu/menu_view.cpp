/*
 * Runs the main menu screen: saved progress and wallet state come in, and dots, offer icons, team
 * slots and screen switches go out. Setup loads the save, decides the first offers and credits a
 * cached win; WalkedIn then draws the team and the dots and listens for wallet changes until
 * WalkedOut. The quest listener lives longer, from the first Setup to destruction. Button
 * handlers, some behind a progress gate, open a dialog or switch screens through the curtain.
 * Coach marks start from prefs flags and block the back key while they run, so the handler of a
 * highlighted button has to advance its mark. registerMenu ties the template's names to these
 * fields and handlers.
 */
#include "shell/menu/menu_view.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/profile/current_user.h"
#include "core/save/save_game_manager.h"
#include "core/tables/config_data_manager.h"
#include "core/tables/enum_names.h"
#include "core/util/this_platform.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/resources.h"
#include "engine/templates/templates.h"
#include "shell/audio/audio_manager.h"
#include "shell/boot/boot_game_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/dialogs/ui_curtain.h"
#include "shell/help/coach_marks.h"
#include "shell/localization/localize_mono.h"
#include "shell/menu/menu_checks.h"
#include "shell/menu/menu_neighbours.h"
#include "shell/scenes/global_gui.h"
#include "shell/ui/back_key.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"
#include "shell/ui/view_manager.h"
#include "shell/widgets/small_widgets.h"
#include "shell/widgets/top_ui_menu.h"

namespace shell {

namespace {

// The rank's badge text: the rank names are letters, shown in capitals ("e" reads as "E").
std::string RankLabel(core::ERank rank) {
  std::string label(core::EnumName(rank));
  // Goes through unsigned char because toupper is undefined for a negative char value.
  std::transform(label.begin(), label.end(), label.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return label;
}

using core::DialogIndex;
using core::ViewIndex;

// Without a game manager the answer is 0, which fails the tournament, PvP, talent and piggy bank
// gates.
int progress() {
  auto* gm = core::GameManager::I();
  return gm ? gm->GetTotalLevel() : 0;
}

// A handle that yields null is skipped, so callers need not check whether the template has the
// object.
void setActive(const engine::Handle<engine::SceneObject>& o, bool on) {
  if (auto* p = o.get()) p->setActive(on);
}

void setGrey(const engine::Handle<engine::Image>& img, bool grey) {
  if (auto* i = img.get()) i->grey = grey;
}

// The names are indexed by the enum's value, so their order and the bound of 7 must follow
// core::GameMode. A value outside them prints as its number. The text goes into a log line only.
std::string gameModeName(core::GameMode mode) {
  static const char* const names[] = {"ARCADE",     "VERSUS",    "SURVIVAL", "TRANING",
                                      "TOURNAMENT", "MODE_3VS3", "PVP"};
  const int i = static_cast<int>(mode);
  return i >= 0 && i < 7 ? names[i] : std::to_string(i);
}

// The hero id is the position in the table. Null comes back without a table and for an id outside
// it, which covers the -1 of an empty slot. The pointer leads into the table itself, so use it at
// once and do not keep it.
const core::HeroDataRecord* heroRecord(int id) {
  const auto& table = core::ConfigDataManager::configHeroData;
  if (!table || id < 0 || id >= static_cast<int>(table->records.size())) return nullptr;
  return &table->records[static_cast<size_t>(id)];
}

/// Whether the screen can be shown; when not, the framework's own "not found" line is logged:
/// switching anyway would walk the menu out and show nothing in its place.
bool viewAvailable(ViewIndex id) {
  if (ViewManager::CanShow(id)) return true;
  engine::log::error("[ViewManager] Not found " + viewIndexName(id));
  return false;
}

/// Sets the onClose of a dialog Show just opened; a dialog that did not open gets nothing.
void setOnClose(BaseDialog* dialog, std::function<void()> action) {
  // Replaces whatever onClose the dialog held. The actions passed here capture a Handle to the
  // menu, not a bare pointer, since the menu may be gone by the time the dialog closes.
  if (dialog && dialog->isShow) dialog->onClose = std::move(action);
}

// Null when the overlay is not bound or carries no TutorialView1; the three helpers below then do
// nothing or answer false.
TutorialView1* coachMark(const engine::Handle<engine::SceneObject>& overlay) {
  auto* o = overlay.get();
  return o ? o->getComponent<TutorialView1>() : nullptr;
}
void showCoachMark(const engine::Handle<engine::SceneObject>& overlay) {
  if (auto* t = coachMark(overlay)) t->OnShow();
}
bool coachMarkRunning(const engine::Handle<engine::SceneObject>& overlay) {
  auto* t = coachMark(overlay);
  return t && t->isTutorialRunning;
}
/// The press of the highlighted control: the running sequence's next step.
void advanceCoachMark(const engine::Handle<engine::SceneObject>& overlay) {
  // Does nothing unless a sequence is running, so a button handler can call it on every press.
  if (auto* t = coachMark(overlay); t && t->isTutorialRunning) t->OnNextTutorial.raise();
}

void playClick() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
}
void playBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
}

}  // namespace

// ------------------------------------------------------------------------------ lifecycle

void MenuView::onCreated() {
  // Sent by the screens that lead here to the daily missions (the battle pass's "get medals").
  onMessage("OnDailyMission", [this] {
    // OnDailyMission is a toggle: without this test, a message that arrives while the panel is
    // open would close it.
    if (!dailyTaskPanelOpen) OnDailyMission();
  });
  // The shared currency bar over its slot, as a direct child of the screen: its fly-in targets
  // are sums of local positions up to the screen.
  if (object().getComponentInChildren<TopUIMenu>(true)) return;
  // Made under the screen's root, then moved to just behind the slot in sibling order: a slot at
  // index 4 puts the bar at 5.
  engine::SceneObject* bar = engine::Templates::of(engine()).instantiate(TopUIMenu::kTemplate, &object());
  engine::SceneObject* slot = object().find("CurrencyBarSlot");
  if (bar && slot) bar->setSiblingIndex(slot->siblingIndex() + 1);
}

void MenuView::onStarted() {
#ifndef NDEBUG
  // The test mode of a debug build starts with a full wallet.
  if (BootGameManager::isTest) {
    // The amounts are added to what the save already holds and saved once at the end, so each test
    // start raises the wallet further.
    if (auto* data = core::DataManager::I()) {
      data->AddZeni(99999999, core::DataManager::kCheatLocation);
      data->AddDiamond(99999999, core::DataManager::kCheatLocation);
      const auto& heroes = core::ConfigDataManager::configHeroData;
      const int count = heroes ? static_cast<int>(heroes->records.size()) : 0;
      for (int id = 0; id < count; ++id) data->AddFragment(id, 99999, core::DataManager::kCheatLocation);
      data->SaveGameData();
    }
  }
#endif
}

void MenuView::onDisabled() {
  stopAllRoutines();
}

// Covers a menu destroyed while still shown. After a normal WalkedOut the item source is already
// empty and there is nothing to remove.
void MenuView::onDestroyed() {
  UnsubscribeQuestUpdates();
  if (auto* data = itemSource_.get()) data->OnItemChange.remove(itemListener_);
  itemListener_ = 0;
  View::onDestroyed();
}

// The base setup runs even when a manager is missing; everything after the null check is then
// skipped.
void MenuView::Setup(std::shared_ptr<core::ViewParams> params) {
  View::Setup(params);
  auto* gm = core::GameManager::I();
  auto* data = core::DataManager::I();
  if (!gm || !data) return;

  // The same fighter never fills two slots.
  if (gm->player2() == gm->player()) gm->setPlayer2(-1);
  if (gm->player3() == gm->player()) gm->setPlayer3(-1);

  // The scale here and the positions below are set to fixed values, not multiplied or shifted, so
  // repeated setups of a pooled menu end in the same layout.
  if (core::ThisPlatform::IsTablet())
    if (auto* panel = OBJ_DAILY_QUESTSA.get()) panel->transform().setLocalScale({0.7f, 0.7f, 0.7f});
  if (core::ThisPlatform::IsIphoneX()) {
    if (auto* h = tfHandTut1.get()) h->setAnchoredPosition({-210, -328});
    if (auto* h = tfHandTut2.get()) h->setAnchoredPosition({-78, -328});
    // Only x changes; y stays as the template has it.
    if (auto* t = tfShop.get()) t->setAnchoredPosition({150, t->anchoredPosition().y});
    if (auto* t = tfSetting.get()) t->setAnchoredPosition({90, t->anchoredPosition().y});
  }

  setGrey(imgTalent, menu::talentButtonGrey(gm->GetTotalLevel()));

  // The load comes before the new-day reset, the mission update, the offers and the cached win, so
  // that they work on the loaded state.
  core::Vandframe::SaveGameManager::I().Load(true, true);
  data->CheckResetNewDay();

  // Subscribed before the LOGIN mission is advanced below, so that a quest update raised there
  // already reaches the dot.
  SubscribeQuestUpdates(*data);
  SetQuestsDot();

  ++showCounter;
  // A pooled menu keeps its fields between visits. A flag left true would send the next press of
  // the quests button, or the back key, to the closing branch.
  dailyTaskPanelOpen = false;
  firstTime = false;

  Refresh();
  data->UpdateDailyMission(static_cast<int>(core::ConfigDailyMissionRecord::TypeMission::LOGIN), 1);

  auto& p = engine().prefs();
  // 1 means the mark is due and 2 that it was started. Moving the value on here keeps the next
  // setup from starting it again.
  if (p.getInt("epic_key_tutorial", 0) == 1) {
    showCoachMark(tutorialKey);
    p.setInt("epic_key_tutorial", 2);
  }
  // One or the other: the shop mark goes before the login gift. With the flag at 1 but no
  // affordable fighter, the gift dialog still gets its turn if today's gift is not collected.
  if (isTutorialShop() && p.getInt("MenuView", 0) == 1) {
    showCoachMark(tutorialView);
  } else if (!data->isCollectDailyGift()) {
    OnDailyLoginReward();
  }
  // This flag and the next are read but not cleared in this class, so their marks start on every
  // setup while the flags stay 1.
  if (p.getInt("MenuToChest", 0) == 1) showCoachMark(tutorialChest);
  if (p.getInt("MenuGoTalent", 0) == 1) showCoachMark(tutorialTalent);

  // Raised only while an upgrade is possible and none has been made yet; this class does not read
  // the flag back.
  if (data->CanUpgradeTalent() && data->GetTalentUpgradeCount() <= 0) p.setInt("PopupTalent", 1);

  // Comes before the piggy tint so that the tint follows the progress the credited win leaves: at
  // 1 the button is grey, at 2 it is not.
  CheckWinCache();
  setGrey(imgpiggy, menu::piggyButtonGrey(gm->GetTotalLevel()));
}

// These icons go only when their pref is exactly 1, while the objStarterPack icon goes at any
// value other than 0.
void MenuView::Refresh() {
  auto& p = engine().prefs();
  setActive(objPackRemoveAds, p.getInt("OnBuyPackRemoveAds", 0) != 1);
  setActive(objPackStarter, p.getInt("combo.pack5", 0) != 1);
}

bool MenuView::PreWalkIn() {
  ++visitCounter;
  // Found, not made: a scene without backdrops has nothing to switch.
  if (auto* backdrops = engine().findFirst<UI2DManager>()) backdrops->ShowUI(UI2DManager::UI2D::MENU);
  return View::PreWalkIn();
}

void MenuView::WalkedIn() {
  View::WalkedIn();
  // Music that is still playing is left alone, so a return to the menu does not restart it. The
  // tournament and arena buttons stop it before they leave.
  if (!AudioManager::isMusicPlaying()) AudioManager::PlayMusic(MusicIndex::MENU);
  // Stands before the manager check below, so the loading view is ended even when a manager is
  // missing.
  if (auto* gui = engine().findFirst<GlobalGUI>(); gui && gui->loadUIView)
    gui->loadUIView->EndLoadView(nullptr);

  auto* data = core::DataManager::I();
  auto* gm = core::GameManager::I();
  if (!data || !gm) return;
  // The listener added below reports changes only, so the present state has to be drawn once by
  // hand.
  OnRefreshItem();
  // A non-zero id means already subscribed; a second walk-in without a walk-out then adds no
  // second listener.
  if (!itemListener_) {
    // The source is kept beside the id so that the listener is later removed from the same object
    // that issued it.
    itemSource_ = data;
    itemListener_ = data->OnItemChange.add([h = engine::Handle<MenuView>(this)] {
      if (auto* v = h.get()) v->OnRefreshItem();
    });
  }

  // Once per install: a third fighter kept from an older team but never unlocked leaves it.
  auto& p = engine().prefs();
  if (!p.has("3vs3.menu.show.first")) {
    // Written before the check and whatever its result, so the check is not repeated on later
    // visits.
    p.setInt("3vs3.menu.show.first", 1);
    if (gm->player3() >= 0) {
      // An id outside the hero table counts as not unlocked and empties the slot too. This has to
      // happen before ShowTeamSlots draws the team.
      const core::HeroDataRecord* hero = heroRecord(gm->player3());
      if (!hero || !hero->getUnlocked()) gm->setPlayer3(-1);
    }
  }

  ShowTeamSlots();
  // Calls the base version by name: a plain Setup would run the whole menu setup again, with its
  // offers and coach marks.
  View::Setup(nullptr);  // the x2 badges follow the super-sale timer

  if (p.getInt("MenuStart", 0) == 1) showCoachMark(tutorialStart);

  // The flag reads backwards: true means this block has already run. It lives outside the menu
  // object, so another menu instance does not ask for the sale popup again.
  if (!BootGameManager::isFirstOpen) {
    BootGameManager::isFirstOpen = true;
    gm->CallPopupSale();
  }
}

// Wallet changes no longer redraw a hidden menu; the next WalkedIn catches up. Zeroing the id
// matters, because WalkedIn subscribes only when it is 0.
void MenuView::WalkedOut() {
  View::WalkedOut();
  if (auto* data = itemSource_.get()) data->OnItemChange.remove(itemListener_);
  itemListener_ = 0;
  itemSource_.reset();
}

void MenuView::onUpdate() {
  // A frame that handles the key returns early and leaves the offer icons for the next frame.
  if (BackKeyPressed(engine())) {
    // While any of the five marks runs, the key is swallowed, so a guided sequence cannot be left
    // halfway through.
    for (const auto* overlay : {&tutorialView, &tutorialKey, &tutorialTalent, &tutorialStart, &tutorialChest})
      if (coachMarkRunning(*overlay)) return;
    // The quests panel is not on the dialog stack, so the menu itself has to close it. Only with
    // the panel closed does the key lead to the exit dialog.
    RunDeviceBack([this] {
      if (dailyTaskPanelOpen)
        OnDailyMission();
      else
        OnBack();
    });
    return;
  }
  // The prefs are polled every frame, so an icon disappears after a purchase without anyone having
  // to notify the menu.
  auto& p = engine().prefs();
  setActive(objStarterPack, p.getInt("StarterPack", 0) == 0);
  setActive(objBragoG5, p.getInt("PopupComboBragoG5", 0) == 0);
  bool allBought = true;
  // Packs 0 to 10 must all be at 1 before the sale icon goes. The loop stops at the first gap: if
  // pack 3 is not bought, packs 4 to 10 are not read and the icon stays.
  for (int i = 0; i <= 10 && allBought; ++i) allBought = p.getInt("combo.pack" + std::to_string(i), 0) == 1;
  setActive(objSaleHero, !allBought);
}

void MenuView::OnBack() {
  DialogManager::Show(DialogIndex::ExitGameDialog);
}

// ------------------------------------------------------------------------------ team and dots

void MenuView::ShowTeamSlots() {
  // The game manager is used unchecked; WalkedIn has tested it before calling.
  auto* gm = core::GameManager::I();
  const std::array<int, 3> team{gm->player(), gm->player2(), gm->player3()};
  for (size_t k = 0; k < 3; ++k) {
    const core::HeroDataRecord* hero = team[k] >= 0 ? heroRecord(team[k]) : nullptr;
    // "Filled" follows the id, the texts follow the table. An id past the table's end still counts
    // as filled: the preview is asked to show it, badge and name stay blank, and the add image
    // stays hidden.
    const bool filled = team[k] >= 0;
    if (auto* preview = heroUI[k].get()) {
      preview->setActive(filled);
      if (filled)
        if (auto* show = preview->getComponent<MenuHeroPreview>()) show->OnShow(team[k], true);
    }
    if (auto* rank = menuRank[k].get()) rank->setText(hero ? RankLabel(hero->getRank()) : "");
    if (auto* name = heroName[k].get()) name->setText(hero ? hero->name : "");
    setActive(imgBtnP[k], !filled);
  }
}

// Also runs as the listener of OnItemChange, so nothing in here may change the wallet, or the
// event would be raised again from inside itself. The quests dot is not among these; SetQuestsDot
// keeps it on its own event.
void MenuView::OnRefreshItem() {
  auto* data = core::DataManager::I();
  if (!data) return;
  setActive(objChestNote, menu::chestDotShown(*data));
  setActive(objOnlineRewardNote, menu::giftsDotShown(*data));
  setActive(objSpinNote, menu::spinDotShown());
  setActive(objTalentNote, data->CanUpgradeTalent());
  setActive(objUpgradeHeroNote, menu::anyFighterCanProgress(*data, progress()));
  CheckNotePiggybank();
}

void MenuView::CheckNotePiggybank() {
  auto* data = core::DataManager::I();
  if (!data) return;
  const auto& piggy = data->PiggybankData();
  // A score equal to the full mark already lights the dot.
  setActive(notePiggyBank, piggy.isScore >= piggy.isScoreFull);
  // Comes second so that a purchase overrides a full bank. It only ever greys the button; the next
  // Setup decides the tint afresh from progress.
  if (data->isBuyPiggy()) {
    setActive(notePiggyBank, false);
    setGrey(imgpiggy, true);
  }
}

// Runs when the starter-pack or remove-ads dialog closes. Refresh does not cover objStarterPack,
// so it is set here as well.
void MenuView::OnRefreshObjPack() {
  Refresh();
  setActive(objStarterPack, engine().prefs().getInt("StarterPack", 0) == 0);
}

void MenuView::CheckWinCache() {
  // The result is dropped because false only means there was nothing to credit. Crediting clears
  // the cache, so a later setup does not pay the same win twice.
  if (auto* data = core::DataManager::I()) menu::applyCachedWin(*data);
}

bool MenuView::isTutorialShop() {
  auto* data = core::DataManager::I();
  return data && menu::anyFighterAffordable(*data);
}

void MenuView::OnDailyLoginReward() {
  DialogManager::Show(DialogIndex::OnlineAndFreeDialog,
                      std::make_shared<OnlineParams>(OnlineParams::OnlineTab::DAILY));
}

void MenuView::SetQuestsDot() {
  // Without a panel the dot is hidden. The achievements are asked only when no daily task is
  // waiting to be claimed.
  auto* panel = OBJ_DAILY_QUESTSA ? OBJ_DAILY_QUESTSA->getComponent<MenuQuestsPanel>() : nullptr;
  setActive(OBJ_DAILY_TASK_NOTE, panel && (panel->ReCheckDailyTask() || panel->ReCheckAchievement()));
}

void MenuView::SubscribeQuestUpdates(core::DataManager& data) {
  // One handler for the screen's life: the pooled menu is set up on every visit.
  if (questsListener_ && questsSource_.get() == &data) return;
  // Reached on the first setup, or when the data manager is a different object from the one
  // subscribed to; any old listener goes first so that one change does not fire two handlers.
  UnsubscribeQuestUpdates();
  questsSource_ = &data;
  questsListener_ = data.OnDailyQuestUpdate.add([h = engine::Handle<MenuView>(this)] {
    if (auto* v = h.get()) v->SetQuestsDot();
  });
}

void MenuView::UnsubscribeQuestUpdates() {
  if (auto* data = questsSource_.get()) data->OnDailyQuestUpdate.remove(questsListener_);
  questsListener_ = 0;
  questsSource_.reset();
}

// ------------------------------------------------------------------------------ navigation

void MenuView::SwitchWithCurtain(ViewIndex id, std::shared_ptr<core::ViewParams> params) {
  SwitchViewWithCurtain(id, std::move(params));
}

// The three texts fill the localized message. Callers pass the required progress as a literal that
// has to agree with its gate in menu_checks.h: "10" goes with p > 9, "5" with p >= 5. Changing a
// gate means changing its literal.
void MenuView::ShowFeatureWarning(const std::string& a, const std::string& b, const std::string& c) {
  auto params = std::make_shared<MessageWithOptionDialogParams>();
  params->msg = localizationOf(engine()).localize("Other.WarningFeature", {a, b, c});
  params->option = "GO";
  params->OnOptionButton = [h = engine::Handle<MenuView>(this)] {
    if (auto* v = h.get()) v->SwitchWithCurtain(ViewIndex::SelectMapView);
  };
  DialogManager::Show(DialogIndex::MessageWithOptionDialog, params);
}

// ------------------------------------------------------------------------------ buttons

void MenuView::OnStartGame() {
  playClick();
  // The coach mark moves on with the press, whatever becomes of the switch: a mark left running
  // would keep the back key blocked.
  if (coachMarkRunning(tutorialStart)) {
    advanceCoachMark(tutorialStart);
    // The world map's and the team dialog's coach marks follow on a first campaign visit.
    if (progress() < 1) {
      engine().prefs().setInt("SelectMapView1", 1);
      engine().prefs().setInt("BoosterDialog", 1);
    }
  }
  auto* gm = core::GameManager::I();
  // Logged before the assignment below, so the line shows the mode left over from earlier, not the
  // one being started.
  engine::log::info("gameMode " + gameModeName(gm->gameMode));
  gm->gameMode = core::GameMode::VERSUS;
  SwitchWithCurtain(ViewIndex::SelectMapView);
}

void MenuView::OnStartTournament() {
  playClick();
  // Progress 9 still gets the warning; 10 passes.
  if (!menu::tournamentOpens(progress())) {
    ShowFeatureWarning("10", "1", localizationOf(engine()).localize("Tournament.Title"));
    return;
  }
  // Tested before the music stops and the mode changes: if the screen is missing the menu stays,
  // and it would otherwise be left silent and in tournament mode.
  if (!viewAvailable(ViewIndex::TournamentView)) return;
  AudioManager::StopMusic();
  core::GameManager::I()->gameMode = core::GameMode::TOURNAMENT;
  SwitchWithCurtain(ViewIndex::TournamentView);
}

void MenuView::OnArena() {
  // The same order as for the tournament: the music stops only once the screen is known to exist.
  if (!viewAvailable(ViewIndex::ArenaView)) return;
  AudioManager::StopMusic();
  SwitchWithCurtain(ViewIndex::ArenaView);
}

void MenuView::OnShop() {
  playClick();
  auto* gm = core::GameManager::I();
  // The first filled slot; the third slot when none is, even empty.
  int hero = gm->player3(), slot = 2;
  // With a team of -1, 4, 7 the shop opens on fighter 4 and slot 1. Slots count from 0 here.
  if (gm->player() >= 0) {
    hero = gm->player();
    slot = 0;
  } else if (gm->player2() >= 0) {
    hero = gm->player2();
    slot = 1;
  }
  SwitchWithCurtain(ViewIndex::ShopView, std::make_shared<ShopViewParams>(hero, slot));
  advanceCoachMark(tutorialView);
}

void MenuView::OnPlayerUI(int idPlayer) {
  playClick();
  auto* gm = core::GameManager::I();
  // The button's number counts from 1, the shop's slot from 0. Unlike OnShop, an empty slot is
  // passed on as it is: button 2 with no second fighter sends hero -1 with slot 1. A number
  // outside 1 to 3 sends -1 with slot 0.
  int hero = -1, slot = 0;
  switch (idPlayer) {
    case 1:
      hero = gm->player(), slot = 0;
      break;
    case 2:
      hero = gm->player2(), slot = 1;
      break;
    case 3:
      hero = gm->player3(), slot = 2;
      break;
    default:
      break;
  }
  SwitchWithCurtain(ViewIndex::ShopView, std::make_shared<ShopViewParams>(hero, slot));
}

void MenuView::OnHowToPlay() {
  playClick();
  SwitchWithCurtain(ViewIndex::TutorialView);
}

void MenuView::OnCasino() {
  playClick();
  SwitchWithCurtain(ViewIndex::CasinoView);
}

void MenuView::OnPVP() {
  playClick();
  auto* data = core::DataManager::I();
  // The unlock is stored at the first press with enough progress, and the stored flag alone
  // decides below. Later presses therefore no longer depend on progress.
  if (!data->isUnlockPvp() && menu::pvpOpens(false, progress())) data->setIsUnlockPvp(true);
  if (data->isUnlockPvp())
    SwitchWithCurtain(ViewIndex::PvpView);
  else
    ShowFeatureWarning("10", "1", "PVP");
}

void MenuView::OnTalent() {
  playClick();
  if (!menu::talentsOpen(progress())) {
    ShowFeatureWarning("5", "1", localizationOf(engine()).localize("Other.Talents"));
    return;
  }
  // Advanced only after the gate has passed, so a press that ends in the warning leaves the mark
  // where it is.
  advanceCoachMark(tutorialTalent);
  // An upgrade made in the popup can change whether another is possible, so the dot is worked out
  // again on close.
  setOnClose(DialogManager::Show(DialogIndex::popupTalent), [h = engine::Handle<MenuView>(this)] {
    auto* v = h.get();
    auto* data = core::DataManager::I();
    if (v && data) setActive(v->objTalentNote, data->CanUpgradeTalent());
  });
}

void MenuView::OnPiggyBank() {
  auto* data = core::DataManager::I();
  // A closed gate returns before the click sound, with no warning: progress 1 or less, or a bank
  // already bought. The button is grey in both cases.
  if (!menu::piggyBankOpens(progress(), data->isBuyPiggy())) return;
  playClick();
  DialogManager::Show(DialogIndex::DialogBigBank);
}

void MenuView::OnSetting() {
  playClick();
  DialogManager::Show(DialogIndex::SettingView);
}

void MenuView::OnShowChest() {
  advanceCoachMark(tutorialKey);
  // Asked before advancing, because the step may end the sequence and the pref must be set only
  // for a press made under the mark.
  if (coachMarkRunning(tutorialChest)) {
    advanceCoachMark(tutorialChest);
    engine().prefs().setInt("TabChestCommon", 1);  // the shop's chest tab shows its own next
  }
  View::OnShowChest();
  // The base call returns no dialog, so the current one is looked up. The id test keeps another
  // dialog's onClose from being overwritten; the empty action makes sure nothing set earlier runs
  // when the shop closes.
  BaseDialog* shop = DialogManager::CurrentDialog();
  if (shop && shop->dialogID == DialogIndex::PopupIAP) setOnClose(shop, [] {});
}

void MenuView::OnShowConvert() {
  playClick();
  // Leads to the chest shop, coach marks included; the conversion popup itself belongs to
  // OnConvert.
  OnShowChest();
}

void MenuView::OnConvert() {
  playClick();
  DialogManager::Show(DialogIndex::PopupConvert);
}

void MenuView::OnShowShopFragment() {
  playClick();
  DialogManager::Show(DialogIndex::PopupIAP,
                      std::make_shared<PopupIapParams>(PopupIapParams::TypePopup::FRAGMENT));
}

void MenuView::OnShowSaleHero() {
  playClick();
  DialogManager::Show(DialogIndex::PackCombo);
}

void MenuView::OnShowStarterPack() {
  playClick();
  // Guards the dialog itself, since a press can arrive before onUpdate has hidden the icon.
  if (engine().prefs().getInt("StarterPack", 0) != 0) return;
  setOnClose(DialogManager::Show(DialogIndex::StarterPack), [h = engine::Handle<MenuView>(this)] {
    if (auto* v = h.get()) v->OnRefreshObjPack();
  });
}

void MenuView::OnShowRemoveAds() {
  playClick();
  setOnClose(DialogManager::Show(DialogIndex::PopupRemoveAds), [h = engine::Handle<MenuView>(this)] {
    if (auto* v = h.get()) v->OnRefreshObjPack();
  });
}

void MenuView::OnBragoG5() {
  playClick();
  DialogManager::Show(DialogIndex::PopupBragoG5);
}

void MenuView::OnAdsAchievement() {
  playClick();
  DialogManager::Show(DialogIndex::AchievementDialog);
}

void MenuView::OnNoelGift() {
  playClick();
  // Passes no tab, unlike OnDailyLoginReward, which asks the same dialog for its daily tab.
  DialogManager::Show(DialogIndex::OnlineAndFreeDialog);
}

void MenuView::OnBattlePass() {
  playClick();
  SwitchWithCurtain(ViewIndex::BattlePassView);
}

void MenuView::OnFighterPack(int index) {
  // 6 is the one index with a dialog; other values do nothing.
  if (index == 6) DialogManager::Show(DialogIndex::NoelPackDialog);
}

void MenuView::OnDailyMission() {
  auto* panel = OBJ_DAILY_QUESTSA ? OBJ_DAILY_QUESTSA->getComponent<MenuQuestsPanel>() : nullptr;
  if (!panel) {
    engine::log::warning("MenuView: the menu has no quests panel");
    return;
  }
  if (!dailyTaskPanelOpen) {
    playClick();
    // Set before the panel opens, so that the callback handed over below has the last word even if
    // it runs at once.
    dailyTaskPanelOpen = true;
    panel->OpenQuests([h = engine::Handle<MenuView>(this)] {
      if (auto* v = h.get()) v->dailyTaskPanelOpen = false;
    });
  } else {
    playBack();
    // The flag is not cleared here: CloseQuests runs the kept callback, which does it. A close
    // started from the panel itself therefore leaves the flag right as well.
    panel->CloseQuests();
  }
}

// ------------------------------------------------------------------------------ registration

void registerMenu(engine::Engine& /*engine*/) {
  // The strings below are the contract with the template: renaming one here without the template
  // leaves its field unbound or its button without a handler.
  auto b = registerViewType<MenuView>("MenuView");
  const char* const ranks[] = {"menuRank1", "menuRank2", "menuRank3"};
  const char* const adds[] = {"imgBtnP1", "imgBtnP2", "imgBtnP3"};
  const char* const previews[] = {"heroUI", "heroUI2", "heroUI3"};
  const char* const names[] = {"heroName1", "heroName2", "heroName3"};
  for (size_t k = 0; k < 3; ++k) {
    // k is captured by value, since the setter runs after this loop has ended.
    b.propertyFn<engine::Text*>(ranks[k], [k](MenuView& v, engine::Text* t) { v.menuRank[k] = t; });
    b.propertyFn<engine::SceneObject*>(adds[k],
                                       [k](MenuView& v, engine::SceneObject* o) { v.imgBtnP[k] = o; });
    b.propertyFn<engine::SceneObject*>(previews[k],
                                       [k](MenuView& v, engine::SceneObject* o) { v.heroUI[k] = o; });
    b.propertyFn<engine::Text*>(names[k], [k](MenuView& v, engine::Text* t) { v.heroName[k] = t; });
  }
  using ObjectField = engine::Handle<engine::SceneObject> MenuView::*;
  // Pairs each template name with a pointer to the member it fills, so one setter body serves them
  // all. A new object field needs a row here to be bound.
  const std::pair<const char*, ObjectField> objects[] = {
      {"objChestNote", &MenuView::objChestNote},
      {"objOnlineRewardNote", &MenuView::objOnlineRewardNote},
      {"objTalentNote", &MenuView::objTalentNote},
      {"objUpgradeHeroNote", &MenuView::objUpgradeHeroNote},
      {"objSpinNote", &MenuView::objSpinNote},
      {"objSaleHero", &MenuView::objSaleHero},
      {"objStarterPack", &MenuView::objStarterPack},
      {"objBragoG5", &MenuView::objBragoG5},
      {"OBJ_DAILY_TASK_NOTE", &MenuView::OBJ_DAILY_TASK_NOTE},
      {"OBJ_DAILY_QUESTSA", &MenuView::OBJ_DAILY_QUESTSA},
      {"tutorialView", &MenuView::tutorialView},
      {"tutorialKey", &MenuView::tutorialKey},
      {"tutorialTalent", &MenuView::tutorialTalent},
      {"tutorialStart", &MenuView::tutorialStart},
      {"tutorialChest", &MenuView::tutorialChest},
      {"objPackRemoveAds", &MenuView::objPackRemoveAds},
      {"objPackStarter", &MenuView::objPackStarter},
      {"notePiggyBank", &MenuView::notePiggyBank},
  };
  // Plain pairs, not structured bindings: clang 14 cannot capture a structured binding in a lambda.
  for (const auto& entry : objects) {
    // Copied out so that the setter holds the member pointer itself; the array is local and gone
    // once registration returns.
    const ObjectField field = entry.second;
    b.propertyFn<engine::SceneObject*>(entry.first,
                                       [field](MenuView& v, engine::SceneObject* o) { v.*field = o; });
  }
  using RectField = engine::Handle<engine::RectTransform> MenuView::*;
  // A table of its own because a member pointer's type includes the field's type, and these are
  // RectTransform handles.
  const std::pair<const char*, RectField> rects[] = {
      {"tfShop", &MenuView::tfShop},
      {"tfSetting", &MenuView::tfSetting},
      {"tfHandTut1", &MenuView::tfHandTut1},
      {"tfHandTut2", &MenuView::tfHandTut2},
  };
  for (const auto& entry : rects) {
    const RectField field = entry.second;
    b.propertyFn<engine::RectTransform*>(entry.first,
                                         [field](MenuView& v, engine::RectTransform* r) { v.*field = r; });
  }
  b.propertyFn<engine::Image*>("imgTalent", [](MenuView& v, engine::Image* i) { v.imgTalent = i; });
  b.propertyFn<engine::Image*>("imgpiggy", [](MenuView& v, engine::Image* i) { v.imgpiggy = i; });

  // Makes the handlers callable by name from the template. A new button needs its entry here as
  // well as its declaration; the last three come from the base View.
  b.method("OnStartGame", &MenuView::OnStartGame)
      .method("OnStartTournament", &MenuView::OnStartTournament)
      .method("OnArena", &MenuView::OnArena)
      .method("OnShop", &MenuView::OnShop)
      .method("OnPlayerUI", &MenuView::OnPlayerUI)
      .method("OnHowToPlay", &MenuView::OnHowToPlay)
      .method("OnCasino", &MenuView::OnCasino)
      .method("OnPVP", &MenuView::OnPVP)
      .method("OnTalent", &MenuView::OnTalent)
      .method("OnPiggyBank", &MenuView::OnPiggyBank)
      .method("OnSetting", &MenuView::OnSetting)
      .method("OnShowChest", &MenuView::OnShowChest)
      .method("OnShowConvert", &MenuView::OnShowConvert)
      .method("OnConvert", &MenuView::OnConvert)
      .method("OnShowShopFragment", &MenuView::OnShowShopFragment)
      .method("OnShowSaleHero", &MenuView::OnShowSaleHero)
      .method("OnShowStarterPack", &MenuView::OnShowStarterPack)
      .method("OnShowRemoveAds", &MenuView::OnShowRemoveAds)
      .method("OnBragoG5", &MenuView::OnBragoG5)
      .method("OnAdsAchievement", &MenuView::OnAdsAchievement)
      .method("OnNoelGift", &MenuView::OnNoelGift)
      .method("OnFighterPack", &MenuView::OnFighterPack)
      .method("OnDailyMission", &MenuView::OnDailyMission)
      .method("OnBattlePass", &MenuView::OnBattlePass)
      .method("OnShowCoinPacks", &View::OnShowCoinPacks)
      .method("OnShowGemPacks", &View::OnShowGemPacks)
      .method("OnShowTicket", &View::OnShowTicket);
}

}  // namespace shell
