// The symbol views: touch boxes, the closed forms of every symbol's geometry, the pens of the
// display states and the stroke tags, and a sheet of every symbol in every state.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "geometry/drawing/ColorShades.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "tests/ui/symbols/scene/SceneFakes.h"
#include "tests/ui/symbols/scene/SceneTestSupport.h"
#include "ui/symbols/scene/DistributedLoadView.h"
#include "ui/symbols/scene/SceneElement.h"
#include "ui/symbols/scene/SymbolScene.h"
#include "ui/symbols/scene/SymbolViews.h"

namespace {

using geometry::Box2D;
using geometry::Pen;
using geometry::Vector2D;
using numeric::DoubleVector;
using ui::symbols::AppTheme;
using ui::symbols::ArrowSpec;
using ui::symbols::DefaultLoadView;
using ui::symbols::DistributedLoadView;
using ui::symbols::FixedSupportView;
using ui::symbols::ForceSymbolView;
using ui::symbols::MomentSymbolView;
using ui::symbols::SceneElement;
using ui::symbols::SymbolView;
using ui::symbols::SymbolViewState;

// Drives the symbol views without a screen and checks three things: closed-form geometry,
// display-state pens, and the drawn result. The probe notes the raw drawing calls and passes them
// on to the recorder, so one object serves for counting lines and for looking at recorded
// elements. A view with a fixed box isolates what the base class does from the shape of a real
// symbol. Geometry tests use views that belong to no scene, while selection and tag tests first
// attach them to an item in a small scene. The last test draws the whole set and compares it with
// a stored sheet.
constexpr double kViewTol = 1e-9;

// Records the lines, figures, strokes and scalings the views draw, then draws them.
class ViewProbe : public geometry::DrawingRecorder {
 public:
  ViewProbe() : DrawingRecorder(400, 400) {}
  // End points are kept as the view passed them, before any transform in force, so expected values
  // must be in the view's own coordinates. The factors given to Scale are kept apart in scalings.
  std::vector<std::pair<Vector2D, Vector2D>> lines;
  int figures = 0;
  int ellipses = 0;
  int strokes = 0;
  std::vector<std::pair<double, double>> scalings;
  // Borrowed pointers: the probe does not keep the pens alive, so follow one only while its owner
  // still exists.
  std::vector<const Pen*> pens;

  // Each override notes its arguments first and then calls the base, because tests also ask the
  // recorder itself through IsEmpty and Elements. Without the forward call those would see nothing
  // of what was drawn.
  void DrawLine(const Pen* pen, double x1, double y1, double x2, double y2) override {
    lines.push_back({{x1, y1}, {x2, y2}});
    DrawingRecorder::DrawLine(pen, x1, y1, x2, y2);
  }
  void DrawFigure(const Pen* pen, std::span<const Vector2D> points) override {
    ++figures;
    DrawingRecorder::DrawFigure(pen, points);
  }
  void DrawEllipse(const Pen* pen, double x, double y, double w, double h) override {
    ++ellipses;
    DrawingRecorder::DrawEllipse(pen, x, y, w, h);
  }
  // Counts finished strokes apart from lines. Eight lines with one stroke show that the lines were
  // gathered into a single figure.
  void StrokePending(const Pen* pen) override {
    ++strokes;
    pens.push_back(pen);
    DrawingRecorder::StrokePending(pen);
  }
  void Scale(double sx, double sy) override {
    scalings.emplace_back(sx, sy);
    DrawingRecorder::Scale(sx, sy);
  }
};

// A view whose symbol box is set by the test.
class BoxedView final : public SymbolView {
 public:
  explicit BoxedView(Box2D box) : box_(std::move(box)) {}
  // The box comes back as given, whatever Arrow().Scale is, so any growth seen in TouchBounds is
  // the work of the base class.
  [[nodiscard]] Box2D Bounds() const override { return box_; }
  // Draws exactly one line per call, so a probe's line count tells how many times the symbol was
  // drawn: one for the symbol alone, two when a halo goes under it.
  void DrawSymbol(geometry::IDrawingTarget& target, const geometry::Pen& pen) const override {
    target.DrawLine(&pen, 0, 0, 10, 0);
  }

 private:
  Box2D box_;
};

// Start and End are set to the same point, as for a symbol that stands at one place. The view has
// no item or scene until ViewScene::Add attaches it.
template <class View>
std::shared_ptr<View> ViewAt(double x, double y) {
  auto view = std::make_shared<View>();
  view->Arrow().Start = DoubleVector::CreateXY(x, y);
  view->Arrow().End = DoubleVector::CreateXY(x, y);
  return view;
}

// Both checks are non-fatal, so a wrong x does not hide a wrong y.
void ExpectPoint(double x, double y, const DoubleVector& p) {
  EXPECT_NEAR(x, p.X(), kViewTol);
  EXPECT_NEAR(y, p.Y(), kViewTol);
}

TEST(SymbolViewTouch, GrowsToAFingerAndAMarginOnEverySide) {
  struct Case {
    const char* name;
    Box2D bounds;
    double scale;
    Box2D expected;
  };
  // m = scale x round(44 / 3) = 15 x scale; each side grows by (44 - size) / 2 when that is more.
  const Case cases[] = {
      {"small: 17 each side across, 15 above and below", Box2D::Init(0, 0, 10, 60), 1.0,
       Box2D::Init(-17, -15, 44, 90)},
      {"large: the margin only", Box2D::Init(0, 0, 100, 50), 1.0, Box2D::Init(-15, -15, 130, 80)},
      {"zero size: a finger square", Box2D::Init(5, 5, 0, 0), 1.0, Box2D::Init(-17, -17, 44, 44)},
      {"scaled margin wins over the finger", Box2D::Init(0, 0, 40, 40), 2.0, Box2D::Init(-30, -30, 100, 100)},
  };
  // Worked through for the 10 x 60 box: across, (44 - 10) / 2 = 17 beats the margin of 15, giving
  // 10 + 34 = 44. Down, 44 - 60 is negative, so the margin stays and the height is 60 + 30 = 90.
  // At scale 2 the margin is 30, far more than (44 - 40) / 2 = 2.
  for (const Case& c : cases) {
    BoxedView view(c.bounds);
    view.Arrow().Scale = c.scale;
    EXPECT_EQ(c.expected, view.TouchBounds()) << c.name;
  }
}

TEST(SymbolViewGeometry, ForceArrowClosedForms) {
  // s = 44, e = 7.5, k = 1, v = 1, a = pi/2, f = 1, S = (100, 100).
  auto view = ViewAt<ForceSymbolView>(100, 100);
  // The sign of the value picks the sense of the arrow; the negative case below mirrors the same
  // numbers about y = 100.
  view->Arrow().StartValue = 1.0;
  view->Arrow().Shape->LengthFactor = 1.0;
  // The full length is s + e = 51.5 and is centred on the point: 100 - 25.75 = 74.25 at the foot
  // and 100 + 25.75 = 125.75 at the tail. The label lies 7 beyond the tail, at 74.25 + 58.5 =
  // 132.75.
  ExpectPoint(100, 74.25, view->StartPoint());
  EXPECT_DOUBLE_EQ(125.75, view->OutlineTailY());
  ExpectPoint(100, 132.75, view->LabelAnchor());
  const Box2D box = view->Bounds();
  ExpectPoint(100, 74.25, box.Start());
  ExpectPoint(100, 125.75, box.End());

  // The other sense: the tail and the label above the foot.
  view->Arrow().StartValue = -1.0;
  ExpectPoint(100, 125.75, view->StartPoint());
  ExpectPoint(100, 125.75 - 58.5, view->LabelAnchor());
  ExpectPoint(100, 74.25, view->Bounds().Start());

  // Hidden labels: the foot is the point itself while the drawn arrow keeps its length.
  view->SetHidden(true);
  ExpectPoint(100, 100, view->StartPoint());
  EXPECT_DOUBLE_EQ(51.5, view->FullLength());
}

TEST(SymbolViewGeometry, SupportAndMomentSizes) {
  auto triangle = ViewAt<ui::symbols::TriangleSupportSymbolView>(0, 0);
  // The expected sizes are fractions of the symbol size 44: 0.75 gives the radius 33 and 0.12
  // gives the ring's 5.28.
  EXPECT_DOUBLE_EQ(33.0, triangle->TriangleRadius());
  EXPECT_NEAR(5.28, triangle->RingRadius(), 1e-12);
  const Box2D tbox = triangle->Bounds();
  // The box is that of an equilateral triangle about its centre. The half width is 33 x sqrt(3) /
  // 2, the apex is 33 above the point and the base 33 / 2 = 16.5 below it.
  EXPECT_NEAR(2 * 0.649519052838329 * 44, tbox.Width(), 1e-9);
  EXPECT_NEAR(-33.0, tbox.Start().Y(), 1e-12);
  EXPECT_NEAR(16.5, tbox.End().Y(), 1e-12);

  auto twoLine = ViewAt<ui::symbols::TwoLineSupportSymbolView>(0, 0);
  // Half of s + e: (44 + 7.5) / 2 = 25.75. The thickness is 0.2 x 44 = 8.8.
  EXPECT_DOUBLE_EQ(25.75, twoLine->HalfWidth());
  EXPECT_NEAR(8.8, twoLine->Thickness(), 1e-12);
  EXPECT_EQ(Box2D::FromCorners(-25.75, -8.8, 25.75, 8.8).Normalized().Width(), twoLine->Bounds().Width());

  // The outer ring (26.4) reaches past the 44-square box.
  auto rings = ViewAt<ui::symbols::RingsSymbolView>(0, 0);
  EXPECT_EQ(Box2D::Init(-22, -22, 44, 44), rings->Bounds());

  auto moment = ViewAt<MomentSymbolView>(0, 0);
  EXPECT_NEAR(30.8, moment->Radius(), 1e-12);
  // A moment of size 0 draws nothing and does not fail.
  moment->SetSymbolSize(0.0);
  ViewProbe probe;
  const Pen pen(geometry::ColorRgba{255, 0, 0, 0}, 1.0);
  moment->DrawSymbol(probe, pen);
  EXPECT_TRUE(probe.IsEmpty());
}

TEST(SymbolViewGeometry, FixedSupportWallAndHatching) {
  // s = 44, e = 7.5, k = 1: h = 38.625, m = h / 7.
  const double h = 38.625;
  const double m = 5.517857142857143;
  const Pen pen(geometry::ColorRgba{255, 0, 0, 0}, 1.0);
  auto view = ViewAt<FixedSupportView>(100, 100);
  EXPECT_DOUBLE_EQ(h, view->HalfHeight());
  const DoubleVector p = view->Position();

  view->SetAtStart(true);
  view->SetAtEnd(true);  // a member of no length: the start variant
  ViewProbe start;
  view->DrawSymbol(start, pen);
  // One wall line and seven hatching strokes. The check is fatal because the lines below index up
  // to 7.
  ASSERT_EQ(8U, start.lines.size());
  EXPECT_DOUBLE_EQ(77.25, start.lines[0].second.Y - start.lines[0].first.Y);
  // The seventh stroke's base point: 2 h q + m below the wall's top, q = (float)(6/7).
  const double q = 0.8571428656578064;
  EXPECT_NEAR(p.Y() - h + 2 * h * q + m + m / 2, start.lines[7].first.Y, 1e-9);
  // At the start the hatching runs 1.5 m to the left of the support; the end variant below runs
  // the same distance to the right.
  EXPECT_NEAR(p.X() - 1.5 * m, start.lines[7].second.X, 1e-9);
  EXPECT_EQ(1, start.strokes);
  EXPECT_EQ(1U, start.Elements().size()) << "wall and hatching are one stroked figure";

  view->SetAtStart(false);
  ViewProbe end;
  view->DrawSymbol(end, pen);
  EXPECT_NEAR(p.X() + 1.5 * m, end.lines[7].second.X, 1e-9);

  view->SetAtEnd(false);
  ViewProbe between;
  view->DrawSymbol(between, pen);
  // Two walls, 2 m apart, come first and the seven strokes after them, so index 2 is the first
  // stroke. It runs 2 m across and 2 m along, hence the length 2 m x sqrt(2).
  ASSERT_EQ(9U, between.lines.size());
  EXPECT_NEAR(2 * m, between.lines[1].first.X - between.lines[0].first.X, 1e-12);
  const auto& stroke = between.lines[2];
  EXPECT_NEAR(2 * m * std::sqrt(2.0), std::hypot(stroke.second.X - stroke.first.X, stroke.second.Y - stroke.first.Y),
              1e-9);
}

TEST(SymbolViewGeometry, DistributedLoadArrowRow) {
  const Pen pen(geometry::ColorRgba{255, 0, 0, 0}, 2.0);
  struct Case {
    const char* name;
    double x0, x1;
    std::size_t arrows;
  };
  // N = floor(|x1 - x0| / 16) + 1 gaps, N + 1 arrows; an empty span keeps its two end arrows.
  const Case cases[] = {{"span 100: N = 7", 100, 200, 8}, {"span 16: N = 2", 100, 116, 3},
                        {"empty span: two coinciding arrows", 150, 150, 2}};
  // Span 100 gives floor(6.25) + 1 = 7 gaps and 8 arrows; span 16 falls exactly on a step and
  // gives 1 + 1 = 2 gaps and 3 arrows. An empty span still gets 0 + 1 = 1 gap, so there is no
  // division by a gap count of zero to care for.
  for (const Case& c : cases) {
    auto view = std::make_shared<DistributedLoadView>();
    view->Arrow().Start = DoubleVector::CreateXY(c.x0, 100);
    view->Arrow().End = DoubleVector::CreateXY(c.x1, 100);
    view->Arrow().StartValue = view->Arrow().EndValue = 1.0;
    // Equal weights at both ends give full arrows along the whole row; with no weights they would
    // be half arrows.
    view->Arrow().StartWeight = view->Arrow().EndWeight = 2.0;
    ViewProbe probe;
    view->DrawSymbol(probe, pen);
    // One line per arrow, so the line count is the arrow count. It is fatal because front() and
    // back() need a non-empty list.
    ASSERT_EQ(c.arrows, probe.lines.size()) << c.name;
    EXPECT_EQ(1, probe.strokes) << c.name;
    // Full arrows L = 0.75 s + e = 40.5 long, the tip set back by half the 0.75-scaled pen width.
    EXPECT_NEAR(40.5 - 0.75, probe.lines.front().second.Y - probe.lines.front().first.Y, 1e-9) << c.name;
    EXPECT_NEAR(c.x1 - c.x0, probe.lines.back().first.X - probe.lines.front().first.X, 1e-9) << c.name;
  }
}

TEST(SymbolViewGeometry, DistributedLoadValuesAndDirections) {
  auto view = std::make_shared<DistributedLoadView>();
  EXPECT_EQ((std::array<double, 3>{0.5, 0.5, 1.0}), view->LoadValues()) << "no weights: half arrows";
  view->Arrow().StartValue = 1.0;
  view->Arrow().EndValue = -1.0;
  view->Arrow().StartWeight = 4.0;
  view->Arrow().EndWeight = 2.0;
  // The sign comes from the value and the size from the weight: 1 with weight 4 gives 4, -1 with
  // weight 2 gives -2. The third number is the larger weight, against which the two ends are
  // measured.
  EXPECT_EQ((std::array<double, 3>{4.0, -2.0, 4.0}), view->LoadValues());
  // Set to full length so that the zero below can come only from the change of direction.
  view->Arrow().Shape->LengthFactor = 1.0;
  EXPECT_EQ(0.0, view->ArrowLength()) << "a load that changes direction keeps its points";
  DefaultLoadView own;
  own.Arrow().StartWeight = 9.0;
  // A start weight of 9 changes nothing here: this view reports fixed half arrows of negative
  // sense.
  EXPECT_EQ((std::array<double, 3>{-0.5, -0.5, 1.0}), own.LoadValues());
  // The sign of the span is dropped: floor(120 / 16) + 1 = 7 + 1 = 8.
  EXPECT_EQ(8, DistributedLoadView::GapCount(-120.0));
}

// A scene with one point-load item drawn by the given view, laid out over a 6 m member.
struct ViewScene {
  std::shared_ptr<ui::symbols::SymbolScene> scene = ui::symbols::SymbolScene::Create();
  // Shares ownership of the elements, so they live as long as this struct, and its size supplies
  // the next key.
  std::vector<std::shared_ptr<SceneElement>> items;

  std::shared_ptr<SceneElement> Add(const std::shared_ptr<SymbolView>& view, double metres) {
    auto item = SceneElement::CreateDefault(scene);
    auto element = scenetest::PointLoad(scenetest::Metres(metres), scenetest::Kilonewtons(5));
    // A fixed key, so that the stroke tags are the same on every run.
    element->AsInputValue()->Id = "load-" + std::to_string(items.size());
    item->SetItem(element);
    item->ConfigureView(view);
    view->Attach(item, scene);
    items.push_back(item);
    // The scene is handed the whole list again on each call, so items must already hold the new
    // one.
    scene->SetElements(items);
    scene->SetLength(scenetest::Metres(6));
    return item;
  }
};

TEST(SymbolViewState, LayoutFollowsTheSelection) {
  const scenetest::ThemeScope theme(false);
  ViewScene s;
  auto first = std::make_shared<BoxedView>(Box2D::Init(0, 0, 10, 10));
  auto second = std::make_shared<BoxedView>(Box2D::Init(0, 0, 10, 10));
  auto a = s.Add(first, 0.0);
  auto b = s.Add(second, 6.0);
  // Layout is called again after each change to the scene, before State or the end flags are read.
  // An item at 0 m of the 6 m member is at its start, one at 6 m at its end.
  first->Layout();
  EXPECT_EQ(SymbolViewState::Normal, first->State()) << "no selection, though the scene dims";
  EXPECT_TRUE(first->AtStart());
  EXPECT_FALSE(first->AtEnd());
  second->Layout();
  EXPECT_TRUE(second->AtEnd());

  s.scene->SetSelected(b);
  first->Layout();
  second->Layout();
  EXPECT_EQ(SymbolViewState::Dimmed, first->State());
  EXPECT_EQ(SymbolViewState::Edited, second->State());
  EXPECT_TRUE(second->IsSelected());
  EXPECT_TRUE(second->IsEditedInScene());
  s.scene->SetDimUnselected(false);
  first->Layout();
  EXPECT_EQ(SymbolViewState::Normal, first->State());
}

TEST(SymbolViewRender, PensOfTheDisplayStates) {
  const scenetest::ThemeScope theme(false);
  const auto app = AppTheme::Current();
  BoxedView view(Box2D::Init(0, 0, 10, 10));
  const auto own = std::make_shared<Pen>(geometry::ColorRgba{200, 10, 20, 30}, 2.0);
  view.SetPen(own);
  // The settings below pile up and are never taken back, so each step also shows precedence:
  // hidden wins over the dimmed state still set, and not emphasised wins over hidden.
  EXPECT_EQ(own->Color(), view.DrawPen()->Color());

  view.SetState(SymbolViewState::Dimmed);
  EXPECT_EQ(own->Color().MultiplyAlpha(0.5), view.DrawPen()->Color());
  // The pen is shared with the caller, so dimming has to yield another pen rather than change this
  // one.
  EXPECT_EQ((geometry::ColorRgba{200, 10, 20, 30}), own->Color()) << "the view's pen keeps its colour";

  view.SetHidden(true);
  EXPECT_EQ(app->WarningColor().MultiplyAlpha(0.8), view.DrawPen()->Color());
  EXPECT_NEAR(2.0 * 1.4, view.DrawPen()->Width(), 1e-6);

  view.SetEmphasised(false);  // pale, whatever the state
  EXPECT_EQ(geometry::ColorShades::Shade(app->AccentRamp(), 0.7), view.DrawPen()->Color());
  view.Arrow().Scale = 2.0;
  // The hidden widening of 1.4 still applies to the pale pen: 2 x 1.4 = 2.8, then doubled by the
  // scale to 5.6.
  EXPECT_NEAR(2.0 * 1.4 * 2.0, view.DrawPen()->Width(), 1e-5) << "scaled with the symbol";
}

TEST(SymbolViewRender, PressScaleAndHalo) {
  const scenetest::ThemeScope theme(false);
  BoxedView view(Box2D::Init(100, 100, 10, 60));
  view.SetIsHighlighted(true);
  view.Arrow().Shape->PressAmount = 0.0;
  ViewProbe still;
  view.RenderTo(still);
  // Being highlighted is not enough for a halo; the press amount must differ from zero as well.
  // Scale is still called once, with a factor of 1.
  EXPECT_EQ(1U, still.lines.size()) << "no halo while not pressed";
  ASSERT_EQ(1U, still.scalings.size());
  EXPECT_EQ(1.0, still.scalings[0].second);

  view.Arrow().Shape->PressAmount = -0.6;
  view.Arrow().Shape->PressDirection = -1.0;
  ViewProbe pressed;
  view.RenderTo(pressed);
  EXPECT_EQ(2U, pressed.lines.size()) << "halo, then the symbol";
  ASSERT_EQ(1U, pressed.scalings.size());
  // 1 + 0.6 / 2 = 1.3, although amount and direction are both negative. A single Scale call covers
  // the halo and the symbol, so they grow together.
  EXPECT_DOUBLE_EQ(1.3, pressed.scalings[0].second);

  view.SetEmphasised(false);
  ViewProbe pale;
  view.RenderTo(pale);
  EXPECT_EQ(1U, pale.lines.size()) << "a pale symbol has no halo";
}

TEST(SymbolViewRender, StrokeTagKeepsTheKeyTextOut) {
  const scenetest::ThemeScope theme(false);
  ViewScene s;
  auto view = ViewAt<ForceSymbolView>(100, 100);
  EXPECT_EQ("symbol-item", view->StrokeTag()) << "no item";
  auto item = s.Add(view, 1.0);
  // Replaces the key given by Add with one full of characters that have a meaning in markup. The
  // tag ends up in the SVG text, so none of them may reach it.
  item->Item()->AsInputValue()->Id = "load <1> & \"2\"";
  const std::string tag = view->StrokeTag();
  EXPECT_EQ(0U, tag.find("symbol-item-"));
  EXPECT_EQ(std::string::npos, tag.find_first_of("<&\" "));
  EXPECT_EQ(tag, view->StrokeTag()) << "stable";

  geometry::DrawingRecorder sheet(300, 300);
  view->Arrow().StartValue = 1.0;
  view->RenderTo(sheet);
  const std::string svg = sheet.CreateRoot();
  EXPECT_NE(std::string::npos, svg.find(tag));
  EXPECT_EQ(std::string::npos, svg.find("load <1>"));
  EXPECT_EQ(std::string::npos, svg.find("&\""));

  // The thinner pen of a distributed load keeps the tag.
  auto load = std::make_shared<DistributedLoadView>();
  s.Add(load, 2.0);
  load->Arrow().End = DoubleVector::CreateXY(50, 0);
  geometry::DrawingRecorder loadSheet(300, 300);
  load->RenderTo(loadSheet);
  EXPECT_NE(std::string::npos, loadSheet.CreateRoot().find(load->StrokeTag()));
}

// One row per symbol kind, one column per display state, under the light style at the left and
// the dark style at the right.
TEST(SymbolViewSheet, EverySymbolInEveryStateMatchesItsGolden) {
  constexpr double kCell = 100.0;
  constexpr double kCaption = 130.0;
  constexpr double kColumn = kCaption + 4 * kCell;
  // The index of an entry is also the case number in make and the row number tested further down,
  // so inserting a kind means renumbering both. Rows 2 and 3, and rows 4 and 5, share a class and
  // differ only in how the loop sets them up.
  const char* kinds[] = {"0 force",          "1 moment",       "2 distributed", "2 equal ends", "3 fixed",
                         "3 fixed at start", "4 triangle",     "5 ringed",      "6 rings",      "9 two lines",
                         "default load"};
  const char* states[] = {"normal", "edited", "dimmed", "pressed"};
  constexpr int kRows = static_cast<int>(std::size(kinds));
  const double height = 40.0 + kRows * kCell;
  // Two columns of 130 + 4 x 100 = 530 make 1060 across; eleven rows under a 40 high heading make
  // 1140 down.
  geometry::DrawingRecorder sheet(2 * kColumn, height);
  const auto make = [](int kind) -> std::shared_ptr<SymbolView> {
    switch (kind) {
      case 0: return std::make_shared<ForceSymbolView>();
      case 1: return std::make_shared<MomentSymbolView>();
      case 2:
      case 3: return std::make_shared<DistributedLoadView>();
      case 4:
      case 5: return std::make_shared<FixedSupportView>();
      case 6: return std::make_shared<ui::symbols::TriangleSupportSymbolView>();
      case 7: return std::make_shared<ui::symbols::RingedTriangleSupportSymbolView>();
      case 8: return std::make_shared<ui::symbols::RingsSymbolView>();
      case 9: return std::make_shared<ui::symbols::TwoLineSupportSymbolView>();
      default: return std::make_shared<DefaultLoadView>();
    }
  };
  scenetest::DrawLightAndDark(sheet, kColumn, [&](const char* title) {
    // Read inside the callback, which runs for each half, so that colours, styles and pens follow
    // the theme in force for that half.
    const auto app = AppTheme::Current();
    const ui::symbols::DrawingStyleSet set = ui::symbols::DrawingStyleSet::CreateStandard();
    const geometry::SolidBrush page(app->DefaultStyle().Background);
    sheet.FillRectangle(&page, 0.0, 0.0, kColumn, height);
    const geometry::SolidBrush ink(*set.HeadingStyle.TextColor);
    sheet.DrawText(title, *set.HeadingStyle.Font, &ink, 10.0, 24.0);
    // A fresh scene for each half starts the keys at load-0 again, which keeps the tags the same
    // from run to run.
    ViewScene s;
    s.scene->SetStyle(set);
    for (int row = 0; row < kRows; ++row) {
      const double cy = 40.0 + row * kCell + kCell / 2;
      sheet.DrawText(kinds[row], *set.TextStyle.Font, &ink, 10.0, cy);
      for (int state = 0; state < 4; ++state) {
        const double cx = kCaption + state * kCell + kCell / 2;
        if (row == 0) sheet.DrawText(states[state], *set.TextStyle.Font, &ink, cx - 25.0, 36.0);
        auto view = make(row);
        s.Add(view, 3.0);
        ArrowSpec& arrow = view->Arrow();
        // Rows 2 and 10 need a span. For row 2 the 60 across gives floor(3.75) + 1 = 4 gaps and 5
        // arrows; row 3 keeps its ends on one point and shows the empty span.
        arrow.Start = DoubleVector::CreateXY(row == 2 || row == 10 ? cx - 30 : cx, cy);
        arrow.End = DoubleVector::CreateXY(row == 2 || row == 10 ? cx + 30 : cx, cy);
        arrow.StartValue = arrow.EndValue = 1.0;
        arrow.StartWeight = 1.0;
        // Weights 1 and 2 make row 2 rise from half to full height.
        arrow.EndWeight = row == 2 ? 2.0 : 1.0;
        arrow.Shape->LengthFactor = 1.0;
        view->SetSymbolSize(row == 1 || row >= 6 ? 30.0 : 44.0);
        view->SetAtStart(row == 5);
        view->SetPen(set.CreateLinePen());
        if (state == 1) view->SetState(SymbolViewState::Edited);
        if (state == 2) view->SetState(SymbolViewState::Dimmed);
        if (state == 3) {
          view->SetIsHighlighted(true);
          // By the rule checked in the press test, 0.4 enlarges the symbol by 1 + 0.4 / 2 = 1.2.
          // The highlight has to be set too, or no halo is drawn.
          arrow.Shape->PressAmount = 0.4;
        }
        view->RenderTo(sheet);
      }
    }
  });
  scenetest::ExpectSheetMatchesGolden(sheet, "symbol-views.svg");
}

}  // namespace
