// The labelled control's centred caption, the padded bar's caption, side texts and mark, and
// the outlined and boxed controls' shapes.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/guard/Exceptions.h"
#include "tests/ui/framework/controls/ControlFakes.h"
#include "ui/framework/controls/LabeledControl.h"
#include "ui/framework/controls/PaddedStyledControl.h"
#include "ui/framework/controls/ShapedLabeledControls.h"
#include "ui/framework/controls/ToolButton.h"
#include "ui/framework/theme/Theme.h"

namespace controltests {
namespace {

using Lines = std::vector<std::string>;
using ui::framework::BoxLabeledControl;
using ui::framework::LabeledControl;
using ui::framework::OutlinedLabeledControl;
using ui::framework::PaddedStyledControl;
using ui::framework::ToolButton;
using util::VisualStyle;

// The first component is the alpha, so this ink is opaque. The transparent text further down is
// logged in the same order, as 0/255/255/255.
constexpr ColorRgba kInk{255, 20, 30, 40};

// Sets the font and the text colour and leaves fill, pen and corner radius unset, so a control in
// this style logs its caption and no background.
VisualStyle TextStyle(double size) {
  VisualStyle style;
  style.Font = geometry::FontSpec("Body Sans", size);
  style.TextColor = kInk;
  return style;
}

class LabeledControlTest : public ControlTest {};

TEST_F(LabeledControlTest, TheCaptionIsCentredBothWaysByTheTargetsBottomLeftAnchor) {
  // 200 x 100 less 2 on every side: the centre is (100, 50). A 40 x 10 caption starts 20 to the
  // left and ends 5 below the centre, where its bottom-left anchor goes.
  const auto control = Placed(std::make_shared<LabeledControl>(), 200.0, 100.0);
  control->SetNormalStyle(TextStyle(14.0));
  control->SetText("Centre");
  CallTarget target;
  // Fixing the measured size keeps the expected anchor independent of font metrics: x is 100 - 20
  // = 80 and y is 50 + 5 = 55.
  target.FixedTextSize = numeric::DoubleVector::CreateXY(40.0, 10.0);
  control->Draw(target);
  EXPECT_EQ(target.calls, (Lines{"text 'Centre' 80 55 size 14 color " + ColorText(kInk)}));
}

TEST_F(LabeledControlTest, CreateDefaultDrawsAnEmptyCaptionInTheTitleLookAndAFontlessStyleDrawsNothing) {
  const auto control = Placed(LabeledControl::CreateDefault(""), 100.0, 44.0);
  const auto theme = ui::framework::Theme::Current();
  EXPECT_EQ(control->NormalStyle().Font, theme->TitleFont22());
  EXPECT_EQ(control->NormalStyle().TextColor, theme->AccentColor());
  EXPECT_EQ(control->AlternateStyle().FillColor, theme->AccentTint75());
  CallTarget target;
  control->Draw(target);
  ASSERT_EQ(target.calls.size(), 1U);
  // An empty caption is still one text call. The prefix match leaves position, size and colour
  // open, since no fixed text size is set here.
  EXPECT_EQ(target.calls[0].rfind("text '' ", 0), 0U) << target.calls[0];

  // The copy differs from the style that just drew in its font alone, so the missing font is what
  // silences the second draw.
  VisualStyle fontless = control->NormalStyle();
  fontless.Font.reset();
  control->SetNormalStyle(fontless);
  target.calls.clear();
  control->Draw(target);
  EXPECT_TRUE(target.calls.empty());
}

// The same size, style and caption as in the centring test must give the same anchor, 80 55, so
// the button's number may neither shift the caption nor add a call.
TEST_F(LabeledControlTest, AToolButtonKeepsItsNumberAndDrawsAndTapsAsALabelledControl) {
  const auto button = Placed(std::make_shared<ToolButton>(), 200.0, 100.0);
  EXPECT_FALSE(button->Number().has_value());
  button->SetNumber(0.5);
  EXPECT_EQ(button->Number(), std::optional<double>(0.5));
  button->SetNormalStyle(TextStyle(14.0));
  button->SetText("Centre");
  CallTarget target;
  target.FixedTextSize = numeric::DoubleVector::CreateXY(40.0, 10.0);
  button->Draw(target);
  EXPECT_EQ(target.calls, (Lines{"text 'Centre' 80 55 size 14 color " + ColorText(kInk)}));

  int taps = 0;
  button->SetTapAction([&taps](ui::framework::Element&) { ++taps; });
  button->Activate();
  // The count is read after the clock has run its queued work, so the check holds whether Activate
  // calls the action at once or posts it.
  clock_.RunUntilIdle();
  EXPECT_EQ(taps, 1);
}

TEST_F(LabeledControlTest, SetTextRefreshesEvenWhenTheTextIsUnchanged) {
  const auto control = std::make_shared<Counting<LabeledControl>>();
  EXPECT_EQ(control->Caption(), ui::framework::kSharedDefaultText);
  control->SetText("Same");
  control->SetText("Same");
  // Two equal calls give two refreshes; an early return for an unchanged text in SetText would
  // leave the count at 1.
  EXPECT_EQ(control->refreshes, 2);
}

TEST_F(LabeledControlTest, ALongCaptionShrinksToFitUnlessShrinkingIsCleared) {
  const auto control = Placed(std::make_shared<LabeledControl>(), 60.0, 30.0);
  control->SetNormalStyle(TextStyle(22.0));
  control->SetText("A caption far too long for its box");
  // FixedTextSize stays unset: a fixed 40 x 10 would fit the 60 x 30 box and leave nothing to
  // shrink.
  CallTarget shrunk;
  control->Draw(shrunk);
  ASSERT_EQ(shrunk.calls.size(), 1U);
  // Checks that the size changed, not which size was picked. The trailing space in the pattern
  // matters: "size 22 " does not match a size such as 22.5.
  EXPECT_EQ(shrunk.calls[0].find("size 22 "), std::string::npos) << shrunk.calls[0];

  // The same control draws again, so the flag is the one difference between the two results.
  // Getting size 22 back also shows that the first draw did not write its smaller size into the
  // style.
  control->SetShrinkCaptionToFit(false);
  CallTarget overflowing;
  control->Draw(overflowing);
  ASSERT_EQ(overflowing.calls.size(), 1U);
  EXPECT_NE(overflowing.calls[0].find("size 22 "), std::string::npos) << overflowing.calls[0];
  // Centred on x = 30 but wider than the box: it starts left of the frame.
  EXPECT_EQ(overflowing.calls[0].find("text 'A caption far too long for its box' -"), 0U) << overflowing.calls[0];
}

TEST_F(LabeledControlTest, CreateAppliesTheThemeStylesAfterTheCaption) {
  ui::framework::ControlStyle style;
  // The title carries the font and kInk. The checks below expect the main colours as text colours,
  // so Create must lay them over the title's colour and keep its font.
  style.Title = TextStyle(18.0);
  style.Normal.Main = ColorRgba(255, 1, 2, 3);
  style.Accent.Main = ColorRgba(255, 4, 5, 6);
  const auto control = LabeledControl::Create("Go", style, std::nullopt);
  EXPECT_EQ(control->Caption(), "Go");
  EXPECT_EQ(control->NormalStyle().TextColor, style.Normal.Main);
  EXPECT_EQ(control->AlternateStyle().TextColor, style.Accent.Main);
  EXPECT_EQ(control->NormalStyle().Font->Size(), 18.0);
}

// --- The padded bar: 300 x 44, text measured 40 x 10, so a text centred on the bar's middle
// line (y 22) has its anchor at y 27. ---

class PaddedBarTest : public ControlTest {
 protected:
  std::shared_ptr<PaddedStyledControl> Bar() {
    auto bar = Placed(std::make_shared<PaddedStyledControl>(), 300.0, 44.0);
    bar->SetCaption("Title");
    return bar;
  }
  // Each call draws on a fresh target, so the returned lines belong to that one draw. A mark
  // handler keeps its own record, which the test has to clear itself.
  Lines Draw(PaddedStyledControl& bar) {
    CallTarget target;
    target.FixedTextSize = numeric::DoubleVector::CreateXY(40.0, 10.0);
    bar.Draw(target);
    return target.calls;
  }
  std::string Ink() const { return ColorText(ui::framework::Theme::Current()->AccentColor()); }
};

TEST_F(PaddedBarTest, TheConstructorTakesTheThemesLookAndAnInsetOf15) {
  const PaddedStyledControl bar;
  const auto theme = ui::framework::Theme::Current();
  EXPECT_EQ(bar.Inset(), 15.0);
  EXPECT_TRUE(bar.DelayRelease());
  EXPECT_EQ(bar.NormalStyle().TextColor, theme->AccentColor());
  EXPECT_EQ(bar.NormalStyle().ExtraColor, theme->AccentColor());
  EXPECT_EQ(bar.NormalStyle().Font, theme->Font14());
  EXPECT_EQ(bar.AlternateStyle().FillColor, theme->AccentTint25());
  // This comes last because the constructor reads the current theme: once that is cleared,
  // building a bar throws instead of giving an unstyled one.
  ui::framework::Theme::SetCurrent(nullptr);
  EXPECT_THROW(PaddedStyledControl(), services::NullReferenceError);
}

TEST_F(PaddedBarTest, TextPositionsFollowTheSideSlots) {
  struct Case {
    const char* name;
    std::optional<std::string> leading, trailing;
    bool measure, center;
    double extra;
    Lines expected;  // with "@" for the accent colour
  };
  // A 40 wide text starts 20 left of its slot's centre. Centred without side texts, the caption's
  // centre is 15 + 300 / 2 = 165, not 150, because the inset is added to half the full width.
  // Measured slots are 40 + 6 = 46 wide, so the leading text starts at 15 + 23 - 20 = 18 and the
  // trailing one at 300 - 15 - 23 - 20 = 242.
  const Case cases[] = {
      {"no side texts: the caption starts at the inset", std::nullopt, std::nullopt, false, false, 0.0,
       {"text 'Title' 15 27 size 14 color @"}},
      {"no side texts, centred: the middle of the whole drawing width after the inset", std::nullopt, std::nullopt,
       false, true, 0.0, {"text 'Title' 145 27 size 14 color @"}},
      {"unmeasured slots are 44 + extra wide whatever the text", "<", ">", false, false, 6.0,
       // caption at 50 + 15; leading at 15 + 25 - 20; trailing at 300 - 15 - 25 - 20
       {"text 'Title' 65 27 size 14 color @", "text '<' 20 27 size 22 color @", "text '>' 240 27 size 22 color @"}},
      {"measured slots are the text's width + extra; centred between them", "<", ">", true, true, 6.0,
       // slots 46; available 208; caption centred on 46 + 15 + 104
       {"text 'Title' 145 27 size 14 color @", "text '<' 18 27 size 22 color @", "text '>' 242 27 size 22 color @"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto bar = Bar();
    bar->SetLeadingText(c.leading);
    bar->SetTrailingText(c.trailing);
    bar->SetMeasureSideTexts(c.measure);
    bar->SetCenterCaption(c.center);
    bar->SetSideTextExtra(c.extra);
    Lines expected = c.expected;
    // Each expected line needs an "@": without one, find gives npos and replace throws
    // std::out_of_range.
    for (auto& line : expected) line.replace(line.find('@'), 1, Ink());
    EXPECT_EQ(Draw(*bar), expected);
  }
}

TEST_F(PaddedBarTest, AStyleWithoutTextColourDrawsTransparentText) {
  const auto bar = Bar();
  VisualStyle style = bar->NormalStyle();
  // A missing colour does not suppress the text as a missing font does: the call is still made,
  // with alpha 0. The trailing anchor, 300 - 15 - 22 - 20 = 243, comes from a slot 44 wide.
  style.TextColor.reset();
  bar->SetNormalStyle(style);
  bar->SetTrailingText(">");
  EXPECT_EQ(Draw(*bar), (Lines{"text 'Title' 15 27 size 14 color 0/255/255/255",
                               "text '>' 243 27 size 22 color 0/255/255/255"}));
}

TEST_F(PaddedBarTest, AFixedSizeMarkTakesTheLeadingSlotAndTheCaptionFollowsIt) {
  const auto bar = Bar();
  Lines marks;
  bar->SetMark([&marks](geometry::IDrawingTarget&, const geometry::Box2D& box) {
    marks.push_back(Num(box.X()) + " " + Num(box.Y()) + " " + Num(box.Width()) + " " + Num(box.Height()));
  });
  bar->SetLeadingText("ignored beside a mark");
  bar->SetFixedMarkSize(true);
  bar->SetMarkSize(15.0);
  // An inset of 0 puts the mark at x 0 and the caption right behind it, at 0 + 15 = 15. The mark
  // is centred on the middle line: 22 - 15 / 2 = 14.5.
  bar->SetCaptionInset(0.0);
  EXPECT_EQ(Draw(*bar), (Lines{"text 'Title' 15 27 size 14 color " + Ink()}));
  EXPECT_EQ(marks, (Lines{"0 14.5 15 15"}));

  // Without the fixed size the slot is 44 wide and as high as the drawing box, at the inset.
  marks.clear();
  bar->SetFixedMarkSize(false);
  // With no caption inset the bar's own inset of 15 applies: the mark starts at 15 and the caption
  // at 44 + 15 = 59.
  bar->SetCaptionInset(std::nullopt);
  EXPECT_EQ(Draw(*bar), (Lines{"text 'Title' 59 27 size 14 color " + Ink()}));
  EXPECT_EQ(marks, (Lines{"15 0 44 44"}));
}

TEST_F(PaddedBarTest, TheBackgroundIsARoundedFillAndOutlineOfTheDrawingBox) {
  const auto bar = Bar();
  bar->SetCaption(std::nullopt);
  // The padding takes 8 off both dimensions, which leaves 292 x 36 at (4, 4). Fill and stroke
  // share this box; unlike the outlined control's ellipses, neither is inset for the pen.
  bar->SetPadding(ui::framework::Margins(4.0));
  VisualStyle style = bar->NormalStyle();
  style.FillColor = kInk;
  style.Pen = std::make_shared<geometry::Pen>(ColorRgba(255, 0, 0, 0), 1.0);
  style.CornerRadius = 8.0;
  bar->SetNormalStyle(style);
  EXPECT_EQ(Draw(*bar), (Lines{"fill rounded 4 4 292 36 r 8 color " + ColorText(kInk), "stroke rounded 4 4 292 36 r 8"}));
  // Without a radius the fill is still a rounded call, with r 0; without a pen the stroke is left
  // out.
  style.CornerRadius.reset();
  style.Pen.reset();
  bar->SetNormalStyle(style);
  EXPECT_EQ(Draw(*bar), (Lines{"fill rounded 4 4 292 36 r 0 color " + ColorText(kInk)}));
}

// --- Outlined and boxed controls ---

constexpr ColorRgba kFill{255, 0, 128, 255};
// Differs from kFill so that the logged colour tells which style a fill came from.
constexpr ColorRgba kPressedFill{255, 0, 64, 128};

TEST_F(LabeledControlTest, TheBoxedControlsCornerFollowsItsFactorElseTheThemesValue) {
  const auto box = Placed(std::make_shared<BoxLabeledControl>(), 80.0, 40.0);
  VisualStyle style;
  style.FillColor = kFill;
  box->SetNormalStyle(style);
  // The factor applies to the height here: 0.5 x 40 = 20 gives half-round ends, where the width
  // would give 40.
  box->SetCornerRadiusFactor(0.5);
  CallTarget pill;
  box->Draw(pill);
  EXPECT_EQ(pill.calls, (Lines{"fill rounded 0 0 80 40 r 20 color " + ColorText(kFill)}));
  box->SetCornerRadiusFactor(std::nullopt);
  CallTarget plain;
  box->Draw(plain);
  EXPECT_EQ(plain.calls, (Lines{"fill rounded 0 0 80 40 r 5 color " + ColorText(kFill)}));
  box->SetNormalStyle(VisualStyle{});
  CallTarget none;
  box->Draw(none);
  EXPECT_TRUE(none.calls.empty());
}

TEST_F(LabeledControlTest, APressedBoxedControlFillsWithTheCombinedStylesColour) {
  const auto box = Placed(std::make_shared<BoxLabeledControl>(), 80.0, 40.0);
  VisualStyle normal;
  normal.FillColor = kFill;
  VisualStyle pressed;
  pressed.FillColor = kPressedFill;
  box->SetNormalStyle(normal);
  box->SetAlternateStyle(pressed);
  // The press has to be set before the draw. Both styles have a fill and the pressed one must win,
  // while the radius stays 5 because neither style sets a corner.
  box->OnPressChanged(true);
  CallTarget target;
  box->Draw(target);
  EXPECT_EQ(target.calls, (Lines{"fill rounded 0 0 80 40 r 5 color " + ColorText(kPressedFill)}));
}

TEST_F(LabeledControlTest, TheOutlinedControlFillsAndStrokesInsetEllipses) {
  struct Case {
    const char* name;
    std::optional<ColorRgba> fill;
    std::optional<double> penWidth;
    Lines expected;
  };
  // The stroke is inset by half the pen's width, 1, so its outer edge meets the box: 78 x 38. The
  // fill is inset 1.8 on each side, which leaves 76.4 x 36.4. The outline's inner edge lies at 2,
  // so the fill reaches 0.2 under it and no gap shows between the two.
  const Case cases[] = {
      {"fill without pen: the whole box, no outline", kFill, std::nullopt,
       {"fill ellipse 0 0 80 40 color " + ColorText(kFill)}},
      {"pen of width 2: fill inset 1.8, stroke inset 1", kFill, 2.0,
       {"fill ellipse 1.8 1.8 76.4 36.4 color " + ColorText(kFill), "stroke ellipse 1 1 78 38 width 2"}},
      {"pen without fill: the outline alone", std::nullopt, 2.0, {"stroke ellipse 1 1 78 38 width 2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto outlined = Placed(std::make_shared<OutlinedLabeledControl>(), 80.0, 40.0);
    VisualStyle style;
    style.FillColor = c.fill;
    if (c.penWidth) style.Pen = std::make_shared<geometry::Pen>(ColorRgba(255, 0, 0, 0), *c.penWidth);
    outlined->SetNormalStyle(style);
    CallTarget target;
    outlined->Draw(target);
    EXPECT_EQ(target.calls, c.expected);
  }
}

}  // namespace
}  // namespace controltests
