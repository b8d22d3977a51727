/*
 * Shows and hides the quests panel, switches its two tabs and keeps their dots current. Enabling
 * the panel refreshes the dots, subscribes to the data manager's daily quest event and wires the
 * toggles; disabling or destroying it drops the subscription. The close callback given on opening
 * is held until CloseQuests runs it. The registration at the end ties the names used by templates
 * to the members of the panel, its tabs and its rows.
 */
#include "shop/quests/quests_dialog.h"

#include "core/data/data_manager.h"
#include "engine/engine.h"
#include "engine/templates/registry.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "shell/audio/audio_manager.h"
#include "shop/common/tab_toggles.h"
#include "shop/quests/achievement_tab.h"
#include "shop/quests/daily_task_panel.h"

namespace shop::quests {

namespace {
void setActive(engine::SceneObject* o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void QuestsDialog::OpenQuests(std::function<void()> close) {
  // Stored before the panel is activated, so it is already in place for anything activation sets
  // off. Opening again replaces an earlier callback without running it.
  onClose = std::move(close);
  setActive(objBgBlack, true);
  object().setActive(true);
}

void QuestsDialog::CloseQuests() {
  setActive(objBgBlack, false);
  object().setActive(false);
  if (onClose) {
    // Taken out and cleared before the call, so a callback that reopens the panel can store a new
    // one without it being wiped afterwards, and a second close runs nothing.
    auto action = std::move(onClose);
    onClose = nullptr;
    action();
  }
}

bool QuestsDialog::ReCheckDailyTask() {
  // A panel that is not wired counts as having nothing to notify, so its dot stays hidden.
  return QuestTaskPanel && QuestTaskPanel->ReCheckDailyTask();
}

bool QuestsDialog::ReCheckAchievement() {
  return QuestAchivement && QuestAchivement->ReCheckAchievement();
}

void QuestsDialog::OnBack() {
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  CloseQuests();
}

void QuestsDialog::ShowTab(OnTabQuests which) {
  tab = which;
  shell::AudioManager::PlaySound(shell::MenuSoundIndex::CLICK);
  setActive(objDailyQuests, which == OnTabQuests::DAILYQUESTS);
  setActive(objAchivement, which == OnTabQuests::ACHIVEMENTS);
}

void QuestsDialog::CheckNotes() {
  setActive(OBJ_DAILY_TASK_NOTE, ReCheckDailyTask());
  setActive(OBJ_ACHIRMENT, ReCheckAchievement());
}

void QuestsDialog::onEnabled() {
  // Each enabling returns to the daily tab; this must precede WireTabs, which is passed the value.
  tab = OnTabQuests::DAILYQUESTS;
  CheckNotes();
  // An id of 0 means not subscribed. Without that check, enabling twice would overwrite the first
  // id and leave its listener impossible to remove.
  if (core::DataManager* data = core::DataManager::I(); data && !questListener_) {
    // Remembers which manager took the listener, so removal goes to that same one.
    source_ = data;
    // The callback holds a handle rather than a bare pointer, so an event arriving after the
    // dialog is gone does nothing.
    questListener_ = data->OnDailyQuestUpdate.add([h = engine::Handle<QuestsDialog>(this)] {
      if (auto* q = h.get()) q->CheckNotes();
    });
  }
  // The toggle index is cast straight to OnTabQuests, so the toggles must follow the enum: 0
  // daily, 1 achievements. An index of 2 would hide both contents.
  WireTabs(toggle, static_cast<size_t>(tab), [h = engine::Handle<QuestsDialog>(this)](size_t i) {
    if (auto* q = h.get()) q->ShowTab(static_cast<OnTabQuests>(i));
  });
}

// May run twice, on disable and then on destroy: the first call resets the source, leaving the
// second nothing to remove. Zeroing the id lets the next enabling subscribe again.
void QuestsDialog::Unsubscribe() {
  if (auto* data = source_.get()) data->OnDailyQuestUpdate.remove(questListener_);
  questListener_ = 0;
  source_.reset();
}

void QuestsDialog::onDisabled() {
  Unsubscribe();
}

void QuestsDialog::onDestroyed() {
  Unsubscribe();
}

void registerQuests(engine::Engine& /*engine*/) {
  // The strings are the names templates refer to, so renaming a member here must leave its string
  // unchanged or the template data must follow.
  engine::registerComponentType<DailyTaskItem>("DailyTaskItem")
      .property("LBL_TASK_DESCRIPTION", &DailyTaskItem::LBL_TASK_DESCRIPTION)
      .property("LBL_TASK_PROGRESS", &DailyTaskItem::LBL_TASK_PROGRESS)
      .property("imgProgress", &DailyTaskItem::imgProgress)
      .property("LBL_REWARD", &DailyTaskItem::LBL_REWARD)
      .property("img_Reward", &DailyTaskItem::img_Reward)
      .property("LBL_CLAIM", &DailyTaskItem::LBL_CLAIM)
      .property("BTN_CLAIM", &DailyTaskItem::BTN_CLAIM)
      .property("imgButton", &DailyTaskItem::imgButton)
      .property("imgCurrency", &DailyTaskItem::imgCurrency)
      .property("LBL_MEDAL", &DailyTaskItem::LBL_MEDAL);
  engine::registerComponentType<DailyTaskPanel>("DailyTaskPanel")
      .property("rowTemplate", &DailyTaskPanel::rowTemplate)
      .property("tfParent", &DailyTaskPanel::tfParent)
      .property("sprite_Medal", &DailyTaskPanel::sprite_Medal)
      .property("spriteButtonDoing", &DailyTaskPanel::spriteButtonDoing)
      .property("spriteButtonCollect", &DailyTaskPanel::spriteButtonCollect)
      .property("spriteButtonDefault", &DailyTaskPanel::spriteButtonDefault)
      .property("spriteCoin", &DailyTaskPanel::spriteCoin)
      .property("spriteGem", &DailyTaskPanel::spriteGem)
      .property("txtTimerReset", &DailyTaskPanel::txtTimerReset)
      .property("txtProgress", &DailyTaskPanel::txtProgress)
      .property("imgProgress", &DailyTaskPanel::imgProgress)
      .property("imgIconProgress", &DailyTaskPanel::imgIconProgress)
      .property("spriteIconProgressDefault", &DailyTaskPanel::spriteIconProgressDefault)
      .property("spriteIconProgressComplete", &DailyTaskPanel::spriteIconProgressComplete)
      .property("objProgressComplete", &DailyTaskPanel::objProgressComplete)
      .property("animRewardProgress", &DailyTaskPanel::animRewardProgress)
      .property("tfMedal", &DailyTaskPanel::tfMedal)
      .property("fxClaimMedal", &DailyTaskPanel::fxClaimMedal)
      .method("OnGetRewardProgress", &DailyTaskPanel::OnGetRewardProgress)
      .method("OnClaim", &DailyTaskPanel::OnClaim);
  engine::registerComponentType<Achievement>("Achievement")
      .property("rowTemplate", &Achievement::rowTemplate)
      .property("tfParent", &Achievement::tfParent)
      .property("sprite_Medal", &Achievement::sprite_Medal)
      .property("spriteButtonDefault", &Achievement::spriteButtonDefault)
      .property("spriteButtonCollect", &Achievement::spriteButtonCollect)
      .property("spriteButtonDoing", &Achievement::spriteButtonDoing)
      .property("spriteCoin", &Achievement::spriteCoin)
      .property("spriteGem", &Achievement::spriteGem)
      .method("OnClaim", &Achievement::OnClaim);
  // OnBack plays the click and then closes, while CloseQuests closes silently; both are offered to
  // buttons.
  engine::registerComponentType<QuestsDialog>("QuestsDialog")
      .property("toggle", &QuestsDialog::toggle)
      .property("objDailyQuests", &QuestsDialog::objDailyQuests)
      .property("objAchivement", &QuestsDialog::objAchivement)
      .property("objBgBlack", &QuestsDialog::objBgBlack)
      .property("QuestTaskPanel", &QuestsDialog::QuestTaskPanel)
      .property("QuestAchivement", &QuestsDialog::QuestAchivement)
      .property("OBJ_DAILY_TASK_NOTE", &QuestsDialog::OBJ_DAILY_TASK_NOTE)
      .property("OBJ_ACHIRMENT", &QuestsDialog::OBJ_ACHIRMENT)
      .method("OnBack", &QuestsDialog::OnBack)
      .method("CloseQuests", &QuestsDialog::CloseQuests);
}

}  // namespace shop::quests
