#pragma once
// The overlay of the player's skill buttons: lock looks, the beam and ultra cooldown clocks and
// short floating notices.
#include <string>

#include "core/util/singleton.h"
#include "engine/object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace battle {

class FightHasher;

/// A button's lock look: the button shows `spriteLock` while locked, `normalSprite` otherwise.
class LockInput : public engine::Component {
 public:
  engine::Image* touchButtonSprite = nullptr;
  std::string spriteLock;
  std::string normalSprite;
  bool Enable() const { return enable_; }
  void setEnable(bool locked);
  std::string typeName() const override { return "LockInput"; }

 private:
  bool enable_ = false;
};

/// A skill button's cooldown clock.
class CoolDownSkill : public engine::Component {
 public:
  engine::SceneObject* objCoolDown = nullptr;
  engine::Image* imgCoolDown = nullptr;
  engine::Text* txtCoolDown = nullptr;
  bool Enable() const { return _enable; }
  float remaining() const { return _coolDown; }

  /// Ignored while the tutorial runs.
  void Active(float time, bool enable);
  void OnUpdate(float deltaSeconds);
  std::string typeName() const override { return "CoolDownSkill"; }
  void hashInto(FightHasher& h) const;

 private:
  bool _enable = false;
  float _coolDown = 0;
  float _time = 0;
};

class InputNote : public core::SingletonMono<InputNote> {
 public:
  static constexpr double kNoticeSeconds = 2.0;

  LockInput* lockUltra = nullptr;
  LockInput* lockSurge = nullptr;
  LockInput* lockKi = nullptr;
  LockInput* lockFlash = nullptr;
  engine::Text* txtNoti = nullptr;
  CoolDownSkill* coolDownSurge = nullptr;
  CoolDownSkill* coolDownUltra = nullptr;

  /// A copy of the notice text under the same parent, gone after 2 s.
  void ShowNoti(const std::string& text);
  /// The beam and ultra buttons take the looks of the current hero (GameManager.player).
  void SetIconSkill();

  /// The live overlay of the scene, or null (never creates one).
  static InputNote* current();

  void onCreated() override;
  void onDestroyed() override;
  void onStarted() override;
  std::string typeName() const override { return "InputNote"; }
};

/// Whether a member may use its ultra: hero 0 from level 2 on (saved level above 1), every other
/// hero when its record has opened the ultra.
bool unlockUltra(int charId, int level);

}  // namespace battle
