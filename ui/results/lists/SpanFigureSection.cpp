// SpanFigureSection: the spans of a calculation page as figure rows with their range texts.
#include "ui/results/lists/SpanFigureSection.h"

#include <utility>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/FormulaLayout.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "numeric/Quantity.h"
#include "services/core/NumberText.h"
#include "services/core/TextRecord.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/framework/theme/Theme.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/curves/ResultStyle.h"
#include "ui/sketch/figures/DiagramPart.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::results {

namespace {

using numeric::BoundedDouble;

// The row drawing and the height both count one button side below the spacing, so a change here
// moves the rows and the measured height together.
constexpr double kButtonSide = 44.0;

// A length along the member in the page's units and number format, the unit written after it.
std::string LengthText(BoundedDouble value, const navigation::PageController& page) {
  // The page supplies both the number format and the unit set. A context without text gives the
  // format an empty text, so a length is still written.
  const auto& context = page.PageUnitContext();
  const services::TextRecord format(context.Text.value_or(std::string()), context.Code);
  // The snapped value is what gets formatted: a start that differs from zero only by less than its
  // error bound reads as 0 and not as a tiny remainder.
  const auto quantity = numeric::Quantity::FromBaseValue(numeric::QuantityKind::Length, value.Snapped());
  return services::NumberText::FormatQuantity(quantity, std::nullopt, &page.PageUnits(), format, /*separator=*/true,
                                              /*twoDigits=*/false, /*showUnit=*/true, /*useOwnDisplayUnit=*/false,
                                              /*raisedExponent=*/true);
}

// The row's separator, marker, fixed text and figure.
void DrawFigure(geometry::IDrawingTarget& target, const framework::ControlStyle& style, const SpanFigureEntry& entry,
                double y, const geometry::FontSpec& font, const geometry::SolidBrush& brush, double width) {
  // Everything in the row is placed relative to y, the separator's height. The marker and the
  // fixed text share the line y + 55, which is the middle of the area between y + 22 and y + 88.
  const double s = SpanFigureRows::Spacing();
  const auto pen = symbols::AppTheme::Current()->CreateGroupFill();
  target.DrawLine(pen.get(), 0.0, y, width, y);

  ResultStyle marker;
  marker.Label = ResultStyle::EmptyPart();
  marker.DrawArrows = true;
  marker.ShowMarks = true;
  marker.LabelColor = style.TextSecondary.Main;
  marker.NoteColor = style.TextSecondary.Main;
  sketch::DiagramPart::DrawTextMarker(marker, target, entry.Marker, std::monostate{}, false, std::monostate{}, {},
                                      y + 55.0, 22.0, 22.0);

  // Only the family is taken from the theme's font; the size is fixed at 18. The measured width of
  // the drawn text is kept because the figure starts right after it.
  const geometry::FontSpec large(symbols::AppTheme::CreateFont14().Family(), 18.0);
  const numeric::DoubleVector measured =
      geometry::DrawingTargetExtensions::DrawTextMiddle(target, SpanFigureRows::FigureText, large, &brush, 44.0,
                                                        y + 55.0);
  // The size read here is the one left by Measure, so DrawRow has to measure the figure first. The
  // vertical term equals y + 55 plus half the height: a figure 20 high is drawn at y + 65, ten
  // below the row's middle line.
  if (entry.Figure) {
    const double height = entry.Figure->Size().Y();
    entry.Figure->Draw(target, font, &brush, 44.0 + measured.X() + framework::LayoutMetrics::Snap(s / 3.0),
                       y + 22.0 + (height + 66.0) / 2.0);
  }
}

}  // namespace

// The value is close to 14.67 before snapping. DrawRow and MeasureHeight must both take it from
// here, otherwise the last row would not end at the measured height.
double SpanFigureRows::Spacing() { return framework::LayoutMetrics::Snap(44.0 / 3.0); }

// For a range from 2 to 5 with the label x the full text reads "2 ≤ x ≤ 5", and for 2 to 2 it
// reads "x = 2", each number followed by its unit. The start text is filled in both cases, since a
// row can show it alone.
RangeTextPair SpanFigureRows::RangeText(std::string_view label, BoundedDouble start, BoundedDouble end,
                                        const navigation::PageController& page) {
  RangeTextPair texts;
  texts.StartText = LengthText(start, page);
  if (start == end) {
    texts.FullText = std::string(label) + std::string(EqualSeparator) + texts.StartText;
  } else {
    texts.FullText = texts.StartText + std::string(LowerSeparator) + std::string(label) +
                     std::string(UpperSeparator) + LengthText(end, page);
  }
  return texts;
}

// A span from 2 to 5 gives "2 ≤ x ≤ 5" and "0 ≤ x′ ≤ 3". The bounds of both ends add up in the
// length: 0.001 on each end becomes 0.002, so ends that agree within their bounds are not written
// as a tiny range.
SpanRangeTexts SpanFigureRows::RangeTexts(const SpanFigureEntry& entry, const navigation::PageController& page) {
  const double difference = entry.End.Value() - entry.Start.Value();
  const BoundedDouble length =
      difference == 0.0 ? BoundedDouble() : BoundedDouble(difference, entry.Start.Error() + entry.End.Error());
  return SpanRangeTexts{RangeText(AbsoluteCaption, entry.Start, entry.End, page),
                        RangeText(RelativeCaption, BoundedDouble(), length, page)};
}

// Only the width of the box is used; x starts at 0 and y at the top of the drawing area. Row 0
// begins at s + 44 and row 1 at s + 132. In span-relative mode the left text comes from the length
// and the right text from the span, which is why both pairs are built.
void SpanFigureRows::DrawRow(geometry::IDrawingTarget& target, const geometry::Box2D& box,
                             const framework::ControlStyle& style, const navigation::PageController& page,
                             bool absolute, const SpanFigureEntry& entry, std::size_t i) {
  const geometry::FontSpec font = framework::Theme::Current()->Font12();
  const geometry::SolidBrush brush(style.Text.Main);
  const SpanRangeTexts texts = RangeTexts(entry, page);
  const double s = Spacing();
  const double y = s + kButtonSide + RowHeight * static_cast<double>(i);
  const double width = box.Width();

  target.DrawText(absolute ? texts.Span.FullText : texts.Length.FullText, font, &brush, s, y + 22.0);
  if (!absolute) {
    geometry::DrawingTargetExtensions::DrawTextRight(target, std::string(StartPrefix) + texts.Span.StartText, font,
                                                     &brush, width - s, y + 22.0);
  }
  // The order matters: the width limit has to be set before measuring, and measuring has to
  // precede DrawFigure, which reads the size. A box 320 wide leaves the figure at most 232.
  if (entry.Figure) {
    entry.Figure->SetMaxWidth(width - 88.0);
    entry.Figure->Measure(target, font);
  }
  DrawFigure(target, style, entry, y, font, brush, width);
}

SpanFigureSection::SpanFigureSection() : style_(symbols::AppTheme::Current()->DefaultStyle()) {}

// The button exists from here on, which is why the other methods test it first. Its caption and
// selected look are not set here but in SetSpans.
void SpanFigureSection::BuildContent() {
  Element::BuildContent();
  toggle_ = std::make_shared<framework::LabeledControl>();
  toggle_->SetShrinkCaptionToFit(false);
  AddChildren({toggle_});
}

// The controller is looked up when a tap arrives, not when the handler is set, so it may be
// assigned after attaching. The toggle only flips the page's flag; the button's look changes with
// the next SetSpans.
void SpanFigureSection::OnAttached() {
  Element::OnAttached();
  if (toggle_) {
    toggle_->SetTapAction([this](framework::Element&) {
      if (controller_ != nullptr) controller_->ToggleAbsolutePositions();
    });
  }
  // A tap beside the button closes a presented keypad or popover.
  static const TapCallback kClosePresented = [](framework::Element& section) {
    // One handler without captures is shared by the sections, so the tapped section comes from the
    // argument. Without a controller the tap does nothing.
    const auto* self = dynamic_cast<SpanFigureSection*>(&section);
    if (self != nullptr && self->controller_ != nullptr) self->controller_->Host().ReplaceContent(nullptr);
  };
  SetTapAction(kClosePresented);
}

// The toggle's handler holds a raw pointer to this section, so it is dropped before the section
// leaves the tree.
void SpanFigureSection::OnDetached() {
  if (toggle_) toggle_->SetTapAction({});
  SetTapAction({});
  Element::OnDetached();
}

// The button follows the argument while the rows follow the controller's flag at drawing time, so
// callers should pass the controller's current value. The layout is invalidated because the height
// depends on the number of spans.
void SpanFigureSection::SetSpans(std::vector<SpanFigureEntry> spans, bool absolute) {
  spans_ = std::move(spans);
  absolute_ = absolute;
  if (toggle_) {
    toggle_->SetText(absolute ? SpanFigureRows::AbsoluteCaption : SpanFigureRows::RelativeCaption);
    framework::ThemeStyleOptions options;
    options.Override = style_.Base;
    options.Accent = style_.Background;
    options.Selected = !absolute;
    toggle_->ApplyTheme(style_, options);
    toggle_->Refresh();
  }
  InvalidateLayout();
  Refresh();
}

numeric::DoubleVector SpanFigureSection::Measure() const {
  return numeric::DoubleVector::CreateXY(0.0, MeasureHeight(0.0));
}

// Two spans need s + 44 + 176. An empty list still keeps the room for the button. The width has no
// influence, so Measure can pass 0.
double SpanFigureSection::MeasureHeight(double) const {
  return SpanFigureRows::Spacing() + kButtonSide + SpanFigureRows::RowHeight * static_cast<double>(spans_.size());
}

// The button ends at 44 and the first separator lies at s + 44, which leaves one spacing free
// between them.
void SpanFigureSection::LayoutChildren() {
  if (toggle_) toggle_->SetFrame(geometry::Box2D::Init(5.0, 0.0, kButtonSide, kButtonSide));
}

// The flag is read once per drawing, so the rows of one pass agree on the kind of position they
// show.
void SpanFigureSection::DrawContent(geometry::IDrawingTarget& target) {
  if (controller_ == nullptr) return;
  const geometry::Box2D box = Bounds();
  const bool absolute = controller_->AbsolutePositions();
  for (std::size_t i = 0; i < spans_.size(); ++i) {
    SpanFigureRows::DrawRow(target, box, style_, *controller_, absolute, spans_[i], i);
  }
}

}  // namespace ui::results
