// IApplicationHost: the platform host's members that pages and screens use beyond what elements
// need (IPlatformHost): pushing pages, content shown over the visible page, lifecycle events,
// animation, the safe area, links and the guarded hand-over of a value to the visible page.
//
// The platform layer's host implements it; DispatcherAccess holds it as the IPlatformHost.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/pages/PageBase.h"

namespace ui::framework {

// Insets in the framework's order.
struct SafeInsets {
  double Top = 0;
  double Bottom = 0;
  double Left = 0;
  double Right = 0;
  friend bool operator==(const SafeInsets&, const SafeInsets&) = default;
};

enum class LifecycleChange : std::uint8_t { BecameActive, WillResignActive, EnteredBackground, WillEnterForeground, WillTerminate };

class IApplicationHost : public IPlatformHost {
 public:
  using ResultCallback = std::function<void(const std::any& result)>;
  using LifecycleHandler = std::function<void(LifecycleChange change)>;

  // Binds the page to a new native controller with the route (copied), the parameter text and
  // the flag, pushes it on the navigation stack with a back button, and hands its close result
  // to the callback.
  virtual void PushPage(const std::shared_ptr<PageBase>& page, const std::any& route,
                        const std::optional<std::string>& parameterText, std::uint8_t flag,
                        ResultCallback onResult) = 0;
  // A new page of type TPage with the parameter's JSON text (none for an absent parameter).
  template <class TPage, class TParameter>
  void PushPage(const std::any& route, const std::optional<TParameter>& parameter, std::uint8_t flag,
                ResultCallback onResult) {
    auto page = std::make_shared<TPage>();
    auto text = util::JsonText::SerializeOrNull(parameter);
    PushPage(page, route, text, flag, std::move(onResult));
  }

  // Shows the content (an element's native view, or a controller) over the visible page,
  // replacing what was shown; null closes it.
  virtual void ShowContent(const std::shared_ptr<FrameworkObject>& content) = 0;
  virtual void CloseContent() = 0;
  // CloseContent, then ShowContent of the content when there is one.
  void ReplaceContent(const std::shared_ptr<FrameworkObject>& content) {
    CloseContent();
    if (content) ShowContent(content);
  }
  // Handlers run on the main thread, in the order added, for every lifecycle change.
  virtual void AddLifecycleHandler(LifecycleHandler handler) = 0;

  // The platform's view animation on the main thread: the action now, the completion after
  // `seconds`. Safe from any thread.
  virtual void Animate(Action animation, Action completion, double seconds) = 0;
  // The current window's safe area. services::NullReferenceError without a window.
  [[nodiscard]] virtual SafeInsets SafeAreaInsets() const = 0;
  // Opens the link; only https and the application's own scheme are opened
  // (std::invalid_argument names any other text).
  virtual void OpenUrl(const std::string& text) = 0;
  [[nodiscard]] virtual bool CanOpenUrl(const std::string& text) const = 0;
  // Hands the value to the visible page's HandleValue, guarded; false when it failed.
  virtual bool InvokeGuarded(const std::any& value) = 0;
  // A fixed action of the platform layer, 2000 ms later.
  virtual void RunAfterPause() = 0;
  // What a screen's trailing header button hands to the page it opens: the navigation context
  // that page is pushed into. None unless the host has one.
  [[nodiscard]] virtual std::any TrailingTarget() const { return {}; }
};

}  // namespace ui::framework
