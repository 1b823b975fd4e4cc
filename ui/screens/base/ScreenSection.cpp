// ScreenSection: its measure and separator; the standard padding; the caption button.
#include "ui/screens/base/ScreenSection.h"

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "ui/framework/elements/StackLayout.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/theme/Theme.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::screens {

using framework::Theme;

// The comma expression calls Theme::Current() first, so a missing theme raises its error before
// the static RowHeight is read; the pointer itself is not needed.
ScreenSection::ScreenSection() : rowHeight_((static_cast<void>(Theme::Current()), Theme::RowHeight)) {}

double ScreenSection::MeasureHeight(double width) const {
  // Without a layout the section stacks its own children. The cast gives both branches one type,
  // so the reference binds to the element itself.
  const framework::Element& layout = layout_ ? *layout_ : static_cast<const framework::Element&>(*this);
  return framework::StackLayout::Measure(layout, width, 0.0) + Padding().Top + Padding().Bottom;
}

void ScreenSection::DrawContent(geometry::IDrawingTarget& target) {
  if (!drawsSeparator_) return;
  const geometry::Box2D bounds = Bounds();
  // Only the size of Bounds is used: the box starts at 0, 0 wherever the section lies in its
  // parent. The absent line position selects half the pen's width.
  DrawSeparator(target, geometry::Box2D::Init(0.0, 0.0, bounds.Width(), bounds.Height()), std::nullopt,
                fullWidthSeparator_);
}

void ScreenSection::DrawSeparator(geometry::IDrawingTarget& target, const geometry::Box2D& box,
                                  std::optional<double> linePosition, bool fullWidth) {
  const double inset = fullWidth ? 0.0 : LayoutDefaults::Padding();
  const auto pen = symbols::AppTheme::Current()->CreateGroupFill();
  // Only the box's width counts; its left and top do not move the line. At width 320 an inset line
  // runs from 15 to 305.
  const double width = box.Width();
  const double y = linePosition ? *linePosition : pen->Width() / 2.0;
  target.DrawLine(pen.get(), inset, y, width - inset, y);
}

void ScreenSection::ClosePresented() {
  // The cast gives null both without a dispatcher and when the current one is no application host,
  // so either case does nothing.
  const auto host = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
  if (host) host->ReplaceContent(nullptr);
}

double LayoutDefaults::Padding() {
  static_cast<void>(Theme::Current());
  return Theme::RowThird();
}

void LayoutDefaults::ApplyPadding(framework::Element& element) {
  element.SetPadding(framework::Margins(Padding()));
}

void CaptionButton::Setup() {
  SetText(kCaption);
  SetShrinkCaptionToFit(true);
}

void CaptionButton::ApplyStyle() { ApplyThemeStyles(Theme::Current()->DefaultStyle(), std::nullopt); }

}  // namespace ui::screens
