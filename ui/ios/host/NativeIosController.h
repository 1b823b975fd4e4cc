// NativeIosController: the platform view controller that shows one framework page.
//
// It shows the page's native view and forwards the platform's controller callbacks to the page
// (appearing, disappearing, rotation, shakes, hardware keys, the status bar), records changes of
// the interface style in the display metrics, and closes itself when the page is done, handing
// the result to whoever pushed it. Main thread.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/controllers/ViewController.h"
#include "ui/framework/pages/ControllerPage.h"

namespace ui::ios {

class NativeIosController : public platform::ViewController, public framework::INativePageController {
 public:
  static constexpr std::string_view kClassName = "tovmar_view_NativeIosController";
  using ResultCallback = std::function<void(const std::any& result)>;

  NativeIosController();
  ~NativeIosController() override;

  [[nodiscard]] const std::string& Id() const { return id_; }
  [[nodiscard]] const ResultCallback& GetResultCallback() const { return resultCallback_; }
  void SetResultCallback(ResultCallback callback) { resultCallback_ = std::move(callback); }
  [[nodiscard]] bool IsClosed() const { return closed_; }
  // The status-bar style every page controller (and the root controller) answers.
  [[nodiscard]] static platform::StatusBarStyle StatusBarStyle();
  static void SetStatusBarStyle(platform::StatusBarStyle style);

  // --- INativePageController ---
  [[nodiscard]] std::shared_ptr<framework::IControllerPage> Page() const override { return page_; }
  void SetPage(const std::shared_ptr<framework::IControllerPage>& page) override { page_ = page; }
  void SetContent(const std::shared_ptr<framework::FrameworkObject>& content) override;
  // Leaves the navigation stack (popped when on top, else taken out of the stack), runs the
  // result callback and marks the controller closed. A controller taken from below the top never
  // disappears, so it is released at once.
  void Close(const std::any& result) override;

  // The kind of one key, or none.
  [[nodiscard]] static std::optional<framework::KeyKind> MapKey(const platform::KeyInfo& key);
  // The kind of the first key that has one; none when no key has.
  [[nodiscard]] static std::optional<framework::KeyKind> KeyKindOf(const std::vector<platform::KeyInfo>& keys);
  // The first responder in the view's tree (the view itself first, then depth first), or none.
  [[nodiscard]] static std::shared_ptr<platform::View> FindFirstResponder(const std::shared_ptr<platform::View>& view);

  // --- The platform's callbacks ---
  [[nodiscard]] bool CanBecomeFirstResponder() const override { return true; }
  [[nodiscard]] bool PrefersStatusBarHidden() const override;
  [[nodiscard]] platform::StatusBarStyle PreferredStatusBarStyle() const override { return StatusBarStyle(); }
  void ViewWillAppear(bool animated) override;
  void ViewDidAppear(bool animated) override;
  void ViewWillDisappear(bool animated) override;
  void ViewDidDisappear(bool animated) override;
  void MotionEnded(platform::MotionSubtype subtype) override;
  void WillRotate(platform::Orientation orientation, double durationSeconds) override;
  void DidRotate(platform::Orientation previous) override;
  void TraitCollectionDidChange(const std::optional<platform::Traits>& previous) override;
  void PressesBegan(const platform::PressSet& presses) override;

 protected:
  void LoadView() override;

 private:
  void ReleasePage();

  std::string id_;
  std::shared_ptr<platform::View> pendingView_;
  std::shared_ptr<framework::IControllerPage> page_;
  ResultCallback resultCallback_;
  bool closed_ = false;
};

}  // namespace ui::ios
