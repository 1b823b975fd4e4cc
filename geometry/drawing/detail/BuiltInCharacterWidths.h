// The built-in character-width tables (generated; see scripts/character-widths/).
#pragma once

#include "geometry/drawing/CharacterWidthTable.h"

namespace geometry::detail {

const CharacterWidthTable& BuiltInRegularWidths();
const CharacterWidthTable& BuiltInBoldWidths();

}  // namespace geometry::detail
