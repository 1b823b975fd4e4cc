// The failures of the span split: a strict-guard failure with a message.
#pragma once

#include <string>

namespace engine::analysis::detail {

// Fails through the strict guard with the message; never returns.
[[noreturn]] void Reject(const std::string& message);

}  // namespace engine::analysis::detail
