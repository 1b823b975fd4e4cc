// ShapeModels: a parametric shape turned into its storable shape model and rebuilt from one,
// through the adapter of its kind.
//
// A model holds the kind, the parameter values in the order of the kind's dimension table, the
// adapter's named parameter list, and the root radius, toe radius and flange slope of the kinds
// that offer them (absent for the others).
#pragma once

#include <memory>
#include <string_view>

#include "engine/checks/shapes/ShapeParameterAdapter.h"
#include "engine/records/ShapeModel.h"

namespace engine::codes {
class ParametricShape;
}

namespace engine::checks {

class ShapeModels {
 public:
  // A new model of the shape, Kind set to the shape type text. std::invalid_argument when the
  // shape's kind has no adapter.
  [[nodiscard]] static std::shared_ptr<records::ShapeModel> Create(const codes::ParametricShape& shape);

  // A new shape rebuilt from the model: the parameter values through the kind's dimension table,
  // then every named parameter of the list, then the optional properties the kind offers.
  // std::invalid_argument for a model without kind, a kind that is none of the eleven, values
  // that do not match the table's length, a parameter found in neither, or a value that is not
  // a finite length.
  [[nodiscard]] static std::unique_ptr<codes::ParametricShape> CreateForContext(const records::ShapeModel& model);

  // The adapter of the kind, found by text equality. std::invalid_argument naming the text when
  // it is none of the eleven kinds.
  [[nodiscard]] static const ShapeParameterAdapter& AdapterFor(std::string_view kind);
};

}  // namespace engine::checks
