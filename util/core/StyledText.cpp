// Texts built around the coded text of a code.
#include "util/core/StyledText.h"

#include "util/core/ValueCode.h"

namespace util {

std::string StyledText::Wrap(std::int32_t code, std::string_view text) {
  std::string wrapped(kPrefixText);
  wrapped += ValueCode::FromNumber(code);
  wrapped += kMiddleText;
  wrapped += text;
  return wrapped;
}

std::string StyledText::Wrap37(std::string_view text) { return Wrap(ValueCode::kCurrent, text); }

std::string StyledText::WrapDefault() { return Wrap37(DefaultText()); }

}  // namespace util
