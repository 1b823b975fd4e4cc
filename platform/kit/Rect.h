// The stand-in's plane values in points: a point, a size, a rectangle and the insets of an edge.
//
// Platform values, in the platform's order: a rectangle is origin and size (not the system's
// two-corner box), insets are top, left, bottom, right.
#pragma once

#include <string>

namespace platform {

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  double width = 0;
  double height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  [[nodiscard]] Point Origin() const { return {x, y}; }
  [[nodiscard]] Size Extent() const { return {width, height}; }
  [[nodiscard]] double MaxX() const { return x + width; }
  [[nodiscard]] double MaxY() const { return y + height; }
  // "(x, y, width, height)" with the shortest round-trip text of each number.
  [[nodiscard]] std::string ToString() const;
  friend bool operator==(const Rect&, const Rect&) = default;
};

struct Insets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
  friend bool operator==(const Insets&, const Insets&) = default;
};

}  // namespace platform
