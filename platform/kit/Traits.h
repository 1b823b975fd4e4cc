// Trait collections: the interface style (light or dark) the views are shown in.
#pragma once

#include <functional>

namespace platform {

enum class InterfaceStyle : int { Unspecified = 0, Light = 1, Dark = 2 };

class Traits {
 public:
  // Told the previous and the new style after each change of the process's style.
  using StyleChangeHook = std::function<void(InterfaceStyle previous, InterfaceStyle current)>;

  explicit Traits(InterfaceStyle style = InterfaceStyle::Unspecified) : style_(style) {}

  [[nodiscard]] InterfaceStyle Style() const { return style_; }
  friend bool operator==(const Traits&, const Traits&) = default;

  // The traits the application is shown with (light until changed). Main thread only.
  static Traits Current();
  // Changes the process's style; when it differs from the current one, the hook is told
  // afterwards. Main thread only.
  static void SetCurrentStyle(InterfaceStyle style);
  // The views install the hook that passes a change on to views and controllers; an empty hook
  // removes it. Main thread only.
  static void SetStyleChangeHook(StyleChangeHook hook);

 private:
  InterfaceStyle style_;
};

}  // namespace platform
