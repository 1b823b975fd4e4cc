// The quarter-turned result figure of the stress pages, on a stress page of the harness: the one
// transform its drawing and its touches share, what a touch hits, the marker dragged through the
// turn, the span its presenter sets, and the handlers a detached figure leaves behind.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "geometry/drawing/DrawingRecorder.h"
#include "numeric/TransformMatrix.h"
#include "tests/ui/calculation/sections/PageSectionFixture.h"
#include "ui/calculation/base/DiagramSectionBase.h"
#include "ui/calculation/base/MarkerDragSource.h"
#include "ui/calculation/sections/RotatedFigureSection.h"
#include "ui/calculation/sections/StressPages.h"
#include "ui/results/figures/ResultSectionPresenter.h"
#include "ui/sketch/diagrams/DiagramMarkerStrip.h"
#include "ui/sketch/diagrams/DiagramSection.h"
#include "ui/sketch/diagrams/DrawingTouchController.h"

namespace pagesections {
namespace {

using namespace ui::calculation;
using numeric::DoubleVector;

// Keeps the target's transform at the first text the content draws.
class TurnRecorder : public geometry::DrawingRecorder {
 public:
  TurnRecorder(double width, double height) : DrawingRecorder(width, height) {}
  void DrawText(std::string_view text, const geometry::FontSpec& font, const geometry::Brush* brush, double x,
                double y) override {
    if (!atFirstText) atFirstText = Transform();
    DrawingRecorder::DrawText(text, font, brush, x, y);
  }
  std::optional<numeric::TransformMatrix> atFirstText;
};

class RotatedFigure : public PageSectionFixture {
 protected:
  void Open(double width = 375) {
    UseWindow(width, 1400, false);
    page_ptr = std::make_shared<StressPageA>();
    OpenPage(page_ptr);
    ShowFixture(*page_ptr);
    Settle();
    figure = page_ptr->Figure();
    ASSERT_NE(figure, nullptr);
  }
  [[nodiscard]] DoubleVector ToElement(double x, double y) const {
    return DoubleVector::CreateXY(x, y).Transform(QuarterTurn::For(figure->Frame().Width()).ToElement).To2D();
  }
  std::shared_ptr<StressPageA> page_ptr;
  std::shared_ptr<RotatedFigureSection> figure;
};

// A section W = 375 wide and H = 360 high: its corners in content coordinates, (cx, cy) =
// (ey, W − ex); the drawing's transform takes every one of them back.
TEST_F(RotatedFigure, DrawingAndTouchesShareOneQuarterTurn) {
  Open();
  const double w = figure->Frame().Width();
  const double h = figure->Frame().Height();
  ASSERT_DOUBLE_EQ(w, 375.0);
  ASSERT_DOUBLE_EQ(h, RotatedFigureSection::kHeight);
  EXPECT_EQ(figure->ContentBox(), geometry::Box2D::Init(0, 0, h, w));

  TurnRecorder recorder(w, h);
  figure->Draw(recorder);
  ASSERT_TRUE(recorder.atFirstText.has_value());
  struct Corner {
    double ex, ey, cx, cy;
  };
  const Corner corners[] = {{w, 0, 0, 0}, {0, 0, 0, w}, {0, h, h, w}, {w, h, h, 0}};
  for (const Corner& c : corners) {
    const DoubleVector content = figure->ToContentPoint(DoubleVector::CreateXY(c.ex, c.ey));
    EXPECT_NEAR(content.X(), c.cx, 1e-9) << c.ex << ", " << c.ey;
    EXPECT_NEAR(content.Y(), c.cy, 1e-9) << c.ex << ", " << c.ey;
    const DoubleVector drawn = DoubleVector::CreateXY(c.cx, c.cy).Transform(*recorder.atFirstText).To2D();
    EXPECT_NEAR(drawn.X(), c.ex, 1e-9);
    EXPECT_NEAR(drawn.Y(), c.ey, 1e-9);
  }
  // The drawing leaves the target as it found it.
  const DoubleVector after = DoubleVector::CreateXY(10, 20).Transform(recorder.Transform()).To2D();
  EXPECT_NEAR(after.X(), 10, 1e-9);
  EXPECT_NEAR(after.Y(), 20, 1e-9);
  EXPECT_DOUBLE_EQ(figure->Measure().Y(), 360.0);
}

// A touch is the figure's only over its marker or a value label (in turned coordinates).
TEST_F(RotatedFigure, AcceptsATouchOnlyOverAnElement) {
  Open();
  ui::sketch::DrawingTouchController& controller = *figure->TouchController();
  const auto markerX = controller.Section()->MarkerStrip().MarkerX();
  ASSERT_TRUE(markerX.has_value());
  const DoubleVector onMarker = ToElement(*markerX, 22.0);
  EXPECT_TRUE(figure->AcceptsTouch(onMarker));
  EXPECT_FALSE(figure->AcceptsTouch(DoubleVector::CreateXY(20.0, 180.0)));
  // The same point unturned is not on the marker.
  EXPECT_FALSE(controller.IsOverElement(onMarker));
}

// The figure's marker runs down the section: a finger moved down the element moves the page's
// second value along the member, a cancelled drag puts it back (the cancel reaches the
// controller without a point to turn), and the body's value stays.
TEST_F(RotatedFigure, AFingerDragsTheFigureMarkerThroughTheTurn) {
  // At midspan, clear of the two distance labels either side.
  second_->SetPosition(numeric::Quantity(Metres(), 3.0));
  Open();
  ui::sketch::DrawingTouchController& controller = *figure->TouchController();
  ASSERT_DOUBLE_EQ(controller.MemberLength().BaseValue(), 6.0);
  const double x0 = *controller.Section()->MarkerStrip().MarkerX();
  const DoubleVector start = ToElement(x0, 22.0);
  const double before = second_->Position().BaseValue();
  const double body = position_->Position().BaseValue();
  const auto on = [&](double dy) {
    return At(*std::dynamic_pointer_cast<platform::View>(figure->NativePeer()), start.X(), start.Y() + dy);
  };
  harness_.TouchDown(on(0));
  EXPECT_TRUE(controller.Pressed());
  harness_.TouchMove(on(20));
  harness_.TouchMove(on(40));
  harness_.TouchUp(on(40));
  harness_.Advance(std::chrono::milliseconds(50));
  const double moved = second_->Position().BaseValue();
  // 40 points down the element are 40 along the turned chart of H − 132 = 228: 40 / 228 × 6 m
  // more, snapped to the track's hundredths.
  EXPECT_NEAR(moved, before + 40.0 / 228.0 * 6.0, 0.0051);
  EXPECT_DOUBLE_EQ(position_->Position().BaseValue(), body);
  EXPECT_GE(calculations_, 1);

  harness_.TouchDown(on(40));
  harness_.TouchMove(on(80));
  harness_.TouchCancel();
  harness_.Advance(std::chrono::milliseconds(50));
  EXPECT_DOUBLE_EQ(second_->Position().BaseValue(), moved);
}

// The presenter puts its span into the figure: the series' first position and their run; the
// layers it ordered are the ones the figure's chart draws.
TEST_F(RotatedFigure, ThePresenterSetsTheFigureSpanAndLayers) {
  Open();
  ui::sketch::DrawingTouchController& controller = *figure->TouchController();
  EXPECT_DOUBLE_EQ(controller.Origin(), 0.0);
  EXPECT_DOUBLE_EQ(controller.MemberLength().BaseValue(), 6.0);
  ASSERT_FALSE(figure->Layers().empty());
  const auto& tracks = controller.Section()->ChartArea().Tracks();
  ASSERT_EQ(tracks.size(), figure->Layers().size());
  for (std::size_t i = 0; i < tracks.size(); ++i) EXPECT_EQ(tracks[i].Element, figure->Layers()[i].Element);
  EXPECT_EQ(tracks.front().Element, &figure->Presenter()->SecondCurveSlot());

  PageSectionResult later = FixtureFigure();
  for (auto& shape : *later.Shapes) {
    std::vector<double> shifted;
    for (std::int32_t i = 0; i < shape.Positions.Count(); ++i) shifted.push_back(3.0 + shape.Positions[i].Value() / 1.5);
    shape.Positions = numeric::BoundedVector::FromDoubles(shifted);
  }
  page_ptr->ShowFigure(later);
  EXPECT_DOUBLE_EQ(controller.Origin(), 3.0);
  EXPECT_DOUBLE_EQ(controller.MemberLength().BaseValue(), 4.0);
}

// Once its page is covered the figure's handlers are the do-nothing ones: a position change
// calculates nothing, an edit request opens no keypad; back on screen they are bound again.
TEST_F(RotatedFigure, ADetachedFigureIsNeverCalledBack) {
  Open();
  ui::sketch::DrawingTouchController& controller = *figure->TouchController();
  controller.PositionChanged()();
  EXPECT_EQ(calculations_, 1);

  Host().PushPage(std::make_shared<sectionscreens::SectionPage>(), std::any(), std::nullopt, 1, [](const std::any&) {});
  harness_.Advance(std::chrono::milliseconds(1000));
  controller.PositionChanged()();
  controller.Changed()();
  controller.EditStarting()();
  controller.EditRequested()(controller.Section()->MarkerStrip().EndLayer(), geometry::Box2D());
  controller.EditCommitted()(numeric::Quantity(Metres(), 1.0));
  EXPECT_EQ(calculations_, 1);
  EXPECT_FALSE(presenter_->IsOpen());

  harness_.TapLeftBarButton();
  harness_.Advance(std::chrono::milliseconds(1000));
  controller.PositionChanged()();
  EXPECT_EQ(calculations_, 2);
  controller.EditRequested()(controller.Section()->MarkerStrip().EndLayer(), geometry::Box2D::Init(10, 10, 40, 20));
  EXPECT_TRUE(presenter_->IsOpen());
}

// A touch on any drawing of the page clears the pressed state of the others, never its own.
TEST_F(RotatedFigure, ClearingTouchesSparesTheSender) {
  Open();
  ui::sketch::DrawingTouchController& body = *page_ptr->Body()->TouchController();
  ui::sketch::DrawingTouchController& turned = *figure->TouchController();
  const auto press = [&] {
    body.SetSelected(body.Section()->MarkerStrip().EndLayer());
    turned.SetSelected(turned.Section()->MarkerStrip().EndLayer());
  };
  press();
  page_ptr->ClearTouchUnless(figure.get());
  EXPECT_EQ(body.Selected(), nullptr);
  EXPECT_NE(turned.Selected(), nullptr);
  press();
  page_ptr->ClearTouchUnless(page_ptr->Body().get());
  EXPECT_NE(body.Selected(), nullptr);
  EXPECT_EQ(turned.Selected(), nullptr);
  press();
  page_ptr->ClearTouchUnless(nullptr);
  EXPECT_EQ(body.Selected(), nullptr);
  EXPECT_EQ(turned.Selected(), nullptr);
}

}  // namespace
}  // namespace pagesections
