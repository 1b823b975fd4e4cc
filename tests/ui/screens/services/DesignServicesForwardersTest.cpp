// The facade's forwarders, each called once against the real engine (a store in a fresh folder,
// the shipped catalogues, an application context) and checked for what it hands on.
//
// References: 1 in = 2.54 cm exactly, so 1943 cm⁴ = 46.681 in⁴ and 28.5 cm² = 4.4175 in² (five
// significant digits). The 3-4-5 triangle gives a member of length 5 m. A solid rectangle
// b x h = 0.1 m x 0.3 m has the area 0.03 m² and, turned by 90°, Ixx = hb³/12 = 2.5e-5 m⁴.
// A piece from 2 m carrying 12,000 N·m per metre is 24,000 + 12,000 x about its start; in kN·m over
// millimetres that is 24 + 0.012 x.
#include "ui/screens/services/DesignServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/analysis/assembly/DesignModels.h"
#include "engine/analysis/assembly/DesignSections.h"
#include "engine/analysis/assembly/PageCalculation.h"
#include "engine/analysis/assembly/ScreenCalculation.h"
#include "engine/analysis/core/BoundedPolynomial.h"
#include "engine/analysis/member/MemberEnds.h"
#include "engine/analysis/member/PieceFormula.h"
#include "engine/calculation/driver/FrameCalculation.h"
#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/catalogue/PropertyCode.h"
#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/materials/MaterialRecordData.h"
#include "engine/codes/materials/StoredMaterialDocument.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeFactory.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/catalogue/SectionQuantities.h"
#include "engine/project/documents/DesignTemplates.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/project/editing/ProjectEditing.h"
#include "engine/records/AnalysisPieces.h"
#include "engine/records/SectionProperties.h"
#include "geometry/drawing/FormulaLayout.h"
#include "geometry/drawing/LabelLayout.h"
#include "geometry/outlines/OutlineMeasures.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/Decimal.h"
#include "numeric/DecimalQuantity.h"
#include "numeric/QuantityKind.h"
#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "services/core/TextRecord.h"
#include "tests/engine/project/editing/EditingFixture.h"
#include "tests/support/BoundedValues.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/screens/services/ServicesTestData.h"
#include "util/base/GuidText.h"
#include "util/core/ContentSource.h"

namespace ui::screens {
namespace {

namespace project = engine::project;
namespace records = engine::records;
namespace codes = engine::codes;
using numeric::Quantity;
using numeric::QuantityKindTags;
using numeric::UnitDefinitions;
using servicestest::RectangleItem;

// Runs lists of named checks, each calling a forwarder and comparing its answer with the same
// engine call made directly, with a worked number, or with what the store then holds. The checks
// of one test run in order and share its locals. In the document test they also share one stored
// design, so later checks start from the section, material and shape that earlier ones wrote, and
// the removal has to come last. Two checks replace the current content source around a call and
// put the previous one back.
constexpr std::string_view kDesigns = project::DocumentCollections::Designs;
constexpr std::string_view kProjects = project::DocumentCollections::Projects;

// One forwarder's call and what it must have handed on.
struct ForwarderCase {
  const char* forwarder;
  // Returning void lets a check use the ASSERT macros, which leave the enclosing function on
  // failure. Such a failure ends only this check, and the remaining ones still run. The lambdas
  // capture the test's locals by reference, which holds because they are called before the test's
  // statement ends.
  std::function<void()> check;
};

void RunForwarderCases(std::initializer_list<ForwarderCase> cases) {
  for (const ForwarderCase& c : cases) {
    // Adds the forwarder's name to failure messages for this turn of the loop only, since many
    // checks share one test.
    SCOPED_TRACE(c.forwarder);
    c.check();
  }
}

// Coordinates are base values, metres for a length, so nodes at (0, 0) and (3, 4) lie √(9 + 16) =
// 5 m apart.
records::SketchNode Node(const char* id, double x, double y) {
  records::SketchNode node;
  node.Id = id;
  node.Position.X = Quantity::FromBaseValue(numeric::QuantityKind::Length, x);
  node.Position.Y = Quantity::FromBaseValue(numeric::QuantityKind::Length, y);
  return node;
}

class DesignServicesForwarders : public project::editingtest::EditingFixture {
 protected:
  // An empty project, stamped and stored; gives it.
  std::shared_ptr<const records::ProjectDocument> StoreProject() {
    auto stored = project::ProjectDocumentOps::CreateNew();
    // The id and the stamp are set before Put, because the document is handed over as const and
    // the caller later finds it by this id.
    stored->Id = util::GuidText::NewShortId();
    project::DocumentStamping::Refresh(*stored);
    return project::DocumentStore::Put(kProjects, std::shared_ptr<const records::ProjectDocument>(stored), key_, true);
  }
};

TEST_F(DesignServicesForwarders, TheDocumentForwardersReachTheStore) {
  const auto design = StoreDefault(kDesigns);
  // The checks change the document behind this id, so effects are read again through Stored or
  // LoadDesign and not from design, which is the copy from the first store.
  const std::string id = *design->Id;
  const auto w18 = Row("W18X50");
  ASSERT_TRUE(w18);
  RunForwarderCases({
      {"QueryDesign",
       [&] {
         const auto entries = DesignServices::QueryDesign(key_);
         // The query's entries carry the document id as their Name. Any position will do, so the
         // check does not depend on what else is stored.
         EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [&](const auto& e) { return e.Name == id; }));
       }},
      {"LoadDesign",
       [&] {
         const auto loaded = DesignServices::LoadDesign(key_, kDesigns, id, std::nullopt);
         ASSERT_TRUE(loaded);
         EXPECT_EQ(id, loaded->Id);
         // An id that is not stored gives an empty result and no exception.
         EXPECT_FALSE(DesignServices::LoadDesign(key_, kDesigns, std::string("absent"), std::nullopt));
       }},
      {"LoadOrCreateDesign",
       [&] {
         // The id is already stored, so this covers the loading side; the equal id shows that the
         // stored design came back.
         const auto loaded = DesignServices::LoadOrCreateDesign(kDesigns, id, std::nullopt, key_);
         ASSERT_TRUE(loaded && loaded->Design);
         EXPECT_EQ(id, loaded->Design->Id);
       }},
      {"OpenDesign sets the design code",
       [&] {
         const auto opened = DesignServices::OpenDesign(key_, kDesigns, id, "StrengthDesign");
         EXPECT_EQ(std::optional<std::string>("StrengthDesign"), opened->DesignCodeKey);
         // The returned design could carry the new code without its having been written, so the
         // stored one is read as well.
         EXPECT_EQ(std::optional<std::string>("StrengthDesign"), Stored(kDesigns, *design)->DesignCodeKey);
       }},
      {"OpenDesignByKey replaces the settings",
       [&] {
         const auto units = std::make_shared<numeric::UnitPreferenceMap>();
         const auto opened = DesignServices::OpenDesignByKey(key_, kDesigns, id, units, "0.00", std::uint8_t{2});
         ASSERT_TRUE(opened->Settings);
         // Both sides are shared pointers, so the given map itself has to be handed on; an equal
         // copy would fail, even though the map is empty.
         EXPECT_EQ(units, opened->Settings->Units);
         EXPECT_EQ(std::optional<std::string>("0.00"), opened->Settings->Text);
         EXPECT_EQ(std::optional<std::uint8_t>(2), opened->Settings->Flag);
       }},
      {"OpenAndApplyDesign applies the section at the rotation",
       [&] {
         (void)DesignServices::OpenAndApplyDesign(key_, kDesigns, id, *w18, 90);
         // The call's result is dropped and the document read back, so this checks the write.
         // Reference1 holds the name of the catalogue section.
         const auto stored = Stored(kDesigns, *design);
         const auto& section = stored->Summary->Section;
         ASSERT_TRUE(section);
         EXPECT_EQ(std::optional<std::string>("W18X50"), section->Reference1);
         EXPECT_EQ(90.0, section->RotationAngle);
       }},
      {"ApplyDesignModel stores the chosen material",
       [&] {
         // The material is resolved from the section's own selection, so the test needs no
         // material name of its own.
         const codes::MaterialRecord a992 =
             project::MaterialCatalog::Resolve(project::SectionQuantities::SelectionOf(*w18));
         (void)DesignServices::ApplyDesignModel(key_, kDesigns, id, a992);
         const auto stored = Stored(kDesigns, *design);
         const auto& material = stored->Model->Material;
         ASSERT_TRUE(material);
         // The stored model refers to the material by its name, not by a separate id.
         EXPECT_EQ(a992.Name, material->MaterialId);
       }},
      {"OpenDesignWithShape, then CreateDesignFromTemplate follows the shape reference",
       [&] {
         // The two forwarders share one check because the second needs the first one's result: the
         // shape can be found only once the stored summary refers to it.
         const auto [storedId, revision] =
             DesignServices::OpenDesignWithShape(key_, kDesigns, id, codes::ShapeKinds::Rectangle);
         EXPECT_EQ(id, storedId);
         const auto stored = Stored(kDesigns, *design);
         // The revision handed back must be the one the design was stored with, as a caller would
         // otherwise hold a revision that does not match the document.
         EXPECT_EQ(revision, stored->Text1);
         // The store is asked with the reference followed (the flag false): the stored shape.
         const auto shape = DesignServices::CreateDesignFromTemplate(
             project::DocumentCollections::ShapeCollection(kDesigns, id), key_, stored->Summary.get());
         ASSERT_TRUE(shape);
         // Reference2 holds the id of a stored shape, where Reference1 holds a catalogue name;
         // this equality shows that the reference was followed to the right document.
         EXPECT_EQ(stored->Summary->Section->Reference2, shape->Id());
       }},
      {"SaveShapeChoice writes the new shape and the design naming it",
       [&] {
         const auto shape = DesignServices::CreateShapeModel(*RectangleItem());
         // The design is read afresh so that the save starts from what the earlier checks left in
         // the store.
         const auto [saved, savedShape] = DesignServices::SaveShapeChoice(kDesigns, *Stored(kDesigns, *design), *shape, key_);
         ASSERT_TRUE(saved && savedShape);
         // The shape and the design are separate documents, so the link between them is checked on
         // the stored design against the id of the shape that was saved.
         EXPECT_EQ(savedShape->Id(), Stored(kDesigns, *design)->Summary->Section->Reference2);
       }},
      {"ReloadDesign stores a new design in the design collection",
       [&] {
         // The default design is passed on without the test giving it an id, so the id used for
         // loading comes from the saved result.
         const auto saved = DesignServices::ReloadDesign(DesignServices::CreateDefaultDesign(), key_);
         ASSERT_TRUE(saved && saved->Id);
         EXPECT_TRUE(DesignServices::LoadDesign(key_, kDesigns, saved->Id, std::nullopt));
       }},
      {"DuplicateDesign copies within the design collection",
       [&] {
         const auto [copy, shape] = DesignServices::DuplicateDesign(id, key_);
         ASSERT_TRUE(copy && copy->Id);
         EXPECT_NE(id, *copy->Id);
         EXPECT_TRUE(DesignServices::LoadDesign(key_, kDesigns, copy->Id, std::nullopt));
         // The original must still load beside the copy; a move to a new id would satisfy the
         // checks above.
         EXPECT_TRUE(DesignServices::LoadDesign(key_, kDesigns, id, std::nullopt));
       }},
      {"ImportDesign removes the stored design",
       [&] {
         // This stays last, since it deletes the design the checks above rely on.
         EXPECT_TRUE(DesignServices::ImportDesign(kDesigns, id, key_));
         EXPECT_FALSE(DesignServices::LoadDesign(key_, kDesigns, id, std::nullopt));
       }},
  });
}

TEST_F(DesignServicesForwarders, TheDefaultsAndTemplatesCarryTheDefaultSection) {
  auto preferences = numeric::UnitPreferences::FromMap(project::DesignDefaults::CurrentSettings()->Item1);
  preferences.SetUnit(QuantityKindTags::SecondMoment, UnitDefinitions::QuarticInch().Key);
  preferences.SetUnit(QuantityKindTags::Area, UnitDefinitions::SquareInch().Key);
  RunForwarderCases({
      {"CreateDefaultDesign: 1943 cm4 and 28.5 cm2 shown in inches, no catalogue choice",
       [&] {
         const auto design = DesignServices::CreateDefaultDesign();
         ASSERT_TRUE(design && design->Summary);
         // Without a catalogue choice the summary has no section at all, yet its second moment and
         // area still carry values.
         EXPECT_FALSE(design->Summary->Section);
         // 1943 cm⁴ is 1943 x 10⁻⁸ = 1.943e-5 m⁴, and 28.5 cm² is 28.5 x 10⁻⁴ = 2.85e-3 m².
         EXPECT_NEAR_REL(1.943e-5, design->Summary->SecondMoment.BaseValue(), 1e-12);
         EXPECT_NEAR_REL(2.85e-3, design->Summary->Area.BaseValue(), 1e-12);
         // The tolerances are half a unit in the last digit written: 0.0005 for 46.681 and 0.00005
         // for 4.4175.
         EXPECT_NEAR(46.681, design->Summary->SecondMoment.DisplayValue(), 5e-4);
         EXPECT_NEAR(4.4175, design->Summary->Area.DisplayValue(), 5e-5);
       }},
      {"CreateDefaultDesignWith",
       [&] {
         const auto design = DesignServices::CreateDefaultDesignWith(true);
         ASSERT_TRUE(design->Summary->Section);
         EXPECT_EQ(std::string(project::DesignDefaults::DefaultSectionName), design->Summary->Section->Reference1);
         // The flag alone decides whether the default section is named; both values are tried so
         // that a forwarder ignoring it would fail.
         EXPECT_FALSE(DesignServices::CreateDefaultDesignWith(false)->Summary->Section);
       }},
      {"CreateTemplateDesign: the table's first entry, with the section",
       [&] {
         const auto design = DesignServices::CreateTemplateDesign();
         EXPECT_TRUE(design->Summary->Section);
         // The counts are unsigned, so a sum of zero means that nodes, point loads and distributed
         // loads are each empty.
         EXPECT_EQ(0u, design->Nodes->Count() + design->PointLoads->Count() + design->DistributedLoads->Count());
       }},
      {"PickRandomDesign: a loaded template, with the section",
       [&] {
         const auto design = DesignServices::PickRandomDesign();
         EXPECT_TRUE(design->Summary->Section);
         // No particular template is expected, only what this check needs of whichever comes back:
         // a section and at least one load of either kind.
         EXPECT_LT(0u, design->PointLoads->Count() + design->DistributedLoads->Count());
       }},
  });
}

TEST_F(DesignServicesForwarders, TheCalculationForwardersGiveTheEnginesResults) {
  const auto units = numeric::UnitPreferences::Create();
  const auto w18 = Row("W18X50");
  ASSERT_TRUE(w18);
  // Entry 6 of the table: a simple span under a distributed load.
  const std::shared_ptr<const records::DesignInput> design = project::DesignTemplates::CreateTable(true)[6].Factory();
  RunForwarderCases({
      {"ChangeDesign publishes the new section",
       [&] {
         // The holder wraps the shared design, which is const, so the change appears as a new
         // snapshot and the checks below still see the original.
         engine::analysis::DesignHolder holder(design);
         const auto changed = DesignServices::ChangeDesign(holder, *w18, 0, units, design->Length);
         // The returned design must be the one the holder now publishes, so that a caller and the
         // holder's other readers see the same state.
         EXPECT_EQ(holder.Snapshot(), changed);
         EXPECT_EQ(std::optional<std::string>("W18X50"), changed->Summary->Section->Reference1);
       }},
      {"RunScreenCalculation",
       [&] {
         const auto mine = DesignServices::RunScreenCalculation(*w18, design, std::nullopt, true);
         const auto engines = engine::analysis::ScreenCalculation::RunForScreen(*w18, design, std::nullopt, true);
         // The ratio must be present before the two are compared, because two empty results would
         // also be equal.
         ASSERT_TRUE(mine.FlexureRatio);
         EXPECT_EQ(engines.FlexureRatio, mine.FlexureRatio);
       }},
      {"RunCalculationWithOverrides",
       [&] {
         // The default steel is passed as an explicit choice, so the run's model has to name it
         // and mark it as chosen.
         const codes::MaterialRecord steel = project::MaterialCatalog::DefaultSteel();
         const auto run = DesignServices::RunCalculationWithOverrides(design, nullptr, steel, units, std::nullopt, false);
         ASSERT_TRUE(run.Model && run.Model->Material);
         EXPECT_EQ(steel.Name, run.Model->Material->MaterialId);
         EXPECT_EQ(false, run.Model->Material->Flag);  // an explicit choice
       }},
      {"GetSectionProperties",
       [&] {
         EXPECT_EQ(engine::analysis::DesignSections::ForDesign(*design->Model, *design->Summary, nullptr),
                   DesignServices::GetSectionProperties(*design->Model, *design->Summary, nullptr));
       }},
      {"RunPageCalculation",
       [&] {
         // The page calculation works on the result of a finished run, so one is made first; the
         // check needs that result before it can compare anything.
         const auto run = engine::analysis::PageCalculation::RunSingle(*design, nullptr, units);
         ASSERT_TRUE(run.Result);
         engine::analysis::PagePositions positions;
         // The positions are the start and the middle of the span; for a length of 4 m they would
         // be 0 and 2.
         positions.Position = testsupport::F(design->Length->BaseValue() / 2);
         positions.Positions = {testsupport::F(0.0), positions.Position};
         const auto mine = DesignServices::RunPageCalculation(*run.Result, positions, std::nullopt, std::nullopt,
                                                              std::nullopt);
         const auto engines = engine::analysis::PageCalculation::RunForPage(*run.Result, positions, std::nullopt,
                                                                            std::nullopt, std::nullopt);
         ASSERT_TRUE(mine.Extremes && engines.Extremes);
         // The values are compared exactly, with no tolerance, since both come from the same
         // calculation on the same input.
         EXPECT_EQ(engines.Extremes->Polynomial2[0].Value(), mine.Extremes->Polynomial2[0].Value());
         // One entry for each of the two positions passed in.
         EXPECT_EQ(2u, mine.PositionExtremes.size());
       }},
      {"CreateAnalysisItem",
       [&] {
         records::ResolvedPiece piece;
         // The piece starts away from zero on purpose: with a start at 0 the local and the global
         // formula would be the same and a wrong choice would not show.
         piece.SetStart(testsupport::F(2));
         piece.SetEnd(testsupport::F(5));
         const auto moment = engine::analysis::BoundedPolynomial::FromCoefficients(
             numeric::BoundedDouble(), testsupport::F(12000), numeric::BoundedDouble(), numeric::BoundedDouble(),
             numeric::BoundedDouble(), numeric::BoundedDouble());
         numeric::UnitPreferences preferences;
         // The units change the printed numbers: newton metres are divided by 1000, and the slope
         // by another 1000 because x counts millimetres, so 12,000 becomes 12 and then 0.012.
         preferences.SetUnit(QuantityKindTags::Moment, UnitDefinitions::KilonewtonMetre().Key);
         preferences.SetUnit(QuantityKindTags::Length, UnitDefinitions::Millimetre().Key);
         const services::TextRecord format("Scientific", 1);
         const auto [tag, formula] =
             DesignServices::CreateAnalysisItem(engine::analysis::FormulaPositions::Local, piece, moment,
                                                QuantityKindTags::Moment, "x", preferences, format);
         EXPECT_EQ("Moment", tag);
         ASSERT_TRUE(formula);
         // Local positions put 2 + x in place of the position, which turns the single linear
         // coefficient into a constant and a slope. The coefficients that stay zero leave no term.
         // The count is asserted because both terms are indexed below.
         ASSERT_EQ(2u, formula->Terms().size());
         // Both labels keep three significant digits; the small slope is written with an exponent,
         // the constant without one.
         EXPECT_EQ("24.0", formula->Terms()[0].get().Label->Text());
         EXPECT_EQ("1.20E-2 x", formula->Terms()[1].get().Label->Text());
       }},
  });
}

TEST_F(DesignServicesForwarders, TheShapeForwardersPassTheirNumbersOnToTheOutlines) {
  const auto w18 = Row("W18X50");
  ASSERT_TRUE(w18);
  const auto w18Shape = codes::ShapeFactory::Create(*w18);
  // The kind is taken from the section's own shape, so the searches below ask for the kind that
  // W18X50 really belongs to.
  const std::string kind(w18Shape->KindName());
  // A tube: its outline has as many points as the resolution asks for, so the number shows.
  auto tube = codes::ShapeModel::CreateForItem(codes::ShapeKinds::CircularHollow);
  // The quarter turn used below tells the two axes apart: unturned, Ixx would be 0.1 x 0.3³ / 12 =
  // 2.25e-4, nine times the expected 2.5e-5.
  const auto rectangle = RectangleItem();
  RunForwarderCases({
      {"GetParametricShapes: the kind at its fixed index, or of its name",
       [&] {
         // The rectangular hollow section sits at 8, before the rectangle at 9.
         const std::pair<std::size_t, std::string_view> kinds[] = {{0, codes::ShapeKinds::IBeam},
                                                                   {3, codes::ShapeKinds::Angle},
                                                                   {8, codes::ShapeKinds::RectangularHollow},
                                                                   {9, codes::ShapeKinds::Rectangle},
                                                                   {10, codes::ShapeKinds::LippedZ}};
         for (const auto& [index, name] : kinds) {
           SCOPED_TRACE(name);
           const auto byIndex = DesignServices::GetParametricShapes(index);
           ASSERT_TRUE(byIndex);
           EXPECT_EQ(name, byIndex->KindName());
           const auto byName = DesignServices::GetParametricShapes(name);
           ASSERT_TRUE(byName);
           EXPECT_EQ(name, byName->KindName());
           // Both shapes are still alive here, so different addresses mean different objects, and
           // changing one cannot alter the other.
           EXPECT_NE(byIndex.get(), byName.get());  // a fresh shape for each call
         }
         // The valid indices are 0 to 10, which makes 11 the first one past the end. A bad index
         // throws, while an unknown name gives an empty result.
         testsupport::ExpectFailure<std::out_of_range>([] { (void)DesignServices::GetParametricShapes(11); },
                                                       "no shape kind has the index 11 (there are 11)");
         // Names compare exactly; a catalogue section's name is no kind.
         EXPECT_FALSE(DesignServices::GetParametricShapes("rectangle"));
         EXPECT_FALSE(DesignServices::GetParametricShapes("W18X50"));
         EXPECT_FALSE(DesignServices::GetParametricShapes(""));
       }},
      {"LookupCatalogEntry: the catalogue section of the name, none for an unknown name",
       [&] {
         // The entry must equal the one the fixture's own lookup gave, not merely have the same
         // name.
         EXPECT_EQ(w18, DesignServices::LookupCatalogEntry("W18X50"));
         EXPECT_FALSE(DesignServices::LookupCatalogEntry("no such section"));
       }},
      {"FindSections",
       [&] {
         const auto found = DesignServices::FindSections(kind, "W18X50", std::nullopt);
         EXPECT_EQ(project::SectionCatalog::Current()->Search(kind, "W18X50"), found);
         // Equality with the direct search would also hold if both found nothing, so the section
         // itself must be among the results.
         EXPECT_NE(found.end(), std::find(found.begin(), found.end(), w18));
       }},
      {"GetShapeBox",
       [&] {
         const auto box = DesignServices::GetShapeBox(kind);
         // The presence check comes first because two missing boxes would compare equal.
         ASSERT_TRUE(box);
         EXPECT_EQ(project::SectionCatalog::Current()->TryGetRanges(kind), box);
       }},
      {"CreateMarkedOutline: resolution 32 and the cut count, in the factory's order",
       [&] {
         const auto marked = DesignServices::CreateMarkedOutline(*tube, 30, 32, 3);
         // The forwarder takes the resolution before the cut count, the factory the other way
         // round. Passing them on unswapped would ask for 32 cuts at resolution 3.
         EXPECT_EQ(codes::ShapeOutlines::CreateRotatedMarked(*tube, 30, 3, 32), marked);
         // A different resolution must give a different outline; without this, the equality above
         // would not prove that 32 was passed on.
         EXPECT_NE(codes::ShapeOutlines::CreateRotatedMarked(*tube, 30, 3, 4), marked);
         ASSERT_TRUE(marked.Cuts);
         EXPECT_EQ(3u, marked.Cuts->size());
         EXPECT_EQ(marked, DesignServices::CreateMarkedOutlineB(*tube, 30, 32, 3));
         // With no cut count the outline carries no cuts at all, rather than an empty list.
         EXPECT_FALSE(DesignServices::CreateMarkedOutline(*tube, 30, 32, std::nullopt).Cuts);
       }},
      {"OutlineSegments: the outline at resolution 4",
       [&] {
         const auto segments = DesignServices::OutlineSegments(*tube, 30);
         EXPECT_EQ(geometry::SectionOutline::Segments(codes::ShapeOutlines::CreateRotated(*tube, 30.0, 4)), segments);
         // The caller cannot choose the resolution here, so the comparison with 32 shows that the
         // built-in 4 is what shapes the result.
         EXPECT_NE(geometry::SectionOutline::Segments(codes::ShapeOutlines::CreateRotated(*tube, 30.0, 32)), segments);
       }},
      {"MeasureOutline: the area",
       [&] {
         // The outline is built directly from the shape, so this checks the measuring alone; the
         // tolerance leaves room only for rounding.
         EXPECT_NEAR_REL(0.03, DesignServices::MeasureOutline(codes::ShapeOutlines::FromShape(*rectangle, 4)), 1e-12);
       }},
      {"OutlineOfShape: the properties of the turned shape",
       [&] { EXPECT_NEAR_REL(2.5e-5, DesignServices::OutlineOfShape(*rectangle, 90).Ixx, 1e-9); }},
      {"CreateShapeModel",
       [&] {
         const auto model = DesignServices::CreateShapeModel(*rectangle);
         ASSERT_TRUE(model);
         EXPECT_EQ(std::optional<std::string>(codes::ShapeKinds::Rectangle), model->ShapeKind());
       }},
      {"ResolveMemberDefinition: the catalogue section of the summary",
       [&] {
         const auto design = DesignServices::CreateDefaultDesignWith(true);
         // The first argument is null, so the section can come only from the name in the summary.
         const auto resolved = DesignServices::ResolveMemberDefinition(nullptr, *design->Summary);
         EXPECT_TRUE(resolved.Resolved);
         EXPECT_EQ(Row(std::string(project::DesignDefaults::DefaultSectionName)), resolved.Item);
         // Both forwarders must resolve to the same section for the same arguments.
         EXPECT_EQ(resolved.Item, DesignServices::ResolveMemberDefinitionB(nullptr, *design->Summary).Item);
       }},
      {"GetDerivedQuantity",
       [&] {
         const auto derived = DesignServices::GetDerivedQuantity(*w18, codes::PropertyCode::WeightPerLength);
         EXPECT_EQ(project::SectionQuantities::GetDerivedQuantity(*w18, codes::PropertyCode::WeightPerLength),
                   derived);
         // Two missing quantities would pass the comparison above, so the value has to exist.
         EXPECT_TRUE(derived);
       }},
  });
}

TEST_F(DesignServicesForwarders, MaterialsMemberEndsAndProjects) {
  records::ProjectDocument frame;
  frame.Nodes = std::make_shared<const std::vector<records::SketchNode>>(
      std::vector<records::SketchNode>{Node("a", 0, 0), Node("b", 3, 4)});
  // The member names its nodes by id and stores no coordinates, so its length can be found only
  // through the frame's node list.
  records::SketchMember member;
  member.Id = "m";
  member.StartNodeId = "a";
  member.EndNodeId = "b";
  // The frame takes a copy, which leaves member free for the forwarder that is given the record
  // and not its id.
  frame.Members = std::make_shared<const std::vector<records::SketchMember>>(std::vector<records::SketchMember>{member});
  RunForwarderCases({
      {"RefilterMaterials and VisibleMaterials",
       [&] {
         const auto published = DesignServices::RefilterMaterials();
         // The refilter has to run first: the list it returns must be the one the catalogue shows
         // afterwards.
         EXPECT_EQ(project::MaterialCatalog::VisibleList(), published);
         EXPECT_EQ(published->size(), DesignServices::VisibleMaterials().size());
       }},
      {"FindMaterial",
       [&] {
         const codes::MaterialRecord steel = project::MaterialCatalog::DefaultSteel();
         const auto found = DesignServices::FindMaterial(steel.Name.value_or(""));
         ASSERT_TRUE(found);
         EXPECT_EQ(steel.Name, found->Name);
       }},
      {"MaterialIndex: whether a steel is a family's default, none for other materials",
       [&] {
         const codes::MaterialRecord steel = project::MaterialCatalog::DefaultSteel();
         const auto isDefault = DesignServices::MaterialIndex(steel);
         // This asks whether there is an answer, not whether the answer is yes. The next line
         // compares the yes or no itself, so a steel that is not a family's default would still
         // pass here.
         ASSERT_TRUE(isDefault);
         EXPECT_EQ(project::MaterialCatalog::IsFamilyDefault(steel), isDefault);
         // A material that is not a steel gives no answer, which callers must keep apart from
         // false.
         EXPECT_FALSE(DesignServices::MaterialIndex(project::MaterialCatalog::DefaultTypicalByKey()));
       }},
      {"StoredMaterialsOfCategoryOne: the library's materials, the visible list untouched",
       [&] {
         codes::MaterialRecordData timber;
         timber.Name = "GL24h";
         timber.Category = "GluedLaminatedTimber";
         timber.ElasticModulus = numeric::DecimalQuantity(numeric::Decimal::Parse("11.5"), "gigapascal");
         timber.UnitWeight = numeric::DecimalQuantity(numeric::Decimal::Parse("420"), "kilogram-force/metre^3");
         const auto library = folder_ / "resources" / "materials";
         // Opening the file does not create its folders, so they are made first. The stream is a
         // temporary that closes at the end of its statement, so the document is fully written
         // before the library is read.
         std::filesystem::create_directories(library);
         std::ofstream(library / "GL24h.json", std::ios::binary) << codes::StoredMaterialDocument::Write(timber);
         // Nothing is asserted until the previous source is back, because a failed ASSERT would
         // leave the function and later tests would read their resources from this folder.
         const auto previous = util::ContentSource::Current();
         util::ContentSource::SetCurrent(std::make_shared<util::ContentSource>(folder_ / "resources"));
         // The visible list is noted before the call and compared afterwards, so that a material
         // leaking from the library into the list would show.
         const auto visible = project::MaterialCatalog::VisibleList();
         const auto stored = DesignServices::StoredMaterialsOfCategoryOne();
         util::ContentSource::SetCurrent(previous);
         // The folder holds the one document written above, so any further entry would have come
         // from somewhere else.
         ASSERT_EQ(1u, stored.size());
         EXPECT_EQ(std::optional<std::string>("GL24h"), stored[0].Name);
         EXPECT_EQ(visible, project::MaterialCatalog::VisibleList());
       }},
      {"ResolveMemberEnds and ResolveMemberEndPair",
       [&] {
         // One forwarder finds the member in the frame by its id, the other is given the record;
         // both have to reach the same two nodes and the same 5 m.
         const auto ends = DesignServices::ResolveMemberEnds(frame, "m");
         ASSERT_TRUE(ends);
         EXPECT_DOUBLE_EQ(5.0, ends->Length.BaseValue());
         const auto pair = DesignServices::ResolveMemberEndPair(frame, member);
         ASSERT_TRUE(pair);
         EXPECT_DOUBLE_EQ(5.0, pair->Length.BaseValue());
       }},
      {"CombineMemberEnds wraps the given unit choices",
       [&] {
         // The unit choice affects only how the length is shown: its base value stays 5 m, which a
         // display in feet gives as about 16.4.
         const auto choices = std::make_shared<numeric::UnitPreferenceMap>();
         (*choices)[std::string(QuantityKindTags::Length)] = UnitDefinitions::Foot().Key;
         const auto combined = DesignServices::CombineMemberEnds(Node("a", 0, 0), Node("b", 3, 4), choices);
         ASSERT_TRUE(combined);
         EXPECT_DOUBLE_EQ(5.0, combined->Length.BaseValue());
         EXPECT_EQ(UnitDefinitions::Foot().Key, combined->Length.EffectiveDisplayUnit());
       }},
      {"LoadProjectParts and BuildProjectView",
       [&] {
         // Both documents must be stored first, as the design is loaded by its own id and the
         // project through a reference.
         const auto stored = StoreProject();
         const auto design = StoreDefault(kDesigns);
         const auto view = DesignServices::BuildProjectView(kProjects, *stored->Id, std::nullopt, key_);
         ASSERT_TRUE(view);
         // A project that is not stored gives an empty view, not an exception.
         EXPECT_FALSE(DesignServices::BuildProjectView(kProjects, "absent", std::nullopt, key_));
         const project::DocumentReference reference{std::string(kProjects), stored->Id, std::nullopt};
         const auto parts = DesignServices::LoadProjectParts(kDesigns, *design->Id, std::nullopt, reference, key_);
         ASSERT_TRUE(parts && parts->Design);
         EXPECT_EQ(design->Id, parts->Design->Id);
         EXPECT_TRUE(parts->View);
         // The project reference is still good here, so the missing design alone is enough to give
         // nothing back.
         EXPECT_FALSE(DesignServices::LoadProjectParts(kDesigns, "absent", std::nullopt, reference, key_));
       }},
  });
}

TEST_F(DesignServicesForwarders, CreateDocumentListLoadsTheCatalogueFromTheCurrentResources) {
  const auto previous = util::ContentSource::Current();
  // Without the environment variable the resources are looked for under the working directory.
  const char* root = std::getenv("PROJECT_SOURCE_DIR");
  util::ContentSource::SetCurrent(
      std::make_shared<util::ContentSource>(std::filesystem::path(root ? root : ".") / "resources"));
  const auto catalogue = DesignServices::CreateDocumentList();
  // The source is put back before the first assertion, since a failed ASSERT would leave the test
  // with the replacement still in place.
  util::ContentSource::SetCurrent(previous);
  ASSERT_TRUE(catalogue);
  // Loading also installs the catalogue: the one returned must be the one now current.
  EXPECT_EQ(project::SectionCatalog::Current(), catalogue);
  // Finding a known section shows that the data was really read, as an empty catalogue would pass
  // the checks above.
  EXPECT_TRUE(catalogue->FindByName("W18X50"));
}

}  // namespace
}  // namespace ui::screens
