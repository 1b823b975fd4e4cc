// The small value types that carry positions and grouped values between the project, the sketch
// editor and the sketch drawings: QuantityTriple (a point of the sketch plane as two entered
// quantities), DrawAnchor (a point of a draw gesture with the node it lies on), NodeValues (the
// three entered values of a node at its position) and ReferencePair (two shared objects).
//
// They are values: a copy shares nothing with its source but the objects it refers to.
// QuantityTriple and DrawAnchor sit inside records, so they compare member by member through
// the record machinery (which also gives them a hash and a text form).
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "engine/records/Record.h"
#include "numeric/DoubleVector.h"
#include "numeric/Quantity.h"

namespace engine::records {

// A point of the sketch plane as entered: the two coordinates keep their units and display
// units, so (1 m, 0) and (1000 mm, 0) are different values. Called a "triple" because the
// drawing code reads it as the three-component point (x, y, 0).
struct QuantityTriple : Record<QuantityTriple> {
  static constexpr std::string_view kRecordName = "QuantityTriple";

  numeric::Quantity X;
  numeric::Quantity Y;

  // A new vector (x, y, 0) of the two coordinates in SI base units; the display units play no
  // part. Every call makes a new vector, so changing it leaves the point and other results
  // alone. A coordinate whose unit names a kind but is not registered fails through the
  // strict guard (Quantity::BaseValue).
  [[nodiscard]] numeric::DoubleVector ToDoubleVector() const;

  static constexpr auto Fields() {
    return std::tuple{Field("X", &QuantityTriple::X), Field("Y", &QuantityTriple::Y)};
  }
};

// One end of a draw gesture: the point reached and the node it lies on (absent for a free
// point). Kept optional by the editor's drag state.
struct DrawAnchor : Record<DrawAnchor> {
  static constexpr std::string_view kRecordName = "DrawAnchor";

  // The Id of the sketch node at the point; absent for a free point.
  std::optional<std::string> Node;
  QuantityTriple Point;

  static constexpr auto Fields() { return std::tuple{Field("Node", &DrawAnchor::Node), Field("Point", &DrawAnchor::Point)}; }
};

// The entered values of one sketch node, which the sketch drawings keep by node Id and draw at
// the node; a node without an entry has three empty values.
struct NodeValues {
  // The Id of the node the values belong to.
  std::optional<std::string> Key;
  // The force in x, the force in y and the moment; any of them may be empty.
  std::array<std::optional<numeric::Quantity>, 3> Values;
  // Where the values are read off: the two readings are X and Y.
  QuantityTriple Position;

  friend bool operator==(const NodeValues&, const NodeValues&) = default;
};

// Two shared objects handed on together; nothing reads more than the two references.
template <class A, class B = A>
struct ReferencePair {
  std::shared_ptr<A> First;
  std::shared_ptr<B> Second;

  // The same two objects (identity, not contents).
  friend bool operator==(const ReferencePair&, const ReferencePair&) = default;
};

}  // namespace engine::records
