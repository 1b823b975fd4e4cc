// The UTF-8 form of a code point.
#pragma once

#include <string>

namespace services {

// Appends the UTF-8 form of a code point (one to four bytes).
void AppendUtf8(std::string& out, char32_t c);

}  // namespace services
