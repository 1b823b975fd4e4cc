// The nominal shear strength of a member (AISC 360 Chapter G) in the direction of its bending:
// web shear of I-shapes and channels with and without tension field action (G2), single angles
// and tees (G3), rectangular hollow sections and bars (G4), round hollow sections (G5) and the
// flanges of flanged shapes bent about their minor axis (G6); the code's Ω and φ of web shear,
// and the stiffener spacing up to which a web reaches full shear yielding. SI: N, m, Pa.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/records/CheckResults.h"

namespace engine::records {
struct SectionProperties;
}

namespace engine::checks {

enum class ShearCase : std::int32_t { G2 = 0, G3 = 1, G4 = 2, G5 = 3, G6 = 4 };

[[nodiscard]] std::string_view ToText(ShearCase shearCase);

// G2 for I-shapes, channels and lipped channels bent about the major axis, G6 about the minor;
// tees G3 (major) or G6 (minor); angles G3; rectangular hollow sections and bars G4; round
// hollow sections G5; nothing for round bars and general shapes.
[[nodiscard]] std::optional<ShearCase> ShearCaseOf(const records::SectionProperties& section);

struct ShearFactors {
  double Omega = 0;
  double Phi = 0;

  friend bool operator==(const ShearFactors&, const ShearFactors&) = default;
};

class ShearStrength {
 public:
  // The limit states of the section's case: for G2 Governing is the larger of the web shear
  // without (G2.1) and with (G2.2) tension field action; every other case sets Governing only.
  // `lv` is the distance from the largest to zero shear (G5), `a` the clear stiffener spacing
  // (G2; none = no stiffeners). Without a case or without Fy the limit states have no value; a
  // dimension a formula reads that is absent fails with MissingValueError.
  [[nodiscard]] static records::ShearResult Compute(const records::SectionProperties& section,
                                                    std::optional<double> lv, std::optional<double> a);
  // (1.50, 1.00) for a rolled-type I-shape in major-axis bending with h/tw <= 2.24 √(E/Fy) (G2.1(a));
  // (1.67, 0.90) otherwise, and without a section.
  [[nodiscard]] static ShearFactors ResistanceFactors(const records::SectionProperties* section);
  // Major-axis bending of an I-shape, channel or lipped channel.
  [[nodiscard]] static bool HasWebShear(const records::SectionProperties& section);
  // The spacing a = h √(5/(kv* - 5)) at which h/tw reaches 1.10 √(kv E/Fy), with kv* = Fy ((h/tw)/1.1)²/E.
  // Nothing without web shear or Fy, where 5/(kv* - 5) is negative, and where √(5/(kv* - 5)) > 3:
  // stiffeners farther apart than 3h do not raise kv.
  [[nodiscard]] static std::optional<double> FullYieldStiffenerSpacing(const records::SectionProperties& section);
  // kv of G2-5: 5.34 without stiffeners or with a/h > 3, else 5 + 5/(a/h)².
  [[nodiscard]] static double WebBucklingCoefficient(std::optional<double> a, double h);
  // Cv2 of G2-9 to G2-11.
  [[nodiscard]] static double Cv2(double kv, double e, double fy, double ratio);
};

}  // namespace engine::checks
