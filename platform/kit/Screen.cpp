// The screen profiles and the main screen.
#include "platform/kit/Screen.h"

#include "platform/kit/detail/Environment.h"
#include "platform/runtime/MainThread.h"

namespace platform {

ScreenProfile ScreenProfile::Phone() {
  return ScreenProfile{"phone", {390, 844}, 3, Idiom::Phone, "Phone", {47, 0, 34, 0}, 336};
}

ScreenProfile ScreenProfile::Pad() {
  return ScreenProfile{"pad", {1024, 1366}, 2, Idiom::Pad, "Pad", {24, 0, 20, 0}, 398};
}

// Returns a copy of the profile, so a Screen held across a later profile or size change keeps
// reporting the old values.
Screen Screen::Main() {
  PLATFORM_ASSERT_MAIN("Screen::Main");
  return Screen(detail::CurrentEnvironment().profile);
}

Rect Screen::Bounds() const { return {0, 0, profile_.size.width, profile_.size.height}; }

double Screen::Scale() const { return profile_.scale; }

Insets Screen::SafeAreaInsets() const { return profile_.safeArea; }

// On the phone profile the top edge is 844 - 336 = 508, giving (0, 508, 390, 336).
Rect Screen::KeyboardFrame() const {
  return {0, profile_.size.height - profile_.keyboardHeight, profile_.size.width, profile_.keyboardHeight};
}

}  // namespace platform
