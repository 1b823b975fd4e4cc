// What a failure report carries: the failure's summary and where it happened.
#pragma once

#include <exception>
#include <optional>
#include <string>

namespace services {

// A failure reduced to its texts; every field is absent for an absent failure.
struct ExceptionSummary {
  std::optional<std::string> message;
  std::optional<std::string> innerMessage;  // of the failure nested in it (std::throw_with_nested)
  std::optional<std::string> stackTrace;

  static ExceptionSummary FromException(const std::exception_ptr& failure);
  bool operator==(const ExceptionSummary&) const = default;
};

// The failure summary that error events carry.
using ExceptionData = ExceptionSummary;

// The payload of a failure event.
struct FailureReport {
  std::optional<std::string> message;
  std::optional<std::string> detail;
  ExceptionSummary exception;
  std::optional<std::string> stackText;  // captured only when there is no detail

  [[nodiscard]] std::string ToJson() const;
  bool operator==(const FailureReport&) const = default;
};

// The payload of an error event: a fixed kind and the failure's data.
struct ErrorPayload {
  static constexpr const char* kKind = "exception";
  ExceptionData exception;

  [[nodiscard]] std::string ToJson() const;
};

}  // namespace services
