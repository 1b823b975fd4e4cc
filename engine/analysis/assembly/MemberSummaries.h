// The member summary a design keeps for its section: the shape kind, the second moment about the
// bending axis of the rotated section, the area, and the key by which the catalogue finds the
// section again.
#pragma once

#include <cstdint>

#include "engine/records/MemberSummary.h"

namespace engine::codes {
struct PropertySet;
}
namespace numeric {
class UnitPreferences;
}

namespace engine::analysis {

class MemberSummaries {
 public:
  // The rotation is reduced to [0, 360) first, so -90 is the same placement as 270. At 90 and
  // 270 the section bends about its y axis (code 47), otherwise about its x axis (code 41); a row
  // without the axis value falls back to code 42, which is then required, as is the area (code
  // 14). The two quantities carry the display units the preferences choose. A null set fails
  // through the strict guard before anything is made.
  [[nodiscard]] static records::MemberSummary Create(const codes::PropertySet* propertySet, std::int32_t rotation,
                                                     const numeric::UnitPreferences& units);
};

}  // namespace engine::analysis
