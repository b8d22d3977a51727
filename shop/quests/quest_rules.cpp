/*
 * Turns table records and saved progress into finished rows, then lists the row indexes in display
 * order. MissionRowOf and AchievementRowOf choose each row's state first; MissionOrder and
 * AchievementOrder read only that state through grouped, so rows must be rebuilt before they are
 * reordered. Nothing is stored between calls.
 */
#include "shop/quests/quest_rules.h"

#include <algorithm>

namespace shop::quests {

namespace {

std::string fraction(long long a, long long b) {
  return std::to_string(a) + "/" + std::to_string(b);
}

// An index past the end gives 0, so a rewards list shorter than the targets shows a reward of 0.
int at(const std::vector<int>& list, size_t i) {
  return i < list.size() ? list[i] : 0;
}

/// Rows of `group` first, in table order, for each group in turn.
template <typename StateOf>
std::vector<int> grouped(size_t count, StateOf stateOf) {
  std::vector<int> order;
  // One pass per state keeps table order inside each group. A state missing from this list would
  // drop its rows from the result.
  for (RowState group : {RowState::Collect, RowState::Doing, RowState::Claimed})
    for (size_t i = 0; i < count; ++i)
      if (stateOf(i) == group) order.push_back(static_cast<int>(i));
  return order;
}

}  // namespace

MissionRow MissionRowOf(const MissionRecord& record, const core::DailyTaskData& task, int mapCurrent) {
  MissionRow row;
  const int target = std::max(record.target, 1);
  row.medals = record.reward;
  if (record.reward_type == core::CurrencyType::ZENIE) {
    // Widened before multiplying, so a large reward cannot overflow int. The chapter index counts
    // from 0: a reward of 500 at index 2 pays 1500.
    const long long coins = static_cast<long long>(record.reward) * (static_cast<long long>(mapCurrent) + 1);
    row.payout = static_cast<int>(std::clamp<long long>(coins, 0, 1'000'000'000));
    row.rewardText = std::to_string(row.payout);
  } else {
    row.payout = record.reward;
    row.rewardText = "x" + std::to_string(record.reward);
  }
  // Tested before the count, because a claimed mission has usually met its target and would
  // otherwise show as collectable again.
  if (task.isClaimed) {
    row.state = RowState::Claimed;
    row.progress = fraction(record.target, record.target);
    row.fill = 1;
  } else if (task.number < record.target) {
    row.state = RowState::Doing;
    row.progress = fraction(task.number, record.target);
    row.fill = std::clamp(static_cast<float>(task.number) / static_cast<float>(target), 0.0f, 1.0f);
  } else {
    row.state = RowState::Collect;
    row.progress = fraction(record.target, record.target);
    row.fill = 1;
  }
  return row;
}

std::vector<int> MissionOrder(const std::vector<MissionRecord>& records,
                              const std::vector<MissionRow>& rows) {
  std::vector<int> order =
      grouped(std::min(records.size(), rows.size()), [&](size_t i) { return rows[i].state; });
  // Moves ALL to the front whatever its state and keeps the others in order: with ALL at index 0,
  // {4, 2, 0, 1} becomes {0, 4, 2, 1}.
  auto all = std::find_if(order.begin(), order.end(), [&](int i) {
    return records[static_cast<size_t>(i)].idMission == TypeMission::ALL;
  });
  if (all != order.end()) std::rotate(order.begin(), all, all + 1);
  return order;
}

std::string MedalText(int medals) {
  return std::to_string(medals) + "/" + std::to_string(kMedalBar);
}

float MedalFill(int medals) {
  return std::clamp(static_cast<float>(medals) / kMedalBar, 0.0f, 1.0f);
}

std::string WithTarget(const std::string& text, int value) {
  std::string out;
  for (char c : text) {
    if (c == '*')
      out += std::to_string(value);
    else
      out += c;
  }
  return out;
}

AchievementRow AchievementRowOf(const MissionRecord& record, const core::AchievementDataNote& note,
                                const std::string& text) {
  AchievementRow row;
  const size_t stages = record.targets.size();
  // A stored stage below 0 reads as the first; one past the table, as completed.
  const size_t current = static_cast<size_t>(std::max(note.currentTarget, 0));
  // Past this test current is below stages, which is what lets targets[s] be read without a bounds
  // check.
  row.completed = note.isMaxTarget() || stages == 0 || current >= stages;
  if (row.completed) {
    // The last stage's texts stay, with its target reached.
    const size_t last = stages == 0 ? 0 : stages - 1;
    row.state = RowState::Claimed;
    row.stage = static_cast<int>(last);
    row.progress = fraction(at(record.targets, last), at(record.targets, last));
    row.fill = 1;
    row.reward = at(record.rewards, last);
    row.description = WithTarget(text, at(record.targets, last));
    return row;
  }
  const size_t s = current;
  const int target = record.targets[s];
  row.stage = static_cast<int>(s);
  row.reward = at(record.rewards, s);
  row.description = WithTarget(text, target);
  // A target of 0 or less fills the bar instead of dividing by it.
  row.fill =
      target > 0 ? std::clamp(static_cast<float>(note.number) / static_cast<float>(target), 0.0f, 1.0f) : 1;
  if (note.number < target) {
    row.state = RowState::Doing;
    row.progress = fraction(note.number, target);
  } else {
    row.state = RowState::Collect;
    row.progress = fraction(target, target);
  }
  return row;
}

std::vector<int> AchievementOrder(const std::vector<AchievementRow>& rows) {
  return grouped(rows.size(), [&](size_t i) { return rows[i].state; });
}

}  // namespace shop::quests
