// The failures of the member analysis: a strict-guard failure with a message, and the text of
// the numbers the messages name.
#pragma once

#include <string>

namespace engine::analysis::detail {

// Fails through the strict guard with the message; never returns.
[[noreturn]] void Reject(const std::string& message);

// A number as the failure messages write it: invariant culture, shortest round trip.
[[nodiscard]] std::string NumberText(double value);

}  // namespace engine::analysis::detail
