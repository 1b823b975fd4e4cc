// A failure reporter for tests: keeps the message of every failure a guard reports to it.
#pragma once

#include <exception>
#include <memory>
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

// Routes a guard's reports to a MessageReporter, with the guard's throw flag cleared, for the life
// of the object; gives the guard back the reporter and flag it had. `reports->messages` reads them.
class CapturedReports {
 public:
  explicit CapturedReports(services::Guard& guard)
      : guard_(guard), previousReporter_(guard.Reporter()), previousThrow_(guard.ThrowFlag()) {
    guard_.SetThrowFlag(false);
    guard_.SetReporter(reporter_);
  }
  ~CapturedReports() {
    guard_.SetReporter(previousReporter_);
    guard_.SetThrowFlag(previousThrow_);
  }
  CapturedReports(const CapturedReports&) = delete;
  CapturedReports& operator=(const CapturedReports&) = delete;

  MessageReporter* operator->() const { return reporter_.get(); }

 private:
  services::Guard& guard_;
  std::shared_ptr<services::IFailureReporter> previousReporter_;
  bool previousThrow_;
  std::shared_ptr<MessageReporter> reporter_ = std::make_shared<MessageReporter>();
};

}  // namespace testsupport
