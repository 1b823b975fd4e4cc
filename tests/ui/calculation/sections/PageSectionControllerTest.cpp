// The page-section controller on the harness: which section shows for which key
// and what it is handed, the six channels of a real page controller on the
// virtual clock (before and after detach), and the frames of the embedded and
// the free-standing forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kit/ScreenSize.h"
#include "platform/views/View.h"
#include "tests/ui/calculation/sections/PageSectionFixture.h"
#include "ui/calculation/sections/PageContents.h"
#include "ui/calculation/sections/PageSectionController.h"
#include "ui/framework/elements/NodeTree.h"
#include "ui/framework/theme/LayoutMetrics.h"
#include "ui/navigation/binding/ResultBinding.h"
#include "ui/screens/base/TitledScreen.h"

namespace pagesections {
namespace {

using namespace ui::calculation;
using Log = std::vector<std::string>;

// A section that writes down what the controller hands it, with the entry's
// length or the value's number where there is one.
class RecordingSection final : public PageSection {
 public:
  // Every recording section gets the flexure page's content whatever its title, so log lines can
  // be told apart by the title alone.
  RecordingSection(std::string title, std::shared_ptr<Log> log)
      : PageSection(std::make_shared<FlexurePageContent>()), title_(std::move(title)), log_(std::move(log)) {}

  [[nodiscard]] std::string Title() const override { return title_; }
  void ShowResult(const ui::results::ResultEntry& entry) override {
    // `std::to_string` writes six decimals, so the fixture entry reads "6.000000" and an entry
    // with the value 0 reads "0.000000"; the expected logs depend on that form.
    Write("result " + std::to_string(entry.Value().Value()));
  }
  void ShowPackedResult(const std::optional<ui::results::DiagramSelection>& selection) override {
    Write(std::string("packed ") + (selection ? "some" : "none"));
  }
  void ShowPieces(const PiecesValue& pieces) override {
    // An absent list reads "none" while a present but empty one would read "0", which keeps the
    // two states distinct in the log.
    Write("pieces " + (pieces.Pieces ? std::to_string(pieces.Pieces->size()) : std::string("none")));
  }
  // Just the start goes into the log; the span has to be checked through the controller's
  // `StoredSource()`.
  void ShowSource(const PageSectionAxis& source) override { Write("source " + std::to_string(source.Start)); }
  void ShowFigure(const PageSectionResult& figure) override {
    Write(std::string("figure ") + (figure.Ratios ? "some" : "none"));
  }
  void ShowValues(const std::optional<numeric::BoundedDouble>& value) override {
    Write("values " + (value ? std::to_string(value->Value()) : std::string("none")));
  }
  void RefreshSection() override { Write("refresh"); }
  // None of the expected logs contains "clear", so a controller that cleared touches during a
  // selection or a delivery would fail the log comparison.
  void ClearTouchUnless(const ui::framework::Element*) override { Write("clear"); }

 private:
  void Write(const std::string& text) { log_->push_back(title_ + ": " + text); }
  std::string title_;
  // Shared with the controller and with tests that copy the pointer, so what was written can still
  // be read after the sections are destroyed.
  std::shared_ptr<Log> log_;
};

// Swaps the real pages for recording sections, which all write to one log; the order of entries is
// therefore the order of calls across sections.
class RecordingController final : public PageSectionController {
 public:
  std::shared_ptr<Log> log = std::make_shared<Log>();

 protected:
  // The section's title is its key, so a log line names the key that was selected. A virtual call
  // from the base constructor would not reach this override, so `log` is already set when it runs.
  [[nodiscard]] std::shared_ptr<PageSection> CreateSection(std::size_t index) const override {
    return std::make_shared<RecordingSection>(std::string(PageSectionKeys::All[index]), log);
  }
};

// What one selection without skipping hands to a section when nothing has been received: the six
// stored values at their defaults, then the refresh. The selection test compares whole logs, so
// the order matters too, with the refresh coming last, once all values are in place.
const Log kReplay = {"Moment: result 0.000000", "Moment: packed none", "Moment: pieces none", "Moment: source 0.000000",
                     "Moment: figure none",     "Moment: values none", "Moment: refresh"};

class PageSectionControllerTest : public PageSectionFixture {
 protected:
  // Configures the controller completely before `Show` puts it into a view, then runs the harness
  // until idle so that frames can be read at once. The fixture keeps one page controller and one
  // `view_`, so a test that opens several controllers detaches each and removes its view before
  // the next call.
  template <class T = RecordingController>
  std::shared_ptr<T> Open(bool embedded, double width = 275.0, double height = 768.0) {
    auto controller = std::make_shared<T>();
    controller->SetPageController(&page_.controller);
    controller->SetIsEmbedded(embedded);
    controller->SetDiagramPages(adapter_, figureAdapter_);
    view_ = Show<platform::View>(controller, platform::Rect{0, 0, width, height});
    harness_.RunUntilIdle();
    return controller;
  }
  // Counts by the sections' own `Hidden()` flags; `ShownInTree` counts the same thing from the
  // dumped views.
  static int VisibleSections(const PageSectionController& controller) {
    int visible = 0;
    for (const auto& section : controller.Sections()) visible += section->Hidden() ? 0 : 1;
    return visible;
  }
  // Takes one dump line per view and counts those naming the class without the word "hidden"
  // between two spaces. A change in the dump's spacing or in the class name would change the count
  // without any change in the controller.
  static int ShownInTree(const std::string& tree) {
    int shown = 0;
    std::istringstream lines(tree);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("RecordingSection") != std::string::npos && line.find(" hidden ") == std::string::npos) ++shown;
    }
    return shown;
  }
  // A strong reference to the shown view; the lifetime test resets it along with the controller
  // before expecting the controller to be gone.
  std::shared_ptr<platform::View> view_;
};

// Each case runs its steps on a fresh controller and then compares the complete log, so an extra
// call fails as surely as a missing one. The shown section is checked through the hidden flags,
// the key lookup, the header title and the view tree.
TEST_F(PageSectionControllerTest, SelectionShowsOneSectionAndReplaysTheStoredValues) {
  const std::optional<std::string> flexure{std::string(PageSectionKeys::Flexure)};
  const std::optional<std::string> shear{std::string(PageSectionKeys::Shear)};
  struct Case {
    const char* name;
    std::function<void(PageSectionController&)> steps;
    Log log;
    // Empty when no section may be visible; the expected count is then 0 instead of 1.
    std::optional<std::string> shown;
    std::string title;
  };
  // Two full replays, 7 + 7 = 14 entries: choosing the key already shown still hands everything
  // over again unless the caller skips the replay.
  const Log twice = [] {
    Log log = kReplay;
    log.insert(log.end(), kReplay.begin(), kReplay.end());
    return log;
  }();
  const Case cases[] = {
      {"select", [&](auto& c) { c.SelectSection(flexure, false); }, kReplay, flexure, "Moment"},
      {"same key again",
       [&](auto& c) {
         c.SelectSection(flexure, false);
         c.SelectSection(flexure, false);
       },
       twice, flexure, "Moment"},
      {"same key, skip replay",
       [&](auto& c) {
         c.SelectSection(flexure, false);
         // Skipping adds nothing to the log, so the 7 entries of the first selection remain.
         c.SelectSection(flexure, true);
       },
       kReplay, flexure, "Moment"},
      {"another key hides the first",
       [&](auto& c) {
         // Both selections skip the replay, which leaves the log empty and the case about
         // visibility alone.
         c.SelectSection(flexure, true);
         c.SelectSection(shear, true);
       },
       {},
       shear,
       "Shear"},
      {"unknown key",
       [&](auto& c) {
         c.SelectSection(flexure, true);
         // Differs from the flexure section's "Moment" in case only, so keys are matched exactly.
         // The unmatched key also hides the section shown before and empties the title, and asking
         // for a replay writes nothing because there is no section to receive it.
         c.SelectSection(std::string("moment"), false);
       },
       {},
       std::nullopt,
       ""},
      {"no key", [&](auto& c) { c.SelectSection(std::nullopt, false); }, {}, std::nullopt, ""},
      {"result before any selection",
       [&](auto& c) {
         // With no section chosen these calls write nothing; they are stored, and the selection
         // replays 6 and 3 while the values not received stay at their defaults.
         c.ReceiveResult(FixtureResult(), std::nullopt);
         c.ReceiveValues(numeric::BoundedDouble::Exact(3.0));
         c.SelectSection(flexure, false);
       },
       {"Moment: result 6.000000", "Moment: packed none", "Moment: pieces none", "Moment: source 0.000000",
        "Moment: figure none", "Moment: values 3.000000", "Moment: refresh"},
       flexure,
       "Moment"},
  };
  for (const Case& c : cases) {
    const auto controller = Open(false);
    c.steps(*controller);
    harness_.RunUntilIdle();
    EXPECT_EQ(*controller->log, c.log) << c.name;
    EXPECT_EQ(VisibleSections(*controller), c.shown ? 1 : 0) << c.name;
    // Holds for the cases without a shown key as well: looking up an empty key must give the same
    // answer as the current section.
    EXPECT_EQ(controller->FindSection(c.shown), controller->CurrentSection()) << c.name;
    // An absent title and an empty one count as equal here.
    EXPECT_EQ(controller->Header()->Title().value_or(""), c.title) << c.name;
    // The view tree agrees: every section's view but the shown one's is hidden.
    EXPECT_EQ(ShownInTree(harness_.DumpTree(view_.get())), c.shown ? 1 : 0) << c.name;
    // Detaching stops this controller from listening to the page controller, which the next case's
    // controller uses as well; the view is taken down after that.
    ui::framework::NodeTree::VisitAndNotifyB(*controller);
    view_->RemoveFromSuperview();
  }
}

// The first close happens with nothing selected and the second with the shear section open. Both
// must call the closed callback, hence 2, so a caller can rely on it without knowing whether a
// section was showing.
TEST_F(PageSectionControllerTest, CloseWithoutASectionStillLaysOutAndReportsClosed) {
  const auto controller = Open(false);
  int closed = 0;
  controller->SetClosed([&] { ++closed; });
  controller->CloseSection();
  controller->SelectSection(std::string(PageSectionKeys::Shear), true);
  controller->CloseSection();
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(controller->CurrentSection(), nullptr);
  EXPECT_EQ(VisibleSections(*controller), 0);
}

// Readers of the three payloads whose contents only the creator knows, as a
// test page's builder fills them: the pieces from the position span's segment
// count, the source from the deferred detail's span, the figure from any
// section record.
PageSectionReaders TestReaders() {
  // Starts from the defaults and replaces three readers, so anything else the defaults set stays
  // in use.
  PageSectionReaders readers = PageSectionReaders::Defaults();
  readers.ReadPieces = [](const ui::navigation::PositionSpan& span, const ui::navigation::PageController&) {
    PiecesValue value;
    // Creates as many empty entries as there are segments. That is enough for a log that records
    // the count, but the entries hold no piece a formula could be built from.
    value.Pieces = PiecesValue::PieceList(span.Segments.size());
    return std::optional<PiecesValue>(value);
  };
  readers.ReadSource = [](const ui::navigation::PackedResult& packed) -> std::optional<PageSectionAxis> {
    // `std::get_if` gives null when the variant holds another alternative, and the detail pointer
    // inside may itself be null; both cases mean there is no source to read.
    const auto* detail = std::get_if<1>(&packed);
    if (!detail || !*detail) return std::nullopt;
    // The span's `Value` becomes the start and its `Magnitude` the length: the posted {1.5, 6.0}
    // gives start 1.5 and span 6 m.
    return PageSectionAxis{numeric::Quantity(Metres(), (*detail)->Span.Magnitude), (*detail)->Span.Value};
  };
  readers.ReadFigure = [](const ui::navigation::ChannelValue& value) -> std::optional<PageSectionResult> {
    if (!value) return std::nullopt;
    PageSectionResult figure;
    // A default summary is enough, since the log and the test look only at whether `Ratios` is
    // set.
    figure.Ratios = engine::analysis::ResultSummary{};
    return figure;
  };
  return readers;
}

// Every channel once, as a result and a section chosen on the page post them.
void PostEveryChannel(ui::navigation::PageController& page) {
  // Neither this entry nor the post to `NotifyF` carries a diagram selection, so the packed
  // results in the expected log read "none".
  ui::navigation::EntrySelection entry{FixtureResult(), std::nullopt};
  page.NotifyE.Post(std::make_shared<const ui::navigation::EntrySelection>(entry));
  page.NotifyF.Post(std::nullopt);
  // Two empty segments, which the test reader turns into "pieces 2".
  page.NotifyA.Post(ui::navigation::PositionSpan{{{}, {}}, true, {}});
  auto detail = std::make_shared<const ui::navigation::DeferredSectionDetail>(
      ui::navigation::DeferredSectionDetail{{1.5, 6.0}, {}});
  // The alternative is chosen by index because `ReadSource` looks for the detail at index 1.
  page.NotifyM.Post(ui::navigation::PackedResult(std::in_place_index<1>, detail));
  page.NotifyL.Post(std::make_shared<const ui::navigation::SectionRecord>(
      ui::navigation::SectionRecord{nullptr, numeric::Quantity(Metres(), 2.5), nullptr}));
}

TEST_F(PageSectionControllerTest, EveryChannelIsStoredAndForwardedUntilDetached) {
  auto controller = Open(false);
  // Set after `Open` but before the first post, so the test readers are in place when the payloads
  // are read.
  controller->SetReaders(TestReaders());
  // Skips the replay so that the log holds nothing but what the channels deliver.
  controller->SelectSection(std::string(PageSectionKeys::Flexure), true);
  PostEveryChannel(page_.controller);
  // Posts are delivered on the virtual clock; one second is long enough for all the channels'
  // delays.
  harness_.Advance(std::chrono::milliseconds(1000));

  // The order of arrival is the channels' delays'; what counts is what was
  // handed over.
  std::vector<std::string> got = *controller->log;
  // Sorting drops the order but keeps duplicates, so the number of calls of each kind is still
  // checked. The expected list is written in sorted order and must stay so when an entry is added.
  std::sort(got.begin(), got.end());
  std::vector<std::string> want = {"Moment: figure some",     "Moment: packed none",    "Moment: packed none",
                                   "Moment: pieces 2",        "Moment: refresh",        "Moment: result 6.000000",
                                   "Moment: source 1.500000", "Moment: values 2.500000"};
  EXPECT_EQ(got, want);
  EXPECT_EQ(controller->StoredResult().Value().Value(), 6.0);
  ASSERT_TRUE(controller->StoredPieces().Pieces);
  EXPECT_EQ(controller->StoredPieces().Pieces->size(), 2u);
  // The length is checked here because the recording section logs the start alone.
  EXPECT_EQ(controller->StoredSource().Span.Value(), 6.0);
  EXPECT_EQ(controller->StoredSource().Start, 1.5);
  EXPECT_TRUE(controller->StoredFigure().Ratios);
  EXPECT_EQ(controller->StoredValues()->Value(), 2.5);

  // The page controller's default action reports the key while attached.
  std::vector<std::optional<std::string>> keys;
  controller->SetKeyChosen([&](const std::optional<std::string>& key) { keys.push_back(key); });
  controller->RunSectionAction();
  EXPECT_EQ(keys, (std::vector<std::optional<std::string>>{std::string(PageSectionKeys::Flexure)}));

  // Detached: nothing reaches a section, and the default action is the shared
  // do-nothing one.
  ui::framework::NodeTree::VisitAndNotifyB(*controller);
  // Empties the log of the earlier deliveries, so that anything found below must have arrived
  // after the detach.
  controller->log->clear();
  PostEveryChannel(page_.controller);
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_TRUE(controller->log->empty());
  page_.controller.CallbackH()();
  EXPECT_EQ(keys.size(), 1u);

  // Gone after detach: channels fired then reach nothing (the sanitizer would
  // catch a freed controller).
  view_->RemoveFromSuperview();
  view_.reset();
  // The weak pointer shows whether the page controller or a channel still owns the controller:
  // with `view_` and the local pointer gone, a remaining strong reference would keep it from
  // expiring.
  const std::weak_ptr<RecordingController> weak = controller;
  controller.reset();
  EXPECT_TRUE(weak.expired());
  PostEveryChannel(page_.controller);
  harness_.Advance(std::chrono::milliseconds(1000));
  page_.controller.CallbackH()();
}

TEST_F(PageSectionControllerTest, ChannelsPostedBeforeTheControllerIsGoneReachNothingAfterwards) {
  // Destroyed while still attached with posts waiting: the waiting items find
  // no controller.
  auto controller = Open(false);
  controller->SelectSection(std::string(PageSectionKeys::Flexure), true);
  PostEveryChannel(page_.controller);
  // Copied before the controller goes, because the log is read after its destruction.
  const std::shared_ptr<Log> log = controller->log;
  ui::framework::NodeTree::VisitAndNotifyB(*controller);
  view_->RemoveFromSuperview();
  view_.reset();
  controller.reset();
  // The clock has not moved since the posts, so this is where the waiting items come due, with the
  // controller already detached and destroyed.
  harness_.Advance(std::chrono::milliseconds(1000));
  EXPECT_TRUE(log->empty());
}

TEST_F(PageSectionControllerTest, EmbeddedFormHasNoCornerButtonAndNoInsets) {
  // The header row's height as snapped by the layout metrics; the expected frames must use the
  // snapped value to match exactly.
  const double k = ui::framework::LayoutMetrics::Snap(PageSectionController::kHeaderRow);
  struct Case {
    bool embedded;
    platform::Insets safeArea;
    // Expected insets of the controller, not input: the embedded form reports zero even where the
    // safe area has 44 and 47.
    double left, right, top;
  };
  // The phone's top inset is 47; the left and right come from the (44, 0)
  // landscape-like insets.
  const Case cases[] = {
      {false, {47, 44, 0, 0}, 44, 0, 47},
      {false, {47, 0, 0, 0}, 0, 0, 47},
      {true, {47, 44, 0, 0}, 0, 0, 0},
      {true, {47, 0, 0, 0}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // The safe area is set before the controller is opened, so its first layout already sees it.
    // The controller's own view stays 275 × 768 whatever the screen size.
    platform::SetMainScreenSize(platform::Size{390, 844}, c.safeArea);
    harness_.ResizeWindow(390, 844);
    const auto controller = Open(c.embedded);
    controller->SelectSection(std::string(PageSectionKeys::Flexure), true);
    harness_.RunUntilIdle();
    const std::string name = std::string(c.embedded ? "embedded" : "free") + " left " + std::to_string(c.left);
    const auto insets = controller->Insets();
    EXPECT_EQ(insets.Left, c.left) << name;
    EXPECT_EQ(insets.Right, c.right) << name;
    // The header covers the top inset as well as its row: k + 47 free-standing, k embedded.
    const double g = k + c.top;
    EXPECT_DOUBLE_EQ(controller->HeaderHeight(), g) << name;
    const geometry::Box2D header = controller->Header()->Frame();
    EXPECT_DOUBLE_EQ(header.X(), c.left) << name;
    // With a left inset of 44 this is 275 − 44 − 0 = 231.
    EXPECT_DOUBLE_EQ(header.Width(), 275.0 - c.left - c.right) << name;
    EXPECT_DOUBLE_EQ(header.Height(), g) << name;
    const geometry::Box2D corner = controller->CornerButton()->Frame();
    // Measured from the right edge, so the left inset does not move it: 275 − 0 − 49 = 226.
    EXPECT_DOUBLE_EQ(corner.X(), 275.0 - c.right - 49.0) << name;
    // 22 above the middle of the header row; with a top inset of 47 that is 47 + k / 2 − 22, so
    // the inset shifts the button down with the row.
    EXPECT_DOUBLE_EQ(corner.Y(), g - k / 2.0 - 22.0) << name;
    EXPECT_EQ(controller->CornerButton()->Hidden(), c.embedded) << name;
    const geometry::Box2D section = controller->Sections()[3]->Frame();
    EXPECT_DOUBLE_EQ(section.X(), c.left) << name;
    EXPECT_DOUBLE_EQ(section.Y(), g) << name;
    EXPECT_DOUBLE_EQ(section.Width(), 275.0 - c.left - c.right) << name;
    // The section takes what the header leaves, so the two together fill the 768 exactly.
    EXPECT_DOUBLE_EQ(section.Height(), 768.0 - g) << name;
    EXPECT_EQ(controller->Header()->LeftButton()->Caption(),
              c.embedded ? PageSectionController::kHeaderCaption : ui::screens::TitledScreen::kDefaultLeftCaption)
        << name;
    ui::framework::NodeTree::VisitAndNotifyB(*controller);
    view_->RemoveFromSuperview();
  }
}

TEST_F(PageSectionControllerTest, TheCornerButtonRunsTheSectionActionAndTheHeaderCloses) {
  const auto controller = Open(false);
  int actions = 0, closed = 0;
  controller->SetSectionAction([&] { ++actions; });
  controller->SetClosed([&] { ++closed; });
  // The action reaches the sections only at attach.
  ui::framework::NodeTree::VisitAndNotifyB(*controller);
  // `Open` has already attached the controller, before the action was set; detaching and attaching
  // again hands the action on to the sections.
  ui::framework::NodeTree::VisitAndNotifyA(*controller);
  EXPECT_TRUE(controller->Sections()[0]->SectionAction());
  controller->SelectSection(std::string(PageSectionKeys::Shear), true);
  harness_.RunUntilIdle();
  harness_.Tap(CentreOf(*controller->CornerButton()));
  harness_.RunUntilIdle();
  EXPECT_EQ(actions, 1);
  // Closing through the button must report closed once and leave no current section, just as a
  // direct `CloseSection` call does.
  harness_.Tap(CentreOf(*controller->Header()->LeftButton()));
  harness_.RunUntilIdle();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(controller->CurrentSection(), nullptr);
}

}  // namespace
}  // namespace pagesections
