// WideMarginSection and NarrowMarginSection: screen sections that stack their children in one
// centred column, keeping 132 (wide) or 44 (narrow) points of the width free; with a full-width
// separator both keep twice the small spacing (2 x 15) instead. The narrow section draws its
// separator only when it is full width.
#pragma once

#include "geometry/drawing/IDrawingTarget.h"
#include "ui/screens/base/ScreenSection.h"

namespace ui::results {

// The column of a margin section of width W: (left, width).
struct MarginColumn {
  double Left = 0.0;
  double Width = 0.0;
};

// The column for a section W wide keeping `reserve` points free (2 x the small spacing when full
// width): width = Snap(W - reserve), left = Snap((W - width) / 2).
[[nodiscard]] MarginColumn MarginColumnOf(double width, double reserve, bool fullWidth);

class WideMarginSection : public screens::ScreenSection {
 public:
  static constexpr double kReserve = 132.0;

  WideMarginSection() = default;
  void LayoutChildren() override;
};

class NarrowMarginSection : public screens::ScreenSection {
 public:
  static constexpr double kReserve = 44.0;

  NarrowMarginSection() = default;
  void LayoutChildren() override;
  // The separator only when full width.
  void DrawContent(geometry::IDrawingTarget& target) override;
};

}  // namespace ui::results
