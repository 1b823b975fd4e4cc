// ArrowSpec: the geometry and values from which a symbol view draws its load arrow, its arrow
// band or its support, and ArrowShape, the five numbers the symbol editor fills while a symbol is
// pressed and dragged.
//
// A view holds the arrow record its element gives and a working copy made with Copy, which shares
// the vectors and the shape with the original: a coordinate changed through either is seen by
// both, while a vector or shape replaced in one is not. DeepCopy makes a copy that shares nothing.
#pragma once

#include <memory>
#include <optional>

#include "numeric/DoubleVector.h"

namespace ui::symbols {

class ArrowShape {
 public:
  // All five numbers 0.
  ArrowShape() = default;
  ArrowShape(double stretchX, double stretchY, double pressDirection, double pressAmount, double lengthFactor)
      : StretchX(stretchX),
        StretchY(stretchY),
        PressDirection(pressDirection),
        PressAmount(pressAmount),
        LengthFactor(lengthFactor) {}

  double StretchX = 0.0;
  double StretchY = 0.0;
  // The side on which the symbol is pressed.
  double PressDirection = 0.0;
  // How far it is pressed.
  double PressAmount = 0.0;
  // The factor on the arrow length.
  double LengthFactor = 0.0;

  // A new shape whose every number is a + (b - a) t; t outside 0..1 extrapolates.
  [[nodiscard]] static std::shared_ptr<ArrowShape> Lerp(const ArrowShape& a, const ArrowShape& b, double t);

  friend bool operator==(const ArrowShape&, const ArrowShape&) = default;
};

class ArrowSpec {
 public:
  // A vertical arrow (angle pi / 2) at scale 1 with every point a new zero vector at the origin, a
  // new shape, values and weights 0 and no extent factor.
  ArrowSpec();

  // The arrow's start and end points; a single arrow's foot is Start.
  numeric::DoubleVector Start;
  numeric::DoubleVector End;
  // The outline points: the tail ends of the arrows of a band.
  numeric::DoubleVector OutlineStart;
  numeric::DoubleVector OutlineEnd;
  std::shared_ptr<ArrowShape> Shape;
  // When present, the views widen or narrow a band by it horizontally instead of by Scale.
  std::optional<double> ExtentFactor;
  // The size factor of the symbol.
  double Scale = 1.0;
  // The signed values at both ends; their signs give the arrow directions.
  double StartValue = 0.0;
  double EndValue = 0.0;
  // The magnitudes at both ends.
  double StartWeight = 0.0;
  double EndWeight = 0.0;
  // Radians.
  double Angle = 0.0;

  // A shallow copy: the copy shares the four vectors and the shape with this record.
  [[nodiscard]] std::shared_ptr<ArrowSpec> Copy() const;
  // An independent copy: new vectors and a new shape with the same values.
  [[nodiscard]] std::shared_ptr<ArrowSpec> DeepCopy() const;
};

}  // namespace ui::symbols
