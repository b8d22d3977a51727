#pragma once
// How live-operations features hand out a reward so that a stop can neither lose nor repeat it:
// the reward goes onto the owed-rewards record (shell/rewards/owed_rewards.h) before the claim's
// own save, which makes both durable together; the reward view then credits that entry.
//
//   const int owed = shop::Reserve(engine, "DailyTaskPanel", {{Kind::Gem, 30}});
//   data.ClaimedDailyMission(type, medals);   // the claim's save: the gems are owed from here on
//   shop::ShowItemReceived({Kind::Gem, 30}, true, "DailyTaskPanel", owed);
#include <string>
#include <vector>

#include "engine/math.h"
#include "shell/rewards/owed_rewards.h"

namespace engine {
class Engine;
}

namespace shell {
class BaseDialog;
}

namespace shop {

/// One reward: its kind, amount, and the stone tier or fighter it is of.
struct Reward {
  shell::OwedRewards::Kind kind = shell::OwedRewards::Kind::Coin;
  int amount = 0;
  int id = 0;
};

/// Writes the rewards to the owed record, unflushed; answers the entry (0 when nothing is owed).
int Reserve(engine::Engine& engine, const std::string& location, const std::vector<Reward>& rewards);

/// Credits what the entry still holds through each kind's own channel: coins, gems and spin
/// tickets fly from the world point `from` to their counters (credited as they land), every other
/// kind goes to the wallet at once. An entry credited already gives nothing.
void DeliverOwed(engine::Engine& engine, int owedId, engine::Vec3 from);

/// Opens the item-received dialog for a reward the entry `owedId` holds (0: the dialog records it
/// itself). `isX2` offers the video bonus. Null when the kind has no item-received form (lives).
shell::BaseDialog* ShowItemReceived(const Reward& reward, bool isX2, const std::string& location, int owedId);

}  // namespace shop
