// The validation failures of the model builder and the solver: a strict-guard failure with a
// message, and the text of a number inside such a message.
#pragma once

#include <string>

namespace engine::loads::detail {

// Fails through the strict guard with the message; never returns.
[[noreturn]] void Reject(const std::string& message);

// The shortest text that reads back as the same double, independent of any locale.
[[nodiscard]] std::string NumberText(double value);

}  // namespace engine::loads::detail
