#pragma once
// Panels of the layers above the fight that the battle HUD hosts without knowing them: the HUD
// builds each template (hidden: the templates' roots are inactive) under its canvas when it
// exists, activates it at its moment and waits, frame by frame, until the panel has switched
// itself off. The panels' components come with the layer that registers them.
//
//   lucky cards: after a first clear of a campaign level, outside the tutorial fight, before
//                the win popup;
//   free wheel:  after some campaign losses (the HUD's own draw), outside the tutorial fight and
//                while kFreeSpinVideosKey is at most kFreeSpinOfferedBelow - 1, before the lose popup.
namespace shell::hud {

inline constexpr const char* kLuckyCardTemplate = "ui/Popup/PopupLuckyCard";
inline constexpr const char* kFreeSpinTemplate = "ui/Popup/PopupFreeSpin";
/// The free wheel's videos watched today (reset with the day).
inline constexpr const char* kFreeSpinVideosKey = "remaining.freespin";
inline constexpr int kFreeSpinOfferedBelow = 5;

}  // namespace shell::hud
