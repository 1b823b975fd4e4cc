// SketchParts: the grid lines, the axes and the axis labels.
#include <cmath>
#include <numbers>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingTargetExtensions.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "ui/framework/theme/Theme.h"
#include "ui/sketch/frame/SketchGrid.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/frame/SketchParts.h"

namespace ui::sketch {

using geometry::Box2D;
using numeric::DoubleVector;

namespace {

// Labels keep this far from the right and bottom edges, where the next label would not fit.
constexpr double kLabelRoom = 44.0;

geometry::Pen GridPen(const geometry::ColorRgba& color, double width) {
  geometry::Pen pen;
  pen.SetColor(color);
  pen.SetWidth(width);
  return pen;
}

// A line exactly on an edge of the view is left out, and a NaN position fails both comparisons.
bool StrictlyInside(double v, double start, double end) { return start < v && v < end; }

bool AllFinite(double a, double b, double c, double d) {
  return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// A line, unless one of its ends is not a number a target can draw.
void DrawFiniteLine(geometry::IDrawingTarget& target, const geometry::Pen& pen, double x1, double y1, double x2,
                    double y2) {
  if (AllFinite(x1, y1, x2, y2)) target.DrawLine(&pen, x1, y1, x2, y2);
}

// A text turned a quarter turn about its anchor, so that it reads upward from (x, y).
void DrawTurnedText(geometry::IDrawingTarget& target, const std::string& text, const geometry::FontSpec& font,
                    const geometry::SolidBrush& brush, double x, double y) {
  // Calls act on the text in reverse order: the anchor moves to the origin, the turn happens
  // there, and the anchor moves back to (x, y). Without the second shift the text would swing
  // about the target's origin. The saved state keeps the turn from reaching later drawing.
  target.SaveState();
  target.Translate(x, y);
  target.Rotate(-std::numbers::pi / 2.0);
  target.Translate(-x, -y);
  target.DrawText(text, font, &brush, x, y);
  target.RestoreState();
}

}  // namespace

double SketchParts::LabelGap() {
  (void)framework::Theme::Current();
  return framework::Theme::RowThirdSplit();
}

geometry::FontSpec SketchParts::LabelFont() { return framework::Theme::Current()->Font12(); }

// Returns the minor spacing in the user's length unit, for example 1 / 5 = 0.2 for a step of 1 in
// 5 parts. Without a grid the caller's previous value comes back unchanged, so it survives a view
// that cannot be laid out.
double SketchParts::DrawGrid(geometry::IDrawingTarget& target, const SketchModel& model,
                             const numeric::TransformMatrix& transform, const Box2D& viewBox,
                             const geometry::ColorRgba& color, double previousMinorSpacing) {
  const geometry::Pen axisPen = GridPen(color, 2.0);
  const std::optional<GridLayout> grid = SketchGrid::Compute(model, transform, viewBox);
  const double x0 = viewBox.Left();
  const double y0 = viewBox.Top();
  const double x1 = viewBox.Right();
  const double y1 = viewBox.Bottom();
  if (grid) {
    const geometry::Pen majorPen = GridPen(color, 0.5);
    const geometry::Pen minorPen = GridPen(color.MultiplyAlpha(0.5), 0.5);
    const int n = grid->Count;
    // One spacing serves both directions, because Compute stores the same e in XRange and YRange.
    const double s = grid->XRange.Spacing;
    for (std::int64_t k = grid->XRange.First; k <= grid->XRange.Last; ++k) {
      // Each position is computed from its index instead of adding s from line to line, so
      // rounding errors do not pile up across the view.
      const double x = s * static_cast<double>(k) + grid->Origin.X();
      if (StrictlyInside(x, x0, x1)) target.DrawLine(&majorPen, x, y0, x, y1);
      // This runs even when the major line itself was outside: with First just left of the view,
      // the later parts of that step can still fall inside.
      for (int i = 1; i < n; ++i) {
        const double xi = x + static_cast<double>(i) / n * s;
        if (StrictlyInside(xi, x0, x1)) target.DrawLine(&minorPen, xi, y0, xi, y1);
      }
    }
    for (std::int64_t k = grid->YRange.First; k <= grid->YRange.Last; ++k) {
      // The minus sign turns the model's upward y into the view's downward y: line k + 1 lies s
      // above line k, and the minor lines below are subtracted for the same reason.
      const double y = -s * static_cast<double>(k) + grid->Origin.Y();
      if (StrictlyInside(y, y0, y1)) target.DrawLine(&majorPen, x0, y, x1, y);
      for (int i = 1; i < n; ++i) {
        const double yi = y - static_cast<double>(i) / n * s;
        if (StrictlyInside(yi, y0, y1)) target.DrawLine(&minorPen, x0, yi, x1, yi);
      }
    }
  }
  // The axes always, also when the origin lies outside the view or the view has no grid.
  const DoubleVector origin = grid ? grid->Origin : SketchLayout::ToView(transform, DoubleVector::CreateXY(0.0, 0.0));
  // Without a grid the origin comes straight from the transform and may not be finite, hence the
  // checked line. A finite origin outside the view is still passed on to the target.
  DrawFiniteLine(target, axisPen, x0, origin.Y(), x1, origin.Y());
  DrawFiniteLine(target, axisPen, origin.X(), y0, origin.X(), y1);
  return grid ? grid->Power / grid->Count : previousMinorSpacing;
}

void SketchParts::DrawGridLabels(geometry::IDrawingTarget& target, const SketchModel& model,
                                 const numeric::TransformMatrix& transform, const Box2D& viewBox,
                                 const geometry::ColorRgba& color, double bottomInset) {
  // The layout is computed afresh, not taken from DrawGrid. Labels meet their lines only if both
  // calls get the same model, transform and view box.
  const std::optional<GridLayout> grid = SketchGrid::Compute(model, transform, viewBox);
  if (!grid) return;
  const double gap = LabelGap();
  const geometry::FontSpec font = LabelFont();
  const geometry::SolidBrush majorBrush(color);
  const geometry::SolidBrush minorBrush(color.MultiplyAlpha(0.5));
  const int n = grid->Count;
  const double s = grid->XRange.Spacing;
  const int m = SketchGrid::LabelEvery(n, s);
  const double x0 = viewBox.Left();
  const double y0 = viewBox.Top();
  const double xLast = viewBox.Right() - kLabelRoom;
  const double yLast = viewBox.Bottom() - kLabelRoom;
  // Unlike the lines, labels may sit exactly on either limit.
  const auto fitsX = [&](double x) { return x0 <= x && x <= xLast; };
  const auto fitsY = [&](double y) { return y0 <= y && y <= yLast; };

  // The inset lifts only the row of x labels; the column of y labels further down does not use it.
  const double bottomY = viewBox.Bottom() - gap - bottomInset;
  for (std::int64_t k = grid->XRange.First; k <= grid->XRange.Last; ++k) {
    const double x = s * static_cast<double>(k) + grid->Origin.X();
    // A step whose major label does not fit gets no minor labels either, whereas DrawGrid goes on
    // to that step's minor lines.
    if (!fitsX(x)) continue;
    DrawTurnedText(target, SketchGrid::MajorLabelText(k, *grid), font, majorBrush, x, bottomY);
    if (m >= n) continue;
    // Starting at m keeps the major line, part 0, from being labelled twice. With 20 parts and m =
    // 5 the labels go to parts 5, 10 and 15; with m equal to n there are none.
    for (int i = m; i < n; i += m) {
      const double xi = x + static_cast<double>(i) / n * s;
      if (fitsX(xi)) DrawTurnedText(target, SketchGrid::MinorLabelText(k, i, *grid), font, minorBrush, xi, bottomY);
    }
  }

  const double rightX = viewBox.Right() - gap;
  for (std::int64_t k = grid->YRange.First; k <= grid->YRange.Last; ++k) {
    const double y = -s * static_cast<double>(k) + grid->Origin.Y();
    if (!fitsY(y)) continue;
    geometry::DrawingTargetExtensions::DrawTextRight(target, SketchGrid::MajorLabelText(k, *grid), font, &majorBrush,
                                                     rightX, y);
    if (m >= n) continue;
    for (int i = m; i < n; i += m) {
      const double yi = y - static_cast<double>(i) / n * s;
      // Each minor label is tested by itself, since parts above a fitting major line can already
      // lie beyond the top edge.
      if (fitsY(yi)) {
        geometry::DrawingTargetExtensions::DrawTextRight(target, SketchGrid::MinorLabelText(k, i, *grid), font,
                                                         &minorBrush, rightX, yi);
      }
    }
  }
}

}  // namespace ui::sketch
