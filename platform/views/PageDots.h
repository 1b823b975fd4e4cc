// The page dots of the platform stand-in: one dot per page, the current one in its own colour. A
// tap on the left half goes one page back, on the right half one page on, within range.
//
// The size for a number of pages is a fixed rule, (16 n + 16, 26) points, so that layouts and
// screenshots that use it stay stable.
//
// Every member runs on the main thread only.
#pragma once

#include <optional>
#include <string>

#include "platform/kit/Color.h"
#include "platform/kit/Rect.h"
#include "platform/views/ControlEvent.h"
#include "platform/views/View.h"

namespace platform {

class PageDots : public View {
 public:
  // Dot diameter and the distance between the centres of neighbouring dots, in points.
  static constexpr double kDotDiameter = 8;
  static constexpr double kDotPitch = 16;

  PageDots();
  explicit PageDots(Rect frame);

  // (16 n + 16, 26) points; a negative count is a std::invalid_argument naming it.
  [[nodiscard]] static Size SizeForPageCount(int count);

  [[nodiscard]] int PageCount() const { return pageCount_; }
  // A negative count is a std::invalid_argument naming it; the current page is kept within the
  // new range (0 when there are no pages).
  void SetPageCount(int count);
  [[nodiscard]] int CurrentPage() const { return currentPage_; }
  // Kept within 0 … count − 1 (0 with no pages); raises nothing, as a program's change does not.
  void SetCurrentPage(int page);

  [[nodiscard]] std::optional<Color> PageIndicatorTint() const { return pageTint_; }
  void SetPageIndicatorTint(std::optional<Color> color) { pageTint_ = color; }
  [[nodiscard]] std::optional<Color> CurrentPageIndicatorTint() const { return currentTint_; }
  void SetCurrentPageIndicatorTint(std::optional<Color> color) { currentTint_ = color; }

  // Raised after a user's tap moved the current page.
  ControlEvent<PageDots&> ValueChanged;

  void TouchesEnded(const TouchSet& touches, const TouchEvent& event) override;

  // "page 2 of 4": the current page as CurrentPage counts it (from 0) and the page count.
  [[nodiscard]] std::optional<std::string> DumpText() const override;

 private:
  int pageCount_ = 0;
  int currentPage_ = 0;
  std::optional<Color> pageTint_;
  std::optional<Color> currentTint_;
};

}  // namespace platform
