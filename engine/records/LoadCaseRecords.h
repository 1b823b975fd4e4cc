// What one load case of the member analysis holds: a component per span with the span's result
// terms (LoadComponent), and the case's value (LoadCaseValue): its load entries, the tagged node
// results of its frame solution and the end actions of its element.
//
// SI values throughout; positions in metres from the member start.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "engine/records/AnalysisPieces.h"
#include "engine/records/ElementResult.h"
#include "engine/records/LoadRecords.h"
#include "engine/records/Record.h"
#include "engine/records/SpanRecords.h"
#include "numeric/BoundedDouble.h"

namespace engine::records {

// The result terms of one span, in the order their maker produced them.
using SpanTerms = std::shared_ptr<const std::vector<PieceValues>>;

struct LoadComponent : Record<LoadComponent> {
  static constexpr std::string_view kRecordName = "LoadComponent";

  double StartPosition = 0;
  double EndPosition = 0;
  double Modulus = 0;
  double Inertia = 0;
  // EndPosition - StartPosition, stored.
  double Length = 0;
  bool IsLast = false;
  // The span's HasFreeEnd when the component was made.
  bool HasFreeEnd = false;
  // The span's result terms (the analysis reads them as its function sets).
  SpanTerms Terms;

  // A component of the span: positions, stiffness, length and flags copied or computed from the
  // span now (a later change of the span's supports does not reach it), and the given terms.
  [[nodiscard]] static LoadComponent FromSpan(const LoadSpan& span, SpanTerms terms);

  static constexpr auto Fields() {
    using C = LoadComponent;
    return std::tuple{Field("StartPosition", &C::StartPosition),
                      Field("EndPosition", &C::EndPosition),
                      Field("Modulus", &C::Modulus),
                      Field("Inertia", &C::Inertia),
                      Field("Length", &C::Length),
                      Field("IsLast", &C::IsLast),
                      Field("HasFreeEnd", &C::HasFreeEnd),
                      Field("Terms", &C::Terms)};
  }
};

// The loads of each element of a solved frame, in element order (positions from the element's
// start node).
using ElementLoadArrays = std::shared_ptr<const std::vector<std::vector<LoadRecord>>>;
// The components of a case made for the member as one span: a single whole-member component.
using ComponentArray = std::shared_ptr<const std::vector<LoadComponent>>;

// The end actions and length of the member's element result; all zero when there is none.
struct CaseEndActions {
  // (axial force, shear force, negated moment) at the start, then at the end, as the element
  // result stores them.
  BoundedTuple3 Start;
  BoundedTuple3 End;
  numeric::BoundedDouble Length;

  friend bool operator==(const CaseEndActions&, const CaseEndActions&) = default;
};

// The value one load case holds. It compares member by member: the load arrays and the node
// results as the same objects (their contents are not compared), the end actions by value.
struct LoadCaseValue {
  // The per-element loads when the case comes from a solved frame's load model, or the one
  // whole-member component when the calculation driver builds the case for the member alone.
  // Defaults to absent per-element loads.
  std::variant<ElementLoadArrays, ComponentArray> Loads;
  // One entry per node of the case's frame solution, in node order; absent in the driver's cases.
  std::shared_ptr<const std::vector<TaggedNodeResult>> NodeResults;
  CaseEndActions EndActions;

  friend bool operator==(const LoadCaseValue&, const LoadCaseValue&) = default;
  [[nodiscard]] std::int32_t GetHashCode() const;
  // "LoadCaseValue { Loads = ..., NodeResults = ..., EndActions = ... }"; arrays show their size.
  [[nodiscard]] std::string ToString() const;
};

}  // namespace engine::records
