/*
 * Fills the achievement tab and pays its claims. Rows are made once from a template, and row i,
 * record i and note i share one index throughout, so a button needs to carry only that number.
 * LoadDataAchievement is the central refresh: enabling the tab, a language change and a finished
 * claim all end there, and it rewrites texts, art and display order from the saved notes. What a
 * row shows, and whether it can be claimed, is worked out by AchievementRowOf from the record and
 * its note. OnClaim derives the row afresh instead of relying on what is on screen.
 */
#include "shop/quests/achievement_tab.h"

#include <algorithm>
#include <optional>

#include "core/data/data_manager.h"
#include "core/tables/config_data_manager.h"
#include "core/tables/enum_names.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/templates/templates.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/audio/audio_manager.h"
#include "shop/common/owed_delivery.h"
#include "shop/quests/daily_task_panel.h"
#include "shop/quests/quest_go.h"

namespace shop::quests {

namespace {

using Kind = shell::OwedRewards::Kind;

/// The notes of every row, the record reconciled with the table (and saved) once.
std::vector<core::AchievementDataNote*> notesOf(core::DataManager& data,
                                                const std::vector<MissionRecord>& records) {
  // Entry i belongs to records[i] and may be null when the record has no note under its enum name.
  // Row 0 must go first: its GetAchievement call is the one that reconciles the data the later
  // plain lookups read.
  std::vector<core::AchievementDataNote*> notes;
  for (size_t i = 0; i < records.size(); ++i) {
    const int type = static_cast<int>(records[i].idMission);
    notes.push_back(i == 0 ? data.GetAchievement(type)
                           : data.achievementData.find(std::string(core::EnumName(records[i].idMission))));
  }
  return notes;
}

}  // namespace

// Until the table is loaded this returns a shared empty list, so callers can loop over the result
// or compare an index with its size without a null check.
const std::vector<MissionRecord>& Achievement::Records() {
  static const std::vector<MissionRecord> none;
  const auto& table = core::ConfigDataManager::configAchivement;
  return table ? table->records : none;
}

// Text that is not a known key is returned as it stands, so the table may hold either a key or a
// literal description.
std::string Achievement::DescriptionOf(const MissionRecord& record) {
  engine::Localization& loc = shell::localizationOf(engine());
  return loc.hasKey(record.txtQuestAchivement) ? loc.localize(record.txtQuestAchivement)
                                               : record.txtQuestAchivement;
}

void Achievement::CreateRows() {
  if (created_) return;
  // Set before the loop, so the rows are built at most once, even when the template fails part
  // way.
  created_ = true;
  engine::SceneObject* parent = tfParent ? tfParent : &object();
  for (size_t i = 0; i < Records().size(); ++i) {
    engine::SceneObject* row = engine::Templates::of(engine()).instantiate(rowTemplate, parent);
    auto* item = row ? row->getComponent<DailyTaskItem>() : nullptr;
    if (!item) {
      engine::log::error("[Achievement] the row template " + rowTemplate + " has no DailyTaskItem");
      // Stopping, not skipping, keeps achievementTaskList[i] lined up with records[i]. The list
      // may then be shorter than the table, which is why LoadDataAchievement works on the smaller
      // of the two sizes.
      break;
    }
    row->setName("Achievement" + std::to_string(i));
    if (item->img_Reward) item->img_Reward->sprite = sprite_Medal;
    achievementTaskList.push_back(item);
  }
}

// Reads only the table and the saved notes and touches no row, so it can answer before any row has
// been created. The description is passed empty because only the state is used.
bool Achievement::ReCheckAchievement() {
  core::DataManager* data = core::DataManager::I();
  if (!data || !data->saveData) return false;
  const auto& records = Records();
  const std::vector<core::AchievementDataNote*> notes = notesOf(*data, records);
  for (size_t i = 0; i < records.size(); ++i)
    if (notes[i] && AchievementRowOf(records[i], *notes[i], "").state == RowState::Collect) return true;
  return false;
}

bool Achievement::LoadDataAchievement() {
  CreateRows();
  core::DataManager* data = core::DataManager::I();
  if (!data || !data->saveData) return false;
  const auto& records = Records();
  const size_t count = std::min(records.size(), achievementTaskList.size());
  const std::vector<core::AchievementDataNote*> notes = notesOf(*data, records);
  const RowLook look = RowLook::Of(engine(), spriteButtonDefault, spriteButtonDoing, spriteButtonCollect);
  std::vector<AchievementRow> rows;
  bool claimable = false;
  for (size_t i = 0; i < count; ++i) {
    const MissionRecord& record = records[i];
    // Stands in for a missing note, so a record without one is still drawn, from default values.
    const core::AchievementDataNote empty;
    const AchievementRow row = AchievementRowOf(record, notes[i] ? *notes[i] : empty, DescriptionOf(record));
    rows.push_back(row);
    DailyTaskItem& item = *achievementTaskList[i];
    if (item.LBL_TASK_DESCRIPTION) item.LBL_TASK_DESCRIPTION->setText(row.description);
    if (item.LBL_TASK_PROGRESS) item.LBL_TASK_PROGRESS->setText(row.progress);
    if (item.LBL_REWARD) item.LBL_REWARD->setText(std::to_string(row.reward));
    if (item.imgProgress) item.imgProgress->setFillAmount(row.fill);
    // A stage pays currency and no medals: the currency's icon, and no medal block.
    const bool coins = record.reward_type == core::CurrencyType::ZENIE;
    const bool gems = record.reward_type == core::CurrencyType::GEM;
    if (item.imgCurrency) {
      // A record that pays neither coins nor gems hides the icon; the sprite set on the next line
      // is then not seen.
      item.imgCurrency->object().setActive(coins || gems);
      item.imgCurrency->sprite = coins ? spriteCoin : spriteGem;
    }
    if (item.img_Reward) item.img_Reward->object().setActive(false);
    if (item.LBL_MEDAL) item.LBL_MEDAL->object().setActive(false);
    item.ShowState(row.state, look, HasGoTarget(record.eView, GoTable::Achievement));
    claimable = claimable || row.state == RowState::Collect;
  }
  // order[k] is the index of the row to show at place k: an order of {2, 0, 1} gives row 2 sibling
  // index 0, row 0 index 1 and row 1 index 2. Only the scene order changes. achievementTaskList
  // keeps table order, so the index held by each button still matches its record.
  const std::vector<int> order = AchievementOrder(rows);
  for (size_t k = 0; k < order.size(); ++k)
    achievementTaskList[static_cast<size_t>(order[k])]->object().setSiblingIndex(static_cast<int>(k));
  return claimable;
}

// One button serves two purposes: a row still in progress leads to the screen where it can be
// advanced, a row that has reached its target is paid. The state is computed again here from the
// current note, so a press on a row that has since been completed does nothing.
void Achievement::OnClaim(int index) {
  core::DataManager* data = core::DataManager::I();
  const auto& records = Records();
  if (!data || index < 0 || static_cast<size_t>(index) >= records.size()) return;
  const MissionRecord& record = records[static_cast<size_t>(index)];
  core::AchievementDataNote* note = data->GetAchievement(static_cast<int>(record.idMission));
  if (!note) return;
  const AchievementRow row = AchievementRowOf(record, *note, "");
  if (row.completed) return;
  if (row.state == RowState::Doing) {
    shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
    Go(engine(), record.eView, GoTable::Achievement);
    return;
  }
  // Stays empty for any other currency. The stage is then still marked and passed, but nothing is
  // reserved and no dialog opens.
  std::optional<Reward> reward;
  bool videoBonus = false;
  if (record.reward_type == core::CurrencyType::GEM) reward = Reward{Kind::Gem, row.reward, 0};
  if (record.reward_type == core::CurrencyType::ZENIE) {
    reward = Reward{Kind::Coin, row.reward, 0};
    videoBonus = true;
  }
  // The stage's reward is owed in the same save that moves the row to its next stage.
  const int owed = reward ? Reserve(engine(), kLocation, {*reward}) : 0;
  // row.stage is the stage being paid. Claiming stage 0 sets isClaimeds[0] and moves currentTarget
  // to 1. The size check covers a note whose list of flags is shorter than the stage number.
  const size_t s = static_cast<size_t>(row.stage);
  if (s < note->isClaimeds.size()) note->isClaimeds[s] = true;
  note->currentTarget = row.stage + 1;
  data->SaveAchievement();
  // The reward was taken from the row before the note moved on, so the dialog shows the stage just
  // claimed, not the next one.
  if (reward) ShowItemReceived(*reward, videoBonus, kLocation, owed);
  // Needed after the note has changed: the row now shows its next stage, and can be claimable
  // again at once if the lifetime count already meets that target.
  LoadDataAchievement();
}

// The rows must exist before the listeners are attached. The lambdas hold a handle and an index,
// not a bare pointer, and do nothing once the component is gone.
void Achievement::onEnabled() {
  CreateRows();
  for (size_t i = 0; i < achievementTaskList.size(); ++i)
    if (auto* button = achievementTaskList[i]->BTN_CLAIM)
      button->setListener([h = engine::Handle<Achievement>(this), i] {
        if (auto* a = h.get()) a->OnClaim(static_cast<int>(i));
      });
  LoadDataAchievement();
  // A reload is enough for a new language, because LoadDataAchievement builds both the
  // descriptions and the button captions again. onDisabled ends the subscription.
  languageChanged_.Subscribe(engine(), [h = engine::Handle<Achievement>(this)] {
    if (auto* a = h.get()) a->LoadDataAchievement();
  });
}

void Achievement::onDisabled() {
  languageChanged_.Unsubscribe();
}

}  // namespace shop::quests
