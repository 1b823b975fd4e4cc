// The ten kinds of symbol the user places on a member: three loads and seven supports. Each kind
// is known by a code and by the kind text its input records carry; the texts are the element kind
// texts of the records, so a record's kind finds its symbol without a second table of names.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace ui::symbols {

enum class SymbolKind : std::int32_t {
  Force = 0,
  Moment = 1,
  // A load spread between two positions; the only kind with two ends.
  RangeLoad = 2,
  // Fixed support.
  Support3 = 3,
  // Pinned support.
  Support4 = 4,
  // Support with the member hinged at it.
  Support5 = 5,
  // Hinge in the member.
  Support6 = 6,
  Spring = 7,
  // A block between two vertical rails: held along the member only.
  VerticalGuide = 8,
  // A block between two horizontal rails: held across the member only.
  HorizontalGuide = 9,
};

struct SymbolKinds {
  static constexpr int Count = 10;
  // Every kind in code order.
  static const std::array<SymbolKind, Count> All;
  // The load kinds' texts: force, moment, distributed.
  static const std::array<std::string_view, 3> LoadKinds;

  // The kind's text.
  [[nodiscard]] static std::string_view KeyOf(SymbolKind kind);
  // The kind with this text (ordinal comparison); absent for any other text.
  [[nodiscard]] static std::optional<SymbolKind> Find(std::string_view key);
  // Force, moment or distributed load.
  [[nodiscard]] static bool IsLoad(SymbolKind kind) { return static_cast<int>(kind) <= 2; }
};

}  // namespace ui::symbols
