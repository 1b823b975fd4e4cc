// The stored form of the user state: what is written is read back, and a record of another kind
// or with a bad member is never taken for the user's state.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "services/app/UserState.h"
#include "tests/support/TestSupport.h"
#include "util/base/StoredJson.h"

namespace services {
namespace {

// Fills the members with values that a careless writer or reader would lose: an empty text, quotes
// inside a text and the limits of the integer types.
TEST(UserState, AStateIsReadBackAsItWasWritten) {
  UserState full;
  full.Tag = std::string(UserState::kTag);
  full.Reference2 = "second";
  // An empty text is a value of its own and must come back as empty, not as absent.
  full.Reference3 = "";
  full.Reference4 = "fourth \"quoted\"";
  full.PromptTimeMs = std::numeric_limits<std::int64_t>::min();
  // The largest 64-bit number, 9223372036854775807, has no exact double. A reader that went
  // through floating point would return a different value and fail the comparison.
  full.Value2 = std::numeric_limits<std::int64_t>::max();
  full.Flag = true;
  full.PromptText = "Design 4.2 (17)";
  full.LaunchCount = std::numeric_limits<std::int32_t>::max();

  for (const UserState& state : {UserState{}, full}) {
    SCOPED_TRACE(state.ToJson());
    EXPECT_EQ(std::optional<UserState>(state), UserState::FromJson(state.ToJson()));
  }
  // Absent texts are left out, not written as null.
  EXPECT_EQ(std::string::npos, UserState{}.ToJson().find("Tag"));
}

TEST(UserState, ARecordOfAnotherKindIsNoState) {
  // An array, a bare text, objects without a kind, a different kind and a kind that is a number.
  // They give an empty result and do not throw, unlike the test below, where the kind fits and a
  // member is bad.
  for (const char* text : {R"([])", R"("user-state")", R"({})", R"({"LaunchCount": 3})",
                           R"({"Kind": "user-settings", "LaunchCount": 3})", R"({"Kind": 7})"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(std::nullopt, UserState::FromJson(text));
  }
}

TEST(UserState, AUserStateWithABadMemberIsRefused) {
  using util::StoredDocumentError;
  // Each case holds a name, the call, the check of the exception's type and the expected message,
  // which names the bad member. The two range cases lie one above the limit: 2147483648 for the
  // 32-bit count and 9223372036854775808 for the 64-bit value.
  testsupport::ExpectFailures({
      {"text of a number",
       [] { (void)UserState::FromJson(R"({"Kind": "user-state", "PromptText": 5})"); },
       testsupport::FailsWith<StoredDocumentError>, "user state member 'PromptText' must be a text"},
      {"fraction",
       [] { (void)UserState::FromJson(R"({"Kind": "user-state", "PromptTimeMs": 1.5})"); },
       testsupport::FailsWith<StoredDocumentError>, "user state member 'PromptTimeMs' must be a whole number"},
      {"flag of a number",
       [] { (void)UserState::FromJson(R"({"Kind": "user-state", "Flag": 1})"); },
       testsupport::FailsWith<StoredDocumentError>, "user state member 'Flag' must be true or false"},
      {"launch count above 32 bits",
       [] { (void)UserState::FromJson(R"({"Kind": "user-state", "LaunchCount": 2147483648})"); },
       testsupport::FailsWith<StoredDocumentError>,
       "user state member 'LaunchCount' must be between -2147483648 and 2147483647, not 2147483648"},
      {"time above 64 bits",
       [] { (void)UserState::FromJson(R"({"Kind": "user-state", "Value2": 9223372036854775808})"); },
       testsupport::FailsWith<StoredDocumentError>, "user state member 'Value2' must be at most 9223372036854775807"},
  });
  // The closing brace is missing, so the text is not JSON at all. The type of the exception is
  // left open here; it matters just that the text is not quietly accepted.
  EXPECT_ANY_THROW((void)UserState::FromJson(R"({"Kind": "user-state")"));
}

}  // namespace
}  // namespace services
