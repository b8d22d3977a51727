#pragma once
// Parameter records of the item-received dialog (DialogIndex::BuyZeniDialog, built in shop/):
// one record per kind of single reward. They are declared here, in the shell, so that every
// layer that hands out a reward can open the dialog by its index without reaching up into shop/.
//
//   auto params = std::make_shared<shell::GemDialogParams>(2500, false, "PiggyBank");
//   params->owedId = owedEntry;  // when the reward was paid for (see shell/rewards/owed_rewards.h)
//   shell::DialogManager::Show(core::DialogIndex::BuyZeniDialog, params);
//
// The dialog credits the amount itself, once per opening. `isX2` is the caller's wish to offer
// the video bonus (the dialog drops it once the day's bonus videos are used up). `location` is
// the analytics location every credit of the opening carries.
#include <string>
#include <utility>

#include "engine/handle.h"
#include "shell/ui/base_dialog.h"

namespace engine {
class SceneObject;
}

namespace shell {

/// What every item-received record carries besides its reward.
class ItemReceivedParams : public DialogParams {
 public:
  /// The owed-rewards entry the caller wrote in the save of its payment (a purchase, a spend, a
  /// video's answer); the dialog credits what that entry holds. 0: nothing was paid, and the
  /// dialog records the reward itself before crediting it.
  int owedId = 0;
};

/// Coins.
class BuyZeniDialogParams : public ItemReceivedParams {
 public:
  BuyZeniDialogParams() = default;
  BuyZeniDialogParams(int zeni, bool isX2, std::string location)
      : zeni(zeni), isX2(isX2), location(std::move(location)) {}
  int zeni = 0;
  bool isX2 = false;
  std::string location;
};

/// Gems.
class GemDialogParams : public ItemReceivedParams {
 public:
  GemDialogParams() = default;
  GemDialogParams(int value, bool isX2, std::string location)
      : value(value), isX2(isX2), location(std::move(location)) {}
  int value = 0;
  bool isX2 = true;
  std::string location;
  /// The caller's gem icon; the dialog does not read it.
  engine::Handle<engine::SceneObject> tfGem;
};

/// Common chest keys.
class CommonKeyDialogParams : public ItemReceivedParams {
 public:
  CommonKeyDialogParams() = default;
  CommonKeyDialogParams(int value, bool isX2, std::string location)
      : value(value), isX2(isX2), location(std::move(location)) {}
  int value = 0;
  bool isX2 = true;
  std::string location;
};

/// Epic chest keys.
class EpicKeyDialogParams : public ItemReceivedParams {
 public:
  EpicKeyDialogParams() = default;
  EpicKeyDialogParams(int value, bool isX2, std::string location)
      : value(value), isX2(isX2), location(std::move(location)) {}
  int value = 0;
  bool isX2 = true;
  std::string location;
};

/// Soul stones of one tier (0..6).
class StoneDialogParams : public ItemReceivedParams {
 public:
  StoneDialogParams() = default;
  StoneDialogParams(int value, int id, bool isX2, std::string location)
      : value(value), id(id), isX2(isX2), location(std::move(location)) {}
  int value = 0;
  int id = 0;
  bool isX2 = false;
  std::string location;
};

/// Casino spin tickets.
class TicketSpinDialogParams : public ItemReceivedParams {
 public:
  TicketSpinDialogParams() = default;
  TicketSpinDialogParams(int value, std::string location, bool isX2)
      : value(value), location(std::move(location)), isX2(isX2) {}
  int value = 0;
  std::string location;
  bool isX2 = false;
};

/// Fragments of one fighter (id = the fighter's row in the hero table).
class HeroFragmentDialogParams : public ItemReceivedParams {
 public:
  HeroFragmentDialogParams() = default;
  HeroFragmentDialogParams(int value, int id, bool isX2, std::string location)
      : value(value), id(id), isX2(isX2), location(std::move(location)) {}
  int value = 0;
  int id = 0;
  bool isX2 = true;
  std::string location;
};

}  // namespace shell
