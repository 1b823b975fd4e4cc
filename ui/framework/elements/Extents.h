// ExtentTracker and ExtentRange: the small records in which screens keep the heights of regions.
#pragma once

#include "geometry/drawing/Box2D.h"

namespace ui::framework {

// A region and its height when it was set up, with the height the screen keeps current.
struct ExtentTracker {
  geometry::Box2D Box;
  double InitialHeight = 0.0;
  double CurrentHeight = 0.0;
  bool IsSet = false;

  // Stores the box and takes its height as both heights.
  void Init(const geometry::Box2D& box);
};

// A visible region with a content span that has a minimum.
struct ExtentRange {
  geometry::Box2D Box;
  double End = 0.0;
  // end - start raised to the minimum (a NaN span stays NaN).
  double Span = 0.0;
  bool BelowMinimum = false;

  void Init(const geometry::Box2D& box, double start, double end, double minimum);
  // The span was not below the minimum.
  [[nodiscard]] bool Fits() const { return !BelowMinimum; }
  // Span / max(End, 1) (NaN End gives NaN), limited to 0..1.
  [[nodiscard]] double Fraction() const;
  // (0, 0, box width, Span to the nearest whole number, halves to the even neighbour).
  [[nodiscard]] geometry::Box2D ContentBox() const;
};

}  // namespace ui::framework
