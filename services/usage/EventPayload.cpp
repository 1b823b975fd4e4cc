// The payloads of usage events and their JSON.
#include "services/usage/EventPayload.h"

#include <array>
#include <string_view>
#include <utility>

#include "util/base/JsonText.h"

namespace services {

namespace {

// Turns the values a usage event carries into JSON text. The factory functions wrap a value in a
// shared, immutable payload, and the JSON of an object's details is built later, when ToJson runs.
// Records that hold other payloads parse each inner text back into a JSON value, so that it nests
// as an object, number or flag and not as a quoted string.
constexpr std::array<std::string_view, 5> kDetailNames = {"name", "kind", "group", "source", "detail"};

template <class T>
util::JsonValue Optional(const std::optional<T>& value) {
  return value ? util::JsonValue(*value) : util::JsonValue(nullptr);
}

util::JsonValue ValueOf(const EventPayload& payload) {
  return payload ? util::JsonText::DeserializeValue(payload->ToJson()) : util::JsonValue(nullptr);
}

class DetailsRecord final : public IEventPayload {
 public:
  explicit DetailsRecord(UsageDetails details) : details_(std::move(details)) {}
  [[nodiscard]] std::string ToJson() const override {
    util::JsonValue json = util::JsonValue::object();
    // Names and texts are paired by index, so the order of kDetailNames must follow
    // UsageDetails::Texts. An absent text is written as null, which keeps all five members
    // present.
    for (std::size_t i = 0; i < kDetailNames.size(); ++i) json[std::string(kDetailNames[i])] = Optional(details_.Texts[i]);
    return util::JsonText::Serialize(json);
  }

 private:
  UsageDetails details_;
};

// A payload that is one JSON value.
class ValuePayload final : public IEventPayload {
 public:
  explicit ValuePayload(std::string json) : json_(std::move(json)) {}
  [[nodiscard]] std::string ToJson() const override { return json_; }

 private:
  std::string json_;
};

}  // namespace

EventPayload DetailsPayload(const IUsageDetails* object) {
  if (object == nullptr) return nullptr;
  return std::make_shared<DetailsRecord>(object->Details());
}

EventPayload JsonPayload(std::string json) { return std::make_shared<ValuePayload>(std::move(json)); }

// Decimal digits are already valid JSON, so -5 is stored as the text -5 without the serializer.
EventPayload IntegerPayload(std::int32_t value) { return std::make_shared<ValuePayload>(std::to_string(value)); }

EventPayload FlagPayload(bool value) { return std::make_shared<ValuePayload>(value ? "true" : "false"); }

// Goes through the serializer so that the text is quoted and escaped; an absent text becomes a
// bare null. JsonPayload keeps its text as given.
EventPayload TextPayload(std::optional<std::string> value) {
  return std::make_shared<ValuePayload>(util::JsonText::Serialize(Optional(value)));
}

std::string QuantityUsage::ToJson() const {
  util::JsonValue json = util::JsonValue::object();
  json["displayValue"] = Optional(DisplayValue);
  json["unitSymbol"] = Optional(UnitSymbol);
  json["baseValue"] = Optional(BaseValue);
  return util::JsonText::Serialize(json);
}

std::string UsageItem::ToJson() const {
  util::JsonValue json = util::JsonValue::object();
  json["item"] = ValueOf(Item);
  return util::JsonText::Serialize(json);
}

std::string UsagePair::ToJson() const {
  util::JsonValue json = util::JsonValue::object();
  json["first"] = ValueOf(First);
  json["second"] = ValueOf(Second);
  return util::JsonText::Serialize(json);
}

}  // namespace services
