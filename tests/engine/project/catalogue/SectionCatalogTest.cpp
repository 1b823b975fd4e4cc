// The section catalogue: reading catalogue texts, loading resources with faults, look-ups,
// search, ranges and the derived quantities of catalogue sections.
#include "engine/project/catalogue/SectionCatalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/codes/catalogue/PropertyRegistry.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/catalogue/SearchTexts.h"
#include "engine/project/catalogue/SearchTokens.h"
#include "engine/project/catalogue/SectionQuantities.h"
#include "services/core/Gzip.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSupport.h"
#include "util/core/ContentSource.h"
#include "util/core/KeyedRegistry.h"
#include "util/core/TextRegistry.h"

namespace engine::project {
namespace {

namespace fs = std::filesystem;
using codes::PropertyCode;
using codes::PropertySet;
using codes::ShapeKinds;

constexpr std::string_view kHeader =
    "Kind,Name,SecondName,Names,Regions,Designation,Height [mm],Width [mm],FlangeThickness [mm],"
    "WebThickness [mm],Area [mm2]\n";

// Creates missing parent folders and replaces an existing file, so a test can rewrite a resource
// in place. Binary mode keeps gzip data and line ends byte for byte, which the checksum in the
// name index depends on. The stream closes on return, so the file is complete before a catalogue
// reads it.
void Write(const fs::path& file, std::string_view bytes) {
  fs::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << bytes;
}

// Runs the row reader without files or a catalogue. A caller that passes no report list loses the
// faults, because they go to a local list that is dropped; such a test has to check the item count
// to notice a refused row. The line numbers are dropped in both cases.
std::vector<PropertySet> ReadItems(std::string_view text, std::vector<CatalogueLoadReport>* reports = nullptr) {
  std::vector<PropertySet> items;
  std::vector<int> lines;
  std::vector<CatalogueLoadReport> own;
  SectionCatalog::ReadText(text, "test.csv", items, lines, reports ? *reports : own);
  return items;
}

// ---- Rows

TEST(CatalogueRows, RowsBecomeItemsWithKindNamesRegionsAndTextAttributes) {
  // Both rows have eleven cells, so the second one drops out for its kind and not for its length.
  // Regions and Names hold several values separated by bars, while SecondName is a single value.
  const auto items = ReadItems(std::string(kHeader) +
                               "IBeam,W10X12,W250X17.9,W10X12|W 10 X 12,US|EU,W,251,101,5.3,4.8,2280\n"
                               "Sphere,X1,,,US,,1,1,1,1,1\n");
  ASSERT_EQ(items.size(), 1u);  // a kind that is none of the eleven gives no item
  const PropertySet& item = items[0];
  EXPECT_EQ(item.KindName, ShapeKinds::IBeam);
  EXPECT_EQ(*item.Regions, (std::vector<std::string>{"US", "EU"}));
  EXPECT_EQ(item.GetKind(), "W10X12");  // the catalogue name, under the kind attribute
  EXPECT_EQ(item.GetAttribute("Name"), "W10X12");
  EXPECT_EQ(item.SecondName(), "W250X17.9");
  EXPECT_EQ(RowReader::NamesOf(item), (std::vector<std::string>{"W10X12", "W 10 X 12"}));
  // Quantities are compared in base units: the cell 251 under [mm] becomes 0.251 m. The tolerance
  // absorbs the rounding of that conversion.
  EXPECT_NEAR(item.GetQuantity(PropertyCode::Height).BaseValue(), 0.251, 1e-12);
}

TEST(CatalogueRows, NamesSplitAtEveryBarKeepingEmptyParts) {
  struct Case {
    const char* value;
    std::vector<std::string> names;
  };
  // Blanks around a part are trimmed, but the part itself stays even when nothing is left of it.
  // An empty value therefore gives one empty name, not an empty list, and "A||B" gives three
  // parts.
  const Case cases[] = {
      {"A|B", {"A", "B"}}, {"A|", {"A", ""}}, {" A | B ", {"A", "B"}}, {"", {""}}, {"A||B", {"A", "", "B"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(RowReader::SplitNames(c.value), c.names);
  }
}

TEST(CatalogueRows, BadRowsAreReportedWithTheirLineAndTheOthersLoad) {
  std::vector<CatalogueLoadReport> reports;
  const auto items = ReadItems(std::string("\xEF\xBB\xBF") + std::string(kHeader) +
                                   "IBeam,A1,,,US,W,100,50,5,4,1000\n"
                                   "IBeam,A2,,,US,W,100,50,5,4\n"           // one cell short
                                   ",A3,,,US,W,100,50,5,4,1000\n"           // no kind
                                   "IBeam,A4,,,US,W,100,fifty,5,4,1000\n"   // a bad number
                                   "\n"
                                   "IBeam,A5,,,US,W,100,–,-,4,1000\n",      // placeholders are blanks
                               &reports);
  // A1 and A5 survive, in text order, so index 1 below is A5. The assertion has to stop the test
  // on a wrong count, since indexing past the end of the vector is undefined.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(*items[1].Name(), "A5");
  // An en dash and a hyphen both read as a blank cell. The quantity is then absent from the item,
  // which differs from a width of zero and from the bad number 'fifty'.
  EXPECT_FALSE(items[1].TryGetQuantity(PropertyCode::Width));
  // One report per refused row, in line order. The cell count message gives both numbers: A2 stops
  // after the web thickness, so it has 10 cells against the 11 of the header.
  const std::vector<CatalogueLoadReport> expected = {
      {"test.csv", 3, "The catalogue row has 10 cells; the header has 11"},
      {"test.csv", 4, "The catalogue row has no Kind"},
      {"test.csv", 5, "The catalogue cell 'fifty' of column 'Width' is no number"},
  };
  EXPECT_EQ(reports, expected);
}

TEST(CatalogueRows, ReadTextRefusesColumnsThatAreNoPlainText) {
  const auto items = ReadItems(std::string(kHeader) + "IBeam,A1,,,US,W,100,50,5,4,1000\n");
  ASSERT_EQ(items.size(), 1u);
  // With both flags set the column is refused before a value is returned, and the message names
  // the column. Clearing FlagB while FlagA stays set is enough for the second read to succeed.
  codes::CatalogueColumn textColumn;
  textColumn.FlagA = true;
  textColumn.FlagB = true;
  const PlainTextColumn kind{"Kind", textColumn, 0};
  testsupport::ExpectFailure<std::invalid_argument>([&] { (void)RowReader::ReadText(*items[0].Properties, kind); },
                                                    "The catalogue column 'Kind' is no plain text column");
  textColumn.FlagB = false;
  const PlainTextColumn name{"Name", textColumn, 1};
  // The result is a pair whose second part is the cell's text.
  EXPECT_EQ(RowReader::ReadText(*items[0].Properties, name).second, "A1");
}

// ---- Loading resources

class SectionCatalogLoading : public ::testing::Test {
 protected:
  // Each test gets its own folder, and the content source is rooted there, so resource names such
  // as "catalogue/t.csv" are relative to it. Files may be written after this point, because the
  // source is made before the folder has content.
  void SetUp() override {
    root_ = testsupport::FreshTestFolder("section-catalogue-");
    source_ = std::make_shared<util::ContentSource>(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path root_;
  // Shared with the catalogues a test creates, so several of them can read the same folder one
  // after another.
  std::shared_ptr<const util::IContentSource> source_;
};

TEST_F(SectionCatalogLoading, EveryGoodRowLoadsAndEveryBadRowOrResourceIsReportedOnce) {
  const std::string good = std::string(kHeader) + "IBeam,P1,,,US,W,100,50,5,4,1000\n";
  Write(root_ / "catalogue/a-plain.csv", std::string(kHeader) +
                                             "IBeam,A1,,,US,W,100,50,5,4,1000\n"
                                             "IBeam,A2,,,US,W,100,50\n"
                                             "Channel,A3,,,US,C,100,50,5,4,1000\n");
  // An unknown unit in the header spoils the whole table: B1 is not loaded, and the single report
  // carries no line number.
  Write(root_ / "catalogue/b-bad-header.csv", "Kind,Name,Area [furlong]\nIBeam,B1,1\n");
  Write(root_ / "catalogue/c-zipped.csv.gz",
        services::Gzip::Compress(std::string(kHeader) + "Angle,C1,,,EU,L,50,50,,,480\n"));
  Write(root_ / "catalogue/d-bom.csv",
        "\xEF\xBB\xBF" + std::string(kHeader) + "IBeam,D1,,,US,W,100,–,5,4,1000\nIBeam,A1,,,US,W,1,1,1,1,1\n\n");
  Write(root_ / "catalogue/e-damaged.csv.gz", "not gzip at all");
  // Neither this text file nor the table in the source subfolder may be listed. Loading the latter
  // would add P1 and raise the count to five.
  Write(root_ / "catalogue/notes.txt", "not a catalogue");
  Write(root_ / "catalogue/source/ignored.csv", good);

  SectionCatalog catalogue(source_);
  // The listing comes in name order, and the letters that start the file names fix it. That order
  // decides which of two rows with the same name counts as the first.
  const auto names = SectionCatalog::ListResources(*source_);
  EXPECT_EQ(names, (std::vector<std::string>{"catalogue/a-plain.csv", "catalogue/b-bad-header.csv",
                                             "catalogue/c-zipped.csv.gz", "catalogue/d-bom.csv",
                                             "catalogue/e-damaged.csv.gz"}));
  const auto reports = catalogue.Load(names);
  // The four items are A1 and A3 from the plain table, C1 from the zipped one and D1 from the one
  // with a byte order mark. Two of them, A1 and D1, are I-sections.
  EXPECT_EQ(catalogue.Count(), 4u);
  EXPECT_EQ(catalogue.ItemsOf(ShapeKinds::IBeam)->size(), 2u);
  EXPECT_TRUE(catalogue.FindByName("C1"));
  EXPECT_TRUE(catalogue.FindByName("D1"));
  // Faults found while reading come first, in resource order. The duplicate follows at the end,
  // although d-bom.csv is listed before e-damaged.csv.gz. A change that reports duplicates during
  // reading would alter these positions.
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[0], (CatalogueLoadReport{"catalogue/a-plain.csv", 3, "The catalogue row has 8 cells; the header has 11"}));
  EXPECT_EQ(reports[1].Resource, "catalogue/b-bad-header.csv");
  EXPECT_FALSE(reports[1].Line);
  EXPECT_EQ(reports[2], (CatalogueLoadReport{"catalogue/e-damaged.csv.gz", std::nullopt, "damaged gzip data"}));
  // Two rows of one kind with one name: the first wins, the second is reported.
  EXPECT_EQ(reports[3], (CatalogueLoadReport{"catalogue/d-bom.csv", 3, "A second IBeam named 'A1' is left out"}));
  // 0.1 m is the 100 mm of a-plain.csv; the left-out row in d-bom.csv would give 0.001 m.
  EXPECT_NEAR(catalogue.FindByName("A1")->GetQuantity(PropertyCode::Height).BaseValue(), 0.1, 1e-12);
  EXPECT_EQ(catalogue.Reports(), reports);
}

TEST_F(SectionCatalogLoading, AFirstLoadWhereEveryResourceFailsGivesAnEmptyCatalogue) {
  Write(root_ / "catalogue/bad.csv", "Kind,Name [nonsense]\n");
  SectionCatalog catalogue(source_);
  // A load with no usable resource returns its reports instead of throwing.
  const auto reports = catalogue.Load(SectionCatalog::ListResources(*source_));
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(catalogue.Count(), 0u);
  // A kind without items still yields an object that can be dereferenced, so callers can iterate
  // over it without a null check.
  EXPECT_TRUE(catalogue.ItemsOf(ShapeKinds::IBeam)->empty());
  EXPECT_FALSE(catalogue.FindByName("anything"));
}

TEST_F(SectionCatalogLoading, FindByNameReadsAnEncodedSingleSectionResourceInsideItsFolder) {
  // The slash in a section name is encoded as %2F while dots stay as they are. A name can
  // therefore not add a path step: "../x" becomes the single file name "..%2Fx.csv" inside the
  // sections folder.
  EXPECT_EQ(SectionCatalog::SingleSectionResource("HSS8X8X1/2"), "catalogue/sections/HSS8X8X1%2F2.csv");
  EXPECT_EQ(SectionCatalog::SingleSectionResource("../x"), "catalogue/sections/..%2Fx.csv");
  // The file name carries the encoded form, the Name cell the real slash. Such a resource has its
  // own header, here in inches and with a wall thickness in place of flange and web.
  Write(root_ / "catalogue/sections/HSS8X8X1%2F2.csv",
        "Kind,Name,Height [in],Width [in],WallThickness [in]\nRectangularHollow,HSS8X8X1/2,8,8,0.465\n");
  Write(root_ / "catalogue/x.csv", std::string(kHeader) + "IBeam,X,1,1,1,1,1\n");
  // No load is called on this catalogue, so the look-up has to fetch the single-section resource
  // itself.
  SectionCatalog catalogue(source_);
  const auto found = catalogue.FindByName("HSS8X8X1/2");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->KindName, ShapeKinds::RectangularHollow);
  EXPECT_FALSE(catalogue.FindByName("../x"));  // names no file outside the folder
  // A name without a resource gives an empty result, not an exception.
  EXPECT_FALSE(catalogue.FindByName("HSS1X1X1/8"));
}

TEST_F(SectionCatalogLoading, FindByNameSearchesEveryNameOfTheKindsInTheirOrder) {
  // The channel stands first in the table on purpose: "Same" belongs to both rows, and finding W10
  // shows that the order of the kinds decides, not the order of the rows.
  Write(root_ / "catalogue/t.csv", std::string(kHeader) +
                                       "Channel,C10,C250,C10X30|Same,US,C,254,77,11,17,5690\n"
                                       "IBeam,W10,W250,W10X30|Same,US,W,266,148,13,8,5700\n");
  SectionCatalog catalogue(source_);
  catalogue.Load(SectionCatalog::ListResources(*source_));
  struct Case {
    const char* name;
    const char* found;
  };
  // A section is found by its catalogue name, its second name or an entry of its Names column. In
  // each case the item returned carries its catalogue name, so C250 leads to C10.
  const Case cases[] = {{"C10", "C10"}, {"C250", "C10"}, {"W10X30", "W10"}, {"Same", "W10"}};  // IBeam first
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto item = catalogue.FindByName(c.name);
    ASSERT_TRUE(item);
    EXPECT_EQ(*item->Name(), c.found);
  }
}

TEST_F(SectionCatalogLoading, RangesCoverCode18ElseCode15AndEmptyKindsKeepTheirStart) {
  Write(root_ / "catalogue/r.csv", std::string(kHeader) +
                                       "IBeam,A,,,US,W,100,50,5,4,1000\n"
                                       "IBeam,B,,,US,W,300,,5,4,1000\n"  // no width: its height counts
                                       "IBeam,C,,,US,W,200,80,5,4,1000\n");
  SectionCatalog catalogue(source_);
  catalogue.Load(SectionCatalog::ListResources(*source_));
  const auto ranges = catalogue.TryGetRanges(ShapeKinds::IBeam);
  ASSERT_TRUE(ranges);
  EXPECT_NEAR(ranges->A.first, 0.05, 1e-12);
  EXPECT_NEAR(ranges->A.second, 0.3, 1e-12);
  EXPECT_NEAR(ranges->B.first, 0.1, 1e-12);
  EXPECT_NEAR(ranges->B.second, 0.3, 1e-12);
  // A range starts reversed, at the largest double and its negative, so that the first value
  // replaces both ends. A kind without items still returns a range, and a caller can recognise it
  // by its first value being greater than its second.
  constexpr double kMax = std::numeric_limits<double>::max();
  const auto empty = catalogue.TryGetRanges(ShapeKinds::LippedZ);
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, (KindRanges{{kMax, -kMax}, {kMax, -kMax}}));
}

TEST_F(SectionCatalogLoading, SearchFiltersByRegionAndWords) {
  Write(root_ / "catalogue/s.csv", std::string(kHeader) +
                                       "IBeam,W12X26,W310X38.7,,US,W,310,165,9.7,5.8,4940\n"
                                       "IBeam,W12X14,W310X21,,US,W,303,101,5.7,5.1,2680\n"
                                       "IBeam,HEB 200,,HEB 200|HEB200,EU,HEB,200,200,15,9,7808\n");
  SectionCatalog catalogue(source_);
  catalogue.Load(SectionCatalog::ListResources(*source_));
  // Reduces the search result to catalogue names, in the order given by the search. Leaving out
  // the region means no filter by region.
  const auto names = [&](std::string_view text, std::optional<std::string_view> region = std::nullopt) {
    std::vector<std::string> found;
    for (const auto& item : catalogue.Search(ShapeKinds::IBeam, text, region)) found.push_back(*item->Name());
    return found;
  };
  // An empty query matches the whole kind. The result is in name order: W12X14 comes before
  // W12X26, although the table lists them the other way round.
  EXPECT_EQ(names(""), (std::vector<std::string>{"HEB 200", "W12X14", "W12X26"}));
  EXPECT_EQ(names("", "EU"), (std::vector<std::string>{"HEB 200"}));
  EXPECT_EQ(names("w12"), (std::vector<std::string>{"W12X14", "W12X26"}));
  // A query word is a prefix: "26" also finds the area 2680 of W12X14; "14" is in no value of W12X26.
  EXPECT_EQ(names("w12x26"), (std::vector<std::string>{"W12X14", "W12X26"}));
  EXPECT_EQ(names("w12x14"), (std::vector<std::string>{"W12X14"}));
  // Spaces and the multiplication sign make no difference, because both spellings are cut into W,
  // 12, X and 14. In the same way "heb200" below finds "HEB 200".
  EXPECT_EQ(names("W 12 × 14"), (std::vector<std::string>{"W12X14"}));
  EXPECT_EQ(names("heb200"), (std::vector<std::string>{"HEB 200"}));
  // The second name is searched as well, and its decimal number stays one word.
  EXPECT_EQ(names("w310x38.7"), (std::vector<std::string>{"W12X26"}));
  // Region and words must both hold: "w12" has matches, but none of them in the EU.
  EXPECT_TRUE(names("w12", "EU").empty());
  EXPECT_TRUE(names("ipe").empty());
  EXPECT_TRUE(catalogue.Search(ShapeKinds::Angle, "").empty());
  // Search texts: one per designation, each followed by the joined values.
  const auto item = catalogue.FindByName("W12X26");
  ASSERT_EQ(item->Extra->size(), 2u);
  EXPECT_TRUE((*item->Extra)[0].starts_with("W310X38.7 "));
  EXPECT_TRUE((*item->Extra)[1].starts_with("W12X26 "));
}

// ---- Loading on demand through the name index

class SectionCatalogOnDemand : public SectionCatalogLoading {
 protected:
  // Two I-sections and a channel, a second name of one in the names column.
  static constexpr std::string_view kTable =
      "Kind,Name,SecondName,Names,Regions,Designation,Height [mm],Width [mm],FlangeThickness [mm],"
      "WebThickness [mm],Area [mm2]\n"
      "IBeam,A1,,A1|First,US,W,100,50,5,4,1000\n"
      "IBeam,A2,,,US,W,200,60,6,5,2000\n"
      "Channel,C1,,,US,C,100,50,5,4,900\n";

  // Builds the index for a table named catalogue/t.csv from the text given here, not from the file
  // on disk. A look-up uses the index only if both agree, so a test has to write the same bytes to
  // that file.
  void WriteIndex(std::string_view tableText) {
    const std::pair<std::string, std::string> tables[] = {{"catalogue/t.csv", std::string(tableText)}};
    Write(root_ / SectionCatalog::kIndexResource, SectionCatalog::BuildNameIndex(tables));
  }

  // Hands over the list of tables without asking for a load; the first question to the catalogue
  // decides how much is read. The folder is listed at this moment, so a test has to write its
  // tables before calling this.
  std::shared_ptr<SectionCatalog> OnDemand() {
    auto catalogue = std::make_shared<SectionCatalog>(source_);
    catalogue->LoadOnDemand(SectionCatalog::ListResources(*source_));
    return catalogue;
  }
};

TEST_F(SectionCatalogOnDemand, TheIndexNamesEveryNameWithTheTableAndLineOfItsRow) {
  // The table text alone is enough here, so t.csv is not written. A1 appears in both the Name and
  // the Names column of its row but gets one entry, which makes four names for three rows.
  WriteIndex(kTable);
  // The table's MD5 (RFC 1321) as md5sum gives it, then every name in byte order with its table
  // (0, the first) and the line of its row.
  EXPECT_EQ(*source_->ReadResourceText(SectionCatalog::kIndexResource),
            "section name index 1\n"
            "tables 1\n"
            "53051314ff6278e67e2026116ac149c6\tcatalogue/t.csv\n"
            "names 4\n"
            "A1\t0\t2\n"
            "A2\t0\t3\n"
            "C1\t0\t4\n"
            "First\t0\t2\n");
}

TEST_F(SectionCatalogOnDemand, ALookUpTrustsAnIndexMadeFromTheseTablesAndReadsOnlyItsRow) {
  Write(root_ / "catalogue/t.csv", kTable);
  // An index of these very tables whose entry for A1 names the row of A2: a look-up that answers
  // with A2 answered from the index, not from the tables.
  WriteIndex(kTable);
  std::string index = *source_->ReadResourceText(SectionCatalog::kIndexResource);
  const auto entry = index.find("A1\t0\t2\n");
  // Without this stop, a changed index format would pass npos to the replacement below, which
  // throws instead of failing with a clear message.
  ASSERT_NE(entry, std::string::npos);
  // The seven characters are the whole entry with its tabs and line end, so the rest of the index
  // keeps its place. The table's checksum still fits, and the index is accepted with the altered
  // line number.
  index.replace(entry, 7, "A1\t0\t3\n");
  Write(root_ / SectionCatalog::kIndexResource, index);

  const auto catalogue = OnDemand();
  const auto found = catalogue->FindByName("A1");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found->Name(), "A2");
  EXPECT_EQ(catalogue->FindByName("First")->Name(), "A1");
  EXPECT_FALSE(catalogue->FindByName("Z9"));  // in no table and no single-section resource
  // The search texts of a row made alone are those of a load.
  SectionCatalog loaded(source_);
  loaded.Load(SectionCatalog::ListResources(*source_));
  // Compares the contents of the texts, since the two items come from different catalogues.
  EXPECT_EQ(*found->Extra, *loaded.FindByName("A2")->Extra);
}

TEST_F(SectionCatalogOnDemand, AnIndexThatIsNotOfTheseTablesIsLeftAloneAndTheTablesLoad) {
  // The table changed after the index was made, without changing its size: A1 is now B1.
  std::string changed(kTable);
  // Both strings have 18 characters, so the table keeps its length and its line numbers. A
  // comparison of sizes would miss the change; the checksum does not.
  changed.replace(changed.find("IBeam,A1,,A1|First"), 18, "IBeam,B1,,B1|First");
  struct Case {
    const char* source;
    std::optional<std::string> index;  // absent: no index resource
  };
  const std::pair<std::string, std::string> stale[] = {{"catalogue/t.csv", std::string(kTable)}};
  // Here the text is the current one and only the table name differs, so a matching checksum is
  // not enough: the name has to fit as well.
  const std::pair<std::string, std::string> otherName[] = {{"catalogue/u.csv", changed}};
  const Case cases[] = {
      {"made from the old text", SectionCatalog::BuildNameIndex(stale)},
      {"made from another table", SectionCatalog::BuildNameIndex(otherName)},
      {"not an index", std::string("section name index 1\ntables 1\nnonsense\n")},
      {"no index", std::nullopt},
  };
  Write(root_ / "catalogue/t.csv", changed);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Removing a file that does not exist is no error, which the first round relies on. The last
    // case needs the index of the round before to be gone.
    fs::remove(root_ / SectionCatalog::kIndexResource);
    if (c.index) Write(root_ / SectionCatalog::kIndexResource, *c.index);
    const auto catalogue = OnDemand();
    ASSERT_TRUE(catalogue->FindByName("B1"));
    EXPECT_EQ(*catalogue->FindByName("First")->Name(), "B1");
    EXPECT_FALSE(catalogue->FindByName("A1"));
    EXPECT_EQ(catalogue->Count(), 3u);
  }
}

TEST_F(SectionCatalogOnDemand, EveryOtherQuestionLoadsTheTablesAndKeepsTheItemsAlreadyMade) {
  Write(root_ / "catalogue/t.csv", kTable);
  Write(root_ / "catalogue/bad.csv", "Kind,Name [nonsense]\n");
  // A table with a report cannot have an index; without one the look-up loads every table.
  const std::pair<std::string, std::string> tables[] = {{"catalogue/bad.csv", "Kind,Name [nonsense]\n"},
                                                        {"catalogue/t.csv", std::string(kTable)}};
  // An index can be built only from tables that read without a report, so the caller gets an
  // exception instead of an index with gaps.
  EXPECT_THROW((void)SectionCatalog::BuildNameIndex(tables), std::invalid_argument);
  auto catalogue = OnDemand();
  // No load was called before this; asking for the reports brings it about, and the unreadable
  // table shows up in them.
  ASSERT_EQ(catalogue->Reports().size(), 1u);
  EXPECT_EQ(catalogue->Reports()[0].Resource, "catalogue/bad.csv");

  fs::remove(root_ / "catalogue/bad.csv");
  // Once the bad table is gone, an index of t.csv alone covers the whole listing and can be used
  // by the next catalogue.
  WriteIndex(kTable);
  catalogue = OnDemand();
  // This look-up makes the item through the index, before the tables are loaded. The questions
  // below then force the full load, which has to take over this item instead of making a second
  // one, so that pointers already handed out stay equal to those in the catalogue.
  const auto a1 = catalogue->FindByName("First");
  ASSERT_TRUE(a1);
  EXPECT_EQ(catalogue->ItemsOf(ShapeKinds::IBeam)->size(), 2u);
  EXPECT_EQ(catalogue->ItemsOf(ShapeKinds::IBeam)->at("A1"), a1);  // the same object
  EXPECT_EQ(catalogue->FindByName("A1"), a1);
  EXPECT_TRUE(catalogue->Reports().empty());
  // A load replaces what waits.
  catalogue = OnDemand();
  // The tables are still waiting when their file goes, while the index stays on disk. Loading an
  // empty list must drop both, so A1 can no longer be found.
  fs::remove(root_ / "catalogue/t.csv");
  EXPECT_EQ(catalogue->Load(SectionCatalog::ListResources(*source_)).size(), 0u);
  EXPECT_FALSE(catalogue->FindByName("A1"));
}

TEST_F(SectionCatalogOnDemand, ThreadsAskingAtOnceGetOneItemPerName) {
  Write(root_ / "catalogue/t.csv", kTable);
  WriteIndex(kTable);
  const auto catalogue = OnDemand();
  // Sized before the threads start, so that each thread writes its own element without a lock and
  // the vector does not move.
  std::vector<CatalogueItem> found(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < found.size(); ++i) {
    // The index is captured by value because the loop goes on changing it. The rest is captured by
    // reference and has to outlive the threads.
    threads.emplace_back([&, i] {
      // Half look up by name, half ask what needs the whole load.
      found[i] = i % 2 == 0 ? catalogue->FindByName("A2") : catalogue->ItemsOf(ShapeKinds::IBeam)->at("A2");
    });
  }
  // The results may be read only after the joins, and a thread object destroyed while still
  // joinable would end the program.
  for (std::thread& thread : threads) thread.join();
  for (const CatalogueItem& item : found) EXPECT_EQ(item, found[0]);
}

// ---- Search texts and tokens

std::vector<PlatformValue> Tokens(std::initializer_list<const char*> words) {
  std::vector<PlatformValue> tokens;
  // The words are wrapped as they stand, without going through the tokenizer, so a test decides on
  // case and splitting itself.
  for (const char* word : words) tokens.push_back(PlatformValue::Wrap(word));
  return tokens;
}

TEST(SearchTokens, MatchConsumesEachItemTokenOnce) {
  struct Case {
    const char* source;
    std::vector<PlatformValue> query;
    std::vector<PlatformValue> items;
    bool match;
  };
  // A query token may be spread over several item tokens: W12X26 takes W12, and its rest X26 takes
  // the second. An item token is spent once it is used, even in part, so a second W12 cannot use
  // W12X26 again. With W12X27 the rest X27 finds no partner and the match fails.
  const Case cases[] = {
      {"item token starts with the query", Tokens({"W12"}), Tokens({"W12X26"}), true},
      {"query split over two item tokens", Tokens({"W12X26"}), Tokens({"W12", "X26"}), true},
      {"one item token used up", Tokens({"W12", "W12"}), Tokens({"W12X26"}), false},
      {"empty query", Tokens({}), Tokens({"A"}), true},
      {"no item tokens", Tokens({"A"}), Tokens({}), false},
      {"case folded", Tokens({"w12"}), Tokens({"W12"}), true},
      {"rest not covered", Tokens({"W12X27"}), Tokens({"W12", "X26"}), false},
      {"token without text", {PlatformValue{}}, Tokens({"A"}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(SearchTokens::Match(c.query, c.items), c.match);
  }
  PlatformValue rest;
  // The longer text comes first and the prefix second; what remains after the prefix goes to the
  // last argument.
  EXPECT_TRUE(SearchTokens::TrySplit(PlatformValue::Wrap("W12X26"), PlatformValue::Wrap("W12"), rest));
  EXPECT_EQ(rest.Text, "X26");
  // A value without text equals no word and causes no failure.
  EXPECT_FALSE(SearchTokens::IsSame(PlatformValue{}, PlatformValue::Wrap("A")));
}

TEST(SearchTokenizer, WordsSplitAtLetterDigitBoundariesAndSeparators) {
  const auto& tokenizer = SearchTokenizer::Instance();
  struct Case {
    const char* text;
    std::vector<std::string> words;
  };
  // Words are upper-cased and cut where letters meet digits, but a fraction such as 1/2 and a
  // decimal such as 2.5 stay whole. Hyphens, dashes and brackets separate words, and the full stop
  // after "steel" is dropped because it is not inside a number.
  const Case cases[] = {
      {"   ", {}},
      {"w18x50", {"W", "18", "X", "50"}},
      {"  W 18   X 50 ", {"W", "18", "X", "50"}},
      {"HSS8X8X1/2", {"HSS", "8", "X", "8", "X", "1/2"}},
      {"RHS 50×30×2.5", {"RHS", "50", "X", "30", "X", "2.5"}},
      {"(IPE-300), steel.", {"IPE", "300", "STEEL"}},
      {"a–b", {"A", "B"}},
      {"Öl 5", {"L", "5"}},  // characters outside the kept set never reach a word
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(tokenizer.Words(c.text), c.words);
  }
  // Normalising replaces characters without splitting: the multiplication sign becomes X and the
  // long dash a hyphen, which later separates words.
  EXPECT_EQ(SearchTokenizer::Normalize("a×b—c"), "AXB-C");
  // Joining with a missing part gives nothing at all, not the other part alone.
  EXPECT_EQ(SearchTokenizer::JoinWith(std::nullopt, "x"), std::nullopt);
  EXPECT_EQ(SearchTokenizer::JoinWith("a", "b"), "a b");
}

TEST(SearchTexts, AnItemWithoutDesignationsHasNone) {
  util::KeyedRegistry& registry = util::TextRegistry::Default();
  // The default registry is shared by the whole process, so the documents are loaded only if
  // another test has not done so already. The path comes from the environment or else from the
  // working directory.
  if (!registry.TryGet("StructuralSteel")) {
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    util::TextRegistry::LoadDocuments(registry, util::ContentSource(fs::path(root ? root : ".") / "resources"));
  }
  // A table without a Name column still gives an item.
  const auto items = ReadItems("Kind,Height [mm]\nIBeam,100\n");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(SearchTexts::Build(items[0]).empty());
  // The row holds just a kind and a height, so this text cannot come from the item.
  EXPECT_EQ(SearchTexts::OwnerName(items[0]), "Carbon and low-alloy structural steel");
}

// ---- Derived quantities

TEST(SectionQuantities, StoredValuesComeFirstThenTheFallbacks) {
  // The material catalogue is shared state: it is set up here for the default material of the
  // derived weight and cleared at the end of the test.
  MaterialCatalog::Refilter();
  const auto stored = ReadItems("Kind,Name,Regions,Designation,Area [m2],WeightPerLength [N/m],SecondMoment [m4]\n"
                                "IBeam,A,US,W,0.01,123,2e-5\n")[0];
  // The area alone would give about 770 N/m, so 123 shows that the stored weight wins. The columns
  // are in base units, which allows an exact comparison.
  EXPECT_EQ(SectionQuantities::GetDerivedQuantity(stored, PropertyCode::WeightPerLength)->BaseValue(), 123.0);
  EXPECT_EQ(SectionQuantities::GetDerivedQuantity(stored, PropertyCode::SecondMomentX)->BaseValue(), 2e-5);
  // The SecondMoment column answers for the x axis; for the y axis there is no value, and none is
  // made up from the other.
  EXPECT_FALSE(SectionQuantities::GetDerivedQuantity(stored, PropertyCode::SecondMomentY));

  // The default material of a US W shape is A992 steel at 7850 kgf/m³: 0.01 m² x 7850 x 9.80665 N
  // = 769.822 N/m (hand calculation).
  const auto derived = ReadItems("Kind,Name,Regions,Designation,Area [m2]\nIBeam,A,US,W,0.01\n")[0];
  const auto weight = SectionQuantities::GetDerivedQuantity(derived, PropertyCode::WeightPerLength);
  ASSERT_TRUE(weight);
  // The unit is checked besides the number, since a mass per length would be a different quantity.
  EXPECT_EQ(weight->Unit().Kind(), numeric::QuantityKind::ForcePerLength);
  EXPECT_NEAR(weight->BaseValue(), 0.01 * 7850 * 9.80665, 1e-9);
  EXPECT_FALSE(SectionQuantities::GetDerivedQuantity(derived, PropertyCode::SecondMomentX));
  // Without an area there is no weight to derive: none, not a failure.
  const auto bare = ReadItems("Kind,Name,Regions,Designation,Height [mm]\nIBeam,A,US,W,100\n")[0];
  EXPECT_FALSE(SectionQuantities::GetDerivedQuantity(bare, PropertyCode::WeightPerLength));
  MaterialCatalog::Clear();
}

}  // namespace
}  // namespace engine::project
