// The keypad as people see it: a value being typed on a phone page, in light and dark style,
// upright and turned. The PNG and SVG screenshots and the view tree are written to
// build/screenshots/ui-keypad/ and compared with the reviewed goldens in
// tests/ui/sketch/values/goldens/ (scripts/update-keypad-goldens.sh rewrites them; look at them
// and review the diff before committing). The PNGs may differ by a rasteriser's anti-aliasing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/ui/sketch/values/KeypadFixture.h"
#include "tests/ui/sketch/values/ScreenshotCheck.h"

namespace keypadtest {
namespace {

namespace fs = std::filesystem;

fs::path ScreenshotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "ui-keypad"; }
fs::path GoldenFolder() { return hosttests::SourceFolder() / "tests" / "ui" / "sketch" / "values" / "goldens"; }

struct Shot {
  bool dark;
  bool landscape;
  [[nodiscard]] std::string Name() const {
    return std::string("keypad-") + (dark ? "dark" : "light") + (landscape ? "-landscape" : "-portrait");
  }
};

class KeypadScreenshots : public KeypadFixture, public ::testing::WithParamInterface<Shot> {
 protected:
  KeypadScreenshots() {
    const Shot shot = GetParam();
    harness_.SetInterfaceStyle(shot.dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(shot.dark);
    if (shot.landscape) harness_.ResizeWindow(844, 390);
    OpenPage();
  }
};

TEST_P(KeypadScreenshots, MatchTheirReviewedGoldens) {
  const std::string name = GetParam().Name();
  Layer().State().SetQuantity(numeric::Quantity(Metres(), 250.0));
  Layer().State().SetLowerLimit(numeric::Quantity(Metres(), 0.0));
  AttachToValue();
  for (int i = 0; i < 3; ++i) Tap(*Keypad().BackspaceKey());  // the stored 250 away
  TapDigits("12.5");
  harness_.Advance(std::chrono::milliseconds(100));
  ASSERT_EQ(Shown(), "12.5");

  screenshots::ExpectMatchesGoldens(harness_, ScreenshotFolder(), GoldenFolder(), name,
                                     "scripts/update-keypad-goldens.sh");
}

INSTANTIATE_TEST_SUITE_P(StylesAndTurns, KeypadScreenshots,
                         ::testing::Values(Shot{false, false}, Shot{true, false}, Shot{false, true}, Shot{true, true}),
                         [](const ::testing::TestParamInfo<Shot>& info) {
                           std::string name = info.param.Name();
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
}  // namespace keypadtest
