#pragma once

// The built-in material of a given name, for the tests that take their strengths from the shipped
// list rather than from a record made by hand.

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/codes/materials/BuiltInMaterials.h"
#include "engine/codes/materials/MaterialRecord.h"

namespace engine::analysis::testvalues {

inline const codes::MaterialRecord& BuiltIn(std::string_view name) {
  for (const auto& m : codes::BuiltInMaterials::All()) {
    if (m.Name == name) return m;
  }
  throw std::logic_error("no built-in material " + std::string(name));
}

}  // namespace engine::analysis::testvalues
