// BoundedDouble's text form; everything else of the type is inline in its header.
#include "numeric/BoundedDouble.h"

#include "services/guard/DoubleText.h"

namespace numeric {

std::string BoundedDouble::ToString() const {
  std::string text;
  services::AppendDouble(text, value_);
  text += " \u00B1 ";
  services::AppendDouble(text, AbsoluteBound());
  return text;
}

}  // namespace numeric
