// The limit states of flexure by name, and the one that governs a flexure result.
//
// The governing limit state is the one with the smallest value among those that apply (a limit
// state without value, or marked as not applying at the member's unbraced length, is no
// candidate). Of two equal values the one named is the one that the code's section of the
// flexure case lists first: the order below, kept here once for every reader.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "engine/checks/strengths/FlexureCase.h"

namespace engine::records {
struct FlexureResult;
}

namespace engine::checks {

enum class FlexureLimitState : std::int32_t {
  Yielding,
  LateralTorsionalBuckling,
  LocalBuckling,
  FlangeLocalBuckling,
  CompressionFlangeLocalBuckling,
  WebLocalBuckling,
  StemLocalBuckling,
  CompressionFlangeYielding,
  TensionFlangeYielding,
  LegLocalBuckling,
};

// "yielding", "lateral-torsional buckling", ...
[[nodiscard]] std::string_view ToText(FlexureLimitState state);

// The limit states of the case in the order its section of AISC 360 Chapter F lists them
// (F2: yielding, lateral-torsional buckling; F3: lateral-torsional buckling, compression flange
// local buckling; ...); without a case, every limit state in the record's order.
[[nodiscard]] std::span<const FlexureLimitState> CodeOrder(std::optional<FlexureCase> flexureCase);

// The governing limit state of the result under the case's order; absent when none has a value.
[[nodiscard]] std::optional<FlexureLimitState> GoverningLimitState(const records::FlexureResult& result,
                                                                   std::optional<FlexureCase> flexureCase);

}  // namespace engine::checks
