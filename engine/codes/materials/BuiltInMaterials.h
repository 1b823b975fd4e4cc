// The built-in materials joined into one list, in the order the material catalogue shows them:
// the US default grade, the other US grades, the European, Indian, Chinese, Australian and
// Japanese grades, then the typical materials (68 records).
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/codes/materials/MaterialRecord.h"

namespace engine::codes {

class BuiltInMaterials {
 public:
  // Made once, on first use of this list or of any group list; the group lists (SteelGradesUs,
  // ..., TypicalMaterials) are parts of this one list, so their records are these records.
  [[nodiscard]] static std::span<const MaterialRecord> All();
  // The same list as a shared immutable list, for a holder that keeps lists of records (the
  // material catalogue publishes it as it is instead of copying 68 records).
  [[nodiscard]] static const std::shared_ptr<const std::vector<MaterialRecord>>& Shared();
};

}  // namespace engine::codes
