// NativePeerView: the members of the peer contract that the stand-in's controls share when they
// serve as native views (label, text inputs, search bar, scroll view, page dots), over any
// platform view class.
//
// Each class keeps its own owner rule (Owner, SetOwner) and adds its own members; the shared
// forms here hand alpha, hidden, frame and background colour to the view, child views and
// detaching to NativeViewPlatform, redraw and relayout to the view's passes, and the attach and
// detach news to the owner and the child views. Prepare and Release do nothing here. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/views/View.h"
#include "ui/framework/elements/INativeView.h"
#include "ui/framework/elements/NativeViewSupport.h"
#include "ui/ios/host/NativeViewPlatform.h"

namespace ui::ios {

template <class TView>
class NativePeerView : public TView, public virtual framework::INativeView {
 public:
  using TView::TView;

  [[nodiscard]] double Alpha() const override { return platform::View::Alpha(); }
  void SetAlpha(double alpha) override { platform::View::SetAlpha(alpha); }
  [[nodiscard]] bool Hidden() const override { return platform::View::IsHidden(); }
  void SetHidden(bool hidden) override { platform::View::SetHidden(hidden); }
  [[nodiscard]] geometry::Box2D Frame() const override { return NativeViewPlatform::FrameOf(*this); }
  void SetFrame(const geometry::Box2D& frame) override { NativeViewPlatform::SetFrameOf(*this, frame); }
  [[nodiscard]] geometry::ColorRgba BackgroundColor() const override { return NativeViewPlatform::BackgroundOf(*this); }
  void SetBackgroundColor(const geometry::ColorRgba& color) override {
    NativeViewPlatform::SetBackgroundOf(*this, color);
  }
  [[nodiscard]] std::shared_ptr<const framework::ViewArray> ChildViews() const override {
    return NativeViewPlatform::GetChildViews(*this);
  }
  [[nodiscard]] bool UserFlag() const override { return userFlag_; }
  void SetUserFlag(bool value) override { userFlag_ = value; }
  void Prepare() override {}
  void Release() override {}
  void Redraw() override { platform::View::SetNeedsDisplay(); }
  void Relayout() override { platform::View::SetNeedsLayout(); }
  void SetChildViews(const framework::ViewArray& views) override { NativeViewPlatform::SetChildViews(*this, views); }
  void DetachView(const std::shared_ptr<framework::INativeView>& view) override { NativeViewPlatform::DetachView(view); }
  void PerformHapticFeedback(std::int32_t kind) override { NativeViewPlatform::PerformHapticFeedback(kind); }
  void Attached() override { framework::NativeViewSupport::PushOwnerValueToChildren(*this); }
  void Detached() override { framework::NativeViewSupport::NotifyOwnerAndChildren(*this); }

  [[nodiscard]] std::optional<std::string> OwnerTypeName() const override {
    // The peer's owner, not the platform view's owning controller.
    return NativeViewPlatform::OwnerTypeName(static_cast<const framework::INativeView&>(*this).Owner());
  }

 private:
  bool userFlag_ = false;
};

}  // namespace ui::ios
