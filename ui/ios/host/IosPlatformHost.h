// IosPlatformHost: the platform host. It holds the window and the root controller and offers
// the platform's services to the framework and the screens: native views for elements, pushing
// pages, running work on the main thread, animation, the safe area, the keyboard, links, content
// shown over the visible page and the lifecycle events. It is also the core services' presentation
// host (a timed presentation is an animation; a perform is the guarded hand-over to the page).
//
// Every member runs on the main thread, except RunOnMainThread, InvokeOnMainThread and Animate,
// which any thread may call.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/core/IPresentationHost.h"
#include "ui/framework/pages/ApplicationHost.h"

namespace platform {
class NavigationStack;
class ViewController;
class View;
class Window;
}  // namespace platform

namespace ui::ios {

class NativeIosController;

// The object of four empty fields the host makes on request.
struct HostStateObject {
  std::optional<std::string> First;
  std::optional<std::string> Second;
  std::optional<std::string> Third;
  std::optional<std::string> Fourth;
};

class IosPlatformHost : public framework::IApplicationHost, public services::IPresentationHost {
 public:
  // The application's own link scheme; with https the only schemes OpenUrl opens.
  static constexpr std::string_view kApplicationScheme = "tovmar";
  // The title of a pushed page's back button.
  static constexpr std::string_view kBackTitle = "Back";
  // The line the fixed action of RunAfterPause logs.
  static constexpr std::string_view kPauseActionLine = "deferred prompt action ran";

  explicit IosPlatformHost(std::shared_ptr<platform::Window> window);
  ~IosPlatformHost() override;

  [[nodiscard]] const std::shared_ptr<platform::Window>& Window() const { return window_; }
  [[nodiscard]] const std::shared_ptr<platform::NavigationStack>& RootController() const { return rootController_; }
  void SetRootController(std::shared_ptr<platform::NavigationStack> controller) {
    rootController_ = std::move(controller);
  }
  // The key window, else the first visible window; none without one.
  [[nodiscard]] static std::shared_ptr<platform::Window> CurrentWindow();

  // --- framework::IPlatformHost ---
  void RunOnMainThread(Action action) override;
  // Inline on the main thread; otherwise posted and waited for. A failure is logged, never thrown.
  void InvokeOnMainThread(const Action& action) override;
  using IPlatformHost::InvokeOnMainThread;
  // Plain and drawn view peers get a NativeIosView; any other request fails through the strict
  // guard.
  [[nodiscard]] std::shared_ptr<framework::INativeView> CreateNativeView(const framework::PeerRequest& request) override;
  void DismissKeyboard() override;
  [[nodiscard]] double DisplayScale() const override;
  // Not offered by this host yet: services::NotImplementedError.
  void ShowChoices(const std::optional<std::string>& title, const std::optional<std::string>& message,
                   const std::vector<std::string>& titles, framework::ChoiceCancel cancel,
                   const std::shared_ptr<framework::INativeView>& anchor, ChoiceCallback chosen) override;

  // --- framework::IApplicationHost ---
  // The page's controller must be a NativeIosController (services::InvalidCastError before
  // anything is pushed); it is pushed on the visible controller's navigation stack, animated, with
  // a back button, and its result goes to the callback.
  void PushPage(const std::shared_ptr<framework::PageBase>& page, const std::any& route,
                const std::optional<std::string>& parameterText, std::uint8_t flag, ResultCallback onResult) override;
  using IApplicationHost::PushPage;
  void ShowContent(const std::shared_ptr<framework::FrameworkObject>& content) override;
  void CloseContent() override;
  void AddLifecycleHandler(LifecycleHandler handler) override;
  void Animate(Action animation, Action completion, double seconds) override;
  [[nodiscard]] framework::SafeInsets SafeAreaInsets() const override;
  void OpenUrl(const std::string& text) override;
  [[nodiscard]] bool CanOpenUrl(const std::string& text) const override;
  bool InvokeGuarded(const std::any& value) override;
  void RunAfterPause() override;

  // The left bar button of the controller's navigation item: the back title, bordered, in the
  // theme's accent colour and title font; a press asks the controller's page to go back.
  static void AddBackButton(platform::ViewController& controller);
  [[nodiscard]] static std::shared_ptr<HostStateObject> CreateStateObject() { return std::make_shared<HostStateObject>(); }

  // --- services::IPresentationHost ---
  // The content is the animation action (a std::function<void()>, or nothing).
  void PresentTimed(const std::any& content, std::function<void()> completion, const std::any& argument,
                    double seconds) override;
  void Perform(const std::any& target) override { InvokeGuarded(target); }

 private:
  [[nodiscard]] std::shared_ptr<platform::ViewController> VisibleController() const;

  std::shared_ptr<platform::Window> window_;
  std::shared_ptr<platform::NavigationStack> rootController_;
  // What ShowContent shows: a view over the page, or a presented controller.
  std::shared_ptr<platform::View> shownView_;
  std::shared_ptr<platform::ViewController> shownController_;
};

}  // namespace ui::ios
