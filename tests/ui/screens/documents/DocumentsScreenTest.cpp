// The documents screen and its list over a real store, through the platform's harness: the
// first-run design, the tiles hosted in list cells under the template strip, the narrow and wide
// layouts, new documents from the strip, duplicate and remove (the store first, a failure keeping
// the entry with a message, the presented design moving on) and import. The application's pages
// are stood in for by a recording set of pages.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/project/documents/DesignDocuments.h"
#include "engine/project/documents/DesignTemplates.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/DocumentJson.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/DocumentKinds.h"
#include "numeric/UnitDefinitions.h"
#include "platform/views/TableView.h"
#include "platform/views/View.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/ui/screens/documents/DocumentsFixture.h"
#include "ui/calculation/pages/DocumentPageHolder.h"
#include "ui/framework/controls/HostedCell.h"
#include "ui/framework/elements/IPlatformHost.h"
#include "ui/framework/pages/ApplicationHost.h"
#include "ui/ios/host/NativeIosController.h"
#include "ui/ios/host/NativeIosListView.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/navigation/sketch/DocumentHeaderScreen.h"
#include "ui/navigation/sketch/NavigationCommands.h"
#include "ui/navigation/sketch/NavigationHost.h"
#include "ui/navigation/sketch/SketchEditorPages.h"
#include "ui/navigation/sketch/SketchEditorScreen.h"
#include "ui/navigation/sketch/SketchSidePanel.h"
#include "ui/screens/designpages/DesignDetail.h"
#include "ui/screens/documents/ApplicationDocumentPages.h"
#include "ui/screens/documents/DocumentTile.h"
#include "ui/screens/documents/DocumentsScreen.h"
#include "ui/screens/documents/ProjectDetail.h"

namespace ui::screens {
namespace {

namespace fs = std::filesystem;
using engine::project::DocumentCollections;
using engine::records::DocumentKinds;

const std::string kDesign(DocumentKinds::Design);
const std::string kProject(DocumentKinds::Project);

// The application's pages as the screen sees them: what was opened and presented.
class RecordingPages : public IDocumentPages {
 public:
  void Open(const services::DocumentKey&, const DocumentRequest& request) override { opened.push_back(request); }
  std::optional<DesignPart> MakeDesignPart(const services::DocumentKey&) override {
    return withPart ? std::optional<DesignPart>(DesignPart{}) : std::nullopt;
  }
  bool PresentDesign(const DesignPart&, const services::DocumentKey&, const std::optional<std::string>& key,
                     std::string_view collection) override {
    presented.push_back(key);
    presentedFrom.emplace_back(collection);
    return true;
  }
  bool withPart = false;
  std::vector<DocumentRequest> opened;
  std::vector<std::optional<std::string>> presented;
  std::vector<std::string> presentedFrom;
};

class ScreenTest : public documentstests::DocumentsTest {
 protected:
  explicit ScreenTest(bool pad = false) : DocumentsTest(pad) {
    stack_->SetBarHidden(true, false);
    DocumentSelection::SetLast(std::nullopt);
    pages_->withPart = pad;
    DocumentPages::SetCurrent(pages_);
  }
  ~ScreenTest() override {
    DocumentPages::SetCurrent(nullptr);
    DocumentSelection::SetLast(std::nullopt);
  }

  std::shared_ptr<DocumentsScreen> OpenScreen(std::optional<std::uint32_t> seed = 7) {
    auto screen = std::make_shared<DocumentsScreen>();
    screen->SetRoute(key_);
    screen->SetFirstRunSeed(seed);
    const auto bounds = window_->Bounds();
    view_ = Show<platform::View>(screen, {0, 0, bounds.width, bounds.height});
    harness_.Advance(std::chrono::milliseconds(100));
    screens_.push_back(screen);
    return screen;
  }
  std::shared_ptr<ios::NativeIosListView> Table(const DocumentsScreen& screen) const {
    return std::dynamic_pointer_cast<ios::NativeIosListView>(screen.List()->NativePeer());
  }
  // The tile shown in the visible row.
  std::shared_ptr<DocumentTile> TileAt(const DocumentsScreen& screen, int row) const {
    const auto table = Table(screen);
    const auto cell = table->CellAt(platform::RowPath(row, 0));
    if (!cell) return nullptr;
    const auto view = std::dynamic_pointer_cast<framework::INativeView>(cell);
    const auto hosted = std::dynamic_pointer_cast<framework::HostedCell>(view ? view->Owner() : nullptr);
    return hosted ? hosted->ContentAs<DocumentTile>() : nullptr;
  }
  std::vector<std::string> Keys(const DocumentsScreen& screen) const {
    std::vector<std::string> keys;
    for (const auto& entry : screen.List()->Entries()) keys.push_back(entry.Key);
    return keys;
  }
  bool DesignStored(const std::string& id) const {
    return engine::project::DesignStore::Load(key_, DocumentCollections::Designs, id, std::nullopt) != nullptr;
  }
  // Asks for an entry's removal and answers the question with the button (1 remove, 0 cancel).
  void RemoveAnswering(DocumentsScreen& screen, const DocumentEntry& entry, std::size_t button) {
    (void)screen.List()->RunEntryActionAsync(DocumentList::kSecondEntryActionId, entry);
    harness_.RunUntilIdle();
    ASSERT_NE(ShownAlert(), nullptr);
    harness_.ClickAlertButton(button);
    harness_.Advance(std::chrono::milliseconds(100));
  }

  std::shared_ptr<RecordingPages> pages_ = std::make_shared<RecordingPages>();
  std::shared_ptr<platform::View> view_;
  std::vector<std::shared_ptr<DocumentsScreen>> screens_;
};

class WideScreenTest : public ScreenTest {
 protected:
  WideScreenTest() : ScreenTest(true) {}
};

TEST_F(ScreenTest, AnEmptyStoreGetsOneDesignOfADrawnTemplateAndARelaunchMakesNoSecond) {
  const auto screen = OpenScreen(7);
  const auto designs = engine::project::DesignStore::Query(key_);
  ASSERT_EQ(designs.size(), 1U);
  EXPECT_EQ(Keys(*screen), std::vector<std::string>{designs[0].Name});
  // The draw is never the empty default design, the first of the table.
  EXPECT_NE(engine::project::DesignTemplates::DrawIndex(7), 0U);
  ASSERT_TRUE(screen->Presented());
  EXPECT_EQ(screen->Presented()->Key, designs[0].Name);

  const auto again = OpenScreen(7);
  EXPECT_EQ(engine::project::DesignStore::Query(key_).size(), 1U);
  EXPECT_EQ(Keys(*again), Keys(*screen));
}

TEST_F(ScreenTest, TheNarrowLayoutShowsTheListUnderTheStripAndTheTilesInItsCells) {
  const std::string older = StoreTitledDesign("Older beam", "Grid A");
  const std::string project = StorePortalProject("Workshop frame");
  const auto screen = OpenScreen();
  const auto keys = Keys(*screen);
  ASSERT_EQ(keys.size(), 2U);
  const int designRow = keys[0] == older ? 0 : 1;
  ASSERT_EQ(keys[1 - designRow], project);
  const double header = screen->ListHeader()->Measure().Y();
  EXPECT_EQ(screen->ListHeader()->Frame(), geometry::Box2D::Init(0, 0, 390, header));
  EXPECT_EQ(screen->List()->Frame(), geometry::Box2D::Init(0, header, 390, 844 - header));
  EXPECT_TRUE(screen->DetailHeader()->Hidden());
  EXPECT_TRUE(screen->Narrow());

  const auto table = Table(*screen);
  ASSERT_NE(table, nullptr);
  // Rows of the tile's height under the strip row's 132.
  EXPECT_DOUBLE_EQ(table->RowHeight(), DocumentTile::kHeight);
  EXPECT_DOUBLE_EQ(table->SectionHeaderHeight(), TemplateStripRow::RowHeight);
  EXPECT_DOUBLE_EQ(table->RectForRow(platform::RowPath(0, 0)).y, 132.0);
  const auto first = TileAt(*screen, designRow);
  const auto second = TileAt(*screen, 1 - designRow);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->Title(), "Older beam");
  EXPECT_EQ(second->ShownKind(), kProject);
  EXPECT_EQ(first->Frame(), geometry::Box2D::Init(0, 0, 390, DocumentTile::kHeight));
  EXPECT_EQ(table->RowAt({195, 132.0 + DocumentTile::kHeight * designRow + 10})->Row(), designRow);
  // No tile shows as chosen on a phone, not even the one shown last.
  EXPECT_FALSE(first->Selected());
}

TEST_F(ScreenTest, ATapOnAnEntryOfThePhoneOpensItsPageAndRemembersIt) {
  const std::string project = StorePortalProject("Workshop frame");
  const auto screen = OpenScreen();
  harness_.Tap(CentreOf(*TileAt(*screen, 0)));
  harness_.Advance(std::chrono::milliseconds(100));
  ASSERT_EQ(pages_->opened.size(), 1U);
  EXPECT_EQ(pages_->opened[0], (DocumentRequest{kProject, project, std::string(DocumentCollections::Projects)}));
  EXPECT_EQ(DocumentSelection::Last(), (DocumentEntry{kProject, project}));
  // The detail header's title button opens the remembered entry again.
  screen->ReopenSelection();
  EXPECT_EQ(pages_->opened.size(), 2U);
}

// The More button's tap is its own: it opens the menu, never the document under it.
TEST_F(ScreenTest, TheMoreButtonOpensNothingOfItsEntry) {
  (void)StorePortalProject("Workshop frame");
  const auto screen = OpenScreen();
  harness_.Tap(CentreOf(*TileAt(*screen, 0)->ActionButton()));
  harness_.Advance(std::chrono::milliseconds(100));
  EXPECT_TRUE(pages_->opened.empty());
}

// With the application's pages, a stored project opens as its sketch editor page: one page is
// pushed, its host shows the project's own route, and the history has nothing to go back to.
TEST_F(ScreenTest, AProjectOpensAsItsSketchEditorPageWithNothingBehindIt) {
  const std::string project = StoreProject();
  DocumentPages::SetCurrent(std::make_shared<ApplicationDocumentPages>());
  const auto applied = OpenScreen();
  const std::size_t pushed = stack_->Controllers().size();
  harness_.Tap(CentreOf(*TileAt(*applied, 0)));
  harness_.Advance(std::chrono::milliseconds(500));
  harness_.RunUntilIdle();
  ASSERT_EQ(stack_->Controllers().size(), pushed + 1);
  EXPECT_EQ(ShownAlert(), nullptr);
  const auto top = std::dynamic_pointer_cast<ios::NativeIosController>(stack_->Controllers().back());
  ASSERT_NE(top, nullptr);
  const auto page = std::dynamic_pointer_cast<navigation::SketchEditorPage>(top->Page());
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->Content(), nullptr);
  const auto& host = page->Content()->Host();
  ASSERT_NE(host, nullptr);
  const auto route = host->GetCurrentRoute();
  EXPECT_EQ(route.Subject, DocumentCollections::Projects);
  EXPECT_EQ(route.Argument, project);
  EXPECT_EQ(host->GetBackForwardState(), (BackForwardState{false, false}));
  EXPECT_EQ(host->GoBack(), nullptr);
  EXPECT_EQ(host->GetCurrentRoute().Argument, project);
}

// A user's run on the pad: a stored project shows beside the list in the project part's sketch
// editor, within the part's margins and without a Back button; the detail header's title opens
// it as its own page, where a member drawn is stored in the project's member collection and named
// by the stored project; its section chosen on the side panel's selection page is stored as the
// member's next revision, which the stored project names; nothing reaches the general design
// collection; Back leaves the project stored as it was last shown, and the part beside the list
// shows it so.
TEST_F(WideScreenTest, AProjectsMemberDrawnAndChangedOnThePanelIsStoredInTheProjectStepByStep) {
  // A drawn member's design is made with the shipped steels and sections.
  assemblydata::UseShippedCatalogues();
  const std::string project = StoreProject();
  DocumentPages::SetCurrent(std::make_shared<ApplicationDocumentPages>());
  // On its page, as the application shows it: covered and shown again, the page reads it again.
  const auto documents = std::make_shared<DocumentsPage>(key_, 7);
  const auto appHost = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
  ASSERT_NE(appHost, nullptr);
  appHost->PushPage(documents, std::any(), std::nullopt, 0, {});
  harness_.Advance(std::chrono::milliseconds(600));
  harness_.RunUntilIdle();
  const auto& applied = documents->Screen();
  const std::size_t designsBefore = engine::project::DesignStore::Query(key_).size();
  const std::size_t pushed = stack_->Controllers().size();
  ASSERT_NE(TileAt(*applied, 0), nullptr);
  harness_.Tap(CentreOf(*TileAt(*applied, 0)));
  harness_.Advance(std::chrono::milliseconds(500));
  harness_.RunUntilIdle();

  // Beside the list: nothing pushed, the part's host on the project's route.
  EXPECT_EQ(stack_->Controllers().size(), pushed);
  const auto& part = applied->Project();
  ASSERT_NE(part, nullptr);
  EXPECT_FALSE(part->Hidden());
  EXPECT_TRUE(applied->Design()->Hidden());
  ASSERT_TRUE(part->CurrentRoute());
  EXPECT_EQ(part->CurrentRoute()->Subject, DocumentCollections::Projects);
  EXPECT_EQ(part->CurrentRoute()->Argument, project);
  const auto beside = part->Screen();
  ASSERT_TRUE(beside && beside->Header());
  EXPECT_FALSE(beside->Header()->ShowLeftButton());
  // The detail column from x = 302 (1024 wide), the sketch 44 in from either side, below the
  // detail header.
  EXPECT_DOUBLE_EQ(part->Frame().Left(), 302.0);
  EXPECT_DOUBLE_EQ(beside->Frame().Left(), 44.0);
  EXPECT_DOUBLE_EQ(beside->Frame().Width(), part->Frame().Width() - 88.0);
  EXPECT_DOUBLE_EQ(beside->Frame().Top(), applied->DetailHeader()->Frame().Height());

  // The detail header's title opens the project as its own page.
  applied->ReopenSelection();
  harness_.Advance(std::chrono::milliseconds(500));
  harness_.RunUntilIdle();
  ASSERT_EQ(stack_->Controllers().size(), pushed + 1);
  const auto top = std::dynamic_pointer_cast<ios::NativeIosController>(stack_->Controllers().back());
  ASSERT_NE(top, nullptr);
  const auto page = std::dynamic_pointer_cast<navigation::SketchEditorPage>(top->Page());
  ASSERT_NE(page, nullptr);
  const auto& screen = page->Content();
  ASSERT_TRUE(screen && screen->Host() && screen->SidePanel());
  const auto& host = screen->Host();
  const auto settle = [&] {
    harness_.Advance(std::chrono::milliseconds(200));
    harness_.RunUntilIdle();
  };
  const auto storedProject = [&] {
    return engine::project::ProjectStore::Load(DocumentCollections::Projects, project, std::nullopt, key_);
  };
  const std::string members = engine::project::ProjectDocumentOps::MemberDesigns(DocumentCollections::Projects, project);

  // Draw: one member from (0, 0) to (6 m, 0).
  const auto at = [](double x) {
    engine::records::DrawAnchor anchor;
    anchor.Point.X = numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, x);
    anchor.Point.Y = numeric::Quantity::Of(numeric::UnitDefinitions::Metre().Key, 0.0);
    return anchor;
  };
  ASSERT_TRUE(host->Commands().AddMember(at(0.0), at(6.0), false));
  settle();
  auto stored = storedProject();
  ASSERT_TRUE(stored && stored->Members);
  ASSERT_EQ(stored->Members->size(), 1U);
  const engine::records::SketchMember drawn = stored->Members->front();
  ASSERT_TRUE(drawn.Id && drawn.Text1);
  ASSERT_NE(engine::project::DesignStore::Load(key_, members, *drawn.Id, drawn.Text1), nullptr);

  // Select it: the selection page shows its design; then the W18X50 chosen as its section.
  screen->ShowPanel();
  host->PassItem(drawn.Id);
  settle();
  auto& selection = screen->SidePanel()->Selection();
  ASSERT_TRUE(selection.HasEntry());
  EXPECT_EQ(selection.EntryKey(), *drawn.Id);
  const auto section = assemblydata::Row("W18X50");
  ASSERT_NE(section, nullptr);
  selection.Controller().Binding().SetValueAndInteger(*section, 0);
  settle();
  stored = storedProject();
  ASSERT_TRUE(stored && stored->Members && stored->Members->size() == 1U);
  const engine::records::SketchMember changed = stored->Members->front();
  EXPECT_EQ(changed.Id, drawn.Id);
  EXPECT_NE(changed.Text1, drawn.Text1);
  const auto revised = engine::project::DesignStore::Load(key_, members, *drawn.Id, changed.Text1);
  ASSERT_TRUE(revised && revised->Summary && revised->Summary->Section);
  EXPECT_EQ(revised->Summary->Section->Reference1, "W18X50");
  EXPECT_EQ(engine::project::DesignStore::Query(key_).size(), designsBefore);

  // Back: the page goes and the project stays stored with the member's last revision.
  page->GoBack();
  harness_.Advance(std::chrono::milliseconds(1000));
  harness_.RunUntilIdle();
  EXPECT_EQ(stack_->Controllers().size(), pushed);
  stored = storedProject();
  ASSERT_TRUE(stored && stored->Members && stored->Members->size() == 1U);
  EXPECT_EQ(stored->Members->front().Text1, changed.Text1);
  // Shown again, the part reads the project as stored: its frame has the member.
  const auto again = part->Screen();
  ASSERT_TRUE(again && again->Host() && again->Host()->CurrentState());
  EXPECT_NE(again, beside);
  const auto& shownFrame = again->Host()->CurrentState()->Project;
  ASSERT_TRUE(shownFrame && shownFrame->Members);
  ASSERT_EQ(shownFrame->Members->size(), 1U);
  EXPECT_EQ(shownFrame->Members->front().Text1, changed.Text1);
}

// The documents page shown again once a page over it has closed reads its list again: a design
// retitled meanwhile shows its new title on its tile.
TEST_F(ScreenTest, ADocumentsPageShownAgainReadsItsListAgain) {
  const std::string id = StoreTitledDesign("Roof beam", "Grid A");
  const auto host = std::dynamic_pointer_cast<framework::IApplicationHost>(framework::DispatcherAccess::Current());
  ASSERT_NE(host, nullptr);
  const auto page = std::make_shared<DocumentsPage>(key_, 7);
  host->PushPage(page, std::any(), std::nullopt, 0, {});
  const auto settle = [&] {
    harness_.Advance(std::chrono::milliseconds(600));
    harness_.RunUntilIdle();
  };
  settle();
  ASSERT_TRUE(TileAt(*page->Screen(), 0));
  EXPECT_EQ(TileAt(*page->Screen(), 0)->Title(), std::optional<std::string>("Roof beam"));

  const auto over = std::make_shared<DocumentsPage>(key_, 7);
  host->PushPage(over, std::any(), std::nullopt, 0, {});
  settle();
  auto design = engine::project::DesignStore::Load(key_, DocumentCollections::Designs, id, std::nullopt);
  design->Text3 = "Floor beam";
  engine::project::DocumentStamping::Refresh(*design, documentstests::kStampMs);
  engine::project::DesignStore::SaveChecked(DocumentCollections::Designs, *design, key_);
  over->GoBack();
  settle();
  ASSERT_TRUE(TileAt(*page->Screen(), 0));
  EXPECT_EQ(TileAt(*page->Screen(), 0)->Title(), std::optional<std::string>("Floor beam"));
}

TEST(StoredProjectHistoryTest, TheRouteOpensAtItsCurrentPageWhichHasNoParent) {
  StoredProjectHistory store;
  const services::DocumentKey key;
  const HistoryObject target = std::make_shared<const std::string>("projects");
  const HistoryObject argument = std::make_shared<const std::string>("p1");
  const OpenedRoute opened = store.Open(key, target, argument);
  ASSERT_NE(opened.page, nullptr);
  EXPECT_EQ(opened.page->Argument(), argument);
  EXPECT_EQ(opened.page->Content(), nullptr);
  ASSERT_TRUE(opened.entry.has_value());
  EXPECT_EQ(*opened.entry, (HistoryEntry{opened.page->Content(), opened.page->Key()}));
  EXPECT_EQ(store.FindParent(key, target, argument, std::make_shared<const std::string>("r1")), std::nullopt);
}

TEST_F(ScreenTest, ATemplateCardStoresANewDesignListsItFirstAndOpensIt) {
  (void)StoreTitledDesign("Older beam", "Grid A");
  const auto screen = OpenScreen();
  DocumentSelection::SetLast(DocumentEntry{kDesign, "x"});
  // The strip row heads the list as its section header; its second card is the first template.
  const auto header = std::dynamic_pointer_cast<framework::INativeView>(
      Table(*screen)->GetHeaderView(framework::ListValue(std::string())));
  const auto row = std::dynamic_pointer_cast<TemplateStripRow>(header ? header->Owner() : nullptr);
  ASSERT_NE(row, nullptr);
  Tap(*row->Strip()->Tiles()[1]);
  harness_.Advance(std::chrono::milliseconds(100));
  ASSERT_EQ(engine::project::DesignStore::Query(key_).size(), 2U);
  ASSERT_EQ(pages_->opened.size(), 1U);
  const std::string made = pages_->opened[0].Key;
  EXPECT_TRUE(DesignStored(made));
  EXPECT_EQ(Keys(*screen).front(), made);
  // A new document clears the remembered choice.
  EXPECT_EQ(DocumentSelection::Last(), std::nullopt);

  screen->List()->CreateProject(engine::project::ProjectDocumentOps::CreateNew());
  harness_.Advance(std::chrono::milliseconds(100));
  ASSERT_EQ(pages_->opened.size(), 2U);
  EXPECT_EQ(pages_->opened[1].Kind, kProject);
  EXPECT_EQ(engine::project::ProjectStore::Query(key_).size(), 1U);
}

TEST_F(ScreenTest, DuplicateListsTheCopyRightAfterItsOriginal) {
  const std::string a = StoreTitledDesign("Beam A", "");
  const std::string b = StoreTitledDesign("Beam B", "");
  const auto screen = OpenScreen();
  const auto listed = Keys(*screen);
  ASSERT_EQ(listed.size(), 2U);
  (void)screen->List()->RunEntryActionAsync(DocumentList::kFirstEntryActionId, DocumentEntry{kDesign, listed[0]});
  harness_.Advance(std::chrono::milliseconds(100));
  const auto after = Keys(*screen);
  ASSERT_EQ(after.size(), 3U);
  EXPECT_EQ(after[0], listed[0]);
  EXPECT_EQ(after[2], listed[1]);
  EXPECT_NE(after[1], listed[0]);
  EXPECT_TRUE(DesignStored(after[1]));
  EXPECT_EQ(Table(*screen)->NumberOfRows(0), 3);
  (void)a;
  (void)b;
}

TEST_F(ScreenTest, RemoveAsksFirstAndTakesTheEntryOutOnlyAfterTheStoreLetItGo) {
  const std::string a = StoreTitledDesign("Beam A", "");
  const std::string b = StoreTitledDesign("Beam B", "");
  const auto screen = OpenScreen();
  const DocumentEntry first{kDesign, Keys(*screen)[0]};

  RemoveAnswering(*screen, first, 0);  // cancelled
  EXPECT_TRUE(DesignStored(first.Key));
  EXPECT_EQ(Keys(*screen).size(), 2U);

  RemoveAnswering(*screen, first, 1);  // confirmed
  EXPECT_FALSE(DesignStored(first.Key));
  EXPECT_EQ(Keys(*screen).size(), 1U);
  EXPECT_EQ(Table(*screen)->NumberOfRows(0), 1);

  // A store that cannot remove the document (here it is gone behind the screen's back): the
  // entry stays listed and the failure is shown.
  const DocumentEntry second{kDesign, Keys(*screen)[0]};
  ASSERT_TRUE(engine::project::DesignStore::Remove(DocumentCollections::Designs, second.Key, key_));
  RemoveAnswering(*screen, second, 1);
  EXPECT_EQ(Keys(*screen), std::vector<std::string>{second.Key});
  EXPECT_EQ(Table(*screen)->NumberOfRows(0), 1);
  const auto alert = ShownAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Title(), DocumentsScreen::kMessageTitle);
  harness_.ClickAlertButton(0);
  (void)a;
  (void)b;
}

TEST_F(WideScreenTest, TheWideLayoutPutsTheListInTheLeftColumnAndTheDetailBesideIt) {
  (void)StoreTitledDesign("Beam A", "");
  const auto screen = OpenScreen();
  EXPECT_FALSE(screen->Narrow());
  const double listHeader = screen->ListHeader()->Measure().Y();
  EXPECT_EQ(screen->List()->Frame(), geometry::Box2D::Init(0, listHeader, 298, 1366 - listHeader));
  EXPECT_EQ(screen->DetailHeader()->Frame().Left(), 302);
  EXPECT_EQ(screen->DetailHeader()->Frame().Width(), 1024 - 302);
  EXPECT_FALSE(screen->DetailHeader()->Hidden());
  // The tile of the presented design shows as chosen.
  const auto tile = TileAt(*screen, 0);
  ASSERT_NE(tile, nullptr);
  EXPECT_TRUE(tile->Selected());
  ASSERT_EQ(pages_->presented.size(), 1U);
  EXPECT_EQ(pages_->presented[0], screen->Presented()->Key);
}

// The project shown beside the list goes with its removal: the part lets its sketch go (nothing
// is left to store into the removed project) and the next entry, a design, is presented.
TEST_F(WideScreenTest, RemovingTheProjectShownBesideTheListClosesItsPartAndPresentsTheNextEntry) {
  const std::string design = StoreTitledDesign("Beam A", "");
  const std::string project = StoreProject();
  DocumentPages::SetCurrent(std::make_shared<ApplicationDocumentPages>());
  const auto screen = OpenScreen();
  // Both are stored at one time, so their order is left to the store: the rows are found by key.
  // The design is chosen, then the project.
  const auto keys = Keys(*screen);
  ASSERT_EQ(keys.size(), 2U);
  const int projectRow = keys[0] == project ? 0 : 1;
  ASSERT_EQ(keys[static_cast<std::size_t>(projectRow)], project);
  ASSERT_TRUE(TileAt(*screen, 0) && TileAt(*screen, 1));
  harness_.Tap(CentreOf(*TileAt(*screen, 1 - projectRow)));
  harness_.RunUntilIdle();
  EXPECT_EQ(screen->Project()->Screen(), nullptr);
  EXPECT_EQ(screen->Presented()->Key, design);
  harness_.Tap(CentreOf(*TileAt(*screen, projectRow)));
  harness_.Advance(std::chrono::milliseconds(300));
  harness_.RunUntilIdle();
  const auto& part = screen->Project();
  ASSERT_TRUE(part && part->Screen());
  EXPECT_EQ(screen->Presented()->Key, project);
  EXPECT_TRUE(screen->Design()->Hidden());

  RemoveAnswering(*screen, DocumentEntry{kProject, project}, 1);
  harness_.RunUntilIdle();
  EXPECT_EQ(part->Screen(), nullptr);
  EXPECT_EQ(part->Entry(), std::nullopt);
  EXPECT_TRUE(part->Hidden());
  ASSERT_TRUE(screen->Presented());
  EXPECT_EQ(screen->Presented()->Key, design);
  EXPECT_FALSE(screen->Design()->Hidden());
  EXPECT_EQ(Keys(*screen), (std::vector<std::string>{design}));
}

TEST_F(WideScreenTest, RemovingThePresentedDesignPresentsTheNextAndTheLastANewDefaultDesign) {
  (void)StoreTitledDesign("Beam A", "");
  (void)StoreTitledDesign("Beam B", "");
  const auto screen = OpenScreen();
  const auto listed = Keys(*screen);
  ASSERT_EQ(screen->Presented()->Key, listed[0]);
  pages_->presented.clear();

  RemoveAnswering(*screen, DocumentEntry{kDesign, listed[0]}, 1);
  ASSERT_EQ(pages_->presented.size(), 1U);
  EXPECT_EQ(pages_->presented[0], listed[1]);
  EXPECT_EQ(screen->Presented()->Key, listed[1]);

  RemoveAnswering(*screen, DocumentEntry{kDesign, listed[1]}, 1);
  ASSERT_EQ(pages_->presented.size(), 2U);
  EXPECT_EQ(pages_->presented[1], std::nullopt);
  EXPECT_EQ(screen->Presented(), std::nullopt);
  EXPECT_TRUE(engine::project::DesignStore::Query(key_).empty());
}


class ImportTest : public ScreenTest {
 protected:
  explicit ImportTest(bool pad = false) : ScreenTest(pad) {}
  fs::path FileWith(const std::string& name, const std::string& text) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
  // The portal frame with its node ids made short ids, as the application makes them (a
  // received file must use them).
  std::string StoreReceivableProject() {
    const std::string id = StorePortalProject("Workshop frame");
    auto project = engine::project::ProjectStore::Load(DocumentCollections::Projects, id, std::nullopt, key_);
    std::map<std::string, std::string> renamed;
    auto nodes = *project->Nodes;
    for (auto& node : nodes) node.Id = renamed[*node.Id] = util::GuidText::NewShortId();
    auto members = *project->Members;
    for (auto& member : members) {
      member.StartNodeId = renamed[*member.StartNodeId];
      member.EndNodeId = renamed[*member.EndNodeId];
    }
    project->Nodes = std::make_shared<const std::vector<engine::records::SketchNode>>(std::move(nodes));
    project->Members = std::make_shared<const std::vector<engine::records::SketchMember>>(std::move(members));
    (void)engine::project::DocumentStore::Put(DocumentCollections::Projects,
                                              std::shared_ptr<const engine::records::ProjectDocument>(project), key_,
                                              true);
    return id;
  }
  std::string Bundle(const std::string& projectId) {
    return engine::project::DocumentJson::Write(engine::project::ProjectDocumentOps::CreateWithView(
        key_, {std::string(DocumentCollections::Projects), projectId, std::nullopt}));
  }
  // The import button, the picker answered with the file, and the import's work run.
  void Import(DocumentsScreen& screen, const fs::path& file) {
    Tap(*screen.ListHeader()->LeadingButton());
    harness_.RunUntilIdle();
    harness_.PickDocument(file.string());
    harness_.RunUntilIdle();
    harness_.Advance(std::chrono::milliseconds(1500));
  }
  std::size_t ImportedProjects() const {
    return engine::project::DesignStore::Service()->Query(key_, engine::project::ProjectDocuments::ImportedProjects).size();
  }
  // A received design: the package of a stored design, which is then removed again, so that the
  // user's own designs hold nothing of that id.
  std::string ReceivedDesignFile(const std::string& title) {
    const std::string id = StoreTitledDesign(title, "Level 2");
    const std::string text = engine::project::DocumentJson::Write(
        engine::project::DesignDocuments::OpenEntry(key_, {std::string(DocumentCollections::Designs), id, std::nullopt}));
    EXPECT_TRUE(engine::project::DesignDocuments::Remove(DocumentCollections::Designs, id, key_));
    return FileWith("beam.json", text).string();
  }
  bool Listed(const DocumentsScreen& screen, const DocumentEntry& entry) const {
    const auto& entries = screen.List()->Entries();
    return std::find(entries.begin(), entries.end(), entry) != entries.end();
  }
};

class WideImportTest : public ImportTest {
 protected:
  WideImportTest() : ImportTest(true) {}
};

TEST_F(ImportTest, AReceivedProjectIsStoredUnderNewIdsWhenItsIdsExistAndOpensAsItsPage) {
  const std::string project = StoreReceivableProject();
  const auto screen = OpenScreen();
  const fs::path file = FileWith("frame.json", Bundle(project));
  Import(*screen, file);
  Import(*screen, file);
  ASSERT_EQ(pages_->opened.size(), 2U);
  for (const DocumentRequest& opened : pages_->opened) {
    EXPECT_EQ(opened.Kind, kProject);
    EXPECT_EQ(opened.Collection, engine::project::ProjectDocuments::ImportedProjects);
    EXPECT_TRUE(DocumentTile::IsAcceptedKey(opened.Key));
  }
  // The second import met its ids stored by the first: it was given new ones, nothing overwritten.
  EXPECT_NE(pages_->opened[1].Key, pages_->opened[0].Key);
  EXPECT_EQ(ImportedProjects(), 2U);
  EXPECT_EQ(ShownAlert(), nullptr);
  // Both imports are listed with the user's own project, each from the imported projects.
  for (const DocumentRequest& opened : pages_->opened) {
    EXPECT_TRUE(Listed(*screen, DocumentEntry{kProject, opened.Key, opened.Collection})) << opened.Key;
  }
  EXPECT_TRUE(Listed(*screen, DocumentEntry{kProject, project}));
  EXPECT_EQ(screen->List()->Entries().size(), 3U);
}

TEST_F(ImportTest, AReceivedDesignIsListedOpensAndKeepsItsEditsAmongTheImportedDesigns) {
  const std::string file = ReceivedDesignFile("Received beam");
  const auto screen = OpenScreen();
  Import(*screen, file);
  ASSERT_EQ(pages_->opened.size(), 1U);
  const DocumentRequest request = pages_->opened[0];
  EXPECT_EQ(request.Kind, kDesign);
  EXPECT_EQ(request.Collection, engine::project::ProjectDocuments::ImportedDesigns);
  const DocumentEntry imported{kDesign, request.Key, request.Collection};
  EXPECT_TRUE(Listed(*screen, imported));
  EXPECT_EQ(ShownAlert(), nullptr);
  // Its tile shows it, and the list's actions act on the imported collection.
  const auto tile = TileAt(*screen, 0);
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(tile->Title(), "Received beam");
  const auto copy = screen->DuplicateEntry(imported);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->Collection, engine::project::ProjectDocuments::ImportedDesigns);
  EXPECT_TRUE(engine::project::DesignStore::Load(key_, copy->Collection, copy->Key, std::nullopt));
  screen->RemoveEntry(*copy);
  EXPECT_FALSE(engine::project::DesignStore::Load(key_, copy->Collection, copy->Key, std::nullopt));

  // The application's pages open it from its collection: the design is nowhere else.
  ApplicationDocumentPages::Install();
  DocumentPages::SetCurrent(pages_);
  const std::size_t before = stack_->Controllers().size();
  ApplicationDocumentPages().Open(key_, request);
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(stack_->Controllers().size(), before + 1);
  EXPECT_EQ(ShownAlert(), nullptr);

  // An edit on its page is written back into the imported designs and nowhere else.
  calculation::DocumentPageHolder holder(&ApplicationDocumentPages::ControllerServices);
  holder.SetRoute(key_);
  holder.SetDesignName(request.Key);
  holder.SetCollection(request.Collection);
  const auto page = holder.CreatePage();
  ASSERT_TRUE(holder.OpenStoredDesign());
  auto& controller = *page->Controller();
  auto* design = dynamic_cast<engine::records::DesignInput*>(controller.Presenter().Source().get());
  ASSERT_NE(design, nullptr);
  design->Text3 = "Received beam, checked";
  controller.Binding().RunUnderLock();
  const auto stored = engine::project::DesignStore::Load(key_, request.Collection, request.Key, std::nullopt);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Text3, "Received beam, checked");
  EXPECT_FALSE(DesignStored(request.Key)) << "no copy among the user's own designs";
  calculation::DocumentPageHolder::RegisterPage({});
}

TEST_F(WideImportTest, AReceivedDesignIsPresentedBesideTheListFromItsCollection) {
  const std::string file = ReceivedDesignFile("Received beam");
  const auto screen = OpenScreen();
  pages_->presented.clear();
  pages_->presentedFrom.clear();
  Import(*screen, file);
  EXPECT_TRUE(pages_->opened.empty());
  ASSERT_EQ(pages_->presented.size(), 1U);
  ASSERT_TRUE(pages_->presented[0]);
  EXPECT_EQ(pages_->presentedFrom[0], engine::project::ProjectDocuments::ImportedDesigns);
  const DocumentEntry imported{kDesign, *pages_->presented[0], pages_->presentedFrom[0]};
  EXPECT_EQ(screen->Presented(), imported);
  EXPECT_TRUE(Listed(*screen, imported));
  EXPECT_EQ(DocumentSelection::Last(), imported);
  // Its tile is the one marked as chosen, not the one chosen before the import.
  harness_.Advance(std::chrono::milliseconds(100));
  for (int row = 0; row < 2; ++row) {
    const auto tile = TileAt(*screen, row);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Selected(), tile->Title() == "Received beam") << row;
  }
}

TEST_F(ImportTest, AFileThatCannotBeImportedIsRefusedWholeWithAMessage) {
  const std::string project = StorePortalProject("Workshop frame");
  std::string pathInKey = Bundle(project);
  // The project's id replaced by a path: a received file must never name where things go.
  for (std::size_t at = pathInKey.find(project); at != std::string::npos; at = pathInKey.find(project, at)) {
    pathInKey.replace(at, project.size(), "../../outside");
  }
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {{"not a document", "{ this is not json"}, {"a path for an id", pathInKey}};
  const auto screen = OpenScreen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Import(*screen, FileWith("received.json", c.text));
    EXPECT_TRUE(pages_->opened.empty());
    EXPECT_EQ(ImportedProjects(), 0U);
    const auto alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->Title(), DocumentsScreen::kMessageTitle);
    EXPECT_FALSE(alert->Message().empty());
    harness_.ClickAlertButton(0);
    harness_.RunUntilIdle();
  }
}

}  // namespace
}  // namespace ui::screens
