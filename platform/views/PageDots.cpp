// The page dots of the platform stand-in.
#include "platform/views/PageDots.h"

#include <algorithm>
#include <stdexcept>

#include "platform/graphics/GraphicsContext.h"
#include "platform/views/Compositor.h"

namespace platform {

namespace {

constexpr Color kDefaultDot{0.75, 0.75, 0.75, 1};
constexpr Color kDefaultCurrentDot{0.2, 0.2, 0.2, 1};

void PaintPageDots(const View& view, GraphicsContext& g) {
  const auto& dots = static_cast<const PageDots&>(view);
  const Rect b = view.Bounds();
  const int n = dots.PageCount();
  // Centres the row: three dots in a width of 64 leave (64 - 48) / 2 = 8 on each side, so the
  // centres fall at 16, 32 and 48.
  const double firstCentre = (b.width - PageDots::kDotPitch * n) / 2 + PageDots::kDotPitch / 2;
  const double r = PageDots::kDotDiameter / 2;
  for (int i = 0; i < n; ++i) {
    const bool current = i == dots.CurrentPage();
    g.SetFillColor(current ? dots.CurrentPageIndicatorTint().value_or(kDefaultCurrentDot)
                           : dots.PageIndicatorTint().value_or(kDefaultDot));
    g.BeginPath();
    g.AddEllipseInRect({firstCentre + PageDots::kDotPitch * i - r, b.height / 2 - r, 2 * r, 2 * r});
    g.FillPath();
  }
}

void RegisterPageDotsLookOnce() {
  static const bool registered = [] {
    Compositor::RegisterLook("PageDots", &PaintPageDots);
    return true;
  }();
  (void)registered;
}

void RequireCount(int count, const char* member) {
  if (count < 0)
    throw std::invalid_argument(std::string("PageDots::") + member + ": the page count " + std::to_string(count) +
                                " is negative; counts from 0 are allowed");
}

}  // namespace

PageDots::PageDots() : PageDots(Rect{}) {}

PageDots::PageDots(Rect frame) : View(frame) {
  SetClassName("PageDots");
  SetLookName("PageDots");
  RegisterPageDotsLookOnce();
}

Size PageDots::SizeForPageCount(int count) {
  RequireCount(count, "SizeForPageCount");
  // The extra 16 points leave half a pitch at either end of the centred row; 3 pages give 64 by
  // 26.
  return {kDotPitch * count + 16, 26};
}

void PageDots::SetPageCount(int count) {
  RequireCount(count, "SetPageCount");
  pageCount_ = count;
  // Clamps the kept page to the new count: page 4 of 5 becomes 2 when the count drops to 3.
  SetCurrentPage(currentPage_);
  SetNeedsDisplay();
}

void PageDots::SetCurrentPage(int page) {
  // Zero pages need their own case, because std::clamp is undefined when its upper bound, here -1,
  // is below the lower.
  currentPage_ = pageCount_ == 0 ? 0 : std::clamp(page, 0, pageCount_ - 1);
  SetNeedsDisplay();
}

void PageDots::TouchesEnded(const TouchSet& touches, const TouchEvent& event) {
  auto touch = touches.AnyObject();
  // Without a touch or pages the event goes on to the base class, while a tap past either end is
  // consumed below without raising anything.
  if (!touch || pageCount_ == 0) return View::TouchesEnded(touches, event);
  const Point at = touch->LocationIn(this);
  // The location is in bounds space, so the middle includes the bounds' origin; a tap exactly on
  // it goes forward.
  const int wanted = currentPage_ + (at.x < Bounds().x + Bounds().width / 2 ? -1 : 1);
  if (wanted < 0 || wanted >= pageCount_) return;
  currentPage_ = wanted;
  SetNeedsDisplay();
  // Raised last, so a handler that reads CurrentPage gets the new page.
  ValueChanged.Raise(*this);
}

std::optional<std::string> PageDots::DumpText() const {
  return "page " + std::to_string(currentPage_) + " of " + std::to_string(pageCount_);
}

}  // namespace platform
