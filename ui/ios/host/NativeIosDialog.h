// NativeIosDialog: the platform's choice dialog, an action sheet with one action per choice and,
// when asked for, a cancel action before them titled with the application's "Cancel" text. On the
// pad the sheet is shown in a popover next to the anchor; on the phone the anchor is not read.
//
// Choices travel as titles; a pick calls back with the picked title's position, so two choices
// with the same title stay two choices. Cancelling (or the platform's own dismissal) calls
// nothing. Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/framework/elements/IPlatformHost.h"

namespace platform {
class ViewController;
}

namespace ui::ios {

class NativeIosDialog {
 public:
  // The key of the cancel action's title in the application's text registry.
  static constexpr std::string_view kCancelTextKey = "Cancel";

  NativeIosDialog() = delete;

  // Presents the sheet from the presenter, animated, and returns before the user answers. A null
  // presenter is a services::NullReferenceError. When the platform shows the sheet in a popover,
  // the anchor must be a platform view (services::InvalidCastError otherwise, and
  // services::NullReferenceError for none); the popover points at its whole bounds.
  static void ShowChoices(const std::shared_ptr<platform::ViewController>& presenter,
                          const std::optional<std::string>& title, const std::optional<std::string>& message,
                          const std::vector<std::string>& titles, framework::ChoiceCancel cancel,
                          const std::shared_ptr<framework::INativeView>& anchor,
                          const std::function<void(std::size_t index)>& chosen);
};

}  // namespace ui::ios
