// The user's settings record and its stored form.
#include "services/app/UserSettings.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "numeric/UnitKey.h"
#include "util/base/JsonText.h"
#include "util/base/StoredJson.h"

namespace services {
namespace {

// Holds the user's settings as a replaceable record and converts it to and from JSON text. ToJson
// leaves out absent optional members, and FromJson fills a fresh record through helpers that treat
// a missing or null member as absent and throw on a wrong type or range. A caller therefore gets a
// whole record or an exception. The constructors and SetRecord turn a null record into a new one,
// so readers can dereference Record.
const util::JsonValue* Member(const util::JsonValue& json, std::string_view name) {
  const auto found = json.find(std::string(name));
  return found == json.end() || found->is_null() ? nullptr : &*found;
}

[[noreturn]] void Refuse(std::string_view name, std::string_view allowed) {
  throw util::StoredDocumentError("settings member '" + std::string(name) + "' must be " + std::string(allowed));
}

std::optional<std::string> TextOf(const util::JsonValue& json, std::string_view name) {
  const auto* member = Member(json, name);
  if (member == nullptr) return std::nullopt;
  if (!member->is_string()) Refuse(name, "a text");
  return member->get<std::string>();
}

std::optional<std::int64_t> IntegerOf(const util::JsonValue& json, std::string_view name, std::int64_t low,
                                      std::int64_t high) {
  const auto* member = Member(json, name);
  if (member == nullptr) return std::nullopt;
  // A fraction such as 1.5 is refused, and so is 1.0, which parses as floating point. Unsigned
  // values above the signed maximum must be caught before the conversion: 9223372036854775808
  // would turn into a negative number and could pass the range check below.
  if (!member->is_number_integer() ||
      (member->is_number_unsigned() &&
       member->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
    Refuse(name, "a whole number between " + std::to_string(low) + " and " + std::to_string(high));
  }
  const auto value = member->get<std::int64_t>();
  // Both ends are allowed. For Count, 2147483647 is accepted and 2147483648 is refused.
  if (value < low || value > high) {
    Refuse(name, "between " + std::to_string(low) + " and " + std::to_string(high) + ", not " + std::to_string(value));
  }
  return value;
}

std::shared_ptr<util::TextOption> OrNew(std::shared_ptr<util::TextOption> record) {
  return record ? std::move(record) : std::make_shared<util::TextOption>();
}

}  // namespace

UserSettings::UserSettings() : UserSettings(nullptr) {}

UserSettings::UserSettings(std::shared_ptr<util::TextOption> record) : record_(OrNew(std::move(record))) {}

std::shared_ptr<util::TextOption> UserSettings::Record() const { return record_.Load(); }

void UserSettings::SetRecord(std::shared_ptr<util::TextOption> record) { record_.Store(OrNew(std::move(record))); }

numeric::UnitPreferences UserSettings::UnitPreferences() const {
  // The temporary shared pointer from Record keeps the record alive during the conversion, even if
  // another thread calls SetRecord meanwhile.
  return numeric::UnitPreferences::FromMap(Record()->Item1);
}

std::string UserSettings::ToJson(const util::TextOption& record) {
  util::JsonValue json = util::JsonValue::object();
  util::JsonValue units = util::JsonValue::object();
  // A null map still produces an empty Units object, so that member is always written.
  if (record.Item1) {
    for (const auto& [tag, unit] : *record.Item1) units[tag] = util::StoredJson::UnitSymbol(unit);
  }
  json["Units"] = std::move(units);
  if (record.Item2) json["Item2"] = *record.Item2;
  if (record.Count) json["Count"] = *record.Count;
  if (record.Text) json["Text"] = *record.Text;
  // Item6 is not optional, so it is written even when it is 0.
  json["Item6"] = record.Item6;
  return util::JsonText::Serialize(json);
}

util::TextOption UserSettings::FromJson(std::string_view text) {
  // The size is checked before parsing, so an oversized text is not parsed first.
  util::StoredJson::CheckDocumentSize(text.size());
  const util::JsonValue json = util::JsonText::DeserializeValue(text);
  if (!json.is_object()) throw util::StoredDocumentError("the stored settings must be an object");
  util::TextOption record;
  // Without Units the record keeps the Item1 it was constructed with.
  if (const auto* units = Member(json, "Units")) {
    if (!units->is_object()) Refuse("Units", "an object of unit symbols by kind tag");
    for (const auto& [tag, symbol] : units->items()) {
      // The path names the failing entry in the error, so a bad symbol under the tag abc is
      // reported as Units.abc.
      const std::string path = "Units." + tag;
      if (!symbol.is_string()) Refuse(path, "the symbol of a unit");
      (*record.Item1)[tag] = util::StoredJson::UnitOfSymbol(symbol.get<std::string>(), path);
    }
  }
  record.Item2 = TextOf(json, "Item2");
  if (const auto count = IntegerOf(json, "Count", std::numeric_limits<std::int32_t>::min(),
                                   std::numeric_limits<std::int32_t>::max())) {
    // The limits passed above are those of a 32-bit integer, so this cast cannot lose digits.
    record.Count = static_cast<std::int32_t>(*count);
  }
  record.Text = TextOf(json, "Text");
  // The limits span the whole 64-bit range, so only the type and unsigned overflow can cause a
  // refusal. A missing or null member gives 0.
  record.Item6 = IntegerOf(json, "Item6", std::numeric_limits<std::int64_t>::min(),
                           std::numeric_limits<std::int64_t>::max())
                     .value_or(0);
  return record;
}

}  // namespace services
