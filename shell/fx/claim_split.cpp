/*
 * Cuts an amount into at most ten pieces: 37 gives nine 3s, then 10.
 */
#include "shell/fx/claim_split.h"

namespace shell {

ClaimSplit SplitClaim(int value) {
  if (value <= 0) return {};
  if (value <= 10) return {1, 1, value};
  const int unit = value / 10;
  return {unit, unit + value % 10, 10};
}

}  // namespace shell
