/*
 * Brings the piggy-bank jar up to date after a fight and draws it. Score loads the jar, applies
 * the result and writes it back when the fill asks for that; Refresh loads it again and sets the
 * texts, the panel's visibility, the tweens and the badge. The two meet only in the data manager's
 * jar, so Score has to run before Refresh for the new content to show.
 */
#include "modes/results/piggy_panel.h"

#include <algorithm>

#include "core/data/data_manager.h"
#include "engine/random.h"
#include "engine/templates/registry.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "modes/campaign/piggy_fill.h"

namespace modes::results {

void PiggyPanel::Score(bool win, core::GameMode mode, int totalLevel) {
  core::DataManager* data = core::DataManager::I();
  if (!data) return;
  data->LoadPiggyBankData();
  // r.save decides whether the jar is written back; the purchase state and the logic random source
  // go into the fill as well.
  const campaign::PiggyFillResult r = campaign::FillPiggyBank(data->piggyBankData, win, mode, totalLevel,
                                                              data->isBuyPiggy(), engine::logicRandom());
  if (r.save) data->SavePiggyBankData();
}

void PiggyPanel::Hide() {
  if (objBigyy) objBigyy->setActive(false);
}

void PiggyPanel::Refresh(bool win, core::GameMode mode, int totalLevel) {
  core::DataManager* data = core::DataManager::I();
  if (!data) return;
  data->LoadPiggyBankData();
  core::PiggyBankData& jar = data->piggyBankData;
  const bool campaign = mode == core::GameMode::VERSUS;
  if (campaign) {
    // The rank is clamped to the list: with three sprites, rank 5 picks index 2. Without the empty
    // check the clamp's upper bound would be -1.
    if (imgPiggy && !sprRankPiggy.empty())
      imgPiggy->sprite = sprRankPiggy[static_cast<size_t>(
          std::clamp(jar.iRank, 0, static_cast<int>(sprRankPiggy.size()) - 1))];
    if (txtcurrentScore) txtcurrentScore->setText(std::to_string(jar.isCurrenScore));
    if (txtMaxScore) txtMaxScore->setText(std::to_string(jar.isScoreFull));
    const bool show = totalLevel >= campaign::PiggyFillFromLevel(win) && !data->isBuyPiggy();
    if (objBigyy) objBigyy->setActive(show);
    if (show && !win) data->SavePiggyBankData();
  }
  if (campaign || !win) {
    // The share of the way from start to full: start 200, score 350 and full 500 give 150 / 300 =
    // 0.5. When start equals full the target stays 0, which avoids dividing by zero.
    float target = 0;
    if (jar.isCurrenScore != jar.isScoreFull)
      target = std::clamp(static_cast<float>(jar.isScore - jar.isCurrenScore) /
                              static_cast<float>(jar.isScoreFull - jar.isCurrenScore),
                          0.0f, 1.0f);
    if (ProcessSlider) {
      // The callbacks hold a handle because the slider may be destroyed before the tween ends.
      engine::Handle<engine::Slider> bar(ProcessSlider);
      engine::tween::to([bar] { return bar ? bar->value() : 0.0f; },
                        [bar](float v) {
                          if (auto* b = bar.get()) b->setValue(v);
                        },
                        target, kTweenSeconds)
          .setEase(engine::Ease::OutQuad)
          .setTarget(ProcessSlider->object());
    }
    if (txtPiggyBank) {
      engine::Handle<engine::Text> counter(txtPiggyBank);
      engine::tween::count(jar.isCurrenScore, jar.isScore, kTweenSeconds, [counter](int v) {
        if (auto* t = counter.get()) t->setText(std::to_string(v));
      }).setTarget(txtPiggyBank->object());
    }
  }
  if (jar.isScore >= jar.isScoreFull) jar.isScore = jar.isScoreFull;
  if (checkNote) checkNote->setActive(jar.isScore >= jar.isScoreFull);
}

void registerPiggyPanel() {
  engine::registerComponentType<PiggyPanel>("PiggyPanel")
      .property("objBigyy", &PiggyPanel::objBigyy)
      .property("ProcessSlider", &PiggyPanel::ProcessSlider)
      .property("txtPiggyBank", &PiggyPanel::txtPiggyBank)
      .property("txtcurrentScore", &PiggyPanel::txtcurrentScore)
      .property("txtMaxScore", &PiggyPanel::txtMaxScore)
      .property("imgPiggy", &PiggyPanel::imgPiggy)
      .property("sprRankPiggy", &PiggyPanel::sprRankPiggy)
      .property("checkNote", &PiggyPanel::checkNote);
}

}  // namespace modes::results
