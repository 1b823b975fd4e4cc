// NativeIosView: the general native view of the framework. Its drawing, layout, hit testing and
// touches all go to the element that owns it; it draws nothing of its own.
//
// Touch road: the platform's own handling first when the owner passes touches on (or there is no
// owner), the keyboard dismissed on a began touch, one touch's location handed to the owner's
// pointer members. Layout pass: the owner's LayoutChildren under its layout host's guarded run,
// then a redraw only when the view's size changed. Drawing road: the current graphics context
// wrapped in a NativeCanvas for the owner's Draw, the canvas disposed in every case. Main thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "numeric/DoubleVector.h"
#include "platform/views/View.h"
#include "ui/framework/elements/PeerInterfaces.h"

namespace ui::framework {
class Element;
}

namespace ui::ios {

class NativeIosView : public platform::View, public framework::IPlainViewPeer, public framework::IDrawnViewPeer {
 public:
  // The name the view is registered under.
  static constexpr std::string_view kClassName = "tovmar_view_NativeIosView";

  NativeIosView();
  ~NativeIosView() override;

  // --- INativeView ---
  [[nodiscard]] std::shared_ptr<framework::FrameworkObject> Owner() const override;
  void SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) override;
  [[nodiscard]] double Alpha() const override { return View::Alpha(); }
  void SetAlpha(double alpha) override { View::SetAlpha(alpha); }
  [[nodiscard]] bool Hidden() const override { return IsHidden(); }
  void SetHidden(bool hidden) override { View::SetHidden(hidden); }
  [[nodiscard]] geometry::Box2D Frame() const override;
  void SetFrame(const geometry::Box2D& frame) override;
  [[nodiscard]] geometry::ColorRgba BackgroundColor() const override;
  void SetBackgroundColor(const geometry::ColorRgba& color) override;
  [[nodiscard]] std::shared_ptr<const framework::ViewArray> ChildViews() const override;
  [[nodiscard]] bool UserFlag() const override { return userFlag_; }
  void SetUserFlag(bool value) override { userFlag_ = value; }
  // Content mode top-left and clipping to the bounds.
  void Prepare() override;
  // Drops the owner.
  void Release() override;
  void Redraw() override { SetNeedsDisplay(); }
  void Relayout() override { SetNeedsLayout(); }
  void SetChildViews(const framework::ViewArray& views) override;
  void DetachView(const std::shared_ptr<framework::INativeView>& view) override;
  void PerformHapticFeedback(std::int32_t kind) override;
  void Attached() override;
  void Detached() override;

  // --- The platform's callbacks ---
  void TraitCollectionDidChange(const std::optional<platform::Traits>& previous) override;
  void TouchesBegan(const platform::TouchSet& touches, const platform::TouchEvent& event) override;
  void TouchesMoved(const platform::TouchSet& touches, const platform::TouchEvent& event) override;
  void TouchesEnded(const platform::TouchSet& touches, const platform::TouchEvent& event) override;
  void TouchesCancelled(const platform::TouchSet& touches, const platform::TouchEvent& event) override;
  void LayoutSubviews() override;
  void DrawRect(platform::Rect rect) override;
  [[nodiscard]] bool PointInside(platform::Point point) const override;
  [[nodiscard]] std::optional<std::string> OwnerTypeName() const override;

  // --- State the tests and the pan recogniser read ---
  [[nodiscard]] bool TouchActive() const { return touchActive_; }
  [[nodiscard]] bool PanActive() const { return panActive_; }
  void SetPanActive(bool active) { panActive_ = active; }
  [[nodiscard]] const numeric::DoubleVector& SizeCache() const { return sizeCache_; }
  // The owner's LayoutChildren; nothing without an owner.
  void LayoutOwner();

 private:
  enum class Phase : std::uint8_t { Began, Moved, Ended, Cancelled };
  [[nodiscard]] std::shared_ptr<framework::Element> OwnerElement() const;
  bool ShouldPassTouchesToBase() const;
  [[nodiscard]] std::optional<numeric::DoubleVector> TouchLocation(const platform::TouchSet& touches) const;
  void HandleTouches(Phase phase, const platform::TouchSet& touches, const platform::TouchEvent& event);

  std::weak_ptr<framework::FrameworkObject> owner_;
  numeric::DoubleVector sizeCache_ = numeric::DoubleVector::Create(2);
  bool touchActive_ = false;
  bool panActive_ = false;
  bool userFlag_ = false;
};

}  // namespace ui::ios
