// The text of the section symmetry.
#include "engine/records/SectionProperties.h"

namespace engine::records {

std::string ToText(SectionSymmetry symmetry) {
  switch (symmetry) {
    case SectionSymmetry::None:
      return "None";
    case SectionSymmetry::Single:
      return "Single";
    case SectionSymmetry::Double:
      return "Double";
  }
  return std::to_string(static_cast<std::int32_t>(symmetry));
}

}  // namespace engine::records
