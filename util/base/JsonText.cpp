// JSON text: serialisation settings and the logging of failed reads.
#include "util/base/JsonText.h"

#include "services/guard/LogSeam.h"
#include "util/base/detail/ReadFailureText.h"

namespace util {

namespace {

// Members whose value is null are left out of objects, at every depth.
JsonValue WithoutNullMembers(const JsonValue& value) {
  if (value.is_object()) {
    JsonValue result = JsonValue::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (!it.value().is_null()) result[it.key()] = WithoutNullMembers(it.value());
    }
    return result;
  }
  if (value.is_array()) {
    JsonValue result = JsonValue::array();
    for (const auto& item : value) result.push_back(WithoutNullMembers(item));
    return result;
  }
  return value;
}

}  // namespace

std::string JsonText::Serialize(const JsonValue& value, JsonIndent indent) {
  // Invalid UTF-8 in a text is replaced rather than thrown: a log line must always be written.
  return WithoutNullMembers(value).dump(indent == JsonIndent::Indented ? 2 : -1, ' ', false,
                                        nlohmann::detail::error_handler_t::replace);
}

JsonValue JsonText::Parse(std::string_view text) { return JsonValue::parse(text.begin(), text.end()); }

JsonValue JsonText::DeserializeValue(std::string_view text) {
  try {
    return Parse(text);
  } catch (const std::exception& failure) {
    LogReadFailure(typeid(JsonValue), text, failure);
    throw;
  }
}

void JsonText::LogReadFailure(const std::type_info& type, std::string_view text, const std::exception& failure) {
  services::LogSeam::LogMessage(0, detail::ReadFailureText("JSON", type, text, failure.what()));
}

}  // namespace util
