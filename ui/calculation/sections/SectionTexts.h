// The key sets of the page sections' texts: each member stands for one entry of the application's
// text registry, keyed "<set>.<member>"; a key without an entry reads as the registry's empty text.
// Beside them, the literal symbols, subscripts and joiners of the cells, which are the program's
// own and not translated.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ui::calculation {

// The titles the page-section controller shows in its header.
enum class PageTitleKey : std::int32_t {
  Deflection = 0,
  Flexure = 2,
  FirstStressPart = 5,
  SecondStressPart = 6,
  NormalStress = 10,
  ShearStress = 11,
  Slope = 12,
  Shear = 13,
  LengthFormula = 15,
  Tension = 16,
  Compression = 17,
};

// The symbols of formula rows and cells.
enum class SymbolTextKey : std::int32_t {
  Moment = 0,
  Slope = 1,
  Deflection = 2,
  ShearStress = 3,
  NormalStress = 4,
};

// The captions every check page shares.
enum class CommonCaptionKey : std::int32_t {
  Ratio = 13,
  NotApplicable = 14,
  Unavailable = 15,
};

enum class DeflectionCaptionKey : std::int32_t { Limit = 0, Value = 1 };

enum class FlexureCaptionKey : std::int32_t {
  Strength = 0,
  Demand = 1,
  Yielding = 2,
  LateralTorsionalBuckling = 3,
  LocalBuckling = 4,
  FlangeLocalBuckling = 5,
  CompressionFlangeLocalBuckling = 6,
  WebLocalBuckling = 7,
  StemLocalBuckling = 8,
};

enum class ShearCaptionKey : std::int32_t {
  Strength = 0,
  Demand = 1,
  WithoutTensionField = 2,
  WithTensionField = 3,
};

// Shared by the tension page (0 to 3) and the compression page (4 to 8).
enum class AxialCaptionKey : std::int32_t {
  TensionStrength = 0,
  TensionYielding = 1,
  TensionRupture = 2,
  TensionDemand = 3,
  CompressionStrength = 4,
  CompressionDemand = 5,
  FlexuralBucklingX = 6,
  FlexuralBucklingY = 7,
  TorsionalBuckling = 8,
};

enum class StressCaptionKey : std::int32_t {
  FirstLimit = 0,
  FirstValue = 1,
  SecondLimit = 2,
  SecondValue = 3,
};

enum class StressCCaptionKey : std::int32_t { Value = 0, Limit = 1 };

[[nodiscard]] std::string ToString(PageTitleKey key);
[[nodiscard]] std::string ToString(SymbolTextKey key);
[[nodiscard]] std::string ToString(CommonCaptionKey key);
[[nodiscard]] std::string ToString(DeflectionCaptionKey key);
[[nodiscard]] std::string ToString(FlexureCaptionKey key);
[[nodiscard]] std::string ToString(ShearCaptionKey key);
[[nodiscard]] std::string ToString(AxialCaptionKey key);
[[nodiscard]] std::string ToString(StressCaptionKey key);
[[nodiscard]] std::string ToString(StressCCaptionKey key);

// The key's text in the current language, from the application's text registry.
[[nodiscard]] std::string SectionText(PageTitleKey key);
[[nodiscard]] std::string SectionText(SymbolTextKey key);
[[nodiscard]] std::string SectionText(CommonCaptionKey key);
[[nodiscard]] std::string SectionText(DeflectionCaptionKey key);
[[nodiscard]] std::string SectionText(FlexureCaptionKey key);
[[nodiscard]] std::string SectionText(ShearCaptionKey key);
[[nodiscard]] std::string SectionText(AxialCaptionKey key);
[[nodiscard]] std::string SectionText(StressCaptionKey key);
[[nodiscard]] std::string SectionText(StressCCaptionKey key);

// The literal parts of the cells' symbols: R_n over φ_x for a strength, R_r for a demand.
struct CellSymbols {
  static constexpr std::string_view kMoment = "M";
  static constexpr std::string_view kShear = "V";
  static constexpr std::string_view kAxial = "P";
  static constexpr std::string_view kLimitMark = "n";
  static constexpr std::string_view kValueMark = "r";
  static constexpr std::string_view kFactor = "\u03c6";
  static constexpr std::string_view kFlexureFactorMark = "b";
  static constexpr std::string_view kShearFactorMark = "v";
  static constexpr std::string_view kCompressionFactorMark = "c";
  static constexpr std::string_view kTensionYieldingFactorMark = "t";
  static constexpr std::string_view kTensionRuptureFactorMark = "t";
  // Joins two texts into one title: "first (second)".
  static constexpr std::string_view kTitleJoin = " (";
  static constexpr std::string_view kTitleClose = ")";
};

}  // namespace ui::calculation
