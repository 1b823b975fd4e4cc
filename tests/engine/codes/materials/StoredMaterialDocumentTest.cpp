// Stored materials: the stored record and its JSON document, read as untrusted input.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/codes/materials/MaterialRecordData.h"
#include "engine/codes/materials/StoredMaterialDocument.h"
#include "numeric/Quantity.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/TestSupport.h"
#include "util/base/StoredJson.h"

namespace engine::codes {
namespace {

using numeric::Decimal;
using numeric::DecimalQuantity;

// The decimal is parsed from text and not from a double, so a trailing zero such as that of
// "11.50" survives and can be checked after a round trip.
DecimalQuantity Dq(std::string_view value, std::string symbol) {
  return DecimalQuantity(Decimal::Parse(value), std::move(symbol));
}

// The kind follows the codes the reader accepts: 0 for every product, 1 for sections, 2 for solid
// bars. The limit is given in millimetres and the strength in megapascals.
StoredStrengthBand Band(int kind, std::string_view limit, std::string_view strength) {
  StoredStrengthBand band;
  band.ProductKind = kind;
  band.MaxThickness = Dq(limit, "millimetre");
  band.Strength = Dq(strength, "megapascal");
  return band;
}

// Every one of the 27 fields present.
MaterialRecordData FullData() {
  MaterialRecordData d;
  d.Name = "Glulam GL24h";
  d.Region = "EU";
  d.Designation = "GL24h";
  d.Standard = "EN 14080";
  d.TypeKey = "DouglasFir";
  d.ExtraText1 = "one";
  d.ExtraText2 = "softwood";
  d.Category = "Timber";
  d.ExtraText3 = "three";
  d.ExtraText4 = "four";
  d.Grade = "GL24h";
  // The display unit differs from the stored unit on purpose: the writer then has to store both,
  // and the round trip can show that neither replaces the other.
  d.ElasticModulus = Dq("11.50", "gigapascal").WithDisplayUnit(numeric::UnitDefinitions::Megapascal().Key);
  d.ExtraQuantity1 = Dq("0.1", "megapascal");
  d.UnitWeight = Dq("420", "kilogram-force/metre^3");
  d.YieldStrength = Dq("24", "megapascal");
  // The record holds its band lists through shared pointers to constant vectors. Copying a record
  // therefore shares the list, and record equality compares the pointers and not the bands.
  d.YieldStrengthBands = std::make_shared<const std::vector<StoredStrengthBand>>(
      std::vector<StoredStrengthBand>{Band(1, "16", "24"), Band(2, "40", "22.5")});
  d.ShearYieldStrength = Dq("3.5", "megapascal");
  d.TensileStrength = Dq("19.2", "megapascal");
  StoredStrengthRange range;
  range.Minimum = Dq("470", "megapascal");
  range.Maximum = Dq("630", "kN/mm2");  // an alternate text of the gigapascal
  d.TensileStrengthRange = range;
  d.TensileStrengthBands =
      std::make_shared<const std::vector<StoredStrengthBand>>(std::vector<StoredStrengthBand>{Band(0, "100", "470")});
  d.CompressiveStrength = Dq("24", "megapascal");
  d.ShearStrength = Dq("3.5", "megapascal");
  d.ExtraQuantity2 = Dq("2", "megapascal");
  // A trailing zero here and a negative value in the next field: both must survive as text and as
  // number.
  d.ExtraQuantity3 = Dq("24.0", "ksi");
  d.ExtraQuantity4 = Dq("-3", "megapascal");
  d.ExtraQuantity5 = Dq("12", "megapascal");
  // Line breaks, commas and an empty last cell in one text: the JSON writer has to escape the
  // breaks, and the reader has to give the text back unchanged.
  d.ExtraItems = "4,6\n2400,2300\n2200,";
  return d;
}

void ExpectSameBands(const StoredStrengthBandList& a, const StoredStrengthBandList& b) {
  // The first check demands that both lists are present or both absent. It has to be an assertion
  // that returns, because the code after it tests only one pointer before it dereferences both.
  ASSERT_EQ(a == nullptr, b == nullptr);
  if (a) {
    EXPECT_EQ(*a, *b);
  }
}

TEST(StoredMaterialDocument, ADocumentRoundTripsFieldForField) {
  const MaterialRecordData original = FullData();
  const std::string text = StoredMaterialDocument::Write(original);
  const StoredMaterialReading reading = StoredMaterialDocument::Read(text);
  // On failure the last report is printed as the reason. The empty check comes first because
  // calling back() on an empty vector is undefined.
  ASSERT_TRUE(reading.Record) << (reading.Reports.empty() ? "" : reading.Reports.back());
  EXPECT_TRUE(reading.Reports.empty());
  const MaterialRecordData& back = *reading.Record;
  // Band lists are new objects after reading: compare their contents, then the rest.
  ExpectSameBands(back.YieldStrengthBands, original.YieldStrengthBands);
  ExpectSameBands(back.TensileStrengthBands, original.TensileStrengthBands);
  // Record equality compares band lists by pointer, so a record just read can't equal the original
  // as it stands. The copy borrows the original's two lists, whose contents were compared above,
  // and the equality below then covers the remaining fields.
  MaterialRecordData shared = back;
  shared.YieldStrengthBands = original.YieldStrengthBands;
  shared.TensileStrengthBands = original.TensileStrengthBands;
  EXPECT_EQ(shared, original);
  // Decimals keep their exact text, scale included.
  EXPECT_EQ(back.ElasticModulus.Value().ToString(), "11.50");
  // The text has to be compared separately: decimals are equal by value, so 24.0 and 24 would pass
  // the record comparison even if the scale were lost.
  EXPECT_EQ(back.ExtraQuantity3->Value().ToString(), "24.0");
  // The symbol comes back as it was written, not replaced by the catalogue's main name for the
  // unit.
  EXPECT_EQ(back.TensileStrengthRange->Maximum.UnitSymbol(), "kN/mm2");
  EXPECT_NE(text.find("\"Value\": \"11.50\""), std::string::npos) << text;
  EXPECT_NE(text.find("\"DisplayUnit\": \"megapascal\""), std::string::npos) << text;

  // Absent optional values are left out, and read back absent.
  MaterialRecordData sparse;
  // Only the name and the two quantities that a document can hardly do without are set; everything
  // else stays at its initial state.
  sparse.Name = "Plain";
  sparse.ElasticModulus = Dq("200", "gigapascal");
  sparse.UnitWeight = Dq("7850", "kilogram-force/metre^3");
  const std::string sparseText = StoredMaterialDocument::Write(sparse);
  // The search is for a substring, so it also rules out the members ShearYieldStrength and
  // YieldStrengthBands.
  EXPECT_EQ(sparseText.find("YieldStrength"), std::string::npos);
  EXPECT_EQ(sparseText.find("Region"), std::string::npos);
  const auto sparseBack = StoredMaterialDocument::Read(sparseText);
  ASSERT_TRUE(sparseBack.Record);
  // No list has to be borrowed here: both records hold null band pointers, and those compare
  // equal.
  EXPECT_EQ(*sparseBack.Record, sparse);
}

TEST(StoredMaterialDocument, AStoredModulusOf200GigapascalIs2e11Pascal) {
  const auto reading = StoredMaterialDocument::Read(
      R"({"Name": "S", "ElasticModulus": {"Value": "200", "UnitSymbol": "gigapascal"},
          "UnitWeight": {"Value": "7850", "UnitSymbol": "kilogram-force/metre^3"}})");
  ASSERT_TRUE(reading.Record);
  // The conversion keeps the stored number and unit, 200 gigapascal, and the base value follows as
  // 200 x 1e9 = 2e11 pascal. The comparisons are exact, so a rounding error on the way would fail.
  const numeric::Quantity modulus = reading.Record->ElasticModulus.ToQuantity();
  EXPECT_EQ(modulus.Value(), 200);
  EXPECT_EQ(modulus.Unit(), numeric::UnitDefinitions::Gigapascal().Key);
  EXPECT_EQ(modulus.BaseValue(), 2e11);
  // Members that the document leaves out read as absent, not as zero or as an empty list.
  EXPECT_FALSE(reading.Record->TensileStrengthRange);
  EXPECT_FALSE(reading.Record->YieldStrengthBands);
}

TEST(StoredMaterialDocument, UnknownMembersAreIgnoredAndReported) {
  const auto reading = StoredMaterialDocument::Read(
      R"({"Name": "S", "Colour": "blue", "IsHidden": true,
          "ElasticModulus": {"Value": "200", "UnitSymbol": "gigapascal", "Note": 1},
          "UnitWeight": {"Value": "7850", "UnitSymbol": "kilogram-force/metre^3"},
          "YieldStrengthBands": [{"ProductKind": 0, "MaxThickness": {"Value": "16", "UnitSymbol": "millimetre"},
                                  "Strength": {"Value": "355", "UnitSymbol": "megapascal"}, "Extra": null}]})");
  ASSERT_TRUE(reading.Record);
  // The whole list is compared, so both the wording and the order count. Nested members are named
  // by their path, with the array index in brackets, and the expected order is that in which they
  // stand in the document.
  EXPECT_EQ(reading.Reports,
            (std::vector<std::string>{"unknown member \"Colour\" ignored", "unknown member \"IsHidden\" ignored",
                                      "unknown member \"ElasticModulus.Note\" ignored",
                                      "unknown member \"YieldStrengthBands[0].Extra\" ignored"}));
  // An unknown member costs only a report: the known values beside it are still read, including
  // the band that holds the extra null.
  EXPECT_EQ(reading.Record->Name, "S");
  ASSERT_TRUE(reading.Record->YieldStrengthBands);
  EXPECT_EQ(reading.Record->YieldStrengthBands->size(), 1u);
}

TEST(StoredMaterialDocument, RejectsADocumentItCannotTrustWithTheReason) {
  // A valid weight shared by the object cases, so that the member under test is the one reason for
  // the rejection and not a missing weight.
  const std::string weight = R"("UnitWeight": {"Value": "7850", "UnitSymbol": "kilogram-force/metre^3"})";
  struct Case {
    const char* what;
    std::string text;
    std::string reason;
  };
  // Each reason names the path of the offending member. Units are matched against the catalogue's
  // own texts, so "GPa" is refused although "gigapascal" is accepted, and "2O0" fails because its
  // middle character is a letter.
  const Case cases[] = {
      {"unknown unit symbol", R"({"ElasticModulus": {"Value": "200", "UnitSymbol": "GPa"}, )" + weight + "}",
       "member ElasticModulus.UnitSymbol: \"GPa\" names no unit of the unit catalogue"},
      {"malformed decimal", R"({"ElasticModulus": {"Value": "2O0", "UnitSymbol": "gigapascal"}, )" + weight + "}",
       "member ElasticModulus.Value: \"2O0\" is not a decimal"},
      {"decimal as a JSON number", R"({"ElasticModulus": {"Value": 200, "UnitSymbol": "gigapascal"}, )" + weight + "}",
       "member ElasticModulus.Value: a decimal must be stored as the JSON string of its exact text, not as a number"},
      {"unknown display unit",
       R"({"ElasticModulus": {"Value": "200", "UnitSymbol": "gigapascal", "DisplayUnit": "furlong"}, )" + weight + "}",
       "member ElasticModulus.DisplayUnit: \"furlong\" names no unit of the unit catalogue"},
      {"missing modulus", "{" + weight + "}", "member ElasticModulus is missing"},
      {"text of the wrong type",
       R"({"Name": 7, "ElasticModulus": {"Value": "200", "UnitSymbol": "gigapascal"}, )" + weight + "}",
       "member Name must be a text"},
      {"unknown product kind",
       R"({"ElasticModulus": {"Value": "200", "UnitSymbol": "gigapascal"}, )" + weight +
           R"(, "TensileStrengthBands": [{"ProductKind": 5, "MaxThickness": {"Value": "1", "UnitSymbol": "millimetre"},
              "Strength": {"Value": "1", "UnitSymbol": "megapascal"}}]})",
       "member TensileStrengthBands[0].ProductKind: product kind 5 is none of 0 (every product), 1 (sections) and 2 "
       "(solid bars)"},
      {"range without its maximum",
       R"({"ElasticModulus": {"Value": "200", "UnitSymbol": "gigapascal"}, )" + weight +
           R"(, "TensileStrengthRange": {"Minimum": {"Value": "1", "UnitSymbol": "megapascal"}}})",
       "member TensileStrengthRange needs both Minimum and Maximum"},
      {"not an object", "[1, 2]", "a stored material must be a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto reading = StoredMaterialDocument::Read(c.text);
    // A rejection leaves no partly filled record: the caller gets either a complete one or none.
    EXPECT_FALSE(reading.Record);
    // This must stop the test when it fails, since the next line reads the last element of the
    // list.
    ASSERT_FALSE(reading.Reports.empty());
    // The reason for the rejection is the last report. Ignored members are reported through the
    // same list, so the first entry need not be the reason.
    EXPECT_EQ(reading.Reports.back(), "stored material rejected: " + c.reason);
  }
  // Malformed JSON and an oversized document are rejected too; the parser's message is its own.
  for (const std::string& text : {std::string("{\"Name\": "), std::string("\xFF\xFE{}")}) {
    // The first text breaks off after a colon; the second starts with the bytes FF FE, which can't
    // occur in UTF-8. Only the number of reports is checked, because the wording belongs to the
    // parser.
    const auto reading = StoredMaterialDocument::Read(text);
    EXPECT_FALSE(reading.Record);
    EXPECT_EQ(reading.Reports.size(), 1u);
  }
  // One byte over the limit: 16777216 + 1 = 16777217. The text is nothing but spaces, yet the
  // expected message speaks of the size, so the length must be checked before the content is
  // parsed.
  const std::string huge(util::StoredJson::kMaxDocumentBytes + 1, ' ');
  const auto oversized = StoredMaterialDocument::Read(huge);
  EXPECT_FALSE(oversized.Record);
  EXPECT_EQ(oversized.Reports.back(),
            "stored material rejected: a stored document of 16777217 bytes is over the limit of 16777216 bytes");
}

TEST(StoredMaterialDocument, WritesNoUnitItsReaderWouldRefuse) {
  MaterialRecordData data = FullData();
  // The writer checks units as the reader does, but it throws where the reader returns a report.
  // The message carries the same member path, so the caller can find the field before anything is
  // stored.
  data.ShearStrength = Dq("3", "N per square furlong");
  testsupport::ExpectFailure<util::StoredDocumentError>(
      [&] { (void)StoredMaterialDocument::Write(data); },
      "member ShearStrength.UnitSymbol: \"N per square furlong\" names no unit of the unit catalogue");
}

TEST(MaterialRecordData, ListsCompareByIdentityAndDecimalsByValue) {
  const MaterialRecordData a = FullData();
  // A clone shares the band lists of its source instead of copying them. That is why it equals the
  // source although lists compare by identity, and equal records must also have equal hash codes.
  MaterialRecordData b = a.Clone();
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  // The same bands in a newly allocated vector: the contents match, the pointers don't, and this
  // alone makes the records unequal.
  b.YieldStrengthBands = std::make_shared<const std::vector<StoredStrengthBand>>(*a.YieldStrengthBands);
  EXPECT_FALSE(a == b);  // equal bands, another list
  MaterialRecordData c = a.Clone();
  // The display unit is carried over from the original so that the scale of the decimal is the
  // only difference left between the two records.
  c.ElasticModulus = Dq("11.5", "gigapascal").WithDisplayUnit(*a.ElasticModulus.DisplayUnit());
  EXPECT_EQ(a, c);  // 11.50 and 11.5 are the same number
  // Guards the two lists of fields against drifting apart: a field added to the tuple without a
  // name, or the other way round, changes one count only. The tuple size is taken from the type,
  // so no record is created for it.
  EXPECT_EQ(std::size(MaterialRecordData::kFieldNames), std::tuple_size_v<decltype(MaterialRecordData::Fields())>);
}

}  // namespace
}  // namespace engine::codes
