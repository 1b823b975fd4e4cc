// NativeIosScrollView: the scroll view of the framework's scrolling controls. It carries content
// size and offset, scrolls on request within the content, reports scrolls to its owner's scroll
// handler, and can raise its bottom inset above the keyboard.
//
// Reporting: a scroll is reported while the user drags (the view's pan is beginning, changing or
// ending) or while the view decelerates; any other scroll (a program's, an animation's) is
// reported when the last SetContentOffset asked for reports, and stays so until one that did not.
// Touches reach the owner like a NativeIosView's, always after the platform's own handling, at
// positions relative to the visible area. Keyboard: with AdjustsForKeyboard set at the attach, a
// keyboard about to show makes the bottom inset its end frame's height + 20, and one about to
// hide makes the inset zero. Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "numeric/DoubleVector.h"
#include "platform/kit/NotificationHub.h"
#include "platform/views/ScrollView.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/ios/host/NativePeerView.h"
#include "ui/ios/host/PointerPhase.h"

namespace ui::ios {

class NativeIosScrollView : public NativePeerView<platform::ScrollView>,
                            public framework::IScrollPeer,
                            public framework::IScreenScrollPeer {
 public:
  static constexpr std::string_view kClassName = "tovmar_view_NativeIosScrollView";
  // What a shown keyboard's height gains as bottom inset.
  static constexpr double kKeyboardMargin = 20;

  NativeIosScrollView();
  ~NativeIosScrollView() override;

  [[nodiscard]] std::shared_ptr<framework::FrameworkObject> Owner() const override { return owner_.lock(); }
  // The owner must be a scroll owner (services::InvalidCastError naming it otherwise); null
  // stores none.
  void SetOwner(const std::shared_ptr<framework::FrameworkObject>& owner) override;
  // Not opaque, clear, no vertical indicator, no paging, no automatic insets; the scroll handler
  // is made.
  void Prepare() override;
  // Drops the owner and the scroll handler.
  void Release() override;
  // The shared attach, then the scroll handler and, when adjusting for the keyboard, the pair of
  // keyboard observers (never twice).
  void Attached() override;
  // The shared detach, then everything the attach registered goes.
  void Detached() override;

  // (width, height) of the content; std::out_of_range for fewer than two components, leaving the
  // size as it was.
  void SetContentSize(const numeric::DoubleVector& size) override;
  [[nodiscard]] numeric::DoubleVector ContentSize() const override;
  [[nodiscard]] numeric::DoubleVector ContentOffset() const override;
  // Moves to the target, limited from above to content size - frame size (0 when the content is
  // smaller; a NaN stays NaN) and not from below; `report` decides whether later scrolls that the
  // user does not make are reported.
  void SetContentOffset(const numeric::DoubleVector& target, bool animated, bool report) override;
  void SetShowsHorizontalIndicator(bool shows) override { ScrollView::SetShowsHorizontalIndicator(shows); }
  void SetShowsVerticalIndicator(bool shows) override { ScrollView::SetShowsVerticalIndicator(shows); }
  void SetPagingEnabled(bool paging) override { ScrollView::SetPagingEnabled(paging); }
  [[nodiscard]] bool AdjustsForKeyboard() const { return adjustsForKeyboard_; }
  // Takes effect at the next attach.
  void SetAdjustsForKeyboard(bool value) override { adjustsForKeyboard_ = value; }
  [[nodiscard]] bool ReportNextScroll() const { return reportNextScroll_; }
  // A tap on the status bar no longer scrolls this view to the top.
  void DisableScrollsToTop() { SetScrollsToTop(false); }

  // --- The platform's callbacks ---
  void LayoutSubviews() override;
  void DrawRect(platform::Rect rect) override;
  void TouchesBegan(const platform::TouchSet& touches, const platform::TouchEvent& event) override;
  void TouchesMoved(const platform::TouchSet& touches, const platform::TouchEvent& event) override;
  void TouchesEnded(const platform::TouchSet& touches, const platform::TouchEvent& event) override;
  void TouchesCancelled(const platform::TouchSet& touches, const platform::TouchEvent& event) override;

 private:
  using Phase = PointerPhase;
  void HandleTouches(Phase phase, const platform::TouchSet& touches);
  void OnScrolled();
  void OnKeyboardShown(const platform::Notification& notification);
  void OnKeyboardHidden();
  void Unsubscribe();

  std::weak_ptr<framework::FrameworkObject> owner_;
  std::shared_ptr<platform::ScrollHandler> scrollHandler_;
  std::optional<platform::ObserverToken> showObserver_;
  std::optional<platform::ObserverToken> hideObserver_;
  bool adjustsForKeyboard_ = false;
  bool reportNextScroll_ = false;
};

}  // namespace ui::ios
