// BoundedDouble's text form; everything else of the type is inline in its header.
#include "numeric/BoundedDouble.h"

#include <charconv>

namespace numeric {

namespace {

void AppendShortest(std::string& out, double v) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, result.ptr);
}

}  // namespace

std::string BoundedDouble::ToString() const {
  std::string text;
  AppendShortest(text, value_);
  text += " \u00B1 ";
  AppendShortest(text, AbsoluteBound());
  return text;
}

}  // namespace numeric
