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
#include <cstdint>
#include <memory>
#include <span>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/runtime/AsyncTask.h"
#include "services/core/IPresentationHost.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/ios/periphery/DocumentTypes.h"

namespace services {
struct LinkRequest;
}  // namespace services

namespace platform {
class NavigationStack;
class ViewController;
class View;
class Window;
}  // namespace platform

namespace ui::ios {

class HostDialog;
class LinkDescriptor;
class NativeIosController;
struct PickedFile;
enum class AlertChoice : std::int32_t;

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
  // A new dialog for a page's notice or confirmation link (HostDialog).
  [[nodiscard]] std::shared_ptr<HostDialog> CreateDialog() const;
  // Run once a navigation has shown its page. The stand-in platform has nothing left to finish
  // then; callers rely only on the call.
  void AfterNavigation() {}

  // The key window, else the first visible window; none without one.
  [[nodiscard]] static std::shared_ptr<platform::Window> CurrentWindow();

  // --- framework::IPlatformHost ---
  void RunOnMainThread(Action action) override;
  // Inline on the main thread; otherwise posted and waited for. A failure is logged, never thrown.
  void InvokeOnMainThread(const Action& action) override;
  using IPlatformHost::InvokeOnMainThread;
  // The native view for the first row of the ordered table the requested type is: label, text
  // box, text view, either scroll peer, search bar, page indicator, the list peer of two type
  // arguments (the list view for those types), plain or drawn view, list cell (reuse identifier
  // the shared default text), strong view. Any other request fails through the strict guard.
  [[nodiscard]] std::shared_ptr<framework::INativeView> CreateNativeView(const framework::PeerRequest& request) override;
  void DismissKeyboard() override;
  [[nodiscard]] double DisplayScale() const override;
  // The choice dialog (NativeIosDialog) presented by the root controller's visible controller.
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
  // The root navigation controller, which the opened page is pushed onto; none before one is set.
  [[nodiscard]] std::any TrailingTarget() const override;

  // --- Links built from a request ---
  // The suffix a target's base link is probed with, and the query key under which the request's
  // link text goes along.
  static constexpr std::string_view kProbeSuffix = "/open";
  static constexpr std::string_view kRequestKey = "link";
  // BuildLink's fixed query entries, in this order, then the key of the value.
  static constexpr std::string_view kSourceKey = "source";
  static constexpr std::string_view kSourceValue = "app";
  static constexpr std::string_view kMediumKey = "medium";
  static constexpr std::string_view kMediumValue = "link";
  static constexpr std::string_view kFormatKey = "format";
  static constexpr std::string_view kFormatValue = "1";
  static constexpr std::string_view kValueKey = "value";
  // When the request's target has a base link and the probe (base link + kProbeSuffix) is a link
  // this host opens and the platform can open: opens the probe with the request's link text
  // (EventTracker::RecordDetail) as its kRequestKey query value and answers true. Otherwise
  // opens nothing and answers false.
  bool TryOpenUrl(const services::LinkRequest& request);
  // Opens BuildLink of the request's target and its path (absent: the empty text).
  // services::InvalidCastError when the target is not a LinkDescriptor.
  void OpenLink(const services::LinkRequest& request);
  // "<base link>/<page>" with the fixed query entries and the value under kValueKey, each name
  // and value percent-encoded.
  [[nodiscard]] static std::string BuildLink(const LinkDescriptor& descriptor, std::string_view value);

  // The left bar button of the controller's navigation item: the back title, bordered, in the
  // theme's accent colour and title font; a press asks the controller's page to go back.
  static void AddBackButton(platform::ViewController& controller);
  [[nodiscard]] static std::shared_ptr<HostStateObject> CreateStateObject() { return std::make_shared<HostStateObject>(); }

  // --- Documents, sharing and messages (IosPlatformHostDocuments.cpp) ---
  // The document types the picker offers and the exports name: the design documents and JSON.
  [[nodiscard]] static const ios::DocumentTypeTable& DocumentTypeTable() { return ApplicationDocumentTypes(); }
  // The share sheet from the root controller, anchored at the anchor (a platform view; else a
  // services::InvalidCastError) on the pad.
  void Share(const std::string& subject, const std::optional<std::string>& attachmentPath, const std::string& linkText,
             const std::shared_ptr<framework::INativeView>& anchor);
  // The document picker with the keys' types; the title is not shown.
  [[nodiscard]] platform::AsyncTask<std::optional<PickedFile>> OpenFileDialog(const std::optional<std::string>& title,
                                                                            const std::vector<std::string>& typeKeys);
  // Exports the bytes as name.extension; answers whether an application was chosen.
  [[nodiscard]] platform::AsyncTask<bool> RunFileOperationAsync(std::span<const std::uint8_t> bytes, const std::string& name,
                                                                const std::string& extension,
                                                                const std::shared_ptr<framework::INativeView>& anchor);
  // Exports the bytes under the path's file name (up to its first '.').
  [[nodiscard]] platform::AsyncTask<void> RunFileOperationAwaited(const std::shared_ptr<framework::INativeView>& anchor,
                                                                  const std::string& path,
                                                                  std::span<const std::uint8_t> bytes,
                                                                  const std::string& extension);
  // A message with one button (the name, else "OK"); answers when it is pressed.
  [[nodiscard]] platform::AsyncTask<AlertChoice> ShowMessage(const std::optional<std::string>& title,
                                                            const std::optional<std::string>& name,
                                                            const std::optional<std::string>& message,
                                                            const std::shared_ptr<framework::INativeView>& anchor);
  // Writes the bytes to a file of the checked file name and type in a new temporary folder and
  // shares the file's URL with the title as subject; answers the path once the sheet is shown.
  // The folder and the file go when the sheet has gone (an activity chosen or not), or at once
  // when the sheet cannot be shown.
  [[nodiscard]] platform::AsyncTask<std::string> ShareFileAsync(const std::optional<std::string>& title,
                                                                const std::optional<std::string>& name,
                                                                std::span<const std::uint8_t> bytes,
                                                                const std::string& fileName, const std::string& type,
                                                                const std::shared_ptr<framework::INativeView>& anchor);
  // RunFileOperationAsync with the target as the name and the type as the extension.
  [[nodiscard]] platform::AsyncTask<bool> SaveFileAsync(const std::shared_ptr<framework::INativeView>& anchor,
                                                        const std::string& target, std::span<const std::uint8_t> bytes,
                                                        const std::string& type) {
    return RunFileOperationAsync(bytes, target, type, anchor);
  }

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
