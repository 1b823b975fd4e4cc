// Interpolation of colours, brushes, pens and fonts.
#include "geometry/drawing/Interpolation.h"

namespace geometry {

ColorRgba Interpolation::LerpColor(const ColorRgba& first, const ColorRgba& second, double t) {
  return ColorRgba::Blend(first, t, second);
}

std::optional<ColorRgba> Interpolation::LerpOptionalColor(const std::optional<ColorRgba>& first,
                                                          const std::optional<ColorRgba>& second, double t) {
  if (!first || !second) return std::nullopt;
  return LerpColor(*first, *second, t);
}

std::shared_ptr<SolidBrush> Interpolation::LerpBrush(const std::shared_ptr<SolidBrush>& first,
                                                     const std::shared_ptr<SolidBrush>& second, double t) {
  if (!first || !second) return Step(first, second, t);
  return SolidBrush::Create(LerpColor(first->Color(), second->Color(), t));
}

std::shared_ptr<Pen> Interpolation::LerpPen(const std::shared_ptr<Pen>& first, const std::shared_ptr<Pen>& second,
                                            double t) {
  if (!first || !second) return Step(first, second, t);
  return Pen::Lerp(*first, *second, t);
}

std::optional<FontSpec> Interpolation::LerpFont(const std::optional<FontSpec>& first,
                                                const std::optional<FontSpec>& second, double t) {
  if (!first || !second) return Step(first, second, t);
  return FontSpec(second->Family(), first->Size() + (second->Size() - first->Size()) * t);
}

}  // namespace geometry
