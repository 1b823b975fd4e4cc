// Which entries a calculation evaluates, made from the solution flags of a load case and the
// flags of its member layout.
#pragma once

#include <array>
#include <optional>

namespace engine::records {
struct CombinationSetStatus;
}  // namespace engine::records

namespace engine::analysis {

struct LoadCase;

struct CheckSelection {
  static constexpr int kShear = 1;
  static constexpr int kAxial = 2;  // tension and compression
  static constexpr int kFlexure = 3;
  static constexpr int kDeflection = 4;
  static constexpr int kOptional = 9;

  // Sixteen flags; element 9 is the optional one and is kept in Element9 (Flags[9] mirrors it,
  // false when absent). The others are carried for the driver and the screens.
  std::array<bool, 16> Flags{};
  std::optional<bool> Element9;

  [[nodiscard]] bool Has(int element) const { return Flags.at(static_cast<std::size_t>(element)); }

  // From the solution flags of a frame solution; null gives every flag clear and element 9
  // absent.
  [[nodiscard]] static CheckSelection ForCase(const records::CombinationSetStatus* options);
  // From a load case: its solution flags (clear when absent, element 9 then absent too) and its
  // member layout's rejected-load and axial-load flags. A null case sets 0, 1, 3, 4, 5 and 15.
  [[nodiscard]] static CheckSelection ForLoadCase(const LoadCase* loadCase);
  // ForCase of the case's solution flags when frameMode is set, else ForLoadCase.
  [[nodiscard]] static CheckSelection For(const LoadCase* loadCase, bool frameMode);
};

}  // namespace engine::analysis
