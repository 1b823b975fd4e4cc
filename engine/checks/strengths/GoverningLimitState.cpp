/*
 * Finds which flexural limit state gives the smallest strength in a result, and supplies the names
 * and the listing order used for that choice. Each flexure case maps to a fixed array of limit
 * states, and a separate lookup maps a limit state to its slot in the result. The search walks the
 * case's array first and then the limit states that array leaves out, so the order settles ties
 * but never hides a smaller value. The arrays are constants with static storage, which keeps the
 * spans handed to callers valid for the whole run.
 */
#include "engine/checks/strengths/GoverningLimitState.h"

#include <array>

#include "engine/records/CheckResults.h"

namespace engine::checks {

namespace {

using S = FlexureLimitState;

// Must hold every enumerator: the second pass of GoverningLimitState runs over this array, so a
// limit state left out here and in the case's own array could never govern.
constexpr std::array kAll{S::Yielding,
                          S::LateralTorsionalBuckling,
                          S::LocalBuckling,
                          S::FlangeLocalBuckling,
                          S::CompressionFlangeLocalBuckling,
                          S::WebLocalBuckling,
                          S::StemLocalBuckling,
                          S::CompressionFlangeYielding,
                          S::TensionFlangeYielding,
                          S::LegLocalBuckling};
// The numbered subsections of each section (F2.1, F2.2, ...).
constexpr std::array kF2{S::Yielding, S::LateralTorsionalBuckling};
// Yielding is not listed for F3, yet a Yielding value in the result still competes through the
// second pass.
constexpr std::array kF3{S::LateralTorsionalBuckling, S::CompressionFlangeLocalBuckling};
constexpr std::array kF4F5{S::CompressionFlangeYielding, S::LateralTorsionalBuckling, S::CompressionFlangeLocalBuckling,
                           S::TensionFlangeYielding};
constexpr std::array kF6{S::Yielding, S::FlangeLocalBuckling};
constexpr std::array kF7{S::Yielding, S::FlangeLocalBuckling, S::WebLocalBuckling, S::LateralTorsionalBuckling};
constexpr std::array kF8{S::Yielding, S::LocalBuckling};
constexpr std::array kF9{S::Yielding, S::LateralTorsionalBuckling, S::CompressionFlangeLocalBuckling,
                         S::StemLocalBuckling};
constexpr std::array kF10{S::Yielding, S::LateralTorsionalBuckling, S::LegLocalBuckling};
constexpr std::array kF11{S::Yielding, S::LateralTorsionalBuckling};
constexpr std::array kF12{S::Yielding, S::LateralTorsionalBuckling, S::LocalBuckling};

// Ties each enumerator to its field of the result. The reference points into r, so it must not
// outlive the result it was taken from.
const records::SharedCheckResult& SlotOf(const records::FlexureResult& r, FlexureLimitState state) {
  switch (state) {
    case S::Yielding: return r.Yielding;
    case S::LateralTorsionalBuckling: return r.LateralTorsionalBuckling;
    case S::LocalBuckling: return r.LocalBuckling;
    case S::FlangeLocalBuckling: return r.FlangeLocalBuckling;
    case S::CompressionFlangeLocalBuckling: return r.CompressionFlangeLocalBuckling;
    case S::WebLocalBuckling: return r.WebLocalBuckling;
    case S::StemLocalBuckling: return r.StemLocalBuckling;
    case S::CompressionFlangeYielding: return r.CompressionFlangeYielding;
    case S::TensionFlangeYielding: return r.TensionFlangeYielding;
    case S::LegLocalBuckling: return r.LegLocalBuckling;
  }
  return r.Yielding;
}

}  // namespace

std::string_view ToText(FlexureLimitState state) {
  switch (state) {
    case S::Yielding: return "yielding";
    case S::LateralTorsionalBuckling: return "lateral-torsional buckling";
    case S::LocalBuckling: return "local buckling";
    case S::FlangeLocalBuckling: return "flange local buckling";
    case S::CompressionFlangeLocalBuckling: return "compression flange local buckling";
    case S::WebLocalBuckling: return "web local buckling";
    case S::StemLocalBuckling: return "stem local buckling";
    case S::CompressionFlangeYielding: return "compression flange yielding";
    case S::TensionFlangeYielding: return "tension flange yielding";
    case S::LegLocalBuckling: return "leg local buckling";
  }
  return "?";
}

std::span<const FlexureLimitState> CodeOrder(std::optional<FlexureCase> flexureCase) {
  if (!flexureCase) return kAll;
  switch (*flexureCase) {
    case FlexureCase::F2: return kF2;
    case FlexureCase::F3: return kF3;
    case FlexureCase::F4:
    case FlexureCase::F5: return kF4F5;
    case FlexureCase::F6: return kF6;
    case FlexureCase::F7: return kF7;
    case FlexureCase::F8: return kF8;
    case FlexureCase::F9: return kF9;
    case FlexureCase::F10: return kF10;
    case FlexureCase::F11: return kF11;
    case FlexureCase::F12: return kF12;
  }
  return kAll;
}

// Keeps a running minimum over two passes. For F3 with lateral-torsional buckling at 250,
// compression flange local buckling at 250 and yielding at 240, the first pass settles on
// lateral-torsional buckling and the second replaces it with yielding; were yielding 250 as well,
// lateral-torsional buckling would stay.
std::optional<FlexureLimitState> GoverningLimitState(const records::FlexureResult& result,
                                                     std::optional<FlexureCase> flexureCase) {
  std::optional<FlexureLimitState> governing;
  // Has meaning only once governing is set; the test on governing below keeps this starting zero
  // from being compared with a strength.
  double least = 0;
  const auto consider = [&](FlexureLimitState state) {
    const records::SharedCheckResult& slot = SlotOf(result, state);
    // An empty slot, a result without value and one marked not applicable are all passed over,
    // which is why the function can end with nothing.
    if (!slot || !slot->Value || slot->NotApplicable) return;
    // Strictly smaller: an equal value later in the order leaves the earlier one named.
    if (!governing || *slot->Value < least) {
      governing = state;
      least = *slot->Value;
    }
  };
  const std::span<const FlexureLimitState> order = CodeOrder(flexureCase);
  for (const FlexureLimitState state : order) consider(state);
  // A limit state the case's section does not list still governs when it is smaller.
  for (const FlexureLimitState state : kAll) {
    bool listed = false;
    // Skipping the states already considered leaves each to be looked at once. Without a case the
    // order is the full array, so this pass adds nothing.
    for (const FlexureLimitState s : order) listed = listed || s == state;
    if (!listed) consider(state);
  }
  return governing;
}

}  // namespace engine::checks
