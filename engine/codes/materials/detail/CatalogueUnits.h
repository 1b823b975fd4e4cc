// The units the built-in material catalogue makes its quantities in.
#pragma once

#include "numeric/Quantity.h"

namespace engine::codes::detail {

[[nodiscard]] numeric::Quantity Gigapascal(double value);
[[nodiscard]] numeric::Quantity Megapascal(double value);
[[nodiscard]] numeric::Quantity KipPerSquareInch(double value);
[[nodiscard]] numeric::Quantity Millimetre(double value);
[[nodiscard]] numeric::Quantity KilogramForcePerCubicMetre(double value);

}  // namespace engine::codes::detail
