#pragma once
// What the fighter shop hands the casino screen: the fighter whose ticket unlock sent the player
// there, offered as the wheel's ticket prize. -1 when the casino was opened otherwise; the casino
// reads it when it is set up.
namespace heroes::casino {

inline int IdFromShop = -1;

}  // namespace heroes::casino
