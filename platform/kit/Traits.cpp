// The process's interface style.
#include "platform/kit/Traits.h"

#include "platform/kit/detail/Environment.h"
#include "platform/runtime/MainThread.h"

namespace platform {

Traits Traits::Current() {
  PLATFORM_ASSERT_MAIN("Traits::Current");
  return Traits(detail::CurrentEnvironment().style);
}

void Traits::SetCurrentStyle(InterfaceStyle style) {
  PLATFORM_ASSERT_MAIN("Traits::SetCurrentStyle");
  auto& environment = detail::CurrentEnvironment();
  const InterfaceStyle previous = environment.style;
  // Stored before the hook runs, so a hook that calls Current already sees the new style. A hook
  // that sets this same style again causes no further call, because previous and new are then
  // equal.
  environment.style = style;
  if (previous != style && environment.styleHook) {
    const auto hook = environment.styleHook;  // the hook may replace itself
    hook(previous, style);
  }
}

void Traits::SetStyleChangeHook(StyleChangeHook hook) {
  PLATFORM_ASSERT_MAIN("Traits::SetStyleChangeHook");
  // Replaces the stored hook without calling it.
  detail::CurrentEnvironment().styleHook = std::move(hook);
}

}  // namespace platform
