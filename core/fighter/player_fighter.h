#pragma once
// What the enemy formulas read of the player's fighter in the running battle (its current
// maximum HP and the active member's level). The battle installs itself here while it runs;
// core owns the interface because the formulas live in core and the battle sits above it.
namespace core {

class PlayerFighterView {
 public:
  virtual ~PlayerFighterView() = default;
  virtual int playerMaxHP() const = 0;
  virtual int playerLevel() const = 0;

  /// The battle's view, or null outside a battle.
  static PlayerFighterView* current() { return current_; }
  static void install(PlayerFighterView* view) { current_ = view; }
  /// Clears only when `view` is the installed one (a newer battle may have replaced it).
  static void uninstall(const PlayerFighterView* view) {
    if (current_ == view) current_ = nullptr;
  }

 private:
  static inline PlayerFighterView* current_ = nullptr;
};

}  // namespace core
