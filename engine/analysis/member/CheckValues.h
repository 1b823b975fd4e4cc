// Small values the member analysis hands to the steel checks: the effective lengths of the
// buckling checks (EffectiveLengths), a slenderness ratio with its limit (RatioLimit), and a pair
// of optional yes/no values (OptionPair).
#pragma once

#include <optional>
#include <string_view>
#include <tuple>

#include "engine/records/Record.h"

namespace engine::analysis {

// The lengths the compression check uses, in metres: for flexural buckling about the section's
// x and y axes, and the third length passed with them (torsional buckling).
struct EffectiveLengths : records::Record<EffectiveLengths> {
  static constexpr std::string_view kRecordName = "EffectiveLengths";

  double Lcx = 0;
  double Lcy = 0;
  double Lcz = 0;

  static constexpr auto Fields() {
    using E = EffectiveLengths;
    return std::tuple{records::Field("Lcx", &E::Lcx), records::Field("Lcy", &E::Lcy), records::Field("Lcz", &E::Lcz)};
  }
};

// A width-to-thickness (or diameter-to-thickness) ratio of a section element with the limit it is
// compared with.
struct RatioLimit : records::Record<RatioLimit> {
  static constexpr std::string_view kRecordName = "RatioLimit";

  double Ratio = 0;
  double Limit = 0;

  // Ratio strictly above Limit; equal values, and a NaN on either side, do not exceed.
  [[nodiscard]] bool Exceeds() const { return Ratio > Limit; }

  static constexpr auto Fields() {
    using R = RatioLimit;
    return std::tuple{records::Field("Ratio", &R::Ratio), records::Field("Limit", &R::Limit),
                      records::Computed("Exceeds", &R::Exceeds)};
  }
};

// Two optional yes/no values.
struct OptionPair {
  std::optional<bool> First;
  std::optional<bool> Second;

  friend bool operator==(const OptionPair&, const OptionPair&) = default;
};

}  // namespace engine::analysis
