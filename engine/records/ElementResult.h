// The result records of one solved element: its end actions and length (ElementResult) and its
// local displacements and stiffness (ElementDeformation); and BoundedTriple, three bounded
// numbers read by the result texts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "engine/records/Record.h"
#include "engine/records/SharedArrays.h"
#include "numeric/BoundedDouble.h"

namespace engine::records {

// Three bounded numbers in order, as a plain tuple.
using BoundedTuple3 = std::tuple<numeric::BoundedDouble, numeric::BoundedDouble, numeric::BoundedDouble>;

// The element's six end displacements and its stiffness, in local axes. Both are shared arrays:
// two deformations are equal only when they refer to the same array and matrix objects.
struct ElementDeformation : Record<ElementDeformation> {
  static constexpr std::string_view kRecordName = "ElementDeformation";

  SharedArray<numeric::BoundedDouble> LocalDisplacements;
  SharedMatrix Stiffness;

  static constexpr auto Fields() {
    return std::tuple{Field("LocalDisplacements", &ElementDeformation::LocalDisplacements),
                      Field("Stiffness", &ElementDeformation::Stiffness)};
  }
};

struct ElementResult : Record<ElementResult> {
  static constexpr std::string_view kRecordName = "ElementResult";

  // End actions in local axes: start (axial force, shear force, negated moment), then end.
  std::pair<BoundedTuple3, BoundedTuple3> EndActions;
  numeric::BoundedDouble Length;
  std::shared_ptr<const ElementDeformation> Deformation;

  static constexpr auto Fields() {
    return std::tuple{Field("EndActions", &ElementResult::EndActions), Field("Length", &ElementResult::Length),
                      Field("Deformation", &ElementResult::Deformation)};
  }
};

// Three bounded numbers; members compare with the bounded tolerance.
struct BoundedTriple {
  numeric::BoundedDouble First;
  numeric::BoundedDouble Second;
  numeric::BoundedDouble Third;

  [[nodiscard]] BoundedTuple3 ToTuple() const { return {First, Second, Third}; }
  // "(first; second; third)", each number in its own text form.
  [[nodiscard]] std::string ToString() const;
  [[nodiscard]] std::int32_t GetHashCode() const;

  friend bool operator==(const BoundedTriple&, const BoundedTriple&) = default;
};

}  // namespace engine::records
