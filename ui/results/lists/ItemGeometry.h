// The arithmetic of a list panel (ItemPanel): where the cells of its value strip go, how a position
// along the member maps onto the header band's member line, which way a value turns its symbol and
// where the header label sits. Pure functions of the panel's width and flags, every length snapped
// with ui::framework::LayoutMetrics::Snap, so the panel and its tests share one source.
//
// A panel W points wide: margin = 4 (compact) or 2 x S(44/3); gap = S(44/3); the column is
// S(min((W - gap - margin) / 2, 264)) (NaN stays NaN) and the strip two columns and the gap wide,
// centred: StripLeft = S((W - strip) / 2). The header's member line runs from StripLeft + 66 to
// W - rightMargin, rightMargin being StripLeft + 22 when StripLeft > 44 (or NaN), else 66.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "geometry/drawing/Box2D.h"

namespace ui::results {

struct ItemGeometry {
  // The header band's height, and the side of the symbol box and of the menu button.
  static constexpr double HeaderHeight = 44.0;
  // The room a distributed load's label needs beside its symbol.
  static constexpr double LabelRoom = 132.0;

  // S(30.8): the height of a value row.
  [[nodiscard]] static double RowHeight();
  // S(44/3): the small spacing.
  [[nodiscard]] static double SmallSpacing();

  struct Strip {
    double Margin = 0.0;
    double Gap = 0.0;
    double ColumnWidth = 0.0;
    double Width = 0.0;
    double Left = 0.0;
  };
  // The strip of a panel (or list) W wide.
  [[nodiscard]] static Strip StripOf(double width, bool compact);

  // The frames of the value strip's cells: cell i (when visible[i]) gets a share of the strip by
  // weights[i], in one line with 2-point gaps, at y = S(S(44/3) / 3) + top and the row height;
  // hidden cells get none (absent). No cell is placed when no cell is visible or the visible
  // weights add up to 0 or less (or NaN). weights must be at least as long as visible.
  [[nodiscard]] static std::vector<std::optional<geometry::Box2D>> PlaceCells(const Strip& strip,
                                                                              const std::vector<bool>& visible,
                                                                              std::span<const double> weights,
                                                                              double top);

  struct MemberLine {
    double Left = 0.0;
    double Width = 0.0;
    double RightMargin = 0.0;
  };
  [[nodiscard]] static MemberLine LineOf(double width, double stripLeft);
  // x of the SI position s on the line of a member L long; absent when L is not above 0 (no length
  // yet, or a zero length), so nothing is drawn instead of a division by zero.
  [[nodiscard]] static std::optional<double> MapPosition(const MemberLine& line, double s, double length);

  // The direction sign of a value: -1 without one, else +1 or -1 by its sign (-0.0 and NaN give -1).
  [[nodiscard]] static double DirectionSign(const std::optional<double>& value);

  // The label of a symbol at x: its x and side (0: the text starts at x, 1: it ends there).
  struct Label {
    double X = 0.0;
    int Side = 0;
  };
  // A point symbol at x: side 1 when x >= W / 2; the label 22 to the right (x < W / 2), else 22 to
  // the left.
  [[nodiscard]] static Label PointLabel(double x, double width);
  // A distributed load between u and t: side 1 when W - t <= u; the label at the wider free side
  // (hi when lo < W - hi, else lo) with lo/hi its ends widened by S(S(44/3) / 2); absent when the
  // wider side has LabelRoom or less.
  [[nodiscard]] static std::optional<Label> SpanLabel(double u, double t, double width);
  // The width a label may take: x - line left on side 1, else (W - right margin) - x.
  [[nodiscard]] static double LabelWidth(const Label& label, const MemberLine& line, double width);
};

}  // namespace ui::results
