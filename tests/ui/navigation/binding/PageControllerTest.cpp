// The page controller: channel delays per display, construction, callbacks, queries over the
// bound design, the unit context, the style set and the result-list tests.
#include "ui/navigation/binding/PageController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/Runtime.h"
#include "platform/runtime/VirtualClock.h"
#include "services/guard/Exceptions.h"
#include "tests/support/TestSupport.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "tests/ui/navigation/binding/BindingFakes.h"

namespace ui::navigation {
namespace {

using testing::ControllerFixture;
using testing::FakeDisplay;
using testing::FakeSelection;
using testing::FakeSource;
using std::chrono::milliseconds;

// Runs the page controller over fakes: the tests set state through its setters or presenter, fire
// the callbacks it hooked into the editor, and compare what the controller answers with what the
// fakes recorded. ControllerFixture supplies a controller with its display, editor and host, so a
// test names only what it varies. Changes made through the controller's presenter run inside its
// gate, while queries and the Apply calls run outside it. Where delivery time matters, a virtual
// clock is installed before the fixture. The presentation types and the bare value presenter are
// also checked without a controller. Delays returns the channels in the order A to N that the
// first case table uses.
std::vector<int> Delays(PageController& c) {
  return {c.NotifyA.Delay(), c.NotifyB.Delay(), c.NotifyC.Delay(), c.NotifyD.Delay(), c.NotifyE.Delay(),
          c.NotifyF.Delay(), c.NotifyG.Delay(), c.NotifyH.Delay(), c.NotifyI.Delay(), c.NotifyJ.Delay(),
          c.NotifyK.Delay(), c.NotifyL.Delay(), c.NotifyM.Delay(), c.NotifyN.Delay()};
}

TEST(PageController, ChannelDelaysFollowTheDeviceKindAndTheCapabilityFlag) {
  struct Case {
    const char* name;
    std::int32_t kind;
    bool flag;
    std::vector<int> delays;  // A..N
  };
  // Kind 2 gives A, C, D and E 150 ms and N 250 ms with or without the flag. Kind 1 gives N 100
  // ms, and there the flag decides the other four: 100 ms with it, 50 ms without. The remaining
  // nine delays are the same in each row.
  const Case cases[] = {
      {"tablet", 2, false, {150, 100, 150, 150, 150, 10, 50, 50, 50, 1000, 200, 50, 50, 250}},
      {"tablet with the flag", 2, true, {150, 100, 150, 150, 150, 10, 50, 50, 50, 1000, 200, 50, 50, 250}},
      {"phone with the flag", 1, true, {100, 100, 100, 100, 100, 10, 50, 50, 50, 1000, 200, 50, 50, 100}},
      {"phone", 1, false, {50, 100, 50, 50, 50, 10, 50, 50, 50, 1000, 200, 50, 50, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row builds its own display, so the count of kind reads checked below starts from zero.
    ControllerFixture f(std::make_shared<FakeDisplay>(c.kind, c.flag));
    EXPECT_EQ(c.delays, Delays(f.controller));
    // The device kind is asked once for each of A, C, D, E and once for N.
    EXPECT_EQ(5, f.display->kindReads.load());
  }
}

TEST(PageController, OptionalDisplayValueNeedsTheCapabilityFlag) {
  // The display has the pair but not the flag, so the answer is 0. With the flag, the next line
  // gets the first number of the pair, 12.
  EXPECT_EQ(0, DisplayQueries::GetOptionalValue(FakeDisplay(1, false, std::pair{12.0, 3.0})));
  EXPECT_EQ(12, DisplayQueries::GetOptionalValue(FakeDisplay(1, true, std::pair{12.0, 3.0})));
  // The flag alone is not enough: with no pair behind it the answer is still 0.
  EXPECT_EQ(0, DisplayQueries::GetOptionalValue(FakeDisplay(1, true)));
  EXPECT_EQ(0, DisplayQueries::GetOptionalValue(ios::IosDisplayMetrics()));
}

TEST(PageController, StartsWithItsCallbackTableAndCreatesTheEditor) {
  ControllerFixture f(std::make_shared<FakeDisplay>(1, false),
                      PageControllerOptions{.EditorOptionA = true, .EditorOptionB = false, .EditorVariant = 7,
                                            .SelfUpdating = true});
  auto& c = f.controller;
  // The editor is made during construction, and its factory receives the controller's own choices:
  // A true, B false and variant 7.
  EXPECT_EQ((PageEditorOptions{true, false, true, 7}), f.editor->options);
  EXPECT_TRUE(c.SelfUpdating());
  EXPECT_TRUE(c.AbsolutePositions());
  EXPECT_FALSE(c.UnitFlag());
  const bool set[] = {bool(c.CallbackA()), bool(c.CallbackB()), bool(c.CallbackC()), bool(c.CallbackD()),
                      bool(c.CallbackE()), bool(c.CallbackF()), bool(c.CallbackG()), bool(c.CallbackH()),
                      bool(c.CallbackI()), bool(c.CallbackJ()), bool(c.CallbackK()), bool(c.CallbackL())};
  // B, I, J and L start empty, so a caller has to test those four before invoking them. The other
  // eight hold a handler from the start.
  const bool expected[] = {true, false, true, true, true, true, true, true, false, false, true, false};
  for (int i = 0; i < 12; ++i) EXPECT_EQ(expected[i], set[i]) << "Callback" << char('A' + i);
  // The no-op ones are run untested, so none may be invoked into a crash.
  c.CallbackA()();
  c.CallbackC()({}, 0);
  c.CallbackK()();
}

TEST(PageController, ANoOpCallbackCannotBeClearedAndKeepsItsHandler) {
  ControllerFixture f;
  auto& c = f.controller;
  int ran = 0;
  // A counting handler goes in before the rejected calls, so the test can tell whether a refused
  // null disturbed it.
  c.SetCallbackD([&] { ++ran; });
  testsupport::ExpectFailures({
      {"A", [&] { c.SetCallbackA(nullptr); }, testsupport::FailsWith<services::StrictGuardFailure>,
       "CallbackA cannot be cleared"},
      {"C", [&] { c.SetCallbackC(nullptr); }, testsupport::FailsWith<services::StrictGuardFailure>,
       "CallbackC cannot be cleared"},
      {"D", [&] { c.SetCallbackD(nullptr); }, testsupport::FailsWith<services::StrictGuardFailure>,
       "CallbackD cannot be cleared"},
  });
  // The refused null left the counting handler in place, so this one call brings the count to 1.
  c.CallbackD()();
  EXPECT_EQ(1, ran);
  // A null one may be cleared again.
  c.SetCallbackB([](auto) {});
  // CallbackB starts out null, so null is a legal value for it and clearing it raises nothing.
  c.SetCallbackB(nullptr);
  EXPECT_FALSE(c.CallbackB());
}

TEST(PageController, ControllerRequiresItsDisplayEditorAndHost) {
  const auto display = std::make_shared<FakeDisplay>(1, false);
  const auto host = std::make_shared<testing::FakeHost>();
  const PageEditorFactory factory = [](const PageEditorOptions&) {
    return std::make_unique<testing::RecordingEditor>();
  };
  // Each row breaks one dependency and expects the message naming that one. The last two arguments
  // are null in every row, yet the expected message never concerns them. The final row has a
  // usable factory that returns null, which is caught separately from a missing factory.
  testsupport::ExpectFailures({
      {"no display", [&] { PageController({}, {nullptr, factory, host, nullptr, nullptr}); },
       testsupport::FailsWith<services::NullReferenceError>, "a page controller needs the display metrics"},
      {"no host", [&] { PageController({}, {display, factory, nullptr, nullptr, nullptr}); },
       testsupport::FailsWith<services::NullReferenceError>, "a page controller needs the platform host"},
      {"no factory", [&] { PageController({}, {display, nullptr, host, nullptr, nullptr}); },
       testsupport::FailsWith<services::NullReferenceError>, "a page controller needs an editor factory"},
      {"no editor", [&] { PageController({}, {display, [](const PageEditorOptions&) { return nullptr; }, host, nullptr, nullptr}); },
       testsupport::FailsWith<services::NullReferenceError>, "the editor factory made no editor"},
  });
}

// Turning to the editor while the keypad is presented closes the keypad and hands the host the
// editor, every time.
TEST(PageController, EditorValueFilterReplacesPresentedContentWithTheEditor) {
  ControllerFixture f;
  // The test stops here if the controller did not hook the editor, because the calls below would
  // otherwise invoke an empty callback.
  ASSERT_TRUE(f.editor->valueFilter);
  const auto keypad = std::make_shared<framework::FrameworkObject>();
  // Showing the keypad directly on the host writes the first "show" in the log.
  f.host->ShowContent(keypad);
  f.editor->valueFilter();
  EXPECT_EQ(f.editor->content, f.host->shown);
  // The editor is already the shown content at this point, and it is still closed and shown again.
  // There is no shortcut for content that has not changed.
  f.editor->valueFilter();
  // The first "show" is the keypad, and each of the two filter calls then adds one "close" and one
  // "show". The close has to come before the show, or the host would end with nothing presented.
  EXPECT_EQ((std::vector<std::string>{"show", "close", "show", "close", "show"}), f.host->log);
  EXPECT_EQ(f.editor->content, f.host->shown);
}

// Editor events in a burst reach NotifyK once, 200 ms after the first, on the main thread.
TEST(PageController, EditorEventsNotifyChannelKOnce) {
  // The clock and the runtime scope are declared before the fixture. Locals are destroyed in
  // reverse order, so both outlive the controller and its channels.
  platform::VirtualClock clock;
  platform::Runtime::Scope scope(clock.Pool(), clock.Main());
  ControllerFixture f;
  std::vector<long> deliveries;
  f.controller.NotifyK.SetHandler([&](const ChannelValue& v) {
    EXPECT_TRUE(platform::Runtime::IsMainThread());
    // The editor events carry no value of their own, so the channel delivers a null one.
    EXPECT_EQ(nullptr, v);
    deliveries.push_back(clock.Now().count());
  });
  // This event at 0 ms starts the 200 ms wait. The two at 50 ms join it.
  f.editor->gestureEnded();
  clock.AdvanceBy(milliseconds(50));
  f.editor->edited();
  f.editor->changed();
  clock.AdvanceBy(milliseconds(1000));
  // The single delivery comes at 200 ms and not at 250 ms, so later events in a burst do not
  // restart the wait. Time ran on to 1050 ms, which would have shown a second delivery.
  EXPECT_EQ((std::vector<long>{200}), deliveries);
}

TEST(PageController, SubjectPrefersTheSelectionsCachedObject) {
  ControllerFixture f;
  auto& c = f.controller;
  auto source = std::make_shared<FakeSource>();
  // With neither source nor selection the subject is null, and the kind queries must cope with
  // that: kind A answers true and kind B false.
  EXPECT_EQ(nullptr, c.GetSubject());
  EXPECT_TRUE(c.IsSubjectKindA());  // no subject
  EXPECT_FALSE(c.IsSubjectKindB());
  EXPECT_FALSE(c.HasInput());

  source->subject = std::make_shared<screens::PageSubject>(screens::PageSubject::Column());
  // The presenter is changed inside the controller's gate, as are the later changes in this test.
  c.Gate().Run([&] { c.Presenter().SetSource(source); });
  EXPECT_EQ(screens::PageSubject::Column(), *c.GetSubject());
  EXPECT_FALSE(c.IsSubjectKindA());
  EXPECT_TRUE(c.IsSubjectKindB());

  auto document = std::make_shared<SelectionDocument>();
  document->CachedSubject = std::make_shared<screens::PageSubject>(screens::PageSubject::Beam());
  // The source still offers the column, but the beam cached by the selection's document wins, and
  // both kind queries change with it.
  c.Gate().Run([&] { c.Presenter().SetSelection(std::make_shared<FakeSelection>(document)); });
  EXPECT_EQ(screens::PageSubject::Beam(), *c.GetSubject());
  EXPECT_TRUE(c.IsSubjectKindA());
  EXPECT_FALSE(c.IsSubjectKindB());

  // A selection whose document caches nothing leaves the design's subject.
  c.Gate().Run([&] { c.Presenter().SetSelection(std::make_shared<FakeSelection>(nullptr)); });
  EXPECT_EQ(screens::PageSubject::Column(), *c.GetSubject());

  auto summary = std::make_shared<engine::records::MemberSummary>();
  source->summary = summary;
  EXPECT_FALSE(c.HasInput());  // a summary entered by hand names no section
  // The summary is changed through the shared pointer, with no new SetSource call. The answer
  // still flips, so HasInput reads the source's current summary and keeps no earlier result.
  summary->ShapeKind = "W";
  EXPECT_TRUE(c.HasInput());
}

TEST(ValuePresenter, CurrentValueNeedsASelectionThatIsNotEmpty) {
  // The presenter keeps to a gate passed by pointer, so the gate is declared first and is
  // destroyed last.
  services::SemaphoreGate gate;
  ValuePresenter presenter(&gate);
  const auto owner = std::make_shared<int>(4);
  auto document = std::make_shared<SelectionDocument>();
  document->Units = std::make_shared<numeric::UnitPreferenceMap>();
  document->UnitText = "kip-ft";
  const CurrentPageValue empty;

  // An owner alone yields nothing: with no selection the whole value stays at its default.
  gate.Run([&] { presenter.SetOwner(owner); });
  EXPECT_EQ(empty, presenter.GetCurrentValue());  // no selection

  // The document is complete here, with units and text, so it is the selection's empty flag that
  // suppresses the value.
  gate.Run([&] { presenter.SetSelection(std::make_shared<FakeSelection>(document, /*empty=*/true)); });
  EXPECT_EQ(empty, presenter.GetCurrentValue());  // the owner does not count

  gate.Run([&] { presenter.SetSelection(std::make_shared<FakeSelection>(document)); });
  EXPECT_EQ((CurrentPageValue{owner, document->Units, "kip-ft"}), presenter.GetCurrentValue());

  // A selection that is not empty but has no document still lets the owner through. Only the units
  // and the text are missing.
  gate.Run([&] { presenter.SetSelection(std::make_shared<FakeSelection>(nullptr)); });
  EXPECT_EQ((CurrentPageValue{owner, nullptr, std::nullopt}), presenter.GetCurrentValue());
}

TEST(PageController, UnitSettingsComeFromPresenterSelectionSourceThenDefaults) {
  // Each call makes a separate map object. The expectation at the end compares shared pointers, so
  // it checks which map was chosen and not whether the contents match.
  auto units = [](const char* tag) {
    auto map = std::make_shared<numeric::UnitPreferenceMap>();
    (*map)[tag] = numeric::UnitKey{};
    return map;
  };
  const auto presenterUnits = units("presenter");
  const auto selectionUnits = units("selection");
  const auto sourceUnits = units("source");
  struct Case {
    const char* name;
    bool presenter, selection, source;
    std::shared_ptr<numeric::UnitPreferenceMap> expected;
  };
  // Each row drops the strongest provider left in the row above, which exposes the next one in the
  // order of preference. With none left, the units are null.
  const Case cases[] = {
      {"all three", true, true, true, presenterUnits},
      {"selection and source", false, true, true, selectionUnits},
      {"source only", false, false, true, sourceUnits},
      {"none", false, false, false, nullptr},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerFixture f;
    auto& c = f.controller;
    auto source = std::make_shared<FakeSource>();
    // Without this the source's settings stay unset, so the last row covers a source that is
    // present but has no settings.
    if (k.source) source->settings = engine::records::DesignSettingsBlock{};
    if (k.source) source->settings->Units = sourceUnits;
    // The document exists in every row, so the fall through to the source is decided by its null
    // units and not by a missing document.
    auto document = std::make_shared<SelectionDocument>();
    if (k.selection) document->Units = selectionUnits;
    c.Gate().Run([&] {
      c.Presenter().SetSource(source);
      c.Presenter().SetSelection(std::make_shared<FakeSelection>(document));
      if (k.presenter) {
        engine::records::DesignSettingsBlock own;
        own.Units = presenterUnits;
        c.Presenter().SetUnitSettings(own);
      }
    });
    EXPECT_EQ(k.expected, c.GetUnitSettings().Units);
  }
}

TEST(PageController, UnitContextReachesThePageAndTheEditorScene) {
  ControllerFixture f;
  auto& c = f.controller;
  engine::records::DesignSettingsBlock settings;
  settings.Units = std::make_shared<numeric::UnitPreferenceMap>();
  settings.Text = "0.00";
  settings.Code = 3;
  settings.Flag = 1;
  c.Gate().Run([&] { c.Presenter().SetUnitSettings(settings); });
  // Storing the settings in the presenter and applying them are separate steps. This call carries
  // them to the page and to the editor.
  c.ApplyUnitContext();
  // Page and editor are both expected to hold the very map from the settings, compared by pointer,
  // so they share one object.
  EXPECT_EQ(settings.Units, c.PageUnits().Map());
  EXPECT_EQ((PageUnitContext{"0.00", 3}), c.PageUnitContext());
  EXPECT_TRUE(c.UnitFlag());
  ASSERT_TRUE(f.editor->units);
  EXPECT_EQ(settings.Units, f.editor->units->Map());
  EXPECT_EQ(std::optional<std::string>("0.00"), f.editor->unitText);
  EXPECT_EQ(3, f.editor->unitCode);

  // Unset flag and count read as false and 0.
  c.Gate().Run([&] { c.Presenter().SetUnitSettings(engine::records::DesignSettingsBlock{}); });
  // Applying an empty block has to overwrite the earlier values. The code goes from 3 to 0 and the
  // flag from true to false, so nothing stale survives.
  c.ApplyUnitContext();
  EXPECT_FALSE(c.UnitFlag());
  EXPECT_EQ(0, c.PageUnitContext().Code);
  EXPECT_EQ(0, f.editor->unitCode);
}

TEST(PageController, StyleVariantSelectsTheEditorsStyleSet) {
  // The theme is held for the whole test, so the two reference sets and the sets given to the
  // editor are made under the same one.
  scenetest::ThemeScope theme(false);
  ControllerFixture f;
  auto& c = f.controller;
  const double standard = symbols::DrawingStyleSet::CreateStandard().LineWidth;
  const double alternate = symbols::DrawingStyleSet::CreateAlternate().LineWidth;
  // If both sets had the same line width, the comparisons below could not tell which one the
  // editor received.
  ASSERT_NE(standard, alternate);
  c.ApplyStyleSet();
  ASSERT_TRUE(f.editor->styles);
  EXPECT_EQ(standard, f.editor->styles->LineWidth);
  // The variant number reaches the editor at once, but the test looks for the alternate styles
  // only after ApplyStyleSet has run again.
  c.SetStyleVariant(1);
  EXPECT_EQ(std::optional<std::uint8_t>(1), f.editor->styleVariant);
  c.ApplyStyleSet();
  EXPECT_EQ(alternate, f.editor->styles->LineWidth);
}

TEST(SectionPresentation, StatusFlagsCombineAndValuesCompareWhole) {
  SectionPresentation a;
  a.Status = PresentationStatus::Failed | PresentationStatus::Suppressed;
  EXPECT_TRUE(HasStatus(a.Status, PresentationStatus::Failed));
  EXPECT_TRUE(HasStatus(a.Status, PresentationStatus::Suppressed));
  // The two statuses do not overlap, so testing for one is not satisfied by the other.
  EXPECT_FALSE(HasStatus(PresentationStatus::Failed, PresentationStatus::Suppressed));
  const auto result = std::make_shared<PresentationResult>();
  a.Result = result;
  a.MemberPart = PresentationMemberPart{};
  SectionPresentation b = a;
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.Result, b.Result);  // the copy shares the result
  b.DetailPart = PresentationDetailPart{2};
  EXPECT_NE(a, b);
  // This makes the two equal again, so the next inequality can come only from the replaced result.
  b = a;
  // Results are compared by pointer. Rebuilding an identical result therefore counts as a changed
  // presentation.
  b.Result = std::make_shared<PresentationResult>();  // equal contents, another object
  EXPECT_NE(a, b);
}

// The list test is kept as the calculation screen reads it: with only combination entries it
// answers false, with nothing at all true.
TEST(PageController, ResultListTestsReadTheThreeLists) {
  using S = PresentationStatus;
  const ResultListEntry e{"1.2D + 1.6L", 1.0};
  const engine::records::BoundedSegment g{numeric::BoundedDouble(0, 0.0), numeric::BoundedDouble(6.0, 1.0),
                                          numeric::BoundedDouble(6.0, 1.0)};
  struct Case {
    const char* name;
    bool present;
    S status;
    bool hasResult;
    std::vector<ResultListEntry> entries;
    std::vector<engine::records::BoundedSegment> segments;
    std::vector<ResultListEntry> markers;
    bool lists, positive;
  };
  // Failed forces the list test to false even though that row has a segment. Otherwise entries
  // alone give false, while adding a segment gives true, as do markers without entries. The
  // positive count looks at the entries list alone: it is true in the three rows that fill it,
  // even under Suppressed, and the same entry placed among the markers does not count.
  const Case cases[] = {
      {"no presentation", false, S::None, false, {}, {}, {}, false, false},
      {"no result", true, S::None, false, {}, {}, {}, false, false},
      {"failed", true, S::Failed, true, {}, {g}, {}, false, false},
      {"suppressed", true, S::Suppressed, true, {e}, {}, {}, false, true},
      {"all three empty", true, S::None, true, {}, {}, {}, true, false},
      {"only combination entries", true, S::None, true, {e}, {}, {}, false, true},
      {"segments", true, S::None, true, {e}, {g}, {}, true, true},
      {"markers", true, S::None, true, {}, {}, {e}, true, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    ControllerFixture f;
    if (k.present) {
      SectionPresentation p;
      p.Status = k.status;
      if (k.hasResult) {
        // The braces fill the result in the order entries, segments, markers. Entries and markers
        // have the same type, so swapping them would compile unnoticed.
        p.Result = std::make_shared<PresentationResult>(PresentationResult{k.entries, k.segments, k.markers});
      }
      f.controller.SetPresentation(p);
    }
    EXPECT_EQ(k.lists, PageController::TestResultLists(f.controller));
    EXPECT_EQ(k.positive, ScreenState::HasPositiveCount(f.controller));
  }
}

}  // namespace
}  // namespace ui::navigation
