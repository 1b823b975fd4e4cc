// The presented dialogs answered as a user answers them: choice sheets and their popovers, the
// alert box's button numbering, the activity sheet's questions to its items and activities, the
// document picker's and the export menu's event sequences.
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/controllers/ActivitySheet.h"
#include "platform/controllers/AlertBox.h"
#include "platform/controllers/ChoiceSheet.h"
#include "platform/controllers/ControllerHarness.h"
#include "platform/controllers/DocumentPicker.h"
#include "platform/controllers/ExportMenu.h"
#include "platform/controllers/NavigationStack.h"
#include "platform/controllers/Popover.h"
#include "platform/kit/Screen.h"
#include "platform/runtime/UnhandledFailure.h"
#include "platform/views/View.h"
#include "tests/platform/controllers/DialogSupport.h"
#include "tests/support/TestSupport.h"

namespace {

using dialogtest::Log;
using dialogtest::Logged;
using platform::ChoiceSheet;
using platform::ControllerHarness;
using platform::Rect;
using platform::SheetAction;
using platform::SheetActionStyle;
using platform::ViewController;

// Presents a dialog from a page in the harness's window, answers it as a tap or a pick would and
// checks the events that follow. ShowPage sets up the page and the control that popovers point at.
// Handlers, sources, activities and Logged dialogs write into one Log, so a comparison also fixes
// whether an answer is told before or after the dialog has gone, which differs between the kinds
// of dialog. Refusals are checked with their full message.
struct Page {
  std::shared_ptr<platform::NavigationStack> stack;
  std::shared_ptr<ViewController> page;
  std::shared_ptr<platform::View> anchor;  // a control on the page
};

// The result must be kept for as long as the harness is used, also by tests that never read it,
// because it holds the controllers the window shows. The push is not animated, so no transition
// has to be waited for.
Page ShowPage(ControllerHarness& harness) {
  dialogtest::UseSourceResources();
  Page p;
  p.stack = std::make_shared<platform::NavigationStack>();
  p.page = std::make_shared<ViewController>();
  p.page->SetTitle("Members");
  p.stack->Push(p.page, false);
  p.anchor = std::make_shared<platform::View>(Rect{100, 200, 120, 40});
  p.page->GetView()->AddSubview(p.anchor);
  harness.ShowRootController(p.stack);
  return p;
}

// Keeps order and duplicates, since two actions may share a title and their places are what the
// caller checks.
std::vector<std::string> TitlesOf(const std::vector<std::shared_ptr<SheetAction>>& actions) {
  std::vector<std::string> out;
  for (const auto& a : actions) out.push_back(a->Title());
  return out;
}

TEST(ChoiceSheets, PhoneShowsASheetAndThePadAPopoverAtItsSource) {
  struct Case {
    const char* name;
    platform::ScreenProfile profile;
    bool popover;
  };
  for (const Case& c : {Case{"phone", platform::ScreenProfile::Phone(), false}, Case{"pad", platform::ScreenProfile::Pad(), true}}) {
    SCOPED_TRACE(c.name);
    ControllerHarness harness(platform::Harness::Options{c.profile});
    Page p = ShowPage(harness);
    auto sheet = std::make_shared<ChoiceSheet>("Section", std::nullopt);
    sheet->AddAction(std::make_shared<SheetAction>("Cancel", SheetActionStyle::Cancel, nullptr));
    sheet->AddAction(std::make_shared<SheetAction>("IPE 200", SheetActionStyle::Default, nullptr));
    auto* popover = sheet->GetPopover();
    // Whether there is a popover at all is what tells the pad from the phone. An ASSERT, because
    // the pad's checks below dereference the pointer.
    ASSERT_EQ(popover != nullptr, c.popover);
    if (popover) {
      // The source is only read where there is a popover to anchor.
      popover->SetSourceView(p.anchor);
      popover->SetSourceRect(p.anchor->Bounds());
    }
    p.page->Present(sheet, true);
    harness.RunUntilIdle();
    EXPECT_EQ(harness.PresentedTitles(), (std::vector<std::string>{"Section"}));
    const auto& views = sheet->GetView()->Subviews();
    if (!c.popover) {
      // Two panels at the foot of the screen: the choices, then the cancel action apart.
      ASSERT_EQ(views.size(), 2u);
      // The checks rely on the order of the subviews: the panel of choices is 0, the cancel panel
      // 1.
      EXPECT_EQ(views[0]->ClassName(), "ChoiceSheet");
      // Strictly less, so there must be a gap between the panels; touching edges would fail.
      EXPECT_LT(views[0]->Frame().MaxY(), views[1]->Frame().y);
      EXPECT_EQ(views[1]->Frame().MaxY(), 844 - 34);  // above the bottom safe-area inset
      // The popover is null on the phone, so the checks below must not be reached.
      continue;
    }
    EXPECT_EQ(popover->SourceView(), p.anchor);
    // Still in the anchor's own coordinates: it starts at 0, 0 although the anchor lies at 100,
    // 200 on the page.
    EXPECT_EQ(popover->SourceRect(), (Rect{0, 0, 120, 40}));
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0]->ClassName(), "Popover");
    // The arrow's tip touches the middle of the anchor's lower edge (in the window: 160, 240 plus
    // the bar and the top inset above the page).
    const Rect anchorInWindow = p.anchor->ConvertRectTo(p.anchor->Bounds(), nullptr);
    const Rect arrow = views[1]->Frame();
    EXPECT_EQ(views[1]->ClassName(), "PopoverArrow");
    EXPECT_DOUBLE_EQ(arrow.x + arrow.width / 2, anchorInWindow.x + anchorInWindow.width / 2);
    EXPECT_DOUBLE_EQ(arrow.y, anchorInWindow.MaxY());
    // No gap between arrow and panel. Together with the check above this fixes the stacking from
    // top to bottom: anchor, arrow, panel.
    EXPECT_DOUBLE_EQ(views[0]->Frame().y, arrow.MaxY());
  }
}

TEST(ChoiceSheets, PadRefusesASheetWithoutASourceView) {
  ControllerHarness harness(platform::Harness::Options{platform::ScreenProfile::Pad()});
  Page p = ShowPage(harness);
  auto sheet = std::make_shared<ChoiceSheet>("Section", std::nullopt);
  // The missing source is noticed on presenting, not when the sheet is made, so a caller has until
  // Present to set it.
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { p.page->Present(sheet, true); },
      "ViewController::Present: the controller \"Section\" is shown in a popover on the pad and has no source view");
}

TEST(ChoiceSheets, TappedActionRunsOnceAfterTheSheetHasGone) {
  ControllerHarness harness;
  Page p = ShowPage(harness);
  Log log;
  // Logged takes the log first and forwards the other arguments to the dialog's own constructor.
  auto sheet = std::make_shared<Logged<ChoiceSheet>>(log, "Section", "Pick one");
  // Makes a handler that writes its value and whether a sheet was still shown when it ran. The
  // value is captured by copy because the parameter is gone once choose returns, long before the
  // action runs; the log and the harness are captured by reference.
  auto choose = [&](const char* value) {
    return [&, value](SheetAction&) {
      log.push_back(std::string("chose ") + value + (harness.PresentedTitles().empty() ? " (sheet gone)" : " (sheet shown)"));
    };
  };
  sheet->AddAction(std::make_shared<SheetAction>("Cancel", SheetActionStyle::Cancel, choose("nothing")));
  sheet->AddAction(std::make_shared<SheetAction>("Steel", SheetActionStyle::Default, choose("S235")));
  // The same title as the action before it, so only the index tells them apart: 0 must give S235
  // and 1 must give S355. A lookup by title somewhere on the way would run the same handler for
  // both.
  sheet->AddAction(std::make_shared<SheetAction>("Steel", SheetActionStyle::Default, choose("S355")));
  // The cancel action, added first, is listed last.
  EXPECT_EQ(TitlesOf(sheet->ListedActions()), (std::vector<std::string>{"Steel", "Steel", "Cancel"}));

  struct Case {
    std::size_t index;
    Log expected;
  };
  // The index counts in listed order, not in the order of adding: 2 is Cancel, which was added
  // first.
  for (const Case& c : {Case{1, {"did-disappear", "chose S355 (sheet gone)"}}, Case{0, {"did-disappear", "chose S235 (sheet gone)"}},
                        Case{2, {"did-disappear", "chose nothing (sheet gone)"}}}) {
    SCOPED_TRACE(c.index);
    // One sheet serves all three rounds, so it must be presentable again after it has been
    // answered.
    p.page->Present(sheet, false);
    log.clear();
    harness.TapSheetAction(c.index);
    EXPECT_EQ(log, c.expected);
    // Being dismissed is not enough: the sheet's view must also have left the view tree.
    EXPECT_EQ(sheet->GetView()->Superview(), nullptr);
  }
  // The loop ended with the sheet answered, so nothing is on top. This is a different failure from
  // the unknown title below, for which the sheet has to be shown again first.
  testsupport::ExpectFailure<std::logic_error>([&] { harness.TapSheetAction("Steel"); },
                                               "ControllerHarness::TapSheetAction: no choice sheet is shown on top");
  p.page->Present(sheet, false);
  testsupport::ExpectFailure<std::invalid_argument>(
      [&] { harness.TapSheetAction("Timber"); }, "ControllerHarness::TapSheetAction: the sheet \"Section\" lists no action \"Timber\"");
}

TEST(ChoiceSheets, TappingOutsideThePopoverRunsNoAction) {
  ControllerHarness harness(platform::Harness::Options{platform::ScreenProfile::Pad()});
  Page p = ShowPage(harness);
  Log log;
  auto sheet = std::make_shared<Logged<ChoiceSheet>>(log, "Section", std::nullopt);
  // The handler would write "cancel". The expected log lacks it, so a tap outside is not treated
  // as choosing the cancel action.
  sheet->AddAction(std::make_shared<SheetAction>("Cancel", SheetActionStyle::Cancel, [&](SheetAction&) { log.push_back("cancel"); }));
  sheet->GetPopover()->SetSourceView(p.anchor);
  p.page->Present(sheet, true);
  harness.TapOutsidePopover();
  EXPECT_EQ(log, (Log{"did-disappear"}));
  EXPECT_TRUE(harness.PresentedTitles().empty());
}

// The platform numbers an alert's buttons: the cancel button, when there is one, 0, the others
// after it in order.
TEST(AlertBoxes, ButtonsAreNumberedAsThePlatformNumbersThem) {
  // byIndex lists the titles in the order of the numbers the box must give them. "No" is 2 after
  // Cancel and Yes, 1 after Cancel alone or after Yes alone, and 0 when it stands by itself.
  struct Case {
    const char* name;
    std::optional<std::string> cancel;
    std::vector<std::string> others;
    std::vector<std::string> byIndex;
  };
  const Case cases[] = {
      {"cancel, first and second", "Cancel", {"Yes", "No"}, {"Cancel", "Yes", "No"}},
      {"first and second", std::nullopt, {"Yes", "No"}, {"Yes", "No"}},
      {"cancel and second", "Cancel", {"No"}, {"Cancel", "No"}},
      {"second only", std::nullopt, {"No"}, {"No"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerHarness harness;
    const Page p = ShowPage(harness);  // holds the controllers the window shows
    auto box = std::make_shared<platform::AlertBox>("Delete member?", "It cannot be restored.", c.cancel, c.others);
    // Without a cancel button there is no index at all, not a 0, since 0 is then the first of the
    // other buttons.
    EXPECT_EQ(box->CancelButtonIndex(), c.cancel ? std::optional<std::size_t>(0) : std::nullopt);
    Log clicks;
    box->AddClickedHandler([&](platform::AlertBox& b, std::size_t i) {
      // The title is looked up through the box with the number it reported, so both must agree.
      // The suffix would betray a handler called while the box is still on screen.
      clicks.push_back(std::to_string(i) + " " + b.ButtonTitle(i) + (harness.PresentedTitles().empty() ? "" : " (box shown)"));
    });
    Log expected;
    // The same box is shown once for each button, and its one handler gathers the clicks of every
    // round.
    for (std::size_t i = 0; i < c.byIndex.size(); ++i) {
      box->Show();
      harness.RunUntilIdle();
      EXPECT_EQ(harness.PresentedTitles(), (std::vector<std::string>{"Delete member?"}));
      harness.ClickAlertButton(i);
      expected.push_back(std::to_string(i) + " " + c.byIndex[i]);
    }
    EXPECT_EQ(clicks, expected);
    // Shown once more, because the click has to get as far as the button's number. The size is the
    // first number past the end: for three buttons 0 to 2 are valid and 3 is refused.
    box->Show();
    testsupport::ExpectFailure<std::out_of_range>(
        [&] { harness.ClickAlertButton(c.byIndex.size()); },
        "AlertBox::ButtonTitle: the button " + std::to_string(c.byIndex.size()) + " is not one of the " +
            std::to_string(c.byIndex.size()) + " buttons of \"Delete member?\"");
  }
}

// The way an answer is awaited: the handler removes itself when the box is clicked.
TEST(AlertBoxes, AHandlerMayRemoveItselfWhenClicked) {
  ControllerHarness harness;
  const Page p = ShowPage(harness);
  auto box = std::make_shared<platform::AlertBox>("Saved", "", std::nullopt, std::vector<std::string>{"OK"});
  int calls = 0;
  // Declared before the handler, which captures it by reference: the number is known only when
  // AddClickedHandler returns. The handler reads it when clicked, and by then it is set.
  std::uint64_t id = 0;
  id = box->AddClickedHandler([&](platform::AlertBox& b, std::size_t) {
    ++calls;
    // Runs while the box is calling its handlers, so the box must cope with its list changing
    // under it.
    b.RemoveClickedHandler(id);
  });
  // The second round clicks the box with no handler left and must still work; a count of 2 would
  // mean the removal had no effect.
  for (int i = 0; i < 2; ++i) {
    box->Show();
    harness.ClickAlertButton(0);
  }
  EXPECT_EQ(calls, 1);
}

// Writes a line for each question asked on behalf of an activity and for the metadata.
// PlaceholderItem writes none, so the tests make no demand on when or how often it is asked.
class RecordingSource : public platform::ActivityItemSource {
 public:
  explicit RecordingSource(Log& log) : log_(log) {}
  std::optional<platform::ActivityItem> ItemFor(const std::string& type) override {
    log_.push_back("item " + type);
    return platform::ActivityItem{*platform::Url::Parse("https://example.org/beam")};
  }
  std::optional<platform::ActivityItem> PlaceholderItem() override {
    return platform::ActivityItem{*platform::Url::Parse("https://example.org/beam")};
  }
  std::string SubjectFor(const std::string& type) override {
    log_.push_back("subject " + type);
    return "Beam B1";
  }
  std::optional<platform::LinkMetadata> GetLinkMetadata() override {
    log_.push_back("metadata");
    // This title is the one the sheet is expected to be headed with, not the equal text of
    // SubjectFor, which is asked only once an activity is chosen.
    return platform::LinkMetadata{"Beam B1", platform::Url::FromFilePath("/docs/b1.json")};
  }

 private:
  Log& log_;
};

// Whether it can perform is fixed when it is made, so a test decides which activities the sheet
// lists.
class RecordingActivity : public platform::Activity {
 public:
  RecordingActivity(std::string type, bool can, Log& log) : type_(std::move(type)), can_(can), log_(log) {}
  std::string Title() const override { return "Open " + type_; }
  std::string Type() const override { return type_; }
  bool CanPerform(const std::vector<platform::ActivityItem>&) const override { return can_; }
  void Prepare(const std::vector<platform::ActivityItem>& items) override {
    std::string text = "prepare";
    // std::get throws when the item is not a Url, so this activity suits only sheets whose items
    // are links.
    for (const auto& item : items) text += " " + std::get<platform::Url>(item).Text();
    log_.push_back(text);
  }
  void Perform() override { log_.push_back("perform"); }

 private:
  std::string type_;
  bool can_;
  Log& log_;
};

TEST(ActivitySheets, PerformingAsksTheSourceForTheActivityThenPreparesAndPerforms) {
  ControllerHarness harness;
  Page p = ShowPage(harness);
  Log log;
  auto source = std::make_shared<RecordingSource>(log);
  auto sheet = std::make_shared<Logged<platform::ActivitySheet>>(
      log, std::vector<platform::ActivitySheetItem>{source},
      std::vector<std::shared_ptr<platform::Activity>>{std::make_shared<RecordingActivity>("never", false, log),
                                                       std::make_shared<RecordingActivity>("browser", true, log)});
  p.page->Present(sheet, true);
  harness.RunUntilIdle();
  // Headed by the link's title; the activity that cannot perform is not listed.
  EXPECT_EQ(harness.PresentedTitles(), (std::vector<std::string>{"Beam B1"}));
  ASSERT_EQ(sheet->ListedActivities().size(), 1u);
  // Showing the sheet may already have put questions to the source; only those caused by the
  // choice are compared.
  log.clear();
  harness.PerformActivity(0);
  // The sheet goes first. Then the source is asked with the chosen activity's type, and the answer
  // is handed to Prepare before Perform runs, so an activity can rely on having its items.
  EXPECT_EQ(log, (Log{"did-disappear", "item browser", "subject browser", "metadata", "prepare https://example.org/beam",
                      "perform"}));

  p.page->Present(sheet, true);
  log.clear();
  harness.DismissActivitySheet();
  // Closing without a choice puts no further question to the source and runs no activity.
  EXPECT_EQ(log, (Log{"did-disappear"}));
}

// Fails in Perform, the last step, when the sheet has been answered already. It leaves CanPerform
// to the base class, and the test counts on it being listed.
class FailingActivity : public platform::Activity {
 public:
  std::string Title() const override { return "Print"; }
  std::string Type() const override { return "print"; }
  void Perform() override { throw std::runtime_error("no printer"); }
};

// Whoever shared something learns once per showing, after the sheet has gone, which activity
// took the items (once it has performed) or that the sheet closed without one.
TEST(ActivitySheets, TheCompletionIsToldOnceAfterTheSheetHasGone) {
  ControllerHarness harness;
  Page p = ShowPage(harness);
  Log log;
  // The type is missing when the sheet closed without a choice and is then written as "none". The
  // function is named because two sheets below use it.
  const auto record = [&log](const std::optional<std::string>& type, bool completed) {
    log.push_back("complete " + type.value_or("none") + (completed ? " performed" : " not performed"));
  };
  auto sheet = std::make_shared<Logged<platform::ActivitySheet>>(
      log, std::vector<platform::ActivitySheetItem>{std::make_shared<RecordingSource>(log)},
      std::vector<std::shared_ptr<platform::Activity>>{std::make_shared<RecordingActivity>("browser", true, log)});
  // Set once, before the first showing, and not again in the loop: the sheet has to keep it and
  // call it once for each showing.
  sheet->SetCompletionHandler(record);
  struct Case {
    const char* name;
    // A plain function pointer, so the answers are lambdas without captures and get the harness
    // and the page as arguments.
    void (*answer)(ControllerHarness&, const Page&);
    Log expected;
  };
  const Case cases[] = {
      {"an activity chosen", [](ControllerHarness& h, const Page&) { h.PerformActivity(0); },
       {"did-disappear", "item browser", "subject browser", "metadata", "prepare https://example.org/beam", "perform",
        "complete browser performed"}},
      {"closed", [](ControllerHarness& h, const Page&) { h.DismissActivitySheet(); },
       {"did-disappear", "complete none not performed"}},
      {"dismissed by its presenter",
       [](ControllerHarness& h, const Page& page) {
         page.page->Dismiss(true);
         // The presenter's Dismiss is animated and comes from the page, not through a harness
         // call, so the clock must be moved over the whole transition before the log is read.
         h.Advance(platform::Milliseconds{ViewController::kPresentTransitionMs});
         h.RunUntilIdle();
       },
       {"did-disappear", "complete none not performed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    p.page->Present(sheet, true);
    harness.RunUntilIdle();
    log.clear();
    c.answer(harness, p);
    EXPECT_EQ(log, c.expected);
    // Gone is gone: a second dismissal tells nothing more.
    sheet->Dismiss(false);
    harness.RunUntilIdle();
    // The log was not cleared, so any line from the second dismissal would make it longer than
    // expected.
    EXPECT_EQ(log, c.expected);
  }

  // A number the sheet does not list is refused and leaves the sheet shown, nothing told.
  p.page->Present(sheet, true);
  harness.RunUntilIdle();
  log.clear();
  // Called on the sheet directly. One activity is listed, so 0 is the only valid number and 1 the
  // first to be refused.
  testsupport::ExpectFailure<std::out_of_range>([&] { sheet->ChooseActivity(1); },
                                                "ActivitySheet::ChooseActivity: the activity 1 is not one of the 1 listed");
  EXPECT_EQ(harness.PresentedTitles(), (std::vector<std::string>{"Beam B1"}));
  // The refused choice left the sheet up, so it has to be closed before the failing one can be
  // presented from the same page.
  harness.DismissActivitySheet();

  // An activity that fails is reported as chosen but not performed, and its failure still goes
  // to the platform's report of unhandled failures.
  const auto previous = platform::UnhandledFailure::CurrentHandler();
  // Replaces a handler that the whole process shares, and captures this test's log by reference.
  // It must therefore not stay installed after the test; the previous one was saved just above.
  platform::UnhandledFailure::SetHandler([&log](const std::exception_ptr& failure, std::string_view) {
    try {
      // An exception_ptr cannot be read in place: it is thrown again and caught to get at its
      // message.
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      log.push_back(std::string("unhandled ") + e.what());
    }
  });
  // Not wrapped in Logged, and its item is plain text instead of a source, so the log gets no
  // "did-disappear", "item" or "subject" line.
  auto failing = std::make_shared<platform::ActivitySheet>(
      std::vector<platform::ActivitySheetItem>{std::string("B1")},
      std::vector<std::shared_ptr<platform::Activity>>{std::make_shared<FailingActivity>()});
  failing->SetCompletionHandler(record);
  p.page->Present(failing, true);
  harness.RunUntilIdle();
  log.clear();
  harness.PerformActivity(0);
  // Restored before the check, so the shared handler is back whatever the comparison finds.
  platform::UnhandledFailure::SetHandler(previous);
  // The completion comes first, with the activity's type but not performed, and the failure is
  // passed on after it. Swallowing the exception or letting it skip the completion would each lose
  // a line.
  EXPECT_EQ(log, (Log{"complete print not performed", "unhandled no printer"}));
}

TEST(DocumentPickers, EachAnswerSendsItsEventsInOrder) {
  struct Case {
    const char* name;
    void (*answer)(ControllerHarness&);
    Log expected;
  };
  // The picker tells its answer before it disappears, the reverse of the choice sheet, whose
  // action runs once the sheet has gone. A swipe sends neither event, so code that waits for
  // "picked" or "cancelled" alone would wait for ever.
  const Case cases[] = {
      {"pick", [](ControllerHarness& h) { h.PickDocument("/docs/frames/b1.json"); }, {"picked file:///docs/frames/b1.json", "did-disappear"}},
      {"cancel", [](ControllerHarness& h) { h.CancelPicker(); }, {"cancelled", "did-disappear"}},
      {"swipe away", [](ControllerHarness& h) { h.DismissPickerWithoutPick(); }, {"did-disappear"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerHarness harness;
    Page p = ShowPage(harness);
    Log log;
    auto picker = std::make_shared<Logged<platform::DocumentPicker>>(
        log, std::vector<std::optional<std::string>>{"public.json", std::nullopt}, platform::DocumentPickerMode::Import);
    // Both handlers are attached in every case, so an event that does not belong to the answer
    // would show up in the log as well.
    picker->AddCancelledHandler([&](platform::DocumentPicker&) { log.push_back("cancelled"); });
    picker->AddPickedHandler([&](platform::DocumentPicker&, const std::vector<platform::Url>& urls) {
      // One line for each URL, so a pick that delivered the document twice would be noticed. The
      // path given to the harness arrives as a file URL.
      for (const auto& url : urls) log.push_back("picked " + url.Text());
    });
    p.page->Present(picker, true);
    harness.RunUntilIdle();
    c.answer(harness);
    EXPECT_EQ(log, c.expected);
    EXPECT_TRUE(harness.PresentedTitles().empty());
  }
}

TEST(ExportMenus, DismissedEventFiresOnceWithTheRecordedChoice) {
  // chosen is expected twice: as the argument of the event and afterwards as the menu's own record
  // of the choice.
  struct Case {
    const char* name;
    platform::ScreenProfile profile;
    void (*answer)(ControllerHarness&);
    bool chosen;
  };
  const Case cases[] = {
      {"application chosen", platform::ScreenProfile::Phone(), [](ControllerHarness& h) { h.DismissOptionsMenu(true); }, true},
      {"closed", platform::ScreenProfile::Phone(), [](ControllerHarness& h) { h.DismissOptionsMenu(false); }, false},
      {"tap outside the popover", platform::ScreenProfile::Pad(), [](ControllerHarness& h) { h.TapOutsidePopover(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ControllerHarness harness(platform::Harness::Options{c.profile});
    Page p = ShowPage(harness);
    auto menu = std::make_shared<platform::ExportMenu>(platform::Url::FromFilePath("/exports/Frame 1.json"));
    Log log;
    menu->AddDismissedHandler([&](platform::ExportMenu& m, bool chosen) {
      // When the event fires the menu must already have let go of its sheet and nothing may be
      // presented; if either fails, the suffix makes the comparison fail.
      log.push_back(std::string("dismissed ") + (chosen ? "chosen" : "not chosen") +
                    (m.ShownSheet() || !harness.PresentedTitles().empty() ? " (menu shown)" : ""));
    });
    EXPECT_TRUE(menu->PresentOptionsMenu(p.anchor->Frame(), p.page->GetView(), true));
    harness.RunUntilIdle();
    // The heading is the last part of the file's path with its extension: "/exports/Frame 1.json"
    // gives "Frame 1.json".
    EXPECT_EQ(harness.PresentedTitles(), (std::vector<std::string>{"Frame 1.json"}));
    c.answer(harness);
    // Lets another second pass before the log is read, so an event that came late or a second time
    // would be in it.
    harness.Advance(std::chrono::milliseconds(1000));
    EXPECT_EQ(log, (Log{std::string("dismissed ") + (c.chosen ? "chosen" : "not chosen")}));
    EXPECT_EQ(menu->ApplicationChosen(), c.chosen);
  }
}

TEST(ExportMenus, MenuTakenAwayByItsPresenterCanBeShownAgain) {
  ControllerHarness harness;
  Page p = ShowPage(harness);
  auto menu = std::make_shared<platform::ExportMenu>(platform::Url::FromFilePath("/exports/Frame 1.json"));
  menu->PresentOptionsMenu(p.anchor->Frame(), p.page->GetView(), false);
  // The first menu is still up, so a second request is a mistake of the caller and throws. The
  // return value is not what reports it.
  testsupport::ExpectFailure<std::logic_error>([&] { menu->PresentOptionsMenu(p.anchor->Frame(), p.page->GetView(), false); },
                                               "ExportMenu::PresentOptionsMenu: the menu for \"Frame 1.json\" is shown already");
  // Dismisses through the controller that presented the sheet, without any call on the menu. The
  // menu must still notice that its sheet has gone, or the next request would be refused as shown
  // already. TopmostController has no using declaration here; it is found through the namespace of
  // its argument.
  TopmostController(*p.page->GetView()->GetWindow())->PresentingController()->Dismiss(false);
  EXPECT_TRUE(harness.PresentedTitles().empty());
  EXPECT_TRUE(menu->PresentOptionsMenu(p.anchor->Frame(), p.page->GetView(), false));
  EXPECT_EQ(harness.PresentedTitles(), (std::vector<std::string>{"Frame 1.json"}));
}

TEST(Dialogs, AnsweringADialogThatIsNotShownFails) {
  ControllerHarness harness;
  Page p = ShowPage(harness);
  auto box = std::make_shared<platform::AlertBox>("Saved", "", std::nullopt, std::vector<std::string>{"OK"});
  box->Show();
  harness.RunUntilIdle();
  // The box on top is of the wrong kind for both answers below. Neither may close it: the last
  // check still finds it as the visible controller.
  testsupport::ExpectFailure<std::logic_error>([&] { harness.PickDocument("/a.json"); },
                                               "ControllerHarness::PickDocument: no document picker is shown on top (on top: \"Saved\")");
  testsupport::ExpectFailure<std::logic_error>([&] { harness.TapOutsidePopover(); },
                                               "ControllerHarness::TapOutsidePopover: \"Saved\" is not shown in a popover");
  // Shown over the top of the navigation stack, from the stack's topmost controller.
  EXPECT_EQ(p.stack->VisibleController(), box);
}

}  // namespace
