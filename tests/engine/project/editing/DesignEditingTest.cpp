/*
 * Checks the edits of a single stored design: applying a catalogue section, choosing a steel,
 * opening a custom shape and saving one. A typical test stores the default design through the
 * fixture, calls DesignEditing with its id, then loads it again and compares Text1, which changes
 * when different content is stored. The section's three references tell where it comes from:
 * Reference1 names a catalogue row, while Reference2 and Reference3 hold a custom shape's id and
 * its Text1. Expected quantities come from hand calculation or published tables and are compared
 * as base values in metres and pascals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/catalogue/SectionQuantities.h"
#include "engine/project/editing/DesignEditing.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/ShapeModel.h"
#include "geometry/outlines/OutlineMeasures.h"
#include "numeric/Rotation.h"
#include "numeric/UnitDefinitions.h"
#include "numeric/UnitPreferences.h"
#include "services/guard/Exceptions.h"
#include "tests/engine/project/editing/EditingFixture.h"
#include "tests/support/TestSupport.h"

namespace engine::project {
namespace {

using editingtest::EditingFixture;
using numeric::Quantity;
using numeric::UnitDefinitions;

constexpr std::string_view kDesigns = DocumentCollections::Designs;
constexpr double kInch = 0.0254;
// 50 ksi is about 344.7 MPa, the yield strength expected wherever the W18X50's own steel is used.
constexpr double kFy50ksi = 50.0 * 6.894757293168361e6;  // Pa

// A solid rectangle `width` wide and `height` high, in metres, as a storable shape model.
std::shared_ptr<records::ShapeModel> Rectangle(double width, double height) {
  auto shape = codes::ShapeModel::CreateForItem(codes::ShapeKinds::Rectangle);
  // CreateForItem returns the general shape type. The cast to a reference throws std::bad_cast if
  // the kind ever stops giving a RectangleShape, so the test fails at once instead of measuring
  // something else.
  auto& rectangle = dynamic_cast<codes::RectangleShape&>(*shape);
  rectangle.Width = Quantity(UnitDefinitions::Metre().Key, width);
  rectangle.Height = Quantity(UnitDefinitions::Metre().Key, height);
  return checks::ShapeModels::Create(rectangle);
}

using DesignEditingTest = EditingFixture;

// Hand calculation, solid rectangle b = 0.1 m, h = 0.3 m: A = bh = 0.03 m²; upright
// I = bh³/12 = 2.25e-4 m⁴, on its side I = hb³/12 = 2.5e-5 m⁴.
TEST_F(DesignEditingTest, CustomShapeSummaryMeasuresTheTurnedOutline) {
  const auto shape = Rectangle(0.1, 0.3);
  // CreateForContext turns the stored form back into a live shape, the reverse of
  // ShapeModels::Create, because outline properties are computed from the live one.
  const auto live = checks::ShapeModels::CreateForContext(*shape);
  const auto units = numeric::UnitPreferences::Create();
  struct Case {
    // Angle is what the caller asks for and Stored is what the section must keep after it is
    // brought into one turn.
    std::int32_t Angle;
    double Stored;
    double SecondMoment;
  };
  // Stored angles lie from 0 up to 360: -90 + 360 = 270 and 450 - 360 = 90. A half turn stays 180
  // although it has the same second moment as 0, so angles are not folded by symmetry.
  const Case cases[] = {{0, 0, 2.25e-4}, {90, 90, 2.5e-5}, {-90, 270, 2.5e-5}, {450, 90, 2.5e-5}, {180, 180, 2.25e-4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Angle);
    // The summary receives the raw angle and must normalize it itself, while the properties passed
    // in are already measured at the normalized angle. The two must describe the same turn.
    const auto summary = DesignEditing::CreateMemberSummary(
        *shape, units, c.Angle,
        codes::ShapeOutlines::ShapeProperties(*live, numeric::Rotation::NormalizeDegrees(c.Angle)));
    EXPECT_EQ(summary.ShapeKind, std::string(codes::ShapeKinds::Rectangle));
    EXPECT_NEAR(summary.SecondMoment.BaseValue(), c.SecondMoment, c.SecondMoment * 1e-6);
    // Turning does not change the area, so 0.1 × 0.3 = 0.03 m² holds for each angle.
    EXPECT_NEAR(summary.Area.BaseValue(), 0.03, 0.03 * 1e-9);
    ASSERT_TRUE(summary.Section);
    EXPECT_EQ(summary.Section->RotationAngle, c.Stored);
    // The shape has not been saved with a design, so the section may name neither a catalogue row
    // nor a shape id or revision. One filled reference is enough to fail this.
    EXPECT_FALSE(summary.Section->Reference1 || summary.Section->Reference2 || summary.Section->Reference3);
  }
}

// AISC Steel Construction Manual, Table 1-1: W18X50 has A = 14.7 in², Ix = 800 in⁴, Iy = 40.1 in⁴;
// its steel, A992, has Fy = 50 ksi.
TEST_F(DesignEditingTest, OpenAndApplyStoresTheCatalogueSectionWithItsOwnSteel) {
  const auto w18 = Row("W18X50");
  ASSERT_TRUE(w18);
  struct Case {
    std::int32_t Rotation;
    double SecondMomentIn4;
  };
  // A quarter turn makes the table's Iy the governing value: 800 in⁴ is about 3.33e-4 m⁴ upright,
  // 40.1 in⁴ about 1.67e-5 m⁴ turned.
  for (const Case& c : {Case{0, 800.0}, Case{90, 40.1}}) {
    SCOPED_TRACE(c.Rotation);
    // Each rotation starts from a newly stored default design, so the second case does not begin
    // with the section already applied by the first.
    const auto design = StoreDefault(kDesigns);
    (void)DesignEditing::OpenAndApply(key_, kDesigns, *design->Id, *w18, c.Rotation);
    const auto stored = Stored(kDesigns, *design);
    ASSERT_TRUE(stored && stored->Summary && stored->Summary->Section && stored->Model);
    EXPECT_NE(stored->Text1, design->Text1);
    EXPECT_EQ(stored->Summary->Section->Reference1, "W18X50");
    // Half a percent of tolerance covers the rounding of the table to about three significant
    // figures.
    EXPECT_NEAR(stored->Summary->SecondMoment.BaseValue(), c.SecondMomentIn4 * std::pow(kInch, 4),
                c.SecondMomentIn4 * std::pow(kInch, 4) * 0.005);
    EXPECT_NEAR(stored->Summary->Area.BaseValue(), 14.7 * kInch * kInch, 14.7 * kInch * kInch * 0.005);
    ASSERT_TRUE(stored->Model->YieldStrength);
    // The steel must follow the section: applying the row replaces the yield strength as well as
    // the summary, though the call passes no material.
    EXPECT_NEAR(stored->Model->YieldStrength->BaseValue(), kFy50ksi, kFy50ksi * 0.005);
  }
  testsupport::ExpectFailure<services::InvalidOperationError>(
      [&] { (void)DesignEditing::OpenAndApply(key_, kDesigns, "absent", *w18, 0); },
      std::string(DesignDocuments::kMissingDesign) + ": absent");
}

TEST_F(DesignEditingTest, ApplyModelStoresTheChosenSteelAsAnExplicitChoice) {
  const auto design = StoreDefault(kDesigns);
  // The steel is resolved from the catalogue row's own selection, which gives a listed record
  // without spelling out its name here.
  const codes::MaterialRecord a992 = MaterialCatalog::Resolve(SectionQuantities::SelectionOf(*Row("W18X50")));
  (void)DesignEditing::ApplyModel(key_, kDesigns, *design->Id, a992);
  const auto stored = Stored(kDesigns, *design);
  ASSERT_TRUE(stored && stored->Model && stored->Model->Material && stored->Model->YieldStrength);
  EXPECT_EQ(stored->Model->Material->MaterialId, a992.Name);
  EXPECT_EQ(stored->Model->Material->Flag, false);
  EXPECT_NEAR(stored->Model->YieldStrength->BaseValue(), kFy50ksi, kFy50ksi * 0.005);
  EXPECT_EQ(*stored->Summary, *design->Summary);  // the section stays
  // The message for an absent design has an ending that OpenAndApply's does not, so the two
  // failures can be told apart.
  testsupport::ExpectFailure<services::InvalidOperationError>(
      [&] { (void)DesignEditing::ApplyModel(key_, kDesigns, "absent", a992); },
      std::string(DesignDocuments::kMissingDesign) + ": absent (its model cannot be rebuilt)");
}

TEST_F(DesignEditingTest, OpenWithShapeStoresTheShapeAndTheDesignThatNamesIt) {
  const auto design = StoreDefault(kDesigns);
  // Returns the design's id, which stays the same, and the Text1 of the design as stored after the
  // change.
  const auto [id, revision] = DesignEditing::OpenWithShape(key_, kDesigns, *design->Id, codes::ShapeKinds::Rectangle);
  EXPECT_EQ(id, *design->Id);
  const auto loaded = DesignStore::LoadWithShape(kDesigns, id, std::nullopt, key_);
  ASSERT_TRUE(loaded && loaded->Design && loaded->Shape);
  EXPECT_EQ(loaded->Design->Text1, revision);
  const auto& section = *loaded->Design->Summary->Section;
  EXPECT_FALSE(section.Reference1);
  // The section names the shape by id and pins it to the Text1 of the stored shape; with
  // Reference1 empty, it no longer points at the catalogue.
  EXPECT_EQ(section.Reference2, loaded->Shape->Id());
  EXPECT_EQ(section.Reference3, loaded->Shape->Text1());
  EXPECT_EQ(loaded->Design->Summary->ShapeKind, std::string(codes::ShapeKinds::Rectangle));
  // The summary's area is the stored rectangle's width times its height.
  const auto live = checks::ShapeModels::CreateForContext(*loaded->Shape);
  // The area is worked out from the stored rectangle itself, so the test does not depend on the
  // default dimensions of a new shape.
  const auto& rectangle = dynamic_cast<const codes::RectangleShape&>(*live);
  const double area = rectangle.Width.BaseValue() * rectangle.Height.BaseValue();
  EXPECT_NEAR(loaded->Design->Summary->Area.BaseValue(), area, area * 1e-9);
  // The model was rebuilt for the new section with the design's own steel.
  ASSERT_TRUE(loaded->Design->Model && loaded->Design->Model->Material);
  EXPECT_EQ(loaded->Design->Model->Material->MaterialId, design->Model->Material->MaterialId);
}

TEST_F(DesignEditingTest, OpenWithShapeOverAnUnlistedMaterialFailsAndChangesNothing) {
  auto design = DesignDefaults::CreateDefault(true);
  // The model is copied, given a material name that the catalogue does not list, and the design is
  // stamped again so that its Text1 fits the content saved. SaveChecked accepts it; the material
  // is refused only when the model has to be rebuilt.
  auto model = std::make_shared<records::MemberModel>(*design->Model);
  model->Material->MaterialId = "NoSuchSteel";
  design->Model = model;
  DocumentStamping::Refresh(*design);
  DesignStore::SaveChecked(kDesigns, *design, key_);
  testsupport::ExpectFailure<services::InvalidOperationError>(
      [&] { (void)DesignEditing::OpenWithShape(key_, kDesigns, *design->Id, codes::ShapeKinds::Rectangle); },
      "the design's material is not in the material catalogue: NoSuchSteel");
  // The same Text1 and no shape on loading show that the failure came before the design was
  // replaced.
  const auto loaded = DesignStore::LoadWithShape(kDesigns, design->Id, std::nullopt, key_);
  ASSERT_TRUE(loaded && loaded->Design);
  EXPECT_EQ(loaded->Design->Text1, design->Text1);
  EXPECT_FALSE(loaded->Shape);
}

// Choosing the kind the design's section already has keeps that section and writes nothing: a
// catalogue W18X50 is an I-shape, and a custom rectangle keeps its own dimensions; both stay what
// the design names rather than a default shape of the same kind.
TEST_F(DesignEditingTest, OpenWithShapeOfTheSectionsOwnKindKeepsTheSectionAndWritesNothing) {
  // Prepare brings the stored default design to the state in question, once with a catalogue
  // section and once with a custom shape, before OpenWithShape is called with the kind it already
  // has.
  struct Case {
    const char* Name;
    std::string_view Kind;
    std::function<void(const records::DesignInput&)> Prepare;
  };
  const Case cases[] = {
      {"a catalogue W18X50 chosen as an I-shape", codes::ShapeKinds::IBeam,
       [&](const records::DesignInput& d) { (void)DesignEditing::OpenAndApply(key_, kDesigns, *d.Id, *Row("W18X50"), 0); }},
      {"a 100 x 300 mm rectangle chosen as a rectangle", codes::ShapeKinds::Rectangle,
       [&](const records::DesignInput& d) { (void)DesignEditing::SaveShape(kDesigns, d, *Rectangle(0.1, 0.3), key_); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto design = StoreDefault(kDesigns);
    c.Prepare(*design);
    // Read after Prepare, so the comparison is with the prepared design and not with the default
    // one held in `design`.
    const auto before = DesignStore::LoadWithShape(kDesigns, design->Id, std::nullopt, key_);
    ASSERT_TRUE(before && before->Design && before->Design->Summary);
    // This precondition makes the case meaningful: with a different kind, OpenWithShape would
    // rightly store a new shape and the checks below would fail for the wrong reason.
    ASSERT_EQ(before->Design->Summary->ShapeKind, std::string(c.Kind));
    const auto [id, revision] = DesignEditing::OpenWithShape(key_, kDesigns, *design->Id, c.Kind);
    EXPECT_EQ(id, *design->Id);
    EXPECT_EQ(revision, before->Design->Text1);
    const auto after = DesignStore::LoadWithShape(kDesigns, design->Id, std::nullopt, key_);
    ASSERT_TRUE(after && after->Design && after->Design->Summary);
    EXPECT_EQ(after->Design->Text1, before->Design->Text1) << "the design was written again";
    EXPECT_EQ(after->Design->Summary->Section->Reference1, before->Design->Summary->Section->Reference1);
    EXPECT_EQ(after->Design->Summary->Section->Reference2, before->Design->Summary->Section->Reference2);
    EXPECT_EQ(after->Design->Summary->Area.BaseValue(), before->Design->Summary->Area.BaseValue());
    // The catalogue case has no stored shape and the rectangle case has one, so presence is
    // compared first and the shape's id and Text1 are read only when it exists.
    ASSERT_EQ(after->Shape != nullptr, before->Shape != nullptr);
    if (after->Shape) {
      EXPECT_EQ(after->Shape->Id(), before->Shape->Id());
      EXPECT_EQ(after->Shape->Text1(), before->Shape->Text1());
    }
  }
}

// SaveShape writes only what the shape changed: the shape, the design, both or neither.
TEST_F(DesignEditingTest, SaveShapeWritesOnlyWhatChanged) {
  const auto original = StoreDefault(kDesigns);
  const auto first = Rectangle(0.1, 0.3);
  // The first save turns a catalogue design into one with a custom shape, so both parts are
  // written and both results are non-null.
  const auto [pinned, stored] = DesignEditing::SaveShape(kDesigns, *original, *first, key_);
  ASSERT_TRUE(pinned && stored);
  // The same design naming its shape by identity alone (it reads the shape's latest revision).
  auto following = std::make_shared<records::DesignInput>(*pinned);
  auto summary = std::make_shared<records::MemberSummary>(*pinned->Summary);
  // Without Reference3 the design names the shape but no particular revision, so a new revision of
  // the shape gives no reason to write the design.
  summary->Section->Reference3.reset();
  following->Summary = summary;
  DocumentStamping::Refresh(*following);
  DesignStore::SaveChecked(kDesigns, *following, key_);
  // The stored shape with new dimensions, under the same identity.
  auto deeper = Rectangle(0.1, 0.4);
  // Taking over the stored id and Text1 makes the 0.1 × 0.4 m rectangle an edit of the stored
  // shape instead of a second, unrelated one.
  deeper->SetId(stored->Id());
  deeper->SetText1(stored->Text1());

  struct Case {
    const char* Name;
    std::shared_ptr<const records::DesignInput> Design;
    std::shared_ptr<const records::ShapeModel> Shape;
    // The two flags state which results must be non-null; a null result means that part was left
    // unwritten.
    bool DesignWritten;
    bool ShapeWritten;
  };
  // A design is written when its section would name something else: a new revision for a pinned
  // design, or a shape in place of a catalogue row. The shape is written when its dimensions
  // differ from the stored ones.
  const Case cases[] = {
      {"nothing changed", pinned, stored, false, false},
      {"only the shape: the design follows its shape", following, deeper, false, true},
      {"both: the design is pinned to the shape's revision", pinned, deeper, true, true},
      {"only the design: it named a catalogue row", original, stored, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // SaveShape is handed the case's design, while `before` and `after` read whatever is stored
    // under that design's id, so a write shows as a change of Text1 between them.
    const auto before = Stored(kDesigns, *c.Design);
    const auto [design, shape] = DesignEditing::SaveShape(kDesigns, *c.Design, *c.Shape, key_);
    EXPECT_EQ(design != nullptr, c.DesignWritten);
    EXPECT_EQ(shape != nullptr, c.ShapeWritten);
    const auto after = Stored(kDesigns, *c.Design);
    EXPECT_EQ(after->Text1 != before->Text1, c.DesignWritten);
    if (design) {
      EXPECT_EQ(after->Text1, design->Text1);
      // The id stays that of the first saved shape even when the dimensions change; an edit adds a
      // revision and not a new shape.
      EXPECT_EQ(design->Summary->Section->Reference2, stored->Id());
      EXPECT_FALSE(design->Summary->Section->Reference1);
    }
    if (shape) {
      EXPECT_EQ(shape->Id(), stored->Id());
      // The written shape must be readable by id and Text1 from the shape collection that belongs
      // to this design.
      EXPECT_TRUE(DesignStore::LoadStoredShape(DocumentCollections::ShapeCollection(kDesigns, *c.Design->Id), key_,
                                               shape->Id(), shape->Text1()));
    }
    // Restore the stored design, so each case starts from what it names.
    DesignStore::SaveChecked(kDesigns, *before, key_);
  }
}

}  // namespace
}  // namespace engine::project
