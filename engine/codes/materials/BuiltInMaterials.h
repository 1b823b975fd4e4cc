// The built-in materials joined into one list, in the order the material catalogue shows them:
// the US default grade, the other US grades, the European, Indian, Chinese, Australian and
// Japanese grades, then the typical materials (68 records).
#pragma once

#include <span>

#include "engine/codes/materials/MaterialRecord.h"

namespace engine::codes {

class BuiltInMaterials {
 public:
  // Made once, on first use; the records are copies of the group lists' records and share
  // their band lists.
  [[nodiscard]] static std::span<const MaterialRecord> All();
};

}  // namespace engine::codes
