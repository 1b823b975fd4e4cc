// Text of a row path.
#include "platform/kit/RowPath.h"

namespace platform {

std::string RowPath::ToString() const {
  return "[" + std::to_string(section_) + ", " + std::to_string(row_) + "]";
}

}  // namespace platform
