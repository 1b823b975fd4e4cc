// The keypad's colours in light and dark style, worked from the theme's own colours, and how a
// key draws its face.
#include <gtest/gtest.h>

#include <vector>

#include "geometry/drawing/SolidBrush.h"
#include "tests/support/FixedMetrics.h"
#include "tests/ui/sketch/values/KeypadFixture.h"
#include "ui/sketch/values/KeypadStyles.h"

namespace keypadtest {
namespace {

using geometry::ColorRgba;
using ui::sketch::KeypadStyles;

// The rounded fills a drawing makes: colour and radius.
class FillLog : public testsupport::FixedMetricRecorder {
 public:
  FillLog() : FixedMetricRecorder(100, 100) {}
  struct Fill {
    ColorRgba color;
    double radius;
  };
  std::vector<Fill> fills;
  void FillRoundedRectangle(const geometry::Brush* brush, double x, double y, double width, double height,
                            double radius) override {
    fills.push_back({dynamic_cast<const geometry::SolidBrush&>(*brush).Color(), radius});
    FixedMetricRecorder::FillRoundedRectangle(brush, x, y, width, height, radius);
  }
};

class KeypadStyling : public KeypadFixture {
 protected:
  void SetDark(bool dark) { platform_->Metrics()->SetDarkStyle(dark); }
};

TEST_F(KeypadStyling, ColoursInEachStyle) {
  const auto theme = ui::symbols::AppTheme::Current();
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    SetDark(dark);
    const ColorRgba contrast = dark ? ColorRgba::White : ColorRgba::Black;
    const ColorRgba face = theme->SecondaryBackground().Blend(contrast, 0.1);
    EXPECT_EQ(KeypadStyles::KeyFace(), face);

    const auto style = KeypadStyles::ControlStyle();
    EXPECT_EQ(style.Background, face);
    EXPECT_EQ(style.Base.Font, theme->Font22());
    EXPECT_EQ(style.Title.Font, theme->TitleFont22());
    EXPECT_EQ(style.Base.CornerRadius, 44.0);
    const ColorRgba text = dark ? ColorRgba::White : theme->InkShades().Base;
    EXPECT_EQ(style.Text.Main, text);
    EXPECT_EQ(style.Text.Second, face.Blend(contrast, dark ? 0.35 : 0.12));
    EXPECT_EQ(style.Normal.Main, text);
    EXPECT_EQ(style.Normal.Second, face.Blend(contrast, dark ? 0.25 : 0.18));
    // Pressed: the ink lightened 0.2; the white background darkened 0.05.
    EXPECT_EQ(style.Accent.Main, theme->InkShades().Base.Blend(ColorRgba::White, 0.2));
    EXPECT_EQ(style.Accent.Second, ColorRgba::White.Blend(ColorRgba::Black, 0.05));
    EXPECT_EQ(style.Selected, theme->DefaultStyle().Selected);

    const auto ruler = KeypadStyles::RulerControlStyle();
    const ColorRgba rulerFace = dark ? face.Blend(ColorRgba::White, 0.6) : ColorRgba::White;
    EXPECT_EQ(ruler.Background, rulerFace);
    EXPECT_EQ(ruler.Text.Main, theme->InkShades().Base);
    EXPECT_EQ(ruler.Normal.Main, theme->InkShades().Base.Blend(rulerFace, dark ? 0.5 : 0.7));

    // Keys take option 0 (normal) and 1 (pressed); unit buttons 5, 1 and 2, in font 14.
    const ui::sketch::KeypadStyle keys;
    EXPECT_EQ(keys.KeyNormal().FillColor, style.Text.Second);
    EXPECT_EQ(keys.KeyNormal().TextColor, text);
    EXPECT_EQ(keys.KeyPressed().FillColor, style.Accent.Second);
    EXPECT_EQ(keys.AccentNormal().Font, theme->TitleFont22());
    EXPECT_EQ(KeypadStyles::UnitNormal().FillColor, style.Normal.Second);
    EXPECT_EQ(KeypadStyles::UnitNormal().Font, theme->Font14());
    EXPECT_EQ(KeypadStyles::UnitNormal().CornerRadius, 44.0);
    EXPECT_EQ(KeypadStyles::UnitPressed().FillColor, style.Accent.Second);
    EXPECT_EQ(KeypadStyles::UnitSelected().TextColor, style.Selected.Main);
  }
  SetDark(false);
}

TEST_F(KeypadStyling, AKeyIsARoundedBarOfItsEffectiveFill) {
  OpenPage();
  auto& keypad = Keypad();
  // A square key of 62 is a circle; the point key, 40 high, a bar with radius 20.
  for (const auto& [key, radius] : {std::pair{keypad.DigitKey(5), 31.0}, std::pair{keypad.PointKey(), 20.0}}) {
    FillLog log;
    key->DrawBackground(log);
    ASSERT_EQ(log.fills.size(), 1u);
    EXPECT_EQ(log.fills[0].radius, radius);
    EXPECT_EQ(log.fills[0].color, *keypad.Style().KeyNormal().FillColor);
  }
  // Pressed, the key shows its pressed fill.
  keypad.DigitKey(5)->SetHighlighted(true);
  FillLog pressed;
  keypad.DigitKey(5)->DrawBackground(pressed);
  ASSERT_EQ(pressed.fills.size(), 1u);
  EXPECT_EQ(pressed.fills[0].color, *keypad.Style().KeyPressed().FillColor);
  keypad.DigitKey(5)->SetHighlighted(false);

  // A style without a fill draws no face at all.
  util::VisualStyle bare = keypad.Style().KeyNormal();
  bare.FillColor.reset();
  keypad.DigitKey(5)->SetNormalStyle(bare);
  FillLog none;
  keypad.DigitKey(5)->DrawBackground(none);
  EXPECT_TRUE(none.fills.empty());

  // The keypad's face and the ruler's style follow the style when styles are applied again.
  EXPECT_EQ(keypad.BackgroundColor(), KeypadStyles::KeyFace());
  SetDark(true);
  keypad.OnTreeChanged();
  EXPECT_EQ(keypad.BackgroundColor(), KeypadStyles::KeyFace());
  EXPECT_EQ(keypad.Ruler()->Style(), KeypadStyles::RulerControlStyle());
  SetDark(false);
}

}  // namespace
}  // namespace keypadtest
