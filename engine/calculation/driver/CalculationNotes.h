// The notes of a calculation: what the engine assumed or left out, each with a code that a report
// or a program can sort by and a text a reader understands.
#pragma once

#include <string>
#include <string_view>

namespace engine::calculation {

struct CalculationNote {
  std::string Code;
  std::string Text;

  friend bool operator==(const CalculationNote&, const CalculationNote&) = default;
};

// The codes of the notes.
struct NoteCodes {
  // The design code was absent or unknown and a default code was used.
  static constexpr std::string_view kDesignCode = "design-code";
  // A factor or option the user set was not used (its reason in the text).
  static constexpr std::string_view kRejectedOverride = "rejected-override";
  // A load lay (wholly or with an end) off the member and was left out.
  static constexpr std::string_view kLoadOffMember = "load-off-member";
  // A support lay off the member and was left out.
  static constexpr std::string_view kSupportOffMember = "support-off-member";
  // The member is not supported or not stable: nothing was checked.
  static constexpr std::string_view kNoSolution = "no-solution";
  // A check position lay outside the member and divides nothing.
  static constexpr std::string_view kPositionOutside = "position-outside";
  // A material strength lies beyond its thickness table.
  static constexpr std::string_view kStrengthBeyondTable = "strength-beyond-table";
  // The effective-length factors used by the compression check, with their source.
  static constexpr std::string_view kEffectiveLength = "effective-length";
  // The unbraced length of lateral-torsional buckling is the segment length.
  static constexpr std::string_view kUnbracedLength = "unbraced-length";
  // The moment gradient factor Cb is 1.0.
  static constexpr std::string_view kMomentGradient = "moment-gradient";
  // Shear is checked without stiffeners.
  static constexpr std::string_view kStiffeners = "stiffeners";
};

}  // namespace engine::calculation
