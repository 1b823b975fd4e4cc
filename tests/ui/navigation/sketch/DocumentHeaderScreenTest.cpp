// The document header bar as a user meets it on the harness: the compact row at 600 points and
// the wide row from 601 (which controls show, in which order, where), the back and forward buttons
// dimmed while the history cannot move and moving the host when tapped, the save button after a
// cancelled and after a written save, the four commands, and a tap on the bar's background
// closing what is presented.
#include "ui/navigation/sketch/DocumentHeaderScreen.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <any>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "platform/views/View.h"
#include "services/guard/Guard.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/screens/routing/RoutingFakes.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/navigation/sketch/NavigationHost.h"

namespace ui::navigation {
namespace {

namespace fs = std::filesystem;
using engine::records::NavigationState;
using engine::records::ProjectDocument;

std::shared_ptr<const ProjectDocument> HeaderPage(const std::string& revision, const std::string& title = "Portal frame") {
  auto page = std::make_shared<ProjectDocument>();
  page->Id = "P";
  page->Text1 = revision;
  page->Text3 = title;
  return page;
}

// Views of any revision; pages stored as they are.
class HeaderPageStore final : public INavigationStore {
 public:
  FramePage PutPage(std::string_view, const FramePage& page, const services::DocumentKey&) override { return page; }
  FrameState BuildView(std::string_view, std::string_view, const std::optional<std::string>& revision,
                       const services::DocumentKey&) override {
    auto state = std::make_shared<NavigationState>();
    state->Project = HeaderPage(revision.value_or("current"));
    state->Items = std::make_shared<const std::vector<engine::records::DesignWithShape>>();
    return state;
  }
  engine::project::DesignAndShape ProjectDesign(std::string_view, std::string_view,
                                                const services::DocumentKey&) override {
    return {};
  }
};

class HeaderRevision final : public screens::HistoryPage {
 public:
  explicit HeaderRevision(const std::string& revision) : revision_(std::make_shared<const std::string>(revision)) {}
  [[nodiscard]] screens::HistoryObject Argument() const override { return nullptr; }
  [[nodiscard]] screens::HistoryObject Content() const override { return revision_; }
  [[nodiscard]] screens::HistoryObject Key() const override { return revision_; }

 private:
  screens::HistoryObject revision_;
};

class DocumentHeaderTest : private hosttests::ShippedResources, public hosttests::PeerFixture {
 protected:
  DocumentHeaderTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    scratch_ = fs::temp_directory_path() / ("document-header-" + std::string(info->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(scratch_);
    ::setenv("XDG_CACHE_HOME", scratch_.c_str(), 1);
    NavigationHostParts parts;
    parts.Store = std::make_shared<HeaderPageStore>();
    parts.HistoryStore = history_;
    parts.PlatformHost = platform_->Host();
    parts.Guard = &services::Guard::Soft();
    host_ = std::make_shared<NavigationHost>(std::move(parts));
    host_->SetNavigated([](const NavigationHost::State&) {});
    host_->SetLinkAction([this](const std::string& title, const std::string& message) {
      messages_.push_back(title + ": " + message);
    });
  }
  ~DocumentHeaderTest() override {
    ::unsetenv("XDG_CACHE_HOME");
    std::error_code ignored;
    fs::remove_all(scratch_, ignored);
  }

  // Opens project P at r2 (whose parent is r1), with the page's saved state given.
  void OpenProject(std::optional<screens::RouteDocument> saved) {
    history_->openPage = std::make_shared<HeaderRevision>("r2");
    history_->openEntry = screens::HistoryEntry{history_->openPage->Content(), history_->openPage->Key()};
    history_->Link(*history_->openEntry,
                   {std::make_shared<const std::string>("r1"), std::make_shared<const std::string>("r1")});
    std::optional<screens::RouteTarget> route;
    if (saved) route = screens::RouteTarget{target_, nullptr, *saved};
    ASSERT_TRUE(host_->NavigateByRoute("projects", "P", route));
  }

  std::shared_ptr<DocumentHeaderScreen> ShowHeader(double width, double height = 99.0) {
    auto header = std::make_shared<DocumentHeaderScreen>();
    header->SetHost(host_);
    header->SetShowRightButton(true);
    Show<platform::View>(header, {0, 0, width, height});
    header->Layout();
    harness_.RunUntilIdle();
    return header;
  }

  fs::path scratch_;
  screens::testing::CallLog log_ = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<screens::testing::FakeHistoryStore> history_ = std::make_shared<screens::testing::FakeHistoryStore>(log_);
  std::shared_ptr<NavigationHost> host_;
  std::shared_ptr<const void> target_ = std::make_shared<int>(81);
  std::vector<std::string> messages_;
};

// Each element shown at (x, y).
void ExpectRow(const std::vector<std::pair<const framework::Element*, double>>& row, double y) {
  for (const auto& [element, x] : row) {
    SCOPED_TRACE(x);
    EXPECT_FALSE(element->Hidden());
    EXPECT_DOUBLE_EQ(element->Frame().X(), x);
    EXPECT_DOUBLE_EQ(element->Frame().Y(), y);
  }
}

// Phone profile: top inset 47; a bar 99 high puts the row at 47 + (99 - 47 - 44) / 2 = 51 and the
// save button (52 high) at 47 + (99 - 47 - 52) / 2 = 47.
TEST_F(DocumentHeaderTest, AtSixHundredTheCompactRowShowsOnlyCompactSaveAndTheCentredPair) {
  OpenProject(screens::RouteDocument(HeaderPage("r0")));
  const auto header = ShowHeader(600.0);
  EXPECT_FALSE(header->ShowRightButton());
  for (const framework::Element* hidden :
       {static_cast<const framework::Element*>(header->RightButton().get()), static_cast<const framework::Element*>(header->ReportControl().get()),
        static_cast<const framework::Element*>(header->ExportControl().get()), static_cast<const framework::Element*>(header->ShareButton().get())}) {
    EXPECT_TRUE(hidden->Hidden());
  }
  // Compact at 600 - 49 = 551; x = 551; save at 551 - 57 = 494, x = 494; pair centred between
  // 49 and 494: c = 271.5, back at 225, forward at 274.
  ExpectRow({{header->CompactButton().get(), 551.0}, {header->BackButton().get(), 225.0},
                      {header->ForwardButton().get(), 274.0}},
            51.0);
  EXPECT_DOUBLE_EQ(header->SaveButton()->Frame().X(), 494.0);
  EXPECT_DOUBLE_EQ(header->SaveButton()->Frame().Y(), 47.0);
  EXPECT_DOUBLE_EQ(header->SaveButton()->Frame().Width(), 52.0);
  EXPECT_FALSE(header->SaveButton()->Hidden());
}

TEST_F(DocumentHeaderTest, FromSixHundredAndOneTheWideRowStepsLeftBy49AndTheFlagWidensTheMargin) {
  OpenProject(screens::RouteDocument(HeaderPage("r0")));
  const auto header = ShowHeader(601.0);
  EXPECT_TRUE(header->CompactButton()->Hidden());
  // x = 601; save at 601 - 57 = 544, x = 544; right button 495; report 446, export 397, share
  // 348; pair centred between 49 and 348: c = 198.5, back 152, forward 201.
  ExpectRow({{header->RightButton().get(), 495.0}, {header->ReportControl().get(), 446.0},
                      {header->ExportControl().get(), 397.0}, {header->ShareButton().get(), 348.0},
                      {header->BackButton().get(), 152.0}, {header->ForwardButton().get(), 201.0}},
            51.0);
  EXPECT_DOUBLE_EQ(header->SaveButton()->Frame().X(), 544.0);

  // The host's flag: margin 15, so save at 601 - 67 = 534 and everything left of it 10 further.
  host_->SetFlag(true);
  header->Layout();
  EXPECT_DOUBLE_EQ(header->SaveButton()->Frame().X(), 534.0);
  EXPECT_DOUBLE_EQ(header->RightButton()->Frame().X(), 485.0);

  // Without a route target the save button hides and the row closes up.
  host_->SetFlag(false);
  host_->Route().Assign(std::nullopt);
  header->Layout();
  EXPECT_TRUE(header->SaveButton()->Hidden());
  EXPECT_DOUBLE_EQ(header->RightButton()->Frame().X(), 552.0);
  EXPECT_DOUBLE_EQ(header->ShareButton()->Frame().X(), 405.0);
  EXPECT_DOUBLE_EQ(header->BackButton()->Frame().X(), (405.0 + 49.0) / 2.0 - 46.5);
}

TEST_F(DocumentHeaderTest, BackAndForwardAreDimmedUntilTheHistoryCanMoveAndTheirTapsMoveTheHost) {
  OpenProject(std::nullopt);
  const auto header = ShowHeader(390.0);
  EXPECT_FALSE(header->CanGoBack());
  const auto dimmed = header->BackButton()->NormalStyle();
  header->RefreshBackForward();
  harness_.RunUntilIdle();
  EXPECT_TRUE(header->CanGoBack());
  EXPECT_FALSE(header->CanGoForward());
  EXPECT_NE(header->BackButton()->NormalStyle(), dimmed);
  EXPECT_EQ(header->ForwardButton()->NormalStyle(), dimmed);

  Tap(*header->BackButton());
  harness_.RunUntilIdle();
  EXPECT_EQ(host_->CurrentState()->Project->Text1, std::optional<std::string>("r1"));
  EXPECT_TRUE(header->CanGoForward());
  Tap(*header->ForwardButton());
  harness_.RunUntilIdle();
  EXPECT_EQ(host_->CurrentState()->Project->Text1, std::optional<std::string>("r2"));
}

TEST_F(DocumentHeaderTest, TheSaveButtonStaysUndimmedAfterACancelledSaveAndDimsAfterAWrittenOne) {
  OpenProject(screens::RouteDocument(HeaderPage("r0")));
  const auto header = ShowHeader(390.0);
  const auto undimmed = header->SaveButton()->NormalStyle();
  Tap(*header->SaveButton());
  harness_.RunUntilIdle();
  harness_.DismissOptionsMenu(false);
  harness_.RunUntilIdle();
  EXPECT_TRUE(host_->Route().TryResolveTarget());
  EXPECT_EQ(header->SaveButton()->NormalStyle(), undimmed);

  Tap(*header->SaveButton());
  harness_.RunUntilIdle();
  harness_.DismissOptionsMenu(true);
  harness_.RunUntilIdle();
  EXPECT_FALSE(host_->Route().TryResolveTarget());
  EXPECT_NE(header->SaveButton()->NormalStyle(), undimmed);
}

TEST_F(DocumentHeaderTest, TheFourCommandsRunTheirActionsAndOtherValuesAreIgnored) {
  OpenProject(std::nullopt);
  const auto header = ShowHeader(390.0);
  int more = 0;
  header->SetMoreAction([&more] { ++more; });
  EXPECT_TRUE(header->HandleCommand(std::string(DocumentHeaderScreen::kMoreCommand)));
  EXPECT_EQ(more, 1);
  EXPECT_TRUE(header->HandleCommand(std::string(DocumentHeaderScreen::kLayoutCommand)));
  EXPECT_FALSE(header->HandleCommand(std::string("header.unknown")));
  EXPECT_FALSE(header->HandleCommand(42));
  // The page's subject ("projects") is stored nowhere the upload reaches: both actions fail and
  // their controls hand the failure message to the host's message callback.
  EXPECT_TRUE(header->HandleCommand(std::string(DocumentHeaderScreen::kExportCommand)));
  EXPECT_TRUE(header->HandleCommand(std::string(DocumentHeaderScreen::kReportCommand)));
  harness_.RunUntilIdle();
  EXPECT_EQ(messages_.size(), 2U);
  // The right button runs the more action too.
  header->RightButton()->Activate();
  harness_.RunUntilIdle();
  EXPECT_EQ(more, 2);
}

TEST_F(DocumentHeaderTest, ATapOnTheBackgroundClosesWhatIsPresented) {
  OpenProject(std::nullopt);
  const auto header = ShowHeader(390.0);
  const auto content = std::make_shared<hosttests::PageContent>();
  framework::NodeTree::AttachChild(content, std::any(std::string("presented")));
  Host().ShowContent(content);
  harness_.RunUntilIdle();
  const auto shown = std::dynamic_pointer_cast<platform::View>(content->NativePeer());
  ASSERT_NE(shown, nullptr);
  ASSERT_NE(shown->Superview(), nullptr);
  // Above the row, inside the top inset: no control there.
  harness_.Tap(At(*std::dynamic_pointer_cast<platform::View>(header->NativePeer()), 300.0, 20.0));
  harness_.RunUntilIdle();
  EXPECT_EQ(shown->Superview(), nullptr);
}

}  // namespace
}  // namespace ui::navigation
