// The parametric shape's optional capabilities, for the kinds that do not offer them.
#include "engine/codes/sections/ParametricShape.h"

#include "services/guard/Exceptions.h"

namespace engine::codes {

// The defaults belong together: no option offered, getters empty, setters throwing. A kind that
// overrides an accessor pair must override this answer too, or callers asking first will skip the
// option.
bool ParametricShape::Offers(ShapeOption /*option*/) const { return false; }

std::optional<numeric::Quantity> ParametricShape::GetRootRadius() const { return std::nullopt; }

// Throws whatever the argument, so even clearing the radius with an empty value fails.
void ParametricShape::SetRootRadius(std::optional<numeric::Quantity> /*value*/) { FailNotOffered("root radius"); }

std::optional<numeric::Quantity> ParametricShape::GetToeRadius() const { return std::nullopt; }

void ParametricShape::SetToeRadius(std::optional<numeric::Quantity> /*value*/) { FailNotOffered("toe radius"); }

std::optional<double> ParametricShape::GetFlangeSlope() const { return std::nullopt; }

void ParametricShape::SetFlangeSlope(std::optional<double> /*value*/) { FailNotOffered("flange slope"); }

// KindName is virtual, so the message names the concrete kind.
void ParametricShape::FailNotOffered(std::string_view option) const {
  throw services::InvalidOperationError("a shape of kind " + std::string(KindName()) + " has no " +
                                        std::string(option));
}

}  // namespace engine::codes
