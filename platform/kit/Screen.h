// The main screen and the fixed screen profiles of the headless platform.
//
// Two profiles keep screenshots stable: a phone of 390 x 844 points at scale 3 and a pad of
// 1024 x 1366 points at scale 2, each with its device idiom, model text, safe-area insets and
// keyboard height. The harness chooses one; the application starts on the phone profile.
#pragma once

#include <string>

#include "platform/kit/Rect.h"

namespace platform {

// The device idiom: phone 0 and pad 1; any other value is a further idiom a test may choose.
enum class Idiom : int { Phone = 0, Pad = 1 };

struct ScreenProfile {
  std::string name;
  Size size;                      // points, portrait
  double scale = 1;               // pixels per point
  Idiom idiom = Idiom::Phone;
  std::string model;              // the device's model text
  Insets safeArea;                // top, left, bottom, right
  double keyboardHeight = 0;      // points of the on-screen keyboard

  // 390 x 844 at scale 3, idiom phone, safe area (47, 0, 34, 0), keyboard 336.
  static ScreenProfile Phone();
  // 1024 x 1366 at scale 2, idiom pad, safe area (24, 0, 20, 0), keyboard 398.
  static ScreenProfile Pad();

  friend bool operator==(const ScreenProfile&, const ScreenProfile&) = default;
};

// The main screen: what the current profile says. Every member runs on the main thread only.
class Screen {
 public:
  static Screen Main();

  // (0, 0, width, height) in points.
  [[nodiscard]] Rect Bounds() const;
  [[nodiscard]] double Scale() const;
  [[nodiscard]] Insets SafeAreaInsets() const;
  // Where the keyboard ends when it is shown: the screen's bottom strip of the keyboard's height.
  [[nodiscard]] Rect KeyboardFrame() const;
  [[nodiscard]] const ScreenProfile& Profile() const { return profile_; }

 private:
  explicit Screen(ScreenProfile profile) : profile_(std::move(profile)) {}

  ScreenProfile profile_;
};

}  // namespace platform
