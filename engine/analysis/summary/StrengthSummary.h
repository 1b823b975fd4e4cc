// The allowable strengths (ASD) of one section at one length: the total uniform load of a simple
// span, the moment, shear, tension and compression, each absent where it does not apply.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/records/SectionProperties.h"

namespace engine::codes {
struct PropertySet;
}
namespace numeric {
class Quantity;
}

namespace engine::analysis {

// A material named by region, designation and grade.
struct MaterialChoice {
  std::string StandardKey;
  std::string Designation;
  std::optional<std::string> Grade;
};

// Every value in SI base units: stresses in Pa, forces in N, the moment in N m.
struct StrengthSummary {
  std::optional<double> YieldStrength;
  std::optional<double> TensileStrength;
  std::optional<double> UniformLoad;
  std::optional<double> Moment;
  std::optional<double> Shear;
  std::optional<double> Tension;
  std::optional<double> Compression;

  friend bool operator==(const StrengthSummary&, const StrengthSummary&) = default;

  // Cb of a simply supported span under a uniform load (12.5 / 11, to the double the checks use).
  static constexpr double kUniformLoadCb = 1.1366223908918407;
  static constexpr double kOmegaFlexure = 1.67;
  static constexpr double kOmegaTensionYield = 1.67;
  static constexpr double kOmegaTensionRupture = 2.0;
  static constexpr double kOmegaCompression = 1.67;
  // Ae / Ag of the tension rupture state.
  static constexpr double kRuptureAreaRatio = 0.75;

  // The summary of the catalogue section turned by `angle` degrees, over a member of `length`;
  // the section's family chooses its default material.
  [[nodiscard]] static StrengthSummary Compute(const std::shared_ptr<const codes::PropertySet>& shape, std::int32_t angle,
                                               const numeric::Quantity& length);
  // The section properties of the member (SI values): the given material, else the default of
  // the section's family. services::NullReferenceError for a null shape;
  // services::InvalidOperationError for a material choice the catalogue does not list.
  [[nodiscard]] static records::SectionProperties PrepareSection(const std::shared_ptr<const codes::PropertySet>& shape,
                                                                 std::int32_t angle,
                                                                 const std::optional<MaterialChoice>& material,
                                                                 double length);

  // W = min(8 Mn / (Ω L), 2 Vn / Ωv) over the terms present: Mn braced at Lp with Cb for a
  // uniform load, positive moments only.
  [[nodiscard]] static std::optional<double> UniformLoadOf(const records::SectionProperties& section, double length,
                                                           double omega);
  // Mn / Ω braced at Lp, moments of both signs; Cb absent (1.0) unless given.
  [[nodiscard]] static std::optional<double> MomentOf(const records::SectionProperties& section, double length,
                                                      std::optional<double> cb, double omega);
  [[nodiscard]] static std::optional<double> ShearOf(const records::SectionProperties& section, double omegaV);
  // min(Ty / Ωy, Tr / Ωr) with Ae / Ag = 0.75.
  [[nodiscard]] static std::optional<double> TensionOf(const records::SectionProperties& section, double omegaYield,
                                                       double omegaRupture);
  // Pn / Ω with the three effective lengths equal to the length.
  [[nodiscard]] static std::optional<double> CompressionOf(const records::SectionProperties& section, double length,
                                                           double omega);
};

}  // namespace engine::analysis
