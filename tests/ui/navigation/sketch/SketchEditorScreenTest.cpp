// The sketch editor screen as a user meets it on the harness over the portal frame: the narrow and
// wide layouts with their keypad band and panel column (numbers worked by hand from the pad's and
// the phone's profiles and the keypad's key rules), the switch at 1024 points, the side panel's
// pages with their stale marks, the command chain, and the question before leaving a changed page.
#include "ui/navigation/sketch/SketchEditorScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analysis/member/MemberEnds.h"
#include "tests/engine/analysis/assembly/AssemblyData.h"
#include "tests/ui/navigation/sketch/SketchScreenFixture.h"
#include "tests/ui/sketch/values/KeypadFixture.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/navigation/sketch/DocumentHeaderScreen.h"
#include "ui/navigation/sketch/FrameMemberDocuments.h"
#include "ui/navigation/sketch/SketchEditorView.h"
#include "ui/navigation/sketch/SketchSidePanel.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/screens/routing/RouteContext.h"
#include "ui/sketch/frame/SketchLayout.h"
#include "ui/sketch/values/KeypadView.h"

namespace ui::navigation {
namespace {

using screentest::SketchScreenFixture;

// The keypad's key on these screens: a fifth of the shorter side held to 44 … 66 is 66 (the pad's
// 1023 or 1024 and the phone's 390 all give more than 66), and 66 also fits five keys and two
// spacings of 44 / 9 in a 350 column ((350 - 88 / 9) / 5 = 68.0). Its height: rows × 66 + 88 / 9
// + the bottom inset (20 on the pad, 34 on the phone).
constexpr double kSpacings = 88.0 / 9.0;
constexpr double kPadTallKeypad = 4 * 66 + kSpacings + 20;     // 293.78
constexpr double kPadShortKeypad = 3.5 * 66 + kSpacings + 20;  // 260.78
constexpr double kPhoneShortKeypad = 3.5 * 66 + kSpacings + 34;  // 274.78
// The header: the top inset and the 52 of the row's band (24 + 52 on the pad).
constexpr double kPadHeader = 24 + 52;

class SketchScreenTest : public SketchScreenFixture {};

class PhoneSketchScreenTest : public SketchScreenFixture {
 protected:
  PhoneSketchScreenTest() : SketchScreenFixture(platform::ScreenProfile::Phone()) {}
};

// The pad: 1024 × 1366 with insets 24 top and 20 bottom; the side panel is 350 wide.
TEST_F(SketchScreenTest, TheWideLayoutStartsAt1024PointsAndPutsPanelAndFourRowKeypadInTheRightColumn) {
  ShowScreen(1023, 1366);
  ASSERT_NE(screen_->SidePanel(), nullptr);
  EXPECT_FALSE(screen_->WideLayout());
  ExpectBox(screen_->Header()->Frame(), 0, 0, 1023, kPadHeader);
  ExpectBox(screen_->EditorView()->Frame(), 0, 0, 1023, 1366);
  EXPECT_TRUE(screen_->SidePanel()->Hidden());

  // One more point: wide, the panel not asked for yet, so header and sketch span the width.
  Resize(1024, 1366);
  EXPECT_TRUE(screen_->WideLayout());
  ExpectBox(screen_->Header()->Frame(), 0, 0, 1024, kPadHeader);
  ExpectBox(screen_->EditorView()->Frame(), 0, 0, 1024, 1366);
  EXPECT_TRUE(screen_->SidePanel()->Hidden());

  // The panel shown: sketch and header 1024 - 350 = 674 wide, the column from x = 674.
  screen_->ShowPanel();
  Settle();
  EXPECT_TRUE(screen_->PanelShown());
  ExpectBox(screen_->Header()->Frame(), 0, 0, 674, kPadHeader);
  ExpectBox(screen_->EditorView()->Frame(), 0, 0, 674, 1366);
  ExpectBox(screen_->SidePanel()->Frame(), 674, 0, 350, 1366);
  EXPECT_FALSE(screen_->SidePanel()->Hidden());
  EXPECT_TRUE(screen_->Host()->Flag());
  EXPECT_TRUE(screen_->EditorView()->PanelShown());

  // The keypad open: four rows at the column's foot, the panel shortened by its height.
  screen_->KeypadPresenter()->SetIsOpen(true);
  Relayout();
  ExpectBox(screen_->Keypad()->Frame(), 674, 1366 - kPadTallKeypad, 350, kPadTallKeypad);
  EXPECT_FALSE(screen_->Keypad()->Hidden());
  ExpectBox(screen_->SidePanel()->Frame(), 674, 0, 350, 1366 - kPadTallKeypad);

  // Back to 1023: narrow, the panel hidden, the three-and-a-half-row band across the bottom.
  Resize(1023, 1366);
  EXPECT_FALSE(screen_->WideLayout());
  EXPECT_TRUE(screen_->SidePanel()->Hidden());
  EXPECT_FALSE(screen_->EditorView()->PanelShown());
  ExpectBox(screen_->Keypad()->Frame(), 0, 1366 - kPadShortKeypad, 1023, kPadShortKeypad);
  ExpectBox(screen_->EditorView()->Frame(), 0, 0, 1023, 1366 - kPadShortKeypad);

  // Return closes the keypad first in the chain; the pad lays out again at once.
  EXPECT_TRUE(screen_->HandleCommand({"", framework::KeyKind::Return}));
  EXPECT_FALSE(screen_->KeypadPresenter()->IsOpen());
  Settle();
  ExpectBox(screen_->EditorView()->Frame(), 0, 0, 1023, 1366);
}

// A phone turned to 1366 points wide still has no side panel and keeps the narrow layout.
TEST_F(PhoneSketchScreenTest, APhoneHasNoPanelAndItsKeypadBandShortensTheSketch) {
  ShowScreen(1366, 390);
  EXPECT_EQ(screen_->SidePanel(), nullptr);
  EXPECT_FALSE(screen_->WideLayout());
  screen_->ShowDrawContent();
  screen_->ShowDetails();
  EXPECT_FALSE(screen_->PanelShown());

  Resize(390, 844);
  screen_->KeypadPresenter()->SetIsOpen(true);
  Relayout();
  ExpectBox(screen_->EditorView()->Frame(), 0, 0, 390, 844 - kPhoneShortKeypad);
  screen_->KeypadPresenter()->SetIsOpen(false);
  Relayout();
  ExpectBox(screen_->EditorView()->Frame(), 0, 0, 390, 844);
}

// A display that puts the keypad aside (its query answers a number other than 0) keeps the sketch
// full height with the keypad open.
TEST_F(PhoneSketchScreenTest, AKeypadPutAsideTakesNoBandFromTheSketch) {
  harness_.ResizeWindow(390, 844);
  screen_ = std::make_shared<SketchEditorScreen>();
  screen_->SetLock(std::make_shared<services::LockedSection>("sketch-screen-test"));
  screen_->SetHostParts(HostParts());
  auto services = screentest::FakeControllerServices();
  services.Display = std::make_shared<testing::FakeDisplay>(1, true, std::make_pair(2.0, 0.0));
  screen_->SetControllerServices(services);
  shown_ = Show<ui::ios::NativeIosView>(screen_, {0, 0, 390, 844});
  ASSERT_NE(shown_, nullptr);
  screen_->KeypadPresenter()->SetIsOpen(true);
  Relayout();
  ExpectBox(screen_->EditorView()->Frame(), 0, 0, 390, 844);
}

TEST_F(SketchScreenTest, ThePanelSwitchesPagesWithChangedAndKeepsTheDetailsPageOnAPlainSwitch) {
  ShowScreen(1024, 1366);
  SketchSidePanel& panel = *screen_->SidePanel();
  EXPECT_EQ(panel.CurrentPage(), SidePanelPage::Selection);
  std::vector<SidePanelPage> changed;
  panel.SetChanged([&](SidePanelPage page) { changed.push_back(page); });

  panel.SwitchToDrawContent();
  EXPECT_EQ(panel.CurrentPage(), SidePanelPage::Draw);
  panel.SwitchToSelectContent();
  panel.ShowDetails();
  panel.SwitchToDrawContent();
  panel.SwitchToSelectContent();
  EXPECT_EQ(panel.CurrentPage(), SidePanelPage::Details);
  EXPECT_FALSE(panel.HandleCommand({"", framework::KeyKind::Escape}));
  panel.ShowDrawContent(true);
  EXPECT_EQ(changed, (std::vector<SidePanelPage>{SidePanelPage::Draw, SidePanelPage::Selection,
                                                 SidePanelPage::Details, SidePanelPage::Draw}));
  Settle();
  for (const SidePanelPage page : {SidePanelPage::Draw, SidePanelPage::Selection, SidePanelPage::Details}) {
    EXPECT_EQ(panel.PageElement(page).Hidden(), page != SidePanelPage::Draw);
  }
  // The draw page binds the design of the panel's document key, with the screen's keypad.
  EXPECT_EQ(panel.DrawPage().Controller().DocumentKey(), screen_->DocumentKey());
  EXPECT_TRUE(panel.DrawPage().Controller().HasExternalKeypad());
  EXPECT_NE(panel.DrawPage().Controller().Presenter().Source(), nullptr);
}

TEST_F(SketchScreenTest, TheSelectionPageShowsTheSelectedMemberAndRefreshesAHiddenPageOnceWhenShown) {
  ShowScreen(1024, 1366);
  screen_->ShowPanel();
  SketchSidePanel& panel = *screen_->SidePanel();
  SelectionPage& page = panel.Selection();
  Settle();

  // The member passed by the sketch (through the host's item channel) is the selection key.
  screen_->Host()->PassItem(std::string("beam"));
  Settle();
  EXPECT_TRUE(page.HasEntry());
  EXPECT_EQ(page.EntryKey(), "beam");
  const auto shown = page.Controller().Presenter().Source();
  ASSERT_NE(shown, nullptr);
  // The page's calculation page shows that member's design, the beam's own record, with its
  // section panel.
  const auto bound = std::dynamic_pointer_cast<const engine::records::DesignInput>(shown);
  ASSERT_NE(bound, nullptr);
  EXPECT_EQ(bound->Id, std::optional<std::string>("beam"));
  const std::string tree = harness_.DumpTree();
  const std::size_t pageAt = tree.find(" ui::navigation::SelectionPage\n");
  ASSERT_NE(pageAt, std::string::npos);
  const std::string content = tree.substr(pageAt);
  EXPECT_NE(content.find("(0, 0, 350, 1366) ui::calculation::CalculationPageContent"), std::string::npos);
  EXPECT_NE(content.find(" ui::results::ShapePanel\n"), std::string::npos);

  // The same entry again without force only refreshes: the bound design stays.
  page.Refresh(false);
  Settle();
  EXPECT_EQ(page.Controller().Presenter().Source(), shown);

  // A push while the details page shows marks the other pages stale; showing the selection page
  // refreshes it once with force (a new binding of the same entry) and takes the mark.
  panel.ShowDetails();
  const auto state = screen_->Host()->CurrentState();
  screen_->Host()->Push(state->Project, state->Items, false);
  Settle();
  EXPECT_TRUE(panel.IsStale(SidePanelPage::Selection));
  EXPECT_TRUE(panel.IsStale(SidePanelPage::Draw));
  panel.ShowSelectContent(true);
  Settle();
  EXPECT_FALSE(panel.IsStale(SidePanelPage::Selection));
  const auto refreshed = page.Controller().Presenter().Source();
  EXPECT_NE(refreshed, shown);
  panel.ShowSelectContent(true);
  Settle();
  EXPECT_EQ(page.Controller().Presenter().Source(), refreshed);

  // A key of no member: no entry.
  screen_->Host()->PassItem(std::string("gone"));
  Settle();
  EXPECT_FALSE(page.HasEntry());
  EXPECT_TRUE(page.Body()->IsHidden());
}

// A section chosen on the selection page is the member's: its design is written into the frame's
// member collection (through the host's writer, never the pages' general document code), the
// frame names the new revision and is stored with it, and the page goes on showing the member.
TEST_F(SketchScreenTest, ASectionChosenOnTheSelectionPageIsStoredAsTheMembersNewRevisionInTheFrame) {
  ShowScreen(1024, 1366);
  screen_->ShowPanel();
  SelectionPage& page = screen_->SidePanel()->Selection();
  screen_->Host()->PassItem(std::string("beam"));
  Settle();
  ASSERT_TRUE(page.HasEntry());
  // The page shows the member at its frame's length (the distance between its nodes) and with
  // digits to write its values in, whatever its stored design kept of either.
  const auto shown = std::dynamic_pointer_cast<const engine::records::DesignInput>(page.Controller().Presenter().Source());
  const auto frameLength = engine::analysis::MemberEnds::Resolve(*screen_->Host()->CurrentState()->Project, "beam");
  ASSERT_TRUE(shown && frameLength && shown->Length && shown->Settings && shown->Settings->Code);
  EXPECT_NEAR(shown->Length->BaseValue(), frameLength->Length.BaseValue(), 1e-12);
  EXPECT_GE(*shown->Settings->Code, 1);
  const std::size_t putsBefore = writer_->puts.size();
  const int pagesBefore = store_->puts;

  const auto section = assemblydata::Row("W18X50");
  ASSERT_NE(section, nullptr);
  page.Controller().Binding().SetValueAndInteger(*section, 0);
  Settle();

  ASSERT_EQ(writer_->puts.size(), putsBefore + 1);
  const auto& put = writer_->puts.back();
  EXPECT_EQ(put.Target, "projects");
  EXPECT_EQ(put.RouteArgument, "portal");
  ASSERT_TRUE(put.Design && put.Design->Summary && put.Design->Summary->Section);
  EXPECT_EQ(put.Design->Id, std::optional<std::string>("beam"));
  EXPECT_EQ(put.Design->Summary->Section->Reference1, "W18X50");
  // The frame was stored once more, its member naming the revision the writer gave.
  EXPECT_EQ(store_->puts, pagesBefore + 1);
  ASSERT_TRUE(store_->last && store_->last->Members);
  const auto& members = *store_->last->Members;
  const auto beam = std::find_if(members.begin(), members.end(), [](const auto& m) { return m.Id == "beam"; });
  ASSERT_NE(beam, members.end());
  EXPECT_EQ(beam->Text1, put.Design->Text1);
  // The host's entry of the member is the stored design, and the page shows it.
  const auto state = screen_->Host()->CurrentState();
  ASSERT_TRUE(state && state->Items);
  const auto entry = std::find_if(state->Items->begin(), state->Items->end(),
                                  [](const auto& item) { return item.Design && item.Design->Id == "beam"; });
  ASSERT_NE(entry, state->Items->end());
  EXPECT_EQ(entry->Design->Text1, put.Design->Text1);
  EXPECT_TRUE(page.HasEntry());
  EXPECT_EQ(page.EntryKey(), "beam");
  // Nothing went to the pages' own document code, where it would be a design of its own.
  ASSERT_NE(documents_, nullptr);
  EXPECT_TRUE(documents_->saves.empty());

  // The draw page's working design is no member: a section chosen there is stored nowhere.
  screen_->SidePanel()->DrawPage().Controller().Binding().SetValueAndInteger(*section, 0);
  Settle();
  EXPECT_EQ(writer_->puts.size(), putsBefore + 1);
  EXPECT_EQ(store_->puts, pagesBefore + 1);
  EXPECT_TRUE(documents_->saves.empty());
}

// A member's own page over the sketch stores through the same document code while the sketch is
// not shown: the host takes no push then, so the frame is stored directly, naming the member's new
// revision, and the host is told once to read it again.
TEST_F(SketchScreenTest, AMemberStoredWhileTheSketchIsHiddenStoresTheFrameDirectlyForTheHostToReadAgain) {
  ShowScreen(1024, 1366);
  const auto state = screen_->Host()->CurrentState();
  ASSERT_TRUE(state && state->Items);
  const auto beam = std::find_if(state->Items->begin(), state->Items->end(),
                                 [](const auto& item) { return item.Design && item.Design->Id == "beam"; });
  ASSERT_NE(beam, state->Items->end());
  FrameMemberDocuments documents(screen_->Host(), documents_);
  framework::NodeTree::VisitAndNotifyB(*screen_);
  ASSERT_FALSE(screen_->Host()->Navigated());
  const int pagesBefore = store_->puts;

  const auto saved = documents.Save(nullptr, documents.Shown(*beam->Design), nullptr, {});
  ASSERT_EQ(writer_->puts.size(), 1U);
  const auto stored = writer_->puts.back().Design;
  ASSERT_NE(saved.Source, nullptr);
  EXPECT_EQ(store_->puts, pagesBefore + 1);
  ASSERT_TRUE(store_->last && store_->last->Members);
  const auto& members = *store_->last->Members;
  const auto named = std::find_if(members.begin(), members.end(), [](const auto& m) { return m.Id == "beam"; });
  ASSERT_NE(named, members.end());
  EXPECT_EQ(named->Text1, stored->Text1);
  EXPECT_TRUE(documents.TakeFrameStored());
  EXPECT_FALSE(documents.TakeFrameStored());
  // The frame the pages are told their members' designs lie in is the one they are written into,
  // as stored now (no revision).
  const auto frame = documents.Frame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->Collection, writer_->puts.back().Target);
  EXPECT_EQ(frame->Name, std::optional<std::string>(writer_->puts.back().RouteArgument));
  EXPECT_FALSE(frame->Extra);
}

// The marks and refreshes belong to the main thread: a worker's call is refused.
TEST_F(SketchScreenTest, PanelSelectionsAndRefreshesFromAWorkerAreRefused) {
  ShowScreen(1024, 1366);
  SketchSidePanel& panel = *screen_->SidePanel();
  std::vector<std::string> refused;
  harness_.Clock().Pool()->Post([&] {
    const std::vector<std::pair<std::string, std::function<void()>>> calls = {
        {"selection", [&] { panel.ApplySelection(screen_->Host()->CurrentState()); }},
        {"key", [&] { panel.SetSelectionKey(std::string("beam")); }},
        {"switch", [&] { panel.ShowDetails(); }},
        {"refresh", [&] { panel.Selection().Refresh(true); }},
    };
    for (const auto& [name, call] : calls) {
      try {
        call();
      } catch (const std::logic_error&) {
        refused.push_back(name);
      }
    }
  });
  Settle();
  EXPECT_EQ(refused, (std::vector<std::string>{"selection", "key", "switch", "refresh"}));
  EXPECT_EQ(panel.CurrentPage(), SidePanelPage::Selection);
  EXPECT_FALSE(panel.Selection().SelectionKey().has_value());
}

// The selection page's header is the top inset plus 52 (76 on the pad); its action button sits
// 44 square at x = 350 - 44 - 5 = 301, y = 76 - 53 / 2 - 22 = 27.5.
TEST_F(SketchScreenTest, TheSelectionPagePlacesItsActionButtonAtTheHeadersRightFoot) {
  ShowScreen(1024, 1366);
  screen_->ShowPanel();
  Settle();
  SelectionPage& page = screen_->SidePanel()->Selection();
  EXPECT_DOUBLE_EQ(page.HeaderHeight(), kPadHeader);
  ExpectBox(page.Header()->Frame(), 0, 0, 350, kPadHeader);
  ExpectBox(page.ActionButton()->Frame(), 301, 27.5, 44, 44);
  EXPECT_DOUBLE_EQ(SelectionPage::ActionButtonY(100), 51.5);

  // The page's left button leads back to the sketch alone: the panel goes, the sketch spans 1024.
  ASSERT_TRUE(page.Header()->LeftAction());
  page.Header()->LeftAction()();
  Settle();
  EXPECT_FALSE(screen_->PanelShown());
  ExpectBox(screen_->EditorView()->Frame(), 0, 0, 1024, 1366);
}

// Delete goes past keypad and router to the host's fallback, which deletes the selection; escape
// closes what is presented (the phone has no panel to take it first).
TEST_F(PhoneSketchScreenTest, DeleteReachesTheHostsFallbackAndEscapeClosesPresentedContent) {
  ShowScreen(390, 844);
  SketchEditorView& view = *screen_->EditorView();
  view.Controller().EnterSelectMode();
  Settle();
  // The beam's middle (3, 4) on the fitted sketch.
  const numeric::DoubleVector middle = sketch::SketchLayout::ToView(*view.Transform(), numeric::DoubleVector::CreateXY(3, 4));
  harness_.Tap(At(*shown_, middle.X(), middle.Y()));
  Settle();
  ASSERT_TRUE(view.Controller().CanDeleteSelection());
  EXPECT_TRUE(screen_->HandleCommand({"", framework::KeyKind::Backspace}));
  Settle();
  EXPECT_EQ(screen_->Host()->CurrentState()->Items->size(), 2u);

  EXPECT_TRUE(screen_->HandleCommand({"", framework::KeyKind::Escape}));
  EXPECT_FALSE(screen_->HandleCommand({"x", std::nullopt}));
}

// The screen's callbacks on its parts exist only while it is attached.
TEST_F(SketchScreenTest, DetachingClearsTheCallbacksTheScreenPutOnItsParts) {
  ShowScreen(1024, 1366);
  NavigationHost& host = *screen_->Host();
  EXPECT_TRUE(host.DrawModeAction() && host.FallbackCommand() && host.LinkAction() && host.AfterPush());
  EXPECT_TRUE(screen_->EditorView()->StripAction());
  framework::NodeTree::VisitAndNotifyB(*screen_);
  EXPECT_FALSE(host.DrawModeAction() || host.SelectModeAction() || host.FallbackCommand() || host.LinkAction() ||
               host.AfterPush());
  EXPECT_FALSE(host.StateChanged().GetHandler() || host.ItemPassed().GetHandler());
  EXPECT_FALSE(screen_->EditorView()->StripAction());
  // Attached again, they lead to the screen once more.
  framework::NodeTree::VisitAndNotifyA(*screen_);
  EXPECT_TRUE(host.DrawModeAction() && host.StateChanged().GetHandler());
}

// Leaving a changed page asks first: cancel keeps the user here, discard lets them leave; an
// unchanged page (or a screen whose lock is not set) asks nothing.
TEST_F(SketchScreenTest, LeavingAChangedPageAsksAndCancelStays) {
  ShowScreen(1024, 1366);
  NavigationHost& host = *screen_->Host();
  host.Route().Assign(screens::RouteTarget{host.Route().CurrentPage(), nullptr, host.Route().CurrentPage()});
  auto quiet = screen_->RunRouteMessageAsync();
  Settle();
  ASSERT_TRUE(quiet.IsCompleted());
  EXPECT_FALSE(quiet.Result());

  auto changed = std::make_shared<engine::records::ProjectDocument>(*host.CurrentState()->Project);
  changed->Text3 = "Portal, renamed";
  host.Push(changed, host.CurrentState()->Items, false);
  Settle();
  auto unlocked = screen_->RunRouteMessageAsync();
  ASSERT_TRUE(unlocked.IsCompleted());
  EXPECT_FALSE(unlocked.Result());
  EXPECT_EQ(ShownAlert(), nullptr);

  screen_->Lock()->Set();
  struct Answer {
    std::string_view choice;
    bool stays;
  };
  for (const Answer answer : {Answer{screens::RouteContext::kCancelChoice, true},
                              Answer{screens::RouteContext::kLeaveChoice, false}}) {
    SCOPED_TRACE(std::string(answer.choice));
    auto asked = screen_->RunRouteMessageAsync();
    Settle();
    const auto alert = ShownAlert();
    ASSERT_NE(alert, nullptr);
    std::size_t index = alert->ButtonCount();
    for (std::size_t i = 0; i < alert->ButtonCount(); ++i) {
      if (alert->ButtonTitle(i) == answer.choice) index = i;
    }
    ASSERT_LT(index, alert->ButtonCount());
    harness_.ClickAlertButton(index);
    Settle();
    ASSERT_TRUE(asked.IsCompleted());
    EXPECT_EQ(asked.Result(), answer.stays);
  }
}

// The keypad as the presenter shows it for a value of the sketch: on the phone a band across the
// bottom that the sketch ends at; on the pad four rows at the foot of the panel column, the panel
// above it. Light and dark.
struct KeypadShot {
  const char* name;
  bool pad;
  bool dark;
};

class KeypadShotTest : public SketchScreenFixture, public ::testing::WithParamInterface<KeypadShot> {
 protected:
  KeypadShotTest()
      : SketchScreenFixture(GetParam().pad ? platform::ScreenProfile::Pad() : platform::ScreenProfile::Phone()) {}
};

TEST_P(KeypadShotTest, TheKeypadTakesItsBandOrItsColumnFoot) {
  const KeypadShot& shot = GetParam();
  SetDark(shot.dark);
  ShowScreen(shot.pad ? 1024 : 390, shot.pad ? 1366 : 844);
  if (shot.pad) screen_->ShowPanel();
  const auto layer = std::make_shared<keypadtest::RecordingLayer>(nullptr);
  screen_->KeypadPresenter()->Show(*screen_->EditorView(), std::nullopt, layer, std::any());
  Settle();
  ASSERT_TRUE(screen_->KeypadPresenter()->IsOpen());
  if (shot.pad) {
    ExpectBox(screen_->Keypad()->Frame(), 674, 1366 - kPadTallKeypad, 350, kPadTallKeypad);
    ExpectBox(screen_->SidePanel()->Frame(), 674, 0, 350, 1366 - kPadTallKeypad);
  } else {
    ExpectBox(screen_->EditorView()->Frame(), 0, 0, 390, 844 - kPhoneShortKeypad);
  }
  ExpectScreenGolden(shot.name);
  screen_->KeypadPresenter()->Close();
  Settle();
}

INSTANTIATE_TEST_SUITE_P(Shots, KeypadShotTest,
                         ::testing::Values(KeypadShot{"sketch-screen-narrow-keypad-light", false, false},
                                           KeypadShot{"sketch-screen-narrow-keypad-dark", false, true},
                                           KeypadShot{"sketch-screen-wide-keypad-light", true, false},
                                           KeypadShot{"sketch-screen-wide-keypad-dark", true, true}),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace ui::navigation
