// Member strengths from the material and the section.
#include "engine/analysis/strengths/MemberValue.h"

#include <algorithm>
#include <vector>

#include "engine/analysis/strengths/OrientedBendingValues.h"
#include "engine/codes/materials/MaterialFamily.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/sections/ParametricShape.h"
#include "services/guard/Exceptions.h"

namespace engine::analysis {

namespace {

using records::BandedStrength;

// The bands of one product kind (with the bands for every kind), in list order: the first whose
// limit is at or above the thickness, else the last with InBand false; absent when none applies.
std::optional<BandedStrength> KindStrength(std::int32_t kind, std::span<const codes::StrengthBand> bands,
                                           double thickness) {
  // Remembers the latest band that applied but was too thin; it is still null after the loop when
  // no band was for this kind.
  const codes::StrengthBand* last = nullptr;
  for (const auto& band : bands) {
    if (band.ProductKind != kind && band.ProductKind != 0) continue;
    // The first hit wins, so the limits must ascend within a kind. With limits 0.016 and 0.040, a
    // thickness of 0.016 takes the first band, 0.020 the second, and 0.050 falls out of the loop
    // with the second band as last. Were the 0.040 band listed first, it would also catch 0.010.
    if (thickness <= band.MaxThickness.BaseValue()) return BandedStrength{band.BandStrength, true};
    last = &band;
  }
  if (last == nullptr) return std::nullopt;
  return BandedStrength{last->BandStrength, false};
}

// What the band lookups need from the shape, read once in Build and used for both the yield and
// the tensile bands. The defaults stand for a null shape.
struct Section {
  std::optional<double> Thickness;  // the largest plate thickness, metres
  std::int32_t ProductKind = 0;
};

Section Read(const codes::ParametricShape* shape) {
  Section section;
  if (shape == nullptr) return section;
  const std::vector<double> thicknesses = shape->PlateThicknesses();
  // The thickest plate governs: plates of 0.010 and 0.016 give 0.016. A shape without plates
  // leaves the thickness absent, and the test also keeps the end iterator from being dereferenced.
  if (!thicknesses.empty()) section.Thickness = *std::max_element(thicknesses.begin(), thicknesses.end());
  section.ProductKind = shape->ProductKind();
  return section;
}

std::optional<BandedStrength> FromBands(const codes::ParametricShape* shape, const Section& section,
                                        const codes::StrengthBandList& bands) {
  // With no shape, no thickness or no band list there is nothing to look up, and the strength
  // stays absent instead of failing.
  if (shape == nullptr || !section.Thickness || !bands) return std::nullopt;
  return MemberValue::BandStrength(section.ProductKind, *bands, *section.Thickness);
}

}  // namespace

std::optional<double> MemberValue::ShearFactor(const std::optional<std::string>& family) {
  // An absent family compares unequal to steel and so gets no factor.
  if (family == codes::MaterialFamily::Steel) return kShearYieldRatio;
  return std::nullopt;
}

std::optional<BandedStrength> MemberValue::BandStrength(std::int32_t productKind,
                                                        std::span<const codes::StrengthBand> bands, double thickness) {
  if (productKind != 0) return KindStrength(productKind, bands, thickness);
  // A section of no particular form may be any of them: each form's bands are read and the
  // smallest strength holds; it is in band only when every form's is.
  std::vector<std::int32_t> kinds;
  // Gathers the distinct kinds in the list. Kind 0 counts as one of them, and its pass reads just
  // the bands meant for every form.
  for (const auto& band : bands) {
    if (std::find(kinds.begin(), kinds.end(), band.ProductKind) == kinds.end()) kinds.push_back(band.ProductKind);
  }
  std::optional<BandedStrength> smallest;
  bool allInBand = true;
  for (const std::int32_t kind : kinds) {
    const std::optional<BandedStrength> strength = KindStrength(kind, bands, thickness);
    if (!strength) continue;
    // One form out of band clears the flag for the whole result, even if the smallest strength
    // came from another form. At 0.050, form 1 with 235 up to 0.040 and form 2 with 215 up to
    // 0.100 give 215 with InBand false.
    allInBand = allInBand && strength->InBand;
    if (!smallest || strength->Strength.BaseValue() < smallest->Strength.BaseValue()) smallest = strength;
  }
  if (smallest) smallest->InBand = allInBand;
  return smallest;
}

// The order of the steps matters: the shear yield strength is derived from the yield strength, and
// the compressive strength falls back on the tensile strength, so each source must be settled
// first.
records::MemberStrengths MemberValue::Build(const codes::ParametricShape* section,
                                            const codes::MaterialRecord* material, std::optional<int> angle,
                                            std::optional<double> length) {
  if (material == nullptr) throw services::NullReferenceError("member strengths need a material; none was given");
  const codes::MaterialRecord& m = *material;
  const Section read = Read(section);

  records::MemberStrengths value;
  if (m.YieldStrength) {
    // A stated strength has no thickness limit, hence it counts as in band for whatever section is
    // used.
    value.YieldStrength = BandedStrength{*m.YieldStrength, true};
  } else {
    value.YieldStrength = FromBands(section, read, m.YieldStrengthBands);
  }

  if (m.ShearYieldStrength) {
    value.ThirdStress = m.ShearYieldStrength;
  } else if (const auto factor = ShearFactor(m.Category); factor && value.YieldStrength) {
    const numeric::Quantity& fy = value.YieldStrength->Strength;
    // Scales the number in the yield strength's own unit: 50 becomes 28.85 in that unit. A yield
    // strength taken from beyond the last band is used too, and its flag is not carried over.
    value.ThirdStress = fy.WithValue(fy.Value() * *factor);
  }

  if (m.TensileStrength) {
    value.TensileStrength = BandedStrength{*m.TensileStrength, true};
  } else if (m.TensileStrengthRange) {
    // The lower end of the range is the cautious choice; the bands are not consulted once a range
    // is stated.
    value.TensileStrength = BandedStrength{m.TensileStrengthRange->Minimum, true};
  } else {
    value.TensileStrength = FromBands(section, read, m.TensileStrengthBands);
  }

  if (m.CompressiveStrength) {
    value.TensileStress = m.CompressiveStrength;
  } else if (value.TensileStrength) {
    value.TensileStress = value.TensileStrength->Strength;
  }
  value.ThirdStressFallback = m.ShearStrength;
  // Takes the shape itself and not the values read above, because the bending strengths depend on
  // the plate rectangles as turned by the angle.
  value.Stresses = OrientedBendingValues::Build(section, m, angle, length);
  return value;
}

}  // namespace engine::analysis
