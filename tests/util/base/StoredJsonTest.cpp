// The JSON conventions of stored documents: exact decimals, unit texts, unknown members.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "numeric/Quantity.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/TestSupport.h"
#include "util/base/JsonText.h"
#include "util/base/StoredJson.h"
#include "util/base/TextTrim.h"

namespace util {
namespace {

using numeric::Decimal;
using numeric::DecimalQuantity;
using testsupport::ExpectFailure;

// Checks how values travel between memory and stored JSON: decimals as strings, units by catalogue
// text, and quantities as an object of both. Input that cannot be read raises StoredDocumentError,
// whose text names the member by the path the caller passed in. Unknown members do not fail; they
// are listed and reported. The last test covers the white space trimming helper on its own.
TEST(StoredJson, DecimalsTravelAsTheirExactText) {
  // The text must come back digit for digit, so "77.20" keeps its final zero. The last value is 2
  // to the power 96, minus 1, far more digits than a double can hold; a detour through floating
  // point would change it.
  for (const char* text : {"0", "200", "77.20", "-0.000000000000000000000000001", "79228162514264337593543950335"}) {
    SCOPED_TRACE(text);
    const Decimal value = StoredJson::ParseDecimal(text, "Value");
    EXPECT_EQ(StoredJson::DecimalText(value), text);
    EXPECT_EQ(StoredJson::DecimalFromJson(StoredJson::DecimalToJson<JsonValue>(value), "Value"), value);
  }
  ExpectFailure<StoredDocumentError>([] { (void)StoredJson::ParseDecimal("1e3", "E.Value"); },
                                     "member E.Value: \"1e3\" is not a decimal");
  ExpectFailure<StoredDocumentError>([] { (void)StoredJson::ParseDecimal("1,5", "E.Value"); },
                                     "member E.Value: \"1,5\" is not a decimal");
  // A JSON number has passed through binary floating point: refused, even when it looks exact.
  ExpectFailure<StoredDocumentError>(
      [] { (void)StoredJson::DecimalFromJson(JsonValue::parse("0.1"), "E.Value"); },
      "member E.Value: a decimal must be stored as the JSON string of its exact text, not as a number");
  ExpectFailure<StoredDocumentError>([] { (void)StoredJson::DecimalFromJson(JsonValue(true), "E.Value"); },
                                     "member E.Value: expected the text of a decimal");
}

TEST(StoredJson, UnitsAreNamedByTheTextsOfTheUnitCatalogue) {
  // Two texts read to the same key, but writing gives just one of them, so a document stored with
  // "kN/mm2" comes out with "gigapascal" when it is written again.
  const auto gpa = numeric::UnitDefinitions::Gigapascal();
  EXPECT_EQ(StoredJson::UnitSymbol(gpa.Key), "gigapascal");
  EXPECT_EQ(StoredJson::UnitOfSymbol("gigapascal", "U"), gpa.Key);
  EXPECT_EQ(StoredJson::UnitOfSymbol("kN/mm2", "U"), gpa.Key);  // the alternate text
  ExpectFailure<StoredDocumentError>([] { (void)StoredJson::UnitOfSymbol("GPa", "E.UnitSymbol"); },
                                     "member E.UnitSymbol: \"GPa\" names no unit of the unit catalogue");
  ExpectFailure<StoredDocumentError>([] { (void)StoredJson::UnitSymbol(numeric::UnitKey()); },
                                     "the unit ? is not in the unit catalogue");

  // The quantity holds its number, the unit the number is given in, and a separate unit for
  // display. The number keeps the form "200.0" in the JSON.
  const DecimalQuantity shown(Decimal::Parse("200.0"), "gigapascal", numeric::UnitDefinitions::Megapascal().Key);
  const JsonValue json = StoredJson::DecimalQuantityToJson<JsonValue>(shown, "E");
  EXPECT_EQ(JsonText::Serialize(json), R"({"Value":"200.0","UnitSymbol":"gigapascal","DisplayUnit":"megapascal"})");
  // Reading takes a list for its reports; a document that the writer itself produced must leave it
  // empty.
  std::vector<std::string> reports;
  EXPECT_EQ(StoredJson::DecimalQuantityFromJson(json, "E", reports), shown);
  EXPECT_TRUE(reports.empty());
  // 200 gigapascal are 200 × 10^9 = 2e11 in the base unit. The display unit, megapascal, takes no
  // part in the value.
  EXPECT_EQ(StoredJson::DecimalQuantityFromJson(json, "E", reports).ToQuantity().BaseValue(), 2e11);
}

TEST(StoredJson, UnknownMembersAreNamedInDocumentOrder) {
  const JsonValue object = JsonValue::parse(R"({"b": 1, "Name": 2, "a": 3})");
  // "Value" is known but absent from the object, and that is not reported: the function looks for
  // extra members, not for missing ones. The result "b" before "a" needs a JSON type that keeps
  // document order; one that sorts its members would turn them round.
  const std::string_view known[] = {"Name", "Value"};
  EXPECT_EQ(StoredJson::UnknownMembersOf(object, known), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(StoredJson::UnknownMemberReport("E.Note"), "unknown member \"E.Note\" ignored");
  EXPECT_EQ(StoredJson::MemberPath("", "Name"), "Name");
  EXPECT_EQ(StoredJson::MemberPath("Bands[0]", "Strength"), "Bands[0].Strength");
}

TEST(StoredJson, RefusesADocumentOverSixteenMebibytesBeforeReadingIt) {
  // The limit itself is allowed: 16 × 1024 × 1024 = 16777216 bytes pass and one more fails. The
  // check takes just the size, so it can run before any parsing.
  EXPECT_NO_THROW(StoredJson::CheckDocumentSize(StoredJson::kMaxDocumentBytes));
  ExpectFailure<StoredDocumentError>([] { StoredJson::CheckDocumentSize(StoredJson::kMaxDocumentBytes + 1); },
                                     "a stored document of 16777217 bytes is over the limit of 16777216 bytes");
}

TEST(TextTrim, TrimsAsciiWhiteSpaceOnly) {
  // White space inside the text stays, which keeps the whole number and the fraction of "1 3/4"
  // apart.
  EXPECT_EQ(TrimWhiteSpace(" \t 1 3/4 \r\n"), "1 3/4");
  EXPECT_EQ(TrimWhiteSpace(" \t "), "");
  EXPECT_EQ(TrimWhiteSpace("\xC2\xA0x"), "\xC2\xA0x");  // a no-break space is text
}

}  // namespace
}  // namespace util
