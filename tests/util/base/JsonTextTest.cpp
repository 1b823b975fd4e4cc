// Tests of the JSON text: explicit record mapping, member order, enumerations, failed reads.
#include "util/base/JsonText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>

#include <stdexcept>
#include <string>
#include <vector>

#include "services/guard/LogSeam.h"
#include "tests/support/TestSupport.h"
#include "tests/util/base/LogLines.h"

namespace util {
namespace {

// Checks how JsonText writes and reads a small sample record, and what it does with text or
// numbers it cannot accept. The JSON library finds the record's to_json and from_json by
// argument-dependent lookup, so they have to stand in the record's own namespace. Tests that care
// about logging use a fixture that collects log lines in the shared g_lines. The later tests go
// through the limits: the range of each number type, the nesting depth, unknown names, and the
// byte at which a text stops being JSON.
enum class Shade { Light, Dark };
// Writing and reading share this one table, so a name written is also a name that can be read
// back.
constexpr JsonEnumName<Shade> kShadeNames[] = {{Shade::Light, "Light"}, {Shade::Dark, "Dark"}};

// The member defaults matter: a missing or unreadable text yields Swatch{}, and the tests compare
// against exactly that.
struct Swatch {
  std::string name;
  Shade shade = Shade::Light;
  std::optional<int> weight;
  bool operator==(const Swatch&) const = default;
};

void to_json(JsonValue& json, const Swatch& value) {
  json = JsonValue::object();
  json["name"] = value.name;
  json["shade"] = JsonText::EnumToJson(value.shade, kShadeNames);
  // An empty weight is set to null here, and Serialize then leaves the member out of the text.
  json["weight"] = value.weight ? JsonValue(*value.weight) : JsonValue();
}

// A missing name or shade makes at() throw, while a missing weight is accepted and becomes
// nullopt. That is what lets a record without a weight survive the round trip.
void from_json(const JsonValue& json, Swatch& value) {
  value.name = json.at("name").get<std::string>();
  value.shade = JsonText::EnumFromJson(json.at("shade"), kShadeNames);
  value.weight = json.contains("weight") ? std::optional<int>(json["weight"].get<int>()) : std::nullopt;
}

using testlog::g_lines;
using testlog::RecordLine;

class JsonTextLog : public ::testing::Test {
 protected:
  void SetUp() override {
    // g_lines is shared by the tests, so lines from an earlier one must go before this one counts
    // its own.
    g_lines.clear();
    services::LogSeam::Install(nullptr, &RecordLine);
  }
  // Takes the recorder out again, so that tests outside this fixture do not add to g_lines.
  void TearDown() override { services::LogSeam::Install(nullptr, nullptr); }
};

TEST(JsonText, WritesMembersInTheirMappedOrderOnOneLineWithoutNulls) {
  const Swatch swatch{"zinc\nwhite", Shade::Dark, std::nullopt};
  // In this raw literal \n is a backslash and an n: the line break in the name is escaped, which
  // keeps the output on one line.
  EXPECT_EQ(R"({"name":"zinc\nwhite","shade":"Dark"})", JsonText::Serialize(swatch));
  const std::string indented = JsonText::Serialize(Swatch{"a", Shade::Light, 3}, JsonIndent::Indented);
  EXPECT_EQ("{\n  \"name\": \"a\",\n  \"shade\": \"Light\",\n  \"weight\": 3\n}", indented);
}

TEST(JsonText, ReadsEnumerationsByNameOrNumberAndRoundTrips) {
  EXPECT_EQ(Shade::Dark, JsonText::Deserialize<Swatch>(R"({"name":"x","shade":1})").shade);
  const Swatch swatch{"x", Shade::Dark, 7};
  EXPECT_EQ(swatch, JsonText::Deserialize<Swatch>(JsonText::Serialize(swatch)));
  EXPECT_EQ(swatch, (JsonText::Convert<Swatch>(swatch)));
  // A null pointer gives no text at all, rather than the JSON text "null".
  EXPECT_EQ(std::nullopt, JsonText::SerializeOrNull(std::shared_ptr<Swatch>()));
}

TEST_F(JsonTextLog, AMissingTextGivesTheDefaultWithoutALogLine) {
  EXPECT_EQ(Swatch{}, JsonText::Deserialize<Swatch>(std::nullopt));
  EXPECT_TRUE(g_lines.empty());
}

TEST_F(JsonTextLog, AFailedReadLogsTypeLengthAndAShortExcerptOnly) {
  const std::string secret = "{\"name\": \"password=hunter2-and-much-more-private-text\", oops}";
  EXPECT_THROW(JsonText::Deserialize<Swatch>(secret), nlohmann::json::parse_error);
  // The same text fails again, but this call returns the default instead of throwing. It still
  // logs, hence the two lines expected below.
  EXPECT_EQ(Swatch{}, JsonText::TryDeserialize<Swatch>(secret));
  ASSERT_EQ(2u, g_lines.size());
  const auto& [level, line] = g_lines[0];
  EXPECT_EQ(0, level);
  EXPECT_NE(std::string::npos, line.find("util::(anonymous namespace)::Swatch")) << line;
  EXPECT_NE(std::string::npos, line.find(std::to_string(secret.size()) + " characters")) << line;
  // The excerpt has to end before this part of the text, so that a log does not carry the whole
  // content of a failed read.
  EXPECT_EQ(std::string::npos, line.find("private-text")) << line;
}

TEST_F(JsonTextLog, ANumberMustFitTheTypeItIsReadInto) {
  // A number written with a fraction part is accepted for a whole-number type as long as its value
  // is whole; 3.5 is refused further down.
  EXPECT_EQ(JsonText::Deserialize<int>("3.0"), 3);
  EXPECT_EQ(JsonText::Deserialize<int>("-2147483648"), std::numeric_limits<int>::min());
  // A double cannot hold 2^64 - 1 and would round it to 2^64, so whole numbers must not pass
  // through one on their way in.
  EXPECT_EQ(JsonText::Deserialize<std::uint64_t>("18446744073709551615"), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(JsonText::Deserialize<std::int64_t>("-9223372036854775808"), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(JsonText::Deserialize<double>("1e300"), 1e300);
  EXPECT_EQ(JsonText::Deserialize<std::vector<short>>("[1,-2]"), (std::vector<short>{1, -2}));

  using testsupport::ExpectFailure;
  const std::string intRange = " is outside the range of int, -2147483648 to 2147483647";
  ExpectFailure<std::out_of_range>([] { (void)JsonText::Deserialize<int>("1e300"); }, "JSON number 1e+300" + intRange);
  // 4294967297 is 2^32 + 1; cut to 32 bits it would quietly become 1.
  ExpectFailure<std::out_of_range>([] { (void)JsonText::Deserialize<int>("4294967297"); },
                                   "JSON number 4294967297" + intRange);
  ExpectFailure<std::out_of_range>([] { (void)JsonText::Deserialize<int>("-2147483649.0"); },
                                   "JSON number -2147483649.0" + intRange);
  ExpectFailure<std::out_of_range>([] { (void)JsonText::Deserialize<unsigned>("-1"); },
                                   "JSON number -1 is outside the range of unsigned int, 0 to 4294967295");
  ExpectFailure<std::out_of_range>(
      [] { (void)JsonText::Deserialize<std::int64_t>("9.3e18"); },
      "JSON number 9.3e+18 is outside the range of long, -9223372036854775808 to 9223372036854775807");
  ExpectFailure<std::out_of_range>(
      [] { (void)JsonText::Deserialize<float>("1e39"); },
      "JSON number 1e+39 is outside the range of float, -3.4028234663852886e+38 to 3.4028234663852886e+38");
  ExpectFailure<std::invalid_argument>([] { (void)JsonText::Deserialize<int>("3.5"); },
                                       "JSON number 3.5 is not a whole number, as int needs");
  // The check also reaches members, since from_json reads the weight through get<int>.
  ExpectFailure<std::out_of_range>(
      [] { (void)JsonText::Deserialize<Swatch>(R"({"name":"x","shade":0,"weight":1e300})"); },
      "JSON number 1e+300" + intRange);
}

// depth nested arrays, built without recursion.
JsonValue NestedArrays(int depth) {
  JsonValue root = JsonValue::array();
  // Points at the innermost array so far. Each array receives one element and is not grown again,
  // so the pointer into it stays valid.
  JsonValue* inner = &root;
  // The root counts as the first level: a depth of 3 runs the loop twice and gives [[[]]].
  for (int level = 1; level < depth; ++level) {
    inner->push_back(JsonValue::array());
    inner = &inner->back();
  }
  return root;
}

TEST_F(JsonTextLog, NestingDeeperThanTheLimitIsRefusedOnReadAndOnWrite) {
  const std::string limit = std::string(JsonText::kMaxDepth, '[') + std::string(JsonText::kMaxDepth, ']');
  EXPECT_EQ(JsonText::Serialize(JsonText::DeserializeValue(limit)), limit);
  EXPECT_EQ(JsonText::Serialize(NestedArrays(JsonText::kMaxDepth)), limit);

  // Brackets inside strings are text, not nesting.
  const std::string brackets = "[\"" + std::string(1000, '[') + "\\\"{\"]";
  // The 1000 brackets, the escaped quote and the brace make 1002 characters. The escaped quote
  // must not be taken for the end of the string, or the brace would count as nesting.
  EXPECT_EQ(JsonText::DeserializeValue(brackets)[0].get<std::string>().size(), 1002u);

  // Deep enough that a reader or writer recursing once per level could exhaust the stack, so the
  // depth must be refused before any such descent.
  constexpr int kDeep = 100000;
  const std::string deep = std::string(kDeep, '[') + std::string(kDeep, ']');
  // Bytes count from 0, so byte 512 is the 513th bracket, the first one beyond the limit.
  testsupport::ExpectFailure<std::invalid_argument>([&] { (void)JsonText::DeserializeValue(deep); },
                                                    "JSON text nests deeper than 512 levels at byte 512");
  testsupport::ExpectFailure<std::invalid_argument>([&] { (void)JsonText::Deserialize<std::vector<int>>(deep); },
                                                    "JSON text nests deeper than 512 levels at byte 512");
  EXPECT_EQ(2u, g_lines.size());  // each failed read is logged
  for (const int depth : {JsonText::kMaxDepth + 1, kDeep}) {
    SCOPED_TRACE(depth);
    const JsonValue value = NestedArrays(depth);
    testsupport::ExpectFailure<std::invalid_argument>([&] { (void)JsonText::Serialize(value); },
                                                      "a JSON value nests deeper than 512 levels and is not written");
  }
}

TEST_F(JsonTextLog, AnUnknownEnumerationNameFails) {
  try {
    // The exception thrown while the member is read reaches the caller with its message unchanged.
    JsonText::Deserialize<Swatch>(R"({"name":"x","shade":"Mauve"})");
    FAIL() << "no failure";
  } catch (const std::invalid_argument& failure) {
    EXPECT_STREQ("unknown enumeration name \"Mauve\"", failure.what());
  }
}

// A reader that shows its own user where a text went wrong gets the byte where reading stopped:
// the character that made the text no JSON (the last one of an unexpected token), or the text's
// end when it ended too early; nothing is logged or thrown.
TEST_F(JsonTextLog, TryParseValueTellsWhereATextStopsBeingJson) {
  struct Case {
    const char* text;
    std::size_t stoppedAt;
  };
  // In the first row 195 ends at byte 11 and 422 fills bytes 13 to 15; the parser reads that whole
  // token before refusing it, so it reports 15 and not 13.
  const Case cases[] = {
      {R"({"tap": [195 422]})", 15},  // the end of the number where a comma belongs
      {R"({"wait": 10)", 11},         // ends before the object does
      {R"({"wait": 10} x)", 13},      // more after the value
      {R"({"a": tru})", 9},           // a literal gone wrong at the brace
      {"", 0},
      {"{\"a\": \"\xff\"}", 7},  // a byte that is no UTF-8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A value that no row expects, so a call that fails without setting the position is noticed.
    std::size_t stoppedAt = 12345;
    EXPECT_FALSE(JsonText::TryParseValue(c.text, stoppedAt).has_value());
    EXPECT_EQ(stoppedAt, c.stoppedAt);
  }
  std::size_t untouched = 12345;
  const std::optional<JsonValue> read = JsonText::TryParseValue(R"({"a": [1, "x"]})", untouched);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(JsonText::Serialize(*read), R"({"a":[1,"x"]})");
  // A successful read leaves the position alone, so it has meaning only after an empty result.
  EXPECT_EQ(untouched, 12345u);
  const std::string deep = std::string(600, '[') + std::string(600, ']');
  EXPECT_FALSE(JsonText::TryParseValue(deep, untouched).has_value());
  // Too deep a text is reported the same way as malformed text, at the first bracket past the
  // limit.
  EXPECT_EQ(untouched, 512u);
  EXPECT_TRUE(g_lines.empty());
}

}  // namespace
}  // namespace util
