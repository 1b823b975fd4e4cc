// Shape parameter adapters: one per parametric shape kind, listing the shape's dimensions as
// named quantities and writing them back by name. A stored shape model carries the list, so the
// names are stored texts and never change once chosen.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/records/ShapeModel.h"

namespace engine::codes {
class ParametricShape;
}

namespace engine::checks {

// What a rebuilt shape is read from: the stored model's parameter values and its named list.
struct ShapeParameters {
  records::ShapeParameterList Values;
  records::ShapeParameterList Extra;
};

// One parameter of an adapter: its stored name, the shape field it stands for (1-based, in the
// shape's declaration order) and the three read integers (a, b, flag) the named-list reader is
// given for it.
struct AdapterParameter {
  std::string_view Name;
  int Field = 0;
  std::array<std::int32_t, 3> Read{};
};

class ShapeParameterAdapter {
 public:
  virtual ~ShapeParameterAdapter() = default;

  // The kind the adapter serves (ShapeKinds).
  [[nodiscard]] virtual std::string_view KindName() const = 0;
  // The parameters in display order.
  [[nodiscard]] virtual std::span<const AdapterParameter> Parameters() const = 0;

  // A new list with one (name, quantity) entry per parameter, in display order.
  // services::InvalidCastError when the shape is of another kind.
  [[nodiscard]] std::vector<records::ShapeParameter> GetParameters(const codes::ParametricShape& shape) const;
  // Writes every parameter found by name in source.Extra into its field of the shape. A
  // parameter the list lacks keeps the shape's value when `required` is false, and fails with
  // std::invalid_argument naming it when it is true. InvalidCastError for a shape of another kind.
  void SetParameters(codes::ParametricShape& shape, const ShapeParameters& source, bool required) const;

 protected:
  ShapeParameterAdapter() = default;
  // The field (1-based) of the shape; the shape is of the adapter's kind.
  [[nodiscard]] virtual numeric::Quantity& FieldOf(codes::ParametricShape& shape, int field) const = 0;
  [[nodiscard]] virtual const numeric::Quantity& FieldOf(const codes::ParametricShape& shape, int field) const = 0;
};

}  // namespace engine::checks
