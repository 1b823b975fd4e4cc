/*
 * Checks edits made to a member from within its project, where both the member's design and the
 * project's record of it must stay in step. StoreProject sets up two members with stored designs;
 * ProjectEditing reads a member together with its project, and EditingServices changes the design
 * and returns the project. The tests then compare three places that must agree on the member's
 * Text1: the returned project, the design in the store and the rebuilt view. Catalogue rows and
 * the store come from the shared fixture, whose SetUp must have run first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/codes/materials/MaterialRecord.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/project/catalogue/SectionQuantities.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/project/editing/ProjectEditing.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/ShapeModel.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "tests/engine/project/editing/EditingFixture.h"
#include "tests/support/TestSupport.h"
#include "util/base/GuidText.h"

namespace engine::project {
namespace {

using records::ProjectDocument;

constexpr std::string_view kProjects = DocumentCollections::Projects;

// Adds only the stored project to the base fixture; the inherited SetUp and TearDown still install
// and clear the store, the context and the catalogues.
class ProjectEditingTest : public editingtest::EditingFixture {
 protected:
  // Two members over nodes at x = 0, 4 and 10 m, each with its stored default design.
  std::shared_ptr<const ProjectDocument> StoreProject() {
    // The id comes first because Designs derives the collection of the member designs from it, and
    // each design has to be stored there for the project's view to build.
    auto project = ProjectDocumentOps::CreateNew();
    project->Id = util::GuidText::NewShortId();
    // The project asks for lengths in feet, so LoadDesign can be shown to return the project's own
    // unit choices.
    project->Settings.Units = std::make_shared<numeric::UnitPreferenceMap>();
    (*project->Settings.Units)["Length"] = numeric::UnitDefinitions::Foot().Key;
    // The spacing is uneven on purpose of the checks: the members are 4 m and 6 m long, so a
    // length taken from the wrong member shows.
    const double xs[] = {0.0, 4.0, 10.0};
    std::vector<records::SketchNode> nodes(3);
    std::vector<records::SketchMember> members(2);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      nodes[i].Id = util::GuidText::NewShortId();
      nodes[i].Position.X = numeric::Quantity(numeric::UnitDefinitions::Metre().Key, xs[i]);
      nodes[i].Position.Y = numeric::Quantity(numeric::UnitDefinitions::Metre().Key, 0.0);
    }
    for (std::size_t i = 0; i < members.size(); ++i) {
      const auto design = StoreDefault(Designs(*project));
      members[i].Id = design->Id;
      // The member records the Text1 of the design just stored; the edit tests later look for a
      // change from exactly this value.
      members[i].Text1 = design->Text1;
      members[i].StartNodeId = nodes[i].Id;
      members[i].EndNodeId = nodes[i + 1].Id;
    }
    project->Nodes = std::make_shared<const std::vector<records::SketchNode>>(nodes);
    project->Members = std::make_shared<const std::vector<records::SketchMember>>(members);
    // Stamped last, once units, nodes and members are set, so the project's Text1 stands for its
    // full content and can show whether it was written again.
    DocumentStamping::Refresh(*project);
    return DocumentStore::Put(kProjects, std::shared_ptr<const ProjectDocument>(project), key_, true);
  }
  static std::string Designs(const ProjectDocument& p) { return ProjectDocumentOps::MemberDesigns(kProjects, *p.Id); }
  static DocumentReference Ref(const ProjectDocument& p) { return {std::string(kProjects), p.Id, std::nullopt}; }
};

TEST_F(ProjectEditingTest, LoadDesignGivesTheMembersLengthInItsFrame) {
  const auto project = StoreProject();
  const auto& second = (*project->Members)[1];
  // The length is worked out from the member's two nodes in the project, so it must be 10 - 4 = 6
  // m whatever length the default design itself carries.
  const MemberInFrame member = ProjectEditing::LoadDesign(key_, Ref(*project), Designs(*project), *second.Id);
  ASSERT_TRUE(member.Design && member.Length);
  EXPECT_EQ(member.Design->Id, second.Id);
  EXPECT_NEAR(member.Length->BaseValue(), 6.0, 1e-12);  // from (4, 0) to (10, 0)
  ASSERT_TRUE(member.Units);
  EXPECT_EQ(*member.Units, *project->Settings.Units);  // the project's choices, not the design's

  testsupport::ExpectFailure<services::InvalidOperationError>(
      [&] { (void)ProjectEditing::LoadDesign(key_, Ref(*project), Designs(*project), "absent"); },
      std::string(DesignDocuments::kMissingDesign) + ": absent");
  // Here the design's collection and id are valid and only the project is unknown, so the failure
  // has to name the project and not the design.
  const DocumentReference missing{std::string(kProjects), std::string("no-such-project"), std::nullopt};
  testsupport::ExpectFailure<services::InvalidOperationError>(
      [&] { (void)ProjectEditing::LoadDesign(key_, missing, Designs(*project), *second.Id); },
      std::string(ProjectDocumentOps::kIncompleteProject) + ": no-such-project");
}

TEST_F(ProjectEditingTest, LoadPartsReadsTheDesignAndTheViewOnlyWhenAProjectIsNamed) {
  const auto project = StoreProject();
  const std::string first = *(*project->Members)[0].Id;
  // An absent design gives an empty result here, whereas LoadDesign throws for it, so callers of
  // LoadParts must test what they get.
  EXPECT_FALSE(ProjectEditing::LoadParts(Designs(*project), "absent", std::nullopt, Ref(*project), key_));
  // With no project reference the design is still loaded and the view stays empty; callers must
  // not assume that a view is there.
  const auto alone = ProjectEditing::LoadParts(Designs(*project), first, std::nullopt, std::nullopt, key_);
  ASSERT_TRUE(alone && alone->Design);
  EXPECT_FALSE(alone->View);
  const auto withView = ProjectEditing::LoadParts(Designs(*project), first, std::nullopt, Ref(*project), key_);
  ASSERT_TRUE(withView && withView->View);
  // The view covers the whole project, so it has an item for each of the two members although only
  // the first member's design was asked for.
  EXPECT_EQ(withView->View->Items->size(), 2u);
}

// Every edit stores the member's design anew and records its revision in the project, so the
// project's view still builds and shows the change; the other member stays as it was.
TEST_F(ProjectEditingTest, EachEditRecordsTheNewRevisionInTheProject) {
  const auto w18 = Row("W18X50");
  const codes::MaterialRecord a992 = MaterialCatalog::Resolve(SectionQuantities::SelectionOf(*w18));
  using Edit = std::function<std::shared_ptr<const ProjectDocument>(const ProjectDocument&, const std::string&)>;
  using Check = std::function<void(const records::DesignWithShape&)>;
  // Apply makes one kind of edit and returns the project as written; Shows checks the edited
  // member's item in the rebuilt view for the trace of that edit.
  struct Case {
    const char* Name;
    Edit Apply;
    Check Shows;
  };
  const Case cases[] = {
      {"a catalogue section",
       [&](const ProjectDocument& p, const std::string& id) {
         // The last argument is the rotation in degrees, so the section is applied upright.
         return EditingServices::ApplyChange(key_, Ref(p), Designs(p), id, *w18, 0);
       },
       [](const records::DesignWithShape& item) {
         EXPECT_EQ(item.Design->Summary->Section->Reference1, "W18X50");
       }},
      {"a chosen material",
       [&](const ProjectDocument& p, const std::string& id) {
         return EditingServices::UpdateModel(key_, Ref(p), Designs(p), id, a992);
       },
       [&](const records::DesignWithShape& item) {
         EXPECT_EQ(item.Design->Model->Material->MaterialId, a992.Name);
         EXPECT_EQ(item.Design->Model->Material->Flag, false);
       }},
      {"a custom shape",
       [&](const ProjectDocument& p, const std::string& id) {
         return EditingServices::OpenWithShape(key_, Ref(p), Designs(p), id, codes::ShapeKinds::Rectangle);
       },
       [](const records::DesignWithShape& item) {
         // A failed ASSERT returns from this lambda only, not from the test. It protects the two
         // reads of the shape below, and the loop then goes on to the next case.
         ASSERT_TRUE(item.Shape);
         EXPECT_EQ(item.Shape->ShapeKind(), std::string(codes::ShapeKinds::Rectangle));
         // The design must be pinned to the revision of the shape that the view loaded with it,
         // otherwise the two would describe different sections.
         EXPECT_EQ(item.Design->Summary->Section->Reference3, item.Shape->Text1());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each edit gets a newly stored project, so the Text1 values compared below are not already
    // changed by an earlier case.
    const auto project = StoreProject();
    const auto& members = *project->Members;
    const auto written = c.Apply(*project, *members[1].Id);
    ASSERT_TRUE(written);
    // Read from the store and not taken from the edit's result, so the Text1 recorded in the
    // project is checked against the design actually saved.
    const auto stored = DesignStore::Load(key_, Designs(*project), members[1].Id, std::nullopt);
    EXPECT_NE((*written->Members)[1].Text1, members[1].Text1);
    // Together with the check before it, this shows that the member has moved on from its old
    // Text1 to precisely the stored design's. Storing the design without recording it in the
    // project would fail here.
    EXPECT_EQ((*written->Members)[1].Text1, stored->Text1);
    // The first member was not edited and must stay equal as a whole, so an edit may replace only
    // the entry with the given id.
    EXPECT_EQ((*written->Members)[0], members[0]);
    const auto view = ProjectDocumentOps::BuildView(kProjects, *project->Id, std::nullopt, key_);
    ASSERT_TRUE(view);
    // Items are in the order of the members, so index 1 is the edited one here too.
    EXPECT_EQ((*view->Items)[1].Design->Text1, stored->Text1);
    c.Shows((*view->Items)[1]);
  }
}

// A member whose section already has the chosen kind (the default design's IPE 200 is an
// I-shape) keeps it: neither its design nor the project is written again.
TEST_F(ProjectEditingTest, OpenWithShapeOfTheMembersOwnKindKeepsItsSection) {
  const auto project = StoreProject();
  const auto& member = (*project->Members)[1];
  const auto before = DesignStore::Load(key_, Designs(*project), member.Id, std::nullopt);
  // Nothing needs changing, yet the call still returns the project, so callers can go on with the
  // result without handling a separate case.
  const auto given = EditingServices::OpenWithShape(key_, Ref(*project), Designs(*project), *member.Id,
                                                    codes::ShapeKinds::IBeam);
  ASSERT_TRUE(given);
  // Equal Text1 values mean that the project was not stamped with new content, and the member
  // inside it still names its earlier design.
  EXPECT_EQ(given->Text1, project->Text1);
  EXPECT_EQ((*given->Members)[1].Text1, member.Text1);
  const auto after = DesignStore::Load(key_, Designs(*project), member.Id, std::nullopt);
  EXPECT_EQ(after->Text1, before->Text1);
  EXPECT_EQ(after->Summary->Section->Reference1, before->Summary->Section->Reference1);
  // The section still comes from the catalogue, so loading the design with its shape must find no
  // custom shape.
  EXPECT_FALSE(DesignStore::LoadWithShape(Designs(*project), *member.Id, std::nullopt, key_)->Shape);
  // The project is read from the store as well, since the returned one alone would not show
  // whether a changed project had been written.
  const auto stored = ProjectDocumentOps::LoadOrFail(kProjects, *project->Id, key_);
  EXPECT_EQ(stored->Text1, project->Text1);
}

}  // namespace
}  // namespace engine::project
