// Failure summaries and the JSON form of failure and error payloads.
#include "services/core/FailureReport.h"

#include "services/guard/Exceptions.h"
#include "util/base/JsonText.h"

namespace services {

namespace {

// Keeps the key in the object with a null value when the text is absent; an empty text stays an
// empty string, so the two can be told apart.
util::JsonValue OrNull(const std::optional<std::string>& text) {
  return text ? util::JsonValue(*text) : util::JsonValue();
}

util::JsonValue SummaryJson(const ExceptionSummary& summary) {
  util::JsonValue json = util::JsonValue::object();
  json["message"] = OrNull(summary.message);
  json["innerMessage"] = OrNull(summary.innerMessage);
  json["stackTrace"] = OrNull(summary.stackTrace);
  return json;
}

}  // namespace

ExceptionSummary ExceptionSummary::FromException(const std::exception_ptr& failure) {
  ExceptionSummary summary;
  if (!failure) return summary;
  summary.message = MessageOf(failure);
  // Follows the nesting one level only: for A wrapping B wrapping C, message comes from A and
  // innerMessage from B, and C is not looked up.
  if (const auto inner = InnerOf(failure)) summary.innerMessage = MessageOf(inner);
  summary.stackTrace = StackTraceOf(failure);
  return summary;
}

std::string FailureReport::ToJson() const {
  util::JsonValue json = util::JsonValue::object();
  json["message"] = OrNull(message);
  json["detail"] = OrNull(detail);
  // Written even for an absent failure: the value is then an object whose three fields are null,
  // not a null itself.
  json["exception"] = SummaryJson(exception);
  json["stackText"] = OrNull(stackText);
  return util::JsonText::Serialize(json);
}

std::string ErrorPayload::ToJson() const {
  util::JsonValue json = util::JsonValue::object();
  json["kind"] = kKind;
  json["exception"] = SummaryJson(exception);
  return util::JsonText::Serialize(json);
}

}  // namespace services
