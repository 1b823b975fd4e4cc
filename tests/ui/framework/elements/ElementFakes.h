// Test doubles of the element core: a call log, a recording native view, a platform host on the
// virtual clock, a probe element that logs its hooks, and the fixture that installs them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/values/ColorRgba.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/core/Log.h"
#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/core/SyncSignal.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/elements/NativeViewSupport.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/framework/theme/Theme.h"
#include "util/core/FrameworkOptions.h"

namespace elementtests {

using ui::framework::Element;
using ui::framework::FrameworkObject;
using ui::framework::INativeView;
using ui::framework::PointerInput;
using ui::framework::ViewArray;

// Lines in the order they were written; any thread may write.
class CallLog {
 public:
  void Add(std::string line) {
    std::lock_guard hold(mutex_);
    lines_.push_back(std::move(line));
  }
  // The lines so far, and the log emptied.
  std::vector<std::string> Take() {
    std::lock_guard hold(mutex_);
    return std::exchange(lines_, {});
  }

 private:
  std::mutex mutex_;  // guards lines_
  std::vector<std::string> lines_;
};

// What an object with a name in the log implements.
class Named {
 public:
  virtual ~Named() = default;
  [[nodiscard]] virtual std::string Name() const = 0;
};

// The name an object shows in the log: "-" for none, "?" for one without a name.
inline std::string NameOf(const std::shared_ptr<FrameworkObject>& object) {
  if (const auto* named = dynamic_cast<const Named*>(object.get())) return named->Name();
  return object ? "?" : "-";
}

// A native view that records every call of the peer contract as "<owner>.<call>" and keeps the
// values it is given.
class FakeView : public ui::framework::IPlainViewPeer, public ui::framework::IDrawnViewPeer {
 public:
  explicit FakeView(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

  [[nodiscard]] std::shared_ptr<FrameworkObject> Owner() const override { return owner_.lock(); }
  void SetOwner(const std::shared_ptr<FrameworkObject>& owner) override { owner_ = owner; }
  [[nodiscard]] double Alpha() const override { return alpha_.load(); }
  void SetAlpha(double alpha) override {
    Log("alpha " + Number(alpha));
    alpha_ = alpha;
  }
  [[nodiscard]] bool Hidden() const override { return hidden_; }
  void SetHidden(bool hidden) override {
    Log(std::string("hidden ") + (hidden ? "1" : "0"));
    hidden_ = hidden;
  }
  [[nodiscard]] geometry::Box2D Frame() const override { return frame_; }
  void SetFrame(const geometry::Box2D& frame) override {
    Log("frame " + Number(frame.X()) + " " + Number(frame.Y()) + " " + Number(frame.Width()) + " " +
        Number(frame.Height()));
    frame_ = frame;
  }
  [[nodiscard]] geometry::ColorRgba BackgroundColor() const override { return background_; }
  void SetBackgroundColor(const geometry::ColorRgba& color) override {
    Log("background " + std::to_string(color.R));
    background_ = color;
  }
  [[nodiscard]] std::shared_ptr<const ViewArray> ChildViews() const override { return childViews_; }
  [[nodiscard]] bool UserFlag() const override { return userFlag_; }
  void SetUserFlag(bool value) override {
    Log("user flag");
    userFlag_ = value;
  }
  void Prepare() override { Log("prepare"); }
  void Release() override {
    Log("release");
    owner_.reset();
  }
  void Redraw() override {
    ++redraws;
    Log("redraw");
  }
  void Relayout() override { Log("relayout"); }
  void SetChildViews(const ViewArray& views) override {
    std::string line = "views";
    for (const auto& view : views) line += " " + NameOf(view ? view->Owner() : nullptr);
    Log(line);
    childViews_->insert(childViews_->end(), views.begin(), views.end());
  }
  void DetachView(const std::shared_ptr<INativeView>& view) override {
    Log("detach " + NameOf(view->Owner()));
    std::erase(*childViews_, view);
  }
  void PerformHapticFeedback(std::int32_t kind) override {
    // Kind 0 plays nothing on the platform: only the impacts played are logged.
    if (kind != 0) Log("haptic " + std::to_string(kind));
  }
  void SetFirstResponder(bool active) override { Log(std::string("first responder ") + (active ? "1" : "0")); }
  void Attached() override {
    Log("attached");
    ui::framework::NativeViewSupport::PushOwnerValueToChildren(*this);
  }
  void Detached() override {
    Log("detached");
    ui::framework::NativeViewSupport::NotifyOwnerAndChildren(*this);
  }

  std::atomic<int> redraws = 0;

 private:
  static std::string Number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }
  void Log(const std::string& call) { log_->Add(NameOf(Owner()) + "." + call); }

  std::shared_ptr<CallLog> log_;
  std::weak_ptr<FrameworkObject> owner_;
  std::atomic<double> alpha_ = 1.0;  // written by racing threads in the race tests
  bool hidden_ = false;
  geometry::Box2D frame_ = geometry::Box2D::Init(0.0, 0.0, 0.0, 0.0);
  geometry::ColorRgba background_{};
  std::shared_ptr<ViewArray> childViews_ = std::make_shared<ViewArray>();
  bool userFlag_ = false;
};

// A host on the virtual clock: posts go to the installed main loop, views are FakeViews.
class FakeHost : public ui::framework::IPlatformHost {
 public:
  explicit FakeHost(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}

  void RunOnMainThread(Action action) override {
    ++posts;
    platform::Runtime::Main()->Post(std::move(action));
  }
  void InvokeOnMainThread(const Action& action) override {
    const auto guarded = [action] {
      services::SafeInvoke::TryRun(services::ErrorSink::Default(), action, "fake host", "invoke");
    };
    if (platform::Runtime::IsMainThread()) {
      guarded();
    } else {
      platform::Runtime::Main()->Invoke(guarded);
    }
  }
  using IPlatformHost::InvokeOnMainThread;
  [[nodiscard]] std::shared_ptr<INativeView> CreateNativeView(const ui::framework::PeerRequest& request) override {
    ++viewsMade;
    lastRequest = request.Requested();
    if (MakeView) {
      if (auto view = MakeView(request)) return view;
    }
    return std::make_shared<FakeView>(log_);
  }
  void DismissKeyboard() override { log_->Add("host.dismiss keyboard"); }
  [[nodiscard]] double DisplayScale() const override { return 2.0; }
  void ShowChoices(const std::optional<std::string>& /*title*/, const std::optional<std::string>& /*message*/,
                   const std::vector<std::string>& titles, ui::framework::ChoiceCancel cancel,
                   const std::shared_ptr<INativeView>& anchor, ChoiceCallback chosen) override {
    std::string line = std::string("host.choices") + (cancel == ui::framework::ChoiceCancel::Offer ? " cancel" : "");
    for (const auto& title : titles) line += " " + title;
    log_->Add(line + (anchor ? " anchored" : ""));
    lastChoice = std::move(chosen);
  }

  // When set and it answers a view, that view is the new peer; otherwise a FakeView.
  std::function<std::shared_ptr<INativeView>(const ui::framework::PeerRequest&)> MakeView;
  std::atomic<int> posts = 0;
  std::atomic<int> viewsMade = 0;
  std::optional<std::type_index> lastRequest;
  // The callback of the last choice dialog shown; the test answers it.
  ChoiceCallback lastChoice;

 private:
  std::shared_ptr<CallLog> log_;
};

// An element that logs its hooks as "<name>.<hook>".
class ProbeElement : public ui::framework::TypedElement<ui::framework::IDrawnViewPeer>, public Named {
 public:
  ProbeElement(std::string name, std::shared_ptr<CallLog> log) : name_(std::move(name)), log_(std::move(log)) {}

  [[nodiscard]] std::string Name() const override { return name_; }
  std::function<void()> RenderFailure;
  std::function<void()> HookFailure;

  void OnPressChanged(bool pressed) override { Log(std::string("press ") + (pressed ? "1" : "0")); }
  void OnPointerPressedCore(PointerInput& /*input*/) override { Hook("pressed hook"); }
  void OnPointerMovedCore(PointerInput& /*input*/) override { Hook("moved hook"); }
  void OnPointerReleasedCore(PointerInput& /*input*/) override { Hook("released hook"); }
  void OnPointerCancelledCore(PointerInput& /*input*/) override { Hook("cancelled hook"); }
  void OnAsyncTapFinished() override {
    Log(std::string("async finished, input signal ") + (InputSignal().IsEntered() ? "held" : "free"));
  }
  void Activate() override {
    Log("activate");
    Element::Activate();
  }
  void BuildContent() override { Log("build"); }
  void Render(geometry::IDrawingTarget& target) override {
    if (RenderFailure) RenderFailure();
    Element::Render(target);
  }
  void DrawBackground(geometry::IDrawingTarget& /*target*/) override { Log("draw background"); }
  void DrawContent(geometry::IDrawingTarget& /*target*/) override { Log("draw content"); }
  void OnTreeChanged() override { Log("tree changed"); }
  void OnAttached() override { Log("on attached"); }
  void OnDetached() override { Log("on detached"); }

 private:
  void Log(const std::string& line) { log_->Add(name_ + "." + line); }
  void Hook(const std::string& line) {
    Log(line);
    if (HookFailure) HookFailure();
  }

  std::string name_;
  std::shared_ptr<CallLog> log_;
};

// The error lines the log writes: one for every failure a guarded run reports.
class ErrorLines {
 public:
  void Add(std::string_view line) {
    if (line.find("\"level\":\"error\"") == std::string_view::npos) return;
    std::lock_guard hold(mutex_);
    lines_.emplace_back(line);
  }
  std::vector<std::string> Lines() {
    std::lock_guard hold(mutex_);
    return lines_;
  }

 private:
  std::mutex mutex_;  // guards lines_
  std::vector<std::string> lines_;
};

class TestEnvironment : public ui::framework::DisplayEnvironment {
 public:
  [[nodiscard]] bool IsDarkStyle() const override { return false; }
  [[nodiscard]] std::int32_t DeviceKind() const override { return kPhone; }
  [[nodiscard]] std::optional<ui::framework::DisplaySize> ScreenSize() const override { return std::nullopt; }
};

class TestTheme : public ui::framework::Theme {
 public:
  TestTheme() : Theme(std::make_shared<TestEnvironment>()) {}
  [[nodiscard]] double RowInset() const override { return 15.0; }
};

// Installs the virtual clock, the fake host, a theme with its options and a log output that keeps the error lines,
// and puts back what was there.
class ElementTest : public ::testing::Test {
 protected:
  ElementTest() {
    auto options = std::make_shared<util::FrameworkOptions>();
    options->SetSystemFontFamily("Body Sans");
    options->SetBoldFontFamily("Body Sans Bold");
    util::FrameworkOptions::SetCurrent(options);
    ui::framework::Theme::SetCurrent(std::make_shared<TestTheme>());
    ui::framework::DispatcherAccess::SetCurrent(host_);
    services::Log::SetOutput([errors = errors_](std::string_view line) { errors->Add(line); });
  }
  ~ElementTest() override {
    clock_.RunUntilIdle();
    services::Log::SetOutput(previousOutput_);
    ui::framework::DispatcherAccess::SetCurrent(nullptr);
    ui::framework::Theme::SetCurrent(nullptr);
    util::FrameworkOptions::SetCurrent(nullptr);
  }

  std::shared_ptr<ProbeElement> Make(const std::string& name) { return std::make_shared<ProbeElement>(name, log_); }
  // Attaches the element to the tree: its peer is made and its queued writes run.
  static void Attach(const std::shared_ptr<Element>& element) {
    ui::framework::NodeTree::AttachChild(element, std::any(std::string("root")));
  }
  static std::shared_ptr<FakeView> ViewOf(const Element& element) {
    return std::dynamic_pointer_cast<FakeView>(element.NativePeer());
  }
  static void SetBox(Element& element, double x, double y, double width, double height) {
    element.SetFrame(geometry::Box2D::Init(x, y, width, height));
  }
  // The failures reported so far, as their log lines.
  std::vector<std::string> Reports() { return errors_->Lines(); }

  platform::VirtualClock clock_;
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  std::shared_ptr<CallLog> log_ = std::make_shared<CallLog>();
  std::shared_ptr<FakeHost> host_ = std::make_shared<FakeHost>(log_);
  services::Log::LineSubscriber previousOutput_ = services::Log::Subscriber();
  std::shared_ptr<ErrorLines> errors_ = std::make_shared<ErrorLines>();
};

inline PointerInput At(double x, double y) {
  PointerInput input;
  input.Position = numeric::DoubleVector::CreateXY(x, y);
  return input;
}

}  // namespace elementtests
