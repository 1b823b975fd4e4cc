// Tests of the drawing helpers (box unpacking, anchored text) and of the geometry group.
#include "geometry/drawing/DrawingTargetExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "geometry/drawing/Box2D.h"
#include "geometry/drawing/DrawingRecorder.h"
#include "geometry/drawing/FontSpec.h"
#include "geometry/drawing/GeometryGroup.h"
#include "services/guard/DoubleText.h"
#include "services/guard/Exceptions.h"

namespace geometry {
namespace {

using numeric::DoubleVector;
using services::AppendDouble;
using services::DoubleText;

// A recorder that measures every text as 40 x 10 and logs the calls the helpers make.
class ProbeTarget : public DrawingRecorder {
 public:
  // The overrides below log their arguments and do not pass them on to the recorder, so nothing is
  // drawn, and they ignore the null brushes and pens these tests pass.
  ProbeTarget() : DrawingRecorder(100, 100) {}
  // One line per call, in call order: a name, then the numbers separated by spaces, as in "text t
  // 80 55".
  std::vector<std::string> calls;

  // The size is the same whatever the text and font, so anchor offsets can be checked by plain
  // arithmetic, without any width table.
  DoubleVector MeasureText(std::string_view, const FontSpec&) override { return DoubleVector::CreateXY(40, 10); }
  void DrawText(std::string_view text, const FontSpec&, const Brush*, double x, double y) override {
    Log("text " + std::string(text), {x, y});
  }
  void DrawTextInBox(std::string_view, const FontSpec&, const Brush*, double x, double y, std::optional<double> w,
                     std::optional<double> h) override {
    // Both optionals are read without a check, so a helper under test has to pass a width and a
    // height.
    Log("textInBox", {x, y, *w, *h});
  }
  void FillRoundedRectangle(const Brush*, double x, double y, double w, double h, double r) override {
    Log("fillRounded", {x, y, w, h, r});
  }
  void DrawRoundedRectangle(const Pen*, double x, double y, double w, double h, double r) override {
    Log("strokeRounded", {x, y, w, h, r});
  }
  void FillEllipse(const Brush*, double x, double y, double w, double h) override { Log("fillEllipse", {x, y, w, h}); }
  void DrawEllipse(const Pen*, double x, double y, double w, double h) override { Log("strokeEllipse", {x, y, w, h}); }
  void FillRectangle(const Brush*, double x, double y, double w, double h) override { Log("fillRect", {x, y, w, h}); }
  void DrawRectangle(const Pen*, double x, double y, double w, double h) override { Log("strokeRect", {x, y, w, h}); }
  void FillRectangleSingle(const Brush*, float x, float y, float w, float h) override {
    // Widening a float to double is exact, so the log shows the single-precision error: 0.1
    // appears as 0.10000000149011612.
    Log("fillSingle", {x, y, w, h});
  }

 private:
  void Log(const std::string& name, std::initializer_list<double> values) {
    std::string line = name;
    for (const double v : values) {
      line += ' ';
      AppendDouble(line, v);
    }
    calls.push_back(line);
  }
};

TEST(DrawingTargetExtensions, PlacesTextByItsAnchor) {
  using Helper = void (*)(IDrawingTarget&, std::string_view, const FontSpec&, const Brush*, double, double);
  struct Case {
    const char* source;
    Helper helper;
    const char* call;
  } const cases[] = {
      {"at the anchor", DrawingTargetExtensions::DrawText, "text t 100 50"},
      {"centred: a 40 x 10 text at (100, 50) starts at (80, 55)", DrawingTargetExtensions::DrawTextCentered,
       "text t 80 55"},
      {"right", DrawingTargetExtensions::DrawTextRight, "text t 60 50"},
      {"right, below", DrawingTargetExtensions::DrawTextRightBelow, "text t 60 60"},
      {"below", DrawingTargetExtensions::DrawTextBelow, "text t 100 60"},
      {"right, middle", DrawingTargetExtensions::DrawTextRightMiddle, "text t 60 55"},
  };
  const FontSpec font("Sans", 10);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    ProbeTarget target;
    // With the anchor at (100, 50), right-aligned text starts 40 further left, at 60; text below
    // moves down by its height 10, to 60; text in the middle moves by half of that, to 55.
    c.helper(target, "t", font, nullptr, 100, 50);
    ASSERT_EQ(1u, target.calls.size());
    EXPECT_EQ(c.call, target.calls[0]);
  }
  ProbeTarget target;
  // The measured size is returned to the caller. Only y moves, by half the height, 0 + 10 / 2 = 5,
  // while x stays at the anchor.
  EXPECT_EQ(DoubleVector::CreateXY(40, 10), DrawingTargetExtensions::DrawTextMiddle(target, "t", font, nullptr, 0, 0));
  // Start leaves x at 100; End takes off the width, 100 - 40 = 60. Neither moves y.
  DrawingTargetExtensions::DrawTextAligned(target, "t", font, nullptr, 100, 50, TextAlignment::Start);
  DrawingTargetExtensions::DrawTextAligned(target, "t", font, nullptr, 100, 50, TextAlignment::End);
  EXPECT_EQ((std::vector<std::string>{"text t 0 5", "text t 100 50", "text t 60 50"}), target.calls);
}

TEST(DrawingTargetExtensions, UnpacksBoxesForTheShapeTheyName) {
  ProbeTarget target;
  // Start corner (1, 2), then width 30 and height 40, not an end corner.
  const Box2D box = Box2D::Init(1, 2, 30, 40);
  // Most helper names do not tell the shape, so the log does: these calls and the expected lines
  // must stay in the same order, one to one.
  DrawingTargetExtensions::DrawBox(target, nullptr, box, 4);
  DrawingTargetExtensions::DrawBoxVariant2(target, nullptr, box, 4);
  DrawingTargetExtensions::DrawBoxVariant3(target, nullptr, box);
  DrawingTargetExtensions::DrawBoxWithPen(target, nullptr, box);
  DrawingTargetExtensions::DrawBoxVariant5(target, nullptr, box);
  DrawingTargetExtensions::StrokeBox(target, nullptr, box);
  DrawingTargetExtensions::DrawBoxVariant6(target, nullptr, Box2D::Init(0.1, 0, 1, 1));
  // The coordinates pass through float before the double-precision DrawRectangle call, hence the
  // same rounded 0.1 as in the single-precision fill.
  DrawingTargetExtensions::StrokeBoxSingle(target, nullptr, Box2D::Init(0.1, 0, 1, 1));
  // Opposite corners (1, 1) and (4, 5) become a start corner with width 4 - 1 = 3 and height 5 - 1
  // = 4.
  DrawingTargetExtensions::FillRoundedBetween(target, nullptr, DoubleVector::CreateXY(1, 1),
                                              DoubleVector::CreateXY(4, 5), 2);
  // The text is placed at the far edge of the box in y, 2 + 40 = 42, with x, width and height as
  // given.
  DrawingTargetExtensions::DrawTextInBox(target, "t", FontSpec("Sans", 10), nullptr, box);
  const std::vector<std::string> expected = {
      "fillRounded 1 2 30 40 4", "strokeRounded 1 2 30 40 4", "fillEllipse 1 2 30 40", "strokeEllipse 1 2 30 40",
      "fillRect 1 2 30 40",      "strokeRect 1 2 30 40",
      // 0.1 in single precision
      "fillSingle 0.10000000149011612 0 1 1", "strokeRect 0.10000000149011612 0 1 1", "fillRounded 1 1 3 4 2",
      "textInBox 1 42 30 40"};
  EXPECT_EQ(expected, target.calls);
}

TEST(DrawingTargetExtensions, FailsBeforeDrawingWhenTheBoxHasNoStartCorner) {
  ProbeTarget target;
  try {
    DrawingTargetExtensions::DrawBox(target, nullptr, Box2D(), 1);
    FAIL() << "no failure";
  } catch (const services::NullReferenceError& failure) {
    EXPECT_STREQ("the box has no start corner", failure.what());
  }
  // This start corner exists but has one component, so reading its y throws out_of_range instead
  // of the null reference error.
  EXPECT_THROW(DrawingTargetExtensions::StrokeBox(target, nullptr, Box2D(DoubleVector::FromScalar(1),
                                                                         DoubleVector::CreateXY(1, 1))),
               std::out_of_range);
  // The helpers must unpack the box before they call the target, so that a failure leaves no
  // half-done drawing.
  EXPECT_TRUE(target.calls.empty());
}

TEST(GeometryGroup, ReplaysItsRecordedCallsOnce) {
  struct Builder : IPathBuilder {
    std::string log;
    void MoveTo(double x, double y) override { log += "M" + DoubleText(x) + "," + DoubleText(y) + " "; }
    void LineTo(double x, double y) override { log += "L" + DoubleText(x) + "," + DoubleText(y) + " "; }
    void AddArc(double cx, double cy, double r, double a0, double a1, bool clockwise) override {
      log += "A" + DoubleText(cx) + "," + DoubleText(cy) + "," + DoubleText(r) + "," + DoubleText(a0) + "," +
             DoubleText(a1) + (clockwise ? ",cw " : ",ccw ");
    }
  } builder;
  GeometryGroup group;
  group.MoveTo(1, 2);
  group.LineTo(3, 4);
  group.AddArc(0, 0, 5, 0, 1, true);
  group.VisitItems(builder);
  // The first visit replays the calls and empties the group, so the second finds nothing and the
  // log holds them once.
  group.VisitItems(builder);
  EXPECT_EQ("M1,2 L3,4 A0,0,5,0,1,cw ", builder.log);
  EXPECT_EQ(0u, group.Count());
}

}  // namespace
}  // namespace geometry
