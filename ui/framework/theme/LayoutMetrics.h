// LayoutMetrics: the one rounding of the framework's layout sizes.
//
// Sizes derived from the 44-point row (a third of it, half of that, 1.2 and 1.5 rows) are taken
// to whole points with ties to even, so 7.5 gives 8 and 8.5 gives 8. Every metric of the theme
// and every framework constant written "44 / 3 taken to the nearest integer" goes through Snap.
#pragma once

namespace ui::framework {

struct LayoutMetrics {
  // The nearest whole number of points, ties to even: 44 / 3 gives 15, 7.5 gives 8, 8.5 gives 8,
  // 2.5 gives 2, 52.8 gives 53. NaN and infinities come back unchanged.
  [[nodiscard]] static double Snap(double points);
};

}  // namespace ui::framework
