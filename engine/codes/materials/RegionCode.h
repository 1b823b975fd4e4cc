// The region codes: which regional group a steel grade belongs to and which regions a catalogue
// section is listed for.
//
// A material carries one code (MaterialRecord::Region), a section one or more. The texts are
// keys, compared ordinally; what the user reads is the localized text registered under each
// code. The European code is also the key of the partial-factor design code, so that key is
// defined as RegionCode::Europe and nowhere else.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::codes {

struct RegionCode {
  static constexpr std::string_view Us = "US";
  static constexpr std::string_view Europe = "EU";
  static constexpr std::string_view Extra1 = "X1";
  static constexpr std::string_view Extra2 = "X2";
  static constexpr std::string_view Extra3 = "X3";
  static constexpr std::string_view Japan = "JP";
  static constexpr std::string_view China = "CN";
  static constexpr std::string_view Australia = "AU";
  static constexpr std::string_view Extra4 = "X4";
  static constexpr std::string_view Extra5 = "X5";
  static constexpr std::string_view India = "IN";

  // The eleven codes in their default order, Us first and India last: the order in which the
  // section list offers them when the user has chosen none.
  static constexpr std::array<std::string_view, 11> kDefaultOrder = {Us,    Europe,    Extra1, Extra2, Extra3, Japan,
                                                                     China, Australia, Extra4, Extra5, India};

  [[nodiscard]] static std::span<const std::string_view> Defaults() { return kDefaultOrder; }
  // A new list of the eleven codes in their default order (the section list's starting choice).
  [[nodiscard]] static std::vector<std::string> DefaultList() { return {kDefaultOrder.begin(), kDefaultOrder.end()}; }
};

}  // namespace engine::codes
