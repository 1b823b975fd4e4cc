// PageActionControl and PageActionControlB: the two action buttons of a page's document. The
// first runs the report action, the second the share action, for the page's current address; a
// failure of the action is caught and reported, then shown through the control's failure handler
// (when its owner set one) on the main loop. The task a run returns completes normally either way.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/AsyncTask.h"
#include "services/store/DocumentKey.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/screens/routing/RouteTarget.h"

namespace ui::framework {
class INativeView;
}

namespace ui::screens {

// What both controls share: the document key, the failure handler, setup and style, and the
// guarded run of an action.
class PageActionControlBase : public framework::LabeledControl {
 public:
  using FailureHandler = std::function<void(const std::string& title, const std::string& message)>;
  using Anchor = std::shared_ptr<framework::INativeView>;

  // The keys of the failure message's localized title and text.
  static constexpr std::string_view kFailureTitleKey = "ErrorTitle";
  static constexpr std::string_view kFailureMessageKey = "ErrorMessage";

  [[nodiscard]] const services::DocumentKey& DocumentKey() const { return documentKey_; }
  void SetDocumentKey(services::DocumentKey key) { documentKey_ = std::move(key); }
  // Called with the failure's title and message; set by the creating screen.
  [[nodiscard]] const FailureHandler& Handler() const { return failureHandler_; }
  void SetFailureHandler(FailureHandler handler) { failureHandler_ = std::move(handler); }

  // The control's fixed caption, shrunk to fit.
  void Setup();
  // The theme's default control style as normal and alternate style. services::NullReferenceError
  // without a current theme.
  void ApplyStyle();

 protected:
  PageActionControlBase() = default;

  [[nodiscard]] virtual std::string_view FixedCaption() const = 0;
  // Runs the action under the guarded runner with the source text; a failure goes to the handler
  // with the two texts as `Texts` reads them.
  platform::AsyncTask<void> RunGuarded(std::function<platform::AsyncTask<void>()> action, std::string_view source,
                                       std::function<std::pair<std::string, std::string>()> texts);

 private:
  services::DocumentKey documentKey_;
  FailureHandler failureHandler_;
};

// Runs the report action.
class PageActionControl : public PageActionControlBase {
 public:
  static constexpr std::string_view kCaption = "Upload";
  static constexpr std::string_view kSource = "PageActionControl.RunAsync";

  PageActionControl() = default;

  // The report action for the address, its message anchored at the anchor.
  platform::AsyncTask<void> RunAsync(const PageAddress& address, Anchor anchor);

 protected:
  [[nodiscard]] std::string_view FixedCaption() const override { return kCaption; }
};

// Runs the share action, anchored at the control's own native view.
class PageActionControlB : public PageActionControlBase {
 public:
  static constexpr std::string_view kCaption = "Export";
  static constexpr std::string_view kSource = "PageActionControlB.RunAsync";

  PageActionControlB() = default;

  platform::AsyncTask<void> RunAsync(const PageAddress& address);

 protected:
  [[nodiscard]] std::string_view FixedCaption() const override { return kCaption; }
};

}  // namespace ui::screens
