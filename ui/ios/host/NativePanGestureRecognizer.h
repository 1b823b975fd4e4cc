// NativePanGestureRecognizer: the pan recogniser a NativeIosView attaches to itself. It turns a
// pan into the owner element's pointer calls with a velocity in points per millisecond, and lets
// the owner veto the start of a pan.
//
// A pan that begins while a touch of the same gesture has already reached the owner continues
// that touch: no second press, and the touch's own cancel stays quiet while the pan is active
// (NativeIosView's touch road reads PanActive). Any end of the pan (ended, cancelled, failed) is
// reported as a release and clears both of the view's flags. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/views/GestureTracker.h"

namespace ui::ios {

class NativeIosView;

class NativePanGestureRecognizer : public platform::PanTracker {
 public:
  // The name the recogniser is registered under.
  static constexpr std::string_view kClassName = "tovmar_view_NativePanGestureRecognizer";

  // A recogniser for the view with its should-begin probe and its state-change target in place.
  // It is not yet on the view: the view adds it. A null view is a services::NullReferenceError.
  [[nodiscard]] static std::shared_ptr<NativePanGestureRecognizer> Create(const std::shared_ptr<NativeIosView>& view);

  // The view it serves; none once detached.
  [[nodiscard]] std::shared_ptr<NativeIosView> View() const { return view_.lock(); }
  // Forgets the view, drops the probe and removes the target (from the view's release step).
  void Detach();

  // Whether a pan may begin: the owner's ShouldBeginPan with the location and the velocity in
  // points per second; false without a view or an owner.
  [[nodiscard]] bool ShouldBegin();
  // One state change, handed to the owner's pointer members.
  void OnStateChanged();

 private:
  std::weak_ptr<NativeIosView> view_;
  std::optional<platform::TargetToken> targetToken_;
};

}  // namespace ui::ios
