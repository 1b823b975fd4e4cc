// The material picker as people see it: the selection on a phone (390 x 844) and on a pad in a
// 1024 x 768 window, and the detail of a tapped grade on the phone, each light and dark,
// opened on a stored worked example whose rows are calculated with their materials. The PNG and SVG
// screenshots and the view tree are written to build/screenshots/ui-screens-materials/ and
// compared with the reviewed goldens in tests/ui/screens/materials/goldens/
// (scripts/update-material-picker-goldens.sh rewrites them; look at them and review the diff before
// committing).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/ScreenGoldens.h"
#include "tests/ui/screens/materials/PickerFixture.h"

namespace ui::screens {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

fs::path PickerShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "ui-screens-materials"; }
fs::path PickerGoldenFolder() {
  return hosttests::SourceFolder() / "tests" / "ui" / "screens" / "materials" / "goldens";
}

struct Look {
  bool pad;
  bool dark;
  bool detail;
};

std::string NameOf(const Look& look) {
  return std::string("material-picker-") + (look.detail ? "detail-" : "") + (look.pad ? "pad" : "phone") +
         (look.dark ? "-dark" : "-light");
}

class PickerScreens : public pickertests::PickerTest, public ::testing::WithParamInterface<Look> {
 protected:
  PickerScreens() : PickerTest(GetParam().pad) {
    // The pad as a 1024 x 768 window.
    if (GetParam().pad) harness_.ResizeWindow(1024, 768);
    SetDark(GetParam().dark);
  }
};

TEST_P(PickerScreens, TheSelectionAndTheDetailOnAStoredExample) {
  const Look look = GetParam();
  const std::string id = StoreExample();
  const auto page = Open(ArgumentFor(id, std::string("ASTM A992")));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->Loaded());
  const auto& screen = page->View();
  EXPECT_EQ(screen->Frame().Width(), look.pad ? 1024 : 390);
  EXPECT_EQ(screen->Category(), 0);
  if (look.detail) {
    const auto& items = screen->List()->AllItems();
    const auto s355 = std::find_if(items.begin(), items.end(), [](const MaterialListItem& item) {
      return item.Key() == std::optional<std::string>("EN 10025-2 S355");
    });
    ASSERT_NE(s355, items.end());
    screen->OnRowSelected(*s355);
  }
  harness_.Advance(milliseconds(1000));
  harness_.RunUntilIdle();
  EXPECT_EQ(screen->DetailShown(), look.detail);

  const std::string name = NameOf(look);
  fs::create_directories(PickerShotFolder());
  harness_.ScreenshotPng(PickerShotFolder() / (name + ".png"));
  harness_.ScreenshotSvg(PickerShotFolder() / (name + ".svg"));
  std::ofstream(PickerShotFolder() / (name + ".txt"), std::ios::binary) << harness_.DumpTree();
  testsupport::ExpectScreenMatchesGoldens(PickerShotFolder(), PickerGoldenFolder(), name,
                                          "scripts/update-material-picker-goldens.sh");
}

INSTANTIATE_TEST_SUITE_P(Looks, PickerScreens,
                         ::testing::Values(Look{false, false, false}, Look{false, true, false},
                                           Look{true, false, false}, Look{true, true, false},
                                           Look{false, false, true}, Look{false, true, true}),
                         [](const ::testing::TestParamInfo<Look>& info) {
                           std::string name = NameOf(info.param).substr(std::string("material-picker-").size());
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
}  // namespace ui::screens
