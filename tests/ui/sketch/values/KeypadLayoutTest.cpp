// Where the keypad and its keys go: the key size on a screen, the height screens reserve, the
// bottom and side forms, and the cells of the keys and the unit strip, against closed forms
// worked by hand (k = key size, s = (44 / 3) / 3, b = bottom inset).
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "tests/ui/sketch/values/KeypadFixture.h"
#include "ui/framework/theme/DisplayEnvironment.h"
#include "ui/ios/host/NativeIosView.h"

namespace keypadtest {
namespace {

using geometry::Box2D;
using ui::sketch::KeypadLayout;

constexpr double kSpacing = 4.888888888888888;

// A display whose screen size the test gives (or withholds).
class FixedScreen : public ui::framework::DisplayEnvironment {
 public:
  explicit FixedScreen(std::optional<ui::framework::DisplaySize> size) : size_(size) {}
  [[nodiscard]] bool IsDarkStyle() const override { return false; }
  [[nodiscard]] std::int32_t DeviceKind() const override { return kPhone; }
  [[nodiscard]] std::optional<ui::framework::DisplaySize> ScreenSize() const override { return size_; }

 private:
  std::optional<ui::framework::DisplaySize> size_;
};

void ExpectBox(const Box2D& actual, double x, double y, double w, double h) {
  EXPECT_NEAR(actual.Left(), x, 1e-9);
  EXPECT_NEAR(actual.Top(), y, 1e-9);
  EXPECT_NEAR(actual.Width(), w, 1e-9);
  EXPECT_NEAR(actual.Height(), h, 1e-9);
}

TEST(KeypadLayoutKeySize, AFifthOfTheShorterSideWithin44And66UnlessTheWidthIsNarrower) {
  EXPECT_EQ(KeypadLayout::KeySpacing(), kSpacing);
  struct Case {
    std::optional<ui::framework::DisplaySize> screen;
    double width;
    double keySize;
  };
  const Case cases[] = {
      {ui::framework::DisplaySize{390, 844}, 390, 66},    // 78 held at 66; (390 - 2s) / 5 = 76.04
      {ui::framework::DisplaySize{375, 812}, 375, 66},    // 75 held at 66
      {ui::framework::DisplaySize{320, 568}, 375, 64},    // 320 / 5
      {std::nullopt, 375, 66},                            // no size: 400 x 800 gives 80, held at 66
      {ui::framework::DisplaySize{320, 568}, 320, (320 - 2 * kSpacing) / 5},  // 62.04 < 64
      {ui::framework::DisplaySize{180, 300}, 400, 44},    // 36 held at 44
      {ui::framework::DisplaySize{390, 844}, 200, (200 - 2 * kSpacing) / 5},  // 38.04: below 44
      {ui::framework::DisplaySize{844, 390}, 844, 66},    // landscape: the shorter side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const hosttests::PlatformSlots slots;
    ui::framework::Theme::SetCurrent(std::make_shared<ui::symbols::AppTheme>(std::make_shared<FixedScreen>(c.screen)));
    EXPECT_DOUBLE_EQ(KeypadLayout::KeySize(c.width), c.keySize);
    // No platform host: no bottom inset.
    EXPECT_DOUBLE_EQ(KeypadLayout::Height(false, c.width), 3.5 * c.keySize + 2 * kSpacing);
  }
}

TEST(KeypadLayoutCell, CellsCountRowsUpFromTheBottomAndShrinkByTheirInsets) {
  const ui::sketch::KeyGrid grid{10, 200, 60, 30, 2, 4};
  ExpectBox(KeypadLayout::Cell(0, 0, grid), 12, 174, 56, 22);
  ExpectBox(KeypadLayout::Cell(2, 1, grid, 2, 3), 132, 84, 116, 82);
  // An inset larger than half the cell leaves nothing, not a negative size.
  ExpectBox(KeypadLayout::Cell(0, 0, {0, 10, 3, 3, 2, 2}), 1.5, 8.5, 0, 0);
}

class KeypadPlacement : public KeypadFixture {
 protected:
  KeypadPlacement() {
    harness_.SetScreenSize({390, 844}, {47, 0, 34, 0});
    OpenPage();
  }
};

TEST_F(KeypadPlacement, HeightAddsTwoSpacingsAndTheBottomInset) {
  EXPECT_EQ(KeypadLayout::BottomInset(), 34);
  EXPECT_DOUBLE_EQ(KeypadLayout::Height(false, 390), 3.5 * 66 + 2 * kSpacing + 34);  // 274.78
  EXPECT_DOUBLE_EQ(KeypadLayout::Height(true, 390), 4 * 66 + 2 * kSpacing + 34);
}

TEST_F(KeypadPlacement, BottomAndSideFormsShownAndHidden) {
  auto& keypad = Keypad();
  const Box2D area = Box2D::Init(0, 0, 390, 844);
  const double h = 3.5 * 66 + 2 * kSpacing + 34;
  EXPECT_DOUBLE_EQ(KeypadLayout::PlaceInFrame(keypad, area, true, false, false), h);
  ExpectBox(keypad.Frame(), 0, 844 - h, 390, h);
  EXPECT_FALSE(keypad.Hidden());
  EXPECT_FALSE(keypad.TallUnitStrip());

  EXPECT_EQ(KeypadLayout::PlaceInFrame(keypad, area, false, false, true), 0.0);
  const double tall = 4 * 66 + 2 * kSpacing + 34;
  ExpectBox(keypad.Frame(), 0, 844, 390, tall);  // one keypad height below its shown place
  EXPECT_TRUE(keypad.Hidden());
  EXPECT_TRUE(keypad.TallUnitStrip());

  // The side form: a column 44 wide at the right edge from the top inset down; hidden, 42 further.
  EXPECT_EQ(KeypadLayout::PlaceInFrame(keypad, area, true, true, false), 844 - 47);
  ExpectBox(keypad.Frame(), 346, 47, 44, 797);
  EXPECT_EQ(KeypadLayout::PlaceInFrame(keypad, area, false, true, false), 0.0);
  ExpectBox(keypad.Frame(), 388, 47, 44, 797);

  // This platform never asks for the side form.
  EXPECT_FALSE(ui::sketch::KeypadView::UsesSideForm());
  EXPECT_FALSE(ui::sketch::KeypadView::SideFormFlag());
}

TEST_F(KeypadPlacement, KeysFillFiveColumnsAndTheUnitStripSitsAboveColumnsOneToFour) {
  AttachToValue();
  harness_.RunUntilIdle();
  const auto& keypad = Keypad();
  const double k = 66;
  const double w = 390;
  const double h = keypad.Frame().Height();
  const double x0 = (w - 5 * k) / 2;  // 30: centred
  const double yb = h - kSpacing - 34;
  ExpectBox(keypad.DigitKey(0)->Frame(), x0 + 2, yb - k + 2, k - 4, k - 4);
  ExpectBox(keypad.DigitKey(5)->Frame(), x0 + 2 * k + 2, yb - 2 * k + 2, k - 4, k - 4);
  ExpectBox(keypad.DigitKey(9)->Frame(), x0 + 3 * k + 2, yb - 3 * k + 2, k - 4, k - 4);
  ExpectBox(keypad.Ruler()->Frame(), x0 + 4 * k + 2, yb - 3 * k + 2, k - 4, 3 * k - 4);
  // Column 0 above the 0 key: point, sign, backspace, each two thirds of a key high.
  const double third = k * 0.6666666666666666;
  ExpectBox(keypad.PointKey()->Frame(), x0 + 2, yb - k - third + 2, k - 4, third - 4);
  ExpectBox(keypad.SignKey()->Frame(), x0 + 2, yb - k - 2 * third + 2, k - 4, third - 4);
  ExpectBox(keypad.BackspaceKey()->Frame(), x0 + 2, yb - k - 3 * third + 2, k - 4, third - 4);
  // Six length units share 4k: each 4k / 6 wide, half a key high, directly above the keys.
  const auto& units = keypad.UnitKeys();
  ASSERT_EQ(units.size(), 6u);
  for (std::size_t i = 0; i < units.size(); ++i) {
    SCOPED_TRACE(i);
    ExpectBox(units[i]->Frame(), x0 + k + i * 4 * k / 6 + 2, yb - 3.5 * k + 4, 4 * k / 6 - 4, k / 2 - 8);
  }
}

// A keypad in the side column, which has room for the ruler alone.
class RulerOnlyKeypad : public ui::sketch::KeypadView {
 public:
  [[nodiscard]] bool ShowsRulerOnly() const override { return true; }
};

TEST_F(KeypadPlacement, TheRulerAloneFillsTheSideColumnBelowItsTop) {
  const auto keypad = std::make_shared<RulerOnlyKeypad>();
  ASSERT_NE(Show<ui::ios::NativeIosView>(keypad, {346, 47, 44, 797}), nullptr);
  ExpectBox(keypad->Ruler()->Frame(), 0, 54, 44, 797 - 54);
  EXPECT_TRUE(keypad->Ruler()->RulerOnly());
  for (int d = 0; d <= 9; ++d) EXPECT_TRUE(keypad->DigitKey(d)->Hidden());
  EXPECT_TRUE(keypad->PointKey()->Hidden());
  EXPECT_TRUE(keypad->BackspaceKey()->Hidden());
  EXPECT_TRUE(keypad->SignKey()->Hidden());
  EXPECT_FALSE(keypad->Ruler()->Hidden());
}

}  // namespace
}  // namespace keypadtest
