// The page of result rows as people see it, with the keypad open on the force row while 250 is
// typed, in light and dark style. The PNG and SVG screenshots and the view tree are written to
// build/screenshots/ui-rows/ and compared with the reviewed goldens in tests/ui/sketch/values/goldens/
// (scripts/update-keypad-goldens.sh rewrites them; look at them and review the diff before
// committing).
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tests/ui/sketch/values/ResultRowFixture.h"
#include "tests/ui/sketch/values/ScreenshotCheck.h"

namespace rowtest {
namespace {

class RowScreenshots : public RowPageFixture, public ::testing::WithParamInterface<bool> {
 protected:
  RowScreenshots() {
    harness_.SetInterfaceStyle(GetParam() ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(GetParam());
    OpenPage();
  }
};

TEST_P(RowScreenshots, MatchTheirReviewedGoldens) {
  Tap(*Content().force);
  Clear();
  Type("250");
  harness_.Advance(std::chrono::milliseconds(100));
  ASSERT_TRUE(Content().presenter->IsOpen());
  const auto folder = hosttests::SourceFolder() / "build" / "screenshots" / "ui-rows";
  const auto goldens = hosttests::SourceFolder() / "tests" / "ui" / "sketch" / "values" / "goldens";
  screenshots::ExpectMatchesGoldens(harness_, folder, goldens, GetParam() ? "rows-dark" : "rows-light",
                                     "scripts/update-keypad-goldens.sh");
}

INSTANTIATE_TEST_SUITE_P(LightAndDark, RowScreenshots, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
}  // namespace rowtest
