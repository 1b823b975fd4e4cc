/*
 * Drives a design page holder against a document store kept in a fresh folder and checks what
 * reaches the page, the navigation stack and the disk. The usual path is to store an example
 * design under a key, build a holder from a services factory, set its route, create the page, open
 * the stored design and then push the page on the harness's stack. The current store and the page
 * registrations are shared by the whole process, so the fixtures install them and take them down
 * again. Two derived fixtures reuse this path: one counts revision files to see how often a design
 * is written, the other lays a second page over the first and changes the stored design meanwhile.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/project/documents/DesignDocuments.h"
#include "engine/project/documents/DocumentAccess.h"
#include "engine/project/documents/ProjectDocuments.h"
#include "engine/records/DocumentKinds.h"
#include "numeric/UnitDefinitions.h"
#include "services/guard/Exceptions.h"
#include "services/store/DocumentStoreService.h"
#include "tests/support/TestFolder.h"
#include "tests/ui/calculation/pages/CalculationPageFixture.h"
#include "ui/calculation/pages/DocumentPageHolder.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/ios/host/NativeIosController.h"
#include "ui/results/lists/DesignHeader.h"
#include "ui/screens/materials/MaterialPageArgument.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/sketch/values/ResultRow.h"

namespace calculationpagetest {
namespace {

using ui::calculation::DocumentPageHolder;

// The harness, the stack, the recorded documents and page_ come from the base. What is added here
// is a store of the test's own, the key its designs are kept under, and the holder being tested.
class DocumentPageHolderTest : public CalculationPageFixture {
 protected:
  // The store has to be current before a design is saved or opened, because the DesignStore calls
  // in this class are static and are handed a key but no store.
  DocumentPageHolderTest() : folder_(testsupport::FreshTestFolder("document-page-holder-")) {
    services::DocumentStoreService::SetCurrent(std::make_shared<services::DocumentStoreService>(folder_ / "store"));
    key_.Scope = std::string("designs-of-the-test");
  }
  // The order matters: pages and holder go first, then the current store, then its folder. Work
  // still queued therefore runs while there is a store to reach and a folder to write in.
  ~DocumentPageHolderTest() override {
    // An empty factory takes the place of the one RegisterPage may have put there, so a later test
    // cannot open a page through this test's services.
    ui::framework::PageNavigation::Register<ui::calculation::DesignPageArgument>({});
    while (stack_->Controllers().size() > 1) (void)stack_->Pop(false);
    // Runs what the pops queued while holder_ and page_ still exist. The second run below does the
    // same for what their release queues.
    harness_.RunUntilIdle();
    holder_.reset();
    page_.reset();
    harness_.RunUntilIdle();
    services::DocumentStoreService::SetCurrent(nullptr);
    // With an error code remove_all reports a failure instead of throwing, and an exception
    // leaving a destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
  }

  // The factory captures a copy of documents_ and not the fixture, so it can be handed to the
  // static registration as well as to a holder. It ignores its argument and builds new services on
  // each call, with the display set to the tablet's.
  [[nodiscard]] DocumentPageHolder::ServicesFactory Services() {
    return [documents = documents_](std::string_view) {
      nav::PageControllerServices services = mainscreentest::EngineServices(documents);
      services.Display = TabletDisplay();
      return services;
    };
  }
  // The example beam stored under the key with a name of its own.
  void StoreExample(const std::string& id) {
    auto design = mainscreentest::ExampleDesign("w18x50-braced-lrfd.json");
    // The id is set before stamping and saving, so both work on the design under the name the
    // tests look for later.
    design->Id = id;
    engine::project::DocumentStamping::Refresh(*design);
    engine::project::DesignStore::SaveChecked(engine::project::DocumentCollections::Designs, *design, key_);
  }
  // Shows the page at the pad's size of 1024 x 768 and calculates it. Units, idiom and window size
  // are set before the push, so the page comes up with them. A stored design is opened before this
  // call, not after it.
  void Push(const std::shared_ptr<ui::calculation::CalculationPage>& page) {
    page_ = page;
    Controller().SetPageUnits(mainscreentest::SiUnits());
    harness_.SetIdiom(platform::Idiom::Pad);
    harness_.SetScreenSize(platform::Size{1024, 768}, platform::Insets{});
    harness_.ResizeWindow(1024, 768);
    Host().PushPage(page, std::any(), std::nullopt, 1, [](const std::any&) {});
    harness_.Advance(std::chrono::milliseconds(500));
    Calculate();
  }

  // The second moment tapped, the value typed on the keypad and entered.
  void EnterSecondMoment(const std::string& value) {
    // The assertion below returns only from this helper. A keypad that stays shut marks the test
    // as failed, but the calling test goes on with its next line.
    Tap(*Body().ShapePanel()->SecondMomentRow());
    ASSERT_TRUE(Controller().Keypad().IsOpen());
    // The entry is emptied first, so the typed digits replace the shown value instead of joining
    // it.
    ClearEntry();
    Type(value);
    harness_.PressReturn();
    // Callers count stored revisions right after this helper, so the accepted edit needs its time
    // to be handled here.
    harness_.Advance(std::chrono::milliseconds(1000));
  }

  fs::path folder_;
  services::DocumentKey key_;
  // Empty until a test makes it. Being a member, it outlives the pop of its page, and tests still
  // ask it for Page() afterwards.
  std::unique_ptr<DocumentPageHolder> holder_;
};

// The holder is given the key but no id, so the design is found through the key alone, under which
// the test stored just one.
TEST_F(DocumentPageHolderTest, OpeningAStoredDesignShowsItsValuesOnThePage) {
  StoreExample("AAAAAAAAAAAAAAAAAAAABQ");
  holder_ = std::make_unique<DocumentPageHolder>(Services());
  holder_->SetRoute(key_);
  const auto page = holder_->CreatePage();
  EXPECT_EQ(page->Route(), key_);
  EXPECT_TRUE(page->AllowsWideForm());
  EXPECT_TRUE(page->ShowsHeader());
  EXPECT_TRUE(page->HasKeypad());
  EXPECT_TRUE(page->ShowsHeaderActions());
  ASSERT_TRUE(holder_->OpenStoredDesign());
  EXPECT_FALSE(page->LockSection()->IsSet()) << "busy only while the design is opened";
  Push(page);
  // The stored W18x50: Ix = 800 in^4 (AISC Manual Table 1-1) in the shape panel.
  const auto moment = Body().ShapePanel()->SecondMomentRow()->EditState()->GetQuantity();
  ASSERT_TRUE(moment);
  // One in^4 is 0.0254^4 = 4.1623e-7 m^4, so 800 in^4 are about 3.330e-4 m^4. The tolerance of
  // 1e-7 is about a quarter of an in^4.
  EXPECT_NEAR(moment->BaseValue(), 800.0 * std::pow(0.0254, 4), 1e-7);
  EXPECT_TRUE(Controller().Presentation() && Controller().Presentation()->Result) << "and it was calculated";
  // The design was opened before the page was first shown, while no part listened to the
  // controller: the header still shows its name and change time at once.
  const auto design = std::dynamic_pointer_cast<const engine::records::DesignInput>(Controller().Presenter().Source());
  ASSERT_TRUE(design);
  const auto& header = Body().TopSection();
  ASSERT_TRUE(header && header->NameBox() && header->DateLabel());
  EXPECT_EQ(header->NameBox()->GetPeerValue(), "W18X50 floor beam, compression flange braced, strength design");
  // The expected text is made from the shown design's own change time by the same formatter, so
  // the check does not depend on when the example was stamped.
  EXPECT_EQ(header->DateLabel()->GetPeerValue(), ui::results::DesignHeader::DateText(design->ModifiedAt));
}

// The fresh store holds nothing under the key. Opening then answers false instead of throwing, and
// the notice is the user's only sign of it in this test.
TEST_F(DocumentPageHolderTest, AKeyWithoutADesignShowsTheNoticeAndKeepsThePage) {
  holder_ = std::make_unique<DocumentPageHolder>(Services());
  holder_->SetRoute(key_);
  const auto page = holder_->CreatePage();
  Push(page);
  // Kept to compare identity: the page must go on showing this same object, not an equal one made
  // anew.
  const auto before = Controller().Presenter().Source();
  EXPECT_FALSE(holder_->OpenStoredDesign());
  harness_.Advance(std::chrono::milliseconds(500));
  const auto alert = ShownAlert();
  ASSERT_TRUE(alert) << "the user is told";
  EXPECT_EQ(alert->Message(), engine::project::DesignDocuments::kMissingDesign);
  EXPECT_EQ(Controller().Presenter().Source(), before) << "the page keeps what it showed";
}

TEST_F(DocumentPageHolderTest, TheLeaveTaskIsThePagesNegated) {
  holder_ = std::make_unique<DocumentPageHolder>(Services());
  // No route is set and no stored design is opened, so the page has no change waiting to be saved.
  Push(holder_->CreatePage());
  // Nothing to save on the page: its task answers false (the user need not stay), so the page may
  // be left.
  const auto task = holder_->RunPageTaskNegated();
  harness_.RunUntilIdle();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.Result());
}

// Both pages are held until the comparison. Were the first released before the second was made, a
// new page could land at the same address and the check would mean nothing.
TEST_F(DocumentPageHolderTest, ASecondCreateReplacesThePage) {
  holder_ = std::make_unique<DocumentPageHolder>(Services());
  const auto first = holder_->CreatePage();
  const auto second = holder_->CreatePage();
  EXPECT_NE(first, second);
  EXPECT_EQ(holder_->Page(), second);
}

// The function is static and needs no store or page, hence a plain test. A kind other than the
// design's, a design with no kind given and a null pointer all give 0.
TEST(DocumentPageHolderKind, ADesignDocumentIsKindOneAndEverythingElseZero) {
  engine::records::DesignInput design;
  design.Kind = std::string(engine::records::DocumentKinds::Design);
  engine::records::DesignInput other;
  other.Kind = std::string("Project");
  engine::records::DesignInput none;
  EXPECT_EQ(DocumentPageHolder::DesignKind(&design), 1);
  EXPECT_EQ(DocumentPageHolder::DesignKind(&other), 0);
  EXPECT_EQ(DocumentPageHolder::DesignKind(&none), 0);
  EXPECT_EQ(DocumentPageHolder::DesignKind(nullptr), 0);
}

// What the documents page does: opens a stored design's page through the navigation.
TEST_F(DocumentPageHolderTest, TheNavigationOpensAStoredDesignsPageAndNothingForAMissingOne) {
  StoreExample("AAAAAAAAAAAAAAAAAAAABQ");
  // Here no holder is made by the test: holder_ stays empty, and the registered factory makes the
  // page when the navigation is asked for one.
  DocumentPageHolder::RegisterPage(Services());
  const std::size_t before = stack_->Controllers().size();
  const auto opened = ui::framework::PageNavigation::Open(
      ui::calculation::DesignPageArgument{key_, std::string("AAAAAAAAAAAAAAAAAAAABQ")});
  harness_.Advance(std::chrono::milliseconds(1000));
  // Controller() is used only after page_ is set. The cast gives null for a page of another type,
  // which the assertion catches.
  page_ = std::dynamic_pointer_cast<ui::calculation::CalculationPage>(opened);
  ASSERT_TRUE(page_);
  EXPECT_EQ(stack_->Controllers().size(), before + 1);
  const auto design = std::dynamic_pointer_cast<const engine::records::DesignInput>(Controller().Presenter().Source());
  ASSERT_TRUE(design);
  EXPECT_EQ(design->Id, std::string("AAAAAAAAAAAAAAAAAAAABQ"));
  // The header's Back leaves the page again.
  ASSERT_TRUE(page_->Header());
  ASSERT_TRUE(page_->Header()->LeftAction());
  // LeftAction() returns the action, and the second pair of parentheses runs it as a press on Back
  // would.
  page_->Header()->LeftAction()();
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(stack_->Controllers().size(), before);

  // The key is the one that just worked and only the id differs, so it is the id that decides. The
  // caller gets an exception and the user a notice, and the stack keeps its size.
  EXPECT_THROW((void)ui::framework::PageNavigation::Open(
                   ui::calculation::DesignPageArgument{key_, std::string("AAAAAAAAAAAAAAAAAAAACQ")}),
               services::InvalidOperationError);
  harness_.Advance(std::chrono::milliseconds(500));
  EXPECT_EQ(stack_->Controllers().size(), before) << "nothing pushed for a missing design";
  ASSERT_TRUE(ShownAlert());
  EXPECT_EQ(ShownAlert()->Message(), engine::project::DesignDocuments::kMissingDesign);
}

}  // namespace
}  // namespace calculationpagetest

namespace calculationpagetest {
namespace {
TEST_F(DocumentPageHolderTest, TypingOnAStoredDesignsPageEntersTheValue) {
  StoreExample("AAAAAAAAAAAAAAAAAAAABQ");
  holder_ = std::make_unique<DocumentPageHolder>(Services());
  holder_->SetRoute(key_);
  const auto page = holder_->CreatePage();
  ASSERT_TRUE(holder_->OpenStoredDesign());
  Push(page);
  Tap(*Body().ShapePanel()->SecondMomentRow());
  ASSERT_TRUE(Controller().Keypad().IsOpen());
  // Counted once the keypad is open, so saves made while opening or calculating the page are left
  // out and exactly one more is expected after Return.
  const std::size_t savesBefore = documents_->saves.size();
  ClearEntry();
  Type("1000");
  harness_.PressReturn();
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_FALSE(Controller().Keypad().IsOpen());
  EXPECT_EQ(documents_->saves.size(), savesBefore + 1) << "the accepted edit is stored once";
}
}  // namespace
}  // namespace calculationpagetest

namespace calculationpagetest {
namespace {

// The stores of a design are counted on the store's own disk: every write of a changed design
// adds one revision entry (history/<space>/designs/<id>.<revision>) beside the ".latest" one.
class DesignStoringTest : public DocumentPageHolderTest {
 protected:
  static constexpr const char* kId = "AAAAAAAAAAAAAAAAAAAABQ";

  // On return the page is on show and the test itself has written one revision. Tests take their
  // baseline after this call.
  void OpenStoredPage() {
    StoreExample(kId);
    holder_ = std::make_unique<DocumentPageHolder>(Services());
    holder_->SetRoute(key_);
    const auto page = holder_->CreatePage();
    ASSERT_TRUE(holder_->OpenStoredDesign());
    Push(page);
  }
  // If the history folder does not exist, the iterator starts at its end and the count is 0.
  [[nodiscard]] std::size_t RevisionEntries() const {
    std::size_t count = 0;
    std::error_code ignored;
    // Stepping with increment and an error code ends the walk on a failure, where ++ would throw.
    for (fs::recursive_directory_iterator it(folder_ / "store" / "history", ignored), end; it != end;
         it.increment(ignored)) {
      const std::string name = it->path().filename().string();
      // Two writes of the design give two entries named by revision and one ending in ".latest".
      // Skipping the latter makes the count 2, the number of writes.
      if (it->is_regular_file() && name.starts_with(kId) && !name.ends_with(".latest")) ++count;
    }
    return count;
  }
  // Pops without animation, then gives the page time to store what is still unsaved.
  void Leave() {
    (void)stack_->Pop(false);
    harness_.Advance(std::chrono::milliseconds(500));
  }
  // Reads the store and not the page, so a check on the result proves what was written.
  [[nodiscard]] std::shared_ptr<engine::records::DesignInput> StoredDesign() const {
    return engine::project::DesignStore::Load(key_, engine::project::DocumentCollections::Designs, std::string(kId),
                                              std::nullopt);
  }
};

TEST_F(DesignStoringTest, AnAcceptedEditIsStoredOnceAndLeavingRightAfterStoresNothingMore) {
  OpenStoredPage();
  // Taken after opening and calculating, so a count of 1 also shows that neither of them wrote the
  // design.
  const std::size_t opened = RevisionEntries();
  ASSERT_EQ(opened, 1U) << "the example as stored by the test";
  EnterSecondMoment("1000");
  EXPECT_EQ(RevisionEntries(), opened + 1) << "the accepted edit is stored once";
  Leave();
  EXPECT_EQ(RevisionEntries(), opened + 1) << "nothing changed since";
  // The page counts only its own stores: 1 here, while the disk holds 2 revisions, the first of
  // which is the test's.
  EXPECT_EQ(holder_->Page()->DesignStore()->StoredCount(), 1U);
}

TEST_F(DesignStoringTest, LeavingAnUnchangedPageStoresNothing) {
  OpenStoredPage();
  const std::size_t opened = RevisionEntries();
  // Both counters must stay put: the entries on disk and the page's own count of stores.
  Leave();
  EXPECT_EQ(RevisionEntries(), opened);
  EXPECT_EQ(holder_->Page()->DesignStore()->StoredCount(), 0U);
}

TEST_F(DesignStoringTest, AChangeNotYetStoredIsStoredOnceOnLeave) {
  OpenStoredPage();
  const std::size_t opened = RevisionEntries();
  // The member turned to 30 degrees on the page's design, not through an edit that stores it.
  const auto design = std::dynamic_pointer_cast<engine::records::DesignInput>(Controller().Presenter().Source());
  ASSERT_TRUE(design);
  design->Inclination = numeric::Quantity::Create(numeric::UnitDefinitions::Degree(), 30.0);
  Leave();
  EXPECT_EQ(RevisionEntries(), opened + 1) << "stored once on leave";
  const auto stored = StoredDesign();
  ASSERT_TRUE(stored && stored->Inclination);
  // 30 degrees = pi / 6 rad.
  EXPECT_NEAR(stored->Inclination->BaseValue(), 3.14159265358979 / 6.0, 1e-9);
}

}  // namespace
}  // namespace calculationpagetest

namespace calculationpagetest {
namespace {

// On the phone the material button opens the material picker as a page over the calculation page:
// it is told the collection the design is kept in, and what it stores while it is up is what the
// page shows, and goes on storing, once it is closed.
class PickerChoiceTest : public DocumentPageHolderTest {
 protected:
  static constexpr const char* kId = "AAAAAAAAAAAAAAAAAAAABQ";
  // The design is saved here, the holder is told this name, and the picker must be handed it too.
  // A picker with another collection would change a design the page never reads.
  static constexpr std::string_view kCollection = engine::project::ProjectDocuments::ImportedDesigns;

  // A stand-in for the picker: a plain page that keeps the argument it was opened with.
  class ChoicePage : public ui::framework::PageBase {
   public:
    ChoicePage() { SetContent(std::make_shared<hosttests::PageContent>()); }
    [[nodiscard]] bool ShowsStatusBar() const override { return true; }
  };

  PickerChoiceTest() {
    ui::framework::PageNavigation::Register<ui::screens::MaterialPageArgument>([this](const std::any& argument) {
      // The pointer form of any_cast gives null for another type instead of throwing. One entry in
      // opened_ therefore proves the argument's type as well as the opening.
      if (const auto* material = std::any_cast<ui::screens::MaterialPageArgument>(&argument)) opened_.push_back(*material);
      return std::make_shared<ChoicePage>();
    });
  }
  // The registered factory points to this fixture, so it is replaced before opened_ is destroyed.
  ~PickerChoiceTest() override { ui::framework::PageNavigation::Register<ui::screens::MaterialPageArgument>({}); }

  [[nodiscard]] std::shared_ptr<engine::records::DesignInput> Stored() const {
    return engine::project::DesignStore::Load(key_, kCollection, std::string(kId), std::nullopt);
  }

  std::vector<ui::screens::MaterialPageArgument> opened_;
};

TEST_F(PickerChoiceTest, ThePickerActsOnTheDesignsCollectionAndThePageTakesWhatItStored) {
  auto example = mainscreentest::ExampleDesign("w18x50-braced-lrfd.json");
  example->Id = std::string(kId);
  engine::project::DocumentStamping::Refresh(*example);
  engine::project::DesignStore::SaveChecked(kCollection, *example, key_);
  holder_ = std::make_unique<DocumentPageHolder>([documents = documents_](std::string_view) {
    nav::PageControllerServices services = mainscreentest::EngineServices(documents);
    services.Display = PhoneDisplay();
    return services;
  });
  holder_->SetRoute(key_);
  // Set before opening, because the design lies in this collection and not where StoreExample puts
  // one.
  holder_->SetCollection(std::string(kCollection));
  page_ = holder_->CreatePage();
  ASSERT_TRUE(holder_->OpenStoredDesign());
  Controller().SetPageUnits(mainscreentest::SiUnits());
  // Push() is not used here since it sets the pad's idiom and size. The steps are the same, at 375
  // x 812.
  harness_.SetScreenSize(platform::Size{375, 812}, platform::Insets{});
  harness_.ResizeWindow(375, 812);
  Host().PushPage(page_, std::any(), std::nullopt, 1, [](const std::any&) {});
  harness_.Advance(std::chrono::milliseconds(500));
  Calculate();
  const std::size_t pages = stack_->Controllers().size();

  Tap(*Body().MaterialPanel()->HeaderButton());
  harness_.Advance(std::chrono::milliseconds(1000));
  ASSERT_EQ(opened_.size(), 1U);
  EXPECT_EQ(opened_[0].First, kCollection);
  EXPECT_EQ(opened_[0].Second, std::string(kId));
  ASSERT_EQ(stack_->Controllers().size(), pages + 1);

  // What the picker stores while it is up: the member turned to 30 degrees (pi / 6 rad).
  auto chosen = Stored();
  ASSERT_TRUE(chosen);
  chosen->Inclination = numeric::Quantity::Create(numeric::UnitDefinitions::Degree(), 30.0);
  engine::project::DocumentStamping::Refresh(*chosen);
  // This save goes to the store and not through the page, as the picker's would. The page has to
  // take it over when the picker closes.
  engine::project::DesignStore::SaveChecked(kCollection, *chosen, key_);
  (void)stack_->Pop(false);
  harness_.Advance(std::chrono::milliseconds(1000));
  ASSERT_EQ(stack_->Controllers().size(), pages);
  const auto shown = std::dynamic_pointer_cast<const engine::records::DesignInput>(Controller().Presenter().Source());
  ASSERT_TRUE(shown && shown->Inclination);
  EXPECT_NEAR(shown->Inclination->BaseValue(), 3.14159265358979 / 6.0, 1e-9);

  // A later edit on the page stores the picker's change with it, never the design it had before.
  EnterSecondMoment("1000");
  const auto stored = Stored();
  ASSERT_TRUE(stored && stored->Inclination);
  EXPECT_NEAR(stored->Inclination->BaseValue(), 3.14159265358979 / 6.0, 1e-9);
  ASSERT_TRUE(stored->Summary);
  // The example still holds the second moment from before the edit, so a difference shows that the
  // typed 1000 was stored along with the picker's turn.
  EXPECT_NE(stored->Summary->SecondMoment.BaseValue(), example->Summary->SecondMoment.BaseValue()) << "the edit";
}

}  // namespace
}  // namespace calculationpagetest
