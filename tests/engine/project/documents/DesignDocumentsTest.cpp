/*
 * Runs the operations on whole designs (copy, remove, duplicate, change of settings or design
 * code, opening) against a real document store in a fresh folder. Apart from the copy test, which
 * works in memory, a test first saves a complete design through Store, calls the operation by
 * collection and id, and then loads the result back through DesignStore, so the assertions see
 * what was stored and not just what was returned. The store and the application context are set
 * through static calls and shared by the code under test, so the fixture sets both before a test
 * and clears both after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/project/documents/DesignDocuments.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/records/DesignInput.h"
#include "engine/records/DocumentKinds.h"
#include "numeric/UnitDefinitions.h"
#include "util/base/GuidText.h"
#include "services/app/ApplicationContext.h"
#include "services/guard/Exceptions.h"
#include "services/store/DocumentStoreService.h"
#include "tests/engine/project/documents/DocumentTestData.h"
#include "tests/support/TestFolder.h"
#include "tests/support/TestSupport.h"
#include "util/styles/TextOption.h"

namespace engine::project {
namespace {

namespace fs = std::filesystem;
using services::DocumentStoreService;

class DesignDocumentsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = testsupport::FreshTestFolder("design-documents-");
    DocumentStoreService::SetCurrent(std::make_shared<DocumentStoreService>(folder_));
    services::ApplicationContext::Publish(
        std::make_shared<services::ApplicationContext>(std::make_shared<util::UserSettings>()));
  }
  void TearDown() override {
    // The store works on folder_, so it is taken out of use before the folder is deleted.
    DocumentStoreService::SetCurrent(nullptr);
    services::ApplicationContext::Publish(nullptr);
    fs::remove_all(folder_);
  }
  // A stored copy of the full test design; returns its id.
  std::string Store(std::string_view collection = DocumentCollections::Designs) {
    auto design = std::make_shared<records::DesignInput>(testdata::FullDesign());
    // A new id for each call keeps two stored designs in one test apart, although both start from
    // the same test data.
    design->Id = util::GuidText::NewShortId();
    // The stamp comes after the id is set and before the save, because SaveChecked refuses a
    // design that lacks its id or its revision.
    DocumentStamping::Refresh(*design);
    DesignStore::SaveChecked(collection, *design, key_);
    return *design->Id;
  }
  // Counts the regular files whose full path contains the given text. The folder's own path takes
  // part in the match, so the text must not occur in it, or all files would count.
  std::size_t FilesUnder(std::string_view part) const {
    std::size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
      if (entry.is_regular_file() && entry.path().string().find(part) != std::string::npos) ++count;
    }
    return count;
  }
  fs::path folder_;
  DocumentKey key_;
};

TEST_F(DesignDocumentsTest, CopyDesignGivesNewShortIdsAndUtcTimes) {
  auto design = std::make_shared<records::DesignInput>(testdata::FullDesign());
  auto shape = std::make_shared<records::ShapeModel>();
  shape->SetId(std::string("old-shape"));
  // Two readings of the same clock enclose the copy's time, so the test needs no fixed time and
  // allows the copy to fall within one millisecond of either.
  const std::int64_t before = services::ApplicationContext::NowUnixMs();
  const auto [copy, copiedShape] = DesignDocuments::CopyDesign(design, shape, std::nullopt);
  ASSERT_TRUE(copy->Id && copiedShape->Id());
  EXPECT_EQ(copy->Id->size(), 22u);
  // Length alone would accept any 22 characters; the id must also convert back to a GUID.
  EXPECT_TRUE(util::GuidText::TryFromShortId(*copy->Id));
  EXPECT_NE(*copy->Id, *copiedShape->Id());
  EXPECT_GE(copy->CreatedAt, before);
  EXPECT_LE(copy->CreatedAt, services::ApplicationContext::NowUnixMs());
  EXPECT_EQ(copiedShape->CreatedAt(), copy->CreatedAt);
  // The copied design must refer to the copied shape. If it kept "old-shape", the copy would still
  // depend on the original's shape.
  EXPECT_EQ(copy->Summary->Section->Reference2, copiedShape->Id());
  // An id passed in is taken as it stands, even one that is not 22 characters long, and a null
  // shape is accepted.
  EXPECT_EQ(DesignDocuments::CopyDesign(copy, nullptr, std::string("given")).first->Id, "given");
}

TEST_F(DesignDocumentsTest, RemovingAMissingDesignFailsAndRemovesNothing) {
  const std::string kept = Store();
  // Removing an unknown id throws instead of returning false, and the message ends with that id.
  testsupport::ExpectFailure<services::InvalidOperationError>(
      [&] { DesignDocuments::Remove(DocumentCollections::Designs, "AAAAAAAAAAAAAAAAAAAAAB", key_); },
      std::string(DesignDocuments::kMissingDesign) + ": AAAAAAAAAAAAAAAAAAAAAB");
  EXPECT_TRUE(DesignStore::Load(key_, DocumentCollections::Designs, kept, std::nullopt));

  EXPECT_TRUE(DesignDocuments::Remove(DocumentCollections::Designs, kept, key_));
  // After the removal Load returns null for the id, which is how a missing design shows on
  // reading.
  EXPECT_FALSE(DesignStore::Load(key_, DocumentCollections::Designs, kept, std::nullopt));
}

TEST_F(DesignDocumentsTest, DuplicateWithoutAShapeWritesOnlyTheCopy) {
  const std::string source = Store();
  // No shape is stored for the source, so the returned pair holds a copy of the design and a null
  // shape.
  const auto [copy, shape] = DesignDocuments::Duplicate(key_, DocumentCollections::Designs, source, "copies",
                                                        std::nullopt, std::nullopt);
  EXPECT_EQ(shape, nullptr);
  ASSERT_TRUE(copy && copy->Id);
  EXPECT_NE(*copy->Id, source);
  const auto stored = DesignStore::Load(key_, "copies", *copy->Id, std::nullopt);
  ASSERT_TRUE(stored);
  // An empty shape document beside the copy would go unnoticed in the returned pair, so the files
  // themselves are counted.
  EXPECT_EQ(FilesUnder(".shape"), 0u);
  EXPECT_TRUE(DesignStore::Load(key_, DocumentCollections::Designs, source, std::nullopt));
}

TEST_F(DesignDocumentsTest, UpdateSettingsWithoutTextOrFlagReplacesOnlyTheUnits) {
  const std::string id = Store();
  // The comparison base is loaded, not taken from the test data, because loading may complete the
  // settings.
  const auto before = DesignStore::Load(key_, DocumentCollections::Designs, id, std::nullopt);
  auto units = std::make_shared<numeric::UnitPreferenceMap>();
  (*units)["Length"] = numeric::UnitDefinitions::Millimetre().Key;
  // An absent text and an absent flag mean "leave as stored"; they do not clear the stored values.
  DesignDocuments::UpdateSettings(key_, DocumentCollections::Designs, id, units, std::nullopt, std::nullopt);
  const auto after = DesignStore::Load(key_, DocumentCollections::Designs, id, std::nullopt);
  ASSERT_TRUE(after->Settings && before->Settings);
  // The maps are compared by content, since the loaded design holds its own map and not the one
  // passed in.
  EXPECT_EQ(*after->Settings->Units, *units);
  EXPECT_EQ(after->Settings->Text, before->Settings->Text);
  EXPECT_EQ(after->Settings->Code, before->Settings->Code);
  EXPECT_EQ(after->Settings->Flag, before->Settings->Flag);
}

TEST_F(DesignDocumentsTest, SetDesignCodeAndOpenEntryReadTheStoredDesign) {
  const std::string id = Store();
  DesignDocuments::SetDesignCode(key_, DocumentCollections::Designs, id, "LRFD");
  const records::DocumentPackage package =
      DesignDocuments::OpenEntry(key_, {std::string(DocumentCollections::Designs), id, std::nullopt});
  EXPECT_EQ(package.Kind, std::string(records::DocumentKinds::Package));
  ASSERT_TRUE(package.Design);
  EXPECT_EQ(package.Design->DesignCodeKey, "LRFD");
  // Opening an id that is not stored gives a package without a design, where Remove throws for the
  // same situation.
  const records::DocumentPackage none =
      DesignDocuments::OpenEntry(key_, {std::string(DocumentCollections::Designs), std::string("x"), std::nullopt});
  EXPECT_FALSE(none.Design);
}

}  // namespace
}  // namespace engine::project
