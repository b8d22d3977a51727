/*
 * Runs a PvP match from search to launch, plus the editing of the player's profile. The popups
 * share no state directly: they read and write the player and NPC entries held by the leaderboard
 * manager, so a fighter picked in the grid is what StartMatch later launches with. Show opens a
 * popup, and for the search and the fighter choice it also starts a coroutine that paces the
 * screen and ends in a callback or in StartMatch. The two grids are filled on the first Show that
 * finds their table and are reused afterwards, with only their marks refreshed. Item clicks come
 * back through callbacks that hold a handle to the popup. The last function binds the fields and
 * button methods to the names used in templates.
 */
#include "modes/pvp/pvp_popups.h"

#include "core/fighter/character_info.h"
#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/templates/registry.h"
#include "engine/templates/templates.h"
#include "modes/common/view_helpers.h"
#include "modes/leaderboard/leaderboard_manager.h"
#include "shell/audio/audio_manager.h"

namespace modes {

namespace {

// May be null, so callers test the result, and the entries behind it, before use.
FLeaderBoardManager* board() {
  return FLeaderBoardManager::I();
}

// An empty sprite name hides the image's object and a later non-empty one shows it again, so a
// reused card or item recovers by itself.
void showPicture(const engine::Handle<engine::Image>& image, const std::string& sprite) {
  auto* img = image.get();
  if (!img) return;
  img->sprite = sprite;
  img->object().setActive(!sprite.empty());
}

/// The statistic label: "DM: 120", or "DM:" while the number is unknown.
std::string statLabel(const char* name, std::optional<int> value) {
  return std::string(name) + ":" + (value ? " " + std::to_string(*value) : std::string());
}

// Hero ids are indexes into the record table: with 12 records, 0 to 11 are valid, while -1 and 12
// give null. The result points into the table and does not own the record.
const core::HeroDataRecord* hero(int id) {
  const auto& heroes = core::ConfigDataManager::configHeroData;
  if (!heroes || id < 0 || id >= static_cast<int>(heroes->records.size())) return nullptr;
  return &heroes->records[static_cast<size_t>(id)];
}

// Gives null without a parent, when the template yields no object, or when the object has no Item
// component; the grid loops then skip that entry.
template <typename Item>
Item* makeItem(engine::Engine& engine, const char* path, engine::SceneObject* parent) {
  engine::SceneObject* o = parent ? engine::Templates::of(engine).instantiate(path, parent) : nullptr;
  return o ? o->getComponent<Item>() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------- search

void PopupPvpFind::Show(std::function<void()> findSuccess) {
  object().setActive(true);
  // Ends a search left over from an earlier Show, so that its findSuccess does not fire beside the
  // new one.
  stopAllRoutines();
  steps_ = 0;
  auto* b = board();
  if (auto* card = playerInfo.get(); card && b && b->pvpPlayerInfo()) card->Show(*b->pvpPlayerInfo());
  // The opponent's card is reset to a neutral state while searching, since it may still show the
  // previous opponent. IEFind fills it in at the end.
  if (auto* card = npcInfo.get()) {
    if (auto* flag = card->imgFlag.get()) flag->object().setActive(false);
    showPicture(card->imgIcon, sprRandomNPC);
    SetText(card->txtName, LocalizedText("Pvp.LockingFor"));
    SetText(card->txtPvpPoint, "");
    SetText(card->txtRank, "");
  }
  startRoutine(IEFind(std::move(findSuccess)));
}

engine::Routine PopupPvpFind::IEFind(std::function<void()> findSuccess) {
  co_await engine::wait::nextFrame();
  const int count = RandomInclusive(kMinSteps, kMaxSteps);
  const std::string base = LocalizedText("Pvp.LockingFor");
  for (int t = 0; t < count; ++t) {
    co_await engine::wait::seconds(kStepSeconds);
    // The dots cycle with the step: t = 0, 1, 2 give one, two and three dots, and t = 3 is back to
    // one.
    if (auto* card = npcInfo.get())
      SetText(card->txtName, base + " " + std::string(static_cast<size_t>(t % 3 + 1), '.'));
    steps_ = t + 1;
  }
  // The board is looked up after the waits instead of being carried across them, so the card shows
  // the entry as it is at the reveal.
  auto* b = board();
  if (auto* card = npcInfo.get(); card && b && b->pvpNPCInfo()) card->Show(*b->pvpNPCInfo());
  co_await engine::wait::seconds(kRevealSeconds);
  if (findSuccess) findSuccess();
}

// --------------------------------------------------------------------------- choice cards

std::optional<FighterStats> PvpChoseHeroUI::StatsOf(const PlayerInfo& info) {
  engine::Engine* e = engine::Engine::current();
  if (!e) return std::nullopt;
  // heroId has two meanings: for the player it indexes the hero table, for an opponent the NPC
  // fighter table. isPlayer decides which, and the portraits in Show follow the same split.
  if (info.isPlayer) {
    const core::HeroDataRecord* record = hero(info.heroId);
    const auto asset = record
                           ? core::CharacterInfo::LoadCopy(
                                 e->resources(), core::CharacterInfo::HeroAssetPath(record->getLevelData()))
                           : nullptr;
    // A missing record also leaves asset null, so this one test protects the use of record below
    // as well.
    if (!asset) return std::nullopt;
    const int level = record->getLevel();
    return FighterStats{asset->totalDamage(level), asset->getMaxHP(level), asset->totalMoveSpeed(level),
                        static_cast<int>(asset->getMaxKI())};
  }
  const auto& fighters = core::ConfigDataManager::configFighterNPC;
  if (!fighters || info.heroId < 0 || info.heroId >= static_cast<int>(fighters->records.size()))
    return std::nullopt;
  const std::vector<std::string> data = fighters->records[static_cast<size_t>(info.heroId)].GetLevelData();
  // Only the first level-data name is used; an empty list or an empty first name counts as having
  // no asset.
  const auto asset =
      data.empty() || data.front().empty()
          ? nullptr
          : core::CharacterInfo::LoadCopy(e->resources(), core::CharacterInfo::EnemyAssetPath(data.front()));
  if (!asset) return std::nullopt;
  return FighterStats{asset->totalDamage_NPC(), asset->getMaxHP_NPC(), asset->totalMoveSpeed_NPC(),
                      static_cast<int>(asset->getMaxKI_NPC())};
}

void PvpChoseHeroUI::ShowIdentity(const PlayerInfo& info) {
  SetText(txtName, info.name);
  SetText(txtPvpPoint, LocalizedText("Pvp.Point", {std::to_string(info.score)}));
  showPicture(imgFlag, CountryFlag(info.code));
}

void PvpChoseHeroUI::Show(const PlayerInfo& info) {
  const std::string picture = info.isPlayer ? HeroPortrait(info.heroId) : FighterPortrait(info.heroId);
  showPicture(imgFighter, picture);
  // Undoes the black tint that Off puts on the same image; without it an opponent revealed after
  // ShowBase would stay a silhouette.
  if (auto* img = imgFighter.get()) img->color = engine::Color::white();
  // Missing stats do not stop the card: the labels simply stay without numbers.
  const std::optional<FighterStats> stats = StatsOf(info);
  SetText(txtDM, statLabel("DM", stats ? std::optional<int>(stats->damage) : std::nullopt));
  SetText(txtHP, statLabel("HP", stats ? std::optional<int>(stats->hp) : std::nullopt));
  SetText(txtSP, statLabel("SP", stats ? std::optional<int>(stats->speed) : std::nullopt));
  SetText(txtKI, statLabel("KI", stats ? std::optional<int>(stats->ki) : std::nullopt));
  ShowIdentity(info);
}

// Blackens the picture through its tint and leaves the sprite itself alone, so a fighter's own
// portrait turns into a silhouette.
void PvpChoseHeroUI::Off() {
  if (auto* img = imgFighter.get()) img->color = engine::Color::black();
  SetText(txtDM, "DM:");
  SetText(txtHP, "HP:");
  SetText(txtSP, "SP:");
  SetText(txtKI, "KI:");
}

// Meant for opponent entries: heroId is taken as an NPC fighter id without a look at isPlayer. Off
// has to run first, because the sprHidden picture then needs its tint set back to white.
void PvpChoseHeroUI::ShowBase(const PlayerInfo& info) {
  Off();
  if (!sprHidden.empty()) {
    showPicture(imgFighter, sprHidden);
    if (auto* img = imgFighter.get()) img->color = engine::Color::white();
  } else {
    showPicture(imgFighter, FighterPortrait(info.heroId));
  }
  ShowIdentity(info);
}

// ------------------------------------------------------------------------------ grid items

void PvpChoseHeroItem::Show(int id, std::function<void(PvpChoseHeroItem&)> callback) {
  heroId = id;
  object().setName("Hero" + std::to_string(id));  // a path of its own for each fighter
  onClick = std::move(callback);
  showPicture(imgIcon, HeroPortrait(id));
}

// Sets only the flag and the look. The click still arrives, and OnButtonHeroItem is what turns it
// down.
void PvpChoseHeroItem::SetLocked(bool on) {
  isLocked = on;
  SetActive(objLock, on);
  if (auto* img = imgIcon.get()) img->grey = on;
}

void PvpIconItem::Show(int id, std::function<void(PvpIconItem&)> callback) {
  iconID = id;
  object().setName("Icon" + std::to_string(id));
  onClick = std::move(callback);
  showPicture(imgIcon, FighterPortrait(id));
}

// --------------------------------------------------------------------------- fighter choice

void PopupPvpChoseHero::Show() {
  // Built once; if the hero table is not loaded yet the list stays empty and the next Show tries
  // again.
  if (pvpChoseHeroItems.empty()) {
    const auto& heroes = core::ConfigDataManager::configHeroData;
    const int count = heroes ? static_cast<int>(heroes->records.size()) : 0;
    for (int id = 0; id < count; ++id)
      if (auto* item =
              makeItem<PvpChoseHeroItem>(engine(), PvpChoseHeroItem::kTemplate, tfParentHeroItem.get())) {
        // The items keep this callback, so it holds a handle instead of a raw pointer and does
        // nothing once the popup is gone.
        item->Show(id, [h = engine::Handle<PopupPvpChoseHero>(this)](PvpChoseHeroItem& clicked) {
          if (auto* p = h.get()) p->OnButtonHeroItem(clicked);
        });
        pvpChoseHeroItems.emplace_back(item);
      }
  }
  isShowNPC = false;
  over_ = false;
  seconds_ = 0;
  // The reveal falls on second 3 to 7 of 10, which leaves the player 3 to 7 seconds to answer it
  // with another fighter.
  timeShowNPC = RandomInclusive(kMinReveal, kMaxReveal);
  object().setActive(true);
  if (auto* img = imgCounDown.get()) img->object().setActive(false);
  auto* b = board();
  if (b && b->pvpPlayerInfo())
    if (auto* ui = playerUI.get()) ui->Show(*b->pvpPlayerInfo());
  if (b && b->pvpNPCInfo())
    if (auto* ui = npcUI.get()) ui->ShowBase(*b->pvpNPCInfo());
  RefreshHeroItem();
  // Stops a countdown still running from an earlier Show; two of them would each reach StartMatch.
  stopAllRoutines();
  startRoutine(IEGo());
}

void PopupPvpChoseHero::RefreshHeroItem() {
  auto* b = board();
  // Item ids start at 0, so -1 selects nothing when there is no player entry.
  const int picked = b && b->pvpPlayerInfo() ? b->pvpPlayerInfo()->heroId : -1;
  for (auto& h : pvpChoseHeroItems) {
    auto* item = h.get();
    if (!item) continue;
    const core::HeroDataRecord* record = hero(item->heroId);
    item->SetSelected(item->heroId == picked);
    // Locks are read from the records at each refresh, so a hero unlocked since the grid was built
    // becomes available the next time the popup opens.
    item->SetLocked(!record || !record->getUnlocked());
  }
}

void PopupPvpChoseHero::OnButtonHeroItem(PvpChoseHeroItem& item) {
  auto* b = board();
  if (over_ || item.isSelected || item.isLocked || !b || !b->pvpPlayerInfo()) return;
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CHAR_SELECTED);
  // The shared entry is changed first, because both the card and RefreshHeroItem read the pick
  // from it.
  b->pvpPlayerInfo()->heroId = item.heroId;
  if (auto* ui = playerUI.get()) ui->Show(*b->pvpPlayerInfo());
  RefreshHeroItem();
}

engine::Routine PopupPvpChoseHero::IEGo() {
  co_await engine::wait::nextFrame();
  // The loop header has no increment; t advances in the body between the sprite and the reveal
  // check. The first pass waits a second, shows sprite 0 and sets seconds_ to 1; the tenth shows
  // sprite 9 and sets it to 10, and the match starts with no further wait.
  for (int t = 0; t < kSeconds;) {
    co_await engine::wait::seconds(1.0);
    if (auto* img = imgCounDown.get()) {
      // With fewer sprites than seconds, an empty name is used instead of reading past the end of
      // the list.
      img->sprite = static_cast<size_t>(t) < sprCountDowns.size() ? sprCountDowns[static_cast<size_t>(t)]
                                                                  : std::string();
      img->object().setActive(true);
    }
    seconds_ = ++t;
    // Compared after the increment: a timeShowNPC of 3 reveals the opponent on the third pass,
    // three seconds in.
    if (t == timeShowNPC && !isShowNPC) {
      isShowNPC = true;
      auto* b = board();
      if (b && b->pvpNPCInfo())
        if (auto* ui = npcUI.get()) ui->Show(*b->pvpNPCInfo());
    }
  }
  StartMatch();
}

void PopupPvpChoseHero::StartMatch() {
  // Set before any early return, so a click after the countdown can no longer change the pick.
  over_ = true;
  auto* gm = core::GameManager::I();
  auto* b = board();
  if (!gm || !b || !b->pvpPlayerInfo() || !b->pvpNPCInfo()) return;
  // Leaving for a screen that cannot be built would leave the player on an empty screen.
  if (!ViewAvailable(core::ViewIndex::PrepareFightView)) {
    object().setActive(false);
    if (onLaunchRefused) onLaunchRefused();
    return;
  }
  // The current fighter must be cached before setPlayer replaces it. Both calls come after the
  // refusal check, so a refused launch leaves the team untouched.
  gm->setPlayerCache(gm->player());
  gm->setPlayer(b->pvpPlayerInfo()->heroId);
  gm->npc = b->pvpNPCInfo()->heroId;
  // Clears the second and third opponent slots, since a PvP match has one fighter a side.
  gm->npc2 = -1;
  gm->npc3 = -1;
  // The choice is made: the grid takes no more input, and the pooled lobby does not come back
  // after the battle with it still open.
  object().setActive(false);
  gm->OnPlay();
}

// ------------------------------------------------------------------------------ profile

void PopupPvpEditProfile::Show(std::function<void()> callback) {
  callback_ = std::move(callback);
  object().setActive(true);
  auto* b = board();
  // The current name appears only as the placeholder, for instance "Ann..." for Ann, while the
  // field itself starts empty. OnBack can thus tell an untouched field from a typed name.
  if (auto* t = txtPlaceholder.get(); t && b && b->pvpPlayerInfo())
    t->setText(b->pvpPlayerInfo()->name + "...");
  if (auto* field = inputFieldName.get()) {
    field->setText("");
    field->focus();
  }
  if (pvpIconItems.empty()) {
    const auto& fighters = core::ConfigDataManager::configFighterNPC;
    if (fighters)
      for (const auto& entry : fighters->listHeroRank)
        if (auto* item = makeItem<PvpIconItem>(engine(), PvpIconItem::kTemplate, tfContent.get())) {
          item->Show(entry.heroId, [h = engine::Handle<PopupPvpEditProfile>(this)](PvpIconItem& clicked) {
            if (auto* p = h.get()) p->OnCallbackIconItem(clicked);
          });
          pvpIconItems.emplace_back(item);
        }
  }
  RefreshIconItem();
}

void PopupPvpEditProfile::RefreshIconItem() {
  auto* b = board();
  const int icon = b && b->pvpPlayerInfo() ? b->pvpPlayerInfo()->iconId : -1;
  for (auto& h : pvpIconItems)
    if (auto* item = h.get()) item->SetSelected(item->iconID == icon);
}

// The portrait goes to the board at the click, whereas the name waits for OnBack. The mark is then
// redrawn from the entry, not from the clicked item.
void PopupPvpEditProfile::OnCallbackIconItem(PvpIconItem& item) {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CHOOSE);
  if (auto* b = board()) b->ChangePlayerIconId(item.iconID);
  RefreshIconItem();
}

void PopupPvpEditProfile::OnBack() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::BACK);
  object().setActive(false);
  auto* field = inputFieldName.get();
  if (field && !field->text().empty())
    if (auto* b = board()) b->ChangePlayerName(field->text());
  // Moved into a local before the call, so a callback that opens this popup again can assign
  // callback_ without destroying the function being run.
  if (auto done = std::move(callback_)) done();
}

// ---------------------------------------------------------------------------- registration

void registerPvpPopups() {
  // The strings are the names that templates refer to, so renaming one here also means changing
  // the templates that use it.
  auto find = engine::registerComponentType<PopupPvpFind>("PopupPvpFind");
  references<PopupPvpFind, PVPPlayerInfo>(
      find, {{"playerInfo", &PopupPvpFind::playerInfo}, {"npcInfo", &PopupPvpFind::npcInfo}});
  find.property("sprRandomNPC", &PopupPvpFind::sprRandomNPC);

  auto ui = engine::registerComponentType<PvpChoseHeroUI>("PvpChoseHeroUI");
  references<PvpChoseHeroUI, engine::Image>(
      ui, {{"imgFighter", &PvpChoseHeroUI::imgFighter}, {"imgFlag", &PvpChoseHeroUI::imgFlag}});
  references<PvpChoseHeroUI, engine::Text>(ui, {{"txtName", &PvpChoseHeroUI::txtName},
                                                {"txtPvpPoint", &PvpChoseHeroUI::txtPvpPoint},
                                                {"txtDM", &PvpChoseHeroUI::txtDM},
                                                {"txtHP", &PvpChoseHeroUI::txtHP},
                                                {"txtSP", &PvpChoseHeroUI::txtSP},
                                                {"txtKI", &PvpChoseHeroUI::txtKI}});
  ui.property("sprHidden", &PvpChoseHeroUI::sprHidden);

  auto item = engine::registerComponentType<PvpChoseHeroItem>("PvpChoseHeroItem");
  // imgBG, imgIcon, objSelected and OnButtonClick come from the PvpGridItem base, which is not
  // registered itself; they are therefore bound separately for this type and for PvpIconItem.
  references<PvpChoseHeroItem, engine::Image>(
      item, {{"imgBG", &PvpChoseHeroItem::imgBG}, {"imgIcon", &PvpChoseHeroItem::imgIcon}});
  references<PvpChoseHeroItem, engine::SceneObject>(
      item, {{"objSelected", &PvpChoseHeroItem::objSelected}, {"objLock", &PvpChoseHeroItem::objLock}});
  item.method("OnButtonClick", &PvpChoseHeroItem::OnButtonClick);

  // No method is exposed here: the grid items report through the callbacks given in Show, and the
  // countdown ends by itself.
  auto chose = engine::registerComponentType<PopupPvpChoseHero>("PopupPvpChoseHero");
  references<PopupPvpChoseHero, engine::Image>(chose, {{"imgCounDown", &PopupPvpChoseHero::imgCounDown}});
  references<PopupPvpChoseHero, PvpChoseHeroUI>(
      chose, {{"playerUI", &PopupPvpChoseHero::playerUI}, {"npcUI", &PopupPvpChoseHero::npcUI}});
  references<PopupPvpChoseHero, engine::SceneObject>(
      chose, {{"tfParentHeroItem", &PopupPvpChoseHero::tfParentHeroItem}});
  chose.property("sprCountDowns", &PopupPvpChoseHero::sprCountDowns);

  auto icon = engine::registerComponentType<PvpIconItem>("PvpIconItem");
  references<PvpIconItem, engine::Image>(
      icon, {{"imgBG", &PvpIconItem::imgBG}, {"imgIcon", &PvpIconItem::imgIcon}});
  references<PvpIconItem, engine::SceneObject>(icon, {{"objSelected", &PvpIconItem::objSelected}});
  icon.method("OnButtonClick", &PvpIconItem::OnButtonClick);

  auto edit = engine::registerComponentType<PopupPvpEditProfile>("PopupPvpEditProfile");
  references<PopupPvpEditProfile, engine::InputField>(
      edit, {{"inputFieldName", &PopupPvpEditProfile::inputFieldName}});
  references<PopupPvpEditProfile, engine::Text>(edit,
                                                {{"txtPlaceholder", &PopupPvpEditProfile::txtPlaceholder}});
  references<PopupPvpEditProfile, engine::SceneObject>(edit,
                                                       {{"tfContent", &PopupPvpEditProfile::tfContent}});
  edit.method("OnBack", &PopupPvpEditProfile::OnBack);
}

}  // namespace modes
