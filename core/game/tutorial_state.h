#pragma once
// Whether the first-launch tutorial fight runs. The tutorial scene of the battle layer sets it;
// core rules (hero levels, AI level) read it.
namespace core {

struct TutorialState {
  static inline bool isTutorial = false;
};

}  // namespace core
