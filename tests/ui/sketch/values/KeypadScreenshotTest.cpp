// The keypad as people see it: a value being typed on a phone page, in light and dark style,
// upright and turned. The PNG and SVG screenshots and the view tree are written to
// build/screenshots/ui-keypad/ and compared with the reviewed goldens in
// tests/ui/sketch/values/goldens/ (scripts/update-keypad-goldens.sh rewrites them; look at them
// and review the diff before committing). The PNGs may differ by a rasteriser's anti-aliasing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/kit/Harness.h"
#include "tests/support/PngPixels.h"
#include "tests/ui/sketch/values/KeypadFixture.h"

namespace keypadtest {
namespace {

namespace fs = std::filesystem;

fs::path ScreenshotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "ui-keypad"; }
fs::path GoldenFolder() { return hosttests::SourceFolder() / "tests" / "ui" / "sketch" / "values" / "goldens"; }

std::string TextOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The SVG text without the numbers the vector writer gives its embedded images and surfaces,
// which count every image the process has written so far.
std::string WithoutImageNumbers(const std::string& svg) {
  std::string out;
  out.reserve(svg.size());
  for (std::size_t i = 0; i < svg.size();) {
    bool named = false;
    for (const std::string_view name : {"image", "surface"}) {
      if (svg.compare(i, name.size(), name) == 0) {
        out.append(name);
        i += name.size();
        while (i < svg.size() && svg[i] >= '0' && svg[i] <= '9') ++i;
        named = true;
        break;
      }
    }
    if (!named) out.push_back(svg[i++]);
  }
  return out;
}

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

  const fs::path png = ScreenshotFolder() / (name + ".png");
  const fs::path svg = ScreenshotFolder() / (name + ".svg");
  const fs::path tree = ScreenshotFolder() / (name + ".txt");
  harness_.ScreenshotPng(png);
  harness_.ScreenshotSvg(svg);
  std::ofstream(tree, std::ios::binary) << harness_.DumpTree();

  std::string error;
  const auto expected = testsupport::ReadPng((GoldenFolder() / (name + ".png")).string(), error);
  ASSERT_TRUE(expected) << error << " (scripts/update-keypad-goldens.sh makes the goldens)";
  const auto actual = testsupport::ReadPng(png.string(), error);
  ASSERT_TRUE(actual) << error;
  ASSERT_EQ(actual->width, expected->width);
  ASSERT_EQ(actual->height, expected->height);
  EXPECT_LE(testsupport::PixelsOff(*expected, *actual, 24), actual->pixels.size() / 500) << "see " << png;
  EXPECT_TRUE(WithoutImageNumbers(TextOf(GoldenFolder() / (name + ".svg"))) == WithoutImageNumbers(TextOf(svg)))
      << "see " << svg;
  EXPECT_EQ(TextOf(GoldenFolder() / (name + ".txt")), TextOf(tree)) << "see " << tree;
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
