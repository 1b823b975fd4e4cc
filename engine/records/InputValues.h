// The entries the user places on a member, kept exactly as entered: point loads and moments
// (InputValue), distributed loads (RangeInputValue) and nodes, that is supports and hinges
// (BoundInputValue); and the four factories that make them with a new identity.
//
// Every quantity keeps the unit it was entered in; the calculation turns the entries into SI
// load records and supports. Each entry offers its Id as its key (IKeyedItem), by which a
// design's item sets tell entries apart. An entry is immutable once it is in a set: an edit is a
// clone (With) that keeps the Id and replaces the entry in its set.
//
// Location is the one member outside the record pattern: a computed copy of the position,
// printed in second place (third in BoundInputValue) and left out of equality, hash and copy, so
// it follows Position on a clone. PositionUnit is the unit the position was entered in and does
// not follow a later change of Position.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/records/KeyedItem.h"
#include "engine/records/Record.h"
#include "numeric/Quantity.h"
#include "numeric/UnitKey.h"

namespace engine::records {

// A point load (Kind = the force tag) or a point moment (Kind = the moment tag). Invariants the
// creators keep and the calculation tests: Value has a force unit for the force tag and a moment
// unit otherwise; Position has a length unit.
struct InputValue : Record<InputValue>, IKeyedItem {
  static constexpr std::string_view kRecordName = "InputValue";

  // A 22-character short id of a new identifier; never changed by an edit.
  std::optional<std::string> Id;
  numeric::Quantity Position;
  numeric::Quantity Value;
  numeric::UnitKey PositionUnit;
  std::optional<std::string> Kind;
  // The load category as its decimal code text, "0" to "21" ("0" is the member's own weight).
  // Absent when none is chosen; the combinations read an absent category as code 2 (variable,
  // live load), which is never stored here.
  std::optional<std::string> Category;
  // Direction of the load from the member axis; absent means perpendicular to the member.
  std::optional<numeric::Quantity> Angle;

  [[nodiscard]] numeric::Quantity Location() const { return Position; }
  [[nodiscard]] const std::optional<std::string>& ItemKey() const override { return Id; }

  static constexpr auto Fields() {
    return std::tuple{Field("Id", &InputValue::Id),
                      Computed("Location", &InputValue::Location),
                      Field("Position", &InputValue::Position),
                      Field("Value", &InputValue::Value),
                      Field("PositionUnit", &InputValue::PositionUnit),
                      Field("Kind", &InputValue::Kind),
                      Field("Category", &InputValue::Category),
                      Field("Angle", &InputValue::Angle)};
  }
};

// A load per length from StartPosition to EndPosition (in either order: the conversion into a
// load record puts the ends in order).
struct RangeInputValue : Record<RangeInputValue>, IKeyedItem {
  static constexpr std::string_view kRecordName = "RangeInputValue";

  std::optional<std::string> Id;
  numeric::Quantity StartPosition;
  numeric::Quantity StartValue;
  numeric::Quantity EndPosition;
  numeric::Quantity EndValue;
  numeric::UnitKey PositionUnit;
  std::optional<std::string> Kind;
  std::optional<std::string> Category;  // as in InputValue
  std::optional<numeric::Quantity> Angle;
  // The load that stands for the member's own weight, never entered by the user; the symbol
  // scene tests it (also known as ShowInScene).
  bool IsSelfWeight = false;

  [[nodiscard]] numeric::Quantity Location() const { return StartPosition; }
  [[nodiscard]] const std::optional<std::string>& ItemKey() const override { return Id; }

  // The three load kind tags: force, moment, distributed. Made on first use; the symbol scene
  // gives elements of these kinds the pen of loads and all others the pen of nodes.
  [[nodiscard]] static const std::vector<std::string>& LoadKinds();

  static constexpr auto Fields() {
    return std::tuple{Field("Id", &RangeInputValue::Id),
                      Computed("Location", &RangeInputValue::Location),
                      Field("StartPosition", &RangeInputValue::StartPosition),
                      Field("StartValue", &RangeInputValue::StartValue),
                      Field("EndPosition", &RangeInputValue::EndPosition),
                      Field("EndValue", &RangeInputValue::EndValue),
                      Field("PositionUnit", &RangeInputValue::PositionUnit),
                      Field("Kind", &RangeInputValue::Kind),
                      Field("Category", &RangeInputValue::Category),
                      Field("Angle", &RangeInputValue::Angle),
                      Field("IsSelfWeight", &RangeInputValue::IsSelfWeight)};
  }
};

// A support of one of the node kinds, or an internal hinge (never the free-end kind, which only
// the span builder gives).
struct BoundInputValue : Record<BoundInputValue>, IKeyedItem {
  static constexpr std::string_view kRecordName = "BoundInputValue";

  std::optional<std::string> Id;
  std::optional<std::string> Kind;
  numeric::Quantity Position;
  numeric::UnitKey PositionUnit;
  // Prescribed displacement across the member, handed to the analysis for every node kind.
  std::optional<numeric::Quantity> SettlementY;
  // Force per length of an elastic support; read only for the spring kind, 0 when absent (also
  // known as the optional quantity).
  std::optional<numeric::Quantity> SpringStiffness;

  [[nodiscard]] numeric::Quantity Location() const { return Position; }
  [[nodiscard]] const std::optional<std::string>& ItemKey() const override { return Id; }

  static constexpr auto Fields() {
    return std::tuple{Field("Id", &BoundInputValue::Id),
                      Field("Kind", &BoundInputValue::Kind),
                      Computed("Location", &BoundInputValue::Location),
                      Field("Position", &BoundInputValue::Position),
                      Field("PositionUnit", &BoundInputValue::PositionUnit),
                      Field("SettlementY", &BoundInputValue::SettlementY),
                      Field("SpringStiffness", &BoundInputValue::SpringStiffness)};
  }
};

// The factories. Each gives the entry a new 22-character Id, so two entries made from the same
// arguments are unequal; each leaves Category absent and stores the quantities as given (no
// conversion, rounding or check of sign, range or kind). PositionUnit is the unit of the
// (start) position.

// A point load: Kind = the force tag, Angle as given.
[[nodiscard]] InputValue ToInputValue(const numeric::Quantity& position, const numeric::Quantity& value,
                                      const std::optional<numeric::Quantity>& angle);
// A point moment: Kind = the moment tag whatever unit the value has, Angle absent.
[[nodiscard]] InputValue ToInputValueWithDefault(const numeric::Quantity& position, const numeric::Quantity& value);
// A distributed load: Kind = the distributed tag, Angle absent, IsSelfWeight false.
[[nodiscard]] RangeInputValue ToRangeInputValue(const numeric::Quantity& startPosition,
                                                const numeric::Quantity& startValue,
                                                const numeric::Quantity& endPosition,
                                                const numeric::Quantity& endValue);
// A node of the given kind tag with the given spring stiffness; SettlementY absent.
[[nodiscard]] BoundInputValue ToBoundInputValue(const numeric::Quantity& position, std::string_view kind,
                                                const std::optional<numeric::Quantity>& springStiffness);

}  // namespace engine::records
