// Number and composite formatting for guard messages.
#include "services/guard/detail/Display.h"

#include "services/guard/CompositeFormat.h"
#include "services/guard/DoubleText.h"

namespace services::detail {

std::string FormatNumber(double value) { return DoubleText(value); }

std::string FormatInteger(long long value) { return std::to_string(value); }

std::string FormatUnsigned(unsigned long long value) { return std::to_string(value); }

// The argument count bounds the items, and the callback picks an argument by index and ignores the
// format text after it. "{0} is not {1}" applied to ("3", "4") gives "3 is not 4"; the added 16 is
// only a first allowance for growth.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string text;
  text.reserve(format.size() + 16);
  AppendComposite(text, format, args.size(), MalformedItems::KeepAsWritten,
                  [&](std::string& out, std::size_t index, std::string_view /*format*/) { out += *(args.begin() + index); });
  return text;
}

}  // namespace services::detail
