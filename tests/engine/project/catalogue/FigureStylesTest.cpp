/*
 * Checks how a figure style is filled and used: its pens, axes, lights, label overrides and option
 * reset. The style functions write into the object they are given, so most tests create a style,
 * call one function and read the fields back. The pens depend on process-wide theme colours, which
 * must be installed before the paints are created; the paints in turn must exist before lines are
 * thinned or further pens derived from them. Tests that need those colours use the fixture, and
 * the others run with none installed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/project/catalogue/FigureStyles.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "geometry/drawing/TextLabel.h"
#include "services/guard/Exceptions.h"

namespace engine::project {
namespace {

using geometry::ColorRgba;

// The two colours differ in every channel but alpha, so a pen's colour tells which of them it
// took: (10, 20, 30) for the tint or (1, 2, 3) for the foreground.
class FixedThemeColors : public IFigureThemeColors {
 public:
  ColorRgba AccentTint75() const override { return ColorRgba(255, 10, 20, 30); }
  ColorRgba Foreground() const override { return ColorRgba(255, 1, 2, 3); }
};

// The installed colours are global, so they are removed after each test. The tests outside this
// fixture count on that: one of them expects the creation of paints to fail when no colours are
// there.
class FigureStylesTest : public ::testing::Test {
 protected:
  void SetUp() override { FigureThemeColors::Install(std::make_shared<FixedThemeColors>()); }
  void TearDown() override { FigureThemeColors::Install(nullptr); }
};

TEST_F(FigureStylesTest, PaintsHaveTheirWidthsAndTheBlendedEmphasisColour) {
  FigureStyle style;
  // The call returns a reference to the style it was given, so the addresses are compared, not the
  // contents.
  FigureStyle& same = FigureStyle::CreatePaints(style);
  EXPECT_EQ(&same, &style);
  EXPECT_DOUBLE_EQ(style.MainPen->Width(), 1.0);
  EXPECT_DOUBLE_EQ(style.DimensionPen->Width(), 1.0);
  EXPECT_DOUBLE_EQ(style.EmphasisPenValue->Width(), 1.0);
  EXPECT_DOUBLE_EQ(style.ExtensionPen->Width(), 0.5);
  // 0.6 x (70, 119, 160) + 0.4 x 255 per channel, truncated: (144, 173.4, 198); alpha set to 200.
  EXPECT_EQ(style.EmphasisPenValue->Color(), ColorRgba(200, 144, 173, 198));
  EXPECT_EQ(style.CapColor, ColorRgba(255, 70, 119, 160));
  EXPECT_EQ(style.MainPen->Color(), ColorRgba(220, 255, 255, 255));
  EXPECT_EQ(style.DimensionPen->Color(), ColorRgba(255, 10, 20, 30));

  // The extension pen is 0.5 wide already; the other three come down from 1.0.
  FigureStyle::ThinLines(style);
  for (const auto& pen : {style.MainPen, style.DimensionPen, style.ExtensionPen, style.EmphasisPenValue}) {
    EXPECT_DOUBLE_EQ(pen->Width(), 0.5);
  }
}

TEST_F(FigureStylesTest, DerivedPensTakeTheForegroundAndLeaveTheirSourcesAlone) {
  FigureStyle style;
  FigureStyle::CreatePaints(style);
  const auto emphasis = FigureStyle::EmphasisPen(style);
  EXPECT_DOUBLE_EQ(emphasis->Width(), 3.0);
  EXPECT_EQ(emphasis->Color(), ColorRgba(255, 1, 2, 3));
  // The style code set to 1 is the pen's smoothing (crisp edges); the line stays solid.
  EXPECT_EQ(emphasis->Smoothing(), 1);
  EXPECT_EQ(emphasis->DashStyle(), style.DimensionPen->DashStyle());
  const auto secondary = FigureStyle::SecondaryPen(style);
  EXPECT_DOUBLE_EQ(secondary->Width(), 0.5);
  EXPECT_EQ(secondary->Color(), ColorRgba(255, 1, 2, 3));
  // Had a derived pen shared its source's object, the width of 3.0 or the foreground colour would
  // show up here.
  EXPECT_DOUBLE_EQ(style.DimensionPen->Width(), 1.0);
  EXPECT_EQ(style.ExtensionPen->Color(), ColorRgba(255, 10, 20, 30));
}

// This is a plain test, not one of the fixture's, because it needs the theme colours to be absent.
TEST(FigureStyles, PaintsWithoutThemeColoursFailByName) {
  FigureStyle style;
  EXPECT_THROW(FigureStyle::CreatePaints(style), services::InvalidOperationError);
}

TEST(FigureStyles, UnitAxesGiveTheIdentityTransform) {
  FigureStyle style;
  FigureStyle::CreateAxes(style);
  ViewFrame frame;
  const numeric::TransformMatrix t = FigureStyle::InitVectors(frame, style.FirstAxis, style.SecondAxis, style.ThirdAxis);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_DOUBLE_EQ(t.Element(r, c), r == c ? 1.0 : 0.0) << r << "," << c;
  }
  // The frame keeps the very matrix that was returned, not an equal copy.
  EXPECT_TRUE(frame.Transform.SameObject(t));
  EXPECT_EQ(frame.Origin.Count(), 3);
}

TEST(FigureStyles, ObliqueAxesAndDirectionsAreNormalised) {
  FigureStyle style;
  // The first two axes are written into the style and the third is also returned. A direction (1,
  // -1) has length sqrt(2), so each component becomes 0.7071 in size; the tolerance allows for
  // rounding in that division.
  const numeric::DoubleVector third = FigureStyle::CreateObliqueAxes(style);
  const double h = 1.0 / std::sqrt(2.0);
  EXPECT_NEAR(style.FirstAxis[0], h, 1e-15);
  EXPECT_NEAR(style.FirstAxis[1], -h, 1e-15);
  EXPECT_DOUBLE_EQ(third[0], -1.0);
  const numeric::DoubleVector depth = FigureStyle::CreateDirections(style);
  EXPECT_DOUBLE_EQ(depth[2], -1.0);
  EXPECT_DOUBLE_EQ(style.LightA[1], 1.0);
}

TEST(FigureStyles, ANewStyleHasItsTwoLights) {
  const FigureStyle style;
  ASSERT_EQ(style.LightA.Count(), 3);
  ASSERT_EQ(style.LightB.Count(), 3);
  EXPECT_EQ((std::vector<double>{style.LightA[0], style.LightA[1], style.LightA[2]}), (std::vector<double>{0, 1, 0}));
  EXPECT_EQ((std::vector<double>{style.LightB[0], style.LightB[1], style.LightB[2]}), (std::vector<double>{0, 0, -1}));
  // Unset until paints are created, which gives the cap its colour.
  EXPECT_FALSE(style.CapColor.has_value());
  EXPECT_EQ(style.ProfileFillPen, nullptr);
}

TEST(FigureStyles, EmptyOverridesLeaveTheLabelStyleAndSetOnesReplaceEachPart) {
  geometry::TextLabelStyle style;
  style.Background = geometry::SolidBrush::Create(ColorRgba(255, 1, 1, 1));
  style.InsetX = 2;
  style.InsetY = 3;
  style.CornerRadius = 4;
  const auto background = style.Background;
  // This call must come before the one with set overrides, because that one changes the given
  // style as well as the result.
  geometry::TextLabelStyle unchanged = LabelStyle::ApplyOverrides(style, LabelStyleOverrides{});
  EXPECT_EQ(unchanged.Background, background);
  EXPECT_DOUBLE_EQ(unchanged.InsetX, 2);
  EXPECT_DOUBLE_EQ(unchanged.CornerRadius, 4);

  LabelStyleOverrides overrides;
  overrides.Background = ColorRgba(255, 9, 9, 9);
  // One override carries both insets, X first: (5, 6) sets InsetX to 5 and InsetY to 6.
  overrides.Insets = std::pair{5.0, 6.0};
  overrides.CornerRadius = 7.0;
  geometry::TextLabelStyle changed = LabelStyle::ApplyOverrides(style, overrides);
  // The style holds its background through a more general brush type, so the colour can be read
  // only after the cast; a null result would mean another kind of brush.
  const auto* brush = dynamic_cast<const geometry::SolidBrush*>(changed.Background.get());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->Color(), ColorRgba(255, 9, 9, 9));
  EXPECT_DOUBLE_EQ(changed.InsetY, 6.0);
  EXPECT_DOUBLE_EQ(style.CornerRadius, 7.0);  // the given style is updated too
}

TEST(FigureStyles, ResetOptionsKeepsTheThirdFlagAndNumber) {
  FigureOptions options;
  // Both are given values that a blanket reset would be likely to lose, so that keeping them is
  // visible.
  options.SetThirdFlag(true).SetNumber(4.5);
  FigureStyle::ResetOptions(options);
  EXPECT_DOUBLE_EQ(options.Scale, 1.0);
  EXPECT_TRUE(options.FirstFlag);
  EXPECT_TRUE(options.GetSecondFlag());
  EXPECT_TRUE(options.GetThirdFlag());
  EXPECT_DOUBLE_EQ(options.GetNumber(), 4.5);
}

}  // namespace
}  // namespace engine::project
