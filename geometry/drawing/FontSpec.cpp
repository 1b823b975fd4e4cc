// FontSpec: a font of a drawn text.
#include "geometry/drawing/FontSpec.h"

#include <algorithm>
#include <cmath>

#include "geometry/drawing/GraphicsPlatform.h"
#include "geometry/drawing/IDrawingTarget.h"
#include "geometry/drawing/detail/HashMix.h"
#include "geometry/values/NumberRounding.h"
#include "numeric/DoubleVector.h"
#include "services/guard/DoubleText.h"

namespace geometry {

namespace {
// Capitals with an ascender and a descender: the height of one full line.
constexpr std::string_view kLineHeightSample = "Hgjy";
}  // namespace

// The scaling, rounding and fitting methods build their result here, which is what keeps each
// stored size at one decimal.
FontSpec::FontSpec(std::string family, double size, std::int32_t style, std::optional<std::string> face)
    : family_(std::move(family)), face_(std::move(face)), size_(RoundToDecimals(size, 1)), style_(style) {}

// Works from the stored, already rounded size, so repeated scaling loses precision: 1.2 scaled by
// 0.1 gives 0.1, and that scaled by 10 gives 1, not 1.2.
FontSpec FontSpec::Scaled(double factor) const { return FontSpec(family_, size_ * factor, style_, face_); }

FontSpec FontSpec::RoundedToHalfPoint() const {
  return FontSpec(family_, std::floor(2.0 * size_) / 2.0, style_, face_);
}

FontSpec FontSpec::WithFamily(std::string family) const { return FontSpec(std::move(family), size_, style_, face_); }

double FontSpec::LineHeight() const {
  return GraphicsPlatform::RequireCurrent()->MeasuringTarget()->MeasureText(kLineHeightSample, *this).Y();
}

FontSpec FontSpec::ShrinkToFit(std::string_view text, const numeric::DoubleVector& available) const {
  // Written as "not greater than zero" so that a NaN size also returns the font unchanged.
  if (text.empty() || !(available.X() > 0.0) || !(available.Y() > 0.0)) return *this;
  const numeric::DoubleVector measured = GraphicsPlatform::RequireCurrent()->MeasuringTarget()->MeasureText(text, *this);
  // Keeps zero and NaN out of the divisions in FitToBox.
  if (!(measured.X() > 0.0) || !(measured.Y() > 0.0)) return *this;
  return FitToBox(available, measured);
}

// The needed size must be positive, as it is the divisor. Size 11 with 100 by 30 available and 160
// by 40 needed scales by 0.625 to 6.875, is stored as 6.9 and ends at 6.5. A font that already
// fits still drops to a half point: 11.2 becomes 11.
FontSpec FontSpec::FitToBox(const numeric::DoubleVector& available, const numeric::DoubleVector& needed) const {
  const double scale = std::min(available.X() / needed.X(), available.Y() / needed.Y());
  return FontSpec(family_, std::min(scale, 1.0) * size_, style_, face_).RoundedToHalfPoint();
}

// Draws on the same four fields that equality compares. A value equality ignores must not enter
// here, or equal fonts could hash differently.
std::int32_t FontSpec::GetHashCode() const {
  std::uint32_t h = detail::kHashSeed;
  h = detail::HashMix(h, detail::HashOfText(family_));
  h = detail::HashMix(h, detail::HashOfDouble(size_));
  h = detail::HashMix(h, static_cast<std::uint32_t>(style_));
  h = detail::HashMix(h, face_ ? detail::HashOfText(*face_) : 0U);
  return static_cast<std::int32_t>(h);
}

std::string FontSpec::ToString() const {
  std::string text = "FontSpec(" + family_ + ", ";
  services::AppendDouble(text, size_);
  text += ", ";
  text += std::to_string(style_);
  text += ", ";
  text += face_ ? *face_ : std::string("-");
  text += ')';
  return text;
}

}  // namespace geometry
