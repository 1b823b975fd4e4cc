// The update road of a page: page-driven requests through NotifyN, self-updating presentations
// computed from a gate snapshot on the caller or the main loop, the spans, failures and the
// presentation switch, and the controller members that schedule updates.
#include "ui/navigation/binding/UpdateTrigger.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/codes/combinations/LoadCombination.h"
#include "engine/records/DesignInput.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/navigation/binding/BindingFakes.h"

namespace ui::navigation {
namespace {

using std::chrono::milliseconds;
using testing::Metres;
using testing::FakeDisplay;


// A bound design that is a design input, as the self-updating road needs.
class InputSource : public screens::DesignSource, public engine::records::DesignInput {
 public:
  // The update road needs the source's type and identity, not its contents, so the summary is left
  // empty and writes to it are ignored.
  [[nodiscard]] std::shared_ptr<const engine::records::MemberSummary> GetMemberSummary() const override {
    return nullptr;
  }
  void SetMemberSummary(std::shared_ptr<const engine::records::MemberSummary>) override {}
};

// Counts what reaches the process-wide failure reporter while it lives.
class CountingReporter : public services::IFailureReporter {
 public:
  void Report(std::string_view, std::string_view, const std::exception_ptr& failure, const std::optional<std::string>&,
              int) noexcept override {
    // Counting is enough to tell a reported failure from a silent one. The exception pointer keeps
    // the failure alive after the handler that caught it has ended.
    ++reports;
    last = failure;
  }
  int reports = 0;
  std::exception_ptr last;
};

// Puts the switch back whatever the test left it at.
struct SwitchReset {
  // The switch is static and would carry over into the next test. A destructor also runs when an
  // ASSERT leaves the test early, and nullopt returns the switch to unset rather than to on or
  // off.
  ~SwitchReset() { UpdateTrigger::SetPresentationSwitch(std::nullopt); }
};

// A controller on the virtual clock whose section view records each request and answers with a
// presentation marked by the build's number.
struct TriggerFixture {
  // The callbacks capture this and use the members below. The controller is declared last so that
  // the clock, the runtime scope and the recording vectors exist before it and are destroyed after
  // it.
  explicit TriggerFixture(bool selfUpdating = true)
      : controller(PageControllerOptions{.SelfUpdating = selfUpdating},
                   PageControllerServices{std::make_shared<FakeDisplay>(1, false),
                                          [this](const PageEditorOptions&) {
                                            // The controller owns the editor. The fixture keeps a
                                            // plain pointer to raise editor events and read the
                                            // recordings, valid as long as the controller holds
                                            // that editor.
                                            auto made = std::make_unique<testing::RecordingEditor>();
                                            editor = made.get();
                                            return made;
                                          },
                                          std::make_shared<testing::FakeHost>(),
                                          [this](const SectionBuildRequest& r) {
                                            EXPECT_TRUE(platform::Runtime::IsMainThread());
                                            // The request is recorded before the failure is
                                            // thrown, so a failed build still counts as one build
                                            // in the tests below.
                                            requests.push_back(r);
                                            if (failBuild) throw std::runtime_error("section view failed");
                                            SectionPresentation p;
                                            // The number of requests so far serves as the mark:
                                            // the first build answers with segment index 1, the
                                            // third with 3. A test can thus tell which build the
                                            // page is showing.
                                            p.DetailPart = PresentationDetailPart{static_cast<int>(requests.size())};
                                            return p;
                                          },
                                          std::make_shared<testing::FakeDocuments>(),
                                          [this](const PageCalculationRequest& r) {
                                            calculations.push_back(r);
                                            if (failCalculation) throw std::runtime_error("calculation failed");
                                            return calculated;
                                          },
                                          [this](const SectionDetailRequest& r) {
                                            details.push_back(r);
                                            return std::shared_ptr<const void>(std::make_shared<int>(42));
                                          }}) {
    controller.Gate().Run([&] { controller.Presenter().SetSource(source); });
  }

  platform::VirtualClock clock;
  // The scope makes the virtual clock's pool and main loop the current ones, so delayed work runs
  // when a test advances the clock and not in real time.
  platform::Runtime::Scope scope{clock.Pool(), clock.Main()};
  std::shared_ptr<InputSource> source = std::make_shared<InputSource>();
  testing::RecordingEditor* editor = nullptr;
  std::vector<SectionBuildRequest> requests;
  bool failBuild = false;
  std::vector<PageCalculationRequest> calculations;
  std::optional<SectionSelection> calculated;
  bool failCalculation = false;
  std::vector<SectionDetailRequest> details;
  PageController controller;
};

// A page-driven controller computes nothing itself. It passes the argument and the bound source on
// through NotifyN and leaves the rest to the page.
TEST(UpdateTrigger, APageDrivenPageGetsEveryRequestThroughNotifyNAfterItsDelay) {
  TriggerFixture f(/*selfUpdating=*/false);
  std::vector<std::pair<long, UpdateRequest>> delivered;
  f.controller.NotifyN.SetHandler([&](UpdateRequest r) {
    EXPECT_TRUE(platform::Runtime::IsMainThread());
    // The virtual time is stored with each request so that the delay can be checked exactly:
    // nothing at 99 ms, one delivery at 100 ms.
    delivered.emplace_back(f.clock.Now().count(), std::move(r));
  });
  const auto argument = std::make_shared<int>(3);
  f.controller.Updates().Schedule(argument, /*runNow=*/true, /*defer=*/false);
  EXPECT_TRUE(delivered.empty());  // run-now plays no part
  f.clock.AdvanceBy(milliseconds(99));
  EXPECT_TRUE(delivered.empty());
  f.clock.AdvanceBy(milliseconds(1));
  ASSERT_EQ(1u, delivered.size());
  EXPECT_EQ(100, delivered[0].first);
  EXPECT_EQ(argument, delivered[0].second.Argument);
  EXPECT_EQ(f.source, delivered[0].second.Source);
  // Neither a build nor a presentation may appear, even though run-now was asked for and the
  // fixture does supply a section view.
  EXPECT_TRUE(f.requests.empty());
  EXPECT_FALSE(f.controller.Presentation());
}

TEST(UpdateTrigger, ASelfUpdatingPageComputesAtOnceUnlessDeferred) {
  TriggerFixture f;
  // No clock step follows, so the build and the stored presentation must both be complete when
  // Refresh returns.
  f.controller.Refresh(/*runNow=*/true);
  ASSERT_EQ(1u, f.requests.size());
  ASSERT_TRUE(f.controller.Presentation());
  EXPECT_EQ(1, f.controller.Presentation()->DetailPart->SegmentIndex);

  f.controller.RequestRefresh();  // not deferred: at once too
  EXPECT_EQ(2u, f.requests.size());

  f.controller.Updates().Schedule(nullptr, false, /*defer=*/true);
  EXPECT_EQ(2u, f.requests.size());
  // Advancing by zero runs what is already due on the main loop without moving the time, so a
  // deferred update waits for the next turn of the loop and not for a delay.
  f.clock.AdvanceBy(milliseconds(0));
  EXPECT_EQ(3u, f.requests.size());
  EXPECT_EQ(3, f.controller.Presentation()->DetailPart->SegmentIndex);
}

// Two deferred updates in a row leave one, carrying the second argument; one scheduled while an
// update waits replaces it too, whatever its flags.
TEST(UpdateTrigger, APendingUpdateIsReplacedByTheNextOne) {
  TriggerFixture f;
  std::vector<UpdateTrigger::Argument> arguments;
  // The section callback receives the argument of the update that actually ran, which shows which
  // of the three requests survived.
  f.controller.Updates().SetSectionCallback(
      [&](const UpdateTrigger::Argument& a, const SectionPresentation&) { arguments.push_back(a); });
  const auto first = std::make_shared<int>(1);
  const auto second = std::make_shared<int>(2);
  const auto third = std::make_shared<int>(3);
  f.controller.Updates().Schedule(first, false, true);
  f.controller.Updates().Schedule(second, false, true);
  // Run-now would normally compute inside the call. Because an update is already waiting, this
  // request takes its place in the queue instead, and the empty list below confirms that nothing
  // ran yet.
  f.controller.Updates().Schedule(third, /*runNow=*/true, false);
  EXPECT_TRUE(arguments.empty());
  // The step is well beyond the next loop turn, so a replaced update that was still alive would
  // have shown up as a second argument or a second build.
  f.clock.AdvanceBy(milliseconds(200));
  EXPECT_EQ((std::vector<UpdateTrigger::Argument>{third}), arguments);
  EXPECT_EQ(1u, f.requests.size());
}

// The build sees the design, companion and selection as they stood inside the gate, the spans,
// the page's units and its combination.
TEST(UpdateTrigger, TheBuildReceivesTheSnapshotTheSpansTheUnitsAndTheCombination) {
  TriggerFixture f;
  const auto companion = testing::MakeShape();
  const auto selection = std::make_shared<testing::FakeSelection>(nullptr);
  // Companion and selection are set in one gate run, the same gate under which the update later
  // takes its snapshot.
  f.controller.Gate().Run([&] {
    f.controller.Presenter().SetCompanion(companion);
    f.controller.Presenter().SetSelection(selection);
  });
  auto units = numeric::UnitPreferences::Create();
  f.controller.SetPageUnits(units);
  const auto combination = std::make_shared<engine::codes::LoadCombination>();
  f.controller.SetSelectedCombination(combination);
  f.controller.SetSecondaryQuantity(Metres(-2.0));
  f.controller.SetPrimaryQuantity(Metres(1.5));
  f.editor->selected = EditorElement{EditorElement::Kind::Position, 4.0, 0.0, nullptr};

  f.controller.Refresh(true);
  ASSERT_EQ(1u, f.requests.size());
  const auto& r = f.requests[0];
  // Raw pointers are compared: the request must refer to the bound design itself and not to a copy
  // of it.
  EXPECT_EQ(f.source.get(), r.Inputs.Design.get());
  EXPECT_EQ(companion, r.Inputs.Companion);
  EXPECT_EQ(selection, r.Inputs.Selection);
  // The scalar span pairs the signed secondary quantity with its absolute value, so -2 m gives
  // {-2, 2}.
  EXPECT_EQ((ScalarSpanValue{-2.0, 2.0}), r.Inputs.Scalar);
  ASSERT_EQ(1u, r.Positions.Positions.size());
  // The position is scaled by 1 - 1e-14, so 4 m loses 4e-14 m. That is about 90 steps of a double
  // just below 4, far more than the 4 steps EXPECT_DOUBLE_EQ tolerates, so an unscaled 4.0 would
  // fail.
  EXPECT_DOUBLE_EQ(3.99999999999996, r.Positions.Positions[0]);
  EXPECT_LT(r.Positions.Positions[0], 4.0);
  EXPECT_EQ(1.5, r.Positions.Current);
  EXPECT_EQ(1.5, r.Positions.Magnitude);
  EXPECT_EQ(units.Map(), r.Units.Map());
  EXPECT_EQ(combination, r.Combination);
}

TEST(UpdateTrigger, PositionSpanTakesTheSelectedElementsPositionsDrawnIn) {
  struct Case {
    const char* name;
    std::optional<EditorElement> element;
    double current;
    std::vector<double> positions;
    double magnitude;
  };
  using K = EditorElement::Kind;
  // A position or a value uses the first coordinate alone; the 9.0 given as the second must not
  // appear in the result. A stretch uses both ends, each scaled by itself: 5 m becomes
  // 4.99999999999995 m.
  const Case cases[] = {
      {"nothing selected", std::nullopt, 2.0, {}, 2.0},
      // x * (1 - 1e-14): 4 m gives 3.99999999999996 m
      {"a position", EditorElement{K::Position, 4.0, 9.0, nullptr}, 0.0, {3.99999999999996}, 0.0},
      {"a stretch", EditorElement{K::Stretch, 2.0, 5.0, nullptr}, -1.0, {1.99999999999998, 4.99999999999995}, 1.0},
      {"a value", EditorElement{K::Value, 7.0, 9.0, nullptr}, 0.0, {6.99999999999993}, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case keeps the selected element and the primary quantity of one row
    // out of the next.
    TriggerFixture f;
    f.editor->selected = c.element;
    f.controller.SetPrimaryQuantity(Metres(c.current));
    const auto span = f.controller.Updates().PositionSpan();
    ASSERT_EQ(c.positions.size(), span.Positions.size());
    for (std::size_t i = 0; i < c.positions.size(); ++i) {
      EXPECT_DOUBLE_EQ(c.positions[i], span.Positions[i]);
      EXPECT_LT(span.Positions[i], c.positions[i] + 1e-14);  // drawn in, never out
    }
    EXPECT_EQ(c.current, span.Current);
    EXPECT_EQ(c.magnitude, span.Magnitude);
    // Minus zero compares equal to zero, so the check above cannot see it. The sign bit is tested
    // separately, which matters for the rows whose current position is 0.
    EXPECT_FALSE(std::signbit(span.Magnitude));
  }
  TriggerFixture f;
  EXPECT_EQ((ScalarSpanValue{}), f.controller.Updates().ScalarSpan());  // no secondary quantity
  // A secondary quantity of minus zero is the edge case for the absolute value: a test for "less
  // than zero" would let its sign through.
  f.controller.SetSecondaryQuantity(Metres(-0.0));
  EXPECT_FALSE(std::signbit(f.controller.Updates().ScalarSpan().Magnitude));
}

TEST(UpdateTrigger, SwitchedOffFailedAndWrongSourcePresentations) {
  // Declared first, so it is destroyed last and the switch stays under the test's control until
  // everything else is gone.
  SwitchReset reset;
  auto reporter = std::make_shared<CountingReporter>();
  // The default reporter is process-wide, so the counting one is installed for this test and
  // removed at its end.
  services::Guard::SetDefaultReporter(reporter);
  struct Case {
    const char* name;
    std::function<void(TriggerFixture&)> arrange;
    PresentationStatus status;
    std::size_t builds;
    int reports;
  };
  // The two counts tell where an update stopped. Switched off, it ends before the build and
  // reports nothing. A wrong source also ends before the build but is reported, while a failing
  // view is reached once and then reported.
  const Case cases[] = {
      {"switch on", [](TriggerFixture&) { UpdateTrigger::SetPresentationSwitch(true); }, PresentationStatus::None, 1,
       0},
      {"switch off", [](TriggerFixture&) { UpdateTrigger::SetPresentationSwitch(false); },
       PresentationStatus::Suppressed, 0, 0},
      {"the build fails", [](TriggerFixture& f) { f.failBuild = true; }, PresentationStatus::Failed, 1, 1},
      {"not a design input",
       [](TriggerFixture& f) {
         f.controller.Gate().Run([&] { f.controller.Presenter().SetSource(std::make_shared<testing::FakeSource>()); });
       },
       PresentationStatus::Failed, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The switch outlives each fixture, so it is unset before every case. Otherwise the "switch
    // off" row would suppress the failures that the rows after it expect.
    UpdateTrigger::SetPresentationSwitch(std::nullopt);
    // One reporter serves all the cases, so its count starts again from zero for each.
    reporter->reports = 0;
    TriggerFixture f;
    c.arrange(f);
    f.controller.Refresh(true);
    ASSERT_TRUE(f.controller.Presentation());  // a failed update still reaches the page
    EXPECT_EQ(c.status, f.controller.Presentation()->Status);
    EXPECT_EQ(c.builds, f.requests.size());
    EXPECT_EQ(c.reports, reporter->reports);
  }
  services::Guard::SetDefaultReporter(nullptr);
}

TEST(UpdateTrigger, ASelfUpdatingControllerNeedsASectionView) {
  testsupport::ExpectFailures({
      {"self-updating",
       [] {
         // The failure is expected from the constructor itself, before any update is asked for.
         // The fourth service, the section view, is the null one that matters here.
         PageController({.SelfUpdating = true},
                        {std::make_shared<FakeDisplay>(1, false),
                         [](const PageEditorOptions&) { return std::make_unique<testing::RecordingEditor>(); },
                         std::make_shared<testing::FakeHost>(), nullptr, nullptr});
       },
       testsupport::FailsWith<services::NullReferenceError>, "a self-updating page controller needs a section view"},
  });
}

// An update still queued when its controller goes is dropped, not run on a dead controller.
TEST(UpdateTrigger, AnUpdateOutlivingItsControllerDoesNothing) {
  // The shared fixture is not used because its clock and controller end together. Here the clock
  // must outlive the controller so that the queued update can still come due.
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  int builds = 0;
  {
    PageController controller({.SelfUpdating = true},
                              {std::make_shared<FakeDisplay>(1, false),
                               [](const PageEditorOptions&) { return std::make_unique<testing::RecordingEditor>(); },
                               std::make_shared<testing::FakeHost>(), [&](const SectionBuildRequest&) {
                                 ++builds;
                                 return SectionPresentation{};
                               },
                               nullptr});
    // Deferring leaves the update in the main loop's queue when the block ends and the controller
    // is destroyed.
    controller.Updates().Schedule(nullptr, false, true);
  }
  clock.AdvanceBy(milliseconds(100));
  EXPECT_EQ(0, builds);
}

TEST(PageController, SelectingTheShownCombinationAgainClearsIt) {
  TriggerFixture f;
  // Each call makes a new object, so two combinations with the same label differ as pointers and
  // match in their text alone.
  auto combination = [](const char* name) {
    auto c = std::make_shared<engine::codes::LoadCombination>();
    c->Label.Text = name;
    return c;
  };
  const auto a = combination("1.2D + 1.6L");
  const auto b = combination("1.4D");
  f.controller.SelectCombination(a);
  EXPECT_EQ(a, f.controller.SelectedCombination());
  f.controller.SelectCombination(b);
  EXPECT_EQ(b, f.controller.SelectedCombination());
  // Choosing what is already shown acts as a toggle. The match is by text, so this new "1.4D"
  // object clears the selection instead of replacing the earlier one.
  f.controller.SelectCombination(combination("1.4D"));  // another object, the same text
  EXPECT_EQ(nullptr, f.controller.SelectedCombination());
  f.controller.SelectCombination(a);
  EXPECT_EQ(a, f.controller.SelectedCombination());
  // Clearing counts as a change too: four selections, one of them a clearing, give four builds.
  EXPECT_EQ(4u, f.requests.size());  // one update each
}

// A gesture's end updates at once; a change of the scene updates on the main loop; both reach
// NotifyK 200 ms later.
TEST(PageController, EditorEventsScheduleTheirUpdates) {
  TriggerFixture f;
  int notified = 0;
  f.controller.NotifyK.SetHandler([&](const ChannelValue&) { ++notified; });
  // The event is raised on the recording editor as if the user had acted, so this also shows that
  // the controller has connected itself to the editor it was given.
  f.editor->gestureEnded();
  EXPECT_EQ(1u, f.requests.size());
  f.editor->changed();
  EXPECT_EQ(1u, f.requests.size());
  f.clock.AdvanceBy(milliseconds(0));
  EXPECT_EQ(2u, f.requests.size());
  f.clock.AdvanceBy(milliseconds(200));
  // Two events give one notification: the second post finds the first still waiting in the
  // channel, and a channel delivers just its latest value.
  EXPECT_EQ(1, notified);
}

// A presentation with a result whose segment list is not empty, so the calculation is due.
SectionPresentation PresentationWithResult() {
  // The one segment runs from 0 to 6 m with a length of 6 m, matching the member quantity set
  // below. One segment is enough to make the list non-empty.
  auto result = std::make_shared<PresentationResult>();
  result->Segments = {engine::records::BoundedSegment{numeric::BoundedDouble(0.0, 1.0), numeric::BoundedDouble(6.0, 1.0),
                                                      numeric::BoundedDouble(6.0, 1.0), false}};
  SectionPresentation p;
  p.Result = result;
  p.MemberPart = PresentationMemberPart{Metres(6.0)};
  return p;
}

TEST(UpdateTrigger, RunCalculationRunsOnlyOnANonEmptyResultAndHandsItsSectionToTheResultState) {
  TriggerFixture f;
  // Two separate objects stand for geometry and detail, so a mix-up of the two would show in the
  // pointer comparisons.
  f.calculated = SectionSelection{std::make_shared<int>(1), std::make_shared<int>(2)};
  std::vector<std::optional<SectionSelection>> sections;
  f.controller.NotifyF.SetHandler([&](std::optional<SectionSelection> s) { sections.push_back(std::move(s)); });

  // No presentation, then an empty result: nothing is calculated, the section is cleared.
  f.controller.Updates().RunCalculation();
  // The channel keeps only its latest value. Letting the 10 ms pass after each run gives every run
  // its own delivery, which the count of three at the end relies on.
  f.clock.AdvanceBy(milliseconds(10));
  SectionPresentation emptyResult;
  emptyResult.Result = std::make_shared<PresentationResult>();
  f.controller.SetPresentation(emptyResult);
  // This result exists but has no segments. It is treated like a missing one: the calculation is
  // not called, yet the cleared section is still posted.
  f.controller.Updates().RunCalculation();
  f.clock.AdvanceBy(milliseconds(10));
  EXPECT_TRUE(f.calculations.empty());

  const auto combination = std::make_shared<engine::codes::LoadCombination>();
  f.controller.SetSelectedCombination(combination);
  f.controller.SetPresentation(PresentationWithResult());
  f.controller.SetPrimaryQuantity(Metres(2.0));
  f.controller.Updates().RunCalculation();
  ASSERT_EQ(1u, f.calculations.size());
  EXPECT_EQ(f.controller.Presentation()->Result, f.calculations[0].Result);
  EXPECT_EQ(2.0, f.calculations[0].Positions.Current);
  EXPECT_EQ(combination, f.calculations[0].Combination);
  // The geometry is checked before the clock moves: the result state is written within the call,
  // while NotifyF hears of the section 10 ms later.
  EXPECT_EQ(f.calculated->Geometry, f.controller.ResultState().SectionGeometry);

  f.clock.AdvanceBy(milliseconds(10));
  ASSERT_EQ(3u, sections.size());
  EXPECT_FALSE(sections[0]);
  EXPECT_FALSE(sections[1]);
  EXPECT_EQ(f.calculated, sections[2]);
}

TEST(UpdateTrigger, RunPartsPostsTheSectionDetailOnlyWithAllThreeParts) {
  TriggerFixture f;
  std::vector<PackedResult> posted;
  f.controller.NotifyM.SetHandler([&](PackedResult v) { posted.push_back(std::move(v)); });
  const auto geometry = std::make_shared<int>(5);
  // Geometry and extent are set through the gate in small helpers, so each step below can leave
  // out exactly one of the three parts.
  const auto withGeometry = [&] { f.controller.Gate().Run([&] { f.controller.SetSectionGeometry(geometry); }); };
  const auto withExtent = [&] {
    f.controller.Gate().Run([&] { f.controller.SetSectionExtent(SectionExtent{.Length = Metres(0.3)}); });
  };

  f.controller.SetPresentation(PresentationWithResult());
  withGeometry();
  f.controller.Updates().RunParts();  // no extent
  // The geometry is removed before the extent is added, so the second run has the extent and the
  // member part but no geometry.
  f.controller.Gate().Run([&] { f.controller.SetSectionGeometry(nullptr); });
  withExtent();
  f.controller.Updates().RunParts();  // no geometry
  withGeometry();
  f.controller.SetPresentation(SectionPresentation{});
  f.controller.Updates().RunParts();  // no member part
  // One step of the clock covers all three runs, since none of them may have posted anything to
  // NotifyM.
  f.clock.AdvanceBy(milliseconds(50));
  EXPECT_TRUE(posted.empty());

  f.controller.SetPresentation(PresentationWithResult());
  // The negative value shows that the detail request carries both the signed quantity, -0.25, and
  // its absolute value, 0.25.
  f.controller.SetSecondaryQuantity(Metres(-0.25));
  f.controller.Updates().RunParts();
  f.clock.AdvanceBy(milliseconds(50));
  ASSERT_EQ(1u, posted.size());
  EXPECT_TRUE(f.details.empty());  // built only when the page asks
  // The variant's second alternative holds a deferred detail. Applying a computed presentation
  // posts the first alternative instead, so a handler has to check which one it received.
  ASSERT_EQ(1u, posted[0].index()) << "the section calculation posts the deferred detail";
  const auto& deferred = std::get<1>(posted[0]);
  ASSERT_TRUE(deferred);
  // Get triggers the build: the request list was empty until now and holds exactly one entry
  // afterwards.
  EXPECT_TRUE(deferred->Get());
  ASSERT_EQ(1u, f.details.size());
  EXPECT_EQ(geometry, f.details[0].Geometry);
  EXPECT_DOUBLE_EQ(0.3, f.details[0].Extent->Length.BaseValue());
  EXPECT_EQ(-0.25, f.details[0].Value);
  EXPECT_EQ(0.25, f.details[0].Magnitude);
}

TEST(UpdateTrigger, AFailingCalculationEndsTheStepWithoutPassingTheFailureOn) {
  TriggerFixture f;
  bool told = false;
  f.controller.Updates().SetCalculationCallback(
      [&](const std::optional<SectionSelection>&, const std::optional<numeric::Quantity>&) { told = true; });
  f.controller.SetPresentation(PresentationWithResult());
  f.failCalculation = true;
  // The guarded form ends the step when the calculation throws, so its caller needs no handler.
  // The callback comes after the calculation and is therefore not reached.
  EXPECT_NO_THROW(f.controller.Updates().RunCalculationGuarded());
  EXPECT_FALSE(told);
  // The same failure leaves the unguarded form as an exception, so a direct caller has to handle
  // it.
  EXPECT_THROW(f.controller.Updates().RunCalculation(), std::runtime_error);
}

// Selecting an element selects it quietly in the editor, calculates at once and, asked to,
// notifies NotifyK at once; an edit calculates and notifies 200 ms later.
TEST(PageController, SelectingAnElementOrEditingCalculatesTheSection) {
  TriggerFixture f;
  int notified = 0;
  f.controller.NotifyK.SetHandler([&](const ChannelValue&) { ++notified; });
  f.controller.SetPresentation(PresentationWithResult());
  const auto element = std::make_shared<int>(9);

  // The second argument asks for the notification. No clock step follows, so both the calculation
  // and NotifyK must have run before the call returned.
  f.controller.SelectElementCore(element, true);
  ASSERT_EQ(1u, f.editor->matched.size());
  EXPECT_EQ(element, f.editor->matched[0].first);
  // The flag recorded beside the element is false, which is the quiet selection: the editor is
  // told what to select without being asked to announce it.
  EXPECT_FALSE(f.editor->matched[0].second);
  EXPECT_EQ(1u, f.calculations.size());
  EXPECT_EQ(1, notified);

  f.controller.SelectElementCore(element, false);
  EXPECT_EQ(2u, f.calculations.size());
  // Without the request to notify, the section is calculated again but the count stays at 1.
  EXPECT_EQ(1, notified);

  f.editor->edited();
  EXPECT_EQ(3u, f.calculations.size());
  // An edit calculates within the event but notifies through the channel's delay, so the count
  // reaches 2 after these 200 ms.
  f.clock.AdvanceBy(milliseconds(200));
  EXPECT_EQ(2, notified);
}

}  // namespace
}  // namespace ui::navigation
