/*
 * Installs the stored profile on creation; a reset removes the stored one before a fresh profile
 * takes over.
 */
#include "core/profile/profile_assistant.h"

#include "core/profile/current_user.h"
#include "core/profile/user_utils.h"

namespace core {

void ProfileAssistant::onCreated() {
  CurrentUser::setMain(UserUtils::ReadProfileFromDevice());
}

void ProfileAssistant::ClearData() {
  UserUtils::RemoveProfileFromDevice();
  CurrentUser::setMain(std::make_shared<CurrentUser>());
}

}  // namespace core
