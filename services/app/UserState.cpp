// The stored form of the user state.
#include "services/app/UserState.h"

#include <limits>

#include "util/base/JsonText.h"
#include "util/base/StoredJson.h"

namespace services {
namespace {

// Converts a user state to one JSON object and back. Writing adds the kind and leaves out absent
// texts. Reading checks the size, parses, and tests the kind before it looks at the other members,
// so a record of another kind comes back as absent, while a bad member in a user-state record
// throws an error that names it. A missing member is no error: it leaves the field at its default.
constexpr std::string_view kKindMember = "Kind";

void PutText(util::JsonValue& json, std::string_view name, const std::optional<std::string>& text) {
  if (text) json[std::string(name)] = *text;
}

const util::JsonValue* StateMember(const util::JsonValue& json, std::string_view name) {
  const auto found = json.find(std::string(name));
  return found == json.end() ? nullptr : &*found;
}

[[noreturn]] void RefuseState(std::string_view name, std::string_view allowed) {
  throw util::StoredDocumentError("user state member '" + std::string(name) + "' must be " + std::string(allowed));
}

// A null counts as absent here, the same as a missing member; the integer and Flag readings refuse
// a null as a wrong type.
std::optional<std::string> StateTextOf(const util::JsonValue& json, std::string_view name) {
  const auto* member = StateMember(json, name);
  if (member == nullptr || member->is_null()) return std::nullopt;
  if (!member->is_string()) RefuseState(name, "a text");
  return member->get<std::string>();
}

// A missing member gives 0 without the range check, so a caller's range should include 0.
std::int64_t StateIntegerOf(const util::JsonValue& json, std::string_view name, std::int64_t low, std::int64_t high) {
  const auto* member = StateMember(json, name);
  if (member == nullptr) return 0;
  if (!member->is_number_integer()) RefuseState(name, "a whole number");
  // Unsigned values above the signed range read as negative here; they are refused by the range.
  if (member->is_number_unsigned() &&
      member->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    RefuseState(name, "at most " + std::to_string(high));
  }
  // For the two members read with the full 64-bit limits this range test cannot fail. The unsigned
  // test above is what refuses 9223372036854775808, one more than the signed maximum.
  const auto value = member->get<std::int64_t>();
  if (value < low || value > high) {
    RefuseState(name, "between " + std::to_string(low) + " and " + std::to_string(high) + ", not " + std::to_string(value));
  }
  return value;
}

}  // namespace

std::string UserState::ToJson() const {
  util::JsonValue json = util::JsonValue::object();
  json[std::string(kKindMember)] = std::string(kKind);
  PutText(json, "Tag", Tag);
  PutText(json, "Reference2", Reference2);
  PutText(json, "Reference3", Reference3);
  PutText(json, "Reference4", Reference4);
  json["PromptTimeMs"] = PromptTimeMs;
  json["Value2"] = Value2;
  json["Flag"] = Flag;
  PutText(json, "PromptText", PromptText);
  json["LaunchCount"] = LaunchCount;
  return util::JsonText::Serialize(json);
}

std::optional<UserState> UserState::FromJson(std::string_view text) {
  // Checked on the raw text, before the parser spends time and memory on it.
  util::StoredJson::CheckDocumentSize(text.size());
  const util::JsonValue json = util::JsonText::DeserializeValue(text);
  if (!json.is_object()) return std::nullopt;
  const auto* kind = StateMember(json, kKindMember);
  // The order matters: the text is only taken from a member that exists and is a string.
  if (kind == nullptr || !kind->is_string() || kind->get<std::string>() != kKind) return std::nullopt;

  constexpr auto kInt64Low = std::numeric_limits<std::int64_t>::min();
  constexpr auto kInt64High = std::numeric_limits<std::int64_t>::max();
  UserState state;
  state.Tag = StateTextOf(json, "Tag");
  state.Reference2 = StateTextOf(json, "Reference2");
  state.Reference3 = StateTextOf(json, "Reference3");
  state.Reference4 = StateTextOf(json, "Reference4");
  state.PromptTimeMs = StateIntegerOf(json, "PromptTimeMs", kInt64Low, kInt64High);
  state.Value2 = StateIntegerOf(json, "Value2", kInt64Low, kInt64High);
  if (const auto* flag = StateMember(json, "Flag")) {
    if (!flag->is_boolean()) RefuseState("Flag", "true or false");
    state.Flag = flag->get<bool>();
  }
  state.PromptText = StateTextOf(json, "PromptText");
  // The 32-bit limits are applied before the cast, so the cast cannot change the value: 2147483648
  // is refused instead of becoming negative.
  state.LaunchCount = static_cast<std::int32_t>(StateIntegerOf(json, "LaunchCount", std::numeric_limits<std::int32_t>::min(),
                                                          std::numeric_limits<std::int32_t>::max()));
  return state;
}

}  // namespace services
