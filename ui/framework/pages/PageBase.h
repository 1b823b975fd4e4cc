// PageBase: the framework's base of pages, what one native page controller shows.
//
// A page holds its content (the root of its node tree), its navigation record, its parameter as
// JSON text and the style flag of its binding. PageHost::AttachPage binds it to its controller
// (IHostedPage); the controller reports the platform's page events to it (IControllerPage). Pages
// live in std::shared_ptr (make them with std::make_shared). The page holds its controller weakly:
// the navigation stack owns the controller, and the controller owns its page until it is
// released after a close.
//
// The appearing steps: step 1 sends the attach notifications through the content's tree, step 2
// tells every node that the page appears, step 3 does nothing.
#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>

#include "platform/runtime/AsyncTask.h"
#include "ui/framework/elements/PageHost.h"
#include "ui/framework/pages/ControllerPage.h"
#include "util/base/JsonText.h"

namespace ui::framework {

class PageBase : public IHostedPage, public IControllerPage, public std::enable_shared_from_this<PageBase> {
 public:
  PageBase() = default;
  ~PageBase() override = default;
  PageBase(const PageBase&) = delete;
  PageBase& operator=(const PageBase&) = delete;

  // --- Stored state ---

  [[nodiscard]] std::shared_ptr<INativePageController> NativeController() const { return controller_.lock(); }
  [[nodiscard]] const std::shared_ptr<INode>& Content() const { return content_; }
  void SetContent(std::shared_ptr<INode> content) { content_ = std::move(content); }
  [[nodiscard]] const std::optional<std::string>& ParameterText() const { return parameterText_; }
  // The navigation record, copied.
  [[nodiscard]] const std::any& Route() const { return route_; }
  [[nodiscard]] bool StyleFlag() const { return styleFlag_; }

  // --- IHostedPage ---

  [[nodiscard]] std::shared_ptr<FrameworkObject> Controller() const override;
  void SetController(const std::shared_ptr<FrameworkObject>& controller) override;
  void SetRoute(const std::any& route) override { route_ = route; }
  void SetParameterText(const std::optional<std::string>& text) override { parameterText_ = text; }
  void SetStyleFlag(std::uint8_t flag) override { styleFlag_ = flag != 0; }
  // Tells the controller that this page is its page.
  void Prepare() override;
  void Load() override {}
  // Attaches to the content the child it makes for the argument as key, then hands the content
  // to the controller. Answers null.
  std::shared_ptr<FrameworkObject> Open(const std::shared_ptr<FrameworkObject>& argument) override;

  // --- IControllerPage ---

  void ViewLoaded() override {}
  void Shaken() override {}
  void WillAppearStep1() override;
  void WillAppearStep2() override;
  void WillAppearStep3() override {}
  void DidDisappear() override;
  // Releases the content, then drops content and controller.
  void Closed() override;
  void WillRotate() override {}
  void DidRotate() override {}
  // Not handled by the base.
  bool KeyPressed(const std::string& keyText, std::optional<KeyKind> kind) override;
  // Runs GoBackAsync guarded: a failure is reported through the default error sink.
  void GoBack() override;
  void HandleValue(const std::any& value) override;

  // --- Page operations ---

  // Asks the controller to close with the result; nothing without a controller.
  void Close(const std::any& result);
  // Whether the back action may close the page; the base agrees at once.
  [[nodiscard]] virtual platform::AsyncTask<bool> CanGoBackAsync();
  // Asks CanGoBackAsync, then closes with no result when it agreed. The close runs on the main
  // loop when this is called on the main thread. A failure fails the returned task.
  platform::AsyncTask<void> GoBackAsync();

  // The parameter read back from its JSON text; T's default when there is none.
  template <class T>
  [[nodiscard]] T GetParameter() const {
    return util::JsonText::Deserialize<T>(parameterText_);
  }
  template <class T>
  [[nodiscard]] T GetParameterValue() const {
    return GetParameter<T>();
  }
  // Stores the value's JSON text (none for an absent value) and returns it.
  template <class T>
  std::optional<std::string> SetParameter(const std::optional<T>& value) {
    parameterText_ = util::JsonText::SerializeOrNull(value);
    return parameterText_;
  }
  std::optional<std::string> SetParameter(std::nullptr_t) {
    parameterText_.reset();
    return parameterText_;
  }

 private:
  std::weak_ptr<INativePageController> controller_;
  std::shared_ptr<INode> content_;
  std::optional<std::string> parameterText_;
  std::any route_;
  bool styleFlag_ = false;
};

}  // namespace ui::framework
