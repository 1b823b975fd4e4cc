// The scroll view of the platform stand-in: a view whose bounds' origin is the content offset.
//
// A user's drag moves the content by the finger's movement through the view's own pan tracker,
// clamped to the content (extended by the content inset); a lift faster than 50 points per second
// decelerates the view for a few frames of the main loop (with paging, to the nearest multiple of
// the width). Every change of the offset raises the scrolled event.
//
// Every member runs on the main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/runtime/MainLoop.h"
#include "platform/views/View.h"

namespace platform {

class PanTracker;
class ScrollView;

// Told each time the content offset of a scroll view changed.
class ScrollHandler {
 public:
  virtual ~ScrollHandler() = default;
  virtual void Scrolled(ScrollView& view) = 0;
};

// A handler object that calls a function.
[[nodiscard]] std::shared_ptr<ScrollHandler> MakeScrollHandler(std::function<void(ScrollView&)> function);

enum class ContentInsetAdjustment : int { Automatic = 0, ScrollableAxes = 1, Never = 2, Always = 3 };

class ScrollView : public View {
 public:
  // The frame length of the deceleration and of an animated offset change.
  static constexpr Milliseconds kFrame{16};
  // The duration of an animated offset change.
  static constexpr Milliseconds kAnimation{300};
  // Below this lift speed (points per second) a drag just stops.
  static constexpr double kFlickSpeed = 50;

  ScrollView();
  explicit ScrollView(Rect frame);
  ~ScrollView() override;

  [[nodiscard]] Size ContentSize() const { return contentSize_; }
  void SetContentSize(Size size);
  [[nodiscard]] Point ContentOffset() const { return {Bounds().x, Bounds().y}; }
  // Immediately (one scrolled event) or over kAnimation (an event on each frame it moves). Neither
  // sets dragging or decelerating; an animation or deceleration in progress stops.
  void SetContentOffset(Point offset, bool animated = false);
  [[nodiscard]] Insets ContentInset() const { return contentInset_; }
  void SetContentInset(Insets inset);
  [[nodiscard]] ContentInsetAdjustment InsetAdjustment() const { return adjustment_; }
  void SetInsetAdjustment(ContentInsetAdjustment adjustment) { adjustment_ = adjustment; }

  [[nodiscard]] bool ShowsHorizontalIndicator() const { return showsHorizontal_; }
  void SetShowsHorizontalIndicator(bool shows) { showsHorizontal_ = shows; }
  [[nodiscard]] bool ShowsVerticalIndicator() const { return showsVertical_; }
  void SetShowsVerticalIndicator(bool shows) { showsVertical_ = shows; }
  [[nodiscard]] bool IsPagingEnabled() const { return paging_; }
  void SetPagingEnabled(bool paging) { paging_ = paging; }
  [[nodiscard]] bool ScrollsToTop() const { return scrollsToTop_; }
  void SetScrollsToTop(bool scrolls) { scrollsToTop_ = scrolls; }
  [[nodiscard]] bool IsScrollEnabled() const;
  void SetScrollEnabled(bool enabled);

  [[nodiscard]] bool IsDragging() const { return dragging_; }
  [[nodiscard]] bool IsDecelerating() const { return decelerating_; }
  // The view's own pan tracker (attached once the view is in a window).
  [[nodiscard]] const std::shared_ptr<PanTracker>& PanGestureTracker() const { return pan_; }

  void AddScrollHandler(const std::shared_ptr<ScrollHandler>& handler);
  // Removing a handler that was never added does nothing.
  void RemoveScrollHandler(const std::shared_ptr<ScrollHandler>& handler);

  // The offsets a drag may reach: 0 … content size − bounds size, extended by the inset.
  [[nodiscard]] Rect OffsetRange() const;

 protected:
  void DidMoveToWindow() override;
  // Called once when a user's drag begins, before the drag moves the content (the table view
  // tells its delegate here). The base does nothing.
  virtual void WillBeginDragging() {}

 private:
  void Init();
  void OnPan();
  void MoveTo(Point offset);
  void StartGlide(Point target, bool decelerating);
  void GlideStep();
  void ScheduleGlideStep();
  void StopGlide();
  [[nodiscard]] Point Clamp(Point offset) const;
  void RaiseScrolled();

  Size contentSize_;
  Insets contentInset_;
  ContentInsetAdjustment adjustment_ = ContentInsetAdjustment::Automatic;
  bool showsHorizontal_ = true;
  bool showsVertical_ = true;
  bool paging_ = false;
  bool scrollsToTop_ = true;
  bool dragging_ = false;
  bool decelerating_ = false;
  std::shared_ptr<PanTracker> pan_;
  Point dragStart_;
  std::vector<std::shared_ptr<ScrollHandler>> handlers_;
  // A glide: an animated set or a deceleration, one frame per kFrame.
  struct Glide {
    Point from;
    Point to;
    Milliseconds start{0};
  };
  std::optional<Glide> glide_;
  MainTimer timer_;
};

}  // namespace platform
