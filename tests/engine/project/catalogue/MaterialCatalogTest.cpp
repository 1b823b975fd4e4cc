// The material catalogue: the visible list, its look-ups and defaults, and the default material
// of each section family.
//
// References for the default table: AISC Steel Construction Manual, 15th ed., Table 2-4
// (preferred material per shape: W A992, HP A572 Gr 50, round and rectangular HSS A500, pipe
// A53 Gr B); the base grades EN 10025-2 S235, IS 2062 E250, JIS G 3101 SS400, GB/T 700 Q235 and
// AS/NZS 3679.1 Grade 300.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/codes/materials/BuiltInMaterials.h"
#include "engine/codes/materials/MaterialFamily.h"
#include "engine/codes/materials/MaterialRecordData.h"
#include "engine/codes/materials/RegionCode.h"
#include "engine/codes/materials/StoredMaterialDocument.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/project/catalogue/MaterialCatalog.h"
#include "numeric/Decimal.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "tests/support/MessageReporter.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSupport.h"
#include "util/core/ContentSource.h"

namespace engine::project {
namespace {

namespace fs = std::filesystem;
using codes::MaterialRecord;
using codes::RegionCode;
using codes::ShapeKinds;

// The number of materials in a freshly refiltered list. Appended materials follow the built-in
// ones, so it is also the index of the first appended one.
constexpr std::size_t kBuiltInCount = 68;

// A record with just the fields these tests need; everything else keeps its default. The
// quantities are parsed from text as decimals, so 12.4 is held without binary rounding.
codes::MaterialRecordData Stored(std::string name, std::string category) {
  codes::MaterialRecordData d;
  d.Name = std::move(name);
  d.Category = std::move(category);
  d.ElasticModulus = numeric::DecimalQuantity(numeric::Decimal::Parse("12.4"), "gigapascal");
  d.UnitWeight = numeric::DecimalQuantity(numeric::Decimal::Parse("500"), "kilogram-force/metre^3");
  return d;
}

// An absent shape or family leaves its field unset, which is how a test asks what happens when the
// section does not state one.
SectionSelection Selection(std::string_view kind, std::string_view region, std::optional<std::string_view> shape,
                           std::optional<std::string_view> family) {
  SectionSelection s;
  s.SourceKind = std::string(kind);
  s.StandardKey = std::string(region);
  if (shape) s.ShapeKind = std::string(*shape);
  if (family) s.Family = std::string(*family);
  return s;
}

// Each test starts as the program does: nothing visible, the soft guard reporting to a list, and
// the application's resources in a folder of the test's own.
class MaterialCatalogTest : public ::testing::Test {
 protected:
  // The catalogue, the soft guard and the content source are all global, so each is put into a
  // known state here. With the throw flag off, a failed soft guard becomes a message in the
  // reporter, which tests can count, instead of an exception.
  void SetUp() override {
    MaterialCatalog::Clear();
    services::Guard::Soft().SetThrowFlag(false);
    services::Guard::Soft().SetReporter(reporter_);
    root_ = testsupport::FreshTestFolder("material-catalogue-");
    util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(root_));
  }
  // Undoes the set-up so that later tests in the same process see the guard throwing again and an
  // empty catalogue. The content source is dropped before its folder is deleted.
  void TearDown() override {
    util::ContentSource::SetCurrent(nullptr);
    services::Guard::Soft().SetReporter(nullptr);
    services::Guard::Soft().SetThrowFlag(true);
    MaterialCatalog::Clear();
    fs::remove_all(root_);
  }

  // Puts a material into the library as materials/<key>.json, so the key is the file name. The
  // temporary stream is closed at the end of the statement, which means the file is complete
  // before the next look-up reads it.
  void Store(const std::string& key, const codes::MaterialRecordData& data) {
    const fs::path path = root_ / "materials" / (key + ".json");
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << codes::StoredMaterialDocument::Write(data);
  }

  fs::path root_;
  // Created with the fixture, before SetUp hands it to the guard, and fresh for each test, so
  // message counts start at zero.
  std::shared_ptr<testsupport::MessageReporter> reporter_ = std::make_shared<testsupport::MessageReporter>();
};

TEST_F(MaterialCatalogTest, BeforeRefilterNothingIsVisibleAndALookupGoesToTheLibrary) {
  Store("GL24h", Stored("GL24h", "GluedLaminatedTimber"));
  EXPECT_TRUE(MaterialCatalog::Visible().empty());
  const auto fromLibrary = MaterialCatalog::FindOrDefault("GL24h").Material;
  ASSERT_TRUE(fromLibrary);
  EXPECT_EQ(fromLibrary->Category, "GluedLaminatedTimber");
  // A built-in name is no library key: absent, and the refusal reported.
  const auto builtInName = MaterialCatalog::FindOrDefault("ASTM A36");
  EXPECT_EQ(builtInName.Material, std::nullopt);
  EXPECT_EQ(builtInName.Unreadable, std::nullopt);
  EXPECT_EQ(reporter_->messages.size(), 1u);
  // Unlike the look-up by name, this one finds nothing in an empty visible list, even though A36
  // is a built-in material.
  EXPECT_EQ(MaterialCatalog::FindByDesignation(RegionCode::Us, "A36", std::nullopt), std::nullopt);
}

TEST_F(MaterialCatalogTest, RefilterShowsTheBuiltInListsAndDropsAppendedMaterials) {
  Store("GL24h", Stored("GL24h", "GluedLaminatedTimber"));
  Store("GL28h", Stored("GL28h", "GluedLaminatedTimber"));
  // The two stored timbers are not counted here: refiltering publishes the built-in list alone,
  // and the library joins it only through AppendLibrary.
  const SharedMaterialList first = MaterialCatalog::Refilter();
  ASSERT_EQ(first->size(), kBuiltInCount);
  const auto builtIn = codes::BuiltInMaterials::All();
  // The form with four iterators compares the lengths too, so a shorter or longer list fails
  // instead of being read past its end.
  EXPECT_TRUE(std::equal(first->begin(), first->end(), builtIn.begin(), builtIn.end()));
  EXPECT_EQ(first->data(), builtIn.data());  // the built-in list itself, published without a copy
  EXPECT_EQ(first->front().Name, "ASTM A36");
  EXPECT_EQ(first->back().Name, "White spruce");  // hidden timbers are listed too

  const SharedMaterialList appended = MaterialCatalog::AppendLibrary();
  ASSERT_EQ(appended->size(), kBuiltInCount + 2);
  EXPECT_EQ((*appended)[kBuiltInCount].Name, "GL24h");
  EXPECT_EQ((*appended)[kBuiltInCount + 1].Name, "GL28h");
  EXPECT_EQ(first->size(), kBuiltInCount);  // a published list never changes

  // Refiltering starts again from the built-in list, so the count falls from 70 back to 68.
  EXPECT_EQ(MaterialCatalog::Refilter()->size(), kBuiltInCount);
  EXPECT_EQ(MaterialCatalog::Visible().size(), kBuiltInCount);
}

TEST_F(MaterialCatalogTest, TheEarlierOfTwoMaterialsWithOneKeyIsFound) {
  MaterialCatalog::Refilter();
  // The copy keeps the name ASTM A36, which is the look-up key, and differs in its designation, so
  // the result shows which of the two was found.
  MaterialRecord copy = MaterialCatalog::DefaultSteel();
  copy.Designation = "A36 (appended)";
  MaterialCatalog::Append(std::vector<MaterialRecord>{copy});
  const auto found = MaterialCatalog::FindOrDefault("ASTM A36").Material;
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Designation, "A36");
  EXPECT_TRUE(reporter_->messages.empty());
}

TEST_F(MaterialCatalogTest, FindByDesignationMatchesTheGradeExactly) {
  MaterialCatalog::Refilter();
  // The grade is compared as an optional value: an unset grade matches only a material without
  // one. Asking for A572 with no grade therefore finds nothing, although A572 Grade 50 is listed,
  // and asking for A36 with Grade 50 finds nothing either.
  struct Case {
    const char* source;
    std::string_view region;
    std::string_view designation;
    std::optional<std::string_view> grade;
    std::optional<std::string_view> expectedName;
  } cases[] = {
      {"no grade asked, none stated", RegionCode::Us, "A992", std::nullopt, "ASTM A992"},
      {"no grade asked, one stated", RegionCode::Us, "A572", std::nullopt, std::nullopt},
      {"the grade asked", RegionCode::Us, "A572", "Grade 50", "ASTM A572 Grade 50"},
      {"a grade asked, none stated", RegionCode::Us, "A36", "Grade 50", std::nullopt},
      {"the round grade of A500", RegionCode::Us, "A500", "Grade B round",
       "ASTM A500 Grade B, round"},
      {"another region", RegionCode::Europe, "S355", std::nullopt, "EN 10025-2 S355"},
      {"the region must match too", RegionCode::Us, "S355", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    const auto found = MaterialCatalog::FindByDesignation(c.region, c.designation, c.grade);
    if (!c.expectedName) {
      EXPECT_EQ(found, std::nullopt);
    } else {
      ASSERT_TRUE(found);
      EXPECT_EQ(found->Name, *c.expectedName);
    }
  }
}

// No refilter is made, so the visible list is still empty from SetUp, and the three defaults must
// come from elsewhere.
TEST_F(MaterialCatalogTest, TheFixedDefaultsComeFromTheBuiltInListsWhateverIsVisible) {
  EXPECT_EQ(MaterialCatalog::DefaultSteel().Name, "ASTM A36");
  EXPECT_EQ(MaterialCatalog::DefaultTypicalByDesignation().Name, "Aluminium alloy 6061-T6");
  EXPECT_EQ(MaterialCatalog::DefaultTypicalByKey().Name, "Douglas fir");
}

TEST_F(MaterialCatalogTest, EveryDefaultRowNamesAVisibleBuiltInSteel) {
  MaterialCatalog::Refilter();
  ASSERT_EQ(DefaultMaterials::Table().size(), 19u);
  for (const DefaultMaterialRow& row : DefaultMaterials::Table()) {
    SCOPED_TRACE(std::string(row.StandardKey) + " " + std::string(row.Family.value_or("any")));
    // Each row's region, designation and grade must together find a material, so a misspelt key in
    // the table fails here instead of quietly giving the fallback steel at run time.
    const auto found = MaterialCatalog::FindByDesignation(row.StandardKey, row.Designation, row.Grade);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->Category, codes::MaterialFamily::Steel);
    // The reverse direction: a material found through a row must be recognised as some family's
    // default.
    EXPECT_EQ(MaterialCatalog::IsFamilyDefault(*found), true);
  }
}

TEST_F(MaterialCatalogTest, TheFirstMatchingRowGivesTheDefaultKeys) {
  using Keys = DefaultMaterialKeys;
  // The expected keys are region, designation and grade, and no value means that no row matches. A
  // US circular HSS gives A500 with its round grade, while a US circular W matches no row, since
  // shape and family must both fit. The European row asks for neither, so it also matches a
  // section that states none.
  struct Case {
    const char* source;
    std::string_view region;
    std::optional<std::string_view> shape;
    std::optional<std::string_view> family;
    std::optional<Keys> expected;
  } cases[] = {
      {"row 1: W shapes", RegionCode::Us, ShapeKinds::IBeam, "W", Keys{"US", "A992", std::nullopt}},
      {"row 4: HP shapes", RegionCode::Us, ShapeKinds::IBeam, "HP", Keys{"US", "A572", "Grade 50"}},
      {"row 12: rectangular HSS", RegionCode::Us, ShapeKinds::RectangularHollow, "HSS",
       Keys{"US", "A500", "Grade B round"}},
      {"row 13: round HSS", RegionCode::Us, ShapeKinds::CircularHollow, "HSS", Keys{"US", "A500", "Grade B round"}},
      {"row 14: pipe", RegionCode::Us, ShapeKinds::CircularHollow, "PIPE", Keys{"US", "A53", "Grade B"}},
      {"a round section of another family: no row", RegionCode::Us, ShapeKinds::CircularHollow, "W", std::nullopt},
      {"a family under another shape: no row", RegionCode::Us, ShapeKinds::Channel, "W", std::nullopt},
      {"no shape: no US row", RegionCode::Us, std::nullopt, "W", std::nullopt},
      {"row 15: every European section", RegionCode::Europe, ShapeKinds::IBeam, "IPE", Keys{"EU", "S235", std::nullopt}},
      {"row 15 without shape or family", RegionCode::Europe, std::nullopt, std::nullopt,
       Keys{"EU", "S235", std::nullopt}},
      {"row 16: India", RegionCode::India, ShapeKinds::Angle, "ISA", Keys{"IN", "E250", std::nullopt}},
      {"row 17: Japan", RegionCode::Japan, ShapeKinds::IBeam, "H", Keys{"JP", "SS400", std::nullopt}},
      {"row 18: China", RegionCode::China, ShapeKinds::Channel, "C", Keys{"CN", "Q235", std::nullopt}},
      {"row 19: Australia", RegionCode::Australia, ShapeKinds::IBeam, "UB", Keys{"AU", "Grade 300", std::nullopt}},
      {"a region without rows", RegionCode::Extra1, ShapeKinds::IBeam, "W", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // The catalogue is never refiltered in this test: the keys come from the table alone, whether
    // or not the material they name is visible.
    SectionSelection s = Selection(DefaultMaterials::kBuiltIn, c.region, c.shape, c.family);
    EXPECT_EQ(MaterialCatalog::DefaultKeysFor(s), c.expected);
  }
}

TEST_F(MaterialCatalogTest, ASelectionResolvesByItsSourceKind) {
  // For a steel section the table gives the keys and the visible list gives the material; if
  // either step fails, the result is the default steel. A US W shape is thus ASTM A992 after a
  // refilter, but ASTM A36 while nothing is visible. Timber and aluminium sections do not go
  // through the steel rows.
  struct Case {
    const char* source;
    SectionSelection selection;
    bool refilter;
    std::string_view expectedName;
  } cases[] = {
      {"a European steel section", Selection(DefaultMaterials::kBuiltIn, RegionCode::Europe, ShapeKinds::Tee, "T"),
       true, "EN 10025-2 S235"},
      {"round HSS: row 13", Selection(DefaultMaterials::kBuiltIn, RegionCode::Us, ShapeKinds::CircularHollow, "HSS"),
       true, "ASTM A500 Grade B, round"},
      {"pipe: row 14", Selection(DefaultMaterials::kBuiltIn, RegionCode::Us, ShapeKinds::CircularHollow, "PIPE"), true,
       "ASTM A53 Grade B"},
      {"no row: the default steel",
       Selection(DefaultMaterials::kBuiltIn, RegionCode::Us, ShapeKinds::CircularHollow, "W"), true, "ASTM A36"},
      {"a row, but nothing visible yet: the default steel",
       Selection(DefaultMaterials::kBuiltIn, RegionCode::Us, ShapeKinds::IBeam, "W"), false, "ASTM A36"},
      {"W shapes", Selection(DefaultMaterials::kBuiltIn, RegionCode::Us, ShapeKinds::IBeam, "W"), true, "ASTM A992"},
      {"timber without a stored glulam: the typical timber",
       Selection(DefaultMaterials::kTimber, RegionCode::Us, ShapeKinds::Rectangle, std::nullopt), true, "Douglas fir"},
      {"aluminium", Selection(DefaultMaterials::kAluminium, RegionCode::Us, ShapeKinds::Angle, "L"), true,
       "Aluminium alloy 6061-T6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Both branches set the list anew, so no case depends on the one before it.
    if (c.refilter) {
      MaterialCatalog::Refilter();
    } else {
      MaterialCatalog::Clear();
    }
    EXPECT_EQ(MaterialCatalog::Resolve(c.selection).Name, c.expectedName);
  }
  // Falling back to a default is an ordinary outcome and leaves no message, and that includes the
  // timber case, where no glulam is stored.
  EXPECT_TRUE(reporter_->messages.empty());

  // A stored glulam under the timber key is found, visible or not.
  Store(std::string(MaterialCatalog::kTimberSectionKey),
        Stored(std::string(MaterialCatalog::kTimberSectionKey), "GluedLaminatedTimber"));
  const SectionSelection timber = Selection(DefaultMaterials::kTimber, RegionCode::Us, std::nullopt, std::nullopt);
  EXPECT_EQ(MaterialCatalog::Resolve(timber).Category, "GluedLaminatedTimber");
  // Now the glulam is in the visible list as well, and the answer must stay the same.
  MaterialCatalog::AppendLibrary();
  EXPECT_EQ(MaterialCatalog::Resolve(timber).Category, "GluedLaminatedTimber");

  // An unknown source kind has no fallback. The failure is a strict one and is thrown even though
  // SetUp has stopped the soft guard from throwing.
  testsupport::ExpectFailure<services::StrictGuardFailure>(
      [] { (void)MaterialCatalog::Resolve(Selection("Concrete", RegionCode::Us, std::nullopt, std::nullopt)); },
      "a section of the material family \"Concrete\" has no default material: only steel, timber and aluminium "
      "sections have one");
}

TEST_F(MaterialCatalogTest, IsFamilyDefaultAsksOnlySteels) {
  MaterialCatalog::Refilter();
  // Returns a copy, so the edits below do not touch the catalogue. The optional is dereferenced
  // unchecked, so the name must be one that the look-up finds.
  const auto named = [](std::string_view name) {
    return *MaterialCatalog::FindOrDefault(name).Material;
  };
  // The answer has three states: no value for a material that is not steel, true for a steel that
  // some row names, and false for any other steel.
  EXPECT_EQ(MaterialCatalog::IsFamilyDefault(named("Aluminium alloy 6061-T6")), std::nullopt);
  EXPECT_EQ(MaterialCatalog::IsFamilyDefault(named("ASTM A572 Grade 50")), true);
  EXPECT_EQ(MaterialCatalog::IsFamilyDefault(named("ASTM A992")), true);
  // A36 is the fallback when no row applies, but no row names it, so it is not a family default.
  EXPECT_EQ(MaterialCatalog::IsFamilyDefault(named("ASTM A36")), false);
  MaterialRecord gradeless = named("ASTM A572 Grade 50");
  gradeless.Grade.reset();  // the designation of a row without its grade
  EXPECT_EQ(MaterialCatalog::IsFamilyDefault(gradeless), false);
  MaterialRecord otherRegion = named("ASTM A992");
  otherRegion.Region = std::string(RegionCode::Japan);  // the region plays no part
  EXPECT_EQ(MaterialCatalog::IsFamilyDefault(otherRegion), true);
}

TEST_F(MaterialCatalogTest, ReadersSeeAWholeListWhileItIsReplaced) {
  MaterialCatalog::Refilter();
  // Five at a time, so that a partly appended list would have a size that no whole list can have.
  const std::vector<MaterialRecord> extra(5, MaterialCatalog::DefaultSteel());
  std::atomic<bool> done{false};
  std::atomic<int> wrongSizes{0};
  std::thread reader([&] {
    while (!done.load()) {
      // The shared pointer is taken once and used for all the checks below; it keeps that list
      // alive and unchanged while the writer publishes others.
      const SharedMaterialList list = MaterialCatalog::VisibleList();
      const std::size_t size = list->size();
      // Whole lists hold 68 materials plus a multiple of 5, such as 68, 73 or 78; a size of 70
      // would mean that an append was seen half done. The first name also shows that the built-in
      // part is in place.
      if (size < kBuiltInCount || (size - kBuiltInCount) % extra.size() != 0 || list->front().Name != "ASTM A36") {
        // Mismatches are counted in an atomic and checked after the join, which leaves the
        // assertion to the main thread.
        ++wrongSizes;
      }
    }
  });
  // Rounds 0, 3, 6 and so on end with a refilter, so the size climbs from 68 through 73 and 78 to
  // 83 and then drops back. The reader thus meets both growing and shrinking lists, and the list
  // stays small.
  for (int round = 0; round < 200; ++round) {
    MaterialCatalog::Append(extra);
    if (round % 3 == 0) MaterialCatalog::Refilter();
  }
  // Must be set before the join, since the reader loops until it sees it.
  done = true;
  reader.join();
  EXPECT_EQ(wrongSizes.load(), 0);
}

}  // namespace
}  // namespace engine::project
