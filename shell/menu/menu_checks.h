#pragma once
// The main menu's rules that need no screen: the story-progress gates of its buttons, the replay
// of a campaign win the battle cached but nobody claimed, and the tests behind its notification
// dots. MenuView calls these; they read and write the saved game through DataManager.
#include <string>
#include <vector>

namespace core {
class DataManager;
}

namespace shell::menu {

/// The campaign's last chapter index and the last level index of a chapter.
inline constexpr int kLastChapter = 9;
inline constexpr int kLastLevel = 14;

// --- gates on story progress p (GameManager::GetTotalLevel) --------------------------------------
inline bool tournamentOpens(int p) {
  return p > 9;
}
/// PvP stays open once unlocked; p > 9 unlocks it.
inline bool pvpOpens(bool unlockedBefore, int p) {
  return unlockedBefore || p > 9;
}
inline bool talentsOpen(int p) {
  return p >= 5;
}
inline bool piggyBankOpens(int p, bool boughtToday) {
  return p > 1 && !boughtToday;
}
/// The talent button is grey below the talent gate, the piggy button at progress 1 or less.
inline bool talentButtonGrey(int p) {
  return p < 5;
}
inline bool piggyButtonGrey(int p) {
  return p <= 1;
}

/// The level after (level, map): the next level of the chapter, the first of the next chapter,
/// or (level, map) itself after the last level of the last chapter.
struct CampaignLevel {
  int level = 0;
  int map = 0;
  bool operator==(const CampaignLevel&) const = default;
};
CampaignLevel nextCampaignLevel(int level, int map);

/// Credits the cached campaign win, when there is one: the stars the cache says were earned (each
/// once), the campaign marker of its difficulty, the next level's unlock, the completion; then
/// clears the cache and makes it all durable. False when there was no cached win.
bool applyCachedWin(core::DataManager& data);

// --- dots and offers -----------------------------------------------------------------------------
/// Some fighter of the hero table is affordable now (level-up price in coins or gems for an
/// unlocked one, the gem price for a locked one).
bool anyFighterAffordable(core::DataManager& data);
/// Some fighter can act now: an unlocked one with the fragments and the price of its next level,
/// or a locked one buyable with gems or with fragments at the progress its price asks.
bool anyFighterCanProgress(core::DataManager& data, int progress);
/// The gifts dot: an online reward is due, every free gift has a video left today, or a login gift
/// (today's, or tomorrow's by video) is still to take.
bool giftsDotShown(core::DataManager& data);
/// The chest dot: hidden only while the common chest counts down and no key is held.
bool chestDotShown(core::DataManager& data);
/// The spin dot: the free-spin video timer is not counting down.
bool spinDotShown();

}  // namespace shell::menu
