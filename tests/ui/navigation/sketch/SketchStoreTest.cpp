// The two store adapters against a store in a fresh folder: a design written again after a
// change gets a revision of its own (the revision it came from stays readable as it was), and a
// stored page names its previous revision as its parent.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/project/documents/DocumentAccess.h"
#include "services/store/DocumentStoreService.h"
#include "tests/support/TestFolder.h"
#include "tests/ui/navigation/sketch/SketchFixture.h"
#include "ui/navigation/binding/BoundDesign.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchEditorPages.h"

namespace ui::navigation::sketchtest {
namespace {

class SketchStore : public SketchFixture {
 protected:
  void SetUp() override {
    SketchFixture::SetUp();
    folder_ = testsupport::FreshTestFolder("navigation-sketch-");
    services::DocumentStoreService::SetCurrent(std::make_shared<services::DocumentStoreService>(folder_));
  }
  void TearDown() override {
    services::DocumentStoreService::SetCurrent(nullptr);
    std::filesystem::remove_all(folder_);
    SketchFixture::TearDown();
  }
  std::filesystem::path folder_;
};

TEST_F(SketchStore, ARebuiltDesignIsStoredUnderANewRevisionAndTheOldOneStays) {
  StoreDesignWriter writer;
  DesignInput design;
  design.Id = "AAAAAAAAAAAAAAAAAAAAAA";
  design.Summary = memberTemplate_.Definition;
  design.Model = memberTemplate_.Model;
  design.Parameters = std::make_shared<const engine::records::DesignParameters>();
  const auto first = writer.PutDesign(kTarget, "P", design, key_);
  ASSERT_TRUE(first && first->Text1);

  DesignInput changed = *first;
  changed.IncludeSelfWeight = true;
  const auto second = writer.PutDesign(kTarget, "P", changed, key_);
  ASSERT_TRUE(second && second->Text1);
  EXPECT_NE(first->Text1, second->Text1);
  EXPECT_EQ(first->Text1, second->Text2);

  const std::string collection = "projects.P.members";
  const auto old = engine::project::DesignStore::Load(key_, collection, design.Id, first->Text1);
  ASSERT_TRUE(old);
  EXPECT_FALSE(old->IncludeSelfWeight);
  const auto current = engine::project::DesignStore::Load(key_, collection, design.Id, second->Text1);
  ASSERT_TRUE(current);
  EXPECT_TRUE(current->IncludeSelfWeight);
}

TEST_F(SketchStore, AStoredPageIsANewRevisionWhoseParentIsThePageItCameFrom) {
  DocumentNavigationStore store;
  auto page = std::make_shared<ProjectDocument>();
  page->Id = "BBBBBBBBBBBBBBBBBBBBBB";
  const auto first = store.PutPage(kTarget, page, key_);
  ASSERT_TRUE(first && first->Text1);
  auto edited = std::make_shared<ProjectDocument>(*first);
  edited->Text3 = "Portal frame";
  const auto second = store.PutPage(kTarget, edited, key_);
  ASSERT_TRUE(second && second->Text1);
  EXPECT_NE(first->Text1, second->Text1);
  EXPECT_EQ(first->Text1, second->Text2);
  EXPECT_EQ(std::nullopt, edited->Text2);  // the given page is left as it was
}

// The controller screen page's stored design is its route's project's member at its new revision:
// the stored project names it; without a route nothing is recorded.
TEST_F(SketchStore, TheControllerScreenPageRecordsAStoredDesignsRevisionInItsRoutesProject) {
  DocumentNavigationStore store;
  auto page = std::make_shared<ProjectDocument>();
  page->Id = "CCCCCCCCCCCCCCCCCCCCCC";
  engine::records::SketchMember member;
  member.Id = "DDDDDDDDDDDDDDDDDDDDDD";
  member.Text1 = "r1";
  page->Members = std::make_shared<const std::vector<engine::records::SketchMember>>(std::vector{member});
  ASSERT_TRUE(store.PutPage(kTarget, page, key_));
  auto design = std::make_shared<BoundDesign>();
  design->Id = member.Id;
  design->Text1 = "r2";
  const auto memberRevision = [&] {
    const auto stored = engine::project::ProjectStore::Load(kTarget, page->Id, std::nullopt, key_);
    return stored && stored->Members && !stored->Members->empty() ? stored->Members->front().Text1 : std::nullopt;
  };

  ControllerScreenPage screenPage([](const ControllerScreenSetup&) { return nullptr; }, PageControllerServices{});
  screenPage.SetDocumentKey(key_);
  screenPage.SetCurrentAddress(screens::PageAddress{std::string(kTarget), page->Id, std::nullopt, std::nullopt});
  screenPage.RegisterDocumentObserver(design);
  EXPECT_EQ(memberRevision(), std::optional<std::string>("r1"));
  screenPage.SetCurrentRoute(screens::RouteTarget{});
  screenPage.RegisterDocumentObserver(design);
  EXPECT_EQ(memberRevision(), std::optional<std::string>("r2"));
}

}  // namespace
}  // namespace ui::navigation::sketchtest
