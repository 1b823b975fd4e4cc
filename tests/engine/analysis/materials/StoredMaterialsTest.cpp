// The stored materials of the library: conversion into material records, the listing of the
// library's resources (one bad document does not stop the others) and the look-up by key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/analysis/materials/MaterialLibrary.h"
#include "engine/codes/materials/MaterialRecordData.h"
#include "engine/codes/materials/StoredMaterialDocument.h"
#include "numeric/Decimal.h"
#include "numeric/DecimalQuantity.h"
#include "numeric/UnitDefinition.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSupport.h"
#include "util/core/ContentSource.h"

namespace engine::analysis {
namespace {

namespace fs = std::filesystem;
using codes::MaterialRecordData;
using numeric::Decimal;
using numeric::DecimalQuantity;
using numeric::Quantity;
using numeric::UnitDefinitions;

// Parses the value as a decimal, so stored values such as "355" do not pass through a double
// before the conversion under test.
DecimalQuantity Dq(std::string_view value, std::string symbol) {
  return DecimalQuantity(Decimal::Parse(value), std::move(symbol));
}

Quantity Mpa(double v) { return Quantity::Create(UnitDefinitions::Megapascal(), v); }
Quantity Mm(double v) { return Quantity::Create(UnitDefinitions::Millimetre(), v); }

// The limit is in millimetres and the strength in megapascals, matching the Mm and Mpa values that
// the converted bands are compared with.
codes::StoredStrengthBand Band(int kind, std::string_view limit, std::string_view strength) {
  codes::StoredStrengthBand band;
  band.ProductKind = kind;
  band.MaxThickness = Dq(limit, "millimetre");
  band.Strength = Dq(strength, "megapascal");
  return band;
}

// A stored steel with only the required values and its name.
MaterialRecordData Minimal(std::string name) {
  // Tests add only the fields they are about; what stays unset must come out of the conversion as
  // absent.
  MaterialRecordData d;
  d.Name = std::move(name);
  d.Category = "Steel";
  d.ElasticModulus = Dq("210", "gigapascal");
  d.UnitWeight = Dq("7850", "kilogram-force/metre^3");
  return d;
}

TEST(StoredMaterials, ConversionKeepsBandsInOrderAndConvertsRangesAndQuantities) {
  MaterialRecordData d = Minimal("S355 plate");
  d.Region = "EU";
  d.Designation = "S355";
  // Two bands share kind 1 and differ by thickness limit, so a conversion that merged bands by
  // kind or reordered them would fail the loop below.
  d.YieldStrengthBands = std::make_shared<const std::vector<codes::StoredStrengthBand>>(
      std::vector<codes::StoredStrengthBand>{Band(1, "16", "355"), Band(1, "40", "345"), Band(2, "63", "335")});
  codes::StoredStrengthRange range;
  range.Minimum = Dq("470", "megapascal");
  range.Maximum = Dq("630", "megapascal");
  d.TensileStrengthRange = range;
  d.ExtraQuantity3 = Dq("24", "megapascal");

  const codes::MaterialRecord r = MaterialRecordFromData(d);
  EXPECT_EQ(r.Name, "S355 plate");
  EXPECT_EQ(r.Region, "EU");
  EXPECT_EQ(r.Designation, "S355");
  EXPECT_EQ(r.Category, "Steel");
  EXPECT_EQ(r.YieldStrength, std::nullopt);  // bands only: no single value appears
  ASSERT_TRUE(r.YieldStrengthBands);
  ASSERT_EQ(r.YieldStrengthBands->size(), 3u);
  // Expected values in the order of the input bands: index 1 is kind 1 up to 40 mm with 345 MPa.
  const int kinds[] = {1, 1, 2};
  const double limits[] = {16, 40, 63};
  const double strengths[] = {355, 345, 335};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ((*r.YieldStrengthBands)[i].ProductKind, kinds[i]);
    EXPECT_EQ((*r.YieldStrengthBands)[i].MaxThickness, Mm(limits[i]));
    EXPECT_EQ((*r.YieldStrengthBands)[i].BandStrength, Mpa(strengths[i]));
  }
  EXPECT_EQ(r.TensileStrengthBands, nullptr);  // absent stays absent
  ASSERT_TRUE(r.TensileStrengthRange);
  EXPECT_EQ(r.TensileStrengthRange->Minimum, Mpa(470));
  EXPECT_EQ(r.TensileStrengthRange->Maximum, Mpa(630));
  // 210 gigapascal is 210e9 in the base unit, pascal. The comparison allows for rounding in the
  // unit conversion.
  EXPECT_DOUBLE_EQ(r.ElasticModulus.BaseValue(), 210e9);
  EXPECT_EQ(r.ExtraQuantity3, Mpa(24));
  EXPECT_EQ(r.ShearModulus, std::nullopt);  // the stored form has none
  EXPECT_FALSE(r.IsHidden);
  EXPECT_TRUE(r.ExtraItems.IsAbsent());
}

TEST(StoredMaterials, ASizeTableTextBecomesATableEvenWhenEveryRowIsEmpty) {
  MaterialRecordData d = Minimal("glulam");
  // Both data rows have only blank cells, so both are dropped. The record must still carry a
  // table, though an empty one, because a text was stored; absent is kept for materials without
  // any text.
  d.ExtraItems = "4,6\n,\n,\n";
  const codes::MaterialRecord empty = MaterialRecordFromData(d);
  ASSERT_FALSE(empty.ExtraItems.IsAbsent());
  EXPECT_TRUE(empty.ExtraItems.Table()->Empty());

  // The second row has one strength and one blank cell. A single point is enough to keep a row, so
  // both remain.
  d.ExtraItems = "4,6\n2400,2300\n2200,";
  const codes::MaterialRecord filled = MaterialRecordFromData(d);
  ASSERT_FALSE(filled.ExtraItems.IsAbsent());
  EXPECT_EQ(filled.ExtraItems.Table()->Rows().size(), 2u);

  // An unreadable table fails the whole conversion; no record is returned with the table quietly
  // left out.
  d.ExtraItems = "4,6\n2400";
  testsupport::ExpectFailure<std::invalid_argument>([&] { (void)MaterialRecordFromData(d); },
                                                    "line 2 has 1 cells, the header 2");
}

TEST(StoredMaterials, AKeyBecomesAResourceNameOnlyWhenItStaysInTheLibrary) {
  // The key may contain dots of its own; ".json" is added after the whole key and replaces
  // nothing.
  EXPECT_EQ(MaterialLibrary::ResourceNameOf("GL24h_2-b.c"), "materials/GL24h_2-b.c.json");
  // 64 characters is the longest key accepted; the same letter 65 times is among the refused keys
  // below.
  EXPECT_EQ(MaterialLibrary::ResourceNameOf(std::string(64, 'a')), "materials/" + std::string(64, 'a') + ".json");
  EXPECT_EQ(MaterialLibrary::ResourceNameOf(".."), "materials/...json");  // a file name, not a step up
  // The refused keys cover the empty key, both kinds of slash, a space, a zero byte, a letter
  // outside ASCII and a key one character too long. The explicit length 5 keeps the zero byte and
  // the "x" after it, where a plain literal would end at "nul".
  const std::vector<std::string> refused = {"",        "../texts/common", "a/b", "a\\b", "ASTM A36",
                                            std::string("nul\0x", 5), "caf\xC3\xA9", std::string(65, 'a'),
                                            "/etc/passwd"};
  for (const std::string& key : refused) {
    SCOPED_TRACE(key);
    EXPECT_EQ(MaterialLibrary::ResourceNameOf(key), std::nullopt);
  }
}

// Gives each test its own folder as the content source and collects what the soft guard reports.
// The guard is shared beyond the fixture, so its settings must be put back after each test.
class StoredMaterialLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testsupport::FreshTestFolder("material-library-");
    source_ = std::make_shared<util::ContentSource>(root_);
    // With the throw flag off, a soft failure goes to the reporter and the call carries on, which
    // lets the tests check both the result and the message.
    services::Guard::Soft().SetThrowFlag(false);
    services::Guard::Soft().SetReporter(reporter_);
  }
  void TearDown() override {
    // Detaches the reporter and turns throwing back on, so that later tests neither write to this
    // fixture's reporter nor run with soft failures muted.
    services::Guard::Soft().SetReporter(nullptr);
    services::Guard::Soft().SetThrowFlag(true);
    fs::remove_all(root_);
  }

  // Creates the parent folders first, since opening a file stream does not. Binary mode keeps the
  // bytes as given, and the temporary stream closes at the end of its statement, so the file is
  // complete before a test reads it.
  void Write(const std::string& name, std::string_view text) {
    const fs::path path = root_ / name;
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }
  // Uses the library's own document writer, so the file has the form that the loader expects.
  // Write is called directly when a test needs a broken document.
  void Store(const std::string& name, const MaterialRecordData& data) {
    Write(name, codes::StoredMaterialDocument::Write(data));
  }

  fs::path root_;
  std::shared_ptr<const util::IContentSource> source_;
  std::shared_ptr<testsupport::MessageReporter> reporter_ = std::make_shared<testsupport::MessageReporter>();
};

TEST_F(StoredMaterialLibrary, OneBadDocumentIsSkippedAndReportedWhileTheOthersLoad) {
  // Of the six files only a, b and c count as stored materials: they lie directly in "materials"
  // and end in ".json". The other three must show up neither as loaded nor as skipped.
  Store("materials/a.json", Minimal("first"));
  Write("materials/b.json", "{ this is not JSON");
  Store("materials/c.json", Minimal("third"));
  Store("materials/sub/d.json", Minimal("in a sub-folder"));  // not directly in the library
  Store("materials/e.txt", Minimal("not a document name"));
  Store("texts/f.json", Minimal("another folder"));

  const StoredListing<MaterialRecordData> data = MaterialLibrary::LoadStored(source_);
  ASSERT_EQ(data.Materials.size(), 2u);
  EXPECT_EQ(data.Materials[0].Name, "first");
  EXPECT_EQ(data.Materials[1].Name, "third");
  ASSERT_EQ(data.Skipped.size(), 1u);
  EXPECT_EQ(data.Skipped[0].Name, "materials/b.json");
  // Only the start of the reason is fixed; the rest depends on how the parser describes the error.
  EXPECT_TRUE(data.Skipped[0].Reason.starts_with("the stored material \"materials/b.json\" was rejected: "))
      << data.Skipped[0].Reason;

  const StoredListing<codes::MaterialRecord> records = MaterialLibrary::ListStored(source_);
  ASSERT_EQ(records.Materials.size(), 2u);
  EXPECT_EQ(records.Materials[0].Name, "first");
  EXPECT_EQ(records.Materials[1].Name, "third");
  // Both listings read the same documents, and converting the two good ones fails nowhere, so the
  // skipped entries are equal.
  EXPECT_EQ(records.Skipped, data.Skipped);
}

TEST_F(StoredMaterialLibrary, AMaterialWhoseSizeTableCannotBeReadIsSkippedWhenListed) {
  MaterialRecordData bad = Minimal("bad table");
  bad.ExtraItems = "4,6\n2400";
  Store("materials/bad.json", bad);
  Store("materials/good.json", Minimal("good"));

  const StoredListing<codes::MaterialRecord> records = MaterialLibrary::ListStored(source_);
  ASSERT_EQ(records.Materials.size(), 1u);
  EXPECT_EQ(records.Materials[0].Name, "good");
  ASSERT_EQ(records.Skipped.size(), 1u);
  // The document itself is well formed and fails only when converted, so the reason is the table's
  // own message, without the "was rejected" wording of a document that cannot be read.
  EXPECT_EQ(records.Skipped[0], (SkippedMaterial{"materials/bad.json", "line 2 has 1 cells, the header 2"}));
  EXPECT_EQ(MaterialLibrary::LoadStored(source_).Materials.size(), 2u);  // the stored form reads
}

TEST_F(StoredMaterialLibrary, FindReadsTheMaterialOfAKeyAndRefusesKeysOutsideTheLibrary) {
  Store("materials/GL24h.json", Minimal("GL24h"));
  // Valid JSON, but an array cannot be read as a material, so this key has a file and still gives
  // no material.
  Write("materials/broken.json", "[]");
  // The file exists one level above the library, so the refusal of "../secret" below comes from
  // the key rule and not from a missing file.
  Store("secret.json", Minimal("outside the library"));

  const MaterialLookup found = MaterialLibrary::Find("GL24h", source_);
  ASSERT_TRUE(found.Material);
  EXPECT_EQ(found.Material->Name, "GL24h");
  EXPECT_FALSE(found.Unreadable);
  // A well-formed key without a file leaves both members empty and reports nothing; the caller
  // sees plain absence.
  const MaterialLookup unknown = MaterialLibrary::Find("unknown", source_);
  EXPECT_EQ(unknown.Material, std::nullopt);
  EXPECT_EQ(unknown.Unreadable, std::nullopt);
  EXPECT_TRUE(reporter_->messages.empty());

  const MaterialLookup broken = MaterialLibrary::Find("broken", source_);  // reported by the guarded runner
  EXPECT_EQ(broken.Material, std::nullopt);
  ASSERT_TRUE(broken.Unreadable);
  EXPECT_EQ(broken.Unreadable->Name, "materials/broken.json");
  // The soft reporter stays silent for a broken document; the caller learns of it through
  // Unreadable.
  EXPECT_TRUE(reporter_->messages.empty());

  // A refused key returns the same empty result as an unknown one. Only the reported message tells
  // the two apart.
  const MaterialLookup refused = MaterialLibrary::Find("../secret", source_);
  EXPECT_EQ(refused.Material, std::nullopt);
  EXPECT_EQ(refused.Unreadable, std::nullopt);
  ASSERT_EQ(reporter_->messages.size(), 1u);
  EXPECT_EQ(reporter_->messages[0],
            "the material key \"../secret\" names no stored material: a key is 1 to 64 ASCII letters, digits, '_', "
            "'.' or '-'");
}

// A stored material cut short (as a save interrupted by a full disk leaves it) is not "no such
// material": the look-up says it cannot be read and why, so the catalogue's callers can tell the
// user instead of quietly taking a default.
TEST_F(StoredMaterialLibrary, ATruncatedStoredMaterialIsUnreadableNotAbsent) {
  const std::string whole = codes::StoredMaterialDocument::Write(Minimal("GL24h"));
  // Half of a valid document loses its closing part, so it no longer parses, while the file still
  // exists under the key's name.
  Write("materials/GL24h.json", whole.substr(0, whole.size() / 2));
  const MaterialLookup cut = MaterialLibrary::Find("GL24h", source_);
  EXPECT_EQ(cut.Material, std::nullopt);
  ASSERT_TRUE(cut.Unreadable);
  EXPECT_EQ(cut.Unreadable->Name, "materials/GL24h.json");
  EXPECT_TRUE(cut.Unreadable->Reason.starts_with("the stored material \"materials/GL24h.json\" was rejected: "))
      << cut.Unreadable->Reason;
  // The user's text names the key, without folder or ending, and then repeats the full reason,
  // which names the file.
  EXPECT_EQ(cut.UnreadableText("GL24h"), "the stored material \"GL24h\" cannot be read: " + cut.Unreadable->Reason);
}

}  // namespace
}  // namespace engine::analysis
