// Interpolation of colours, brushes, pens and fonts.
#include "geometry/drawing/Interpolation.h"

#include "numeric/Interpolation.h"

namespace geometry {

using Plain = numeric::Interpolation;

// Blends drawing values between two endpoints, handing the arithmetic to the colour, pen and
// scalar blends. A missing endpoint leaves no colour at all, whereas brushes, pens and fonts
// switch from one endpoint to the other.
std::optional<ColorRgba> Interpolation::LerpOptionalColor(const std::optional<ColorRgba>& first,
                                                          const std::optional<ColorRgba>& second, double t) {
  if (!first || !second) return std::nullopt;
  return ColorRgba::Blend(*first, *second, t);
}

std::shared_ptr<SolidBrush> Interpolation::LerpBrush(const std::shared_ptr<SolidBrush>& first,
                                                     const std::shared_ptr<SolidBrush>& second, double t) {
  // With only the second present, t = 0.25 gives null and t = 0.5 gives the second brush itself,
  // not a new one.
  if (!first || !second) return Plain::Step(first, second, t);
  return SolidBrush::Create(ColorRgba::Blend(first->Color(), second->Color(), t));
}

std::shared_ptr<Pen> Interpolation::LerpPen(const std::shared_ptr<Pen>& first, const std::shared_ptr<Pen>& second,
                                            double t) {
  if (!first || !second) return Plain::Step(first, second, t);
  return Pen::Lerp(*first, *second, t);
}

std::optional<FontSpec> Interpolation::LerpFont(const std::optional<FontSpec>& first,
                                                const std::optional<FontSpec>& second, double t) {
  if (!first || !second) return Plain::Step(first, second, t);
  // Sizes 10 and 20 at t = 0.25 give 12.5, but the family is the second's even at t = 0.
  return FontSpec(second->Family(), Plain::LerpScalar(first->Size(), second->Size(), t));
}

}  // namespace geometry
