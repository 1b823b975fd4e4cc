// The calculation page's two forms and the scroll that keeps the edited row above the keypad.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "services/core/Scheduler.h"
#include "ui/calculation/pages/CalculationPage.h"
#include "ui/calculation/pages/PageChoices.h"
#include "ui/framework/elements/ControlPeers.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/ios/host/IosDisplayMetrics.h"
#include "ui/screens/base/TitledScreen.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/sketch/values/KeypadLayout.h"
#include "util/core/FrameworkOptions.h"
#include "util/core/Platform.h"

namespace ui::calculation {

namespace {

framework::Margins BodyPadding(double top) {
  framework::Margins padding;
  padding.Top = top;
  padding.Bottom = screens::TitledScreen::HostInsets().Bottom;
  return padding;
}

}  // namespace

bool CalculationPage::TakesWideForm(double width) const {
  // A page built in the compact form has no side column to show, whatever its width later.
  return sidePane_ && sections_ && !IsCompactForm() && width >= kWideWidth;
}

void CalculationPage::Layout() {
  if (!body_ || !header_) return;
  const geometry::Box2D bounds = root_->Bounds();
  const bool wide = TakesWideForm(bounds.Width());
  isWide_ = wide;
  RequireController().SetAuxiliaryFlag(wide);
  header_->SetWideLayout(wide);
  header_->SetHidden(!showsHeader_);
  const framework::SafeInsets insets = screens::TitledScreen::HostInsets();
  const geometry::Box2D box = geometry::Box2D::Init(0.0, 0.0, bounds.Width(), bounds.Height())
                                  .DeflateByMargins(0.0, 0.0, insets.Left, insets.Right);
  if (wide) {
    LayoutWide(box);
  } else {
    LayoutNarrow(box);
  }
}

void CalculationPage::LayoutWide(const geometry::Box2D& box) {
  const double x = box.X();
  const double y = box.Y();
  const double w = box.Width();
  const double h = box.Height();
  const double side = sidePaneShown_ || detailShown_ ? kSideWidth : 0.0;
  const double headerHeight = header_->RequestedSize().Y();
  header_->SetFrame(geometry::Box2D::Init(x, y, w - side, headerHeight));

  const geometry::Box2D m = geometry::Box2D::Init(x, 0.0, w - side, h);
  const geometry::Box2D before = body_->Frame();
  body_->SetFrame(m);
  if (before.Width() != m.Width() || before.Height() != m.Height()) {
    const auto platform = util::Platform::TryCurrent();
    const auto metrics = platform ? platform->DisplayMetrics() : nullptr;
    if (metrics && metrics->Kind() == util::PlatformKind::Web) body_->InvalidateLayout();
  }
  body_->SetPadding(BodyPadding(showsHeader_ ? header_->Frame().Bottom() : headerInset_));
  body_->InvalidateLayout();
  touchLayer_->SetFrame(m);
  bodyShortenedBy_ = 0.0;

  // The column starts at the box's right end less its width: the left inset moves it too.
  const geometry::Box2D column = geometry::Box2D::Init(x + w - kSideWidth, 0.0, kSideWidth, h);
  sidePane_->SetHidden(!sidePaneShown_);
  double k = 0.0;
  if (hasKeypad_ && keypad_) {
    k = sketch::KeypadLayout::PlaceInFrame(*keypad_, column, RequireController().Keypad().IsOpen(), KeypadAside(),
                                           true);
    placedKeypadHeight_ = keypad_->Frame().Height();
  }
  sidePane_->SetFrame(geometry::Box2D::Init(column.X(), column.Y(), column.Width(), h - k));
  sections_->SetFrame(column);
  sections_->SetHidden(!detailShown_);

  const double buttonY = h - kButtonLift - kButtonSide;
  previousButton_->SetFrame(geometry::Box2D::Init(m.X() + kButtonMargin, buttonY, kButtonSide, kButtonSide));
  nextButton_->SetFrame(
      geometry::Box2D::Init(m.X() + (w - side) - kButtonMargin - kButtonSide, buttonY, kButtonSide, kButtonSide));
}

void CalculationPage::LayoutNarrow(const geometry::Box2D& box) {
  const double x = box.X();
  const double y = box.Y();
  const double w = box.Width();
  const double h = box.Height();
  const bool open = RequireController().Keypad().IsOpen();
  if (hasKeypad_ && keypad_) {
    (void)sketch::KeypadLayout::PlaceInFrame(*keypad_, box, open, KeypadAside(), false);
    placedKeypadHeight_ = keypad_->Frame().Height();
  }
  const double headerHeight = header_->RequestedSize().Y();
  header_->SetFrame(geometry::Box2D::Init(x, y, w, headerHeight));

  const double k = !KeypadAside() && open && hasKeypad_ && keypad_ ? keypad_->Bounds().Height() : 0.0;
  const geometry::Box2D m = geometry::Box2D::Init(x, 0.0, w, h - k);
  body_->SetFrame(m);
  body_->SetPadding(BodyPadding(showsHeader_ ? header_->Frame().Bottom() : headerInset_));
  body_->InvalidateLayout();
  bodyShortenedBy_ = k;
  if (sidePane_) sidePane_->SetHidden(true);
  if (sections_) sections_->SetHidden(true);
  touchLayer_->SetFrame(m);

  // Measured from the box's left edge, so a left inset moves the buttons with the body.
  const double buttonY = h - kButtonLift - kButtonSide;
  previousButton_->SetFrame(geometry::Box2D::Init(x + kButtonMargin, buttonY, kButtonSide, kButtonSide));
  nextButton_->SetFrame(geometry::Box2D::Init(x + w - kButtonMargin - kButtonSide, buttonY, kButtonSide, kButtonSide));
}

double CalculationPage::FloorNonPositive(double value) { return value <= 0.0 ? 0.0 : value; }

int CalculationPage::ScrollDelayMs() { return ScrollDelayMsFor(kScrollDelayFactor); }

double CalculationPage::ScrollKeypadHeight() const {
  if (KeypadAside() || isWide_ || !hasKeypad_) return 0.0;
  // The height the keypad was placed with, whole points as the scroll works in them.
  return std::round(placedKeypadHeight_);
}

double CalculationPage::ScrollOffsetFor(const ScrollRequest& r) {
  const double keypad = r.FrameShortened ? 0.0 : r.Keypad;
  // The room between the header's bottom and the keypad's top; the row's top is measured from
  // the header's bottom, so a row taller than the room lands just under the header.
  const double room = FloorNonPositive(r.FrameHeight - r.TopPadding - keypad - r.Target.Height());
  const double rowTop = r.Target.Y() - r.TopPadding;
  const double low = FloorNonPositive(rowTop - room);
  double high = FloorNonPositive(rowTop);
  if (low > high) high = low;
  // NaN compares false: the offset keeps its value through either bound.
  double y = r.OffsetY;
  if (low > y) y = low;
  if (high < y) y = high;
  return y;
}

void CalculationPage::ScrollIntoView(const geometry::Box2D& target) {
  if (!body_) return;
  const auto peer = std::dynamic_pointer_cast<framework::IScrollPeer>(body_->NativePeer());
  ScrollRequest request;
  request.OffsetY = peer ? peer->ContentOffset().Y() : 0.0;
  request.FrameHeight = body_->Frame().Height();
  request.TopPadding = body_->Padding().Top;
  request.Keypad = ScrollKeypadHeight();
  request.FrameShortened = bodyShortenedBy_ > 0.0;
  request.Target = target;
  const double y = ScrollOffsetFor(request);
  // A row without a finite place has nowhere to be scrolled to; the scroll view would take an
  // infinite or NaN offset as it stands.
  if (!std::isfinite(y)) return;
  ScrollContentLater(numeric::DoubleVector::CreateXY(0.0, y));
}

void CalculationPage::ScrollContentLater(const numeric::DoubleVector& offset) {
  ScrollBodyLater(body_, offset, ScrollDelayMs());
}

}  // namespace ui::calculation
