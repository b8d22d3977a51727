/*
 * Shows one side's fight state on its HUD panel and runs the cooldown of the portraits that switch
 * fighters. The setters of Hub push avatar, HP and KI straight into the images, while onUpdate
 * does what needs time: hiding the combo digits, draining the trailing bar and passing the frame
 * time to the portraits. SetHp and onUpdate share mLastTime, the hold before the drain; ShowHit
 * and onUpdate share lastHitTime. Show must come before StartDelay, since a portrait that cannot
 * be selected takes no cooldown.
 */
#include "battle/hud/hub.h"

#include <cmath>
#include <cstdio>

#include "battle/fight_hash.h"
#include "battle/fighter/base_character.h"
#include "battle/frame_order.h"
#include "battle/in_game_manager.h"
#include "core/game/game_manager.h"
#include "core/tables/config_data_manager.h"
#include "engine/anim/clip_animation.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace battle {

namespace {
const core::HeroDataRecord* heroRow(int id) {
  const auto& table = core::ConfigDataManager::configHeroData;
  if (!table || id < 0 || static_cast<size_t>(id) >= table->records.size()) return nullptr;
  return &table->records[static_cast<size_t>(id)];
}

/// GameManager.spriteChars[id], or null when there is none.
const std::string* fighterSprite(int id) {
  auto* gm = core::GameManager::I();
  if (!gm || id < 0 || static_cast<size_t>(id) >= gm->spriteChars.size()) return nullptr;
  return &gm->spriteChars[static_cast<size_t>(id)];
}

/// "{0,1:0.0}": one decimal.
std::string oneDecimal(float seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(seconds));
  return buffer;
}
}  // namespace

// ------------------------------------------------------------------------------ CharHub

void CharHub::Show(int slot, int charId, float hpProgress, bool isPlayer, std::function<void(int)> onSelect) {
  charSlot = slot;
  canSelect_ = hpProgress > 0;
  if (imgIcon) {
    imgIcon->setEnabled(true);
    imgIcon->color = canSelect_ ? engine::Color{1, 1, 1, 1} : engine::Color{0.5f, 0.5f, 0.5f, 1};
  }
  if (imgVien) imgVien->sprite = canSelect_ ? sprVien : sprVienDen;
  if (imgHpProgress) imgHpProgress->setFillAmount(hpProgress);
  // The NPC side takes its icon from spriteChars and returns before the button is wired, so
  // onSelect goes unused there.
  if (!isPlayer) {
    if (const std::string* sprite = fighterSprite(charId); sprite && imgIcon) imgIcon->sprite = *sprite;
    return;
  }
  if (const auto* hero = heroRow(charId); hero && imgIcon) imgIcon->sprite = hero->getSprite(true);
  onSelect_ = std::move(onSelect);
  if (btnSelect) {
    // Show may run again on the same portrait; clearing the listeners keeps one press from calling
    // back twice.
    btnSelect->removeAllListeners();
    btnSelect->addListener([this] {
      if (onSelect_) onSelect_(charSlot);
    });
    btnSelect->interactable = canSelect_;
  }
}

void CharHub::Hide() {
  charSlot = kHiddenSlot;
  if (imgIcon) imgIcon->setEnabled(false);
  if (btnSelect) btnSelect->interactable = false;
  if (imgVien) imgVien->sprite = sprVienDen;
  if (imgHpProgress) imgHpProgress->setFillAmount(0);
  canSelect_ = false;
}

void CharHub::StartDelay() {
  if (!canSelect_) return;
  if (imgDelay) imgDelay->setFillAmount(1);
  // Both start equal: _delay counts down while _defaultDelay stays as the divisor of the fill, so
  // 2 s left of 5 shows 0.4.
  _delay = _defaultDelay = core::ConfigDataManager::DelayButtonChangeHero;
}

void CharHub::OnDelay(float deltaSeconds) {
  if (_delay <= 0) return;
  _delay -= deltaSeconds;
  if (txtDelay) txtDelay->setEnabled(true);
  if (imgDelay) imgDelay->setEnabled(true);
  if (btnSelect) btnSelect->interactable = false;
  if (txtDelay) txtDelay->setText(oneDecimal(_delay));
  if (imgDelay && _defaultDelay > 0) imgDelay->setFillAmount(_delay / _defaultDelay);
  // The last step may carry _delay below zero; the text and fill written above are then replaced
  // within the same call.
  if (_delay <= 0) {
    if (txtDelay) txtDelay->setText("");
    if (imgDelay) {
      imgDelay->setFillAmount(0);
      imgDelay->setEnabled(false);
    }
    if (btnSelect) btnSelect->interactable = true;
  }
}

void CharHub::hashInto(FightHasher& h) const {
  h.add(charSlot);
  h.add(canSelect_);
  h.add(_delay);
}

// ---------------------------------------------------------------------------------- Hub

Hub::Hub() {
  setExecutionOrder(frame_order::kHud);
}

float Hub::hpFill() const {
  return IMG_HP ? IMG_HP->fillAmount : 0;
}
float Hub::delayFill() const {
  return IMG_DELAYHP ? IMG_DELAYHP->fillAmount : 0;
}

void Hub::SetAvatar(int charId, bool isPlayer) {
  // Stored before the image check because ShowHit needs the side even on a panel without an
  // avatar.
  _isPlayer = isPlayer;
  if (!IMG_AVATAR) return;
  if (isPlayer) {
    if (const auto* hero = heroRow(charId)) IMG_AVATAR->sprite = hero->getSprite2(true);
  } else if (const std::string* sprite = fighterSprite(charId)) {
    IMG_AVATAR->sprite = *sprite;
  }
}

// The trailing bar is settled before HP changes. Once the hold has run out it jumps to the old HP,
// so only the new hit is trailed; during the hold it stays, so quick hits add up: from 0.9, hits
// to 0.7 and 0.6 within 0.8 s leave it at 0.9. It is also pulled up when HP had risen above it.
void Hub::SetHp(float share) {
  if (IMG_HP && IMG_DELAYHP && (IMG_HP->fillAmount > IMG_DELAYHP->fillAmount || mLastTime < 0))
    IMG_DELAYHP->setFillAmount(IMG_HP->fillAmount);
  mLastTime = DelayTime;
  if (IMG_HP) IMG_HP->setFillAmount(share);
}

void Hub::SetKi(float ki, float maxKi) {
  if (TXT_KI) TXT_KI->setText(std::to_string(static_cast<int>(ki)));
  if (IMG_KI) IMG_KI->setFillAmount(maxKi > 0 ? ki / maxKi : 0);
}

void Hub::ShowHit() {
  if (!isShowHit) return;
  const auto now = static_cast<float>(engine().time().time);
  float window = hitTimer;
  if (const InGameManager* battle = InGameManager::current()) {
    const BaseCharacter* attacker = _isPlayer ? battle->NPC() : battle->Player();
    if (attacker && attacker->isStrongSkill()) {
      window += kStrongSkillExtra;
      engine::log::info("----------------------------------->> skip time combo, hit:" +
                        std::to_string(hitCount_));
    }
  }
  // With the default 0.5 s window, a hit 0.4 s after the last continues the combo and one 0.6 s
  // after restarts it at 1, unless the opponent's strong skill has widened the window to 1.5 s.
  hitCount_ = now - lastHitTime < window ? hitCount_ + 1 : 1;
  showHits(true);
  lastHitTime = now;
  // Only the shown digits stop at 99, the count goes on: 57 gives 5 and 7, 100 gives 9 and 9.
  shownTens_ = hitCount_ >= 100 ? 9 : hitCount_ / 10;
  shownOnes_ = hitCount_ >= 100 ? 9 : hitCount_ % 10;
  if (sprNums.size() >= 10) {
    if (imgNumHits.size() > 0 && imgNumHits[0])
      imgNumHits[0]->sprite = sprNums[static_cast<size_t>(shownOnes_)];
    if (imgNumHits.size() > 1 && imgNumHits[1])
      imgNumHits[1]->sprite = sprNums[static_cast<size_t>(shownTens_)];
  }
  if (animationHit && !hitAnim.empty()) {
    animationHit->stop();
    if (!animationHit->play(hitAnim))
      engine::log::warning("---------------------------- show hit error!!!!!");
  }
}

std::string Hub::shownHits() const {
  return std::to_string(shownTens_) + std::to_string(shownOnes_);
}

void Hub::showHits(bool on) {
  if (hitsShown_ == on) return;
  hitsShown_ = on;
  for (engine::Image* digit : imgNumHits)
    if (digit) digit->setEnabled(on);
}

void Hub::onStarted() {
  // hitsShown_ starts true so that this call gets past the early return in showHits and turns the
  // digits off.
  showHits(false);
}

void Hub::onUpdate() {
  const auto dt = static_cast<float>(engine().time().deltaTime);
  if (hitsShown_ && static_cast<float>(engine().time().time) - lastHitTime > kHitsShownSeconds)
    showHits(false);
  mLastTime -= dt;
  // After the hold the gap closes at 0.3 of the bar per second, and fmax keeps the last step from
  // passing below HP.
  if (mLastTime < 0 && IMG_DELAYHP && IMG_HP && IMG_DELAYHP->fillAmount > IMG_HP->fillAmount)
    IMG_DELAYHP->setFillAmount(std::fmax(IMG_DELAYHP->fillAmount - kDrainPerSecond * dt, IMG_HP->fillAmount));
  for (CharHub* portrait : charHubs)
    if (portrait) portrait->OnDelay(dt);
}

void Hub::hashInto(FightHasher& h) const {
  h.add(hpFill());
  h.add(delayFill());
  h.add(mLastTime);
  h.add(lastHitTime);
  h.add(hitCount_);
  for (const CharHub* portrait : charHubs)
    if (portrait) portrait->hashInto(h);
}

}  // namespace battle
