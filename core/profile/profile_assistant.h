#pragma once
// Reads the stored profile when created and installs it as the current one.
#include "core/time/single_instance.h"

namespace core {

class ProfileAssistant : public SingleInstanceComponent<ProfileAssistant> {
 public:
  ProfileAssistant() : SingleInstanceComponent(this) {}
  void onCreated() override;
  /// Forgets the stored profile and installs a fresh one (written at its first save).
  void ClearData();
};

}  // namespace core
