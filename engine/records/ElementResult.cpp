// Text form and hash of BoundedTriple.
#include "engine/records/ElementResult.h"

namespace engine::records {

std::string BoundedTriple::ToString() const {
  return "(" + First.ToString() + "; " + Second.ToString() + "; " + Third.ToString() + ")";
}

std::int32_t BoundedTriple::GetHashCode() const {
  return static_cast<std::int32_t>(detail::FieldHash(ToTuple()));
}

}  // namespace engine::records
