/*
 * Gives the tournament, talent and battle pass records their starting contents and checks the
 * length of the bracket and claim lists. Loading replaces a list with the one in the text, which
 * may be shorter, so hasBracketShape reports a bracket that is too small and IsConfigData fills up
 * short claim lists.
 */
#include "core/data/side_records.h"

namespace core {

std::string toString(ETounamentRound round) {
  switch (round) {
    case ETounamentRound::Round_1_16:
      return "Round_1_16";
    case ETounamentRound::Round_1_8:
      return "Round_1_8";
    case ETounamentRound::Round_1_4:
      return "Round_1_4";
    case ETounamentRound::Round_Final:
      return "Round_Final";
    case ETounamentRound::Completed:
      return "Completed";
    case ETounamentRound::Lose:
      return "Lose";
  }
  // A cast from int can hold a number outside the enumeration, such as 9, which comes back as "9".
  return std::to_string(static_cast<int>(round));
}

namespace {
constexpr int kRoundSlots[] = {16, 8, 4, 2};
}

TournamentData TournamentData::skeleton() {
  TournamentData t;
  for (int slots : kRoundSlots) {
    TournamentRoundData r;
    r.nodes.resize(static_cast<size_t>(slots));
    t.rounds.push_back(std::move(r));
  }
  return t;
}

bool TournamentData::hasBracketShape() const {
  if (rounds.size() < 4) return false;
  for (size_t i = 0; i < 4; ++i)
    if (rounds[i].nodes.size() < static_cast<size_t>(kRoundSlots[i])) return false;
  return true;
}

TalentData::TalentData() {
  for (int i = 0; i < kTalentCount; ++i) talents.push_back({static_cast<ETalent>(i), -1});
}

BattlePassData::BattlePassData() {
  // Set here because Reset leaves it alone.
  isUnlock = false;
  Reset();
}

void BattlePassData::Reset() {
  dailyProgress = 0;
  isFirstView = true;
  day = 0;
  // 50 medals already meet the first node, 50 * 0 + 50.
  progress = 50;
  isBuyPass = false;
  isPassClaims.assign(kNodes, false);
  isFreeClaims.assign(kNodes, false);
  tasksInDay.clear();
}

bool BattlePassData::IsConfigData() {
  bool changed = false;
  for (auto* claims : {&isPassClaims, &isFreeClaims}) {
    if (claims->size() < static_cast<size_t>(kNodes)) {
      claims->resize(kNodes, false);
      changed = true;
    }
  }
  return changed;
}

}  // namespace core
