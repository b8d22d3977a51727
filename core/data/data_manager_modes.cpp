// DataManager: the tournament bracket, the chapter star tracks and the cached campaign win.
#include "core/data/data_manager.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"

namespace core {

namespace {

// First fighter ids of the sixteen drawable teams (48 is followed by 53).
constexpr int kTeamStarts[16] = {21, 24, 27, 30, 33, 36, 39, 42, 45, 48, 53, 56, 59, 62, 65, 68};

// Slot 0 (the player) and slot 1 are set by the caller; every further pair is a coin flip.
void flipOtherPairs(TournamentRoundData& round) {
  auto& r = engine::logicRandom();
  // Starting at 2 leaves the player's pair alone, and testing k + 1 keeps the last pair inside the
  // list: 16 slots give seven flips, k = 2 to 14, and a two-slot round gives none.
  for (size_t k = 2; k + 1 < round.nodes.size(); k += 2) {
    const bool evenWins = r.value() > 0.5f;
    round.nodes[k].isWin = evenWins;
    round.nodes[k + 1].isWin = !evenWins;
  }
}

// The first locked round, now unlocked; round 0 when every round is already open.
TournamentRoundData& unlockNextRound(TournamentData& t) {
  for (auto& round : t.rounds)
    if (!round.unlock) {
      round.unlock = true;
      return round;
    }
  // Reached when the last round has been settled. The caller then hands round 0 to advanceWinners,
  // which changes nothing there because the draw has already filled its slots.
  return t.rounds[0];
}

// Copies each winner into the first slot of the next round whose CharId is still -1, so bracket
// order is kept: winners at 0, 3 and 4 land in slots 0, 1 and 2. Filled slots are not overwritten,
// so the target must have been emptied by ResetTournamentData.
void advanceWinners(const TournamentRoundData& from, TournamentRoundData& to, bool wholeTeam) {
  for (const auto& node : from.nodes) {
    if (!node.isWin) continue;
    for (auto& slot : to.nodes) {
      if (slot.CharId != -1) continue;
      slot.CharId = node.CharId;
      if (wholeTeam) {
        slot.CharId2 = node.CharId2;
        slot.CharId3 = node.CharId3;
      }
      break;
    }
  }
}

}  // namespace

// ------------------------------------------------------------------------------- tournament

void DataManager::LoadTournamentData() {
  TournamentData loaded;
  if (readRecord(kTournamentKey, loaded) == Stored::Read) {
    if (loaded.hasBracketShape()) {
      tournamentData = std::move(loaded);
      return;
    }
    // The rules need four rounds of 16, 8, 4 and 2 slots; a bracket without them is redrawn.
    keepUnreadable(kTournamentKey);
    engine::log::error("DataManager: the stored tournament bracket lacks its rounds; a new bracket is drawn");
  }
  // The record was read into a local, so tournamentData still has the rounds it held before. The
  // draw fills those in place and cannot start from an empty list.
  if (tournamentData.rounds.empty()) {
    engine::log::error("DataManager: no tournament bracket skeleton; no bracket");
    return;
  }
  ResetTournamentData();
}

// Redraws the bracket in memory; it is stored when SaveTournamentData next runs.
void DataManager::ResetTournamentData() {
  if (!tournamentData.hasBracketShape()) {
    engine::log::error("DataManager: the tournament bracket lacks its four rounds; not drawn");
    return;
  }
  for (auto& round : tournamentData.rounds) {
    round.unlock = false;
    for (auto& node : round.nodes) {
      node.isWin = false;
      node.CharId = node.CharId2 = node.CharId3 = -1;
    }
    // OnLoseTournament takes the mark off slot 0 in the rounds after the loss, so every round gets
    // it back here.
    if (!round.nodes.empty()) round.nodes[0].isUser = true;
  }
  auto& r = engine::logicRandom();
  auto& first = tournamentData.rounds[0];
  for (size_t i = 0; i < 16; ++i) {
    // Each slot draws on its own, so a team can appear more than once. A team is three consecutive
    // ids: index 10 gives 53, 54 and 55.
    const int v = kTeamStarts[r.range(0, 16)];
    first.nodes[i].CharId = v;
    first.nodes[i].CharId2 = v + 1;
    first.nodes[i].CharId3 = v + 2;
  }
  tournamentData.roundCurrent = 0;
  tournamentData.championClaimed = false;
  first.unlock = true;
}

// roundCurrent runs from 0 to 3 during play. Winning the last round leaves it at 4, and a further
// call is then refused.
void DataManager::OnWinTournament() {
  auto& t = tournamentData;
  if (!t.hasBracketShape() || t.roundCurrent < 0 || t.roundCurrent > 3) {
    engine::log::error("DataManager: OnWinTournament with no round to win");
    return;
  }
  auto& cur = t.rounds[static_cast<size_t>(t.roundCurrent)];
  if (cur.unlock) {
    cur.nodes[0].isWin = true;
    cur.nodes[1].isWin = false;
    flipOtherPairs(cur);
  }
  // The pairs must be settled first, because advanceWinners selects by isWin. The player wins from
  // slot 0 and so lands in slot 0 again.
  advanceWinners(cur, unlockNextRound(t), true);
  t.roundCurrent += 1;
  SaveTournamentOutcome();
}

// Plays the rest of the bracket out without the player: a loss in round 1 settles rounds 1, 2 and
// 3 in this one call.
void DataManager::OnLoseTournament() {
  auto& t = tournamentData;
  const int start = t.roundCurrent;
  if (start <= 3 && t.hasBracketShape()) {
    while (t.roundCurrent >= 0 && t.roundCurrent < 4) {
      auto& cur = t.rounds[static_cast<size_t>(t.roundCurrent)];
      if (cur.unlock) {
        cur.nodes[0].isWin = false;
        // Only the lost round keeps the player's mark; in each later round slot 0 is taken by the
        // winner from slot 1 of the round before.
        cur.nodes[0].isUser = t.roundCurrent == start;
        cur.nodes[1].isWin = true;
        flipOtherPairs(cur);
      }
      // This also unlocks the round that the next pass settles. Only the first fighter moves on,
      // so CharId2 and CharId3 stay -1 in the rounds filled here.
      advanceWinners(cur, unlockNextRound(t), false);
      t.roundCurrent += 1;
    }
  }
  t.roundCurrent = static_cast<int>(ETounamentRound::Lose);
  SaveTournamentOutcome();
}

void DataManager::SaveTournamentOutcome() {
  // A match's outcome is stored at once: the app may be closed before the bracket is shown again.
  SaveTournamentData();
  if (!prefs().save()) engine::log::error("DataManager: the tournament result could not be made durable");
}

void DataManager::SaveTournamentData() {
  prefs().setString(kTournamentKey, fieldjson::toText(tournamentData));
}

// Replaces the stored record only; the bracket in tournamentData stays as it is.
void DataManager::OnClearTour() {
  prefs().setString(kTournamentKey, "");
}

// ------------------------------------------------------------------------------ star tracks

void DataManager::LoadDataRewardStar() {
  rewardStar.assign(kChapters, core::RewardStarData{});
  bool changed = false;
  for (int i = 0; i < kChapters; ++i) {
    const std::string key = kRewardStarPrefix + std::to_string(i);
    auto& record = rewardStar[static_cast<size_t>(i)];
    bool present = false;
    if (readRecord(key, record) == Stored::Read) present = true;
    const int cells = starRewardCellCount(i);
    if (!present) {
      // Starts again from an empty record, so nothing from a failed read is mixed with the new
      // cells.
      record = core::RewardStarData{};
      for (int n = 0; n < cells; ++n) record.lstCell.emplace_back(n, i);
      changed = true;
    } else if (static_cast<int>(record.lstCell.size()) < cells) {
      // A table that gained cells gets them appended: claims and a bought premium track stay.
      for (int n = static_cast<int>(record.lstCell.size()); n < cells; ++n) record.lstCell.emplace_back(n, i);
      changed = true;
    }
  }
  // One save after the loop is enough, since SaveRewardStar rewrites every chapter.
  if (changed) SaveRewardStar();
}

void DataManager::SaveRewardStar() {
  if (rewardStar.empty()) {
    engine::log::warning("No RewardStarData to save.");
    return;
  }
  for (size_t i = 0; i < rewardStar.size(); ++i)
    prefs().setString(kRewardStarPrefix + std::to_string(i), fieldjson::toText(rewardStar[i]));
  if (!prefs().save()) engine::log::error("DataManager: the star tracks could not be made durable");
  engine::log::info("RewardStarData saved.");
}

// -------------------------------------------------------------------------------- win cache

void DataManager::CacheLevelWin(const WinCache& winCache) {
  prefs().setString(kWinCacheKey, fieldjson::toText(winCache));
  if (!prefs().save()) engine::log::error("DataManager: the cached win could not be made durable");
}

WinCache DataManager::GetCacheLevelWin() {
  // The read status is dropped, so the caller is not told whether a record was found.
  WinCache out;
  readRecord(kWinCacheKey, out);
  return out;
}

void DataManager::ClearCacheLevelWin() {
  prefs().setString(kWinCacheKey, "");
  if (!prefs().save()) engine::log::error("DataManager: the cleared win cache could not be made durable");
}

}  // namespace core
