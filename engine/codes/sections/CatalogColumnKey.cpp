// Catalogue column keys.
#include "engine/codes/sections/CatalogColumnKey.h"

#include <stdexcept>

namespace engine::codes {

// Fills column keys with the text forms of property codes: ForCode sets the name, and WithKindCode
// adds a different column for one shape kind.
CatalogColumnKey CatalogColumnKey::ForCode(PropertyCode code) {
  CatalogColumnKey key;
  key.name_ = ToString(code);
  return key;
}

CatalogColumnKey& CatalogColumnKey::WithKindCode(std::string_view kindName, PropertyCode code) {
  // emplace leaves an existing entry as it is and reports false, so a refused duplicate does not
  // change the key.
  if (!kindKeys_.emplace(std::string(kindName), ToString(code)).second) {
    throw std::invalid_argument("the column key " + name_ + " already has a column for the kind " +
                                std::string(kindName));
  }
  return *this;
}

}  // namespace engine::codes
