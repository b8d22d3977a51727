/*
 * Runs the talent buttons and the dialog that raises a randomly drawn talent. OnUpgrade checks
 * that an upgrade is allowed, DrawTarget picks the talent into _targetId, and StartRoulette
 * records it as owed and starts IESpin, which ends in Lands. The order carries the guarantees: the
 * draw precedes the payment, the owed record is opened before the save that makes it durable, and
 * the credit precedes the result panel, which reads the new level back from the player's data.
 * isSpin is the shared guard against a second upgrade or a close during the spin, and owedId_ ties
 * the record to whichever of Lands or OnDialogHidden settles it.
 */
#include "heroes/talents/popup_talent.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "core/util/this_platform.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/tween/tween.h"
#include "heroes/common/hero_rows.h"
#include "heroes/common/ui_helpers.h"
#include "heroes/talents/talent_texts.h"
#include "shell/audio/audio_manager.h"
#include "shell/dialogs/template_handles.h"
#include "shell/help/coach_marks.h"
#include "shell/localization/localize_mono.h"
#include "shell/rewards/owed_rewards.h"
#include "shell/ui/dialog_manager.h"
#include "shell/ui/ui_register.h"

namespace heroes {

namespace {

using core::ETalent;
using shell::AudioManager;
using shell::MenuSoundIndex;

// Borrowed pointer, null while no talent table is set, so each caller here tests it before use.
const core::ConfigTalentData* table() {
  return core::ConfigDataManager::configTalentData.get();
}

// Levels count from 0, and -1 stands for an unlearnt talent. Unloaded player data also gives -1,
// so the buttons then draw as locked.
int levelOf(ETalent talent) {
  const core::DataManager* data = LoadedWallet();
  return data ? data->GetTalentLevel(static_cast<int>(talent)) : -1;
}

float valueAt(ETalent talent, int level) {
  const auto* t = table();
  return t ? t->GetTalentValue(talent, level) : 0.0f;
}

// Without a table the price is 0, which would pass the balance check in OnUpgrade. DrawTarget
// needs the same table and refuses, so no free level comes of it.
int upgradePrice() {
  const auto* t = table();
  return t ? t->UpgradeCoin() : 0;
}

}  // namespace

// ------------------------------------------------------------------------------ TalentNode

void TalentNode::onCreated() {
  if (auto* b = btnTalent.get()) b->setListener([this] { OnClick(); });
}

// Redraws from the stored level each time and keeps no copy, so it must run after a level changes.
// Level -1 shows the lock and hides the number; level 0 shows "1".
void TalentNode::Show() {
  const int level = levelOf(talent);
  setActive(objLock, level == -1);
  if (auto* bg = imgBg.get()) bg->sprite = spBgNormal;
  if (auto* icon = imgIcon.get()) icon->sprite = level >= 0 ? spIconNormal : spIconLock;
  showObject(txtLevel, level >= 0);
  setText(txtLevel, std::to_string(level + 1));
}

void TalentNode::OnScale(float scale, float time) {
  if (auto* bg = imgBg.get()) bg->sprite = scale > 1 ? spBgClick : spBgNormal;
  // Ends the previous scaling first. The roulette can reverse a node's scale at short intervals,
  // and two tweens on one object would pull it towards different sizes.
  engine::tween::kill(object());
  engine::tween::scaleLocal(object(), scale, time).setEase(engine::Ease::OutBack);
}

// The level must already be credited when this runs, since Show reads it back. The new number then
// appears at double size, holds for 0.3 s and shrinks to normal over another 0.3 s.
void TalentNode::OnUpgrade() {
  Show();
  engine::Text* level = txtLevel.get();
  if (!level) return;
  engine::SceneObject& text = level->object();
  engine::tween::kill(text);
  text.transform().setLocalScale({2, 2, 1});
  engine::tween::scaleLocal(text, 1.0f, 0.3).setDelay(0.3).setEase(engine::Ease::InQuad);
}

void TalentNode::OnClick() {
  engine::Localization& texts = shell::localizationOf(engine());
  const talents::TalentKeys keys = talents::KeysOf(talent);
  const float v = valueAt(talent, levelOf(talent));
  // Upper-casing comes after the arguments are filled in, so localized item names inside the text
  // are capitalized too.
  const std::string info =
      texts.upper(texts.localize(keys.text, talents::TooltipArguments(talent, v, texts)));
  if (auto* dialogs = shell::DialogManager::Existing())
    dialogs->ShowToolTip(object().transform().position(), texts.localize(keys.title), info, nullptr, 0);
}

// ------------------------------------------------------------------------------ PopupTalent

void PopupTalent::Setup(std::shared_ptr<shell::DialogParams> /*params*/) {
  BaseDialog::Setup(nullptr);
  if (core::ThisPlatform::IsIphoneX())
    if (auto* back = tfButtonBack.get()) back->setAnchoredPosition({100, -37});
  // Hides the result panel, which an earlier upgrade may have left showing.
  setActive(objTalentUpgrade, false);
  // The tutorial is opened before LoadUpgrade, because LoadUpgrade asks TutorialRunning whether to
  // write the price or the free label.
  if (engine().prefs().getInt(kTutorialKey, 0) == 1)
    if (auto* t = tutorial.get()) t->OnShow();
  LoadUpgrade();
  isSpin = false;
  for (auto& node : talentNodes)
    if (auto* n = node.get()) n->Show();
}

void PopupTalent::WalkIn() {
  BaseDialog::WalkIn();
  LoadUpgrade();
}

void PopupTalent::WalkOut() {
  BaseDialog::WalkOut();
  AudioManager::PlaySound(MenuSoundIndex::BACK);
  // A talent's tooltip belongs to this dialog: it goes with it.
  if (auto* dialogs = shell::DialogManager::Existing()) dialogs->IsCloseToolTip();
}

bool PopupTalent::TutorialRunning() const {
  const auto* t = tutorial.get();
  return t && t->isTutorialRunning;
}

// Redraws the upgrade button, its price and the upgrade count from the player's data. It changes
// nothing in that data, so it can be called again whenever the balance, the slots or the tutorial
// state may have changed. With no data loaded, the old display stays.
void PopupTalent::LoadUpgrade() {
  const core::DataManager* data = LoadedWallet();
  if (!data) return;
  const int price = upgradePrice();
  // A missing slot only swaps the button's sprite and leaves it tappable, so that OnUpgrade can
  // answer the tap with a tooltip naming the level to complete.
  const bool slot = data->CanUpgradeTalent();
  if (auto* b = btnUpgrade.get())
    if (auto* image = b->object().getComponent<engine::Image>())
      image->sprite = slot ? matBtnUpgradeNormal : matBtnUpgradeGray;
  // Red means that a slot is free but the coins fall short. A balance equal to the price stays
  // white, matching the strict comparison in OnUpgrade.
  if (auto* t = txtCoinUpgrade.get())
    t->color = slot && data->zeni() < price ? engine::Color{1, 0, 0, 1} : engine::Color::white();
  setText(txtCoinUpgrade, std::to_string(price));
  setText(txtUpgradeNoti, "Upgraded " + std::to_string(data->GetTalentUpgradeCount()) + " times");
  if (TutorialRunning()) {
    setText(txtCoinUpgrade, shell::localizationOf(engine()).localize("Menu.Free"));
    setActive(objCoin, false);
  } else {
    // Brings the coin icon back on the first refresh after a tutorial run had hidden it.
    setActive(objCoin, true);
  }
}

// The upgrade button stays enabled during a spin, so the isSpin test is what stops a second tap
// from drawing and paying again. The tutorial branch comes before the slot and price checks and so
// skips both.
void PopupTalent::OnUpgrade() {
  if (isSpin) return;
  core::DataManager* data = LoadedWallet();
  if (!data) return;
  if (TutorialRunning()) {
    // Free: nothing is paid, so the dialog's own save makes the drawn talent owed.
    if (DrawTarget()) {
      // StartRoulette has to come before the save: it writes the owed record without flushing it,
      // and the save on the next line puts it on disk.
      StartRoulette();
      if (!engine().prefs().save()) engine::log::error("[PopupTalent] the upgrade could not be made durable");
    }
    if (auto* t = tutorial.get()) t->NextTutorial();
    return;
  }
  if (!data->CanUpgradeTalent()) {
    if (auto* dialogs = shell::DialogManager::Existing()) {
      // Points the tooltip at the upgrade button, or at the dialog itself when that handle is
      // unset.
      const engine::Vec3 at =
          btnUpgrade ? btnUpgrade->object().transform().position() : object().transform().position();
      dialogs->ShowToolTip(at, "TO CONTINUE",
                           "Completed level " + std::to_string(data->LevelCurrent() + 1) + " Chapter " +
                               std::to_string(data->MapCurrent() + 1),
                           nullptr, 0);
    }
    return;
  }
  data->AddAchievementProgress(kQuestEvolve, 1);
  const int price = upgradePrice();
  if (data->zeni() < price) {
    shell::DialogManager::Show(core::DialogIndex::PopupIAP, std::make_shared<shell::PopupIapParams>(
                                                                shell::PopupIapParams::TypePopup::COINS));
    return;
  }
  // Drawing before SpendZeni means that a failed draw leaves the coins untouched.
  if (!DrawTarget()) return;
  StartRoulette();
  // The spend's save makes the talent drawn just before it owed, both at once.
  data->SpendZeni(price, kSpendLocation);
}

bool PopupTalent::DrawTarget() {
  const core::GameManager* gm = core::GameManager::I();
  const auto* t = table();
  _targetId = gm ? gm->RandomTalentID() : 0;
  // The range test comes first, so IsTalentMaxLevel is asked only about an id that names a talent.
  if (_targetId >= 0 && _targetId < core::kTalentCount && t && !t->IsTalentMaxLevel(_targetId)) return true;
  // Every talent is at its maximum: nothing can be drawn (and no slot can be free then).
  engine::log::error("[PopupTalent] no talent can take an upgrade; nothing drawn, nothing charged");
  return false;
}

void PopupTalent::StartRoulette() {
  // Records one level of the drawn talent. The id is kept because the OwedRewards object is a
  // temporary: Lands and OnDialogHidden each build another and find the record through owedId_.
  owedId_ =
      shell::OwedRewards(engine()).Open(kSpendLocation, {{shell::OwedRewards::Kind::Talent, 1, _targetId}});
  isSpin = true;
  ActiveButtonTalentNodes(false);
  // The sound is scheduled under a name so that cancelInvoke can drop it if the dialog is hidden
  // within the first second.
  invoke("SpinSound", 1.0, [] { AudioManager::PlaySound(MenuSoundIndex::SPIN); });
  spin_ = startRoutine(IESpin());
}

void PopupTalent::Step() {
  const int n = static_cast<int>(talentNodes.size());
  // Also protects the modulo below from dividing by zero when the template lists no nodes.
  if (n == 0) return;
  OnScaleNode(current_, false);
  current_ = (current_ + 1) % n;
  OnScaleNode(current_, true);
}

// Plays the whole spin as a routine: speed up over one circle, run laps at full speed, slow down
// over one circle, blink, then land. The result is fixed before it starts; the timing fields
// affect only the show.
engine::Routine PopupTalent::IESpin() {
  const int n = static_cast<int>(talentNodes.size());
  // With nine nodes and the default times, delta is (0.5 - 0.12) / 9, about 0.042 s. The waits
  // while speeding up fall from 0.5 s to about 0.16 s.
  const float delta = n > 0 ? (spinMaxTime - spinMinTime) / static_cast<float>(n) : 0.0f;
  current_ = 0;
  OnScaleNode(0, true);
  co_await engine::wait::seconds(spinMaxTime);
  // Speeding up.
  float wait = spinMaxTime;
  for (int k = 1; k < n; ++k) {
    wait -= delta;
    Step();
    co_await engine::wait::seconds(wait);
  }
  // Full speed; the last lap stops on the target.
  for (int lap = 1; lap <= maxRound && n > 0; ++lap) {
    // Speeding up ends on node n - 1, so each full lap starts at node 0 and ends on n - 1 again.
    // With target 3, the last lap breaks after four steps.
    for (int s = 0; s < n; ++s) {
      Step();
      co_await engine::wait::seconds(spinMinTime);
      if (lap == maxRound && current_ == _targetId) break;
    }
  }
  // Slowing down over one more circle, landing on the target again.
  for (int j = 0; j < n; ++j) {
    Step();
    co_await engine::wait::seconds(spinMinTime + static_cast<float>(j) * delta);
  }
  // Even passes shrink the node and odd ones grow it. The sixth pass leaves it enlarged, and it
  // stays so through the landing until the scale is reset a second later.
  for (int k = 0; k < 6; ++k) {
    OnScaleNode(_targetId, k % 2 == 1);
    co_await engine::wait::seconds(spinMinTime);
  }
  Lands();
  co_await engine::wait::seconds(1.0);
  OnScaleNode(_targetId, false);
  ActiveButtonTalentNodes(true);
  LoadUpgrade();
  // Cleared only after the buttons and price are refreshed, so closing and upgrading stay blocked
  // through the one-second pause too.
  isSpin = false;
  ResetFx();
}

// Credits first, because the node and the result panel both read the raised level. Clearing
// owedId_ matters as well: isSpin is still true during the pause that follows, and a hide then
// must not pass the settled record to CreditRest.
void PopupTalent::Lands() {
  shell::OwedRewards(engine()).Credit(owedId_, 0);
  owedId_ = 0;
  if (_targetId >= 0 && _targetId < static_cast<int>(talentNodes.size()))
    if (auto* node = talentNodes[static_cast<size_t>(_targetId)].get()) node->OnUpgrade();
  ShowTalentUpgrade(_targetId);
}

void PopupTalent::OnDialogHidden() {
  // Closing is refused while the roulette turns; a dialog switched off from outside still
  // leaves nothing unpaid: the landing is credited now.
  if (!isSpin) return;
  // The routine is stopped before the credit, so it cannot reach Lands later for a reward settled
  // here.
  stopRoutine(spin_);
  cancelInvoke("SpinSound");
  isSpin = false;
  ActiveButtonTalentNodes(true);
  shell::OwedRewards(engine()).CreditRest(owedId_);
  owedId_ = 0;
}

void PopupTalent::Close() {
  AudioManager::PlaySound(MenuSoundIndex::CLICK);
  if (isSpin) return;
  object().setActive(false);
}

// An id past either end wraps to the opposite end: with nine nodes, 9 becomes 0 and -1 becomes 8.
// An empty list is ignored.
void PopupTalent::OnScaleNode(int id, bool up) {
  const int n = static_cast<int>(talentNodes.size());
  if (n == 0) return;
  if (id >= n) id = 0;
  if (id < 0) id = n - 1;
  if (auto* node = talentNodes[static_cast<size_t>(id)].get()) node->OnScale(up ? 1.2f : 1.0f, 0.06f);
}

void PopupTalent::ActiveButtonTalentNodes(bool on) {
  for (auto& node : talentNodes)
    if (auto* n = node.get())
      if (auto* b = n->btnTalent.get()) b->interactable = on;
}

// Expects the level to be credited already. It takes the current level as the new one and the
// level below as the old one, so an earlier call would show the previous step.
void PopupTalent::ShowTalentUpgrade(int talentId) {
  if (talentId < 0 || talentId >= core::kTalentCount) return;
  const auto talent = static_cast<ETalent>(talentId);
  setActive(objTalentUpgrade, true);
  AudioManager::PlaySound(MenuSoundIndex::UNLOCK);
  const TalentNode* node = talentId < static_cast<int>(talentNodes.size())
                               ? talentNodes[static_cast<size_t>(talentId)].get()
                               : nullptr;
  if (node) {
    if (auto* bg = imgBGTalentUpgrade.get()) bg->sprite = node->spBgNormal;
    if (auto* icon = imgIconTalentUpgrade.get()) icon->sprite = node->spIconNormal;
  }
  const int level = levelOf(talent);
  setText(txtLevelTalentUpgrade, std::to_string(level + 1));
  engine::Localization& texts = shell::localizationOf(engine());
  const std::string titleKey = talents::KeysOf(talent).title;
  // A talent without a title key falls back to its enum name, so the panel still has a heading.
  setText(txtTitleTalentUpgrade,
          titleKey.empty() ? std::string(core::EnumNames<ETalent>::names[static_cast<size_t>(talentId)])
                           : texts.upper(texts.localize(titleKey)));
  // New value first, old value second. A talent shown as level 3 is stored as 2, so the values at
  // 2 and 1 are compared.
  const talents::ResultTexts shown =
      talents::ResultOf(talent, valueAt(talent, level), valueAt(talent, level - 1));
  setText(txtValueTalentUpgrade, shown.newValue);
  setText(txtOldValueTalentUpgrade, shown.oldValue);
  setText(txtInfoTalentUpgrade, shown.info);
}

void PopupTalent::ResetFx() {
  cancelInvoke("SpinSound");
}

// ------------------------------------------------------------------------------ registration

void registerTalents() {
  // Lets a template give a button's talent by name. The position in the name table is cast
  // straight to ETalent, so the table must keep the enum's order.
  std::vector<std::pair<std::string, ETalent>> talentNames;
  for (size_t i = 0; i < core::EnumNames<ETalent>::names.size(); ++i)
    talentNames.emplace_back(std::string(core::EnumNames<ETalent>::names[i]), static_cast<ETalent>(i));
  auto node = engine::registerComponentType<TalentNode>("TalentNode");
  node.property("talent", &TalentNode::talent, std::move(talentNames))
      .property("spBgNormal", &TalentNode::spBgNormal)
      .property("spBgClick", &TalentNode::spBgClick)
      .property("spIconNormal", &TalentNode::spIconNormal)
      .property("spIconLock", &TalentNode::spIconLock)
      .method("OnClick", &TalentNode::OnClick);
  shell::handleProperty(node, "btnTalent", &TalentNode::btnTalent);
  shell::handleProperty(node, "imgBg", &TalentNode::imgBg);
  shell::handleProperty(node, "imgIcon", &TalentNode::imgIcon);
  shell::handleProperty(node, "txtLevel", &TalentNode::txtLevel);
  shell::handleProperty(node, "objLock", &TalentNode::objLock);

  auto dialog = shell::registerDialogType<PopupTalent>("PopupTalent");
  dialog.property("matBtnUpgradeNormal", &PopupTalent::matBtnUpgradeNormal)
      .property("matBtnUpgradeGray", &PopupTalent::matBtnUpgradeGray)
      .property("spinMaxTime", &PopupTalent::spinMaxTime)
      .property("spinMinTime", &PopupTalent::spinMinTime)
      .property("maxRound", &PopupTalent::maxRound)
      .method("OnUpgrade", &PopupTalent::OnUpgrade)
      .method("Close", &PopupTalent::Close);
  shell::handleProperty(dialog, "tfButtonBack", &PopupTalent::tfButtonBack);
  shell::handleProperty(dialog, "tfContent", &PopupTalent::tfContent);
  shell::handleProperty(dialog, "btnUpgrade", &PopupTalent::btnUpgrade);
  shell::handleProperty(dialog, "objCoin", &PopupTalent::objCoin);
  shell::handleProperty(dialog, "txtCoinUpgrade", &PopupTalent::txtCoinUpgrade);
  shell::handleProperty(dialog, "txtUpgradeNoti", &PopupTalent::txtUpgradeNoti);
  shell::handleProperty(dialog, "objTalentUpgrade", &PopupTalent::objTalentUpgrade);
  shell::handleProperty(dialog, "imgBGTalentUpgrade", &PopupTalent::imgBGTalentUpgrade);
  shell::handleProperty(dialog, "imgIconTalentUpgrade", &PopupTalent::imgIconTalentUpgrade);
  shell::handleProperty(dialog, "txtTitleTalentUpgrade", &PopupTalent::txtTitleTalentUpgrade);
  shell::handleProperty(dialog, "txtLevelTalentUpgrade", &PopupTalent::txtLevelTalentUpgrade);
  shell::handleProperty(dialog, "txtInfoTalentUpgrade", &PopupTalent::txtInfoTalentUpgrade);
  shell::handleProperty(dialog, "txtOldValueTalentUpgrade", &PopupTalent::txtOldValueTalentUpgrade);
  shell::handleProperty(dialog, "txtValueTalentUpgrade", &PopupTalent::txtValueTalentUpgrade);
  // The order of this list matters: the drawn talent id is used directly as an index into it, so
  // the node at position k must carry talent k.
  shell::handleListProperty(dialog, "talentNodes", &PopupTalent::talentNodes);
  shell::handleProperty(dialog, "tutorial", &PopupTalent::tutorial);
}

}  // namespace heroes
