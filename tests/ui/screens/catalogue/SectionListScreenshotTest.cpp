// The section list as people see it: eight IPE sections on a phone page under their group header,
// two of them with a utilisation strip, in light and dark style. The list's native view is drawn
// by the platform's harness to PNG and SVG under build/screenshots/ui-screens-catalogue/ and
// compared with the reviewed goldens in tests/ui/screens/catalogue/goldens/;
// scripts/update-catalogue-goldens.sh copies them over the goldens, to be looked at and reviewed
// as a diff before they are committed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "numeric/QuantityKindTags.h"
#include "numeric/UnitDefinitions.h"
#include "tests/support/PngPixels.h"
#include "tests/ui/ios/host/PeerFixture.h"
#include "tests/ui/screens/catalogue/CatalogueTestSupport.h"
#include "ui/ios/host/NativeIosCellView.h"
#include "ui/ios/host/NativeIosListView.h"
#include "ui/screens/catalogue/SectionBrowserSettings.h"
#include "ui/screens/catalogue/SectionFigureElement.h"
#include "ui/screens/catalogue/SectionListView.h"

namespace ui::screens {
namespace {

namespace fs = std::filesystem;

constexpr double kListWidth = 390;
// The group header, eight rows and the group's footer.
constexpr double kListHeight = 44 + 8 * 44 + 11;

fs::path ListPicture(const std::string& file) {
  const fs::path folder = cataloguetest::SourceRoot() / "build" / "screenshots" / "ui-screens-catalogue";
  fs::create_directories(folder);
  return folder / file;
}

fs::path ListGolden(const std::string& file) {
  return cataloguetest::SourceRoot() / "tests" / "ui" / "screens" / "catalogue" / "goldens" / file;
}

std::string TextOfFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The SVG text with every embedded picture's data left out, and the pictures' and surfaces'
// numbers (which count those the program has made so far).
std::string WithoutPixels(const std::string& text) {
  static const std::regex data("data:image/png;base64,[A-Za-z0-9+/=]*");
  static const std::regex number("(image|surface)[0-9]+");
  return std::regex_replace(std::regex_replace(text, data, "data:"), number, "$1");
}

class SectionListScreens : private cataloguetest::ShippedResources, public hosttests::PeerFixture {
 protected:
  // The eight IPE sections from IPE 160 on, by designation, for a metric user, with their weight
  // per length; IPE 200 and IPE 240 have a utilisation (0.62 and 1.08), the others none.
  std::shared_ptr<ui::ios::NativeIosListView> ShowEightRows(const std::shared_ptr<SectionListView>& list) {
    auto state = std::make_shared<SectionBrowserState>();
    auto settings = state->Settings();
    settings.SetChosenProperty(SectionBrowserState::kDefaultChosenProperty);
    state->SetSettings(settings);
    list->SetState(state);
    auto units = numeric::UnitPreferences::Create();
    units.SetUnit(numeric::QuantityKindTags::SectionLength, numeric::UnitDefinitions::Millimetre().Key);
    units.SetUnit(numeric::QuantityKindTags::ForcePerLength, numeric::UnitDefinitions::KilonewtonPerMetre().Key);
    list->SetUnits(units);
    list->SetNumberFormat(services::TextRecord("Standard", 3));
    list->SetRowFont(framework::Theme::Current()->FontB14());
    list->SetUtilisationProvider([](const SectionItem& section) {
      const auto name = section->Name().value_or("");
      if (name == "IPE 200") return SectionUtilisation{true, 0.62};
      if (name == "IPE 240") return SectionUtilisation{true, 1.08};
      return SectionUtilisation{true, std::nullopt};
    });
    SectionBrowserSettings browse;
    browse.SetSearchText(std::string("IPE"));
    const auto all = SectionQueries::FilterAndSort(browse, "IBeam", true);
    std::vector<framework::SectionedRow<std::string, SectionItem>> rows;
    bool started = false;
    for (const auto& section : all) {
      started = started || section->Name() == "IPE 160";
      if (started && rows.size() < 8) rows.push_back({*section->Name(), section});
    }
    EXPECT_EQ(rows.size(), 8u);
    const auto view = Show<ui::ios::NativeIosListView>(list, {0, 100, kListWidth, kListHeight});
    list->SetItems(SectionListView::Sections<std::string>{{"IPE", rows}}, false);
    harness_.RunUntilIdle();
    return view;
  }
};

// Anti-aliasing may differ by a few steps between backend builds: a pixel differs when a channel
// is more than 24 steps off, and at most 0.2 % of the pixels may. The SVG text is compared whole.
TEST_F(SectionListScreens, EightRowsOfOneFamilyInLightAndDarkStyle) {
  for (const bool dark : {false, true}) {
    harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
    platform_->Metrics()->SetDarkStyle(dark);
    const auto list = std::make_shared<SectionListView>();
    const auto view = ShowEightRows(list);
    ASSERT_NE(view, nullptr);
    // Every row is bound, its outline drawn, and the two strips are there.
    int strips = 0;
    for (int row = 0; row < 8; ++row) {
      const auto cell = std::dynamic_pointer_cast<ui::ios::NativeIosCellView>(view->CellAt(platform::RowPath(row, 0)));
      ASSERT_NE(cell, nullptr) << row;
      const auto element = std::dynamic_pointer_cast<SectionRow>(cell->CellOwner());
      ASSERT_NE(element, nullptr) << row;
      EXPECT_TRUE(element->Utilisation().Computed) << row;
      EXPECT_NE(element->Figure()->Figure(), nullptr) << row;
      strips += element->Utilisation().Ratio ? 1 : 0;
    }
    EXPECT_EQ(strips, 2);
    const std::string stem = std::string("ipe-list-") + (dark ? "dark" : "light");
    harness_.ScreenshotPng(ListPicture(stem + ".png"), view.get());
    harness_.ScreenshotSvg(ListPicture(stem + ".svg"), view.get());
    view->RemoveFromSuperview();
  }
  for (const bool dark : {false, true}) {
    const std::string stem = std::string("ipe-list-") + (dark ? "dark" : "light");
    SCOPED_TRACE(stem);
    // The document's structure: its clips, boxes and pictures' sizes, without the pictures' encoded
    // pixels (which the PNG comparison covers, with its tolerance).
    EXPECT_TRUE(WithoutPixels(TextOfFile(ListGolden(stem + ".svg"))) == WithoutPixels(TextOfFile(ListPicture(stem + ".svg"))))
        << "see " << ListPicture(stem + ".svg") << " (scripts/update-catalogue-goldens.sh makes the goldens)";
    std::string error;
    const auto expected = testsupport::ReadPng(ListGolden(stem + ".png").string(), error);
    ASSERT_TRUE(expected) << error << " (scripts/update-catalogue-goldens.sh makes the goldens)";
    const auto actual = testsupport::ReadPng(ListPicture(stem + ".png").string(), error);
    ASSERT_TRUE(actual) << error;
    ASSERT_EQ(expected->width, actual->width);
    ASSERT_EQ(expected->height, actual->height);
    EXPECT_LE(testsupport::PixelsOff(*expected, *actual, 24), actual->pixels.size() / 500)
        << "see " << ListPicture(stem + ".png");
  }
}

}  // namespace
}  // namespace ui::screens
