#include "platform/kit/ScreenSize.h"

#include "platform/kit/detail/Environment.h"

namespace platform {

void SetMainScreenSize(Size size, Insets safeArea) {
  auto& profile = detail::CurrentEnvironment().profile;
  profile.size = size;
  profile.safeArea = safeArea;
}

}  // namespace platform
