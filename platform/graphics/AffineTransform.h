// The platform's affine transform: six numbers (a, b, c, d, tx, ty) that map a point (x, y) to
// (a·x + c·y + tx, b·x + d·y + ty).
//
// Points are rows multiplied from the left, as the platform writes them: `first.Then(second)`
// applies `first` and then `second`. A context's current transform maps user space to the
// context's base space (device pixels with y upwards for a bitmap context).
#pragma once

#include <optional>
#include <string>

#include "platform/kit/Rect.h"

namespace platform {

struct AffineTransform {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;

  [[nodiscard]] static AffineTransform Identity() { return {}; }
  [[nodiscard]] static AffineTransform Translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
  [[nodiscard]] static AffineTransform Scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  // Turns by the angle in radians from the x axis towards the y axis.
  [[nodiscard]] static AffineTransform Rotation(double angle);

  // This transform followed by `next`.
  [[nodiscard]] AffineTransform Then(const AffineTransform& next) const;
  // The inverse, or none when the transform is singular or not finite.
  [[nodiscard]] std::optional<AffineTransform> Inverted() const;
  [[nodiscard]] Point Apply(Point point) const;
  // The transform of a distance vector: the linear part only.
  [[nodiscard]] Point ApplyToVector(Point vector) const;

  [[nodiscard]] double Determinant() const { return a * d - b * c; }
  [[nodiscard]] bool IsIdentity() const { return *this == AffineTransform{}; }
  // True when every entry is finite and the linear part is invertible.
  [[nodiscard]] bool IsInvertible() const;
  // "(a, b, c, d, tx, ty)" with the shortest round-trip text of each number.
  [[nodiscard]] std::string ToString() const;

  friend bool operator==(const AffineTransform&, const AffineTransform&) = default;
};

}  // namespace platform
