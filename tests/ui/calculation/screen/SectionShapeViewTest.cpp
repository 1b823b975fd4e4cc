// The section shape view over real shapes and outlines and a page that records its shape slot:
// the commit gate, the copy a commit works on, the outline and centroid against closed forms, the
// quarter turns with their animation, and the tap road through the platform's harness with the
// real keypad and its presenter.
//
// References: the rectangle's A = b h and I = b h³ / 12; the IPE 300's published A = 53.8 cm² and
// Iy = 8356 cm⁴ (European section tables; A by hand 2 b tf + (h − 2 tf) tw + (4 − π) r² =
// 5381.2 mm²).
#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/codes/sections/DimensionDescriptor.h"
#include "engine/codes/sections/ParametricShapes.h"
#include "geometry/outlines/SectionOutline.h"
#include "numeric/UnitDefinitions.h"
#include "services/core/FrameTicker.h"
#include "tests/ui/calculation/screen/ShapeViewSupport.h"
#include "tests/ui/sketch/values/KeypadFixture.h"
#include "ui/calculation/screen/DimensionItem.h"
#include "ui/calculation/screen/SectionShapeView.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/ios/host/NativeIosView.h"
#include "ui/screens/routing/KeypadPresenter.h"
#include "ui/sketch/entry/ValueEditState.h"
#include "ui/symbols/theme/CurrentThemeFigureColors.h"

namespace ui::calculation {
namespace {

using engine::codes::IBeamShape;
using engine::codes::ParametricShape;
using engine::codes::RectangleShape;
using numeric::DoubleVector;
using shapeviewtest::Mm;
using Lines = std::vector<std::string>;

numeric::UnitKey Millimetres() { return numeric::UnitDefinitions::Millimetre().Key; }
numeric::UnitKey Metres() { return numeric::UnitDefinitions::Metre().Key; }

// Gives the presenter fixed answers: a light style, a phone, and no screen size at all, so the
// tests do not depend on the display of the machine that runs them.
class PhoneDisplay : public framework::DisplayEnvironment {
 public:
  [[nodiscard]] bool IsDarkStyle() const override { return false; }
  [[nodiscard]] std::int32_t DeviceKind() const override { return kPhone; }
  [[nodiscard]] std::optional<framework::DisplaySize> ScreenSize() const override { return std::nullopt; }
};

// The root radius of a two-flange shape as a dimension; the tables have no row for it.
std::shared_ptr<const engine::codes::DimensionDescriptor> RootRadiusDescriptor() {
  auto descriptor = std::make_shared<engine::codes::DimensionDescriptor>();
  // A shape without a root radius reads as 0 mm, so the item always has a number to start from.
  descriptor->SetGetter([](const ParametricShape& shape) { return shape.GetRootRadius().value_or(Mm(0)); });
  // Writes into the shape it is handed. Whoever calls it must pass a copy, since the shape held by
  // the model is shared and const.
  descriptor->SetSetter([](ParametricShape& shape, const numeric::Quantity& value) { shape.SetRootRadius(value); });
  return descriptor;
}

// Joins the real view and the real keypad presenter to a page that only records. The view pushes
// into shapePage_, the page closes the keypad through its raw pointer, and the presenter reports
// each frame into keypadFrames_, so a test can follow an edit from the tap to the push.
class SectionShapeViewTest : public keypadtest::KeypadFixture {
 protected:
  SectionShapeViewTest() {
    // Comes first because the presenter takes its view from page_ just below.
    OpenPage();
    presenter_ = std::make_unique<screens::KeypadPresenter>(std::make_shared<PhoneDisplay>());
    presenter_->SetView(page_->content->keypad);
    presenter_->SetContextProvider([] { return shapeviewtest::MillimetreUnits(); });
    // Frames are recorded here instead of being applied, so a test can compare the anchor the view
    // asked for.
    presenter_->PlaceFrame = [this](const geometry::Box2D& frame) { keypadFrames_.push_back(frame); };
    shapePage_.keypad = presenter_.get();
    view_ = std::make_shared<SectionShapeView>();
    view_->SetPage(&shapePage_);
    // Origins are compared by address, and a base class part may lie at another address than the
    // whole object. The cast fixes which address stands for the view; a test that passes the view
    // as origin uses the same cast.
    shapePage_.viewOrigin = static_cast<const framework::Element*>(view_.get());
    engine::project::FigureThemeColors::Install(std::make_shared<symbols::CurrentThemeFigureColors>());
  }
  // The figure colours are installed for the whole process, so they are taken out again before the
  // next test runs.
  ~SectionShapeViewTest() override { engine::project::FigureThemeColors::Install(nullptr); }

  // The model holds the shape at the turn and the view takes it.
  void ShowShape(std::shared_ptr<const ParametricShape> shape, std::int32_t rotation = 0) {
    // Sets the model directly instead of calling PushShape, so showing a shape leaves nothing in
    // the page's log or its pushed shapes.
    shapePage_.model = ShapeReading{std::move(shape), rotation};
    // A null origin names nobody, so the view reads the page again. With the view itself as origin
    // it would skip the read.
    view_->Refresh(nullptr);
  }
  [[nodiscard]] std::shared_ptr<DimensionItem> Item(std::size_t index) const {
    return view_->DimensionItems().at(index);
  }
  [[nodiscard]] geometry::OutlineProperties OutlineProperties() const {
    // Measures the outline as drawn, so a turn of the view and the coarse fillets are part of the
    // result. It needs a shape to be shown, because Outline() is empty without one.
    return geometry::SectionOutline::Properties(geometry::SectionOutline::ToPolygons(view_->Outline()->Outline));
  }
  // The view on the page of the harness, below the status bar and above the keypad.
  void ShowView() {
    // A failed ASSERT leaves only this helper, not the test that called it. The frame starts at y
    // = 40, so window coordinates are 40 more than the view's own.
    ASSERT_NE(Show<ui::ios::NativeIosView>(view_, {0, 40, 375, 300}), nullptr);
    harness_.RunUntilIdle();
  }
  // A window point of a point of the view.
  [[nodiscard]] platform::Point InView(double x, double y) const {
    return At(*std::dynamic_pointer_cast<platform::View>(view_->NativePeer()), x, y);
  }
  void TapInView(double x, double y) {
    harness_.Tap(InView(x, y));
    // Moves the harness clock on a little, so that work the tap sets off shortly afterwards is
    // done before the test looks at the result.
    harness_.Advance(std::chrono::milliseconds(50));
  }
  // Empties the keypad's entry, which starts with the value being edited.
  void ClearEntry() {
    // Eight presses are more than a value such as 300 or 100 needs; the surplus falls on an entry
    // that is already empty.
    for (int i = 0; i < 8; ++i) Tap(*Keypad().BackspaceKey());
  }
  void TapLabel(const DimensionItem& item) {
    // The box is in the view's coordinates, as TapInView expects. value() throws if the label has
    // no visible bounds, so a label that was never laid out fails the test here and not as a
    // missed tap.
    const geometry::Box2D box = item.Label().VisibleBounds().value();
    TapInView(box.X() + box.Width() / 2, box.Y() + box.Height() / 2);
  }

  // Members are destroyed in reverse order, so the presenter outlives the page that points to it,
  // and the page outlives the fixture's hold on the view that points to the page. Keep the
  // declarations in this order.
  std::unique_ptr<screens::KeypadPresenter> presenter_;
  shapeviewtest::RecordingPage shapePage_;
  std::shared_ptr<SectionShapeView> view_;
  std::vector<geometry::Box2D> keypadFrames_;
};

// --- Size and layout ---

TEST_F(SectionShapeViewTest, MeasuresTheDrawingsHeightOrItsExplicitOneAndCentresTheRotateButton) {
  // The comparison is exact on purpose. In doubles 44 * 1.1 gives 48.400000000000006, one step
  // above the literal 48.4, and the next line checks that the product is used and not the rounded
  // literal.
  EXPECT_EQ(SectionShapeView::ScaledRowHeight(), 44 * 1.1) << "1.1 rows, computed";
  EXPECT_NE(SectionShapeView::ScaledRowHeight(), 48.4);
  ShowView();
  EXPECT_EQ(view_->Padding().Top, 15.0) << "a third of a row, snapped";
  // Without a requested size the height is the drawing's 264 plus 15 of padding above and below,
  // 294 in all. A requested height of 200 replaces the whole sum, and no padding is added to it.
  EXPECT_EQ(view_->Measure().Y(), 264.0 + 15.0 + 15.0);
  view_->SetRequestedSize(DoubleVector::CreateXY(0, 200));
  EXPECT_EQ(view_->Measure().Y(), 200.0);
  // This makes a size with a single component, so there is no Y to read. Measure throws and does
  // not fall back to the drawing's height.
  view_->SetRequestedSize(DoubleVector::FromScalar(200));
  EXPECT_THROW((void)view_->Measure(), std::out_of_range) << "an explicit size needs its height";
  // The view is 375 x 300: the 44-point button sits on its centre.
  EXPECT_EQ(view_->RotateButton()->Frame(), geometry::Box2D::Init(187.5 - 22, 150 - 22, 44, 44));
}

// --- The commit gate ---

TEST(DimensionGate, TakesOnlyOutlinesThatArePositiveFiniteUnturnedAndWithinTheRecordLimit) {
  // The limit is 2^96 and is held against millimetre values, while the trial is in metres. An area
  // is scaled by 1e6 and a second moment by 1e12, so the limit lies near 7.92e22 m² for an area
  // but already near 7.92e16 m⁴ for a second moment.
  EXPECT_EQ(DimensionItem::RecordLimit(), 7.922816251426434e28);
  struct Case {
    const char* source;
    double area;
    double ixx;
    double iyy;
    bool crosses;
    bool firstNegative;
    // Empty when there is no second outline. Only true is refused, because a hole has to run
    // against the outer outline.
    std::optional<bool> secondPositive;
    bool accepted;
  };
  // Every ordered comparison with NaN is false, so a gate that only refused areas less than or
  // equal to zero would let it through. The row guards against that.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"rectangle 100 x 50 mm", 5.0e-3, 4.1667e-6, 1.0417e-6, false, false, std::nullopt, true},
      {"area 1e22 m² is 1e28 mm², below 2^96", 1e22, 1.0, 1.0, false, false, std::nullopt, true},
      {"area 8e22 m² is 8e28 mm², beyond 2^96", 8e22, 1.0, 1.0, false, false, std::nullopt, false},
      {"second moment 7e16 m⁴ is 7e28 mm⁴", 1.0, 7e16, 7e16, false, false, std::nullopt, true},
      {"Ixx 8e16 m⁴ is 8e28 mm⁴", 1.0, 8e16, 1.0, false, false, std::nullopt, false},
      {"Iyy 8e16 m⁴", 1.0, 1.0, 8e16, false, false, std::nullopt, false},
      {"no area", 0.0, 1.0, 1.0, false, false, std::nullopt, false},
      {"negative area", -1.0, 1.0, 1.0, false, false, std::nullopt, false},
      {"NaN area", nan, 1.0, 1.0, false, false, std::nullopt, false},
      {"no second moment", 1.0, 0.0, 1.0, false, false, std::nullopt, false},
      {"infinite second moment", 1.0, 1.0, inf, false, false, std::nullopt, false},
      {"edges that cross", 1.0, 1.0, 1.0, true, false, std::nullopt, false},
      {"outline turned inside out", 1.0, 1.0, 1.0, false, true, std::nullopt, false},
      {"hole running the outline's way", 1.0, 1.0, 1.0, false, false, true, false},
      {"hole running the other way", 1.0, 1.0, 1.0, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // The measures are filled in by hand without any shape. Each refused row can therefore break
    // one condition while the others stay valid, which shows that every condition refuses by
    // itself.
    TrialMeasures trial;
    trial.Properties.Combined.Area = c.area;
    trial.Properties.Ixx = c.ixx;
    trial.Properties.Iyy = c.iyy;
    trial.Crosses = c.crosses;
    trial.Properties.Combined.FirstNegative = c.firstNegative;
    trial.Properties.Combined.SecondPositive = c.secondPositive;
    EXPECT_EQ(DimensionItem::Accepts(trial), c.accepted);
  }
}

TEST_F(SectionShapeViewTest, TheGateTriesAValueOnTheRealShapeAndPushesOnlyWhatPasses) {
  struct Case {
    const char* source;
    std::shared_ptr<const ParametricShape> shape;
    // The index of the shape's dimension, or -1 for the root radius.
    int dimension;
    double value;
    numeric::UnitKey unit;
    // Whether the gate went as far as asking for a shape to try the value on. Values refused by
    // sign or finiteness stop before that; values that only spoil the outline do not.
    bool tried;
    bool accepted;
  };
  // Several rows share this one shape. That works only because a commit changes a copy: the row
  // that removes the fillet must leave the 15 mm radius in place for the rows after it.
  const auto ipe = shapeviewtest::Ipe300();
  // The area of about 9.6e8 m² is far below the limit, so the second moments decide. At 31,500 m
  // wide Ixx is about 7.82e16 m⁴ and still passes; Iyy at 8.07e16 m⁴ alone causes the refusal.
  const auto square = shapeviewtest::Rectangle(31'000'000, 31'000'000);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The IPE 300 at 10 mm high shows why a positive number is not enough: its two flanges of 10.7
  // mm need 21.4 mm, so they overlap and the outline crosses itself. Only a trial on the real
  // shape finds this.
  const Case cases[] = {
      {"a negative height never reaches an outline", shapeviewtest::Rectangle(100, 50), 0, -1, Millimetres(), false,
       false},
      {"NaN never reaches an outline", shapeviewtest::Rectangle(100, 50), 0, nan, Millimetres(), false, false},
      {"infinity never reaches an outline", shapeviewtest::Rectangle(100, 50), 0,
       std::numeric_limits<double>::infinity(), Millimetres(), false, false},
      {"a rectangle 400 mm high", shapeviewtest::Rectangle(100, 50), 0, 400, Millimetres(), true, true},
      {"no fillet on the IPE 300", ipe, -1, 0, Millimetres(), true, true},
      {"no flange on the IPE 300: its corners fold onto each other", ipe, 3, 0, Millimetres(), true, false},
      {"the IPE 300 10 mm high: its outline crosses itself", ipe, 0, 10, Millimetres(), true, false},
      {"a tube whose hole is wider than the tube", shapeviewtest::Tube(100, 60), 1, 120, Millimetres(), true,
       false},
      // b h³ / 12 for a square: 31,000 m gives 7.70e16 m⁴, 31,500 m by 31,000 m 8.07e16 m⁴.
      {"a square of 31,000 m", square, 1, 31'000, Metres(), true, true},
      {"31,500 m wide", square, 1, 31'500, Metres(), true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ShowShape(c.shape);
    // The page is shared by all rows, so its records are emptied to leave only this row's push to
    // be checked.
    shapePage_.log.clear();
    shapePage_.pushedShapes.clear();
    const auto descriptor = c.dimension < 0 ? RootRadiusDescriptor() : view_->Descriptors().at(c.dimension);
    int trials = 0;
    std::vector<numeric::Quantity> committed;
    // Built by hand and not taken from the view, so that both callbacks can be watched: one counts
    // how often a shape is asked for, the other notes the committed value and then passes it to
    // the view as a real item would.
    DimensionItem item(
        c.shape, descriptor,
        [&](const numeric::Quantity& value) {
          committed.push_back(value);
          view_->CommitDimension(*descriptor, value);
        },
        [&] {
          ++trials;
          return view_->ShapeAndRotation();
        },
        {}, &shapePage_);
    EXPECT_EQ(item.CommitValue(c.value, c.unit), c.accepted);
    EXPECT_EQ(trials > 0, c.tried);
    if (c.accepted) {
      // An ASSERT, because the lines below index the first pushed shape and the first committed
      // value, which exist only if exactly this push took place.
      ASSERT_EQ(shapePage_.log, (Lines{"PushShape view 0"}));
      ASSERT_EQ(committed.size(), 1u);
      EXPECT_EQ(committed[0].EffectiveDisplayUnit(), c.unit) << "the value keeps the unit it was typed in";
      EXPECT_DOUBLE_EQ(descriptor->GetValue(*shapePage_.pushedShapes[0]).BaseValue(),
                       numeric::Quantity(c.unit, c.value).BaseValue());
    } else {
      EXPECT_TRUE(shapePage_.log.empty()) << "a rejection pushes nothing";
      EXPECT_TRUE(committed.empty());
    }
  }
}

TEST_F(SectionShapeViewTest, ACommitWorksOnACopyAndTheRefreshItCausesLeavesTheViewAlone) {
  const std::shared_ptr<const ParametricShape> held = shapeviewtest::Rectangle(100, 50);
  ShowShape(held);
  // Taken before the commit, so the check further down covers both the commit and the refresh:
  // neither may read the page again.
  const int reads = shapePage_.reads;
  const auto item = Item(0);  // the height

  ASSERT_TRUE(item->CommitValue(400, Millimetres()));
  EXPECT_EQ(shapePage_.log, (Lines{"PushShape view 0"}));
  EXPECT_DOUBLE_EQ(static_cast<const RectangleShape&>(*held).Height.BaseValue(), 0.1)
      << "the shape the model handed out is never written";
  const auto pushed = shapePage_.pushedShapes.at(0);
  EXPECT_NE(pushed, held);
  EXPECT_DOUBLE_EQ(static_cast<const RectangleShape&>(*pushed).Height.BaseValue(), 0.4);
  EXPECT_EQ(view_->Shape(), pushed) << "the view adopts what it pushed";
  EXPECT_EQ(item->Shape(), pushed) << "and so do its items";
  EXPECT_NEAR(OutlineProperties().Combined.Area, 0.4 * 0.05, 1e-12) << "the outline follows at once";

  // The page's update names the view as its origin: the view neither reads nor rebuilds.
  const auto outline = view_->Outline();
  // The pointer shares ownership with view_ but holds the address of its Element part, the same
  // address the view's own pushes carry as origin.
  view_->Refresh(std::shared_ptr<const void>(view_, static_cast<const framework::Element*>(view_.get())));
  EXPECT_EQ(shapePage_.reads, reads);
  EXPECT_EQ(view_->Outline(), outline);
  EXPECT_EQ(view_->DimensionItems().at(0), item);
  // The next edit of the dimension starts from the committed value.
  EXPECT_DOUBLE_EQ(item->CreateEditState()->GetQuantity()->BaseValue(), 0.4);
}

TEST_F(SectionShapeViewTest, TheEditStateShowsTheValueInItsUnitWithZeroAsItsInclusiveLowerLimit) {
  ShowShape(shapeviewtest::Rectangle(100, 50));
  const auto state = Item(1)->CreateEditState();
  EXPECT_EQ(state->Unit(), Millimetres());
  EXPECT_DOUBLE_EQ(state->Entered().value(), 50);
  EXPECT_EQ(state->LowerLimit()->Value(), 0.0);
  // Zero has to pass the limits because it is a valid value for some dimensions, such as a root
  // radius. Where zero spoils the outline, as with a flange, the trial on the shape refuses it
  // later.
  EXPECT_FALSE(state->IsLowerLimitExclusive());
  EXPECT_FALSE(state->ViolatesLimits(Mm(0)));
  EXPECT_TRUE(state->ViolatesLimits(Mm(-1)));
}

// --- Outline and centroid ---

TEST_F(SectionShapeViewTest, OutlineMeasuresMatchClosedFormsAndPublishedValues) {
  ShowShape(shapeviewtest::Rectangle(100, 50));
  // A = b h = 5.0e-3 m²; I = b h³ / 12 = 4.1667e-6 m⁴ and h b³ / 12 = 1.0417e-6 m⁴.
  geometry::OutlineProperties p = OutlineProperties();
  EXPECT_NEAR(p.Combined.Area, 5.0e-3, 1e-15);
  EXPECT_NEAR(p.Ixx, 0.05 * 0.1 * 0.1 * 0.1 / 12, 1e-15);
  EXPECT_NEAR(p.Iyy, 0.1 * 0.05 * 0.05 * 0.05 / 12, 1e-15);

  view_->RotateQuarterTurn();  // no frame ticker: the turn ends at once
  p = OutlineProperties();
  EXPECT_NEAR(p.Combined.Area, 5.0e-3, 1e-15);
  EXPECT_NEAR(p.Ixx, 0.1 * 0.05 * 0.05 * 0.05 / 12, 1e-15) << "a quarter turn swaps the two";
  EXPECT_NEAR(p.Iyy, 0.05 * 0.1 * 0.1 * 0.1 / 12, 1e-15);

  // The default turn of 0 also undoes the quarter turn above; otherwise the drawn outline would
  // give the two second moments swapped.
  ShowShape(shapeviewtest::Ipe300());
  // Published 53.8 cm² and 8356 cm⁴: the trial's outline at the section properties' resolution
  // within 0.1 %, the drawn outline (fillets of few segments) within 0.3 %.
  const auto height = view_->Descriptors().at(0);
  // Trying the height the shape already has changes nothing, so the trial simply measures the
  // present shape at its finer resolution.
  const TrialMeasures trial = Item(0)->Trial(height->GetValue(*view_->Shape()));
  // The measures are in metres: 1e4 turns m² into cm², and 1e8 turns m⁴ into cm⁴.
  EXPECT_NEAR(trial.Properties.Combined.Area * 1e4, 53.81, 53.81 * 1e-3);
  EXPECT_NEAR(trial.Properties.Ixx * 1e8, 8356, 8356 * 1e-3);
  p = OutlineProperties();
  EXPECT_NEAR(p.Combined.Area * 1e4, 53.81, 53.81 * 3e-3);
  EXPECT_NEAR(p.Ixx * 1e8, 8356, 8356 * 3e-3);
}

TEST_F(SectionShapeViewTest, WithoutAShapeTheOutlineGoesAndTheLastCentroidStays) {
  // Flanges 150 x 10 on top, 100 x 10 below, web 280 x 10, about the box's centre:
  // y = (1500 × 145 − 1000 × 145) / 5300 = 13.679 mm.
  auto tee = std::make_shared<IBeamShape>();
  // No root radius is set, so there are no fillets and the closed form for the centroid holds
  // exactly.
  tee->Height = Mm(300);
  tee->WebThickness = Mm(10);
  tee->TopFlangeWidth = Mm(150);
  tee->TopFlangeThickness = Mm(10);
  tee->BottomFlangeWidth = Mm(100);
  tee->BottomFlangeThickness = Mm(10);
  ShowShape(tee);
  ASSERT_TRUE(view_->Outline().has_value());
  EXPECT_NEAR(view_->Centroid().X(), 0.0, 1e-12);
  // In metres: 500 mm² of surplus top flange times 145 mm is 72,500 mm³, over 5300 mm² gives
  // 13.679 mm, the same as 72.5 / 5300 m. The web is centred and adds nothing.
  EXPECT_NEAR(view_->Centroid().Y(), 72.5 / 5300, 1e-9);

  shapePage_.model.reset();
  view_->Refresh(nullptr);
  EXPECT_FALSE(view_->Outline().has_value());
  EXPECT_TRUE(view_->DimensionItems().empty());
  EXPECT_TRUE(view_->Descriptors().empty());
  EXPECT_NEAR(view_->Centroid().Y(), 72.5 / 5300, 1e-9);
  EXPECT_FALSE(view_->FigureModel().Outline.has_value());
}

// --- Quarter turns ---

TEST_F(SectionShapeViewTest, AQuarterTurnStoresTheNextTurnAndAnimatesForwardFromWhereTheShapeStands) {
  struct Case {
    const char* source;
    std::int32_t stored;
    // The angle shown when the turn is asked for, as the fraction of the last animation.
    std::optional<double> shownAt;
    std::int32_t rotation;
    double from;
    // The end is the previous end plus 90 and is not wrapped, so the shape always turns forward.
    // With 300 shown on the way to 360 the new end is 360 + 90 = 450, not 390, while the stored
    // turn wraps to 90.
    double to;
  };
  const Case cases[] = {
      {"from 0", 0, std::nullopt, 90, 0, 90},
      {"from 270 over 360", 270, std::nullopt, 0, 270, 360},
      {"while 300 is shown on the way from 270 to 360", 270, 1.0 / 3.0, 90, 300, 450},
      {"from 350", 350, std::nullopt, 80, 350, 440},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ShowShape(shapeviewtest::Rectangle(100, 50), c.stored);
    shapePage_.log.clear();
    if (c.shownAt) {
      // Starts the turn from 270 to 360, then a third of the way is set by hand: 270 + 90 / 3 =
      // 300. The log is emptied again so that only the second turn's calls are compared.
      view_->RotateQuarterTurn();
      view_->AnimationStep(*c.shownAt);
      shapePage_.log.clear();
    }
    view_->RotateQuarterTurn();
    EXPECT_EQ(view_->Rotation(), c.rotation);
    EXPECT_EQ(shapePage_.log, (Lines{"PushRotation " + std::to_string(c.rotation), "ClosePresentedContent"}));
    EXPECT_EQ(view_->AnimationFrom(), c.from);
    EXPECT_EQ(view_->AnimationTo(), c.to);
  }

  ShowShape(shapeviewtest::Rectangle(100, 50), 0);
  // Nine turns are 810 degrees, so the stored turn has to wrap at 360 twice.
  for (int turn = 0; turn < 9; ++turn) {
    view_->RotateQuarterTurn();
    EXPECT_GE(view_->Rotation(), 0);
    EXPECT_LT(view_->Rotation(), 360);
  }
}

TEST_F(SectionShapeViewTest, TheTurnAnimatesOnTheFrameTickerAndEndsAtTheStoredTurn) {
  // The service set's ticker for this test only.
  struct PublishedTicker {
    std::shared_ptr<services::FrameTicker> ticker = std::make_shared<services::FrameTicker>();
    PublishedTicker() {
      services::FrameTicker::SetShared(ticker);
      ticker->Start(16);
    }
    // Done in a destructor so that the shared ticker is also stopped and withdrawn when the ASSERT
    // below leaves the test early.
    ~PublishedTicker() {
      ticker->Stop();
      services::FrameTicker::SetShared(nullptr);
    }
  } published;
  ShowShape(shapeviewtest::Rectangle(100, 50), 0);
  const geometry::Box2D upright = geometry::SectionOutline::Bounds(view_->Outline()->Outline);

  view_->RotateQuarterTurn();
  // 80 ms is inside the 175 ms turn. Only the range between 0 and 90 is checked, so the test does
  // not depend on the exact course of the animation.
  harness_.Advance(std::chrono::milliseconds(80));
  ASSERT_TRUE(view_->DisplayedAngle().has_value()) << "the base delay is 175 ms";
  EXPECT_GT(*view_->DisplayedAngle(), 0);
  EXPECT_LT(*view_->DisplayedAngle(), 90);
  const auto during = view_->FigureModel();
  EXPECT_EQ(during.AngleDegrees, 90) << "the figure carries the stored turn, the outline the shown angle";

  // 280 ms have now passed, more than the turn takes. An empty displayed angle means that no
  // animation is running and the outline stands at the stored turn.
  harness_.Advance(std::chrono::milliseconds(200));
  EXPECT_FALSE(view_->DisplayedAngle().has_value());
  EXPECT_EQ(view_->FigureModel().AngleDegrees, 90);
  const geometry::Box2D turned = geometry::SectionOutline::Bounds(view_->Outline()->Outline);
  EXPECT_NEAR(turned.Width(), upright.Height(), 1e-12);
  EXPECT_NEAR(turned.Height(), upright.Width(), 1e-12);

}

TEST_F(SectionShapeViewTest, ReadOnlyHidesTheRotateButtonAndIgnoresTaps) {
  ShowView();
  ShowShape(shapeviewtest::Rectangle(100, 50));
  EXPECT_FALSE(view_->RotateButton()->Hidden());
  view_->SetReadOnly(true);
  EXPECT_TRUE(view_->RotateButton()->Hidden());
  harness_.RunUntilIdle();
  shapePage_.log.clear();
  // The label is still drawn in read-only mode, so this tap hits a real label and shows that the
  // view ignores it, not that it missed.
  TapLabel(*Item(0));
  TapInView(5, 5);
  EXPECT_FALSE(presenter_->IsOpen());
  EXPECT_EQ(view_->SelectedItem(), nullptr);
  EXPECT_TRUE(shapePage_.log.empty());

  view_->SetReadOnly(false);
  shapePage_.turningAllowed = false;
  // The page's flag is a plain answer that notifies nobody, so the view has to be told to ask
  // again.
  view_->UpdateRotateButton();
  EXPECT_TRUE(view_->RotateButton()->Hidden()) << "a subject that may not be turned";
}

// --- The tap road ---

TEST_F(SectionShapeViewTest, ATappedLabelOpensTheKeypadAtItsBoxAndTheCommitGoesToThePageOnce) {
  ShowView();
  ShowShape(shapeviewtest::Ipe300());
  harness_.RunUntilIdle();
  const auto height = Item(0);
  // Read before the tap, as the keypad's anchor is worked out from where the label stood when it
  // was tapped.
  const geometry::Box2D label = height->Label().VisibleBounds().value();

  TapLabel(*height);
  EXPECT_TRUE(presenter_->IsOpen());
  EXPECT_EQ(Keypad().Target(), height);
  EXPECT_EQ(view_->SelectedItem(), height);
  // The keypad stands at the label's box grown by 22 on every side, in the view's frame.
  ASSERT_FALSE(keypadFrames_.empty());
  const geometry::Box2D anchor = label.Inflate(22, 22);
  // The view's frame starts at (0, 40). A label at (10, 100) in the view would give an anchor at
  // (-12, 78) and a keypad frame at (-12, 118), 44 wider and 44 higher than the label.
  EXPECT_EQ(keypadFrames_.back(), geometry::Box2D::Init(view_->Frame().X() + anchor.X(),
                                                        view_->Frame().Y() + anchor.Y(), anchor.Width(),
                                                        anchor.Height()));

  ClearEntry();
  TapDigits("320");
  EXPECT_TRUE(shapePage_.log.empty()) << "typing commits nothing";
  TapInView(3, 3);  // empty space
  EXPECT_FALSE(presenter_->IsOpen());
  EXPECT_EQ(view_->SelectedItem(), nullptr);
  // The close is logged first because the page writes its line before it closes the keypad, and it
  // is the closing that commits the typed value and causes the push.
  EXPECT_EQ(shapePage_.log, (Lines{"ClosePresentedContent", "PushShape view 0"}));
  EXPECT_DOUBLE_EQ(static_cast<const IBeamShape&>(*shapePage_.pushedShapes.at(0)).Height.BaseValue(), 0.32);

  // The page's update after the push names the view: nothing is read again.
  const int reads = shapePage_.reads;
  view_->Refresh(std::shared_ptr<const void>(view_, static_cast<const framework::Element*>(view_.get())));
  EXPECT_EQ(shapePage_.reads, reads);
}

TEST_F(SectionShapeViewTest, ASecondLabelTakesTheKeypadOverAfterTheFirstValueIsCommittedOnce) {
  ShowView();
  ShowShape(shapeviewtest::Rectangle(100, 50));
  harness_.RunUntilIdle();
  const auto height = Item(0);
  const auto width = Item(1);

  TapLabel(*height);
  ClearEntry();
  TapDigits("120");
  TapLabel(*width);
  // Moving to another label commits the first value without closing the page's content, so no
  // ClosePresentedContent appears here, unlike after a tap on empty space.
  EXPECT_EQ(shapePage_.log, (Lines{"PushShape view 0"}));
  EXPECT_DOUBLE_EQ(static_cast<const RectangleShape&>(*shapePage_.pushedShapes.at(0)).Height.BaseValue(), 0.12);
  EXPECT_EQ(view_->SelectedItem(), width);
  EXPECT_EQ(Keypad().Target(), width);
  EXPECT_TRUE(presenter_->IsOpen());

  presenter_->Close();  // nothing typed: nothing pushed
  EXPECT_EQ(shapePage_.log, (Lines{"PushShape view 0"}));
  EXPECT_EQ(view_->SelectedItem(), nullptr);
}

TEST_F(SectionShapeViewTest, ASelectionIsDroppedOnlyForAnotherOrigin) {
  ShowShape(shapeviewtest::Rectangle(100, 50));
  view_->SetSelectedItem(Item(0));
  view_->CancelSelection(std::shared_ptr<const void>(view_, static_cast<const framework::Element*>(view_.get())));
  EXPECT_EQ(view_->SelectedItem(), Item(0));
  // Any pointer that is not the view will do as a foreign origin; the number it points to has no
  // meaning.
  view_->CancelSelection(std::make_shared<int>(1));
  EXPECT_EQ(view_->SelectedItem(), nullptr);
}

}  // namespace
}  // namespace ui::calculation
