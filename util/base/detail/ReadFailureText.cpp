// The log line of a failed JSON or YAML read.
#include "util/base/detail/ReadFailureText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace util::detail {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

namespace {

// Cuts at a character boundary so the excerpt stays valid UTF-8.
std::string_view Excerpt(std::string_view text) {
  if (text.size() <= kExcerptLength) return text;
  std::size_t end = kExcerptLength;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

}  // namespace

std::string ReadFailureText(std::string_view format, const std::type_info& type, std::string_view text,
                            std::string_view reason) {
  std::string line(format);
  line += " read as ";
  line += TypeName(type);
  line += " failed (";
  line += std::to_string(text.size());
  line += " characters, starting \"";
  line += Excerpt(text);
  line += "\"): ";
  // Some parsers quote the input they stopped at; that part is cut off like the text itself.
  line += reason.substr(0, reason.find("; last read"));
  return line;
}

}  // namespace util::detail
