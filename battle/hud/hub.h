#pragma once
// A side's panel on the battle HUD: avatar, HP bar with a trailing "damage" bar, KI number and
// bar, a hit-combo counter, and the team portraits that double as switch buttons.
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {
class Button;
class ClipAnimation;
class Image;
class Text;
}  // namespace engine

namespace battle {

class FightHasher;

/// One team portrait: the member it shows, its HP share, and the switch button with its cooldown.
/// A component on the portrait's object, listed by its panel.
class CharHub : public engine::Component {
 public:
  static constexpr int kHiddenSlot = 10;

  int charSlot = kHiddenSlot;
  engine::Image* imgIcon = nullptr;
  engine::Image* imgHpProgress = nullptr;
  engine::Button* btnSelect = nullptr;
  engine::Image* imgVien = nullptr;
  std::string sprVien;     ///< frame of a living member
  std::string sprVienDen;  ///< frame of a knocked-out member or an empty slot
  engine::Image* imgDelay = nullptr;
  engine::Text* txtDelay = nullptr;

  bool canSelect() const { return canSelect_; }
  float delay() const { return _delay; }

  void Show(int slot, int charId, float hpProgress, bool isPlayer, std::function<void(int)> onSelect);
  void Hide();
  void StartDelay();
  /// Called by its panel every frame while a cooldown runs.
  void OnDelay(float deltaSeconds);

  std::string typeName() const override { return "CharHub"; }
  void hashInto(FightHasher& h) const;

 private:
  bool canSelect_ = false;
  float _delay = 0;
  float _defaultDelay = 0;
  std::function<void(int)> onSelect_;
};

class Hub : public engine::Component {
 public:
  static constexpr float DelayTime = 0.8f;  ///< hold time of the trailing bar, s
  static constexpr float kDrainPerSecond = 0.3f;
  static constexpr float kStrongSkillExtra = 1.0f;
  /// The counter's digits show from a hit until this long after the last one, s.
  static constexpr float kHitsShownSeconds = 1.5f;

  Hub();

  std::vector<CharHub*> charHubs;
  engine::Image* IMG_AVATAR = nullptr;
  engine::Image* IMG_HP = nullptr;
  engine::Image* IMG_DELAYHP = nullptr;
  engine::Text* TXT_KI = nullptr;
  engine::Image* IMG_KI = nullptr;
  bool isShowHit = false;
  float hitTimer = 0.5f;
  engine::ClipAnimation* animationHit = nullptr;
  std::string hitAnim;
  std::vector<engine::Image*> imgNumHits;  ///< ones digit, tens digit
  std::vector<std::string> sprNums;        ///< digit sprites 0..9

  void SetAvatar(int charId, bool isPlayer);
  void SetHp(float share);
  void SetKi(float ki, float maxKi);
  void ShowHit();

  int hitCount() const { return hitCount_; }
  /// The two digits the counter shows ("07", "99").
  std::string shownHits() const;
  float hpFill() const;
  float delayFill() const;
  bool isPlayerSide() const { return _isPlayer; }

  bool hitsShown() const { return hitsShown_; }

  void onStarted() override;
  void onUpdate() override;
  std::string typeName() const override { return "Hub"; }
  void hashInto(FightHasher& h) const;

 private:
  float mLastTime = 0;
  float lastHitTime = 0;
  int hitCount_ = 0;
  int shownTens_ = 0, shownOnes_ = 0;
  bool _isPlayer = false;
  bool hitsShown_ = true;
  void showHits(bool on);
};

}  // namespace battle
