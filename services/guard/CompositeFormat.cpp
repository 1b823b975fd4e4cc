// The composite format parser.
#include "services/guard/CompositeFormat.h"

#include <charconv>
#include <stdexcept>

namespace services {

// Scans the composite once from left to right, copying plain text, folding doubled braces and
// handing each well-formed item to the writer. A malformed spot goes through reject, which throws
// in Fail mode; otherwise its brace is copied and the scan goes on. Text appended before a throw
// stays in the output.
void AppendComposite(std::string& out, std::string_view composite, std::size_t argumentCount,
                     MalformedItems malformed, CompositeItemWriter write) {
  // Fails in Fail mode; in KeepAsWritten mode the caller copies the character it stands on.
  const auto reject = [&](const std::string& why) {
    if (malformed == MalformedItems::Fail) {
      throw std::invalid_argument("composite format '" + std::string(composite) + "': " + why);
    }
  };
  std::size_t i = 0;
  while (i < composite.size()) {
    const char c = composite[i];
    const bool doubled = i + 1 < composite.size() && composite[i + 1] == c;
    // Doubled braces are tested before items: with 7 as argument 0, "{{{0}}}" becomes "{7}".
    if ((c == '{' || c == '}') && doubled) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '}') reject("a '}' without its '{'");
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    const std::size_t close = composite.find('}', i);
    if (close == std::string_view::npos) {
      reject("an item without its '}'");
      out += c;
      ++i;
      continue;
    }
    const std::string_view item = composite.substr(i + 1, close - i - 1);
    const std::size_t colon = item.find(':');
    const std::string_view indexText = item.substr(0, colon);
    const std::string_view format = colon == std::string_view::npos ? std::string_view{} : item.substr(colon + 1);
    std::size_t index = 0;
    const char* const indexEnd = indexText.data() + indexText.size();
    const auto [end, ec] = std::from_chars(indexText.data(), indexEnd, index);
    // The end check refuses trailing characters as in "{1x}", and an index too large for size_t
    // sets ec. A sign or leading space is not accepted either.
    if (indexText.empty() || ec != std::errc{} || end != indexEnd) {
      reject("item '{" + std::string(item) + "}' does not start with an argument index");
    } else if (index >= argumentCount) {
      reject("item '{" + std::string(item) + "}' names argument " + std::to_string(index) + " of " +
             std::to_string(argumentCount));
    } else {
      write(out, index, format);
      i = close + 1;
      continue;
    }
    // Only the '{' is copied, so later items still work: "{x{0}" yields "{x" followed by argument
    // 0.
    out += c;
    ++i;
  }
}

}  // namespace services
