// The main calculation screen over the stored braced W18x50 beam: the sections it builds and the
// order of its children, what each section is given, the walk that hands one result entry to the
// fourteen result sections, and the values a calculation shows.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/core/ErrorSink.h"
#include "services/core/SafeInvoke.h"
#include "services/guard/Exceptions.h"
#include "tests/ui/calculation/screen/MainScreenFixture.h"
#include "ui/results/figures/SeriesContent.h"

namespace mainscreentest {
namespace {

using ui::results::ResultBlock;
using ui::results::ResultEntry;
using ui::results::SeriesKind;

// One call a result section received: who, and the block it was handed (its address tells
// whether every section saw the same entry).
struct Received {
  // The label passed in by Record. It is compared as text with kResultOrder, so the two spellings
  // must agree.
  std::string section;
  // Compared only as an address and never followed. The failure test passes a temporary entry,
  // which is gone by the time the calls are read.
  const ResultBlock* block;
};

// A diagram content that notes each result it is given, then draws it as its series does.
class RecordingContent final : public ui::results::SeriesContent {
 public:
  // The list comes in by reference but is kept as a pointer and not owned, so it must outlive
  // every later GetFigureData call.
  RecordingContent(SeriesKind kind, std::string name, std::vector<Received>& calls)
      : SeriesContent(kind), name_(std::move(name)), calls_(&calls) {}
  // The method is const, yet it can append: constness covers the pointer held here, not the list
  // it points to.
  [[nodiscard]] ui::results::ResultFigureData GetFigureData(const ResultBlock& block, bool invert) const override {
    calls_->push_back({name_, &block});
    // The qualified call runs the series' own code, so a recorded diagram still gets real figure
    // data and the screen can lay out and draw as usual.
    return SeriesContent::GetFigureData(block, invert);
  }

 private:
  std::string name_;
  std::vector<Received>* calls_;
};

// A value section that notes each entry (or fails when told to).
template <class Base>
class RecordingValues final : public Base {
 public:
  // Failure is opt-in, so the ordinary recorders are made with just a name and the list.
  RecordingValues(std::string name, std::vector<Received>& calls, bool fails = false)
      : name_(std::move(name)), calls_(&calls), fails_(fails) {}
  // Replaces the base's Apply without calling it, so no value label is touched. The address of the
  // entry's block is noted, which makes the call comparable with those of the diagrams, since they
  // are handed a block and not an entry.
  void Apply(const ResultEntry& entry) override {
    // Thrown before the call is noted, so a failing section leaves no trace: when C fails, the
    // list ends with the ten diagrams and holds no "C".
    if (fails_) throw services::NullReferenceError("the section has no value label");
    calls_->push_back({name_, &entry.Block()});
  }

 private:
  std::string name_;
  std::vector<Received>* calls_;
  bool fails_;
};

// The screen with its layout passes counted.
class CountingScreen final : public MainCalculationScreen {
 public:
  // Runs on from construction and is never reset. Tests take a baseline and compare differences,
  // because opening the screen may already have caused passes.
  int layouts = 0;

 protected:
  void LayoutChildren() override {
    ++layouts;
    // The real layout must still run, otherwise the children would not be placed and the counted
    // screen would behave unlike the one under test.
    MainCalculationScreen::LayoutChildren();
  }
};

// GoogleTest makes a new fixture object for each test, so the recorded calls start empty and the
// design is bound afresh every time.
class MainScreenTest : public MainScreenFixture {
 protected:
  MainScreenTest() { Bind(ExampleDesign("w18x50-braced-lrfd.json")); }

  // The fourteen result sections of the screen replaced by recorders (the diagrams keep their
  // section and get a recording content of their own series).
  void Record(MainCalculationScreen& screen, bool valueCFails = false) {
    struct Diagram {
      // Refers to what the accessor returns and takes no share of its own. The entries are used
      // only inside the loop below.
      const std::shared_ptr<MainCalculationScreen::ResultDiagram>& section;
      SeriesKind kind;
      const char* name;
    };
    // This list is deliberately of no weight for the order: Tension stands second here but eighth
    // in kResultOrder. The recorded order therefore comes from the screen's walk and not from the
    // sequence of registration.
    for (const Diagram& d :
         std::initializer_list<Diagram>{{screen.ShearDiagram(), SeriesKind::Shear, "Shear"},
                                        {screen.TensionDiagram(), SeriesKind::Tension, "Tension"},
                                        {screen.CompressionDiagram(), SeriesKind::Compression, "Compression"},
                                        {screen.FlexureDiagram(), SeriesKind::Moment, "Flexure"},
                                        {screen.SlopeDiagram(), SeriesKind::Angle, "Slope"},
                                        {screen.DeflectionDiagram(), SeriesKind::LimitedLength, "Deflection"},
                                        {screen.LengthFormulaDiagram(), SeriesKind::Length, "LengthFormula"},
                                        {screen.StressDiagramC(), SeriesKind::StressC, "StressC"},
                                        {screen.StressDiagramA(), SeriesKind::StressA, "StressA"},
                                        {screen.StressDiagramB(), SeriesKind::StressB, "StressB"}}) {
      // Dereferences every diagram section, so the screen must have been built first; both callers
      // open it before they record.
      d.section->SetContent(std::make_shared<RecordingContent>(d.kind, d.name, calls_));
    }
    // Value sections have no exchangeable content, so the whole section is replaced by a recorder
    // derived from the same type. Only C can be told to fail, as it is the first value section in
    // the walk and leaves three behind it to be skipped.
    screen.SetResultValueSectionC(
        std::make_shared<RecordingValues<ui::results::ResultValueSectionC>>("C", calls_, valueCFails));
    screen.SetResultValueSectionB(std::make_shared<RecordingValues<ui::results::ResultValueSectionB>>("B", calls_));
    screen.SetResultValueSectionD(std::make_shared<RecordingValues<ui::results::ResultValueSectionD>>("D", calls_));
    screen.SetResultValueSectionA(std::make_shared<RecordingValues<ui::results::ResultValueSectionA>>("A", calls_));
  }
  // Reduces the calls to their names, so that one comparison checks the order, a missing section
  // and a section called twice.
  [[nodiscard]] std::vector<std::string> Order() const {
    std::vector<std::string> order;
    for (const Received& call : calls_) order.push_back(call.section);
    return order;
  }

  // Shared by all recorders of a test. It grows across walks, so a test that applies a second
  // result clears it first.
  std::vector<Received> calls_;
};

// The walk order, which differs from the child order. The ten diagrams come first and the four
// value sections last; the failure test relies on that split when it takes the first ten names.
const std::vector<std::string> kResultOrder = {
    "Shear",   "StressC",     "Flexure",       "StressA", "StressB", "Slope", "Deflection",
    "Tension", "Compression", "LengthFormula", "C",       "B",       "D",     "A"};

TEST_F(MainScreenTest, BuildsEverySectionOnceInTheChildOrderWithTheInfoTextLastUnlessOmitted) {
  for (const bool omit : {false, true}) {
    SCOPED_TRACE(omit ? "info text omitted" : "info text built");
    const auto screen = NewScreen(false, false, omit);
    Open(screen);
    const MainCalculationScreen& s = *screen;
    // Built from the named accessors and compared by pointer, so the test also shows that each
    // accessor returns the very object that sits among the children.
    std::vector<std::shared_ptr<ui::framework::Element>> expected{s.TopSection(),
                                                                  s.DesignCodeSection(),
                                                                  s.MaterialPanel(),
                                                                  s.ShapePanel(),
                                                                  s.PositiveValuesPanel(),
                                                                  s.ResultValueSectionC(),
                                                                  s.DetailPanel(),
                                                                  s.ResultValueSectionB(),
                                                                  s.WideKindRowsPanel(),
                                                                  s.ResultValueSectionD(),
                                                                  s.KindRowsPanel(),
                                                                  s.ResultValueSectionA(),
                                                                  s.AnglePanel(),
                                                                  s.SingleValuePanel(),
                                                                  s.SectionShapeView(),
                                                                  s.FirstResultFigurePanel(),
                                                                  s.SecondResultFigurePanel(),
                                                                  s.FirstList(),
                                                                  s.SecondList(),
                                                                  s.SymbolSceneSection(),
                                                                  s.SummarySection(),
                                                                  s.ResultStrip(),
                                                                  s.ShearDiagram(),
                                                                  s.TensionDiagram(),
                                                                  s.CompressionDiagram(),
                                                                  s.FlexureDiagram(),
                                                                  s.SlopeDiagram(),
                                                                  s.DeflectionDiagram(),
                                                                  s.LengthFormulaDiagram(),
                                                                  s.StressDiagramC(),
                                                                  s.StressDiagramA(),
                                                                  s.StressDiagramB(),
                                                                  s.PageTextSection()};
    if (!omit) expected.push_back(s.InfoTextSection());
    // Omitted means never made: the accessor gives null, not a hidden section.
    EXPECT_EQ(omit, s.InfoTextSection() == nullptr);
    // The list above has 33 entries, and the info text makes 34. A wrong count ends the test here,
    // because the loop below indexes the children by the expected size and could run past their
    // end.
    ASSERT_EQ(s.Children().size(), omit ? 33u : 34u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      // Checked before the comparison, since a null accessor and a null child would otherwise
      // count as equal.
      ASSERT_NE(expected[i], nullptr) << "child " << i;
      EXPECT_EQ(s.Children()[i], expected[i]) << "child " << i;
    }
    // The view tree lists the native views in the same order, each under the screen's scroll view.
    const std::string tree = Shoot(omit ? "build-order-omitted" : "build-order");
    // The search starts at the screen's own entry, so matches earlier in the dump cannot satisfy
    // the checks that follow.
    std::size_t at = tree.find("ui::calculation::MainCalculationScreen");
    ASSERT_NE(at, std::string::npos);
    for (const char* type :
         {"ui::results::DesignHeader", "ui::calculation::DesignCodeSection", "ui::results::MaterialPanel",
          "ui::results::ShapePanel", "ui::results::PositiveValuesPanel", "ui::results::ResultValueSectionC",
          "ui::results::SymbolEditorView", "ui::calculation::SummarySection", "ui::results::CombinationStrip",
          "ui::sketch::ResultDiagramSection", "ui::calculation::PageTextSection"}) {
      // Each search begins where the last one matched, so a type that appears only before its
      // predecessor is not found. The names are a sample of the children, enough to show the
      // order.
      at = tree.find(type, at);
      EXPECT_NE(at, std::string::npos) << type << " out of order";
      // Without the break, the failed position would be the start of the next search, and every
      // later type would be reported as well, hiding the first real miss.
      if (at == std::string::npos) break;
    }
    EXPECT_EQ(omit, tree.find("ui::calculation::InfoTextSection") == std::string::npos);
    // Nothing rebuilds them: a new layout keeps every child.
    const auto first = s.Children();
    screen->InvalidateLayout();
    // The layout is only requested by the line above; running the harness until idle lets it
    // happen before the children are compared.
    harness_.RunUntilIdle();
    EXPECT_EQ(s.Children(), first);
  }
}

TEST_F(MainScreenTest, EverySectionHoldsThePagesControllerAndTheScreensFlags) {
  struct Case {
    bool readOnly;
    bool panelOption;
  };
  // All four combinations are tried so that swapped flags show up. With read-only true and the
  // option false, for example, a mix-up would lock the angle panel and leave the inputs editable.
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.readOnly ? "read-only" : "editable") + (c.panelOption ? ", option" : ""));
    const auto screen = NewScreen(c.readOnly, c.panelOption);
    Open(screen);
    const MainCalculationScreen& s = *screen;
    // The element type is spelled out because the panels have different derived types, from which
    // no common type could be deduced.
    for (const ui::results::InputPanel* panel : std::initializer_list<const ui::results::InputPanel*>{
             s.MaterialPanel().get(), s.ShapePanel().get(), s.AnglePanel().get(), s.PositiveValuesPanel().get(),
             s.DetailPanel().get(), s.WideKindRowsPanel().get(), s.KindRowsPanel().get(), s.SingleValuePanel().get()}) {
      EXPECT_EQ(panel->Controller(), &controller_);
      EXPECT_EQ(panel->IsReadOnly(), c.readOnly);
    }
    // The second option: the angle panel's lock and the five value panels' factor lock (the
    // compression panel's too).
    EXPECT_EQ(s.AnglePanel()->IsLocked(), c.panelOption);
    for (const ui::results::FactorPanel* panel :
         std::initializer_list<const ui::results::FactorPanel*>{s.PositiveValuesPanel().get(), s.DetailPanel().get(),
                                                                s.WideKindRowsPanel().get(), s.KindRowsPanel().get()}) {
      EXPECT_EQ(panel->FactorsLocked(), c.panelOption);
    }
    // Checked by itself because this panel is not in the FactorPanel list above; it is the fifth
    // of the value panels.
    EXPECT_EQ(s.SingleValuePanel()->FactorsLocked(), c.panelOption);
    EXPECT_EQ(s.SectionShapeView()->ReadOnly(), c.readOnly);
    EXPECT_EQ(s.FirstList()->IsReadOnly(), c.readOnly);
    EXPECT_EQ(s.SecondList()->IsReadOnly(), c.readOnly);
    EXPECT_EQ(s.SymbolSceneSection()->IsReadOnly(), c.readOnly);
    for (const ui::results::ItemListView* list :
         std::initializer_list<const ui::results::ItemListView*>{s.FirstList().get(), s.SecondList().get()}) {
      EXPECT_EQ(list->Controller(), &controller_);
      EXPECT_EQ(list->Editor(), editor_);
    }
    EXPECT_EQ(s.TopSection()->Controller(), &controller_);
    EXPECT_EQ(s.DesignCodeSection()->Controller(), &controller_);
    EXPECT_EQ(s.ResultStrip()->Controller(), &controller_);
    EXPECT_EQ(s.PageTextSection()->Controller(), &controller_);
    for (const ui::results::ResultValueSection* section : std::initializer_list<const ui::results::ResultValueSection*>{
             s.ResultValueSectionA().get(), s.ResultValueSectionB().get(), s.ResultValueSectionC().get(),
             s.ResultValueSectionD().get()}) {
      EXPECT_EQ(section->Controller(), &controller_);
    }
    // Expected in all four combinations, so neither flag may reveal the summary on a newly opened
    // screen.
    EXPECT_TRUE(s.SummarySection()->IsHidden());
  }
}

// The diagrams of the four checks and the deflection are the theme's diagram height (110) tall, the
// others keep the base's half row (22); each has its own content of its series and one page.
TEST_F(MainScreenTest, TheDiagramsTakeTheirSeriesAndTheirExtraHeight) {
  const auto screen = NewScreen();
  Open(screen);
  const MainCalculationScreen& s = *screen;
  struct Case {
    const std::shared_ptr<MainCalculationScreen::ResultDiagram>& diagram;
    SeriesKind kind;
    double extraHeight;
  };
  for (const Case& c : std::initializer_list<Case>{{s.ShearDiagram(), SeriesKind::Shear, 110.0},
                                                   {s.TensionDiagram(), SeriesKind::Tension, 110.0},
                                                   {s.CompressionDiagram(), SeriesKind::Compression, 110.0},
                                                   {s.FlexureDiagram(), SeriesKind::Moment, 110.0},
                                                   {s.SlopeDiagram(), SeriesKind::Angle, 22.0},
                                                   {s.DeflectionDiagram(), SeriesKind::LimitedLength, 110.0},
                                                   {s.LengthFormulaDiagram(), SeriesKind::Length, 22.0},
                                                   {s.StressDiagramC(), SeriesKind::StressC, 22.0},
                                                   {s.StressDiagramA(), SeriesKind::StressA, 22.0},
                                                   {s.StressDiagramB(), SeriesKind::StressB, 22.0}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // The section hands out its content by a more general type. The cast gives null for any other
    // kind of content, and the assertion below stops before it is dereferenced.
    const auto* content = dynamic_cast<const ui::results::SeriesContent*>(c.diagram->Content().get());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Kind(), c.kind);
    EXPECT_DOUBLE_EQ(c.diagram->ExtraHeight(), c.extraHeight);
    EXPECT_EQ(c.diagram->PageController(), &controller_);
    EXPECT_EQ(c.diagram->DiagramPage(), s.DiagramPage());
  }
  // Needed beside the comparison in the loop: ten diagrams without a page would all equal a null
  // page and pass.
  EXPECT_NE(s.DiagramPage(), nullptr);
}

TEST_F(MainScreenTest, ApplyResultHandsTheOneEntryToTheFourteenSectionsInOrderThenAsksForOneLayout) {
  // Made by hand because the counting type is needed. The controller and the editor must therefore
  // be set here, before opening, as a build without a controller throws.
  const auto screen = std::make_shared<CountingScreen>();
  screen->SetController(&controller_);
  screen->SetSymbolEditor(editor_);
  Open(screen);
  Record(*screen);
  const int before = screen->layouts;
  ResultEntry entry;
  screen->ApplyResult(entry);
  // The sections are called during ApplyResult, but the layout it asks for runs later, so the
  // count is right only once the harness is idle.
  harness_.RunUntilIdle();
  EXPECT_EQ(Order(), kResultOrder);
  // One value, handed on unchanged: every section got the same block.
  for (const Received& call : calls_) EXPECT_EQ(call.block, calls_.front().block) << call.section;
  // One more pass for fourteen sections: the request belongs to the walk as a whole and not to
  // each section.
  EXPECT_EQ(screen->layouts, before + 1);

  // Twice in a row: everything again, nothing compared with the first.
  calls_.clear();
  screen->ApplyResult(entry);
  harness_.RunUntilIdle();
  EXPECT_EQ(Order(), kResultOrder);
  EXPECT_EQ(screen->layouts, before + 2);

  // Absent sections are passed over; the others keep their order.
  calls_.clear();
  // Two diagrams and one value section are removed, from different places in the walk, which
  // leaves 14 - 3 = 11 names. The layout is still asked for.
  screen->SetStressDiagramA(nullptr);
  screen->SetSlopeDiagram(nullptr);
  screen->SetResultValueSectionD(nullptr);
  screen->ApplyResult(entry);
  harness_.RunUntilIdle();
  EXPECT_EQ(Order(), (std::vector<std::string>{"Shear", "StressC", "Flexure", "StressB", "Deflection", "Tension",
                                               "Compression", "LengthFormula", "C", "B", "A"}));
  EXPECT_EQ(screen->layouts, before + 3);
}

TEST_F(MainScreenTest, ASectionsFailureStopsTheWalkAndIsReportedOnceByTheRunnerThatDeliveredTheResult) {
  const auto screen = std::make_shared<CountingScreen>();
  screen->SetController(&controller_);
  screen->SetSymbolEditor(editor_);
  Open(screen);
  Record(*screen, /*valueCFails=*/true);
  const int before = screen->layouts;
  int reported = 0;
  // The runner catches the exception, returns false and passes the failure to the last callback.
  // The screen itself must let the exception through, or the result would be true and nothing
  // would be counted.
  const bool returned = services::SafeInvoke::TryRun(
      services::ErrorSink::Default(), [&] { screen->ApplyResult(ResultEntry{}); }, "result", {},
      [&](const std::exception_ptr& failure) {
        ++reported;
        // An exception pointer does not show its type, so it is thrown again to check that the
        // section's own error arrived and was not replaced by another.
        EXPECT_THROW(std::rethrow_exception(failure), services::NullReferenceError);
      });
  // Gives a layout the chance to run if one was requested, so that the unchanged count below means
  // something.
  harness_.RunUntilIdle();
  EXPECT_FALSE(returned);
  EXPECT_EQ(reported, 1);
  // The ten diagrams ran; C failed, so B, D and A keep what they showed and no layout follows.
  EXPECT_EQ(Order(), std::vector<std::string>(kResultOrder.begin(), kResultOrder.begin() + 10));
  EXPECT_EQ(screen->layouts, before);
}

// A creator that forgot the page controller gets the null-reference failure at the build, before
// any section holds a dangling controller.
TEST(MainCalculationScreen, ABuildWithoutAPageControllerFailsWithTheNullReferenceFailure) {
  // The using-declaration makes the build step callable from the test, so the exception reaches
  // the assertion directly, without a page or harness in between.
  class Exposed : public MainCalculationScreen {
   public:
    using MainCalculationScreen::BuildContent;
  };
  Exposed screen;
  EXPECT_THROW(screen.BuildContent(), services::NullReferenceError);
  // The controller is checked before the first child is added, so a failed build leaves an empty
  // screen and not a partly filled one.
  EXPECT_TRUE(screen.Children().empty());
  EXPECT_EQ(screen.TopSection(), nullptr);
}

TEST(MainCalculationScreen, BeforeItIsBuiltApplyResultOnlyAsksForALayout) {
  MainCalculationScreen screen;
  // No section exists yet, so the walk passes over all of them as it does over removed ones. A
  // result that arrives early is therefore harmless, even with no controller set.
  EXPECT_NO_THROW(screen.ApplyResult(ResultEntry{}));
}

}  // namespace
}  // namespace mainscreentest
