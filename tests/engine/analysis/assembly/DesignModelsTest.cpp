// Member summaries of catalogue rows, a design's section properties, and the member models of a
// design: built from a material, rebuilt with the material of the current model, and rebuilt for
// a newly picked section with the material rule across sections.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "engine/analysis/assembly/DesignModels.h"
#include "engine/analysis/assembly/DesignSections.h"
#include "engine/analysis/assembly/MemberSummaries.h"
#include "engine/analysis/sections/SectionPropertiesBuilder.h"
#include "engine/analysis/strengths/MemberModels.h"
#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/sections/ParametricShape.h"
#include "engine/codes/sections/ShapeFactory.h"
#include "engine/analysis/strengths/MemberValue.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/project/catalogue/SectionQuantities.h"
#include "engine/records/ShapeModel.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSupport.h"
#include "util/core/ContentSource.h"

namespace engine::analysis {
namespace {

using codes::PropertyCode;
using numeric::UnitDefinitions;
using records::MaterialKey;

// Metres per inch. The expected values are in SI base units, so an area takes this factor squared
// and a second moment takes it to the fourth power: 800 in⁴ * 0.0254⁴ is about 3.33e-4 m⁴, and
// 14.7 in² is about 9.48e-3 m².
constexpr double kInch = 0.0254;
const double kIx = 800 * std::pow(kInch, 4);   // W18X50, AISC shape table
const double kIy = 40.1 * std::pow(kInch, 4);
const double kArea = 14.7 * kInch * kInch;

// Looks the row up once, on first use, and loads the shipped catalogues on the way. The static
// shared pointer keeps the row alive, so the returned reference stays valid for the rest of the
// program.
const codes::PropertySet& W18x50() {
  static const auto row = assemblydata::Row("W18X50");
  return *row;
}

// The row with codes 41 and 47 replaced by one code-42 value of 123 in⁴.
codes::PropertySet WithSingleSecondMoment(const codes::PropertySet& row) {
  // Builds a new column table instead of editing the row's own, because the row is shared by the
  // other tests.
  const auto& columns = row.Properties->Columns();
  const auto* x = columns.Find(PropertyCode::SecondMomentX);
  const auto* y = columns.Find(PropertyCode::SecondMomentY);
  auto rebuilt = std::make_shared<codes::PropertyColumns>();
  for (const auto& [key, entries] : columns.Keys()) {
    // Find is asked by key here and by code above. Comparing the addresses of the entry lists
    // drops whatever key leads to the x or y column, without needing to know how the catalogue
    // spells it.
    if (columns.Find(key) == x || columns.Find(key) == y) continue;
    // Kept columns keep their old cell index, so the cell list below must stay in its order. The x
    // and y cells remain in it, but no column points to them any more.
    for (const auto& entry : entries) rebuilt->Add(key, entry.Column, entry.CellIndex);
  }
  std::vector<std::string> cells = row.Properties->Cells();
  // The new column's index is the cell count before the append, which is where the next push_back
  // puts its value: with 60 cells the index is 60. Taking the size after the append would point
  // one past the end. The column's unit makes the bare "123" read as in⁴, about 5.12e-5 m⁴.
  rebuilt->Add("SecondMoment", codes::CatalogueColumn{UnitDefinitions::QuarticInch().Key, std::nullopt, false, false},
               static_cast<int>(cells.size()));
  cells.push_back("123");
  codes::PropertySet copy = row;
  // Only the copy gets the new registry; the row passed in still holds its own.
  copy.Properties = std::make_shared<const codes::PropertyRegistry>(std::move(rebuilt), std::move(cells));
  return copy;
}

TEST(MemberSummaries, W18x50TakesTheBendingAxisOfTheNormalisedRotation) {
  // SecondMoment and StoredRotation are the expected results for the given Rotation. Angles
  // outside 0 to 359 are brought into that range before the axis is chosen: 450 - 360 = 90 bends
  // about y, and -360 + 360 = 0 bends about x.
  struct Case {
    int Rotation;
    double SecondMoment;
    double StoredRotation;
  };
  // -90 is placed as 270 and -270 as 90: both bend about the y axis.
  const Case cases[] = {{0, kIx, 0},     {180, kIx, 180},  {90, kIy, 90},  {270, kIy, 270},
                        {-90, kIy, 270}, {-270, kIy, 90}, {450, kIy, 90}, {-360, kIx, 0}};
  const auto units = numeric::UnitPreferences::Create();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rotation);
    const records::MemberSummary summary = MemberSummaries::Create(&W18x50(), c.Rotation, units);
    // The tolerance is relative, since second moments in m⁴ are so small that a fixed one could
    // hide a wrong axis.
    EXPECT_NEAR(summary.SecondMoment.BaseValue(), c.SecondMoment, c.SecondMoment * 1e-12);
    EXPECT_NEAR(summary.Area.BaseValue(), kArea, kArea * 1e-12);
    ASSERT_TRUE(summary.Section);
    EXPECT_EQ(summary.Section->RotationAngle, c.StoredRotation);
    EXPECT_EQ(summary.Section->Reference1, W18x50().GetKind());
    EXPECT_EQ(summary.Section->Reference2, W18x50().GetKind());
    EXPECT_EQ(summary.Section->Reference3, std::nullopt);
    EXPECT_EQ(summary.Section->Reference4, W18x50().SecondName());
    EXPECT_EQ(summary.Section->Reference5, W18x50().NameForKey());
    EXPECT_EQ(summary.Section->Reference6, W18x50().SecondName());
    EXPECT_EQ(summary.ShapeKind, W18x50().KindName);
  }
  // A written-out number, so that a mistake in the inch conversion shared by the constants above
  // cannot cancel itself out.
  EXPECT_NEAR(MemberSummaries::Create(&W18x50(), 0, units).SecondMoment.BaseValue(), 3.329851e-4, 1e-10);
}

// A row with one second moment for both axes gives it at every rotation. A row with neither the
// value for the bending axis nor a single one is refused, as is a row without an area.
TEST(MemberSummaries, FallsBackToTheSingleSecondMomentAndRequiresItAndTheArea) {
  const auto units = numeric::UnitPreferences::Create();
  const codes::PropertySet single = WithSingleSecondMoment(W18x50());
  for (int rotation : {0, 90, 180, 270, -90}) {
    SCOPED_TRACE(rotation);
    EXPECT_NEAR(MemberSummaries::Create(&single, rotation, units).SecondMoment.BaseValue(),
                123 * std::pow(kInch, 4), 1e-15);
  }
  const std::string missing = "A required value of the catalogue section is missing";
  // The blanked cell keeps its column, so this covers an empty value, while the row above covers
  // columns that are gone altogether.
  const codes::PropertySet noX = assemblydata::Without(W18x50(), {PropertyCode::SecondMomentX});
  testsupport::ExpectFailure<services::StrictGuardFailure>([&] { (void)MemberSummaries::Create(&noX, 0, units); },
                                                           missing);
  // At 90 degrees the member bends about y, so the missing x value is not needed and must not
  // cause a failure.
  EXPECT_NO_THROW((void)MemberSummaries::Create(&noX, 90, units));
  const codes::PropertySet noArea = assemblydata::Without(W18x50(), {PropertyCode::Area});
  testsupport::ExpectFailure<services::StrictGuardFailure>([&] { (void)MemberSummaries::Create(&noArea, 0, units); },
                                                           missing);
  // A null row is reported with its own message, which tells a caller's mistake from a gap in the
  // catalogue.
  testsupport::ExpectFailure<services::StrictGuardFailure>(
      [&] { (void)MemberSummaries::Create(nullptr, 0, units); }, "A member summary needs the section's catalogue row");
}

// Preferences change only how a quantity is shown. The area displays as 14.7 in² while its base
// value stays about 9.48e-3 m².
TEST(MemberSummaries, QuantitiesCarryThePreferredDisplayUnits) {
  auto units = numeric::UnitPreferences::Create();
  units.SetUnit(numeric::QuantityKindTags::Area, UnitDefinitions::SquareInch().Key);
  units.SetUnit(numeric::QuantityKindTags::SecondMoment, UnitDefinitions::QuarticInch().Key);
  const records::MemberSummary summary = MemberSummaries::Create(&W18x50(), 0, units);
  EXPECT_EQ(summary.Area.EffectiveDisplayUnit(), UnitDefinitions::SquareInch().Key);
  EXPECT_NEAR(summary.Area.DisplayValue(), 14.7, 1e-9);
  EXPECT_NEAR(summary.Area.BaseValue(), kArea, kArea * 1e-12);
  EXPECT_NEAR(summary.SecondMoment.DisplayValue(), 800, 1e-9);
}

records::MemberSummary SummaryNamed(const std::string& name) {
  records::MemberSummary summary;
  // The optional must hold a value before the next line writes through it. Only Reference1 is
  // filled, since that is the name the section is looked up by in these tests.
  summary.Section = records::SectionChoice{};
  summary.Section->Reference1 = name;
  return summary;
}

TEST(DesignSections, ResolvesTheCatalogueRowOrAShapeModelAndGivesNoneOtherwise) {
  assemblydata::UseShippedCatalogues();
  const codes::MaterialRecord steel = project::MaterialCatalog::DefaultSteel();
  const auto units = numeric::UnitPreferences::Create();
  const auto model = DesignModels::BuildModel(steel, nullptr, SummaryNamed("W18X50"), true, std::nullopt, units).Model;

  // Neither a catalogue row nor a shape model is available, so the result is empty rather than an
  // error.
  EXPECT_EQ(DesignSections::ForDesign(*model, SummaryNamed("NO SUCH SECTION"), nullptr), std::nullopt);

  const auto catalogue = DesignSections::ForDesign(*model, SummaryNamed("W18X50"), nullptr);
  ASSERT_TRUE(catalogue);
  EXPECT_NEAR(catalogue->Area, kArea, kArea * 1e-9);

  // A custom section: every property computed from the shape, no catalogue row.
  const std::shared_ptr<const codes::ParametricShape> shape = codes::ShapeFactory::Create(W18x50());
  // The shape model comes from the W18X50 row itself, so the computed properties can be checked
  // against the known section although the name given does not resolve.
  const std::shared_ptr<const records::ShapeModel> context = checks::ShapeModels::Create(*shape);
  const auto custom = DesignSections::ForDesign(*model, SummaryNamed("NO SUCH SECTION"), context);
  ASSERT_TRUE(custom);
  EXPECT_EQ(*custom, SectionPropertiesBuilder::Build(*model, nullptr, checks::ShapeModels::CreateForContext(*context), 0));
  // The area is computed from the shape's geometry and not read from the table, hence the 2
  // percent margin, about 1.9e-4 m², in place of the tight one used for the catalogue row.
  EXPECT_NEAR(custom->Area, kArea, kArea * 0.02);
}

TEST(DesignModels, BuildForSectionKeepsAChosenMaterialOnlyWithinTheSectionsFamily) {
  const auto units = numeric::UnitPreferences::Create();
  // Calling W18x50() here also loads the shipped catalogues, so this line has to come before the
  // default materials are asked for.
  const codes::MaterialRecord own =
      project::MaterialCatalog::Resolve(project::SectionQuantities::SelectionOf(W18x50()));
  const codes::MaterialRecord otherSteel = project::MaterialCatalog::DefaultSteel();
  const codes::MaterialRecord timber = project::MaterialCatalog::DefaultTypicalByKey();
  // These three checks guard the cases below. If the other steel were the section's own material,
  // keeping and replacing the choice would look the same.
  ASSERT_NE(otherSteel.Name, own.Name);
  ASSERT_EQ(otherSteel.Category, own.Category);
  ASSERT_NE(timber.Category, own.Category);

  // Selection is the input; Material and FollowsSection are the expected name and flag of the
  // rebuilt model.
  struct Case {
    const char* Name;
    std::optional<MaterialKey> Selection;
    std::optional<std::string> Material;
    bool FollowsSection;
  };
  const auto key = [](const std::optional<std::string>& name, std::optional<bool> flag) {
    return MaterialKey{{}, name, std::nullopt, flag};
  };
  // A choice survives only when its flag is explicitly false, its name resolves and its category
  // matches the section's. In the other cases the section's own material is used and the flag goes
  // back to true, so a replaced timber choice follows the section from then on.
  const Case cases[] = {
      {"no selection", std::nullopt, own.Name, true},
      {"follows the section", key(otherSteel.Name, true), own.Name, true},
      {"flag absent", key(otherSteel.Name, std::nullopt), own.Name, true},
      {"chosen steel kept", key(otherSteel.Name, false), otherSteel.Name, false},
      {"chosen timber replaced", key(timber.Name, false), own.Name, true},
      {"chosen material unknown", key(std::string("NoSuchMaterial"), false), own.Name, true},
      {"chosen without name", key(std::nullopt, false), own.Name, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The rotation of 90 makes the summary's second moment the y value, which shows that the
    // rotation reaches the summary whichever material is picked.
    const auto [summary, model] = DesignModels::BuildForSection(c.Selection, W18x50(), 90, units, std::nullopt);
    ASSERT_TRUE(model && model->Material);
    EXPECT_EQ(model->Material->MaterialId, c.Material);
    EXPECT_EQ(model->Material->Flag, c.FollowsSection);
    EXPECT_NEAR(summary.SecondMoment.BaseValue(), kIy, kIy * 1e-12);
  }
}

// The outcome keeps apart the reasons for having no model: nothing selected, or a name that is not
// in the catalogue.
TEST(DesignModels, TryBuildModelTellsAMissingSelectionFromAnUnknownMaterial) {
  assemblydata::UseShippedCatalogues();
  const auto units = numeric::UnitPreferences::Create();
  const codes::MaterialRecord steel = project::MaterialCatalog::DefaultSteel();
  const records::MemberSummary definition = SummaryNamed("W18X50");

  records::MemberModel noSelection;
  EXPECT_EQ(DesignModels::TryBuildModelOutcome(noSelection, nullptr, definition, 3.0, units, true).Result,
            ModelOutcome::Status::NoMaterialSelected);
  // A key that is present but has no name counts as no selection, just like an absent key.
  records::MemberModel noName;
  noName.Material = MaterialKey{};
  EXPECT_EQ(DesignModels::TryBuildModelOutcome(noName, nullptr, definition, 3.0, units, true).Result,
            ModelOutcome::Status::NoMaterialSelected);
  records::MemberModel unknown;
  unknown.Material = MaterialKey{{}, std::string("NoSuchMaterial"), std::nullopt, false};
  const ModelOutcome notFound = DesignModels::TryBuildModelOutcome(unknown, nullptr, definition, 3.0, units, true);
  EXPECT_EQ(notFound.Result, ModelOutcome::Status::MaterialNotFound);
  EXPECT_EQ(notFound.MaterialName, "NoSuchMaterial");
  EXPECT_EQ(notFound.Model, nullptr);
  // The short form returns a null model and drops the reason, so a caller that needs to explain
  // the failure has to use the outcome form.
  EXPECT_EQ(DesignModels::TryBuildModel(unknown, nullptr, definition, 3.0, units, true), nullptr);

  records::MemberModel known;
  known.Material = MaterialKey{{}, steel.Name, steel.TypeKey, false};
  const ModelOutcome built = DesignModels::TryBuildModelOutcome(known, nullptr, definition, 3.0, units, false);
  ASSERT_TRUE(built.Built());
  // Compares the models by value through their pointers: a successful attempt must equal a direct
  // build from the same material, section, flag and member value.
  EXPECT_EQ(*built.Model, *DesignModels::BuildModel(steel, nullptr, definition, false, 3.0, units).Model);
  EXPECT_EQ(built.Model->Material->Flag, false);
}

// A stored material the user chose that cannot be read (cut short here) is neither "not found"
// nor quietly replaced by the section's own material: the outcome says it cannot be read and why,
// and a newly picked section refuses to drop the choice.
TEST(DesignModels, AChosenStoredMaterialThatCannotBeReadIsToldApartAndNeverReplacedQuietly) {
  assemblydata::UseShippedCatalogues();
  // The section catalogue was created from a content source of its own, so W18X50 still resolves
  // while the current source points to this temporary folder.
  const std::filesystem::path resources = testsupport::FreshTestFolder("unreadable-material-");
  std::filesystem::create_directories(resources / "materials");
  // The text stops inside the Category string, so it is not valid JSON. The unnamed stream closes
  // at the end of the statement, which puts the file on disk before anything reads it.
  std::ofstream(resources / "materials" / "GL24h.json") << R"({"Name": "GL24h", "Category": "GluedLam)";
  const auto previous = util::ContentSource::Current();
  util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(resources));
  struct Restore {
    std::shared_ptr<const util::IContentSource> source;
    std::filesystem::path folder;
    // Runs on every way out of the test, including the early return of a failed ASSERT. The
    // current source is shared by the whole process, so later tests would otherwise look for
    // materials in a deleted folder.
    ~Restore() {
      util::ContentSource::SetCurrent(source);
      std::filesystem::remove_all(folder);
    }
  } restore{previous, resources};

  const auto units = numeric::UnitPreferences::Create();
  records::MemberModel chosen;
  chosen.Material = MaterialKey{{}, std::string("GL24h"), std::nullopt, false};
  const ModelOutcome outcome =
      DesignModels::TryBuildModelOutcome(chosen, nullptr, SummaryNamed("W18X50"), 3.0, units, false);
  EXPECT_EQ(outcome.Result, ModelOutcome::Status::MaterialUnreadable);
  EXPECT_EQ(outcome.MaterialName, "GL24h");
  EXPECT_EQ(outcome.Model, nullptr);
  ASSERT_TRUE(outcome.Unreadable);
  // Only the start of the message is fixed; what follows is the reader's own reason. The whole
  // text is printed if the check fails.
  EXPECT_TRUE(outcome.Unreadable->starts_with("the stored material \"GL24h\" cannot be read: ")) << *outcome.Unreadable;

  // The refusal must carry exactly the text of the outcome above, so both paths give the user the
  // same explanation.
  testsupport::ExpectFailure<services::InvalidOperationError>(
      [&] { (void)DesignModels::BuildForSection(chosen.Material, W18x50(), 0, units, std::nullopt); },
      *outcome.Unreadable);
}

// An unknown section name does not stop the build: the member value is the one made with a null
// section and no rotation, while the material and the value 2.0 are still used.
TEST(DesignModels, AnUnresolvedSectionStillBuildsTheModelWithoutSectionAndRotation) {
  const auto units = numeric::UnitPreferences::Create();
  const codes::MaterialRecord steel = project::MaterialCatalog::DefaultSteel();
  const ModelBuild build = DesignModels::BuildModel(steel, nullptr, SummaryNamed("NO SUCH SECTION"), true, 2.0, units);
  EXPECT_EQ(build.Value, MemberValue::Build(nullptr, &steel, std::nullopt, 2.0));
  ASSERT_TRUE(build.Model);
  EXPECT_EQ(*build.Model, *MemberModels::Create(&steel, build.Value, units, true));
}

// Each forwarder is called with the same arguments as the operation behind it. Models are compared
// by content, because each call may return an object of its own.
TEST(ModelForwarders, ReturnWhatTheOperationsReturn) {
  assemblydata::UseShippedCatalogues();
  const auto units = numeric::UnitPreferences::Create();
  const codes::MaterialRecord steel = project::MaterialCatalog::DefaultSteel();
  const records::MemberSummary definition = SummaryNamed("W18X50");
  const ModelBuild direct = DesignModels::BuildModel(steel, nullptr, definition, false, 4.0, units);
  const ModelBuild forwarded = ModelForwarders::BuildModel(steel, nullptr, definition, false, 4.0, units);
  EXPECT_EQ(forwarded.Value, direct.Value);
  EXPECT_EQ(*forwarded.Model, *direct.Model);

  records::MemberModel known;
  known.Material = MaterialKey{{}, steel.Name, steel.TypeKey, true};
  EXPECT_EQ(*ModelForwarders::TryBuildModel(known, nullptr, definition, 4.0, units, true),
            *DesignModels::TryBuildModel(known, nullptr, definition, 4.0, units, true));
  records::MemberModel unknown;
  unknown.Material = MaterialKey{{}, std::string("NoSuchMaterial"), std::nullopt, true};
  // An unknown material gives a null pointer here too, so it is compared with nullptr and not
  // dereferenced as above.
  EXPECT_EQ(ModelForwarders::TryBuildModel(unknown, nullptr, definition, 4.0, units, true), nullptr);
}

}  // namespace
}  // namespace engine::analysis
