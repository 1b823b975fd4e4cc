/*
 * Replaces the environment's screen profile, or only its size and safe-area insets, for later
 * Screen::Main calls to copy.
 */
#include "platform/kit/ScreenSize.h"

#include "platform/kit/detail/Environment.h"

#include <utility>

namespace platform {

void SetMainScreenProfile(ScreenProfile profile) { detail::CurrentEnvironment().profile = std::move(profile); }

void SetMainScreenSize(Size size, Insets safeArea) {
  auto& profile = detail::CurrentEnvironment().profile;
  profile.size = size;
  profile.safeArea = safeArea;
}

}  // namespace platform
