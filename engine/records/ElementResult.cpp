// Text form and hash of BoundedTriple.
#include "engine/records/ElementResult.h"

namespace engine::records {

std::string BoundedTriple::ToString() const {
  // Appended piece by piece: a chain of string + string trips a false -Wrestrict at -O3 (GCC 12).
  std::string text = "(";
  text += First.ToString();
  text += "; ";
  text += Second.ToString();
  text += "; ";
  text += Third.ToString();
  text += ")";
  return text;
}

std::int32_t BoundedTriple::GetHashCode() const {
  return static_cast<std::int32_t>(detail::FieldHash(ToTuple()));
}

}  // namespace engine::records
