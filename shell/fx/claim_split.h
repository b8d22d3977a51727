#pragma once
// How a granted amount is cut into flying icons.
namespace shell {

/// `lenght` icons; every icon carries `unit` except the last to land, which carries `endUnit`.
struct ClaimSplit {
  int unit = 0;
  int endUnit = 0;
  int lenght = 0;
};

/// Above 10: ten icons of value / 10, the last with the remainder added; 1..10: one icon per
/// unit; 0 or less: no icon at all.
ClaimSplit SplitClaim(int value);

}  // namespace shell
