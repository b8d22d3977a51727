/*
 * Works out gift states, values, timer text, tab dots and calendar cells from the arguments alone,
 * reading no saved data and touching no screen. The online chain's states come first and are then
 * passed to the video chain, which copies them wherever a video gift has no answer of its own.
 */
#include "shop/gifts/gift_rules.h"

#include <algorithm>
#include <cstdio>

namespace shop::gifts {

std::vector<ItemState> OnlineStates(int gifts, int taken, int seconds) {
  std::vector<ItemState> states;
  for (int i = 0; i < gifts; ++i) {
    // With five gifts, taken 1 and 240 seconds, gifts 0 and 1 are COLLECTED, 2 is WAIT_COLLECT, 3
    // and 4 wait. Taken -1 makes gift 0 the next one.
    if (i <= taken)
      states.push_back(ItemState::COLLECTED);
    else if (i != taken + 1)
      states.push_back(ItemState::WAIT_COUNTDOWN);
    else
      states.push_back(seconds < kOnlineSeconds ? ItemState::TIMER_COUNTDOWN : ItemState::WAIT_COLLECT);
  }
  return states;
}

void VideoStates(std::vector<ItemState>& states, const std::vector<ItemState>& online,
                 const std::vector<bool>& videoTaken, int taken, int videoCounter) {
  for (size_t j = 0; j < states.size(); ++j) {
    if (j > 0 && states[j - 1] != ItemState::COLLECTED) {
      states[j] = ItemState::WAIT_COUNTDOWN;
      return;
    }
    const ItemState twin = j < online.size() ? online[j] : ItemState::WAIT_COUNTDOWN;
    // The gift's own preference wins over both counters. With taken 0, counter -1 and no
    // preference set, gift 0 becomes WAIT_COLLECT, and gift 1 then ends the walk.
    if (j < videoTaken.size() && videoTaken[j])
      states[j] = ItemState::COLLECTED;
    else if (static_cast<int>(j) > taken)
      states[j] = twin;
    else if (videoCounter <= taken)
      states[j] = ItemState::WAIT_COLLECT;
    else
      states[j] = twin;
  }
}

int OnlineValue(core::CurrencyType currency, int baseValue, int mapCurrent) {
  switch (currency) {
    case core::CurrencyType::ZENIE:
      return baseValue + mapCurrent * 500;
    case core::CurrencyType::GEM:
      return baseValue + mapCurrent * 20;
    default:
      return baseValue;
  }
}

std::string OnlineTimer(ItemState state, int seconds) {
  // The literal is kOnlineSeconds written out, so change both together. 55 seconds played leave
  // 185, shown as "03:05".
  if (state != ItemState::TIMER_COUNTDOWN) return "04:00";
  const int left = std::max(0, kOnlineSeconds - seconds);
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", left / 60, left % 60);
  return text;
}

bool FreeGiftExhausted(const FreeGiftRule& rule, int total, int today) {
  return today >= rule.maxDaily || (rule.isSaveValue && total >= rule.cost);
}

int FreeValue(core::CurrencyType currency, int value, int mapCurrent) {
  return currency == core::CurrencyType::ZENIE ? value + mapCurrent * 1000 : value;
}

bool OnlineDot(int seconds, int taken, int gifts) {
  // The gift after the last one taken exists: with ten gifts, taken 9 means none is left.
  return seconds >= kOnlineSeconds && taken + 1 < std::min(gifts, 10);
}

bool FreeDot(const std::vector<FreeGiftRule>& rules, const std::vector<int>& today) {
  // A gift without an entry in `today` counts as unwatched; one gift at its cap turns the dot off.
  for (size_t i = 0; i < rules.size(); ++i)
    if ((i < today.size() ? today[i] : 0) >= rules[i].maxDaily) return false;
  return !rules.empty();
}

int Week(int playedDay) {
  return std::clamp(playedDay / kWeekDays, 0, 3);
}

int CalendarDay(int playedDay) {
  // A negative day would give a negative remainder. Days past the fourth week repeat it: day 30
  // gives week 3 and remainder 2, so entry 23.
  const int day = std::max(playedDay, 0);
  return Week(day) * kWeekDays + day % kWeekDays;
}

CellView CalendarCell(int cell, int today, bool todayTaken, bool tomorrowTaken) {
  CellView v;
  if (cell == today) {
    v.state = todayTaken ? 2 : 1;
    v.claims = !todayTaken;
  } else if (cell < today) {
    v.state = 2;
  } else if (cell == today + 1) {
    v.state = tomorrowTaken ? 2 : 3;
    v.claims = !tomorrowTaken;
  }
  return v;
}

}  // namespace shop::gifts
