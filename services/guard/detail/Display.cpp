// Number and composite formatting for guard messages.
#include "services/guard/detail/Display.h"

#include <array>

namespace services::detail {

std::string FormatNumber(double value) {
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string FormatInteger(long long value) { return std::to_string(value); }

std::string FormatUnsigned(unsigned long long value) { return std::to_string(value); }

std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string text;
  text.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      text += c;
      ++i;
      continue;
    }
    if (c == '{') {
      const std::size_t close = format.find('}', i);
      std::size_t index = 0;
      const auto* first = format.data() + i + 1;
      const auto* last = format.data() + (close == std::string_view::npos ? i + 1 : close);
      const auto parsed = std::from_chars(first, last, index);
      if (close != std::string_view::npos && parsed.ec == std::errc() && parsed.ptr == last && index < args.size()) {
        text += *(args.begin() + index);
        i = close;
        continue;
      }
    }
    text += c;
  }
  return text;
}

}  // namespace services::detail
