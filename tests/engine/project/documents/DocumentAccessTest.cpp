// The document access layer over a store in a fresh folder: identity checks before a write,
// completion after a read, stored custom shapes, derived collections, generic puts and the
// resolution of a member's section.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/checks/shapes/ShapeModels.h"
#include "engine/codes/catalogue/PropertySet.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "engine/codes/sections/ShapeKinds.h"
#include "engine/codes/sections/ShapeModel.h"
#include "engine/project/catalogue/SectionCatalog.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DocumentKinds.h"
#include "engine/records/DocumentPackage.h"
#include "engine/records/ProjectDocument.h"
#include "engine/records/ShapeModel.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/app/ApplicationContext.h"
#include "services/guard/Exceptions.h"
#include "services/store/DocumentStoreService.h"
#include "tests/engine/project/documents/DocumentTestData.h"
#include "tests/support/TestFolder.h"
#include "util/core/ContentSource.h"
#include "util/styles/TextOption.h"

namespace engine::project {
namespace {

namespace fs = std::filesystem;
using namespace testdata;
using services::DocumentStoreService;

// Lists the files below the folder by their relative paths. A folder that does not exist counts as
// empty; without that check the directory iterator would throw.
std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> files;
  if (!fs::exists(folder)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) files.push_back(entry.path().lexically_relative(folder).string());
  }
  return files;
}

// The shipped section tables, loaded once for the file and made current.
void UseShippedCatalogue() {
  // The initialiser of a static local runs on the first call only, so later calls cost nothing.
  // The catalogue stays current for the rest of the process, as no TearDown clears it.
  static const bool loaded = [] {
    const char* root = std::getenv("PROJECT_SOURCE_DIR");
    // Without the environment variable the tables are looked for in "resources" below the working
    // directory.
    SectionCatalog::CreateCurrent(std::make_shared<util::ContentSource>(fs::path(root ? root : ".") / "resources"));
    return true;
  }();
  (void)loaded;
}

class DocumentAccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testsupport::FreshTestFolder("documents-");
    store_ = std::make_shared<DocumentStoreService>(folder_);
    DocumentStoreService::SetCurrent(store_);
    settings_ = std::make_shared<util::UserSettings>();
    // A recognisable value: a design stored without settings must come back with this 4 as its
    // Settings->Code.
    settings_->Count = 4;
    services::ApplicationContext::Publish(std::make_shared<services::ApplicationContext>(settings_));
  }
  void TearDown() override {
    DocumentStoreService::SetCurrent(nullptr);
    services::ApplicationContext::Publish(nullptr);
    fs::remove_all(folder_);
  }

  // A stamped design, as the design documents hand one to SaveChecked.
  static records::DesignInput Stamped(records::DesignInput design) {
    // Clearing the id and revision of the test data makes Refresh assign new ones, so callers can
    // rely on both being set in the returned design.
    design.Id.reset();
    design.Text1.reset();
    DocumentStamping::Refresh(design, 1000);
    return design;
  }

  // The order of these two members matters: scope_ is built from clock_'s pool and main queue, so
  // clock_ must be declared first. Destruction runs in reverse, which ends the scope while the
  // clock still exists.
  platform::VirtualClock clock_;
  platform::Runtime::Scope scope_{clock_.Pool(), clock_.Main()};
  fs::path folder_;
  std::shared_ptr<DocumentStoreService> store_;
  std::shared_ptr<util::UserSettings> settings_;
  // A key with its default values; in a remote address it appears as "default-space", as the
  // sending test shows.
  const DocumentKey key_{};
};

TEST_F(DocumentAccessTest, SaveCheckedRefusesADocumentWithoutIdentityOrRevisionIdentityFirst) {
  struct Case {
    const char* what;
    bool id;
    bool revision;
    const char* message;
  };
  // The third case fixes the order of the checks: with both missing, the message is about the
  // identity.
  const Case cases[] = {
      {"no identity", false, true, "the document has no identity (Id); it was not saved"},
      {"no revision", true, false, "the document has no revision (Text1); it was not saved"},
      {"neither", false, false, "the document has no identity (Id); it was not saved"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    records::DesignInput design = Stamped(FullDesign());
    if (!c.id) design.Id.reset();
    if (!c.revision) design.Text1.reset();
    // The exception is caught by hand because its text is compared as well as its type.
    try {
      DesignStore::SaveChecked(DocumentCollections::Designs, design, key_);
      ADD_FAILURE() << "no failure";
    } catch (const services::StrictGuardFailure& e) {
      EXPECT_STREQ(c.message, e.what());
    }
  }
  // The checks run before the first write, so three refused saves leave no file behind.
  EXPECT_TRUE(FilesUnder(folder_).empty());
  // A received design whose identity would climb out of the store is refused just as well.
  records::DesignInput hostile = Stamped(FullDesign());
  // This design has an id and a revision, so it passes the two checks above and is refused for the
  // form of its id, with a different exception type.
  hostile.Id = "../x";
  EXPECT_THROW(DesignStore::SaveChecked(DocumentCollections::Designs, hostile, key_), std::invalid_argument);
  EXPECT_TRUE(FilesUnder(folder_).empty());
}

TEST_F(DocumentAccessTest, ASavedDesignLoadsBackCompletedAndByRevision) {
  const records::DesignInput first = Stamped(FullDesign());
  EXPECT_FALSE(DesignStore::SaveChecked(DocumentCollections::Designs, first, key_).Queued);  // no address: no send
  // The copy keeps the id of the first design, so saving it adds a revision to the same document
  // and does not create a second document.
  records::DesignInput second = first;
  second.Text3 = "changed";
  // Refresh must report a change here. Without a new revision the two saves could not be told
  // apart, and loading the older one below would prove nothing.
  ASSERT_TRUE(DocumentStamping::Refresh(second, 2000));
  DesignStore::SaveChecked(DocumentCollections::Designs, second, key_);

  const auto current = DesignStore::Load(key_, DocumentCollections::Designs, first.Id, std::nullopt);
  ASSERT_NE(nullptr, current);
  ExpectSameDesign(second, *current);  // complete already: ApplySettings keeps every member
  // Naming a revision loads that one, even though a newer one has been saved since.
  const auto older = DesignStore::Load(key_, DocumentCollections::Designs, first.Id, first.Text1);
  ASSERT_NE(nullptr, older);
  EXPECT_EQ("Roof beam", older->Text3);
  // An unknown revision gives null; the load does not fall back to the current revision.
  EXPECT_EQ(nullptr, DesignStore::Load(key_, DocumentCollections::Designs, first.Id, "NoSuchRevision"));
  // The query counts documents, not revisions: two saves under one id give one result.
  EXPECT_EQ(1u, DesignStore::Query(key_).size());

  // A stored design without settings is completed from the current settings on loading.
  records::DesignInput bare = Stamped(records::DesignInput{});
  DesignStore::SaveChecked(DocumentCollections::Designs, bare, key_);
  const auto completed = DesignStore::Load(key_, DocumentCollections::Designs, bare.Id, std::nullopt);
  ASSERT_NE(nullptr, completed);
  EXPECT_EQ(std::string(records::DocumentKinds::Design), completed->Kind);
  // The 4 comes from the Count of the published user settings, since the stored design held no
  // settings of its own.
  EXPECT_EQ(4, completed->Settings->Code);
  EXPECT_NE(nullptr, completed->Parameters);
}

TEST_F(DocumentAccessTest, ShapesAreResolvedFromTheStoreOrBuiltForAKindAndOtherwiseAbsent) {
  // The collection for a design's shapes is named from the design's collection and id, so it can
  // be worked out from the design alone without a stored link.
  EXPECT_EQ("c" + std::string(DocumentCollections::NameSeparator) + "n" + std::string(DocumentCollections::ShapeSuffix),
            DocumentCollections::ShapeCollection("c", "n"));
  // For a design that is not stored the pair itself is null, which differs from a pair whose Shape
  // is null.
  EXPECT_EQ(nullptr, DesignStore::LoadWithShape(DocumentCollections::Designs, "NotStoredAtAllXXXXXXXXX", std::nullopt,
                                                key_));

  // A stored custom shape named by the design's section.
  records::DesignInput design = Stamped(FullDesign());
  auto shape = checks::ShapeModels::Create(*codes::ShapeModel::CreateForItem(codes::ShapeKinds::Tee));
  shape->SetDescriptorData(nullptr);  // a stored shape may lack its named list: it gets an empty one
  DocumentStamping::Refresh(*shape, 1000);
  // The design holds its summary through a shared pointer, so the change is made on a copy that
  // then replaces the old one.
  auto summary = std::make_shared<records::MemberSummary>(*design.Summary);
  // With Reference1 cleared, the section is identified by the stored shape alone: Reference2 holds
  // its id and Reference3 its revision.
  summary->Section->Reference1.reset();
  summary->Section->Reference2 = shape->Id();
  summary->Section->Reference3 = shape->Text1();
  design.Summary = summary;
  // The design is stamped again after its summary changed, so that the saved revision belongs to
  // the new content.
  DocumentStamping::Refresh(design, 2000);
  DesignStore::SaveChecked(DocumentCollections::Designs, design, key_);
  // The shape must be saved in the collection derived from this design's id, because that is where
  // LoadWithShape looks for it.
  const std::string shapes = DocumentCollections::ShapeCollection(DocumentCollections::Designs, *design.Id);
  DesignStore::SaveChecked(shapes, *shape, key_);
  const auto pair = DesignStore::LoadWithShape(DocumentCollections::Designs, design.Id, std::nullopt, key_);
  ASSERT_NE(nullptr, pair);
  ASSERT_NE(nullptr, pair->Shape);
  EXPECT_EQ(shape->Id(), pair->Shape->Id());
  EXPECT_EQ(std::string(records::DocumentKinds::Shape), pair->Shape->Kind());
  // The list was null when saved and is empty here, so code that reads a loaded shape need not
  // check this member for null.
  ASSERT_NE(nullptr, pair->Shape->DescriptorData());
  EXPECT_TRUE(pair->Shape->DescriptorData()->empty());
  // The reference that LoadWithShape has just resolved gives no shape when the last argument is
  // true.
  EXPECT_EQ(nullptr, DesignStore::ResolveShape(shapes, key_, summary.get(), true));

  // A kind with a present, empty section reference gets a new model of that kind.
  records::MemberSummary kindOnly;
  // Compare with the steps after it: the kind stays the same throughout, and just the section
  // reference decides whether a model is built.
  kindOnly.ShapeKind = std::string(codes::ShapeKinds::Rectangle);
  kindOnly.Section = records::SectionChoice{};
  const auto built = DesignStore::ResolveShape(shapes, key_, &kindOnly, false);
  ASSERT_NE(nullptr, built);
  EXPECT_EQ(std::string(codes::ShapeKinds::Rectangle), built->ShapeKind());
  // Any reference part set with no stored match, or no section at all: no shape.
  kindOnly.Section->Reference1 = "W18X50";
  EXPECT_EQ(nullptr, DesignStore::ResolveShape(shapes, key_, &kindOnly, false));
  kindOnly.Section.reset();
  EXPECT_EQ(nullptr, DesignStore::ResolveShape(shapes, key_, &kindOnly, false));

  // A stored shape that cannot be outlined is not returned.
  auto broken = checks::ShapeModels::Create(*codes::ShapeModel::CreateForItem(codes::ShapeKinds::Rectangle));
  broken->SetParameterEntries(nullptr);
  DocumentStamping::Refresh(*broken, 1000);
  // The save succeeds, because SaveChecked looks at identity and revision and not at the geometry.
  // The shape is turned away on reading, where LoadStoredShape returns null.
  DesignStore::SaveChecked(shapes, *broken, key_);
  EXPECT_FALSE(DesignStore::CheckStoredShape(*broken));
  EXPECT_EQ(nullptr, DesignStore::LoadStoredShape(shapes, key_, broken->Id(), std::nullopt));
}

TEST_F(DocumentAccessTest, GenericPutsWriteOnlyDocumentsOfTheirType) {
  records::ProjectDocument project;
  DocumentStamping::Refresh(project, 1000);
  // std::any gives back a value only under its exact type, so the documents are passed as shared
  // pointers to const, in the same form as the project further down.
  const auto design = std::make_shared<const records::DesignInput>(Stamped(FullDesign()));
  // The last argument chooses how a document of another type is refused: false returns null, true
  // throws InvalidCastError. Neither writes a file.
  EXPECT_EQ(nullptr, DocumentStore::Put(DocumentCollections::Projects, std::any(design), key_, false));
  EXPECT_EQ(nullptr, DocumentStore::Put(DocumentCollections::Projects, std::any(42), key_, false));
  EXPECT_TRUE(FilesUnder(folder_).empty());
  EXPECT_THROW(DocumentStore::Put(DocumentCollections::Projects, std::any(design), key_, true),
               services::InvalidCastError);
  EXPECT_TRUE(FilesUnder(folder_).empty());

  const auto shared = std::make_shared<const records::ProjectDocument>(project);
  // Put returns the very pointer it was given, so the comparison by address holds.
  EXPECT_EQ(shared, ProjectStore::Put(std::any(shared), key_));
  const auto loaded = ProjectStore::Load(DocumentCollections::Projects, project.Id, std::nullopt, key_);
  ASSERT_NE(nullptr, loaded);
  EXPECT_EQ(std::string(records::DocumentKinds::Project), loaded->Kind);
  EXPECT_EQ(1u, ProjectStore::Query(key_).size());

  // Here a design is accepted although the collection is that of projects: it goes into the
  // collection derived from the project's id, where the next load finds it.
  EXPECT_EQ(design, DocumentStore::PutConverted(DocumentCollections::Projects, *project.Id, std::any(design), key_));
  const std::string members = DocumentCollections::Derived(DocumentCollections::Projects, *project.Id,
                                                           DocumentCollections::SubDocumentSuffix);
  EXPECT_NE(nullptr, DesignStore::Load(key_, members, design->Id, std::nullopt));
  EXPECT_TRUE(DocumentStore::Remove(members, *design->Id, key_));
  EXPECT_EQ(nullptr, DesignStore::Load(key_, members, design->Id, std::nullopt));
}

TEST_F(DocumentAccessTest, ASaveIsSentOnlyToAnAddressTheUserSet) {
  std::vector<std::string> sent;
  // The sender is replaced by one that records the address, so the test uses no network.
  store_->SetSender([&](const std::string& url, const std::string&, const services::RequestOptions&) {
    sent.push_back(url);
  });
  const records::DesignInput design = Stamped(FullDesign());
  DesignStore::SaveChecked(DocumentCollections::Designs, design, key_);
  // Time stands still on the virtual clock until it is advanced. Moving it on gives a delayed send
  // the chance to run, so the empty list shows that none was queued.
  clock_.AdvanceBy(std::chrono::milliseconds(100));
  EXPECT_TRUE(sent.empty());
  store_->SetRemoteAddress("https://store.example.com");
  // The same revision is saved again and now queued, so the address alone makes the difference.
  EXPECT_TRUE(DesignStore::SaveChecked(DocumentCollections::Designs, design, key_).Queued);
  clock_.AdvanceBy(std::chrono::milliseconds(100));
  // The address is built from the remote address, the space, the collection and then the id and
  // revision joined by a dot.
  EXPECT_EQ((std::vector<std::string>{"https://store.example.com/default-space/designs/" + *design.Id + "." +
                                      *design.Text1}),
            sent);
}

// W18X50: AISC Shapes Database v16.0 (an I-section, A = 14.7 in²).
TEST_F(DocumentAccessTest, MemberSectionsResolveFromTheCatalogueOrAStoredShape) {
  UseShippedCatalogue();
  struct Case {
    const char* what;
    const char* name;
    double angle;
    bool resolved;
    std::int32_t rotation;
  };
  // The two half angles fix the rounding rule, half to even: 89.5 gives 90 and so does 90.5.
  // Cutting off would turn 89.5 into 89, and rounding halves up would turn 90.5 into 91.
  const Case cases[] = {
      {"W18X50 at 0", "W18X50", 0.0, true, 0},
      {"W18X50 at 90", "W18X50", 90.0, true, 90},
      {"89.5 rounds to the even 90", "W18X50", 89.5, true, 90},
      {"90.5 rounds to the even 90", "W18X50", 90.5, true, 90},
      {"an unknown name", "NoSuchSection", 0.0, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    records::MemberSummary definition;
    definition.Section = records::SectionChoice{};
    definition.Section->Reference1 = c.name;
    definition.Section->RotationAngle = c.angle;
    // With no stored shape given, the name in Reference1 is looked up in the catalogue. An unknown
    // name gives an unresolved member with rotation 0 and does not throw.
    const ResolvedMember member = MemberDefinition::Resolve(nullptr, definition);
    EXPECT_EQ(c.resolved, member.Resolved);
    EXPECT_EQ(c.rotation, member.Rotation);
    EXPECT_EQ(c.resolved, member.Item != nullptr);
    if (c.resolved) {
      ASSERT_NE(nullptr, member.Section);
      EXPECT_EQ(codes::ShapeKinds::IBeam, member.Section->KindName());
      // The base value is in square metres, so dividing twice by 0.0254 gives square inches:
      // 0.009484 m² becomes 14.7 in².
      EXPECT_NEAR(14.7, member.Item->GetQuantity(codes::PropertyCode::Area).BaseValue() / 0.0254 / 0.0254, 0.05);
    }
  }
  // A stored custom shape: resolved without a catalogue item.
  records::MemberSummary custom;
  // The summary has no section at all, so the shape passed in is enough to resolve the member.
  const auto shape =
      checks::ShapeModels::Create(*codes::ShapeModel::CreateForItem(codes::ShapeKinds::CircularHollow));
  const ResolvedMember member = MemberDefinition::Resolve(shape, custom);
  EXPECT_TRUE(member.Resolved);
  EXPECT_EQ(nullptr, member.Item);
  ASSERT_NE(nullptr, member.Section);
  EXPECT_EQ(codes::ShapeKinds::CircularHollow, member.Section->KindName());
}

}  // namespace
}  // namespace engine::project
