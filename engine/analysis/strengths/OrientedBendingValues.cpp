// Oriented bending strengths and the volume factor.
#include "engine/analysis/strengths/OrientedBendingValues.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/codes/materials/MaterialFamily.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/materials/SizeTable.h"
#include "engine/codes/sections/ParametricShape.h"
#include "numeric/Quantity.h"
#include "numeric/Rotation.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Guard.h"

namespace engine::analysis {

namespace {

using records::BandedStrength;

// The reference dimensions of the volume factor, made from their foot and inch values so they
// are exact to the units' defining factors.
struct ReferenceLengths {
  double Length;  // 21 ft
  double Depth;   // 12 in
  double Width;   // 5.125 in
};

const ReferenceLengths& References() {
  static const ReferenceLengths references{
      numeric::Quantity::Create(numeric::UnitDefinitions::Foot(), 21.0).BaseValue(),
      numeric::Quantity::Create(numeric::UnitDefinitions::Inch(), 12.0).BaseValue(),
      numeric::Quantity::Create(numeric::UnitDefinitions::Inch(), 5.125).BaseValue()};
  return references;
}

// Callers return absent strengths right after this report, so the calculation can go on without
// them.
void ReportUnsupportedAngle(int angle) {
  services::Guard::Fail(services::Guard::Soft(),
                        "a section turned by " + std::to_string(angle) +
                            " degrees has no oriented bending strengths: only 0, 90, 180 and 270 orient it");
}

// Expects an angle already normalized: a raw 450 or -90 would answer false.
bool IsQuarterTurn(int angle) { return angle == 0 || angle == 90 || angle == 180 || angle == 270; }

std::optional<BandedStrength> Stated(const std::optional<numeric::Quantity>& value) {
  if (!value) return std::nullopt;
  return BandedStrength{*value, true};
}

// A lasting empty entry, so that Faces can point at "no strength" without a null pointer.
const std::optional<BandedStrength> kAbsent;

// Which of the three strengths carries each moment at a quarter turn (0, 90, 180 or 270).
struct Faces {
  const std::optional<BandedStrength>* Positive;
  const std::optional<BandedStrength>* Negative;
};

// The result points into the arguments, so they must be named objects that outlive it; a temporary
// passed here would leave a dangling pointer.
Faces Choose(const std::optional<BandedStrength>& positiveFace, const std::optional<BandedStrength>& negativeFace,
             const std::optional<BandedStrength>& minorAxis, int turned) {
  switch (turned) {
    case 90:
    case 270:
      // On its side the section bends about the minor axis, which has one strength and no separate
      // negative one. Without a minor-axis strength the positive face's value stands in.
      return {minorAxis ? &minorAxis : &positiveFace, &kAbsent};
    case 180:
      // Upside down, the faces trade places: 24 positive and 16 negative become 16 and 24. Without
      // a negative strength the positive one stays where it is and the negative is absent.
      if (negativeFace) return {&negativeFace, &positiveFace};
      return {&positiveFace, &kAbsent};
    // Meant for 0, but other angles would land here too, which is why callers test IsQuarterTurn
    // first.
    default:
      return {&positiveFace, &negativeFace};
  }
}

// The entry's value times the factor, rounded to three significant digits as the user sees it.
std::optional<BandedStrength> Reduced(const std::optional<BandedStrength>& entry, double factor) {
  if (!entry) return std::nullopt;
  // The rounding also applies at a factor of 1, so the result can differ slightly from the source
  // strength. With the value in its display unit, 2400 times 0.9137 is 2192.88 and becomes 2190.
  return BandedStrength{entry->Strength.WithValue(entry->Strength.Value() * factor).RoundedInDisplayUnit(),
                        entry->InBand};
}

}  // namespace

std::pair<double, double> OrientedBendingValues::RotatePair(int angle, double first, double second) {
  const int turned = numeric::Rotation::NormalizeDegrees(angle);
  // A width and height of 0.2 and 0.4 become 0.4 and 0.2 at 90 or 270. Other angles, unsupported
  // ones included, leave the pair as it is.
  if (turned == 90 || turned == 270) return {second, first};
  return {first, second};
}

// Applies neither the volume factor nor the rounding that Build adds. The pair holds copies, so
// the pointers inside Faces do not leave this function.
OrientedPair OrientedBendingValues::Orient(const std::optional<BandedStrength>& positiveFace,
                                           const std::optional<BandedStrength>& negativeFace,
                                           const std::optional<BandedStrength>& minorAxis, int angle) {
  const int turned = numeric::Rotation::NormalizeDegrees(angle);
  if (!IsQuarterTurn(turned)) {
    ReportUnsupportedAngle(angle);
    return {};
  }
  const Faces faces = Choose(positiveFace, negativeFace, minorAxis, turned);
  return {*faces.Positive, *faces.Negative};
}

// The rectangles must already be turned, as Build does, since Height is taken as the depth in
// bending.
std::optional<double> OrientedBendingValues::VolumeFactor(const codes::MaterialRecord& material,
                                                          std::optional<double> length, int angle,
                                                          std::span<const codes::PlateRectangle> parts) {
  const int turned = numeric::Rotation::NormalizeDegrees(angle);
  // The test for empty parts also protects the front() calls below. On its side a section has no
  // volume factor, which Build reads as 1.
  if (material.Category != codes::MaterialFamily::GluedLaminatedTimber || parts.empty() ||
      (turned != 0 && turned != 180)) {
    return std::nullopt;
  }
  // A larger x means a smaller exponent, 0.05 against 0.1, and so a milder reduction for size.
  const double x = material.ExtraText2 == kSouthernPine ? 20.0 : 10.0;
  double depth = parts.front().Height;
  double width = parts.front().Width;
  for (const auto& part : parts) {
    // Depth and width are maximised separately and may come from different rectangles.
    depth = std::max(depth, part.Height);
    width = std::max(width, part.Width);
  }
  const ReferenceLengths& reference = References();
  // Without a length the term is neutral and depth and width alone decide.
  const double lengthTerm = length ? std::pow(reference.Length / *length, 1.0 / x) : 1.0;
  const double depthTerm = std::pow(reference.Depth / depth, 1.0 / x);
  const double widthTerm = std::pow(reference.Width / width, 1.0 / x);
  const double product = lengthTerm * depthTerm * widthTerm;
  // The factor may reduce but not raise a strength. With x of 10, 42 ft long, 24 in deep and 5.125
  // in wide gives 0.933 x 0.933 x 1, about 0.871; half the reference length and depth would give
  // about 1.149 and is held at 1.
  return product > 1.0 ? 1.0 : product;
}

std::optional<BandedStrength> OrientedBendingValues::SizeTableValue(std::span<const codes::PlateRectangle> parts,
                                                                    const codes::SizeTable* table) {
  if (table == nullptr || table->Empty()) return std::nullopt;
  std::optional<BandedStrength> smallest;
  for (const auto& part : parts) {
    BandedStrength value = table->Lookup(part.Width, part.Height);
    if (!value.InBand) {
      BandedStrength turned = table->Lookup(part.Height, part.Width);
      // Outside the table, the rectangle is also looked up with its sides exchanged and the lower
      // strength is kept. Just the strength is taken over, so the entry remains marked as out of
      // band.
      if (turned.Strength.BaseValue() <= value.Strength.BaseValue()) value.Strength = std::move(turned.Strength);
    }
    // The weakest rectangle governs. On a tie the later one replaces the earlier, together with
    // its InBand flag.
    if (!smallest || !(smallest->Strength.BaseValue() < value.Strength.BaseValue())) smallest = std::move(value);
  }
  return smallest;
}

records::StressValues OrientedBendingValues::Build(const codes::ParametricShape* section,
                                                   const codes::MaterialRecord& material, std::optional<int> angle,
                                                   std::optional<double> length) {
  const int turned = numeric::Rotation::NormalizeDegrees(angle.value_or(0));

  std::vector<codes::PlateRectangle> parts;
  if (section != nullptr) {
    parts = section->PlateRectangles();
    for (auto& part : parts) {
      const auto [width, height] = RotatePair(turned, part.Width, part.Height);
      // Turns the local copy to the sides as placed, so that the size table and the volume factor
      // both see the width and depth of the section in use.
      part = {width, height};
    }
  }

  records::StressValues values;
  // A stated strength takes precedence over the size table. Without a section there are no
  // rectangles, and the table then gives nothing.
  values.SourceStressA = material.ExtraQuantity3 ? Stated(material.ExtraQuantity3)
                                                 : SizeTableValue(parts, material.ExtraItems.Table().get());
  values.SourceStressB = Stated(material.ExtraQuantity4);
  values.SourceStressC = Stated(material.ExtraQuantity5);

  if (!IsQuarterTurn(turned)) {
    // Dereferencing is sound here, because an absent angle was read as 0 and cannot reach this
    // branch. The source strengths set above are still returned; FirstStress and SecondStress stay
    // absent.
    ReportUnsupportedAngle(*angle);
    return values;
  }
  // These pointers refer to the source fields of values, which must stay unchanged until both
  // results are written.
  const Faces faces = Choose(values.SourceStressA, values.SourceStressB, values.SourceStressC, turned);
  const double factor = VolumeFactor(material, length, turned, parts).value_or(1.0);
  values.FirstStress = Reduced(*faces.Positive, factor);
  values.SecondStress = Reduced(*faces.Negative, factor);
  return values;
}

}  // namespace engine::analysis
