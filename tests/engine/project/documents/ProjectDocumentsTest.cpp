/*
 * Exercises project documents against a real document store in a fresh folder: building a
 * project's view, duplicating it, recording member revisions, creating its own design, and
 * importing it from JSON text. StoreProject writes the member designs and then the project that
 * names them, and the tests act on that stored state through ProjectDocumentOps and
 * ProjectDocuments. Results are largely judged by loading again from the store rather than by
 * return values alone. The current store and application context are process-wide, so SetUp must
 * install them before a store call and TearDown must clear them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/DocumentJson.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DocumentKinds.h"
#include "numeric/UnitDefinitions.h"
#include "services/app/ApplicationContext.h"
#include "services/guard/Exceptions.h"
#include "services/store/DocumentStoreService.h"
#include "tests/engine/project/documents/DocumentTestData.h"
#include "tests/support/TestFolder.h"
#include "util/base/GuidText.h"
#include "util/styles/TextOption.h"

namespace engine::project {
namespace {

namespace fs = std::filesystem;
using records::ProjectDocument;
using services::DocumentStoreService;

using testdata::kProjects;

// The store and context are installed anew for each test, so entries left by one test cannot
// change the counts and empty queries that another relies on.
class ProjectDocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testsupport::FreshTestFolder("project-documents-");
    DocumentStoreService::SetCurrent(std::make_shared<DocumentStoreService>(folder_));
    services::ApplicationContext::Publish(
        std::make_shared<services::ApplicationContext>(std::make_shared<util::UserSettings>()));
  }
  // The store is released as the current one before its folder is deleted, so later code cannot
  // reach a store whose files are gone.
  void TearDown() override {
    DocumentStoreService::SetCurrent(nullptr);
    services::ApplicationContext::Publish(nullptr);
    fs::remove_all(folder_);
  }

  // A stored project of `count` members over count + 1 nodes, each member with its stored design.
  std::shared_ptr<const ProjectDocument> StoreProject(int count, int unstored = -1) {
    // The project's id is set before the loop because MemberDesigns derives the collection of the
    // member designs from it. The default `unstored` of -1 matches no index, so every design is
    // saved. With an index from 0 to count - 1, that one design is skipped.
    auto project = ProjectDocumentOps::CreateNew();
    project->Id = util::GuidText::NewShortId();
    std::vector<records::SketchNode> nodes(count + 1);
    std::vector<records::SketchMember> members(count);
    for (int i = 0; i <= count; ++i) {
      nodes[i].Id = util::GuidText::NewShortId();
      // Nodes lie 4 m apart on the x axis: a count of 3 gives nodes at 0, 4, 8 and 12 m, and
      // member i runs from node i to node i + 1.
      nodes[i].Position.X = numeric::Quantity(numeric::UnitDefinitions::Metre().Key, 4.0 * i);
      nodes[i].Position.Y = numeric::Quantity(numeric::UnitDefinitions::Metre().Key, 0.0);
    }
    for (int i = 0; i < count; ++i) {
      auto design = std::make_shared<records::DesignInput>(testdata::FullDesign());
      design->Id = util::GuidText::NewShortId();
      // Stamping follows the new id and precedes the copy of Text1 into the member below, so the
      // member names the design by the stamp it is saved with.
      DocumentStamping::Refresh(*design);
      // A skipped design still gives its id and Text1 to the member, so the project refers to a
      // design that the store does not hold.
      if (i != unstored) {
        DesignStore::SaveChecked(ProjectDocumentOps::MemberDesigns(kProjects, *project->Id), *design, key_);
      }
      members[i].Id = design->Id;
      members[i].Text1 = design->Text1;
      members[i].StartNodeId = nodes[i].Id;
      members[i].EndNodeId = nodes[i + 1].Id;
    }
    project->Nodes = std::make_shared<const std::vector<records::SketchNode>>(nodes);
    project->Members = std::make_shared<const std::vector<records::SketchMember>>(members);
    // The project is stamped only after its nodes and members are in place; anything set later
    // would not be covered by the stamp.
    DocumentStamping::Refresh(*project);
    return DocumentStore::Put(kProjects, std::shared_ptr<const ProjectDocument>(project), key_, true);
  }
  DocumentReference Ref(const ProjectDocument& p) const { return {std::string(kProjects), p.Id, std::nullopt}; }

  // Collects the stored project and its designs into a package and writes it as the JSON text that
  // ImportBundle takes.
  std::string Bundle(const ProjectDocument& p) {
    return DocumentJson::Write(ProjectDocumentOps::CreateWithView(key_, Ref(p)));
  }

  fs::path folder_;
  DocumentKey key_;
};

TEST_F(ProjectDocumentsTest, AMissingMemberDesignMakesTheViewNull) {
  const auto whole = StoreProject(3);
  // A project of the same size with every design stored must build first, so that the null below
  // can only come from the one design left out.
  ASSERT_TRUE(ProjectDocumentOps::BuildView(kProjects, *whole->Id, std::nullopt, key_));
  const auto project = StoreProject(3, 1);
  EXPECT_EQ(ProjectDocumentOps::BuildView(kProjects, *project->Id, std::nullopt, key_), nullptr);
}

// The sketch editor writes a member's rebuilt design as a sub-document of its project; the
// project's view must read it from there, or the member is lost on the next opening.
TEST_F(ProjectDocumentsTest, AMemberDesignWrittenAsTheProjectsSubDocumentIsReadByItsView) {
  // The only member's design is left out, so the view starts as null and can turn non-null only
  // through the write below.
  const auto project = StoreProject(1, 0);
  EXPECT_EQ(ProjectDocumentOps::BuildView(kProjects, *project->Id, std::nullopt, key_), nullptr);
  auto design = std::make_shared<records::DesignInput>(testdata::FullDesign());
  // The design takes the id and Text1 that the project already names, so the project document
  // itself needs no change for its view to find the design.
  design->Id = (*project->Members)[0].Id;
  design->Text1 = (*project->Members)[0].Text1;
  // The write is addressed by the project's collection and id, not by the name MemberDesigns
  // gives. That the view then builds shows that both routes lead to the same designs.
  ASSERT_NE(DocumentStore::PutConverted(kProjects, *project->Id, design, key_), nullptr);
  EXPECT_NE(ProjectDocumentOps::BuildView(kProjects, *project->Id, std::nullopt, key_), nullptr);
}

TEST_F(ProjectDocumentsTest, RecordingARevisionOfAnUnknownMemberKeepsTheMembers) {
  const auto project = StoreProject(2);
  const auto written = ProjectDocumentOps::RecordRevision(key_, Ref(*project), "unknown", std::string("r"));
  // The vectors are compared by value: an unknown member id is neither an error nor a reason to
  // add a member, and a project is still returned.
  EXPECT_EQ(*written->Members, *project->Members);
  const auto changed = ProjectDocumentOps::RecordRevision(key_, Ref(*project), *(*project->Members)[0].Id,
                                                          std::string("r2"));
  EXPECT_EQ((*changed->Members)[0].Text1, "r2");
  // Only the member with the matching id takes the new Text1; its neighbour must stay equal in
  // every compared field.
  EXPECT_EQ((*changed->Members)[1], (*project->Members)[1]);
}

TEST_F(ProjectDocumentsTest, TheProjectsOwnDesignIsMadeOnceAndReadBack) {
  const auto project = StoreProject(1);
  // The first call finds no design and makes one under the project's own id, with no length and no
  // nodes. The second call must find that design, which the equal Text1 shows.
  const auto [made, noShape] = ProjectDocumentOps::LoadOrCreateDesign(kProjects, *project->Id, key_);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Id, project->Id);
  EXPECT_FALSE(made->Length);
  EXPECT_EQ(made->Nodes->Count(), 0u);
  const auto [read, shape] = ProjectDocumentOps::LoadOrCreateDesign(kProjects, *project->Id, key_);
  EXPECT_EQ(read->Text1, made->Text1);
}

TEST_F(ProjectDocumentsTest, DuplicateGivesNewIdentitiesAndLeavesTheOriginal) {
  const auto project = StoreProject(2);
  const auto copy = ProjectDocumentOps::Duplicate(kProjects, *project->Id, key_);
  ASSERT_TRUE(copy && copy->Id);
  EXPECT_NE(copy->Id, project->Id);
  // Node ids are kept while the project and its members get new ids. The copied members can
  // therefore keep their StartNodeId values and still find their nodes.
  EXPECT_EQ(*copy->Nodes, *project->Nodes);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NE((*copy->Members)[i].Id, (*project->Members)[i].Id);
    EXPECT_EQ((*copy->Members)[i].StartNodeId, (*project->Members)[i].StartNodeId);
  }
  // A view is null when a member's design is missing, so this also proves that the designs were
  // stored again under the copy's collection and the new member ids.
  EXPECT_TRUE(ProjectDocumentOps::BuildView(kProjects, *copy->Id, std::nullopt, key_));
  // The original is read back from the store, because the project held in memory would look
  // unchanged even if Duplicate had overwritten the stored one.
  const auto original = ProjectDocumentOps::BuildView(kProjects, *project->Id, std::nullopt, key_);
  ASSERT_TRUE(original);
  EXPECT_EQ(*original->Project->Members, *project->Members);
}

TEST_F(ProjectDocumentsTest, ImportingTheSameProjectTwiceGivesTwoIndependentProjects) {
  const auto project = StoreProject(2);
  const std::string bundle = Bundle(*project);
  // The imported collection is still empty, so the first import can keep the project's id. The
  // second finds that id taken and must store under a new one.
  const ImportResult first = ProjectDocuments::ImportBundle(key_, bundle);
  ASSERT_TRUE(first.Imported) << (first.Problems.empty() ? "" : first.Problems[0].Path + first.Problems[0].Message);
  const auto firstView = ProjectDocumentOps::BuildView(ProjectDocuments::ImportedProjects, *project->Id,
                                                       std::nullopt, key_);
  ASSERT_TRUE(firstView);
  const ImportResult second = ProjectDocuments::ImportBundle(key_, bundle);
  ASSERT_TRUE(second.Imported);
  const auto entries = DesignStore::Service()->Query(key_, ProjectDocuments::ImportedProjects);
  ASSERT_EQ(entries.size(), 2u);
  for (const auto& entry : entries) {
    // An entry's name serves as the project's id here. Building each view checks that both imports
    // brought their own member designs, not just a project document.
    EXPECT_TRUE(ProjectDocumentOps::BuildView(ProjectDocuments::ImportedProjects, entry.Name, std::nullopt, key_))
        << entry.Name;
  }
  // Each result names what it stored: the second its new id, so that opening it finds the copy.
  ASSERT_TRUE(first.Package && first.Package->Project && second.Package && second.Package->Project);
  EXPECT_EQ(first.Package->Project->Id, project->Id);
  ASSERT_TRUE(second.Package->Project->Id);
  EXPECT_NE(second.Package->Project->Id, project->Id);
  EXPECT_TRUE(ProjectStore::Load(ProjectDocuments::ImportedProjects, second.Package->Project->Id, std::nullopt, key_));
  // The first import is opened again after the second and compared with the view taken between
  // them, so an overwrite of its members would show.
  const auto again = ProjectDocumentOps::BuildView(ProjectDocuments::ImportedProjects, *project->Id, std::nullopt,
                                                   key_);
  ASSERT_TRUE(again);
  EXPECT_EQ(*again->Project->Members, *firstView->Project->Members);
}

TEST_F(ProjectDocumentsTest, AFaultyBundleIsRefusedByFieldAndStoresNothing) {
  const auto project = StoreProject(2);
  // Each case damages an otherwise importable package through `change`. The reported path must
  // match exactly, the message only in part.
  struct Case {
    const char* name;
    std::function<void(records::DocumentPackage&)> change;
    std::string path;     // the field the check names
    std::string message;  // a part of the message
  };
  const Case cases[] = {
      {"a dangling member reference",
       [](records::DocumentPackage& package) {
         // The package shares its documents through pointers, so the project and its member vector
         // are copied, the copy is altered and then put back in the package.
         auto p = std::make_shared<ProjectDocument>(*package.Project);
         auto members = std::make_shared<std::vector<records::SketchMember>>(*p->Members);
         (*members)[1].EndNodeId = "nowhere";
         p->Members = members;
         package.Project = p;
       },
       "Project.Members[1].EndNodeId", "names no node"},
      // The strict reading refuses a negative length already, naming the member.
      {"a negative member length",
       [](records::DocumentPackage& package) {
         auto designs = std::make_shared<std::vector<records::DesignWithShape>>(*package.ProjectDesigns);
         // The same copy-and-replace is done for the second member's design, which gets a length
         // of -2 m and is wrapped again without a shape.
         auto broken = std::make_shared<records::DesignInput>(*(*designs)[1].Design);
         broken->Length = numeric::Quantity(numeric::UnitDefinitions::Metre().Key, -2.0);
         (*designs)[1] = records::DesignWithShape::Create(broken, nullptr);
         package.ProjectDesigns = designs;
       },
       "", "Length"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The package is built anew from the stored project for each case, so the damage done by one
    // case does not carry over to the next.
    records::DocumentPackage package = ProjectDocumentOps::CreateWithView(key_, Ref(*project));
    c.change(package);
    const ImportResult result = ProjectDocuments::ImportBundle(key_, DocumentJson::Write(package));
    EXPECT_FALSE(result.Imported);
    // Exactly one problem is expected, so one fault must not set off a string of follow-up
    // messages.
    ASSERT_EQ(result.Problems.size(), 1u);
    EXPECT_EQ(result.Problems[0].Path, c.path);
    EXPECT_NE(result.Problems[0].Message.find(c.message), std::string::npos) << result.Problems[0].Message;
    EXPECT_TRUE(DesignStore::Service()->Query(key_, ProjectDocuments::ImportedProjects).empty());
  }
}

// Every current entry under the store's root, by path: what the lists and loads of the application
// read.
std::set<std::string> CurrentEntries(const fs::path& root) {
  std::set<std::string> entries;
  // Iterating a folder that does not exist would throw, so a store without a current folder counts
  // as having no entries.
  if (!fs::exists(root / "current")) return entries;
  for (const auto& entry : fs::recursive_directory_iterator(root / "current")) {
    // Paths are taken relative to the root and kept in a set, so two snapshots compare equal
    // whatever order the file system lists them in. Folders are not counted, so an empty one left
    // behind makes no difference.
    if (entry.is_regular_file()) entries.insert(entry.path().lexically_relative(root).string());
  }
  return entries;
}

TEST_F(ProjectDocumentsTest, AWriteThatFailsPartWayTakesBackEveryEntryTheImportWrote) {
  const auto project = StoreProject(3);
  const std::string bundle = Bundle(*project);
  // Taken after the source project and its designs are stored, so a later difference can only come
  // from the import.
  const auto before = CurrentEntries(folder_);
  // The third entry's first write fails as a full disk would.
  int entries = 0;
  std::set<fs::path> seen;
  DesignStore::Service()->SetWriteCheck([&](const fs::path& path) {
    // current/<space>/<collection>/<name>: the history copies of an entry do not count.
    if (path.parent_path().parent_path().parent_path().filename() != "current") return;
    // A path counts only the first time it is seen, because insert reports true just once for it.
    // Entries one and two pass and the third throws, which leaves two written entries for the
    // import to take back.
    if (seen.insert(path).second && ++entries == 3) throw std::runtime_error("no space left on the device");
  });
  const ImportResult result = ProjectDocuments::ImportBundle(key_, bundle);
  // The check captures local variables by reference, so it must be removed before they go out of
  // scope, and also so that the import at the end can write.
  DesignStore::Service()->SetWriteCheck(nullptr);
  EXPECT_FALSE(result.Imported);
  ASSERT_EQ(result.Problems.size(), 1u);
  EXPECT_EQ(result.Problems[0].Message, "no space left on the device");
  // The count stays at 3 only if the import touches no further new entry after the failure,
  // neither by carrying on nor while taking back.
  EXPECT_EQ(entries, 3);
  EXPECT_EQ(CurrentEntries(folder_), before);
  EXPECT_TRUE(DesignStore::Service()->Query(key_, ProjectDocuments::ImportedProjects).empty());
  // The same bundle imports whole once the disk writes again.
  EXPECT_TRUE(ProjectDocuments::ImportBundle(key_, bundle).Imported);
}

TEST_F(ProjectDocumentsTest, ABundleWithADesignAndAProjectImportsOnlyTheDesign) {
  const auto project = StoreProject(1);
  records::DocumentPackage package = ProjectDocumentOps::CreateWithView(key_, Ref(*project));
  auto design = std::make_shared<records::DesignInput>(testdata::FullDesign());
  // The added design gets its own id, by which it is looked up among the imported designs below;
  // the project in the same package must leave no entry.
  design->Id = util::GuidText::NewShortId();
  package.Design = design;
  const ImportResult result = ProjectDocuments::ImportBundle(key_, DocumentJson::Write(package));
  EXPECT_TRUE(result.Imported);
  EXPECT_TRUE(DesignStore::Load(key_, ProjectDocuments::ImportedDesigns, *design->Id, std::nullopt));
  EXPECT_TRUE(DesignStore::Service()->Query(key_, ProjectDocuments::ImportedProjects).empty());
}

}  // namespace
}  // namespace engine::project
