#pragma once
// The small piggy-bank panel of the campaign result popups: fills the saved jar for the result
// (campaign only, from the first filling level) and animates the bar and the counter from the
// jar's start value to its new content.
//
// Template (component "PiggyPanel"): "objBigyy" (the panel object), "ProcessSlider" (the bar),
// "txtPiggyBank" (the counter), "txtcurrentScore", "txtMaxScore", "imgPiggy", "sprRankPiggy"
// (three sprite names), "checkNote" (the full badge).
#include <string>
#include <vector>

#include "core/game/game_manager.h"
#include "engine/object.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

namespace modes::results {

class PiggyPanel : public engine::Component {
 public:
  static constexpr double kTweenSeconds = 2;

  engine::SceneObject* objBigyy = nullptr;
  engine::Slider* ProcessSlider = nullptr;
  engine::Text* txtPiggyBank = nullptr;
  engine::Text* txtcurrentScore = nullptr;
  engine::Text* txtMaxScore = nullptr;
  engine::Image* imgPiggy = nullptr;
  std::vector<std::string> sprRankPiggy;
  engine::SceneObject* checkNote = nullptr;

  /// Adds this result to the saved jar and saves it as the result's rules say.
  void Score(bool win, core::GameMode mode, int totalLevel);
  /// Reloads the jar and shows the panel: rank, start and full values, the bar and counter tweens
  /// (the win popup's only in the campaign), the full badge.
  void Refresh(bool win, core::GameMode mode, int totalLevel);
  void Hide();
  bool shown() const { return objBigyy && objBigyy->activeSelf(); }
};

void registerPiggyPanel();

}  // namespace modes::results
