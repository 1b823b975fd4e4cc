// The symbol scene document: construction, the constants that place its rows over frames of
// three sizes, the geometry queries over a member, the curve under a drawing x, and which items
// take part in a drawing and in what order. Every expected value is worked by hand from the frame.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "SceneFakes.h"
#include "SceneTestSupport.h"
#include "services/guard/Exceptions.h"
#include "numeric/UnitDefinitions.h"
#include "ui/symbols/scene/SymbolScene.h"

namespace ui::symbols {
namespace {

using numeric::DoubleVector;
using scenetest::Metres;

DoubleVector Xy(double x, double y) { return DoubleVector::CreateXY(x, y); }

class SymbolSceneTest : public ::testing::Test {
 protected:
  scenetest::ThemeScope theme_{false};
  std::shared_ptr<SymbolScene> scene_ = SymbolScene::Create();

  // The frame (0, 0)-(400, 300) with a margin of 44: the band runs from x 44 to 356 (312 long)
  // on the centre line y 150, for a member 6 m long.
  void PlaceSixMetreMember() {
    scene_->SetMarginOverride(44.0);
    scene_->SetLength(Metres(6));
    scene_->PlaceMember(Xy(0, 0), Xy(400, 300), std::nullopt);
  }
};

TEST_F(SymbolSceneTest, ANewSceneIsEmptyUnrotatedAndHasEveryFlagSet) {
  EXPECT_EQ(0.0, scene_->RotationAngle());
  EXPECT_EQ(nullptr, scene_->SelectedElement());
  EXPECT_EQ(0.0, scene_->ContentWidth()) << "the margin floors the zero frame's width at 0";
  EXPECT_EQ(44.0, scene_->SymbolSize());
  EXPECT_EQ(44.0, SymbolScene::DefaultSymbolSize());
  EXPECT_EQ(66.0, SymbolScene::TallRowHeight());
  for (const bool flag : {scene_->UseContentMargins(), scene_->ShowPrimaryHandles(), scene_->LabelsBelowMember(),
                          scene_->IncludeAllElements(), scene_->DimUnselected(), scene_->EmphasizeSelection()}) {
    EXPECT_TRUE(flag);
  }
  ASSERT_NE(nullptr, scene_->DefaultItem());
  EXPECT_EQ(scene_, scene_->DefaultItem()->Scene());
  EXPECT_EQ(nullptr, scene_->DefaultItem()->Item());
  EXPECT_FALSE(scene_->StartScale().AtEnd());
  EXPECT_TRUE(scene_->EndScale().AtEnd());
  EXPECT_EQ(nullptr, scene_->HitTest(Xy(0, 0)).value_or(SceneHit{}).Element) << "never laid out: nothing is hit";
  EXPECT_FALSE(scene_->HitTest(Xy(0, 0)).has_value());
  // The length is needed by the drawing queries; only LengthOrZero reads an unset one.
  EXPECT_THROW((void)scene_->LengthValue(), std::logic_error);
  EXPECT_EQ(0.0, scene_->LengthOrZero());
}

TEST(SymbolSceneWithoutTheme, CannotBeMade) {
  EXPECT_THROW((void)SymbolScene::Create(), services::NullReferenceError);
}

// Rows, margins and band over three frames, each from (10, 20): a margin override; a 600-wide
// frame on a phone held upright, whose margin is the theme's frame margin 66 + (600 - 400) x 0.22
// = 110; the same held sideways, 15 more.
TEST_F(SymbolSceneTest, TheRowsBandAndMarginsFollowTheFrame) {
  struct Case {
    const char* source;
    double width, height;
    std::optional<double> marginOverride;
    bool landscape;
    double margin;
  } const cases[] = {
      {"override 44, 400 x 300", 400, 300, 44.0, false, 44.0},
      {"phone upright, 600 x 400", 600, 400, std::nullopt, false, 110.0},
      {"phone sideways, 600 x 400", 600, 400, std::nullopt, true, 125.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    scenetest::ThemeScope::Publish(std::make_shared<AppTheme>(std::make_shared<testsupport::FakeDisplayEnvironment>(
        false, framework::DisplayEnvironment::kPhone,
        c.landscape ? framework::DisplaySize{800, 400} : framework::DisplaySize{400, 800})));
    auto scene = SymbolScene::Create();
    scene->SetMarginOverride(c.marginOverride);
    scene->PlaceMember(Xy(10, 20), Xy(10 + c.width, 20 + c.height), std::nullopt);
    const double cy = 20 + c.height / 2;
    const double m = c.margin;
    EXPECT_NEAR(m, scene->Margin(scene->Bounds()), 1e-12);
    EXPECT_NEAR(c.width - 2 * m, scene->ContentWidth(), 1e-12);
    // The band: 15 high, centred on the frame's centre line, across the content box.
    EXPECT_NEAR(10 + m, scene->MemberStart().X(), 1e-12);
    EXPECT_EQ(cy - 7.5, scene->MemberStart().Y());
    EXPECT_NEAR(10 + c.width - m, scene->MemberEnd().X(), 1e-12);
    EXPECT_EQ(cy + 7.5, scene->MemberEnd().Y());
    EXPECT_EQ(cy, scene->MemberCentreY());
    EXPECT_EQ(cy, scene->BoundsCentreY());
    EXPECT_EQ(cy - 154, scene->HandleRowY());
    EXPECT_EQ(cy - 99, scene->UpperLabelY());
    EXPECT_EQ(cy + 66, scene->LowerLabelY());
    EXPECT_EQ(cy + 121, scene->ItemRowY());
    EXPECT_EQ(cy + 132, scene->SpanDimensionY());
    scene->SetLabelsBelowMember(false);
    EXPECT_EQ(cy + 11, scene->SpanDimensionY());
    EXPECT_EQ(std::make_pair(cy - 7.5 - 66, cy + 7.5 + 66), scene->EndLineSpan());
    EXPECT_EQ(3U, scene->UpperLabels().Lanes().size());
    EXPECT_EQ(22.0, scene->UpperLabels().LaneHeight());
    EXPECT_EQ(3U, scene->LowerLabels().Lanes().size());
    EXPECT_EQ(22.0, scene->LowerLabels().LaneHeight());
    // Without content margins the content box is the frame.
    scene->SetUseContentMargins(false);
    EXPECT_EQ(c.width, scene->ContentWidth());
  }
}

TEST_F(SymbolSceneTest, TheMemberPointsAreTheBandCornersAndTheAxisEnds) {
  PlaceSixMetreMember();
  EXPECT_EQ(Xy(44, 142.5), scene_->MemberStart());
  EXPECT_EQ(Xy(356, 157.5), scene_->MemberEnd());
  EXPECT_EQ(Xy(44, 150), scene_->AxisStart());
  EXPECT_EQ(Xy(356, 150), scene_->AxisEnd());
  EXPECT_EQ(Xy(22, 150), scene_->ExtendedStart());
  EXPECT_EQ(Xy(378, 150), scene_->ExtendedEnd());
  EXPECT_EQ(std::make_pair(312.0, 44.0), scene_->MemberSpan());
  EXPECT_EQ(Xy(400, 300), scene_->BoundsSize());
  // The content box keeps the frame's full height.
  EXPECT_EQ(geometry::Box2D::Init(44, 0, 312, 300), scene_->ContentBounds());
}

// A 6 m member drawn 312 long from x 44: 52 points a metre.
TEST_F(SymbolSceneTest, DrawingXAndPositionAreEachOthersInverse) {
  PlaceSixMetreMember();
  struct Case {
    double position, x;
  } const cases[] = {{0.0, 44.0}, {1.5, 122.0}, {3.0, 200.0}, {6.0, 356.0}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.x, scene_->ToDrawingX(c.position));
    EXPECT_DOUBLE_EQ(c.position, scene_->ToPosition(c.x));
    EXPECT_DOUBLE_EQ(c.position, scene_->ToPositionOf(Xy(c.x, 999)));
    EXPECT_DOUBLE_EQ(c.position / 6.0, scene_->ToRelative(c.position));
  }
  EXPECT_DOUBLE_EQ(6.0 / 312.0, scene_->UnitsPerPoint());
}

// The curve (0, 0), (0.25, -2), (0.5, -3), (1, 1), unevenly spaced so that the first guess of the
// interval must be corrected, over the band from x 44 to 356: position t lies at x 44 + 312 t.
TEST_F(SymbolSceneTest, CurveValueAtInterpolatesBetweenTheCurvePoints) {
  scene_->Diagram().PrimaryCurve =
      SceneCurve{DoubleVector::FromSequence({0, 0.25, 0.5, 1}), DoubleVector::FromSequence({0, -2, -3, 1})};
  PlaceSixMetreMember();
  const auto at = [&](double t) { return scene_->CurveValueAt(44 + 312 * t); };
  struct Case {
    const char* source;
    double t, value;
  } const cases[] = {
      {"member start", 0.0, 0.0},   {"a node", 0.25, -2.0},          {"a node", 0.5, -3.0},
      {"member end", 1.0, 1.0},     {"halfway, first pair", 0.125, -1.0}, {"halfway, last pair", 0.75, -1.0},
      {"a quarter into the second pair", 0.3125, -2.25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_DOUBLE_EQ(c.value, at(c.t));
  }
  // Two equal positions give the first value of the pair.
  scene_->Diagram().PrimaryCurve =
      SceneCurve{DoubleVector::FromSequence({0, 0.5, 0.5, 1}), DoubleVector::FromSequence({1, 2, 3, 4})};
  PlaceSixMetreMember();
  EXPECT_EQ(2.0, at(0.5));
}

// Every symbol view asks for the curve while it is laid out, also before there is a band or a
// curve to read: then there is no offset, and no undefined conversion of a NaN position.
TEST_F(SymbolSceneTest, CurveValueAtIsZeroWhereThereIsNothingToRead) {
  EXPECT_EQ(0.0, scene_->CurveValueAt(10)) << "no curve";
  scene_->Diagram().PrimaryCurve = SceneCurve{DoubleVector::FromSequence({0, 1}), DoubleVector::FromSequence({5, 7})};
  scene_->SetMarginOverride(44.0);
  scene_->PlaceMember(Xy(0, 0), Xy(88, 100), std::nullopt);
  ASSERT_EQ(scene_->MemberStart().X(), scene_->MemberEnd().X());
  EXPECT_EQ(0.0, scene_->CurveValueAt(44)) << "a band of no length (0 / 0)";
  EXPECT_EQ(0.0, scene_->CurveValueAt(50)) << "a band of no length (x / 0)";
  PlaceSixMetreMember();
  EXPECT_EQ(0.0, scene_->CurveValueAt(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_EQ(0.0, scene_->CurveValueAt(std::numeric_limits<double>::infinity()));
  scene_->Diagram().PrimaryCurve = SceneCurve{DoubleVector::Create(0), DoubleVector::Create(0)};
  PlaceSixMetreMember();
  EXPECT_EQ(0.0, scene_->CurveValueAt(100)) << "a curve without values";
  scene_->Diagram().PrimaryCurve = SceneCurve{DoubleVector::FromSequence({0, 1}), DoubleVector::FromSequence({5})};
  PlaceSixMetreMember();
  EXPECT_THROW((void)scene_->CurveValueAt(100), std::invalid_argument);
}

TEST_F(SymbolSceneTest, MarginOverrideAndTheComputedMarginShapeTheContentBox) {
  scene_->SetMarginOverride(44.0);
  scene_->PlaceMember(Xy(0, 0), Xy(400, 300), std::nullopt);
  EXPECT_EQ(geometry::Box2D::Init(44, 0, 312, 300), scene_->MarginBox(scene_->Bounds()));
  // Below the theme's regular width the frame margin is 66; a frame narrower than two margins
  // leaves no width.
  scene_->SetMarginOverride(std::nullopt);
  scene_->PlaceMember(Xy(0, 0), Xy(100, 50), std::nullopt);
  EXPECT_EQ(66.0, scene_->Margin(scene_->Bounds()));
  EXPECT_EQ(0.0, scene_->ContentWidth());
  // The widest frames stop at 66 + 88.
  EXPECT_EQ(154.0, scene_->Margin(geometry::Box2D::Init(0, 0, 2000, 10)));
}

TEST_F(SymbolSceneTest, ItemsAreOrderedOthersFirstThenSelectablePointsThenTheRest) {
  const auto item = [](std::shared_ptr<IInputValue> element, bool selectable) {
    auto made = std::make_shared<scenetest::FixedItem>(0.0);
    made->SetItem(std::move(element));
    made->SetSelectable(selectable);
    return made;
  };
  const auto bare = item(nullptr, false);
  const auto pointA = item(scenetest::PointLoad(Metres(1), scenetest::Kilonewtons(5)), true);
  const auto node = item(scenetest::Node(Metres(0), std::nullopt), true);
  const auto fixedPoint = item(scenetest::PointLoad(Metres(2), scenetest::Kilonewtons(5)), false);
  const auto pointB = item(scenetest::PointLoad(Metres(3), scenetest::Kilonewtons(5)), true);
  const auto span = item(scenetest::Span(Metres(0), Metres(6)), false);
  const std::vector<std::shared_ptr<SceneElement>> items{bare, pointA, node, fixedPoint, pointB, span};
  const SymbolScene::ItemList expected{bare, node, span, pointA, pointB, fixedPoint};
  EXPECT_EQ(expected, SymbolScene::OrderItems(items));

  // With IncludeAllElements clear, an item takes part when it is selectable or is the member's
  // own weight.
  scene_->SetIncludeAllElements(false);
  const auto selfWeight = item(scenetest::Span(Metres(0), Metres(6), true), false);
  struct Case {
    const char* source;
    std::shared_ptr<SceneElement> item;
    bool included;
  } const cases[] = {
      {"no element, not selectable", bare, false},  {"selectable point", pointA, true},
      {"point, not selectable", fixedPoint, false}, {"span, not selectable", span, false},
      {"own weight, not selectable", selfWeight, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(c.included, scene_->IsIncluded(*c.item));
  }
  scene_->SetIncludeAllElements(true);
  EXPECT_TRUE(scene_->IsIncluded(*bare));
}

TEST_F(SymbolSceneTest, TheSelectionCountsOnlyWhenItIsOneOfTheElements) {
  const auto a = scenetest::ItemIn(geometry::Box2D::Init(0, 0, 10, 10), 0);
  const auto b = scenetest::ItemIn(geometry::Box2D::Init(0, 0, 10, 10), 0);
  scene_->SetElements({a});
  scene_->SetSelected(b);
  EXPECT_EQ(nullptr, scene_->SelectedElement());
  EXPECT_TRUE(scene_->IsNotSelected(*b));
  scene_->SetSelected(a);
  EXPECT_EQ(a, scene_->SelectedElement());
  EXPECT_FALSE(scene_->IsNotSelected(*a));
  EXPECT_TRUE(scene_->IsNotSelected(*b));
}

TEST_F(SymbolSceneTest, TheHandleOptionReachesThePrimaryHandles) {
  auto handles = std::make_shared<scenetest::FakeHandles>();
  scene_->SetPrimaryHandles(handles);
  scene_->SetShowPrimaryHandles(false);
  scene_->ApplyHandleOption();
  EXPECT_EQ(std::optional<bool>(false), handles->Shown);
}

TEST_F(SymbolSceneTest, AnItemsReferenceValueIsTheMemberLength) {
  const auto item = scenetest::ItemIn(geometry::Box2D::Init(0, 0, 10, 10), 0);
  EXPECT_THROW((void)item->ReferenceValue(), services::NullReferenceError) << "no scene";
  item->SetScene(scene_);
  EXPECT_THROW((void)item->ReferenceValue(), std::logic_error) << "no length";
  scene_->SetLength(Metres(6));
  EXPECT_EQ(Metres(6), item->ReferenceValue());
  // The editor is held weakly: the scene does not keep it alive.
  auto editor = std::make_shared<scenetest::FakeEditor>();
  scene_->SetEditor(editor);
  EXPECT_TRUE(item->CommitValue());
  EXPECT_EQ(1, editor->Refreshes);
  std::weak_ptr<scenetest::FakeEditor> watch = editor;
  editor.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(nullptr, scene_->Editor());
}

// A distributed load stands at its start; a record without an entry unit shows its position as
// it is held.
TEST_F(SymbolSceneTest, ElementsReadAndWriteTheirRecordsPositions) {
  struct Case {
    const char* source;
    std::shared_ptr<InputValueElement> element;
  } const cases[] = {
      {"point load", scenetest::PointLoad(scenetest::Millimetres(1500), scenetest::Kilonewtons(1))},
      {"node", scenetest::Node(scenetest::Millimetres(1500), std::nullopt)},
      {"distributed load", scenetest::Span(scenetest::Millimetres(1500), Metres(4))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    EXPECT_EQ(1.5, c.element->Position().BaseValue());
    EXPECT_EQ(numeric::Quantity::Of(numeric::UnitDefinitions::Millimetre().Key, 1500), c.element->PositionDisplay());
    c.element->SetPosition(Metres(2));
    c.element->SetPositionUnit(numeric::UnitDefinitions::Metre().Key);
    EXPECT_EQ(Metres(2), c.element->Position());
    EXPECT_EQ(Metres(2), c.element->PositionDisplay());
  }
  EXPECT_EQ(2.0, cases[2].element->AsRangeInputValue()->StartPosition.BaseValue());
  EXPECT_EQ(4.0, cases[2].element->AsRangeInputValue()->EndPosition.BaseValue());
  engine::records::InputValue bare;
  bare.Position = scenetest::Millimetres(700);
  EXPECT_EQ(scenetest::Millimetres(700), InputValueElement(bare).PositionDisplay());
}

// A plain item is hit over its view's touch box and is as far from a point as the box's centre
// line: 30 is 8 from the centre 22 of the box 0..44.
TEST_F(SymbolSceneTest, APlainItemIsHitInItsViewsBoxAndMeasuredToItsCentreLine) {
  const auto item = SceneElement::CreateDefault(scene_);
  EXPECT_EQ(std::numeric_limits<double>::infinity(), item->DistanceTo(Xy(30, 0)));
  EXPECT_EQ(std::vector<geometry::Box2D>{}, item->HitRegions());
  item->ConfigureView(std::make_shared<scenetest::FakeView>(geometry::Box2D::Init(0, 0, 44, 44)));
  EXPECT_EQ(8.0, item->DistanceTo(Xy(30, 100)));
  EXPECT_EQ(std::vector{geometry::Box2D::Init(0, 0, 44, 44)}, item->HitRegions());
  item->SetSelectable(false);
  EXPECT_EQ(std::vector<geometry::Box2D>{}, item->HitRegions());
}

}  // namespace
}  // namespace ui::symbols
