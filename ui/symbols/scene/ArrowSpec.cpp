// ArrowSpec and ArrowShape.
#include "ui/symbols/scene/ArrowSpec.h"

#include <numbers>

namespace ui::symbols {

using numeric::DoubleVector;

std::shared_ptr<ArrowShape> ArrowShape::Lerp(const ArrowShape& a, const ArrowShape& b, double t) {
  // From 2 to 6, t = 0.25 gives 3 and t = 1.5 gives 8, as t is not clamped.
  const auto mix = [t](double from, double to) { return from + (to - from) * t; };
  return std::make_shared<ArrowShape>(mix(a.StretchX, b.StretchX), mix(a.StretchY, b.StretchY),
                                      mix(a.PressDirection, b.PressDirection), mix(a.PressAmount, b.PressAmount),
                                      mix(a.LengthFactor, b.LengthFactor));
}

// The initialiser for Angle overrides the 0 given in the class, so a new record stands upright.
ArrowSpec::ArrowSpec()
    : Start(DoubleVector::Zero2()),
      End(DoubleVector::Zero2()),
      OutlineStart(DoubleVector::Zero2()),
      OutlineEnd(DoubleVector::Zero2()),
      Shape(std::make_shared<ArrowShape>()),
      Angle(std::numbers::pi / 2.0) {}

// Scale, values, weights, angle and extent factor are plain members, so they are independent in
// the copy at once.
std::shared_ptr<ArrowSpec> ArrowSpec::Copy() const { return std::make_shared<ArrowSpec>(*this); }

std::shared_ptr<ArrowSpec> ArrowSpec::DeepCopy() const {
  // The copy shares the vectors and the shape at first, and each is then replaced below. A new
  // member that refers to shared data needs its own line here, or the two records stay linked
  // through it.
  auto copy = std::make_shared<ArrowSpec>(*this);
  // A missing vector or shape stays missing.
  copy->Start = Start.IsAbsent() ? Start : Start.Clone();
  copy->End = End.IsAbsent() ? End : End.Clone();
  copy->OutlineStart = OutlineStart.IsAbsent() ? OutlineStart : OutlineStart.Clone();
  copy->OutlineEnd = OutlineEnd.IsAbsent() ? OutlineEnd : OutlineEnd.Clone();
  copy->Shape = Shape ? std::make_shared<ArrowShape>(*Shape) : nullptr;
  return copy;
}

}  // namespace ui::symbols
