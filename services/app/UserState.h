// UserState: the per-user record that survives runs: the launch count and what the deferred
// prompt check last did. It is kept in the document store under the user's key and read back at
// every start-up.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace services {

struct UserState {
  // The stored record names its kind, so that a record of another kind under the same name is
  // never taken for the user's state.
  static constexpr std::string_view kKind = "user-state";
  // The tag that every loaded state carries.
  static constexpr std::string_view kTag = "steel-member-design.user";

  std::optional<std::string> Tag;
  std::optional<std::string> Reference2;
  std::optional<std::string> Reference3;
  std::optional<std::string> Reference4;
  // The base time of the prompt check, Unix milliseconds (0: never).
  std::int64_t PromptTimeMs = 0;
  std::int64_t Value2 = 0;
  bool Flag = false;
  // The bundle text for which the prompt action last ran.
  std::optional<std::string> PromptText;
  std::int32_t LaunchCount = 0;

  friend bool operator==(const UserState&, const UserState&) = default;

  // One JSON object: {"Kind": "user-state", then the fields by name; absent texts left out}.
  [[nodiscard]] std::string ToJson() const;
  // The state of a stored text; absent when the text holds a record of another kind (not an
  // object, or no or another "Kind"). util::StoredDocumentError for a user-state record with a
  // member of the wrong type or a launch count outside 32 bits; malformed JSON throws the JSON
  // reader's failure.
  [[nodiscard]] static std::optional<UserState> FromJson(std::string_view text);
};

}  // namespace services
