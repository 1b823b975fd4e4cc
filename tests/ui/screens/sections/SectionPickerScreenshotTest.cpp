// The section picker as people see it, on the phone and the pad, in light and dark style: the
// list of sections with each one's utilisation, the properties of a W14X90 upright and turned by
// a quarter, the shape panel, and one tagged shape figure. The PNG and SVG screenshots and the
// view trees are written to build/screenshots/ui-screens-sections/ and compared with the reviewed
// goldens in tests/ui/screens/sections/goldens/ (scripts/update-section-picker-goldens.sh rewrites
// them; look at them and review the diff before committing).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "engine/codes/sections/ShapeModel.h"
#include "geometry/drawing/Pen.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/screens/sections/PickerFixture.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/framework/theme/Theme.h"
#include "ui/screens/sections/FamilyFigure.h"
#include "ui/screens/sections/SectionPickerPage.h"
#include "ui/screens/sections/TaggedSectionFigureView.h"

namespace ui::screens {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr const char* kPickerScript = "scripts/update-section-picker-goldens.sh";

fs::path PickerShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "ui-screens-sections"; }
fs::path PickerGoldenFolder() { return hosttests::SourceFolder() / "tests" / "ui" / "screens" / "sections" / "goldens"; }

// (pad, dark)
class SectionPickerShots : public sectiontests::PickerTest,
                           public ::testing::WithParamInterface<std::tuple<bool, bool>> {
 protected:
  SectionPickerShots() : PickerTest(std::get<0>(GetParam())) {
    SetDark(std::get<1>(GetParam()));
    stack_->SetBarHidden(true, false);
    SectionPickerPage::Register();
  }
  ~SectionPickerShots() override { framework::PageNavigation::Register<SectionPageArgument>({}); }

  [[nodiscard]] std::string Name(const std::string& stem) const {
    return stem + (std::get<0>(GetParam()) ? "-pad-" : "-phone-") + (std::get<1>(GetParam()) ? "dark" : "light");
  }
  void ShootAndCompare(const std::string& name, const platform::View* view = nullptr) {
    fs::create_directories(PickerShotFolder());
    harness_.ScreenshotPng(PickerShotFolder() / (name + ".png"), view);
    harness_.ScreenshotSvg(PickerShotFolder() / (name + ".svg"), view);
    std::ofstream(PickerShotFolder() / (name + ".txt"), std::ios::binary) << harness_.DumpTree(view);
    testsupport::ExpectScreenMatchesGoldens(PickerShotFolder(), PickerGoldenFolder(), name, kPickerScript);
  }
  std::shared_ptr<SectionPickerPage> Open() {
    SectionPageArgument argument;
    argument.Key = key_;
    argument.First = std::string(engine::project::DocumentCollections::Designs);
    argument.Second = StoreDesign(0, "AAAAAAAAAAAAAAAAAAAAAQ");
    auto page = std::dynamic_pointer_cast<SectionPickerPage>(framework::PageNavigation::Open(argument));
    harness_.Advance(milliseconds(1000));
    harness_.RunUntilIdle();
    return page;
  }
};

TEST_P(SectionPickerShots, PickerListWithOutcomes) {
  const auto page = Open();
  ASSERT_NE(page, nullptr);
  ShootAndCompare(Name("section-picker-list"));
}

TEST_P(SectionPickerShots, PropertiesUprightAndTurned) {
  const auto page = Open();
  page->View()->ShowSection(cataloguetest::Shipped("W14X90"));
  harness_.Advance(milliseconds(500));
  ShootAndCompare(Name("section-properties-0"));
  const auto& list = page->View()->Properties()->List();
  for (const auto& row : list->Rows()) {
    if (row->OptionValue == 47) list->OnRowTapped(row);
  }
  harness_.Advance(milliseconds(500));
  ASSERT_EQ(page->View()->Properties()->FigureControl()->CurrentAngle(), 90);
  ShootAndCompare(Name("section-properties-90"));
}

TEST_P(SectionPickerShots, ShapePanel) {
  const auto page = Open();
  Tap(*page->View()->ShapeButton());
  harness_.Advance(milliseconds(500));
  ShootAndCompare(Name("section-shape-panel"));
}

TEST_P(SectionPickerShots, TaggedFigures) {
  if (std::get<0>(GetParam())) GTEST_SKIP() << "the figures are shot on the phone";
  // One offered and tagged, one with a one-letter tag (a round pill), one not offered.
  const auto style = framework::Theme::Current()->DefaultStyle();
  struct Item {
    const char* kind;
    const char* tag;
    double x;
  };
  for (const Item item : {Item{"Channel", "Channel", 20}, Item{"Tee", "T", 140}, Item{"Angle", "-", 260}}) {
    auto view = std::make_shared<TaggedSectionFigureView>();
    view->SetStyle(style);
    view->SetTag(item.tag);
    view->SetFigure(FamilyOutlineFigure(item.kind, std::make_shared<geometry::Pen>(style.Text.Main, 1.0),
                                        style.Text.Main.WithAlpha(48)));
    ASSERT_NE(Show<platform::View>(view, {item.x, 200, 110, 110}), nullptr);
  }
  harness_.RunUntilIdle();
  ShootAndCompare(Name("section-tagged-figures"));
}

INSTANTIATE_TEST_SUITE_P(Picker, SectionPickerShots, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                           return std::string(std::get<0>(info.param) ? "Pad" : "Phone") +
                                  (std::get<1>(info.param) ? "Dark" : "Light");
                         });

}  // namespace
}  // namespace ui::screens
