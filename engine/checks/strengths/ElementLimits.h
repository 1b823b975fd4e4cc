// Width-to-thickness limits of plate elements in flexure (AISC 360 Table B4.1b) over a plain
// input record: built-up I flanges, angle legs, tee stems, hollow-section and box flanges.
//
// The member checks classify their elements from the section record; these functions serve
// callers that hold loose plate dimensions instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/checks/strengths/SectionKinds.h"
#include "engine/records/Record.h"

namespace engine::checks {

// The inputs of one plate element. The limits read E, Fy, B, Depth, T, H, Tw, Sxc and Sxt; the
// other fields are carried and compared only.
struct ElementInput : records::Record<ElementInput> {
  static constexpr std::string_view kRecordName = "ElementInput";

  std::optional<std::string> Kind;
  std::uint8_t Flag = 0;
  double E = 0;
  double Fy = 0;
  std::optional<double> B;
  std::optional<double> Depth;
  std::optional<double> Dimension3;
  std::optional<double> T;
  std::optional<double> Dimension5;
  std::optional<double> H;
  std::optional<double> Dimension7;
  std::optional<double> Dimension8;
  std::optional<double> Tw;
  std::optional<double> Sxc;
  std::optional<double> Sxt;
  std::optional<double> Dimension12;
  std::optional<double> Dimension13;

  static constexpr auto Fields() {
    using I = ElementInput;
    return std::tuple{records::Field("Kind", &I::Kind),         records::Field("Flag", &I::Flag),
                      records::Field("E", &I::E),               records::Field("Fy", &I::Fy),
                      records::Field("B", &I::B),               records::Field("Depth", &I::Depth),
                      records::Field("Dimension3", &I::Dimension3), records::Field("T", &I::T),
                      records::Field("Dimension5", &I::Dimension5), records::Field("H", &I::H),
                      records::Field("Dimension7", &I::Dimension7), records::Field("Dimension8", &I::Dimension8),
                      records::Field("Tw", &I::Tw),             records::Field("Sxc", &I::Sxc),
                      records::Field("Sxt", &I::Sxt),           records::Field("Dimension12", &I::Dimension12),
                      records::Field("Dimension13", &I::Dimension13)};
  }
};

// Each function reads only the fields it names and fails with MissingValueError when one of
// them is absent. r = √(E/Fy).
class ElementLimits {
 public:
  // B/T against 0.38 r and 0.95 √(kc E/FL) (case 11).
  [[nodiscard]] static ElementSlenderness BuiltUpFlange(const ElementInput& input);
  // B/T against 0.54 r and 0.91 r (case 12).
  [[nodiscard]] static ElementSlenderness AngleLeg(const ElementInput& input);
  // Depth/T against 0.84 r and 1.52 r (case 14).
  [[nodiscard]] static ElementSlenderness TeeStem(const ElementInput& input);
  // B/T against 1.12 r and 1.40 r (case 17).
  [[nodiscard]] static ElementSlenderness HssFlange(const ElementInput& input);
  // B/T against 1.12 r and 1.49 r (case 21).
  [[nodiscard]] static ElementSlenderness BoxFlange(const ElementInput& input);

  // kc = 4/√(h/tw), held between 0.35 and 0.76.
  [[nodiscard]] static double Kc(double h, double tw);
  // FL: 0.7 Fy when Sxt/Sxc >= 0.7, else max(Fy Sxt/Sxc, 0.5 Fy); a NaN product stays NaN.
  [[nodiscard]] static double FlangeStress(const ElementInput& input);
};

}  // namespace engine::checks
