// DesignServices: the one static door through which screens, page controllers and binders reach
// the engine: stored designs and the design store, defaults and templates, the asynchronous
// uploads, the page calculations, shapes, outlines and the section catalogue, materials, member
// ends and projects. Most members hand their arguments on unchanged and give back what the
// engine gives (its failures included); the member summaries, placements, unit contexts and the
// shape choice carry logic of their own.
//
// The facade keeps the names the screens know; where the engine member is named differently the
// comment of the forwarder names it.
#pragma once

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/project/catalogue/MaterialCatalog.h"
#include "engine/project/documents/DesignDocuments.h"
#include "engine/records/DesignSettingsBlock.h"
#include "platform/runtime/AsyncTask.h"
#include "ui/screens/services/UnitContext.h"

namespace engine::analysis {
class DesignHolder;
struct MemberGeometry;
struct PagePositions;
struct PageSummary;
struct ScreenRun;
enum class FormulaPositions : std::uint8_t;
}  // namespace engine::analysis
namespace engine::calculation {
struct CalculationResult;
struct FrameInput;
struct RunSummary;
struct SectionProfile;
}  // namespace engine::calculation
namespace engine::codes {
struct LoadCombination;
class ParametricShape;
enum class PropertyCode : std::int32_t;
struct MaterialRecord;
struct PropertySet;
}  // namespace engine::codes
namespace engine::project {
class SectionCatalog;
struct DesignInProject;
struct KindRanges;
struct ResolvedMember;
}  // namespace engine::project
namespace engine::records {
class ResolvedPiece;
struct MemberModel;
struct NavigationState;
struct ProjectDocument;
struct SectionProperties;
struct SketchMember;
struct SketchNode;
}  // namespace engine::records
namespace geometry {
class FormulaLayout;
struct MarkedOutline;
struct OutlineProperties;
struct OutlineSegment;
struct SectionOutline;
}  // namespace geometry
namespace numeric {
class BoundedVector;
class Quantity;
}  // namespace numeric
namespace services {
class TextRecord;
}

namespace ui::screens {

class DesignSource;

// What ApplyShapeChoice did: the target as a design source and the choice as a shape model (each
// null when it is none), whether the target is a design source, and whether the placement was
// stored.
struct ShapeChoiceResult {
  std::shared_ptr<DesignSource> Source;
  std::shared_ptr<const engine::records::ShapeModel> Shape;
  bool IsSource = false;
  bool Applied = false;
};

class DesignServices {
 public:
  using DocumentKey = services::DocumentKey;

  // ---- Stored designs and the design store.

  // DesignDocuments::SaveNew: the design stamped and stored in the design collection.
  static std::shared_ptr<engine::records::DesignInput> ReloadDesign(std::shared_ptr<engine::records::DesignInput> design,
                                                                    const DocumentKey& key);
  // DesignDocuments::Remove: in the design collection the stored design is first marked removed.
  static bool ImportDesign(std::string_view collection, std::string_view name, const DocumentKey& key);
  // DesignDocuments::Duplicate within the design collection (source and target), at the stored
  // revision and under a new identity.
  static engine::project::DesignAndShape DuplicateDesign(std::string_view sourceName, const DocumentKey& key);
  // DesignDocuments::SetDesignCode: the stored design opened under the design code.
  static std::shared_ptr<engine::records::DesignInput> OpenDesign(const DocumentKey& key, std::string_view collection,
                                                                  std::string_view name, std::string code);
  // DesignEditing::OpenAndApply: the catalogue section applied at the rotation (whole degrees).
  static services::StorePutResult OpenAndApplyDesign(const DocumentKey& key, std::string_view collection,
                                                     std::string_view name, const engine::codes::PropertySet& section,
                                                     std::int32_t rotation);
  // DesignEditing::OpenWithShape: a new parametric shape of the kind made the design's section;
  // gives the design's (id, revision) as stored.
  static std::pair<std::string, std::string> OpenDesignWithShape(const DocumentKey& key, std::string_view collection,
                                                                 std::string_view name, std::string_view kindName);
  // DesignEditing::ApplyModel: the model rebuilt with the explicitly chosen material.
  static services::StorePutResult ApplyDesignModel(const DocumentKey& key, std::string_view collection,
                                                   std::string_view name, const engine::codes::MaterialRecord& material);
  // ProjectEditing::UpdateModel: the project member design's model rebuilt with the explicitly
  // chosen material, the project recording its new revision.
  static std::shared_ptr<const engine::records::ProjectDocument> ApplyProjectDesignModel(
      const DocumentKey& key, const engine::project::DocumentReference& project, std::string_view collection,
      std::string_view name, const engine::codes::MaterialRecord& material);
  // DesignDocuments::UpdateSettings: the settings block of the stored design with the unit
  // choices replaced, and the text and flag where given.
  static std::shared_ptr<engine::records::DesignInput> OpenDesignByKey(
      const DocumentKey& key, std::string_view collection, std::string_view name,
      std::shared_ptr<numeric::UnitPreferenceMap> units, const std::optional<std::string>& text,
      std::optional<std::uint8_t> flag);
  // DesignEditing::SaveShape: writes the shape and the design that names it where they changed.
  static engine::project::DesignAndShape SaveShapeChoice(std::string_view collection,
                                                         const engine::records::DesignInput& design,
                                                         const engine::records::ShapeModel& shape,
                                                         const DocumentKey& key);
  // DesignStore::Query: the stored designs.
  [[nodiscard]] static std::vector<services::StoredEntry> QueryDesign(const DocumentKey& key);
  // DesignStore::Load: the stored design completed from the current settings, or null.
  [[nodiscard]] static std::shared_ptr<engine::records::DesignInput> LoadDesign(
      const DocumentKey& key, std::string_view collection, const std::optional<std::string>& name,
      const std::optional<std::string>& extra);
  // DesignStore::LoadWithShape: the stored design with its shape, or null.
  [[nodiscard]] static std::shared_ptr<const engine::records::DesignWithShape> LoadOrCreateDesign(
      std::string_view collection, const std::optional<std::string>& name, const std::optional<std::string>& extra,
      const DocumentKey& key);
  // DesignStore::ResolveShape, always following the definition's shape reference: the shape
  // model of a design's member definition, or null.
  [[nodiscard]] static std::shared_ptr<engine::records::ShapeModel> CreateDesignFromTemplate(
      std::string_view shapeCollection, const DocumentKey& key, const engine::records::MemberSummary* definition);
  // DesignModels::WithChange: the newly picked section applied to the held design (summary and
  // model published together); gives the design as published.
  static std::shared_ptr<const engine::records::DesignInput> ChangeDesign(
      engine::analysis::DesignHolder& design, const engine::codes::PropertySet& section, std::int32_t rotation,
      const numeric::UnitPreferences& units, const std::optional<numeric::Quantity>& length);
  // The same for a page's design source: the section's summary and model (an explicitly chosen
  // material of the current model kept as WithChange keeps it) handed to the source, summary
  // first.
  static void ChangeDesign(DesignSource& design, const engine::codes::PropertySet& section, std::int32_t rotation,
                           const numeric::UnitPreferences& units, const std::optional<numeric::Quantity>& length);
  // SectionCatalog::CreateCurrent: the section catalogue loaded afresh from the current
  // resources and made current.
  static std::shared_ptr<engine::project::SectionCatalog> CreateDocumentList();

  // ---- Defaults and templates. Each needs an installed application context.

  // DesignDefaults::CreateDefault without the default section's catalogue choice.
  [[nodiscard]] static std::shared_ptr<engine::records::DesignInput> CreateDefaultDesign();
  [[nodiscard]] static std::shared_ptr<engine::records::DesignInput> CreateDefaultDesignWith(bool withSection);
  // DesignTemplates::CreateDefaultDesign: the template table's first entry, with the section.
  [[nodiscard]] static std::shared_ptr<engine::records::DesignInput> CreateTemplateDesign();
  // DesignTemplates::PickRandomDesign: a template drawn at random, with the section.
  [[nodiscard]] static std::shared_ptr<engine::records::DesignInput> PickRandomDesign();

  // ---- The uploads. Each task completes at once when the upload has (it fails at once when the
  // upload service is not configured), else when the upload completes; a failure of the upload
  // is the task's failure.

  // DesignDocuments::RunOperationAsyncA: the stored design uploaded; gives its id.
  [[nodiscard]] static platform::AsyncTask<std::string> RunDocumentOperationAsync(
      std::string_view collection, std::string_view name, const std::optional<std::string>& extra,
      const DocumentKey& key);
  // DesignDocuments::RunOperationAsyncB: uploaded, then the service's answer for its id.
  [[nodiscard]] static platform::AsyncTask<std::string> RunDocumentOperationBAsync(
      std::string_view collection, std::string_view name, const std::optional<std::string>& extra,
      const DocumentKey& key);
  // ProjectDocumentOps::UploadAsync: the project and its member designs uploaded.
  [[nodiscard]] static platform::AsyncTask<std::string> RunProjectOperationAsync(
      std::string_view collection, std::string_view id, const std::optional<std::string>& extra,
      const DocumentKey& key);
  // ProjectDocumentOps::UploadAndFetchAsync.
  [[nodiscard]] static platform::AsyncTask<std::string> RunProjectOperationBAsync(
      std::string_view collection, std::string_view id, const std::optional<std::string>& extra,
      const DocumentKey& key);

  // ---- Calculations.

  // PageCalculation::RunForPage: the page summary of a result.
  [[nodiscard]] static engine::analysis::PageSummary RunPageCalculation(
      const engine::calculation::CalculationResult& result, const engine::analysis::PagePositions& positions,
      const std::optional<std::array<double, 3>>& summaryOptions,
      const std::optional<engine::calculation::SectionProfile>& endInput,
      const std::optional<engine::codes::LoadCombination>& combination);
  // ScreenCalculation::RunForScreen: a preview of a newly picked section on a copy of the design.
  [[nodiscard]] static engine::calculation::RunSummary RunScreenCalculation(
      const engine::codes::PropertySet& section, const std::shared_ptr<const engine::records::DesignInput>& design,
      const std::optional<engine::calculation::FrameInput>& structure, bool run);
  // ScreenCalculation::RunWithOverrides: a run with an explicitly chosen material on a copy.
  [[nodiscard]] static engine::analysis::ScreenRun RunCalculationWithOverrides(
      const std::shared_ptr<const engine::records::DesignInput>& design,
      const std::shared_ptr<const engine::records::ShapeModel>& shape, const engine::codes::MaterialRecord& material,
      const numeric::UnitPreferences& units, const std::optional<engine::calculation::FrameInput>& structure,
      bool run);
  // DesignSections::ForDesign: the full section properties, none when the section does not
  // resolve.
  [[nodiscard]] static std::optional<engine::records::SectionProperties> GetSectionProperties(
      const engine::records::MemberModel& model, const engine::records::MemberSummary& definition,
      const std::shared_ptr<const engine::records::ShapeModel>& shape);
  // PieceFormula::Build: (the kind tag, the formula of the piece's polynomial in the user's units).
  [[nodiscard]] static std::pair<std::string, std::shared_ptr<geometry::FormulaLayout>> CreateAnalysisItem(
      engine::analysis::FormulaPositions positions, const engine::records::ResolvedPiece& piece,
      const numeric::BoundedVector& polynomial, std::string_view kindTag, std::string_view variable,
      const numeric::UnitPreferences& preferences, const services::TextRecord& format);

  // ---- Shapes, outlines and the section catalogue. The catalogue members read the current
  // section catalogue; without one they fail with services::NullReferenceError.

  // A new, empty parametric shape of the kind at the index of the fixed kind order
  // (ShapeKinds::kAll, the order ParametricShapes::CreateAll lists): 0 the I-section ... 8 the
  // rectangular hollow section, 9 the rectangle, 10 the lipped Z. std::out_of_range for an index
  // beyond the eleven kinds.
  [[nodiscard]] static std::unique_ptr<engine::codes::ParametricShape> GetParametricShapes(std::size_t index);
  // The same for the kind of that name (compared exactly); null when no kind has that name.
  [[nodiscard]] static std::unique_ptr<engine::codes::ParametricShape> GetParametricShapes(std::string_view kindName);
  // SectionCatalog::Search: the sections of the kind that match the search text (in the region).
  [[nodiscard]] static std::vector<std::shared_ptr<const engine::codes::PropertySet>> FindSections(
      std::string_view shapeKind, std::string_view searchText, std::optional<std::string_view> region);
  // SectionCatalog::TryGetRanges: the extents of the kind's sections (two ranges, four numbers).
  [[nodiscard]] static std::optional<engine::project::KindRanges> GetShapeBox(std::string_view shapeKind);
  // SectionCatalog::FindByName: the catalogue section of that name, or null.
  [[nodiscard]] static std::shared_ptr<const engine::codes::PropertySet> LookupCatalogEntry(std::string_view name);
  // ShapeOutlines::CreateRotatedMarked: the outline at `resolution` turned by the angle, with
  // the level cuts when a count is given (the outline factory takes the count first).
  [[nodiscard]] static geometry::MarkedOutline CreateMarkedOutline(const engine::codes::ParametricShape& shape,
                                                                   std::int32_t angleDegrees, int resolution,
                                                                   std::optional<int> cutCount);
  [[nodiscard]] static geometry::MarkedOutline CreateMarkedOutlineB(const engine::codes::ParametricShape& shape,
                                                                    std::int32_t angleDegrees, int resolution,
                                                                    std::optional<int> cutCount);
  // ShapeOutlines::SegmentsOf: the segments of the corner outline (resolution 4) turned by the
  // angle.
  [[nodiscard]] static std::vector<geometry::OutlineSegment> OutlineSegments(const engine::codes::ParametricShape& shape,
                                                                             std::int32_t angleDegrees);
  // The area of the outline: the weight sum of SectionOutline::CombineMeasures over the measure
  // of its polygons.
  [[nodiscard]] static double MeasureOutline(const geometry::SectionOutline& outline);
  // ShapeOutlines::ShapeProperties: the area properties of the shape turned by the angle.
  [[nodiscard]] static geometry::OutlineProperties OutlineOfShape(const engine::codes::ParametricShape& shape,
                                                                  std::int32_t angleDegrees);
  // ShapeModels::Create: the storable shape model of a parametric shape.
  [[nodiscard]] static std::shared_ptr<engine::records::ShapeModel> CreateShapeModel(
      const engine::codes::ParametricShape& shape);
  // MemberDefinition::Resolve: the section of a member definition (its shape model first).
  [[nodiscard]] static engine::project::ResolvedMember ResolveMemberDefinition(
      const std::shared_ptr<const engine::records::ShapeModel>& shape, const engine::records::MemberSummary& definition);
  [[nodiscard]] static engine::project::ResolvedMember ResolveMemberDefinitionB(
      const std::shared_ptr<const engine::records::ShapeModel>& shape, const engine::records::MemberSummary& definition);
  // SectionQuantities::GetDerivedQuantity.
  [[nodiscard]] static std::optional<numeric::Quantity> GetDerivedQuantity(const engine::codes::PropertySet& section,
                                                                          engine::codes::PropertyCode code);

  // ---- Materials.

  // MaterialCatalog::Refilter: the built-in materials published as the visible list.
  static engine::project::SharedMaterialList RefilterMaterials();
  // MaterialCatalog::Visible.
  [[nodiscard]] static engine::project::MaterialList VisibleMaterials();
  // MaterialCatalog::FindOrDefault: the material, or why a stored one of the key cannot be read.
  [[nodiscard]] static engine::analysis::MaterialLookup FindMaterial(std::string_view key);
  // MaterialCatalog::IsFamilyDefault: absent for a material that is not steel, else whether a
  // default-material row names its designation and grade.
  [[nodiscard]] static std::optional<bool> MaterialIndex(const engine::codes::MaterialRecord& material);
  // MaterialLibrary::ListStored: the library's stored materials (those that cannot be read are
  // reported and left out). The catalogue filters nothing out, so every stored material passes
  // it; the visible list is left as it is.
  [[nodiscard]] static std::vector<engine::codes::MaterialRecord> StoredMaterialsOfCategoryOne();

  // ---- Member ends and projects.

  // MemberEnds::Resolve: length and direction of the project member with the id.
  [[nodiscard]] static std::optional<engine::analysis::MemberGeometry> ResolveMemberEnds(
      const engine::records::ProjectDocument& project, std::string_view memberId);
  // MemberEnds::ResolvePair.
  [[nodiscard]] static std::optional<engine::analysis::MemberGeometry> ResolveMemberEndPair(
      const engine::records::ProjectDocument& project, const engine::records::SketchMember& member);
  // MemberEnds::Combine over new preferences wrapping the unit choices (shared, not copied);
  // services::NullReferenceError without choices.
  [[nodiscard]] static std::optional<engine::analysis::MemberGeometry> CombineMemberEnds(
      const engine::records::SketchNode& start, const engine::records::SketchNode& end,
      std::shared_ptr<numeric::UnitPreferenceMap> units);
  // ProjectEditing::LoadParts: the design with its project's view; absent when not stored.
  [[nodiscard]] static std::optional<engine::project::DesignInProject> LoadProjectParts(
      std::string_view designCollection, std::string_view designName, const std::optional<std::string>& extra,
      const std::optional<engine::project::DocumentReference>& projectReference, const DocumentKey& key);
  // ProjectDocumentOps::BuildView: null when the project or a member design is not stored.
  [[nodiscard]] static std::shared_ptr<const engine::records::NavigationState> BuildProjectView(
      std::string_view collection, std::string_view id, const std::optional<std::string>& extra,
      const DocumentKey& key);

  // ---- The member summary of the design a page edits.

  // The summary of a custom shape placed at the angle (reduced to [0, 360)), as
  // DesignEditing::CreateMemberSummary makes it, with the placement naming the shape (its id and
  // revision in Reference2 and Reference3, no leading Reference1), handed to the target.
  static void CreateMemberSummary(DesignSource& target, const engine::records::ShapeModel& shape,
                                  const numeric::UnitPreferences& units, std::int32_t angleDegrees,
                                  const geometry::OutlineProperties& properties);
  // A hand-entered second moment (area): ignored when its SI value is not positive or not
  // finite; otherwise stored as given (unit and display unit kept) in a copy of the target's
  // summary, which then has no placement and no shape kind. services::NullReferenceError when
  // the target has no summary.
  static void SetSummarySecondMoment(DesignSource& target, const numeric::Quantity& secondMoment);
  static void SetSummaryArea(DesignSource& target, const numeric::Quantity& area);
  // True when the target's summary has no placement (its values were entered by hand).
  // services::NullReferenceError when the target has no summary.
  [[nodiscard]] static bool IsSummaryWithoutPlacement(const DesignSource& target);

  // The placement's angle at the nearest whole degree, halves to the even neighbour; 0 without
  // placement. std::out_of_range when the stored angle is no 32-bit whole degree (NaN, infinite).
  [[nodiscard]] static std::int32_t PlacementAngle(const std::optional<engine::records::SectionChoice>& placement);
  // Whether the placement's shape reference (Reference2) equals its leading reference
  // (Reference1): false without placement or without shape reference.
  [[nodiscard]] static bool PlacementReferencesEqual(const std::optional<engine::records::SectionChoice>& placement);
  // False without placement or without shape reference, else !PlacementReferencesEqual: a
  // placement made here for a shape model always differs.
  [[nodiscard]] static bool PlacementReferencesDiffer(const std::optional<engine::records::SectionChoice>& placement);

  // A shape model choice (a shared pointer to a records::ShapeModel, const or not) becomes the
  // placement of a copy of the target's summary: no leading reference, the model's id and
  // revision, and the angle of the current placement (0 without one); only the placement
  // changes. Any other choice stores nothing. services::NullReferenceError when the choice is a
  // shape model and there is no target, or the target has no summary.
  static ShapeChoiceResult ApplyShapeChoice(const std::shared_ptr<DesignSource>& target, const std::any& choice);

  // ---- Unit settings of a page.

  // Preferences over the settings' unit table (shared, not copied; a new empty table, so SI
  // units, when the settings have none) with MakeUnitCode's text and code.
  [[nodiscard]] static UnitContext MakeUnitContext(const engine::records::DesignSettingsBlock& settings);
  // The settings' text and count, 0 when they hold no count.
  [[nodiscard]] static engine::records::DesignSettingsBlock::TextAndCode MakeUnitCode(
      const engine::records::DesignSettingsBlock& settings);
};

}  // namespace ui::screens
