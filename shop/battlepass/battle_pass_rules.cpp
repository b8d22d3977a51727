/*
 * Turns a medal count into the numbers and texts the battle-pass screen draws, without touching
 * any object. Two helpers split the count into whole nodes and the rest, and the functions share
 * that split. Full progress is tested apart, because 1000 mod 50 is 0 and would draw an empty bar.
 */
#include "shop/battlepass/battle_pass_rules.h"

#include <algorithm>

namespace shop::battlepass {

namespace {
// Negative progress counts as 0; 120 medals give 2 steps and 20 within the node.
int steps(int progress) {
  return std::max(progress, 0) / kNodeMedals;
}
int withinNode(int progress) {
  return std::max(progress, 0) % kNodeMedals;
}
}  // namespace

float NextNodeBar(int progress) {
  if (progress >= kMaxProgress) return kBarUnits;
  return kBarUnits * static_cast<float>(withinNode(progress)) / kNodeMedals;
}

std::string NextNodeText(int progress) {
  const int done = progress >= kMaxProgress ? kNodeMedals : withinNode(progress);
  return std::to_string(done) + "/" + std::to_string(kNodeMedals);
}

std::string TargetText(int progress) {
  return progress >= kMaxProgress ? std::to_string(kNodeMedals) : std::to_string(steps(progress) + 1);
}

bool NextMarkerShown(int progress) {
  return progress >= kNodeMedals && progress < kMaxProgress;
}

float TrackLength(int progress, const std::vector<float>& nodeX) {
  if (nodeX.empty()) return 0;
  const float share = static_cast<float>(withinNode(progress)) / kNodeMedals;
  if (progress < kNodeMedals) return share * nodeX.front();
  if (progress >= kMaxProgress) return nodeX.back();
  const size_t k = std::min(static_cast<size_t>(steps(progress)), nodeX.size() - 1);
  // With 120 medals, k is 2 and share 0.4, so the bar ends 40% of the way from nodeX[1] to
  // nodeX[2].
  return nodeX[k - 1] + share * (nodeX[k] - nodeX[k - 1]);
}

float ScrollPosition(int progress, int nodes) {
  if (progress < 2 * kNodeMedals || nodes <= 0) return 0;
  return std::min(1.0f, static_cast<float>(steps(progress)) / static_cast<float>(nodes));
}

std::string TimeLeft(int day, int hour, int minute) {
  const int daysLeft = std::clamp(kLastDay - day, 0, kLastDay);
  // Days left, plus what remains of the day the clock is in.
  const int minutesLeft = 24 * 60 - (std::clamp(hour, 0, 23) * 60 + std::clamp(minute, 0, 59));
  // Day 3 at 18:30 leaves 7 × 1440 + 330 = 10410 minutes, shown as "7D 5H 30M".
  const int total = daysLeft * 24 * 60 + minutesLeft;
  return std::to_string(total / (24 * 60)) + "D " + std::to_string(total / 60 % 24) + "H " +
         std::to_string(total % 60) + "M";
}

}  // namespace shop::battlepass
