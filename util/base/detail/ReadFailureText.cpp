// The log line of a failed JSON or YAML read.
#include "util/base/detail/ReadFailureText.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "util/base/Utf8.h"

namespace util::detail {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

namespace {

// Cut at a character boundary, so a well-formed text gives a well-formed excerpt.
std::string_view Excerpt(std::string_view text) { return text.substr(0, Utf8::PrefixLength(text, kExcerptLength)); }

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
