// A failure reporter for tests: keeps the message of every failure a guard reports to it.
#pragma once

#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/guard/Guard.h"

namespace testsupport {

class MessageReporter : public services::IFailureReporter {
 public:
  void Report(std::string_view message, std::string_view, const std::exception_ptr&,
              const std::optional<std::string>&, int) override {
    messages.emplace_back(message);
  }
  std::vector<std::string> messages;
};

}  // namespace testsupport
