// The named-list reading and writing shared by every adapter.
#include "engine/checks/shapes/ShapeParameterAdapter.h"

#include <stdexcept>
#include <string>

#include "engine/codes/sections/ParametricShape.h"

namespace engine::checks {

// Copies a shape's fields out as named values and writes such values back, both ways driven by
// Parameters() and reaching the fields through the concrete adapter's FieldOf.
std::vector<records::ShapeParameter> ShapeParameterAdapter::GetParameters(const codes::ParametricShape& shape) const {
  std::vector<records::ShapeParameter> list;
  list.reserve(Parameters().size());
  for (const auto& parameter : Parameters()) {
    list.push_back({std::string(parameter.Name), FieldOf(shape, parameter.Field)});
  }
  return list;
}

void ShapeParameterAdapter::SetParameters(codes::ParametricShape& shape, const ShapeParameters& source,
                                          bool required) const {
  for (const auto& parameter : Parameters()) {
    const records::ShapeParameter* found = nullptr;
    // An absent list counts as lacking each name. When a name occurs twice the first entry wins,
    // and entries that match no parameter are ignored.
    if (source.Extra) {
      for (const auto& entry : *source.Extra) {
        if (entry.Name == parameter.Name) {
          found = &entry;
          break;
        }
      }
    }
    if (found != nullptr) {
      FieldOf(shape, parameter.Field) = found->Value;
    } else if (required) {
      // Fields are written as the loop goes, so a throw here leaves the earlier parameters already
      // changed.
      throw std::invalid_argument("the stored " + std::string(KindName()) + " shape has no parameter \"" +
                                  std::string(parameter.Name) + "\"");
    }
  }
}

}  // namespace engine::checks
