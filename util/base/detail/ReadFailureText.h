// The log line of a failed JSON or YAML read.
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace util::detail {

// The number of leading characters of a failed input that a log line shows. The whole input may
// hold user data and log lines travel to a server, so only this much of it is ever logged.
inline constexpr std::size_t kExcerptLength = 40;

// The readable name of a type.
std::string TypeName(const std::type_info& type);

// "<format> read as <type> failed (<length> characters, starting "<excerpt>"): <reason>"
std::string ReadFailureText(std::string_view format, const std::type_info& type, std::string_view text,
                            std::string_view reason);

}  // namespace util::detail
