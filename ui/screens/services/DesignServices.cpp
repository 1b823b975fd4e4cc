// The design services facade: its forwarders and the members with logic of their own.
#include "ui/screens/services/DesignServices.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/analysis/assembly/DesignModels.h"
#include "engine/analysis/assembly/DesignSections.h"
#include "engine/analysis/assembly/PageCalculation.h"
#include "engine/analysis/assembly/ScreenCalculation.h"
#include "engine/analysis/materials/MaterialLibrary.h"
#include "engine/analysis/member/MemberEnds.h"
#include "engine/analysis/member/PieceFormula.h"
#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/codes/sections/ShapeOutlines.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/catalogue/SectionQuantities.h"
#include "engine/project/documents/DesignDefaults.h"
#include "engine/project/documents/DesignTemplates.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/project/editing/DesignEditing.h"
#include "engine/project/editing/ProjectEditing.h"
#include "engine/records/InputValidation.h"
#include "engine/records/SectionProperties.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/Rotation.h"
#include "services/guard/Exceptions.h"
#include "ui/screens/services/DesignSource.h"
#include "ui/screens/services/detail/FutureTask.h"

namespace ui::screens {

namespace project = engine::project;
namespace records = engine::records;

namespace {

// Gives the screens one entry point to the engine: many members only pass their arguments, at
// times reordered or with a fixed flag added, to a static function of the project, analysis or
// code layer. The members that edit a design work on a DesignSource instead. They take its shared
// const summary, copy it, change the copy and hand that back through SetMemberSummary, so the
// summary others already hold is not altered. The section catalogue is looked up again at each
// use, and a missing catalogue or summary ends in NullReferenceError.
std::shared_ptr<project::SectionCatalog> CurrentCatalogue() {
  auto catalogue = project::SectionCatalog::Current();
  if (!catalogue) throw services::NullReferenceError("no section catalogue is loaded");
  return catalogue;
}

// Turns a missing summary into an exception, so callers can dereference the result without a test
// of their own. The record is const and shared, which is why the writers copy it first.
std::shared_ptr<const records::MemberSummary> SummaryOf(const DesignSource& target) {
  auto summary = target.GetMemberSummary();
  if (!summary) throw services::NullReferenceError("the design has no member summary");
  return summary;
}

// The summary of the target with the hand-entered value written by `store`, the placement and
// the shape kind cleared; nothing happens to a value that is not positive or not finite.
template <class Store>
void SetHandEntered(DesignSource& target, const numeric::Quantity& value, Store store) {
  // This test comes before SummaryOf, so a rejected value such as 0 returns quietly even for a
  // design without a summary, where an accepted one would throw.
  if (records::InputValidation::IsNonPositiveOrNotFinite(value)) return;
  auto summary = std::make_shared<records::MemberSummary>(*SummaryOf(target));
  store(*summary);
  // A number entered by hand no longer follows from a catalogue section or a shape, so the links
  // to both go. IsSummaryWithoutPlacement tests for just this state.
  summary->Section.reset();
  summary->ShapeKind.reset();
  target.SetMemberSummary(std::move(summary));
}

// any_cast matches the held type exactly, so pointers to a mutable and to a const shape have to be
// tried one after the other. The pointer form of the cast gives null on a mismatch instead of
// throwing: an empty choice, a choice of another type and a held null pointer all end as null
// here.
std::shared_ptr<const records::ShapeModel> ShapeModelOf(const std::any& choice) {
  if (const auto* shape = std::any_cast<std::shared_ptr<records::ShapeModel>>(&choice)) return *shape;
  if (const auto* shape = std::any_cast<std::shared_ptr<const records::ShapeModel>>(&choice)) return *shape;
  return nullptr;
}

}  // namespace

// ---- Stored designs and the design store.

std::shared_ptr<records::DesignInput> DesignServices::ReloadDesign(std::shared_ptr<records::DesignInput> design,
                                                                   const DocumentKey& key) {
  // Stores the design as a new document under the key. Callers should go on with the returned
  // pointer, since nothing here promises that it is the one they passed in.
  return project::DesignDocuments::SaveNew(std::move(design), key);
}

bool DesignServices::ImportDesign(std::string_view collection, std::string_view name, const DocumentKey& key) {
  // The call ends in Remove: the entry with this name is taken out of the collection, and the
  // result is Remove's own answer.
  return project::DesignDocuments::Remove(collection, name, key);
}

project::DesignAndShape DesignServices::DuplicateDesign(std::string_view sourceName, const DocumentKey& key) {
  // A duplicate stays beside its original, so the one collection is both source and target.
  constexpr std::string_view kCollection = project::DocumentCollections::Designs;
  // The two empty options are fixed here, so this entry point offers callers no way to fill them.
  return project::DesignDocuments::Duplicate(key, kCollection, sourceName, kCollection, std::nullopt, std::nullopt);
}

std::shared_ptr<records::DesignInput> DesignServices::OpenDesign(const DocumentKey& key, std::string_view collection,
                                                                 std::string_view name, std::string code) {
  // More than a read: the given code is set on the named design, and the design that comes back is
  // the result of that change.
  return project::DesignDocuments::SetDesignCode(key, collection, name, std::move(code));
}

services::StorePutResult DesignServices::OpenAndApplyDesign(const DocumentKey& key, std::string_view collection,
                                                            std::string_view name,
                                                            const engine::codes::PropertySet& section,
                                                            std::int32_t rotation) {
  return project::DesignEditing::OpenAndApply(key, collection, name, section, rotation);
}

std::pair<std::string, std::string> DesignServices::OpenDesignWithShape(const DocumentKey& key,
                                                                        std::string_view collection,
                                                                        std::string_view name,
                                                                        std::string_view kindName) {
  return project::DesignEditing::OpenWithShape(key, collection, name, kindName);
}

services::StorePutResult DesignServices::ApplyDesignModel(const DocumentKey& key, std::string_view collection,
                                                          std::string_view name,
                                                          const engine::codes::MaterialRecord& material) {
  return project::DesignEditing::ApplyModel(key, collection, name, material);
}

std::shared_ptr<const records::ProjectDocument> DesignServices::ApplyProjectDesignModel(
    const DocumentKey& key, const project::DocumentReference& project, std::string_view collection,
    std::string_view name, const engine::codes::MaterialRecord& material) {
  // The project counterpart of ApplyDesignModel. It needs the project's reference besides the
  // design's collection and name, and it returns the project document where the other returns the
  // result of the store's put.
  return project::ProjectEditing::UpdateModel(key, project, collection, name, material);
}

std::shared_ptr<records::DesignInput> DesignServices::OpenDesignByKey(const DocumentKey& key,
                                                                      std::string_view collection,
                                                                      std::string_view name,
                                                                      std::shared_ptr<numeric::UnitPreferenceMap> units,
                                                                      const std::optional<std::string>& text,
                                                                      std::optional<std::uint8_t> flag) {
  // Changes settings of the design found by key, collection and name. An empty text or flag is
  // passed on as empty, so UpdateSettings decides what a missing value means.
  return project::DesignDocuments::UpdateSettings(key, collection, name, std::move(units), text, flag);
}

project::DesignAndShape DesignServices::SaveShapeChoice(std::string_view collection,
                                                        const records::DesignInput& design,
                                                        const records::ShapeModel& shape, const DocumentKey& key) {
  return project::DesignEditing::SaveShape(collection, design, shape, key);
}

std::vector<services::StoredEntry> DesignServices::QueryDesign(const DocumentKey& key) {
  return project::DesignStore::Query(key);
}

std::shared_ptr<records::DesignInput> DesignServices::LoadDesign(const DocumentKey& key, std::string_view collection,
                                                                 const std::optional<std::string>& name,
                                                                 const std::optional<std::string>& extra) {
  return project::DesignStore::Load(key, collection, name, extra);
}

std::shared_ptr<const records::DesignWithShape> DesignServices::LoadOrCreateDesign(
    std::string_view collection, const std::optional<std::string>& name, const std::optional<std::string>& extra,
    const DocumentKey& key) {
  // The key goes last here but first in LoadDesign, and the result pairs the design with its
  // shape, where LoadDesign gives the design alone.
  return project::DesignStore::LoadWithShape(collection, name, extra, key);
}

std::shared_ptr<records::ShapeModel> DesignServices::CreateDesignFromTemplate(std::string_view shapeCollection,
                                                                              const DocumentKey& key,
                                                                              const records::MemberSummary* definition) {
  constexpr bool kSkipReference = false;
  // The definition is a raw pointer passed on unchecked, so a null one is left to ResolveShape.
  // The caller keeps ownership of it.
  return project::DesignStore::ResolveShape(shapeCollection, key, definition, kSkipReference);
}

std::shared_ptr<const records::DesignInput> DesignServices::ChangeDesign(engine::analysis::DesignHolder& design,
                                                                         const engine::codes::PropertySet& section,
                                                                         std::int32_t rotation,
                                                                         const numeric::UnitPreferences& units,
                                                                         const std::optional<numeric::Quantity>& length) {
  // WithChange is called for its effect on the holder. The snapshot has to be taken after it, or
  // the caller would receive the design as it was before the change.
  engine::analysis::DesignModels::WithChange(design, section, rotation, units, length);
  return design.Snapshot();
}

void DesignServices::ChangeDesign(DesignSource& design, const engine::codes::PropertySet& section,
                                  std::int32_t rotation, const numeric::UnitPreferences& units,
                                  const std::optional<numeric::Quantity>& length) {
  // The model is read before anything is replaced, so that the material already chosen carries
  // over to the new section. A source without a model gives an empty selection, which
  // BuildForSection receives as such.
  const auto current = design.GetMemberModel();
  const std::optional<records::MaterialKey> selection =
      current ? current->Material : std::optional<records::MaterialKey>();
  // One call makes both records from the same section, rotation, units and length, which keeps
  // them consistent with each other. Both must be set below: a new summary beside the old model
  // would describe two different members.
  auto [summary, model] = engine::analysis::DesignModels::BuildForSection(selection, section, rotation, units, length);
  design.SetMemberSummary(std::make_shared<const records::MemberSummary>(std::move(summary)));
  design.SetMemberModel(std::move(model));
}

std::shared_ptr<project::SectionCatalog> DesignServices::CreateDocumentList() {
  // Returns what CreateCurrent makes and does not go through CurrentCatalogue, so it does not
  // depend on a catalogue being loaded already, as the section queries further down do.
  return project::SectionCatalog::CreateCurrent();
}

// ---- Defaults and templates.

std::shared_ptr<records::DesignInput> DesignServices::CreateDefaultDesign() {
  // The false is the withSection flag that CreateDefaultDesignWith leaves to its caller, so this
  // variant asks for a design without a section.
  return project::DesignDefaults::CreateDefault(false);
}

std::shared_ptr<records::DesignInput> DesignServices::CreateDefaultDesignWith(bool withSection) {
  return project::DesignDefaults::CreateDefault(withSection);
}

std::shared_ptr<records::DesignInput> DesignServices::CreateTemplateDesign() {
  return project::DesignTemplates::CreateDefaultDesign(true);
}

std::shared_ptr<records::DesignInput> DesignServices::PickRandomDesign() {
  return project::DesignTemplates::PickRandomDesign(true);
}

// ---- The uploads.

platform::AsyncTask<std::string> DesignServices::RunDocumentOperationAsync(std::string_view collection,
                                                                           std::string_view name,
                                                                           const std::optional<std::string>& extra,
                                                                           const DocumentKey& key) {
  // The inner call yields a future, which TaskOfFuture turns into the task type of the screens. An
  // exception thrown by the inner call itself leaves this method directly and does not arrive
  // through the task.
  return detail::TaskOfFuture(project::DesignDocuments::RunOperationAsyncA(collection, name, extra, key));
}

platform::AsyncTask<std::string> DesignServices::RunDocumentOperationBAsync(std::string_view collection,
                                                                            std::string_view name,
                                                                            const std::optional<std::string>& extra,
                                                                            const DocumentKey& key) {
  // The same wrapping as in RunDocumentOperationAsync; the two differ in the engine operation they
  // start.
  return detail::TaskOfFuture(project::DesignDocuments::RunOperationAsyncB(collection, name, extra, key));
}

platform::AsyncTask<std::string> DesignServices::RunProjectOperationAsync(std::string_view collection,
                                                                          std::string_view id,
                                                                          const std::optional<std::string>& extra,
                                                                          const DocumentKey& key) {
  // A project is addressed by its id, where the two design operations above take a name.
  return detail::TaskOfFuture(project::ProjectDocumentOps::UploadAsync(collection, id, extra, key));
}

platform::AsyncTask<std::string> DesignServices::RunProjectOperationBAsync(std::string_view collection,
                                                                           std::string_view id,
                                                                           const std::optional<std::string>& extra,
                                                                           const DocumentKey& key) {
  // Goes on to fetch after the upload, unlike RunProjectOperationAsync. Both tasks deliver a
  // string, so the types do not reveal which of the two a caller has started.
  return detail::TaskOfFuture(project::ProjectDocumentOps::UploadAndFetchAsync(collection, id, extra, key));
}

// ---- Calculations.

engine::analysis::PageSummary DesignServices::RunPageCalculation(
    const engine::calculation::CalculationResult& result, const engine::analysis::PagePositions& positions,
    const std::optional<std::array<double, 3>>& summaryOptions,
    const std::optional<engine::calculation::SectionProfile>& endInput,
    const std::optional<engine::codes::LoadCombination>& combination) {
  return engine::analysis::PageCalculation::RunForPage(result, positions, summaryOptions, endInput, combination);
}

engine::calculation::RunSummary DesignServices::RunScreenCalculation(
    const engine::codes::PropertySet& section, const std::shared_ptr<const records::DesignInput>& design,
    const std::optional<engine::calculation::FrameInput>& structure, bool run) {
  return engine::analysis::ScreenCalculation::RunForScreen(section, design, structure, run);
}

engine::analysis::ScreenRun DesignServices::RunCalculationWithOverrides(
    const std::shared_ptr<const records::DesignInput>& design, const std::shared_ptr<const records::ShapeModel>& shape,
    const engine::codes::MaterialRecord& material, const numeric::UnitPreferences& units,
    const std::optional<engine::calculation::FrameInput>& structure, bool run) {
  // Takes the shape, the material and the units from the caller beside the design, where
  // RunScreenCalculation starts from a catalogue section.
  return engine::analysis::ScreenCalculation::RunWithOverrides(design, shape, material, units, structure, run);
}

std::optional<records::SectionProperties> DesignServices::GetSectionProperties(
    const records::MemberModel& model, const records::MemberSummary& definition,
    const std::shared_ptr<const records::ShapeModel>& shape) {
  // The result can be empty, so callers must test it before reading a property.
  return engine::analysis::DesignSections::ForDesign(model, definition, shape);
}

std::pair<std::string, std::shared_ptr<geometry::FormulaLayout>> DesignServices::CreateAnalysisItem(
    engine::analysis::FormulaPositions positions, const records::ResolvedPiece& piece,
    const numeric::BoundedVector& polynomial, std::string_view kindTag, std::string_view variable,
    const numeric::UnitPreferences& preferences, const services::TextRecord& format) {
  return engine::analysis::PieceFormula::Build(positions, piece, polynomial, kindTag, variable, preferences, format);
}

// ---- Shapes, outlines and the section catalogue.

std::unique_ptr<engine::codes::ParametricShape> DesignServices::GetParametricShapes(std::size_t index) {
  const auto& kinds = engine::codes::ShapeKinds::kAll;
  // The last valid index is the count less one: with five kinds, 4 passes and 5 throws. The index
  // is unsigned, so a negative number converted on the way in becomes a huge one and is caught
  // here as well.
  if (index >= kinds.size()) {
    throw std::out_of_range("no shape kind has the index " + std::to_string(index) + " (there are " +
                            std::to_string(kinds.size()) + ")");
  }
  // The shape is made for this call and belongs to the caller.
  return engine::codes::ShapeModel::ResolveItem(kinds[index]);
}

std::unique_ptr<engine::codes::ParametricShape> DesignServices::GetParametricShapes(std::string_view kindName) {
  const auto& kinds = engine::codes::ShapeKinds::kAll;
  const auto found = std::find(kinds.begin(), kinds.end(), kindName);
  // An unknown name is an ordinary outcome and gives null, while the overload taking an index
  // treats an unknown index as an error and throws. Callers working with names must therefore test
  // the pointer.
  if (found == kinds.end()) return nullptr;
  // The distance from the start is the index: a kind found in third place gives 2. It lies within
  // the table because the end was ruled out above, so the range check of the other overload
  // passes.
  return GetParametricShapes(static_cast<std::size_t>(found - kinds.begin()));
}

std::vector<std::shared_ptr<const engine::codes::PropertySet>> DesignServices::FindSections(
    std::string_view shapeKind, std::string_view searchText, std::optional<std::string_view> region) {
  // The temporary shared pointer keeps the catalogue alive until Search has returned, even if
  // another one becomes current meanwhile. The sections found are shared pointers too, so they can
  // be kept after the call.
  return CurrentCatalogue()->Search(shapeKind, searchText, region);
}

std::optional<project::KindRanges> DesignServices::GetShapeBox(std::string_view shapeKind) {
  // Two kinds of absence reach the caller differently: no loaded catalogue throws, while a shape
  // kind for which no ranges are found gives an empty optional.
  return CurrentCatalogue()->TryGetRanges(shapeKind);
}

std::shared_ptr<const engine::codes::PropertySet> DesignServices::LookupCatalogEntry(std::string_view name) {
  return CurrentCatalogue()->FindByName(name);
}

geometry::MarkedOutline DesignServices::CreateMarkedOutline(const engine::codes::ParametricShape& shape,
                                                            std::int32_t angleDegrees, int resolution,
                                                            std::optional<int> cutCount) {
  // The last two arguments change places on the way to the engine. Callers need care with the
  // order as well: a plain int converts to an optional int, so two swapped integers compile
  // without complaint.
  return engine::codes::ShapeOutlines::CreateRotatedMarked(shape, angleDegrees, cutCount, resolution);
}

geometry::MarkedOutline DesignServices::CreateMarkedOutlineB(const engine::codes::ParametricShape& shape,
                                                             std::int32_t angleDegrees, int resolution,
                                                             std::optional<int> cutCount) {
  // Gives the same outline as CreateMarkedOutline, so a change made there reaches the callers of
  // both.
  return CreateMarkedOutline(shape, angleDegrees, resolution, cutCount);
}

std::vector<geometry::OutlineSegment> DesignServices::OutlineSegments(const engine::codes::ParametricShape& shape,
                                                                      std::int32_t angleDegrees) {
  return engine::codes::ShapeOutlines::SegmentsOf(shape, angleDegrees);
}

double DesignServices::MeasureOutline(const geometry::SectionOutline& outline) {
  // The outline is measured as polygons. Their separate measures are combined into a single one,
  // and just its area is returned.
  const auto polygons = geometry::SectionOutline::ToPolygons(outline);
  return geometry::SectionOutline::CombineMeasures(geometry::SectionOutline::Measure(polygons)).Area;
}

geometry::OutlineProperties DesignServices::OutlineOfShape(const engine::codes::ParametricShape& shape,
                                                           std::int32_t angleDegrees) {
  // CreateMemberSummary takes properties of this type together with an angle, so the two belong
  // together: properties computed for 90 degrees should be passed with 90, or the summary would
  // mix two positions of the shape.
  return engine::codes::ShapeOutlines::ShapeProperties(shape, angleDegrees);
}

std::shared_ptr<records::ShapeModel> DesignServices::CreateShapeModel(const engine::codes::ParametricShape& shape) {
  return engine::checks::ShapeModels::Create(shape);
}

project::ResolvedMember DesignServices::ResolveMemberDefinition(const std::shared_ptr<const records::ShapeModel>& shape,
                                                                const records::MemberSummary& definition) {
  return project::MemberDefinition::Resolve(shape, definition);
}

project::ResolvedMember DesignServices::ResolveMemberDefinitionB(
    const std::shared_ptr<const records::ShapeModel>& shape, const records::MemberSummary& definition) {
  // Kept equal to ResolveMemberDefinition by calling it.
  return ResolveMemberDefinition(shape, definition);
}

std::optional<numeric::Quantity> DesignServices::GetDerivedQuantity(const engine::codes::PropertySet& section,
                                                                    engine::codes::PropertyCode code) {
  return project::SectionQuantities::GetDerivedQuantity(section, code);
}

// ---- Materials.

project::SharedMaterialList DesignServices::RefilterMaterials() { return project::MaterialCatalog::Refilter(); }

project::MaterialList DesignServices::VisibleMaterials() { return project::MaterialCatalog::Visible(); }

engine::analysis::MaterialLookup DesignServices::FindMaterial(std::string_view key) {
  // A key that is not found is no failure here: the lookup falls back to a default, so callers
  // should not take a result as proof that the key exists.
  return project::MaterialCatalog::FindOrDefault(key);
}

std::optional<bool> DesignServices::MaterialIndex(const engine::codes::MaterialRecord& material) {
  // The answer is no position but a yes or no with a third, empty state: whether the material is
  // the default of its family. Testing the optional itself only tells that there is an answer; the
  // answer has to be read from its value.
  return project::MaterialCatalog::IsFamilyDefault(material);
}

std::vector<engine::codes::MaterialRecord> DesignServices::StoredMaterialsOfCategoryOne() {
  // Only the materials of the listing are handed on. The caller receives a vector of its own and
  // may change it freely.
  return engine::analysis::MaterialLibrary::ListStored().Materials;
}

// ---- Member ends and projects.

std::optional<engine::analysis::MemberGeometry> DesignServices::ResolveMemberEnds(
    const records::ProjectDocument& project, std::string_view memberId) {
  // Starts from the member's id; ResolveMemberEndPair serves callers that already hold the member.
  // Both can come back empty.
  return engine::analysis::MemberEnds::Resolve(project, memberId);
}

std::optional<engine::analysis::MemberGeometry> DesignServices::ResolveMemberEndPair(
    const records::ProjectDocument& project, const records::SketchMember& member) {
  return engine::analysis::MemberEnds::ResolvePair(project, member);
}

std::optional<engine::analysis::MemberGeometry> DesignServices::CombineMemberEnds(
    const records::SketchNode& start, const records::SketchNode& end, std::shared_ptr<numeric::UnitPreferenceMap> units) {
  // Needs no project, since both nodes are given. The unit map becomes preferences here, and the
  // pointer is moved because it is not used again.
  return engine::analysis::MemberEnds::Combine(start, end, numeric::UnitPreferences::FromMap(std::move(units)));
}

std::optional<project::DesignInProject> DesignServices::LoadProjectParts(
    std::string_view designCollection, std::string_view designName, const std::optional<std::string>& extra,
    const std::optional<project::DocumentReference>& projectReference, const DocumentKey& key) {
  return project::ProjectEditing::LoadParts(designCollection, designName, extra, projectReference, key);
}

std::shared_ptr<const records::NavigationState> DesignServices::BuildProjectView(
    std::string_view collection, std::string_view id, const std::optional<std::string>& extra,
    const DocumentKey& key) {
  return project::ProjectDocumentOps::BuildView(collection, id, extra, key);
}

// ---- The member summary of the design a page edits.

void DesignServices::CreateMemberSummary(DesignSource& target, const records::ShapeModel& shape,
                                         const numeric::UnitPreferences& units, std::int32_t angleDegrees,
                                         const geometry::OutlineProperties& properties) {
  // The copy is made mutable because its placement is still adjusted below; the target receives it
  // only when it is complete.
  auto summary = std::make_shared<records::MemberSummary>(
      project::DesignEditing::CreateMemberSummary(shape, units, angleDegrees, properties));
  // The placement names the shape as the design store finds it again: by id and revision.
  if (!summary->Section) summary->Section.emplace();
  // A reference and not a copy, so the assignments below land in the summary itself. The rest of
  // the placement, its rotation among it, stays as the engine call left it.
  records::SectionChoice& placement = *summary->Section;
  // An old first reference must not stay beside the new shape's id. With this one empty and the
  // second set, PlacementReferencesDiffer answers true and PlacementReferencesEqual false.
  placement.Reference1.reset();
  placement.Reference2 = shape.Id();
  placement.Reference3 = shape.Text1();
  target.SetMemberSummary(std::move(summary));
}

void DesignServices::SetSummarySecondMoment(DesignSource& target, const numeric::Quantity& secondMoment) {
  // Capturing by reference holds because SetHandEntered runs the lambda before it returns. Only
  // this quantity is written; the summary's area keeps its former value.
  SetHandEntered(target, secondMoment, [&](records::MemberSummary& summary) { summary.SecondMoment = secondMoment; });
}

void DesignServices::SetSummaryArea(DesignSource& target, const numeric::Quantity& area) {
  // The mirror of SetSummarySecondMoment: the area is written and the second moment stays.
  SetHandEntered(target, area, [&](records::MemberSummary& summary) { summary.Area = area; });
}

bool DesignServices::IsSummaryWithoutPlacement(const DesignSource& target) {
  // True once a hand-entered value has been accepted, as that clears the placement. A design
  // without any summary throws instead of counting as unplaced.
  return !SummaryOf(target)->Section.has_value();
}

std::int32_t DesignServices::PlacementAngle(const std::optional<records::SectionChoice>& placement) {
  // No placement reads as unrotated, so callers need no case of their own for it.
  if (!placement) return 0;
  const auto degrees = numeric::Rotation::NearestWholeDegree(placement->RotationAngle);
  // An angle that yields no whole degree is an error and not a silent 0, because 0 is already the
  // answer for a missing placement.
  if (!degrees) {
    throw std::out_of_range("the placement angle " + std::to_string(placement->RotationAngle) +
                            " is no whole degree");
  }
  return *degrees;
}

bool DesignServices::PlacementReferencesEqual(const std::optional<records::SectionChoice>& placement) {
  // Without a placement or a second reference there is nothing to compare, and both this method
  // and PlacementReferencesDiffer answer false. A false here therefore does not mean that the
  // references differ.
  if (!placement || !placement->Reference2) return false;
  // Presence is part of the comparison: a second reference that is set and a first one that is
  // empty count as unequal.
  return placement->Reference2 == placement->Reference1;
}

bool DesignServices::PlacementReferencesDiffer(const std::optional<records::SectionChoice>& placement) {
  // The guard is repeated because negating PlacementReferencesEqual alone would report a
  // difference for a missing placement too.
  if (!placement || !placement->Reference2) return false;
  return !PlacementReferencesEqual(placement);
}

ShapeChoiceResult DesignServices::ApplyShapeChoice(const std::shared_ptr<DesignSource>& target,
                                                   const std::any& choice) {
  ShapeChoiceResult result;
  // The source fields are filled before any exit, so a result that comes back without a shape
  // still tells which design was asked about and whether there was one.
  result.Source = target;
  result.IsSource = target != nullptr;
  result.Shape = ShapeModelOf(choice);
  // The shape is tested before the target. A choice that is no shape leaves the design untouched
  // and is no error, even with a null target; only a shape chosen for no design throws.
  if (!result.Shape) return result;
  if (!target) throw services::NullReferenceError("a shape was chosen for no design");
  auto summary = std::make_shared<records::MemberSummary>(*SummaryOf(*target));
  // A fresh placement rather than an edited one: the old references are dropped as a whole, and
  // just the rotation is carried over.
  records::SectionChoice placement;
  placement.Reference2 = result.Shape->Id();
  placement.Reference3 = result.Shape->Text1();
  // Has to be read before the old placement is overwritten. A section turned by 90 stays at 90
  // under the new shape, and a design without a placement starts at 0.
  placement.RotationAngle = summary->Section ? summary->Section->RotationAngle : 0.0;
  // Only the placement changes in the copy; the quantities stored in the summary are not
  // recomputed here.
  summary->Section = std::move(placement);
  target->SetMemberSummary(std::move(summary));
  // Set last, after the summary has been handed over, so it cannot be true for a choice that
  // failed on the way.
  result.Applied = true;
  return result;
}

// ---- Unit settings of a page.

UnitContext DesignServices::MakeUnitContext(const records::DesignSettingsBlock& settings) {
  const auto [text, code] = MakeUnitCode(settings);
  // A block without a unit map gets default preferences, so FromMap is called only with a map that
  // exists.
  return UnitContext{settings.Units ? numeric::UnitPreferences::FromMap(settings.Units) : numeric::UnitPreferences(),
                     text, code};
}

records::DesignSettingsBlock::TextAndCode DesignServices::MakeUnitCode(const records::DesignSettingsBlock& settings) {
  // A missing code becomes 0, so a stored 0 and no code at all look the same to the caller, while
  // a stored 3 stays 3. The text is passed on as it is.
  return {settings.Text, settings.Code.value_or(0)};
}

}  // namespace ui::screens
