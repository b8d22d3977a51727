/*
 * Keeps the looks of the player's skill buttons in step with the fight: lock sprites, cooldown
 * clocks and short notices. When the overlay starts, both clocks are put to rest and the current
 * hero's record supplies the sprite names, which setEnable then pushes to the button images. A
 * clock is armed by Active, moves only when OnUpdate is called, and ends by calling Active again.
 * Its values also go into the fight hash, so they count as fight state and not just display.
 */
#include "battle/hud/input_note.h"

#include <cstdio>

#include "battle/fight_hash.h"
#include "battle/scene_instance.h"
#include "core/game/game_manager.h"
#include "core/game/tutorial_state.h"
#include "core/tables/config_data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace battle {

// The level argument matters for hero 0 only: level 1 answers false, level 2 true. A missing
// table, a negative id or one past the last row also answers false, so an empty slot's -1 may be
// passed.
bool unlockUltra(int charId, int level) {
  if (charId == 0) return level > 1;
  const auto& table = core::ConfigDataManager::configHeroData;
  if (!table || charId < 0 || static_cast<size_t>(charId) >= table->records.size()) return false;
  return table->records[static_cast<size_t>(charId)].isUnlockUltra();
}

// -------------------------------------------------------------------------------- LockInput

void LockInput::setEnable(bool locked) {
  // The flag is kept even without an image. Passing the value it already has still reapplies the
  // sprite, which SetIconSkill relies on.
  enable_ = locked;
  if (touchButtonSprite) touchButtonSprite->sprite = locked ? spriteLock : normalSprite;
}

// ---------------------------------------------------------------------------- CoolDownSkill

void CoolDownSkill::Active(float time, bool enable) {
  if (core::TutorialState::isTutorial) return;
  _enable = enable;
  _coolDown = _time = time;
  if (objCoolDown) objCoolDown->setActive(enable);
  // The image starts full and drains; an inactive clock is set to empty.
  if (imgCoolDown) imgCoolDown->setFillAmount(enable ? 1.0f : 0.0f);
  if (txtCoolDown) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(time));
    txtCoolDown->setText(buffer);
  }
}

void CoolDownSkill::OnUpdate(float deltaSeconds) {
  if (!_enable) return;
  _coolDown -= deltaSeconds;
  if (txtCoolDown) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(_coolDown));
    txtCoolDown->setText(buffer);
  }
  // With 3 s left of 4 the fill is 0.75. A clock armed with 0 has no length to divide by and skips
  // this.
  if (imgCoolDown && _time > 0) imgCoolDown->setFillAmount(_coolDown / _time);
  if (_coolDown <= 0) Active(0, false);
}

void CoolDownSkill::hashInto(FightHasher& h) const {
  h.add(_enable);
  // Both the remaining time and the full length are added, so equal remainders of different
  // cooldowns feed the hash differently.
  h.add(_coolDown);
  h.add(_time);
}

// -------------------------------------------------------------------------------- InputNote

InputNote* InputNote::current() {
  return SceneInstance<InputNote>::current();
}
void InputNote::onCreated() {
  SceneInstance<InputNote>::claim(this);
}
void InputNote::onDestroyed() {
  SceneInstance<InputNote>::release(this);
}

void InputNote::onStarted() {
  if (coolDownSurge) coolDownSurge->Active(0, false);
  if (coolDownUltra) coolDownUltra->Active(0, false);
  SetIconSkill();
}

void InputNote::ShowNoti(const std::string& text) {
  // The notice label serves as a pattern and is not changed, so several notices can be up at once,
  // each with its own lifetime.
  if (!txtNoti) return;
  engine::SceneObject& copy = engine().createObject("Noti", txtNoti->object().parent());
  copy.setLayer(txtNoti->object().layer());
  if (auto* from = txtNoti->object().getComponent<engine::RectTransform>()) {
    engine::RectTransform& to = engine::rectOf(copy);
    to.setAnchorMin(from->anchorMin());
    to.setAnchorMax(from->anchorMax());
    to.setPivot(from->pivot());
    to.setSizeDelta(from->sizeDelta());
    to.setAnchoredPosition(from->anchoredPosition());
  }
  auto& label = copy.addComponent<engine::Text>();
  label.fontSize = txtNoti->fontSize;
  label.font = txtNoti->font;
  label.color = txtNoti->color;
  label.alignment = txtNoti->alignment;
  label.setText(text);
  copy.setActive(true);
  engine().destroyAfter(&copy, kNoticeSeconds);
}

// Each check comes before the first sprite name is written, so an early return leaves both buttons
// as they were.
void InputNote::SetIconSkill() {
  const auto& table = core::ConfigDataManager::configHeroData;
  auto* gm = core::GameManager::I();
  if (!table || !gm) return engine::log::error("ConfigDataManager.configHeroData or GameManager is null.");
  if (!lockSurge || !lockUltra) return engine::log::error("lockSurge or lockUltra is null.");
  const int id = gm->player();
  if (id < 0 || static_cast<size_t>(id) >= table->records.size()) return;
  const core::HeroDataRecord& hero = table->records[static_cast<size_t>(id)];
  // The ultra's level-lock look follows the same gate as the ultra button itself.
  const bool lockedByLevel = !core::TutorialState::isTutorial && !unlockUltra(id, hero.getLevel());
  const core::HeroDataRecord::ButtonSkillSprite* surge = &hero.btnSurgeSprite;
  const core::HeroDataRecord::ButtonSkillSprite* ultra = &hero.btnUltraSprite;
  if (hero.useIconSkillWithRank) {
    if (hero.btnSurgeSprites.empty() || hero.btnUltraSprites.empty())
      return engine::log::error("btnSurgeSprites or btnUltraSprites is null.");
    // The rank is the list index: rank 2 takes the third entry. A negative rank becomes a huge
    // unsigned number and fails the same range test.
    const auto r = static_cast<size_t>(hero.getRank_Upped());
    if (r >= hero.btnSurgeSprites.size() || r >= hero.btnUltraSprites.size())
      return engine::log::error("Invalid rank for btnSurgeSprites or btnUltraSprites.");
    surge = &hero.btnSurgeSprites[r];
    ultra = &hero.btnUltraSprites[r];
  }
  // An empty name in the record keeps the sprite name the button already had.
  if (!surge->normal.empty()) lockSurge->normalSprite = surge->normal;
  if (!surge->locked.empty()) lockSurge->spriteLock = surge->locked;
  if (!ultra->normal.empty()) lockUltra->normalSprite = ultra->normal;
  const std::string& lock = lockedByLevel ? ultra->locked_LV : ultra->locked;
  if (!lock.empty()) lockUltra->spriteLock = lock;
  // The lock state does not change here; setting it again puts the new sprites on the images.
  lockSurge->setEnable(lockSurge->Enable());
  lockUltra->setEnable(lockUltra->Enable());
}

}  // namespace battle
