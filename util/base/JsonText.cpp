// JSON text: serialisation settings and the logging of failed reads.
#include "util/base/JsonText.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "services/guard/LogSeam.h"
#include "util/base/detail/ReadFailureText.h"

namespace util {

void detail::FailJsonNumberRange(const std::string& number, const std::type_info& target, const std::string& min,
                                 const std::string& max) {
  throw std::out_of_range("JSON number " + number + " is outside the range of " + TypeName(target) + ", " + min +
                          " to " + max);
}

void detail::FailJsonNumberFraction(const std::string& number, const std::type_info& target) {
  throw std::invalid_argument("JSON number " + number + " is not a whole number, as " + TypeName(target) + " needs");
}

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

// The offset of the bracket at which the text's arrays and objects nest deeper than the limit;
// absent when they never do. Brackets inside strings do not count; the parser judges everything
// else.
std::optional<std::size_t> TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > JsonText::kMaxDepth) return i;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::nullopt;
}

// Refuses a text whose arrays and objects nest deeper than the limit, before the parser sees it.
void CheckTextDepth(std::string_view text) {
  if (const auto at = TooDeepAt(text)) {
    throw std::invalid_argument("JSON text nests deeper than " + std::to_string(JsonText::kMaxDepth) +
                                " levels at byte " + std::to_string(*at));
  }
}

// The library's building of a value from its reading, told to keep the place of a syntax error
// instead of throwing it.
class PlaceKeepingReader : public nlohmann::detail::json_sax_dom_parser<JsonValue> {
 public:
  explicit PlaceKeepingReader(JsonValue& value) : json_sax_dom_parser(value, false) {}
  template <class Failure>
  bool parse_error(std::size_t position, const std::string&, const Failure&) {
    failedAt = position;
    return false;
  }
  std::optional<std::size_t> failedAt;
};

// Refuses a value whose arrays and objects nest deeper than the limit, walking it without
// recursion.
void CheckValueDepth(const JsonValue& value) {
  std::vector<std::pair<const JsonValue*, int>> open{{&value, 0}};
  while (!open.empty()) {
    const auto [item, depth] = open.back();
    open.pop_back();
    if (!item->is_structured()) continue;
    if (depth + 1 > JsonText::kMaxDepth) {
      throw std::invalid_argument("a JSON value nests deeper than " + std::to_string(JsonText::kMaxDepth) +
                                  " levels and is not written");
    }
    for (const auto& child : *item) open.emplace_back(&child, depth + 1);
  }
}

}  // namespace

std::string JsonText::Serialize(const JsonValue& value, JsonIndent indent) {
  CheckValueDepth(value);
  // Invalid UTF-8 in a text is replaced rather than thrown: a log line must always be written.
  return WithoutNullMembers(value).dump(indent == JsonIndent::Indented ? 2 : -1, ' ', false,
                                        nlohmann::detail::error_handler_t::replace);
}

std::optional<JsonValue> JsonText::TryParseValue(std::string_view text, std::size_t& stoppedAt) {
  if (const auto at = TooDeepAt(text)) {
    stoppedAt = *at;
    return std::nullopt;
  }
  JsonValue value;
  PlaceKeepingReader reader(value);
  if (JsonValue::sax_parse(text.begin(), text.end(), &reader) && !reader.failedAt) return value;
  // The library counts the characters it read, the failing one among them.
  const std::size_t read = reader.failedAt.value_or(text.size());
  stoppedAt = std::min(read == 0 ? 0 : read - 1, text.size());
  return std::nullopt;
}

JsonValue JsonText::Parse(std::string_view text) {
  CheckTextDepth(text);
  return JsonValue::parse(text.begin(), text.end());
}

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
