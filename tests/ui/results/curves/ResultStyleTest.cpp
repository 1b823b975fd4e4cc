// Tests of the result style under a light and a dark application theme: the defaults in their
// order, the two label styles, the style of a section's series, the limit pen and the equality
// over stored members.
#include "ui/results/curves/ResultStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "geometry/drawing/LabelLayout.h"
#include "geometry/drawing/Pen.h"
#include "geometry/drawing/SolidBrush.h"
#include "tests/ui/framework/theme/FakeDisplayEnvironment.h"
#include "tests/ui/results/curves/Printers.h"
#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/symbols/theme/AppTheme.h"
#include "util/core/FrameworkOptions.h"

namespace ui::results {
namespace {

using geometry::ColorRgba;
using geometry::Pen;
using geometry::TextLabelStyle;
using symbols::AppTheme;

// Parameter: true runs under the dark style.
class ResultStyleTest : public ::testing::TestWithParam<bool> {
 protected:
  // Puts the process-wide options and theme in place before a test builds a style. The same theme
  // object is set through both Theme and AppTheme, and TearDown has to clear both again.
  void SetUp() override {
    auto options = std::make_shared<util::FrameworkOptions>();
    options->SetSystemFontFamily("Body Sans");
    options->SetBoldFontFamily("Body Sans Bold");
    util::FrameworkOptions::SetCurrent(options);
    // The test parameter selects light or dark, while the display kind stays a phone in both runs.
    theme_ = std::make_shared<AppTheme>(
        std::make_shared<testsupport::FakeDisplayEnvironment>(GetParam(), framework::DisplayEnvironment::kPhone));
    framework::Theme::SetCurrent(theme_);
    AppTheme::SetCurrent(theme_);
  }
  // These settings outlive the fixture object, so without this step a later test in the same
  // process would start with this test's theme and fonts.
  void TearDown() override {
    framework::Theme::SetCurrent(nullptr);
    AppTheme::SetCurrent(nullptr);
    util::FrameworkOptions::SetCurrent(nullptr);
  }

  // The label style with nothing set but a text colour and the theme's 12-point font.
  void ExpectEmptyPart(const TextLabelStyle& label) const {
    EXPECT_EQ(label.Background, nullptr);
    EXPECT_EQ(label.TextColor, theme_->DefaultStyleForeground());
    // Colour and font are compared with what the current theme returns, not with literals, so the
    // same helper serves the light and the dark run.
    EXPECT_EQ(label.Font, theme_->Font12());
    EXPECT_EQ(label.Border, nullptr);
    EXPECT_EQ(label.InsetX, 0.0);
    EXPECT_EQ(label.InsetY, 0.0);
    EXPECT_EQ(label.CornerRadius, 0.0);
    EXPECT_TRUE(label.Direction.IsAbsent());
  }

  // Kept so that expected values come from the very theme that was made current for the style
  // under test.
  std::shared_ptr<AppTheme> theme_;
};

INSTANTIATE_TEST_SUITE_P(LightAndDark, ResultStyleTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

TEST_P(ResultStyleTest, ANewStyleHasTheDefaultsInMemberOrder) {
  const ResultStyle style;
  EXPECT_FALSE(style.DrawArrows);
  EXPECT_TRUE(style.ArrowsForPositive);
  EXPECT_TRUE(style.ArrowsForNegative);
  EXPECT_TRUE(style.ArrowHeads);
  EXPECT_FALSE(style.PositiveSuffix.has_value());
  EXPECT_FALSE(style.NegativeSuffix.has_value());
  // The unset colours are an all-zero value, not an absence. Fill differs: it is optional, and the
  // equality test below treats an all-zero fill as different from none.
  EXPECT_EQ(style.LabelColor, (ColorRgba{0, 0, 0, 0}));
  EXPECT_EQ(style.NoteColor, (ColorRgba{0, 0, 0, 0}));
  EXPECT_FALSE(style.Fill.has_value());
  EXPECT_EQ(style.ValueTextColor, (ColorRgba{0, 0, 0, 0}));
  EXPECT_EQ(style.SecondaryPen, nullptr);
  EXPECT_EQ(style.Stroke, nullptr);
  // The monostate alternative means that no text was set. It is not the same as an empty string,
  // which the equality test counts as a change.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(style.LabelText));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(style.NoteText));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(style.SecondLabelText));
  EXPECT_FALSE(style.PartOption);
  EXPECT_TRUE(style.ShowMarks);
  ExpectEmptyPart(style.Label);

  // The text form names every member in declaration order, the computed ones included.
  const std::string text = style.ToString();
  // A member added to the style has to be entered here at its place; the loop only looks for the
  // listed names and does not notice one that is left out.
  const char* const order[] = {"DrawArrows", "ArrowsForPositive", "ArrowsForNegative", "ArrowHeads", "PositiveSuffix",
                               "NegativeSuffix", "LabelColor", "NoteColor", "Fill", "ValueTextColor", "SecondaryPen",
                               "Stroke", "LabelText", "NoteText", "SecondLabelText", "PartOption", "ShowMarks",
                               "LabelTemplate", "DefaultLabel", "Label"};
  std::size_t last = 0;
  for (const char* name : order) {
    // The leading space and the trailing " = " make the search match whole names. Otherwise
    // "Label" would already be found inside "LabelColor" or "DefaultLabel", and the order check
    // would fail.
    const std::size_t at = text.find(std::string(" ") + name + " = ");
    ASSERT_NE(at, std::string::npos) << name;
    EXPECT_GT(at, last) << name;
    last = at;
  }
  EXPECT_EQ(ResultStyle::EmptyPart().TextColor, theme_->DefaultStyleForeground());
}

TEST_P(ResultStyleTest, TheDefaultLabelIsANewValueOnEveryRead) {
  ResultStyle style;
  const ResultStyle before = style;
  TextLabelStyle first = style.DefaultLabel();
  // The background is held as a general brush, so the cast also checks that it is a solid one. The
  // raw pointer stays valid because the label still owns the brush.
  const auto* brush = dynamic_cast<const geometry::SolidBrush*>(first.Background.get());
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->Color(), (ColorRgba{255, 12, 83, 166}));  // the theme's label background
  EXPECT_EQ(first.TextColor, theme_->CreateEntryStyle().Text.Main);
  EXPECT_EQ(first.Font, theme_->Font12());
  EXPECT_EQ(first.InsetX, 8.0);
  EXPECT_EQ(first.InsetY, 1.0);
  EXPECT_EQ(first.CornerRadius, 5.0);
  EXPECT_EQ(first.Border, nullptr);

  // Changes both a plain member and the brush behind the pointer. If the style handed out a stored
  // label or a shared brush, the next read would show 99 or red.
  first.InsetX = 99;
  std::dynamic_pointer_cast<geometry::SolidBrush>(first.Background)->SetColor(ColorRgba::Red);
  // Read through the other accessor on purpose: neither one may return what the caller has just
  // changed.
  const TextLabelStyle second = style.LabelTemplate();
  EXPECT_NE(second.Background, first.Background);
  EXPECT_EQ(second.InsetX, 8.0);
  EXPECT_EQ(std::dynamic_pointer_cast<geometry::SolidBrush>(second.Background)->Color(), AppTheme::BlueDark);
  // Neither reading the labels nor changing the returned one has altered the style itself.
  EXPECT_TRUE(style == before);
}

TEST_P(ResultStyleTest, CreateStylesASeriesWithTheSectionsLineColourAndWidth) {
  const ColorRgba line{200, 10, 20, 30};
  const ResultStyle style = ResultStyle::Create(line, 1.5);
  ASSERT_NE(style.SecondaryPen, nullptr);
  // The secondary pen takes its width and colour independently of the arguments: it stays at 0.5
  // although the line is 1.5 wide.
  EXPECT_EQ(style.SecondaryPen->Width(), 0.5);
  EXPECT_EQ(style.SecondaryPen->Color(), theme_->CreateHalfWidthPen()->Color());
  ASSERT_NE(style.Stroke, nullptr);
  // The line colour is partly transparent, with alpha 200, so this also shows that alpha is
  // carried over unchanged.
  EXPECT_EQ(style.Stroke->Color(), line);
  EXPECT_EQ(style.Stroke->Width(), 1.5);
  EXPECT_EQ(style.Stroke->DashStyle(), 0);
  EXPECT_EQ(style.ValueTextColor, theme_->TextColor());
  ExpectEmptyPart(style.Label);
  EXPECT_FALSE(style.Fill.has_value());
}

TEST_P(ResultStyleTest, TheLimitPenIsDashedFiveOnFiveOff) {
  const auto pen = ResultStyle::CreateLimitPen(ColorRgba::Orange);
  EXPECT_EQ(pen->Color(), ColorRgba::Orange);
  EXPECT_EQ(pen->Width(), 0.5);
  EXPECT_EQ(pen->DashStyle(), 1);
  // Asserted, not just expected, because the next line dereferences the pattern.
  ASSERT_NE(pen->DashPattern(), nullptr);
  EXPECT_EQ(*pen->DashPattern(), (std::vector<float>{5.0F, 5.0F}));
  EXPECT_NE(ResultStyle::CreateLimitPen(ColorRgba::Orange), pen);  // a new pen on every call
}

TEST_P(ResultStyleTest, EqualityComparesEveryStoredMember) {
  const ColorRgba line{255, 90, 90, 90};
  const ResultStyle base = ResultStyle::Create(line, 1.0);
  // Two styles made alike are equal although their pens and label brushes are different objects.
  EXPECT_TRUE(base == ResultStyle::Create(line, 1.0));
  EXPECT_TRUE(base == base);

  // Each call makes a new pen with a new pattern vector, so two pens with the same pattern share
  // no object and can only be found equal by content.
  auto dashed = [](std::vector<float> pattern) {
    auto pen = std::make_shared<Pen>();
    pen->SetDashStyle(Pen::kDashed);
    pen->SetDashPattern(std::make_shared<std::vector<float>>(std::move(pattern)));
    return pen;
  };
  const auto label = geometry::LabelLayout::InitWithContent("M");
  struct Change {
    const char* member;
    std::function<void(ResultStyle&)> apply;
  };
  // Every row changes one thing against the base style, so a member left out of the comparison
  // fails under its own name. Several rows test near misses: an empty suffix against none, an
  // empty text against no text, and a stroke of the same colour whose width goes from 1 to 2. A
  // new stored member needs a row here.
  const Change changes[] = {
      {"DrawArrows", [](ResultStyle& s) { s.DrawArrows = true; }},
      {"ArrowsForPositive", [](ResultStyle& s) { s.ArrowsForPositive = false; }},
      {"ArrowsForNegative", [](ResultStyle& s) { s.ArrowsForNegative = false; }},
      {"ArrowHeads", [](ResultStyle& s) { s.ArrowHeads = false; }},
      {"PositiveSuffix", [](ResultStyle& s) { s.PositiveSuffix = " (C)"; }},
      {"NegativeSuffix", [](ResultStyle& s) { s.NegativeSuffix = ""; }},
      {"LabelColor", [](ResultStyle& s) { s.LabelColor = ColorRgba::Red; }},
      {"NoteColor", [](ResultStyle& s) { s.NoteColor = ColorRgba::Red; }},
      {"Fill", [](ResultStyle& s) { s.Fill = ColorRgba{0, 0, 0, 0}; }},
      {"ValueTextColor", [](ResultStyle& s) { s.ValueTextColor = ColorRgba::Red; }},
      {"SecondaryPen", [](ResultStyle& s) { s.SecondaryPen = nullptr; }},
      {"Stroke width", [line](ResultStyle& s) { s.Stroke = std::make_shared<Pen>(line, 2.0); }},
      {"LabelText", [](ResultStyle& s) { s.LabelText = std::string(); }},
      {"LabelText as a label", [label](ResultStyle& s) { s.LabelText = label; }},
      {"NoteText", [](ResultStyle& s) { s.NoteText = std::string("σ"); }},
      {"SecondLabelText", [](ResultStyle& s) { s.SecondLabelText = std::string("kN"); }},
      {"PartOption", [](ResultStyle& s) { s.PartOption = true; }},
      {"ShowMarks", [](ResultStyle& s) { s.ShowMarks = false; }},
      {"Label padding", [](ResultStyle& s) { s.Label.InsetX = 1; }},
      {"Label background", [](ResultStyle& s) { s.Label.Background = geometry::SolidBrush::Create(ColorRgba::Red); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.member);
    // The copy shares its pens and brushes with the base. The rows therefore replace a pointer and
    // never change the object behind it, which would alter the base as well and hide the
    // difference.
    ResultStyle changed = base;
    c.apply(changed);
    EXPECT_FALSE(changed == base);
    // Checked in both directions, so that a comparison depending on which side holds the change
    // would be caught.
    EXPECT_FALSE(base == changed);
  }

  // Pens count by their dash pattern too, which the pen's own equality leaves out.
  ResultStyle five = base;
  five.Stroke = dashed({5, 5});
  ResultStyle four = base;
  four.Stroke = dashed({4, 4});
  ResultStyle alsoFive = base;
  alsoFive.Stroke = dashed({5, 5});
  // Shows first that the pens alone compare equal despite patterns of 5 and 4; the inequality of
  // the styles on the next line can then only come from the pattern.
  EXPECT_TRUE(*five.Stroke == *four.Stroke);
  EXPECT_FALSE(five == four);
  EXPECT_TRUE(five == alsoFive);
  // A label compares by identity, a text by its characters.
  ResultStyle withLabel = base;
  withLabel.LabelText = label;
  ResultStyle sameLabel = base;
  sameLabel.LabelText = label;
  ResultStyle otherLabel = base;
  // A second label with the same content "M" but another identity, so a comparison by content
  // would wrongly find the two styles equal.
  otherLabel.LabelText = std::shared_ptr<geometry::ILabelContent>(geometry::LabelLayout::InitWithContent("M"));
  EXPECT_TRUE(withLabel == sameLabel);
  EXPECT_FALSE(withLabel == otherLabel);
}

}  // namespace
}  // namespace ui::results
