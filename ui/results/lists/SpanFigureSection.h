// SpanFigureSection: the list of the spans of a calculation page, one row of 88 points per span:
// a separator line, the span's marker, a fixed text in a larger font followed by the span's
// figure (an inline formula), and the span's range texts. A 44 x 44 toggle button in the top-left
// corner flips the page between span-relative positions (the span's own coordinate from 0 to its
// length, with its start on the right) and absolute positions (the span's start and end along the
// member); the flag is the page controller's AbsolutePositions.
//
// SpanFigureRows holds the row drawing and the range texts as static routines, for the page
// sections that draw the same rows elsewhere.
//
// The page section creates the element, sets its controller and hands it the spans whenever its
// data changes (SetSpans); drawing reads the list and the page's flag of that moment. The
// controller must be set before the section is drawn or its button tapped. Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "numeric/BoundedDouble.h"
#include "numeric/DoubleVector.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/elements/Element.h"
#include "ui/framework/elements/PeerInterfaces.h"
#include "ui/framework/theme/ControlStyle.h"

namespace geometry {
class Box2D;
class FormulaLayout;
class IDrawingTarget;
}  // namespace geometry

namespace ui::navigation {
class PageController;
}

namespace ui::results {

// One span of the list: its marker text, a tag the drawing does not read, its figure (measured
// and drawn by the section; may be null: no figure) and its start and end along the member (SI
// metres, with their error bounds).
struct SpanFigureEntry {
  std::string Marker;
  std::shared_ptr<const void> Tag;
  std::shared_ptr<geometry::FormulaLayout> Figure;
  numeric::BoundedDouble Start;
  numeric::BoundedDouble End;
};

// The texts of one range: the start alone and the whole range.
struct RangeTextPair {
  std::string StartText;
  std::string FullText;
};

// The span text (absolute positions) and the length text (span-relative positions) of a span.
struct SpanRangeTexts {
  RangeTextPair Span;
  RangeTextPair Length;
};

struct SpanFigureRows {
  static constexpr double RowHeight = 88.0;
  // The caption of absolute positions and of span-relative ones: the toggle's two captions and
  // the variable of the range texts.
  static constexpr std::string_view AbsoluteCaption = "x";
  static constexpr std::string_view RelativeCaption = "x\u2032";
  // label = start; start ≤ label ≤ end.
  static constexpr std::string_view EqualSeparator = " = ";
  static constexpr std::string_view LowerSeparator = " \u2264 ";
  static constexpr std::string_view UpperSeparator = " \u2264 ";
  // Before the span's start on the right of a row in span-relative mode.
  static constexpr std::string_view StartPrefix = "start ";
  // Before each row's figure, in the larger font.
  static constexpr std::string_view FigureText = "=";

  // The small spacing, 44/3 on the display's grid.
  [[nodiscard]] static double Spacing();

  // (start text, full text): the full text is "label = start" when start and end are equal within
  // their bounds, else "start ≤ label ≤ end". Values within their bound of zero are written as 0;
  // the lengths are written in the page's units and number format.
  [[nodiscard]] static RangeTextPair RangeText(std::string_view label, numeric::BoundedDouble start,
                                               numeric::BoundedDouble end, const navigation::PageController& page);
  // The span text (absolute caption, start, end) and the length text (relative caption, 0, end -
  // start with both bounds, or exactly 0 when the difference is exactly 0).
  [[nodiscard]] static SpanRangeTexts RangeTexts(const SpanFigureEntry& entry, const navigation::PageController& page);

  // Row i of the box: the separator at y = s + 44 + 88 i, the marker and the figure, the range
  // text on the left (the span text with absolute positions, else the length text) and, with
  // span-relative positions, the start on the right.
  static void DrawRow(geometry::IDrawingTarget& target, const geometry::Box2D& box,
                      const framework::ControlStyle& style, const navigation::PageController& page, bool absolute,
                      const SpanFigureEntry& entry, std::size_t i);
};

class SpanFigureSection : public framework::TypedElement<framework::IDrawnViewPeer> {
 public:
  // Takes a copy of the current theme's default control style (services::NullReferenceError
  // without a current theme).
  SpanFigureSection();

  [[nodiscard]] navigation::PageController* Controller() const { return controller_; }
  void SetController(navigation::PageController* controller) { controller_ = controller; }
  [[nodiscard]] const framework::ControlStyle& GetStyle() const { return style_; }
  [[nodiscard]] const std::vector<SpanFigureEntry>& Spans() const { return spans_; }
  [[nodiscard]] const std::shared_ptr<framework::LabeledControl>& ToggleButton() const { return toggle_; }

  // Shows the spans: the button's caption is the absolute caption when `absolute` is set, else the
  // relative one, and it is marked while positions are span-relative; then both redraw.
  void SetSpans(std::vector<SpanFigureEntry> spans, bool absolute);

  // (0, s + 44 + 88 x the number of spans).
  [[nodiscard]] numeric::DoubleVector Measure() const override;
  [[nodiscard]] double MeasureHeight(double width) const override;
  void LayoutChildren() override;
  void DrawContent(geometry::IDrawingTarget& target) override;

 protected:
  void BuildContent() override;
  void OnAttached() override;
  void OnDetached() override;

 private:
  navigation::PageController* controller_ = nullptr;
  std::shared_ptr<framework::LabeledControl> toggle_;
  framework::ControlStyle style_;
  std::vector<SpanFigureEntry> spans_;
  bool absolute_ = true;
};

}  // namespace ui::results
