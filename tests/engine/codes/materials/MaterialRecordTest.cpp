// Material records: value equality over 29 fields, shared band lists, absent strengths.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/materials/SizeTable.h"
#include "engine/codes/materials/SteelGrades.h"
#include "tests/support/Quantities.h"

namespace engine::codes {
namespace {

using numeric::Quantity;
using testsupport::Mm;
using testsupport::Mpa;

// Checks when two material records count as equal and how a record is copied and written as text.
// The main test clones a fully filled record and changes one field at a time, so a difference can
// come from that field alone. Band lists and size tables compare by the object they point to, not
// by contents. The helper here therefore builds a new list at every call, and two calls with the
// same numbers give records that differ.
StrengthBandList OneBand(double limit, double strength) {
  return std::make_shared<const std::vector<StrengthBand>>(
      std::vector<StrengthBand>{StrengthBand::Of(0, Mm(limit), Mpa(strength))});
}

// A record with every field set, so that every replacement below changes something.
MaterialRecord Full() {
  // The copy of a catalogue grade supplies the fields not set below, among them the name, the
  // moduli and both band lists. TensileStrengthBands has to be present, as one case later replaces
  // it by null.
  MaterialRecord r = SteelGradesEurope::Grades()[2];
  r.ExtraText1 = "e1";
  r.ExtraText2 = "e2";
  r.ExtraText3 = "e3";
  r.ExtraText4 = "e4";
  r.Standard = "EN 10025-2";
  r.Grade = "JR";
  r.ExtraQuantity1 = Mpa(1);
  r.YieldStrength = Mpa(355);
  r.ShearYieldStrength = Mpa(205);
  r.TensileStrength = Mpa(470);
  r.TensileStrengthRange = StrengthRange::Of(Mpa(470), Mpa(630));
  r.CompressiveStrength = Mpa(355);
  r.ShearStrength = Mpa(300);
  r.ExtraQuantity2 = Mpa(2);
  r.ExtraQuantity3 = Mpa(3);
  r.ExtraQuantity4 = Mpa(4);
  r.ExtraQuantity5 = Mpa(5);
  // The table is empty but not null, so a second empty table can be told from it by identity.
  r.ExtraItems = SizeTableRef(std::make_shared<const SizeTable>());
  return r;
}

TEST(MaterialRecord, ACloneEqualsItsSourceAndEveryReplacedFieldMakesThemDiffer) {
  const MaterialRecord source = Full();
  const MaterialRecord clone = source.Clone();
  EXPECT_EQ(clone, source);
  // Equal records must give equal hash codes, or lookups in hash containers would miss them.
  EXPECT_EQ(clone.GetHashCode(), source.GetHashCode());
  EXPECT_EQ(clone.YieldStrengthBands, source.YieldStrengthBands);  // shared, not duplicated
  EXPECT_EQ(clone.ExtraItems.Table(), source.ExtraItems.Table());

  struct Case {
    const char* field;
    std::function<void(MaterialRecord&)> replace;
  };
  // Each function changes one field to something the full record does not hold. The ExtraItems
  // case puts in another empty table: the contents match and the records still differ, because the
  // identity of the table counts.
  const Case cases[] = {
      {"Name", [](MaterialRecord& r) { r.Name = "other"; }},
      {"IsHidden", [](MaterialRecord& r) { r.IsHidden = true; }},
      {"TypeKey", [](MaterialRecord& r) { r.TypeKey = "ToolSteel"; }},
      {"ExtraText1", [](MaterialRecord& r) { r.ExtraText1.reset(); }},
      {"ExtraText2", [](MaterialRecord& r) { r.ExtraText2 = "x"; }},
      {"Category", [](MaterialRecord& r) { r.Category = "Timber"; }},
      {"ExtraText3", [](MaterialRecord& r) { r.ExtraText3 = "x"; }},
      {"Region", [](MaterialRecord& r) { r.Region = "US"; }},
      {"Designation", [](MaterialRecord& r) { r.Designation = "S235"; }},
      {"Standard", [](MaterialRecord& r) { r.Standard.reset(); }},
      {"ExtraText4", [](MaterialRecord& r) { r.ExtraText4 = "x"; }},
      {"Grade", [](MaterialRecord& r) { r.Grade = "J0"; }},
      {"ElasticModulus", [](MaterialRecord& r) { r.ElasticModulus = Mpa(210000); }},  // same SI value, other unit
      {"ShearModulus", [](MaterialRecord& r) { r.ShearModulus.reset(); }},
      {"ExtraQuantity1", [](MaterialRecord& r) { r.ExtraQuantity1 = Mpa(9); }},
      {"UnitWeight", [](MaterialRecord& r) { r.UnitWeight = r.UnitWeight * 1.01; }},
      {"YieldStrength", [](MaterialRecord& r) { r.YieldStrength.reset(); }},
      {"YieldStrengthBands", [](MaterialRecord& r) { r.YieldStrengthBands = OneBand(16, 355); }},
      {"ShearYieldStrength", [](MaterialRecord& r) { r.ShearYieldStrength = Mpa(1); }},
      {"TensileStrength", [](MaterialRecord& r) { r.TensileStrength = Mpa(471); }},
      {"TensileStrengthRange",
       [](MaterialRecord& r) { r.TensileStrengthRange = StrengthRange::Of(Mpa(470), Mpa(631)); }},
      {"TensileStrengthBands", [](MaterialRecord& r) { r.TensileStrengthBands = nullptr; }},
      {"CompressiveStrength", [](MaterialRecord& r) { r.CompressiveStrength.reset(); }},
      {"ShearStrength", [](MaterialRecord& r) { r.ShearStrength = Mpa(301); }},
      {"ExtraQuantity2", [](MaterialRecord& r) { r.ExtraQuantity2.reset(); }},
      {"ExtraQuantity3", [](MaterialRecord& r) { r.ExtraQuantity3 = Mpa(33); }},
      {"ExtraQuantity4", [](MaterialRecord& r) { r.ExtraQuantity4.reset(); }},
      {"ExtraQuantity5", [](MaterialRecord& r) { r.ExtraQuantity5 = Mpa(55); }},
      {"ExtraItems", [](MaterialRecord& r) { r.ExtraItems = SizeTableRef(std::make_shared<const SizeTable>()); }},
  };
  // Ties the cases to the number of fields in MaterialRecord::Fields(), so a field added there
  // fails this test until it gets its own case.
  ASSERT_EQ(std::size(cases), std::tuple_size_v<decltype(MaterialRecord::Fields())>);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // A new clone for each case keeps an earlier change from hiding that a later field is not
    // compared.
    MaterialRecord changed = source.Clone();
    c.replace(changed);
    EXPECT_FALSE(changed == source);
    EXPECT_FALSE(source == changed);
  }
}

TEST(MaterialRecord, BandListsCompareByIdentityNotByContents) {
  MaterialRecord a = Full();
  MaterialRecord b = a.Clone();
  a.YieldStrengthBands = OneBand(16, 355);
  b.YieldStrengthBands = OneBand(16, 355);
  EXPECT_EQ((*a.YieldStrengthBands)[0], (*b.YieldStrengthBands)[0]);
  EXPECT_FALSE(a == b);
  // Once both records point to the same list they are equal again, so the list was the one
  // difference.
  b.YieldStrengthBands = a.YieldStrengthBands;
  EXPECT_TRUE(a == b);
}

TEST(MaterialRecord, AnAbsentStrengthIsNotZero) {
  MaterialRecord none = SteelGradesUs::DefaultGrade()[0];
  none.YieldStrength.reset();
  EXPECT_FALSE(none.YieldStrength || none.YieldStrengthBands);  // no yield strength at all
  // With leaves its source as it was: none still has no yield strength when it is compared with
  // the copy holding 0 MPa.
  MaterialRecord zero = none.With(&MaterialRecord::YieldStrength, std::optional<Quantity>(Mpa(0)));
  EXPECT_FALSE(none == zero);
  EXPECT_NE(none.ToString(), zero.ToString());
}

TEST(MaterialRecord, NoRecordEqualsAnAbsentOne) {
  const auto record = std::make_shared<const MaterialRecord>(Full());
  const std::shared_ptr<const MaterialRecord> absent;
  EXPECT_FALSE(engine::records::SameRecord(absent, record));
  EXPECT_FALSE(engine::records::SameRecord(record, absent));
  EXPECT_TRUE(engine::records::SameRecord(absent, absent));
  // The clone lies in its own allocation, so this holds only if the records are compared and not
  // the pointers.
  EXPECT_TRUE(engine::records::SameRecord(record, std::make_shared<const MaterialRecord>(record->Clone())));
}

TEST(MaterialRecord, WritesItsFieldsInDeclarationOrder) {
  const MaterialRecord a36 = SteelGradesUs::DefaultGrade()[0];
  const std::string text = a36.ToString();
  // A backward search from position 0 can match at the start alone, so this is a prefix check.
  EXPECT_EQ(text.rfind("MaterialRecord { Name = ASTM A36, IsHidden = false, TypeKey = StructuralSteel, ", 0), 0u)
      << text;
  const auto at = [&](const char* field) { return text.find(std::string(field) + " = "); };
  EXPECT_LT(at("Grade"), at("ElasticModulus"));
  EXPECT_LT(at("ExtraQuantity5"), at("ExtraItems"));
  // ExtraItems comes last, so the text has one blank after the equals sign and one before the
  // closing brace.
  EXPECT_NE(text.find("ExtraItems =  }"), std::string::npos);  // absent size table: empty text
}

}  // namespace
}  // namespace engine::codes
