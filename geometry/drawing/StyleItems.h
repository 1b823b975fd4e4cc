// StyleItems: the shared list of extra style items that pens and brushes carry into a vector
// document. Lists are shared, never changed after they are made; the empty default is one object.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace geometry {

using StyleItemList = std::shared_ptr<const std::vector<std::string>>;

// The one shared empty list that new pens and brushes start with.
[[nodiscard]] const StyleItemList& DefaultStyleItems();

}  // namespace geometry
