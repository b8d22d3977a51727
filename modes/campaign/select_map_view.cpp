/*
 * Runs the campaign's world map: a carousel of chapters, an Easy and a Hard tab, and the level
 * nodes of the chapter in view. Setup opens what the progress has reached, then WalkedIn attaches
 * the carousel listener and calls OnSelectDif, which redraws the chapter items and hands over to
 * OnGotoMap. From there, and from the carousel through OnSelectItem, OnShowLevelsMap shows one
 * level group and brings the marker and the star note up to date. Tapping a node sets the chosen
 * level and opens the booster dialog. The difficulty lives in GameManager, while the tab is kept
 * apart in tab_.
 */
#include "modes/campaign/select_map_view.h"

#include <memory>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "core/util/this_platform.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/templates/registry.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_lists.h"
#include "engine/ui/selectable.h"
#include "modes/campaign/campaign_rules.h"
#include "modes/common/screen_availability.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/dialog_params.h"
#include "shell/dialogs/ui_curtain.h"
#include "shell/help/coach_marks.h"
#include "shell/localization/localize_mono.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"
#include "shell/ui/view_manager.h"
#include "shell/widgets/top_ui_menu.h"

namespace modes {

namespace {

using campaign::kEasy;
using campaign::kHard;
using shell::AudioManager;
using shell::MenuSoundIndex;

/// Canvas units between the centres of neighbouring chapter items.
constexpr float kChapterSpacing = 136;

core::DataManager* data() {
  return core::DataManager::I();
}
core::GameManager* game() {
  return core::GameManager::I();
}
// Easy stands in when there is no game manager.
int currentDif() {
  auto* gm = game();
  return gm ? gm->dif() : kEasy;
}
void setDif(int dif) {
  if (auto* gm = game()) gm->setDif(dif);
}

void setActive(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}

void setImageActive(engine::Image* image, bool on) {
  if (image) image->object().setActive(on);
}

// Locked and unearned art: the grey flag, and a dim tint, which also reaches sprite pictures.
constexpr engine::Color kLockedTint{0.45f, 0.45f, 0.5f, 1};
constexpr engine::Color kUnearnedTint{0.3f, 0.3f, 0.36f, 1};
// Clearing the grey also sets the colour to plain white, so a tint given to the image elsewhere
// does not survive a call.
void setGrey(engine::Image* image, bool grey, engine::Color tint) {
  if (!image) return;
  image->grey = grey;
  image->color = grey ? tint : engine::Color::white();
}

// Null when the table is not loaded or has no row for the chapter; the star note stays off and the
// cells are left alone then.
const core::IdMap* starRow(int chapter) {
  const auto& table = core::ConfigDataManager::configStarReward;
  if (!table || chapter < 0 || static_cast<size_t>(chapter) >= table->MapId.size()) return nullptr;
  return &table->MapId[static_cast<size_t>(chapter)];
}

}  // namespace

// ------------------------------------------------------------------------------- level node

void SelectLevelNode::Show(int mapId) {
  core::DataManager* d = data();
  if (!d) return;
  // Open or closed is read at the game's current difficulty, so the caller has to set that before
  // drawing; SelectLevelGroup::Show does.
  _unlock = d->OnGetUnlockLevel(levelId, currentDif(), mapId) == 1;
  setGrey(imgLevel, !_unlock, kLockedTint);
  if (btnNode) btnNode->interactable = _unlock;
  const bool wonOnEasy = d->GetCompletedLevel(levelId, kEasy, mapId);
  // A boss level's reward object stays until the level is won on Easy; a Hard win plays no part.
  if (isLevelBoss) setActive(objReward, !wonOnEasy);
  // Both star rows are drawn whichever tab is on.
  const std::pair<std::vector<engine::Image*>*, int> rows[] = {{&imgStars, kEasy}, {&imgHardStars, kHard}};
  for (const auto& [row, dif] : rows)
    for (size_t star = 0; star < row->size(); ++star) {
      engine::Image* image = (*row)[star];
      // Stars appear only after an Easy win, the Hard row included; those not earned are then
      // greyed one by one.
      setImageActive(image, wonOnEasy);
      setGrey(image, d->GetStarLevel(levelId, dif, mapId, static_cast<int>(star)) != 1, kUnearnedTint);
    }
}

void SelectLevelNode::SetLevelText(int mapId) {
  if (!txtLevel) return;
  // Counted from 1 for the player: mapId 0 with levelId 2 reads "1-3". The text of a boss level
  // (levelId 4, 9 or 14) is set, but its object is switched off.
  txtLevel->setText(std::to_string(mapId + 1) + "-" + std::to_string(levelId + 1));
  txtLevel->object().setActive(!campaign::IsBossLevel(levelId));
}

// The node has no link to its group and finds it by climbing the parents; outside a group the tap
// does nothing.
void SelectLevelNode::OnClick() {
  for (engine::SceneObject* o = object().parent(); o; o = o->parent())
    if (auto* group = o->getComponent<SelectLevelGroup>()) {
      group->OnSelectLevel(*this);
      return;
    }
}

// ------------------------------------------------------------------------------ level group

void SelectLevelGroup::Show(const TargetCallback& callback) {
  // Set before the nodes are drawn, since they read it: their open state is the Easy one on either
  // tab. This also moves the game's difficulty off Hard, so code that needs the tab reads tab_.
  setDif(kEasy);
  object().setActive(true);
  core::DataManager* d = data();
  for (SelectLevelNode* node : levelNodes)
    if (node) node->Show(mapId);
  // No target when all open levels are won; the callback then gets false and a zero position, and
  // the marker is hidden.
  const std::optional<int> target = d ? campaign::TargetLevel(*d, mapId) : std::nullopt;
  engine::Vec3 at{};
  if (target && static_cast<size_t>(*target) < levelNodes.size() && levelNodes[static_cast<size_t>(*target)])
    at = levelNodes[static_cast<size_t>(*target)]->transform().position();
  if (callback) callback(target.has_value(), at);
  if (core::ThisPlatform::IsTablet() && tfMapScale) tfMapScale->transform().setLocalScale(vtScaleTablet);
  // A group shown again accepts taps, even if an earlier dialog never reported its closing.
  isSelected = false;
}

void SelectLevelGroup::Hide() {
  object().setActive(false);
}

void SelectLevelGroup::OnSelectLevel(SelectLevelNode& node) {
  // One pick at a time: until the dialog's hide action clears the flag, further taps are dropped,
  // so a quick double tap opens one dialog.
  if (isSelected) return;
  isSelected = true;
  // The screen listens to this to finish a visible coach mark.
  levelPicked.raise(node.levelId);
  core::MapSelection::LevelSelected = node.levelId;
  core::GameManager* gm = game();
  if (gm) gm->SetNPCThisLevel();
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  if (gm) gm->gameMode = core::GameMode::VERSUS;
  shell::BaseDialog* dialog = shell::DialogManager::Show(core::DialogIndex::BoosterDialog3vs3);
  shell::DialogManager* manager = shell::DialogManager::Existing();
  if (!dialog || !manager) {
    // Nothing opened: the next tap must work.
    isSelected = false;
    return;
  }
  // hideAction holds a single function, so the earlier one is moved into the new one and still
  // runs first. The group is kept as a handle, since it may be destroyed before the dialog hides.
  manager->hideAction = [previous = std::move(manager->hideAction),
                         self = engine::Handle<SelectLevelGroup>(this)] {
    if (previous) previous();
    if (SelectLevelGroup* group = self.get()) group->isSelected = false;
  };
}

// ------------------------------------------------------------------------------ chapter item

void MapScrollItem::Show(const std::string& progress) {
  // Undoes what ShowLock sets, as the same item switches between the two with the tabs. objSelect
  // starts off in both; OnSelectItem turns it on.
  isLocked_ = false;
  setActive(objLock, false);
  setActive(objSelect, false);
  if (imgIcon) {
    imgIcon->grey = false;
    imgIcon->color = colorDf;
  }
  if (imgInfo) {
    imgInfo->object().setActive(true);
    imgInfo->grey = false;
  }
  if (txtProgress && !progress.empty()) txtProgress->setText(progress);
  transform().setLocalScale({1, 1, 1});
}

void MapScrollItem::ShowLock() {
  isLocked_ = true;
  setActive(objLock, true);
  setActive(objSelect, false);
  if (imgIcon) imgIcon->color = colorLocked;
  if (imgInfo) imgInfo->object().setActive(false);
  transform().setLocalScale({1, 1, 1});
}

void MapScrollItem::OnTap() {
  for (engine::SceneObject* o = object().parent(); o; o = o->parent())
    if (auto* view = o->getComponent<SelectMapView>()) {
      // mapId is passed as a carousel index; for items made by BuildParts the two agree, as
      // chapters are added in order.
      view->OnGotoMap(mapId);
      return;
    }
}

// ------------------------------------------------------------------------------ the screen

void SelectMapView::onCreated() {
  BuildParts();
}

void SelectMapView::BuildParts() {
  // Each part is made only when it is absent, so a list that is already filled is not doubled.
  engine::Templates& templates = engine::Templates::of(engine());
  // The shared currency bar above its slot, as a direct child: its fly-in targets are sums of
  // local positions up to the screen.
  if (!object().getComponentInChildren<shell::TopUIMenu>(true)) {
    engine::SceneObject* bar = templates.instantiate(shell::TopUIMenu::kTemplate, &object());
    engine::SceneObject* slot = object().find("CurrencyBarSlot");
    // One place after the slot among its siblings, so the bar is drawn over it.
    if (bar && slot) bar->setSiblingIndex(slot->siblingIndex() + 1);
  }
  if (mapScrollItems.empty() && magnetic && magnetic->content) {
    for (int chapter = 0; chapter < campaign::kChapters; ++chapter) {
      engine::SceneObject* o = templates.instantiate(chapterItemTemplate, &magnetic->content->object());
      auto* item = o ? o->getComponent<MapScrollItem>() : nullptr;
      if (!item) {
        engine::log::error("[SelectMapView] no chapter item in '" + chapterItemTemplate + "'");
        // All items come from the same template, so a failure would repeat; stopping also keeps
        // each item's index equal to its chapter.
        break;
      }
      o->setName("Chapter" + std::to_string(chapter + 1));
      // Centres the ten items on 0: chapter 0 lands at -4.5 * 136 = -612, chapter 9 at +612.
      engine::rectOf(*o).setAnchoredPosition({(static_cast<float>(chapter) - 4.5f) * kChapterSpacing, 0});
      item->mapId = chapter;
      if (item->imgIcon && static_cast<size_t>(chapter) < chapterIcons.size())
        item->imgIcon->sprite = chapterIcons[static_cast<size_t>(chapter)];
      if (auto* number = o->find("Number"))
        if (auto* t = number->getComponent<engine::Text>()) t->setText(std::to_string(chapter + 1));
      mapScrollItems.push_back(item);
    }
  }
  if (selectLevelGroups.empty() && tfMap1) {
    for (int chapter = 0; chapter < campaign::kChapters; ++chapter) {
      // Each chapter has its own template, numbered from 1: chapter 0 uses the base name with "1"
      // added.
      const std::string path = levelGroupTemplate + std::to_string(chapter + 1);
      engine::SceneObject* o = templates.instantiate(path, tfMap1);
      auto* group = o ? o->getComponent<SelectLevelGroup>() : nullptr;
      if (!group) {
        engine::log::error("[SelectMapView] no level group in '" + path + "'");
        // Another chapter's template may still load, so this one is skipped. Positions in the list
        // can then differ from chapter numbers, and OnShowLevelsMap therefore matches groups by
        // mapId.
        continue;
      }
      selectLevelGroups.push_back(group);
      pickListeners_.push_back(group->levelPicked.add([self = engine::Handle<SelectMapView>(this)](int) {
        if (SelectMapView* view = self.get()) view->OnTutComplete();
      }));
      o->setActive(false);
    }
  }
}

void SelectMapView::onDestroyed() {
  // Covers a screen destroyed without walking out first; its callbacks must not stay with the
  // carousel or the tutorial.
  if (magnetic) magnetic->onSelectionChanged.remove(selectionListener_);
  if (tutorialView) tutorialView->OnNextTutorial.remove(tutorialListener_);
  View::onDestroyed();
}

void SelectMapView::Setup(std::shared_ptr<core::ViewParams> params) {
  View::Setup(params);
  setDif(kEasy);
  if (core::ThisPlatform::IsIphoneX() && tfBack)
    engine::rectOf(*tfBack).setAnchoredPosition(kNotchedBackPosition);
  if (core::ThisPlatform::IsTablet() && txtTitle) txtTitle->setEnabled(false);
  core::DataManager* d = data();
  if (!d) return;
  // Done before OnSelectDif counts the open levels, so that the chapter items include those opened
  // here.
  campaign::OpenReachedLevels(*d);
  // Hard opens once chapter 0 is left behind on Easy: MapCurrent 0 keeps it locked, 1 opens it.
  isLockedHard = d->MapCurrent() < 1;
  if (imgButtonHard) imgButtonHard->sprite = isLockedHard ? spriteButtonLock_Hard : spriteButtonDefault_Hard;
}

void SelectMapView::WalkedIn() {
  View::WalkedIn();
  // An id of 0 means not attached, which keeps a second WalkedIn from adding the listener twice.
  if (magnetic && selectionListener_ == 0)
    selectionListener_ = magnetic->onSelectionChanged.add(
        [self = engine::Handle<SelectMapView>(this)](engine::SceneObject* item) {
          if (SelectMapView* view = self.get()) view->OnSelectItem(item);
        });
  if (!AudioManager::isMusicPlaying()) AudioManager::PlayMusic(shell::MusicIndex::MENU);
  shell::EndCurtain();
  // Comes after the listener is attached, so a selection made by the scroll reaches OnSelectItem.
  // Setup has put the difficulty on Easy, so the screen normally opens on that tab.
  OnSelectDif(currentDif());
  if (tutorialView && tutorialListener_ == 0)
    tutorialListener_ = tutorialView->OnNextTutorial.add([self = engine::Handle<SelectMapView>(this)] {
      if (SelectMapView* view = self.get()) view->unSetupUITutorial();
    });
  // Last, so the marks find the level groups already drawn.
  ShowCoachMarks();
}

void SelectMapView::WalkedOut() {
  View::WalkedOut();
  AudioManager::StopMusic();
  if (magnetic) magnetic->onSelectionChanged.remove(selectionListener_);
  // Back to 0 so that the next WalkedIn attaches again.
  selectionListener_ = 0;
  if (tutorialView) tutorialView->OnNextTutorial.remove(tutorialListener_);
  tutorialListener_ = 0;
  // Drops a selection still waiting, which could otherwise raise its message on the next visit.
  pendingSelect_ = -1;
}

void SelectMapView::ShowCoachMarks() {
  // The first-visit mark lifts level 1-1 of the first chapter, built at run time.
  if (tutorialView2 && !selectLevelGroups.empty() && selectLevelGroups[0]) {
    if (engine::SceneObject* nodes = selectLevelGroups[0]->object().find("Nodes")) {
      tutorialView2->OnShowTutIndex0(nodes);
      if (!tutorialView2->tfShowTutParrents.empty()) tutorialView2->tfShowTutParrents[0] = nodes;
      if (!tutorialView2->indexTransform.empty()) tutorialView2->indexTransform[0] = 0;
    }
  }
  for (shell::TutorialView1* mark : {tutorialView, tutorialView2})
    if (mark) mark->OnShow();
}

bool SelectMapView::CoachMarkRunning() const {
  // A mark flagged as running but hidden does not count, so it cannot block the back key.
  for (const shell::TutorialView1* mark : {tutorialView, tutorialView2})
    if (mark && mark->isTutorialRunning && mark->object().activeInHierarchy()) return true;
  return false;
}

void SelectMapView::onUpdate() {
  if (!CoachMarkRunning()) CheckDeviceBack();
  // A locked chapter noted by OnSelectItem waits here until the carousel rests. The index is
  // cleared before SelectMap runs, so the message is not raised again on the next update.
  if (pendingSelect_ >= 0 && (!magnetic || !magnetic->isMoving())) {
    const int index = pendingSelect_;
    pendingSelect_ = -1;
    if (MapScrollItem* item = ItemAt(index)) SelectMap(*item);
  }
}

void SelectMapView::OnBack() {
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  // The arena hub is where the story tab leads back to; while it is not built, the main menu.
  const core::ViewIndex target = ViewAvailable(core::ViewIndex::ArenaView, false) ? core::ViewIndex::ArenaView
                                                                                  : core::ViewIndex::MenuView;
  shell::StartCurtain([target] { shell::ViewManager::SwitchView(target); });
}

void SelectMapView::OnTutComplete() {
  // Only marks on screen are completed; a level pick without one passes through with no effect.
  for (shell::TutorialView1* mark : {tutorialView, tutorialView2})
    if (mark && mark->object().activeInHierarchy()) mark->OnTutorialComplete();
}

int SelectMapView::ItemIndex(const engine::SceneObject* item) const {
  // Found by object identity; -1 for anything that is not a chapter item.
  for (size_t i = 0; i < mapScrollItems.size(); ++i)
    if (mapScrollItems[i] && &mapScrollItems[i]->object() == item) return static_cast<int>(i);
  return -1;
}

MapScrollItem* SelectMapView::ItemAt(int index) const {
  return index >= 0 && static_cast<size_t>(index) < mapScrollItems.size()
             ? mapScrollItems[static_cast<size_t>(index)]
             : nullptr;
}

void SelectMapView::OnSelectDif(int dif) {
  core::DataManager* d = data();
  if (!d) return;
  const int prev = currentDif();
  const int mapCurrent = d->MapCurrent();
  const int mapHardCurrent = d->MapHardCurrent();
  if (dif == kEasy) {
    tab_ = kEasy;
    setDif(kEasy);
    if (imgButtonEasy) imgButtonEasy->sprite = spriteButtonSelect_Easy;
    if (imgButtonHard)
      imgButtonHard->sprite = isLockedHard ? spriteButtonLock_Hard : spriteButtonDefault_Hard;
    setActive(objSelectHard, false);
    setActive(objSelectEasy, true);
  } else {
    if (isLockedHard) {
      // Locked Hard falls back to the Easy tab in full, then explains itself. The recursion ends
      // there because the Easy branch never calls back.
      OnSelectDif(kEasy);
      shell::DialogManager::Show(
          core::DialogIndex::MessageDialog,
          std::make_shared<shell::MessageDialogParams>(
              shell::localizationOf(engine()).localize("Other.NotificationSelectMode")));
      return;
    }
    tab_ = kHard;
    setDif(kHard);
    if (imgButtonEasy) imgButtonEasy->sprite = spriteButtonDefault_Easy;
    if (imgButtonHard) imgButtonHard->sprite = spriteButtonSelect_Hard;
    setActive(objSelectHard, true);
    setActive(objSelectEasy, false);
  }
  for (size_t i = 0; i < mapScrollItems.size(); ++i) {
    MapScrollItem* item = mapScrollItems[i];
    if (!item) continue;
    const std::string progress = campaign::ProgressText(campaign::OpenLevels(*d, item->mapId, dif));
    if (campaign::ChapterOpen(dif, item->mapId, static_cast<int>(i), mapCurrent, mapHardCurrent))
      item->Show(progress);
    else
      item->ShowLock();
  }
  MapScrollItem* selected = ItemAt(MapSelected);
  // MapSelected survives a redraw on the same difficulty as long as its chapter is open. Otherwise
  // the tab's furthest chapter is taken: with MapCurrent 3 and MapHardCurrent 2, a change to Hard
  // selects 2. The test has to follow the loop above, which sets the locked state it reads.
  if (MapSelected == -1 || prev != dif || !selected || selected->isLocked()) {
    MapSelected = dif == kEasy ? mapCurrent : mapHardCurrent;
    LevelSelected = dif == kEasy ? d->LevelCurrent() : d->LevelHardCurrent();
  }
  OnGotoMap(MapSelected);
}

void SelectMapView::OnGotoMap(int id) {
  // The levels are shown at once rather than when the scroll ends, so this works without a
  // carousel too.
  if (magnetic) magnetic->scrollToIndex(id, true);
  OnShowLevelsMap(id);
}

void SelectMapView::OnSelectItem(engine::SceneObject* itemObject) {
  AudioManager::PlaySound(MenuSoundIndex::CHAR_SELECTED);
  const int index = ItemIndex(itemObject);
  // Not a chapter item; index + 1 below would otherwise name a chapter 0.
  if (index < 0) return;
  if (txtChapterName)
    txtChapterName->setText(
        shell::localizationOf(engine()).localize("Other.Chapter", {std::to_string(index + 1)}));
  for (size_t i = 0; i < mapScrollItems.size(); ++i)
    if (mapScrollItems[i]) setActive(mapScrollItems[i]->objSelect, static_cast<int>(i) == index);
  MapScrollItem* item = ItemAt(index);
  core::DataManager* d = data();
  // An open chapter is selected at once, so a level tapped while the carousel settles belongs to
  // it; a locked one is answered once the carousel is at rest, not at every item a swipe passes.
  if (item && d && !item->isLocked() && d->MapCurrent() >= item->mapId)
    SelectMap(*item);
  else
    pendingSelect_ = index;
  // Shown for a locked chapter as well; its nodes then follow their own saved state.
  OnShowLevelsMap(index);
}

void SelectMapView::SelectMap(MapScrollItem& item) {
  AudioManager::PlaySound(MenuSoundIndex::CHOOSE);
  core::DataManager* d = data();
  if (!d) return;
  // The same test as in OnSelectItem, repeated because onUpdate calls here with chapters that
  // failed it. Only an open chapter becomes MapSelected.
  if (!item.isLocked() && d->MapCurrent() >= item.mapId) {
    MapSelected = item.mapId;
    return;
  }
  engine::Localization& texts = shell::localizationOf(engine());
  // The tab is asked, not the game's difficulty, which a shown level group has put back to Easy.
  const bool hard = tab_ != kEasy;
  auto params = std::make_shared<shell::MessageWithOptionDialogParams>();
  params->msg = texts.localize(hard ? "Other.NotificationSelectMode" : "Other.NotificationSelectMap");
  params->option = texts.localize("Other.OK");
  params->OnOptionButton = [self = engine::Handle<SelectMapView>(this), hard] {
    SelectMapView* view = self.get();
    core::DataManager* dm = data();
    if (!view || !dm) return;
    // Read when the button is pressed, so the jump uses the progress of that moment.
    MapSelected = hard ? dm->MapHardCurrent() : dm->MapCurrent();
    view->OnGotoMap(MapSelected);
  };
  shell::DialogManager::Show(core::DialogIndex::MessageWithOptionDialog, params);
}

void SelectMapView::OnShowLevelsMap(int id) {
  // Stored first: CheckNoteStar below counts stars and cells for this chapter.
  idMap = id;
  for (size_t i = 0; i < selectLevelGroups.size(); ++i) {
    SelectLevelGroup* group = selectLevelGroups[i];
    if (!group) continue;
    if (group->mapId == id) {
      group->Show([self = engine::Handle<SelectMapView>(this)](bool show, engine::Vec3 position) {
        if (SelectMapView* view = self.get()) view->OnHLTargetLevel(show, position);
      });
    } else {
      group->Hide();
    }
  }
  CheckNoteStar();
}

void SelectMapView::OnHLTargetLevel(bool show, engine::Vec3 position) {
  if (!objTargetLevel) return;
  // Moved before it is switched on, so it does not show at its old place.
  objTargetLevel->transform().setPosition(position);
  objTargetLevel->setActive(show);
}

void SelectMapView::CheckNoteStar() {
  // Opens newly reached cells first, or the note would miss a reward earned by the latest stars.
  // The note is then switched off, so each early return below leaves it dark.
  CheckRewardStarCurrentMap();
  setActive(noteButtonStarReward, false);
  core::DataManager* d = data();
  if (!d) return;
  if (txtStars)
    txtStars->setText(std::to_string(campaign::ChapterStars(*d, idMap)) + "/" +
                      std::to_string(campaign::kMaxChapterStars));
  const core::IdMap* row = starRow(idMap);
  if (!row || idMap < 0 || static_cast<size_t>(idMap) >= d->rewardStar.size()) return;
  if (campaign::HasStarRewardWaiting(d->rewardStar[static_cast<size_t>(idMap)],
                                     static_cast<int>(row->Reward.size())))
    setActive(noteButtonStarReward, true);
}

void SelectMapView::CheckRewardStarCurrentMap() {
  core::DataManager* d = data();
  if (!d) return;
  const int stars = campaign::ChapterStars(*d, idMap);
  const core::IdMap* row = starRow(idMap);
  if (!row || idMap < 0 || static_cast<size_t>(idMap) >= d->rewardStar.size()) return;
  // Runs each time a chapter is shown, so it saves only when a cell really opened.
  if (campaign::UnlockStarCells(d->rewardStar[static_cast<size_t>(idMap)], *row, stars)) d->SaveRewardStar();
}

void SelectMapView::OnRewardStar() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  if (rewardStar) {
    // Switching the panel on runs its onEnabled, which reads idMap from this screen, so the
    // chapter must be set by then.
    rewardStar->setActive(true);
    return;
  }
  // No track panel on this screen: the button tells the chapter's stars instead.
  core::DataManager* d = data();
  auto* manager = shell::DialogManager::I();
  if (!d || !manager) return;
  manager->ShowWarning(shell::localizationOf(engine()).localize(
      "Map.ChapterStars",
      {std::to_string(campaign::ChapterStars(*d, idMap)), std::to_string(campaign::kMaxChapterStars)}));
}

// ------------------------------------------------------------------------------ registration

void registerSelectMapView(engine::Engine& /*engine*/) {
  // The strings are the names that templates bind fields and button calls by. A member can be
  // renamed freely; a changed string would leave the templates' values unbound.
  engine::registerComponentType<SelectLevelNode>("SelectLevelNode")
      .property("levelId", &SelectLevelNode::levelId)
      .property("charId", &SelectLevelNode::charId)
      .property("spriteNormal", &SelectLevelNode::spriteNormal)
      .property("spriteBoss", &SelectLevelNode::spriteBoss)
      .property("imgLevel", &SelectLevelNode::imgLevel)
      .property("imgStars", &SelectLevelNode::imgStars)
      .property("imgHardStars", &SelectLevelNode::imgHardStars)
      .property("txtLevel", &SelectLevelNode::txtLevel)
      .property("btnNode", &SelectLevelNode::btnNode)
      .property("isLevelBoss", &SelectLevelNode::isLevelBoss)
      .property("objReward", &SelectLevelNode::objReward)
      .property("boosSize", &SelectLevelNode::boosSize)
      .method("OnClick", &SelectLevelNode::OnClick);

  engine::registerComponentType<SelectLevelGroup>("SelectLevelGroup")
      .property("mapId", &SelectLevelGroup::mapId)
      .property("levelNodes", &SelectLevelGroup::levelNodes)
      .property("enemyIds", &SelectLevelGroup::enemyIds)
      .property("vtScaleTablet", &SelectLevelGroup::vtScaleTablet)
      .property("tfMapScale", &SelectLevelGroup::tfMapScale);

  engine::registerComponentType<MapScrollItem>("MapScrollItem")
      .property("mapId", &MapScrollItem::mapId)
      .property("imgIcon", &MapScrollItem::imgIcon)
      .property("objSelect", &MapScrollItem::objSelect)
      .property("objLock", &MapScrollItem::objLock)
      .property("txtProgress", &MapScrollItem::txtProgress)
      .property("imgInfo", &MapScrollItem::imgInfo)
      .property("colorDf", &MapScrollItem::colorDf)
      .property("colorGray", &MapScrollItem::colorGray)
      .property("colorLocked", &MapScrollItem::colorLocked)
      .method("OnTap", &MapScrollItem::OnTap);

  engine::registerComponentType<AnimationSelectMap>("AnimationSelectMap")
      .method("AnimationMapComplete", &AnimationSelectMap::AnimationMapComplete);

  shell::registerViewType<SelectMapView>("SelectMapView")
      .property("tfBGContent", &SelectMapView::tfBGContent)
      .property("tfMap1", &SelectMapView::tfMap1)
      .property("objTargetLevel", &SelectMapView::objTargetLevel)
      .property("panelBlock", &SelectMapView::panelBlock)
      .property("spriteButtonDefault_Easy", &SelectMapView::spriteButtonDefault_Easy)
      .property("spriteButtonSelect_Easy", &SelectMapView::spriteButtonSelect_Easy)
      .property("spriteButtonDefault_Hard", &SelectMapView::spriteButtonDefault_Hard)
      .property("spriteButtonSelect_Hard", &SelectMapView::spriteButtonSelect_Hard)
      .property("spriteButtonLock_Hard", &SelectMapView::spriteButtonLock_Hard)
      .property("imgButtonEasy", &SelectMapView::imgButtonEasy)
      .property("imgButtonHard", &SelectMapView::imgButtonHard)
      .property("objSelectEasy", &SelectMapView::objSelectEasy)
      .property("objSelectHard", &SelectMapView::objSelectHard)
      .property("tfBack", &SelectMapView::tfBack)
      .property("tfbuttonMode", &SelectMapView::tfbuttonMode)
      .property("magnetic", &SelectMapView::magnetic)
      .property("txtChapterName", &SelectMapView::txtChapterName)
      .property("txtTitle", &SelectMapView::txtTitle)
      .property("tutorialView", &SelectMapView::tutorialView)
      .property("tutorialView2", &SelectMapView::tutorialView2)
      .property("rewardStar", &SelectMapView::rewardStar)
      .property("noteButtonStarReward", &SelectMapView::noteButtonStarReward)
      .property("txtStars", &SelectMapView::txtStars)
      .property("chapterIcons", &SelectMapView::chapterIcons)
      .property("levelGroupTemplate", &SelectMapView::levelGroupTemplate)
      .property("chapterItemTemplate", &SelectMapView::chapterItemTemplate)
      .method("OnSelectDif", &SelectMapView::OnSelectDif)
      .method("OnRewardStar", &SelectMapView::OnRewardStar)
      .method("OnTutComplete", &SelectMapView::OnTutComplete)
      .method("OnBack", &SelectMapView::OnBack);
}

}  // namespace modes
