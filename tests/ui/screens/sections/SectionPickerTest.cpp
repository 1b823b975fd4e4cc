// The section picker as a user works it on the virtual clock with the shipped catalogue and a
// stored example design.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/codes/catalogue/PropertySet.h"
#include "tests/ui/screens/sections/PickerFixture.h"
#include "ui/framework/pages/PageNavigation.h"
#include "ui/screens/sections/SectionPickerPage.h"

namespace ui::screens {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

class SectionPickerTest : public sectiontests::PickerTest {
 protected:
  SectionPickerTest() {
    SectionPickerPage::Register();
    stack_->SetBarHidden(true, false);
  }
  ~SectionPickerTest() override { framework::PageNavigation::Register<SectionPageArgument>({}); }

  std::shared_ptr<SectionPickerPage> Open(const std::string& id) {
    SectionPageArgument argument;
    argument.Key = key_;
    argument.First = std::string(engine::project::DocumentCollections::Designs);
    argument.Second = id;
    auto page = std::dynamic_pointer_cast<SectionPickerPage>(framework::PageNavigation::Open(argument));
    harness_.Advance(milliseconds(1000));
    return page;
  }
  void Shoot(const std::string& name) {
    const fs::path folder = hosttests::SourceFolder() / "build" / "screenshots" / "ui-screens-sections";
    fs::create_directories(folder);
    harness_.ScreenshotPng(folder / (name + ".png"));
    std::ofstream(folder / (name + ".txt"), std::ios::binary) << harness_.DumpTree();
  }
};

TEST_F(SectionPickerTest, Explore) {
  const auto page = Open(StoreDesign(90.0));
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->View(), nullptr);
  harness_.Advance(milliseconds(1000));
  Shoot("explore-list");
  const auto listed = Listed(*page->View()->List());
  ASSERT_FALSE(listed.empty());
  page->View()->ShowSection(cataloguetest::Shipped("W18X50"));
  harness_.Advance(milliseconds(1000));
  Shoot("explore-properties");
  page->View()->HideProperties();
  page->View()->ShowPanelAnimated();
  harness_.Advance(milliseconds(1000));
  Shoot("explore-panel");
}

}  // namespace
}  // namespace ui::screens
