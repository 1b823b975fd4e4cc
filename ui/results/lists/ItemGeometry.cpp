/*
 * Works out the lengths and places of a list panel from its width and a few flags, without keeping
 * state. StripOf comes first: PlaceCells shares its width among the cells, and its Left goes into
 * LineOf, whose line then serves MapPosition and LabelWidth. The x values from MapPosition feed
 * PointLabel and SpanLabel. An absent result means that there is nothing to place or draw.
 */
#include "ui/results/lists/ItemGeometry.h"

#include <algorithm>
#include <cmath>

#include "numeric/Numeric.h"
#include "ui/framework/theme/LayoutMetrics.h"

namespace ui::results {

namespace {

double S(double points) { return framework::LayoutMetrics::Snap(points); }

}  // namespace

double ItemGeometry::RowHeight() { return S(30.8); }

double ItemGeometry::SmallSpacing() { return S(44.0 / 3.0); }

ItemGeometry::Strip ItemGeometry::StripOf(double width, bool compact) {
  Strip strip;
  strip.Margin = compact ? 4.0 : 2.0 * SmallSpacing();
  strip.Gap = SmallSpacing();
  // Before snapping, a width of 600 that is not compact gives (600 - 14.67 - 29.33) / 2 = 278,
  // capped at 264; the strip is then 542.67 wide and starts at 28.67.
  const double half = (width - strip.Gap - strip.Margin) * 0.5;
  // std::min would turn a NaN half into 264: a panel that cannot be measured must show as such.
  strip.ColumnWidth = S(std::isnan(half) ? half : std::min(half, 264.0));
  strip.Width = strip.ColumnWidth + strip.Gap + strip.ColumnWidth;
  strip.Left = S((width - strip.Width) * 0.5);
  return strip;
}

std::vector<std::optional<geometry::Box2D>> ItemGeometry::PlaceCells(const Strip& strip,
                                                                     const std::vector<bool>& visible,
                                                                     std::span<const double> weights, double top) {
  std::vector<std::optional<geometry::Box2D>> frames(visible.size());
  double sum = 0.0;
  int kept = 0;
  for (std::size_t i = 0; i < visible.size(); ++i) {
    if (!visible[i]) continue;
    sum += weights[i];
    ++kept;
  }
  // Nothing to share out: no visible cell, or weights that would divide by zero or flip the strip.
  if (kept == 0 || !(sum > 0.0)) return frames;
  // The gaps come off first: a strip of 302 with three visible cells of weights 1, 1 and 2 leaves
  // 298 / 4 = 74.5 a unit.
  const double unit = (strip.Width - 2.0 * (kept - 1)) / sum;
  const double y = S(SmallSpacing() / 3.0) + top;
  double x = strip.Left;
  for (std::size_t i = 0; i < visible.size(); ++i) {
    if (!visible[i]) continue;
    const double w = S(unit * weights[i]);
    frames[i] = geometry::Box2D::Init(x, y, w, RowHeight());
    x = x + w + 2.0;
  }
  return frames;
}

ItemGeometry::MemberLine ItemGeometry::LineOf(double width, double stripLeft) {
  MemberLine line;
  line.Left = stripLeft + 22.0 + 44.0;
  // At a stripLeft of 44 both branches give 66, so the margin has no jump there and does not
  // shrink further as the strip nears the panel's edge.
  line.RightMargin = (stripLeft > 44.0 || std::isnan(stripLeft)) ? stripLeft + 22.0 : 66.0;
  line.Width = width - line.Left - line.RightMargin;
  return line;
}

std::optional<double> ItemGeometry::MapPosition(const MemberLine& line, double s, double length) {
  if (!(length > 0.0)) return std::nullopt;
  return line.Left + s / length * line.Width;
}

double ItemGeometry::DirectionSign(const std::optional<double>& value) {
  return value ? numeric::Numeric::Sign(*value) : -1.0;
}

ItemGeometry::Label ItemGeometry::PointLabel(double x, double width) {
  return x < width / 2.0 ? Label{x + 22.0, 0} : Label{x - 22.0, 1};
}

std::optional<ItemGeometry::Label> ItemGeometry::SpanLabel(double u, double t, double width) {
  // This test and the choice of X below both come down to u + t against width, so they agree
  // whichever end comes first. With u = 100, t = 200 and width = 400 the side is 0 and the text
  // starts at 200 plus the half gap.
  const int side = width - t <= u ? 1 : 0;
  const double halfGap = S(SmallSpacing() * 0.5);
  const double lo = std::min(u, t) - halfGap;
  const double hi = std::max(u, t) + halfGap;
  const double room = std::max(width - hi, lo);
  if (room <= LabelRoom) return std::nullopt;
  return Label{lo < width - hi ? hi : lo, side};
}

double ItemGeometry::LabelWidth(const Label& label, const MemberLine& line, double width) {
  return label.Side == 1 ? label.X - line.Left : (width - line.RightMargin) - label.X;
}

}  // namespace ui::results
