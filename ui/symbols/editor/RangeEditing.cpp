// RangeEditing: two tables, one row per value kind, walked by the load and the write-back.
#include "ui/symbols/editor/RangeEditing.h"

#include <array>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/records/InputValues.h"
#include "numeric/Decimal.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/scene/IInputValue.h"
#include "ui/symbols/scene/SpanLabelRow.h"
#include "ui/symbols/scene/SymbolValueLayer.h"

namespace ui::symbols {

using engine::records::RangeInputValue;
using numeric::Quantity;
using numeric::UnitKey;

namespace {

// What a row reads or writes.
enum class Field { None, StartValue, EndValue, Start, End, Extent };

// --- Load ---

// A row loads a field directly (with the other field as its upper limit, or none), or loads the
// difference First - Second with the limit LimitFirst - LimitSecond in the unit of UnitOf (the
// record's entry unit for None).
struct LoadRule {
  bool direct;
  Field first;
  Field second;
  Field limitFirst;
  Field limitSecond;
  Field unitOf;
};

struct LoadRow {
  int kind;
  LoadRule normal;
  LoadRule reversed;
};

constexpr LoadRule Direct(Field field, Field limit) { return {true, field, Field::None, limit, Field::None, field}; }
constexpr LoadRule Distance(Field a, Field b, Field limitA, Field limitB, Field unitOf) {
  return {false, a, b, limitA, limitB, unitOf};
}

constexpr std::array<LoadRow, 5> kLoadRows = {{
    {1, Direct(Field::StartValue, Field::None), Direct(Field::StartValue, Field::None)},
    {2, Direct(Field::EndValue, Field::None), Direct(Field::EndValue, Field::None)},
    {3, Direct(Field::Start, Field::End), Distance(Field::Start, Field::End, Field::Extent, Field::End, Field::Start)},
    {4, Distance(Field::End, Field::Start, Field::Extent, Field::Start, Field::End), Direct(Field::End, Field::Start)},
    {5, Distance(Field::Extent, Field::End, Field::Extent, Field::Start, Field::None),
     Distance(Field::Extent, Field::Start, Field::Extent, Field::End, Field::None)},
}};

// --- Write-back ---

// The stored number: the edited value itself, the other position plus it, or the extent less it.
enum class Source { Edited, OtherPlusEdited, ExtentLessEdited };
// Afterwards the other position is set to the written one when the two are crossed, when they are
// not, or never.
enum class Follow { Never, WhenCrossed, UnlessCrossed };

struct StoreRule {
  Field target;
  Source source;
  Field other;
  Follow follow;
};

struct StoreRow {
  int kind;
  StoreRule normal;
  StoreRule reversed;
};

constexpr std::array<StoreRow, 5> kStoreRows = {{
    {1, {Field::StartValue, Source::Edited, Field::None, Follow::Never},
     {Field::StartValue, Source::Edited, Field::None, Follow::Never}},
    {2, {Field::EndValue, Source::Edited, Field::None, Follow::Never},
     {Field::EndValue, Source::Edited, Field::None, Follow::Never}},
    {3, {Field::Start, Source::Edited, Field::End, Follow::WhenCrossed},
     {Field::Start, Source::OtherPlusEdited, Field::End, Follow::UnlessCrossed}},
    {4, {Field::End, Source::OtherPlusEdited, Field::Start, Follow::WhenCrossed},
     {Field::End, Source::Edited, Field::Start, Follow::UnlessCrossed}},
    {5, {Field::End, Source::ExtentLessEdited, Field::Start, Follow::WhenCrossed},
     {Field::Start, Source::ExtentLessEdited, Field::End, Follow::UnlessCrossed}},
}};

[[noreturn]] void FailKind(int kind) {
  services::Guard::Fail(services::Guard::Strict(),
                        "a distributed load has no value kind " + std::to_string(kind) + " (1 to 5)");
  throw std::logic_error("unexpected range value kind");  // the strict guard has thrown already
}

template <class Row, std::size_t N>
const Row& RowOf(const std::array<Row, N>& rows, int kind) {
  if (kind < 1 || kind > static_cast<int>(N)) FailKind(kind);
  return rows[static_cast<std::size_t>(kind - 1)];
}

// The record's quantity of a field (const or not with the record); null for the others.
template <class Range>
auto* FieldOf(Range& range, Field field) {
  using Result = decltype(&range.StartValue);
  switch (field) {
    case Field::StartValue:
      return &range.StartValue;
    case Field::EndValue:
      return &range.EndValue;
    case Field::Start:
      return &range.StartPosition;
    case Field::End:
      return &range.EndPosition;
    default:
      return static_cast<Result>(nullptr);
  }
}

Quantity Read(const RangeInputValue& range, Field field, const Quantity& extent) {
  if (field == Field::Extent) return extent;
  return *FieldOf(range, field);
}

// The unit distances from the far end are shown in: the record's entry unit, else the end
// position's own display unit.
const UnitKey& LengthUnitOf(const RangeInputValue& range) {
  return range.PositionUnit == UnitKey() ? range.EndPosition.EffectiveDisplayUnit() : range.PositionUnit;
}

void ReportNegative(double distance) {
  services::Guard::Fail(services::Guard::Soft(),
                        "a distributed load's distance came out negative: " + std::to_string(distance));
}

// The position held on the member: [0, extent] on SI values, in the position's own units.
Quantity OnMember(const Quantity& position, const Quantity& extent) {
  const double si = position.BaseValue();
  if (si < 0.0) return position.WithBaseValue(0.0);
  if (si > extent.BaseValue()) return position.WithBaseValue(extent.BaseValue());
  return position;
}

}  // namespace

double RangeEditing::Difference(double a, double b) {
  return (numeric::Decimal::FromDouble(a) - numeric::Decimal::FromDouble(b)).ToDouble();
}

double RangeEditing::Sum(double a, double b) {
  return (numeric::Decimal::FromDouble(a) + numeric::Decimal::FromDouble(b)).ToDouble();
}

bool RangeEditing::PositionsCrossed(const RangeInputValue& range) {
  return range.StartPosition.BaseValue() > range.EndPosition.BaseValue();
}

void RangeEditing::ComputeByKind(sketch::ValueEditState& state, const RangeInputValue& range, int kind,
                                 const Quantity& extent, bool reversed) {
  const LoadRow& row = RowOf(kLoadRows, kind);
  const LoadRule& rule = reversed ? row.reversed : row.normal;
  if (rule.direct) {
    state.SetQuantity(Read(range, rule.first, extent));
    if (rule.limitFirst != Field::None) state.SetUpperLimit(Read(range, rule.limitFirst, extent));
    return;
  }
  const UnitKey unit =
      rule.unitOf == Field::None ? LengthUnitOf(range) : Read(range, rule.unitOf, extent).EffectiveDisplayUnit();
  const auto in = [&](Field field) { return Read(range, field, extent).ValueIn(unit); };
  const double entered = Difference(in(rule.first), in(rule.second));
  if (entered < 0.0) ReportNegative(entered);
  state.SetQuantity(Quantity::Of(unit, entered));
  state.SetUpperLimit(Quantity::Of(unit, Difference(in(rule.limitFirst), in(rule.limitSecond))));
}

void RangeEditing::ApplyByKind(RangeInputValue& range, const Quantity& edited, int kind, const Quantity& extent,
                               bool reversed) {
  const StoreRow& row = RowOf(kStoreRows, kind);
  const StoreRule& rule = reversed ? row.reversed : row.normal;
  Quantity& target = *FieldOf(range, rule.target);
  if (rule.other == Field::None) {  // a load value
    target = edited;
    return;
  }
  const UnitKey unit = edited.Unit();
  Quantity written = edited;
  if (rule.source == Source::OtherPlusEdited) {
    written = Quantity::Of(unit, Sum(FieldOf(range, rule.other)->ValueIn(unit), edited.Value()));
  } else if (rule.source == Source::ExtentLessEdited) {
    const UnitKey& lengthUnit = LengthUnitOf(range);
    const double distance = Difference(extent.ValueIn(lengthUnit), edited.ValueIn(lengthUnit));
    if (distance < 0.0) ReportNegative(distance);
    written = Quantity(lengthUnit, edited.EffectiveDisplayUnit(), distance);
  }
  target = OnMember(written, extent);
  const bool crossed = PositionsCrossed(range);
  const bool follow = (rule.follow == Follow::WhenCrossed && crossed) || (rule.follow == Follow::UnlessCrossed && !crossed);
  if (follow) {
    Quantity& other = *FieldOf(range, rule.other);
    other = target.WithDisplayUnit(other.EffectiveDisplayUnit());
  }
}

namespace {

// Throws through the strict guard unless there are two items, or three with a side.
void CheckOrderable(std::size_t count, std::optional<bool> reversed) {
  if (count != 2 && count != 3) {
    services::Guard::Fail(services::Guard::Strict(),
                          "a span row orders 2 or 3 items, not " + std::to_string(count));
  } else if (count == 3 && !reversed) {
    services::Guard::Fail(services::Guard::Strict(), "three span items are ordered from a side");
  }
}

}  // namespace

void RangeEditing::OrderPair(std::span<std::shared_ptr<SpanLabelItem>> items, std::optional<bool> reversed) {
  CheckOrderable(items.size(), reversed);
  if (items.size() != 3 || !reversed) return;
  const double a = items[0]->Position().BaseValue();
  const double b = items[1]->Position().BaseValue();
  if (*reversed ? a >= b : a > b) std::swap(items[0], items[1]);
}

void RangeEditing::CreateEditState(sketch::ValueEditState& state, IInputValue& element, int kind,
                                   const Quantity& referenceValue, bool flag) const {
  const auto* range = element.AsRangeInputValue();
  if (range == nullptr) throw services::InvalidCastError("range value rules edit a distributed load");
  ComputeByKind(state, *range, kind, referenceValue, flag);
}

void RangeEditing::ApplyValue(IInputValue& element, int kind, const Quantity& entered, const Quantity& referenceValue,
                              bool flag, double /*number*/) const {
  auto* range = element.AsRangeInputValue();
  if (range == nullptr) throw services::InvalidCastError("range value rules edit a distributed load");
  ApplyByKind(*range, entered, kind, referenceValue, flag);
}

void RangeEditing::PrepareLayers(std::span<const std::shared_ptr<SymbolValueLayer>> layers,
                                 std::optional<bool> flag) const {
  CheckOrderable(layers.size(), flag);
}

}  // namespace ui::symbols
