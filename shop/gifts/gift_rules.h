#pragma once
// The gifts' rules that need no screen: the online chain's states and values, the free gifts'
// caps and values, the calendar's week and cells, and the tabs' dots.
#include <string>
#include <vector>

#include "core/tables/currency_type.h"

namespace shop::gifts {

// --- online gifts -----------------------------------------------------------------------------
/// Seconds of play each online gift waits for.
inline constexpr int kOnlineSeconds = 240;
/// "onlinereward.itemonline" + gift: 1 once the video twin of that gift is taken today.
inline constexpr const char* kVideoTakenKey = "onlinereward.itemonline";
inline constexpr const char* kOnlineLocation = "ItemOnlineReward";

enum class ItemState : int { COLLECTED = 0, TIMER_COUNTDOWN = 1, WAIT_COLLECT = 2, WAIT_COUNTDOWN = 3 };

/// The online chain's states: `taken` is the online counter (index of the last gift collected
/// today, -1 for none), `seconds` the seconds played since.
std::vector<ItemState> OnlineStates(int gifts, int taken, int seconds);
/// The video chain's states in order, `states` holding the looks they had (a walk stopped at a
/// gift whose predecessor is not taken leaves the later ones as they were). `videoTaken[j]` is
/// its preference, `videoCounter` the video counter (+1 per video gift, -1 after the reset).
void VideoStates(std::vector<ItemState>& states, const std::vector<ItemState>& online,
                 const std::vector<bool>& videoTaken, int taken, int videoCounter);
/// What an online gift of a currency is worth at chapter index `mapCurrent`.
int OnlineValue(core::CurrencyType currency, int baseValue, int mapCurrent);
/// The gift's timer: "04:00" while it waits for an earlier one, the seconds left while counting.
std::string OnlineTimer(ItemState state, int seconds);

// --- free gifts ------------------------------------------------------------------------------
struct FreeGiftRule {
  int maxDaily = 0;          ///< videos a day
  int cost = 1;              ///< videos a gift takes
  bool isSaveValue = false;  ///< paid once a day
};
/// Out of videos for today, or (once a day) paid already.
bool FreeGiftExhausted(const FreeGiftRule& rule, int total, int today);
/// The video whose reward pays: true once `total` (read before the count) reaches cost - 1.
inline bool FreeGiftPays(const FreeGiftRule& rule, int total) {
  return total >= rule.cost - 1;
}
int FreeValue(core::CurrencyType currency, int value, int mapCurrent);

// --- the tabs' dots --------------------------------------------------------------------------
/// An online gift is due: its seconds are played and the chain has one left today.
bool OnlineDot(int seconds, int taken, int gifts);
/// Every free gift still has a video today.
bool FreeDot(const std::vector<FreeGiftRule>& rules, const std::vector<int>& today);
/// Today's login gift is not taken, or tomorrow's can still be taken by video.
inline bool DailyDot(bool todayTaken, bool tomorrowTaken) {
  return !todayTaken || !tomorrowTaken;
}

// --- the login calendar ----------------------------------------------------------------------
inline constexpr int kCalendarEntries = 28;
inline constexpr int kWeekDays = 7;
/// min(playedDay / 7, 3).
int Week(int playedDay);
/// The calendar entry of the day, 0..27: Week × 7 + playedDay mod 7.
int CalendarDay(int playedDay);

/// A day cell's look: 0 a later day, 1 today to collect, 2 collected, 3 tomorrow by video.
struct CellView {
  int state = 0;
  bool claims = false;  ///< its button collects (today's, or tomorrow's behind a video)
};
CellView CalendarCell(int cell, int today, bool todayTaken, bool tomorrowTaken);

}  // namespace shop::gifts
