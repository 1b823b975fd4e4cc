// The length and self-weight panel with the limit ratio panel below it, as people see them: a 6 m
// member at 30° with its own weight applied (0.4928 kN/m, 2.9568 kN over 6 m) and the ratio 360,
// on a phone (375 x 667) and a tablet (768 x 1024), light and dark, editable and read-only. The
// PNG and SVG screenshots and the view tree are written to build/screenshots/ui-results/panels/;
// four of them are compared with the reviewed goldens in tests/ui/results/panels/goldens/
// (scripts/update-panel-goldens.sh rewrites them; look at them and review the diff before
// committing). The four result value sections are shown the same way on a phone (strength-design
// symbols) and a tablet (allowable-stress symbols).
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>

#include "engine/records/CalculationRequest.h"
#include "engine/records/DesignParameters.h"
#include "numeric/Decimal.h"
#include "tests/support/ScreenGoldens.h"
#include "tests/ui/results/panels/PanelFixture.h"
#include "tests/ui/results/panels/SampleResults.h"
#include "ui/results/panels/AnglePanel.h"
#include "ui/results/panels/ResultValueSections.h"
#include "ui/results/panels/SingleValuePanel.h"

namespace ui::results {
namespace {

namespace fs = std::filesystem;
using numeric::Quantity;
using numeric::UnitDefinitions;

fs::path ShotFolder() { return hosttests::SourceFolder() / "build" / "screenshots" / "ui-results" / "panels"; }
fs::path GoldenFolder() { return hosttests::SourceFolder() / "tests" / "ui" / "results" / "panels" / "goldens"; }

// Width, dark, read-only.
using Param = std::tuple<int, bool, bool>;

class PanelScreens : public paneltest::PanelFixture, public ::testing::WithParamInterface<Param> {
 protected:
  [[nodiscard]] static std::string Name() {
    const auto [width, dark, readOnly] = GetParam();
    return "panels-" + std::to_string(width) + (dark ? "-dark" : "-light") + (readOnly ? "-readonly" : "");
  }
};

TEST_P(PanelScreens, ShowTheLengthAngleSelfWeightAndLimitRatio) {
  const auto [width, dark, readOnly] = GetParam();
  harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
  platform_->Metrics()->SetDarkStyle(dark);
  controller_.Gate().Run([&] {
    design_->SetExtentInput(Quantity::Create(UnitDefinitions::Metre(), 6));
    design_->SetAngleInput(Quantity::Create(UnitDefinitions::Degree(), 30));
    design_->SetOption(true);
    auto parameters = std::make_shared<engine::records::DesignParameters>();
    parameters->SegmentRatio = numeric::Decimal::FromDouble(360);
    design_->SetDesignParameters(parameters);
  });
  auto inputs = std::make_shared<engine::records::CalculationInputBlock>();
  inputs->SelfWeight = 0.0064 * 77000;
  inputs->MemberLength = Quantity::Create(UnitDefinitions::Metre(), 6);

  auto angle = std::make_shared<AnglePanel>();
  angle->SetReadOnly(readOnly);
  angle->SetCalculatedInputs(inputs);
  auto ratio = std::make_shared<SingleValuePanel>();
  ratio->SetReadOnly(readOnly);
  ratio->SetController(&controller_);
  OpenPage(angle, width, width >= 768 ? 1024 : 667, {ratio});
  ratio->Refresh();
  page_->content->InvalidateLayout();
  harness_.Advance(std::chrono::milliseconds(500));
  harness_.RunUntilIdle();

  fs::create_directories(ShotFolder());
  const std::string name = Name();
  harness_.ScreenshotPng(ShotFolder() / (name + ".png"));
  harness_.ScreenshotSvg(ShotFolder() / (name + ".svg"));
  const std::string tree = harness_.DumpTree();
  std::ofstream(ShotFolder() / (name + ".txt"), std::ios::binary) << tree;

  // The headings and the toggle's caption are shown.
  for (const char* text : {"Member length", "Inclination", "Deflection limit", "Span over limit ratio"}) {
    EXPECT_NE(tree.find(text), std::string::npos) << text;
  }
  ratio->SetController(nullptr);

  if ((width == 375 && !dark && !readOnly) || (width == 375 && dark && readOnly) ||
      (width == 768 && dark && !readOnly) || (width == 768 && !dark && readOnly)) {
    testsupport::ExpectScreenMatchesGoldens(ShotFolder(), GoldenFolder(), name, "scripts/update-panel-goldens.sh");
  }
}

// The four result value sections of a W18x50-like result, stacked, in US units under the
// strength-design code (φ) and the allowable-stress code (Ω).
using SectionParam = std::tuple<int, bool>;

class ResultSectionScreens : public paneltest::PanelFixture, public ::testing::WithParamInterface<SectionParam> {};

TEST_P(ResultSectionScreens, ShowDemandAndStrengthOfEveryCheck) {
  const auto [width, dark] = GetParam();
  harness_.SetInterfaceStyle(dark ? platform::InterfaceStyle::Dark : platform::InterfaceStyle::Light);
  platform_->Metrics()->SetDarkStyle(dark);
  if (width >= 768) harness_.SetIdiom(platform::Idiom::Pad);
  const double height = width >= 768 ? 1024 : 667;
  harness_.SetScreenSize(platform::Size{static_cast<double>(width), height}, platform::Insets{});
  harness_.ResizeWindow(width, height);
  auto units = paneltest::UsUnits();
  units.SetUnit(numeric::QuantityKindTags::Moment, UnitDefinitions::KipFoot().Key);
  controller_.SetPageUnits(units);

  auto column = std::make_shared<PanelColumn>();
  std::vector<std::shared_ptr<ResultValueSection>> sections{
      std::make_shared<ResultValueSectionA>(), std::make_shared<ResultValueSectionB>(),
      std::make_shared<ResultValueSectionC>(), std::make_shared<ResultValueSectionD>()};
  // The pad shows the allowable-stress symbols, the phone the strength-design ones.
  for (const auto& section : sections) {
    section->SetController(&controller_);
    section->SetAllowableStress(width >= 768);
    column->AddChildrenInOrder({section});
  }
  Show<platform::View>(column, {0, 40, static_cast<double>(width), 4 * 3 * 44.0});
  const ResultEntry entry = paneltest::SampleEntry(40);
  for (const auto& section : sections) section->Apply(entry);
  column->InvalidateLayout();
  harness_.RunUntilIdle();

  fs::create_directories(ShotFolder());
  const std::string name = "result-sections-" + std::to_string(width) + (dark ? "-dark" : "-light");
  harness_.ScreenshotPng(ShotFolder() / (name + ".png"));
  harness_.ScreenshotSvg(ShotFolder() / (name + ".svg"));
  std::ofstream(ShotFolder() / (name + ".txt"), std::ios::binary) << harness_.DumpTree();
  for (const auto& section : sections) section->SetController(nullptr);
  if ((width == 375 && !dark) || (width == 768 && dark)) {
    testsupport::ExpectScreenMatchesGoldens(ShotFolder(), GoldenFolder(), name, "scripts/update-panel-goldens.sh");
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ResultSectionScreens,
                         ::testing::Combine(::testing::Values(375, 768), ::testing::Values(false, true)),
                         [](const ::testing::TestParamInfo<SectionParam>& info) {
                           return std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "Dark" : "Light");
                         });

INSTANTIATE_TEST_SUITE_P(Sizes, PanelScreens,
                         ::testing::Combine(::testing::Values(375, 768), ::testing::Values(false, true),
                                            ::testing::Values(false, true)),
                         [](const ::testing::TestParamInfo<Param>& info) {
                           return std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) ? "Dark" : "Light") +
                                  (std::get<2>(info.param) ? "ReadOnly" : "");
                         });

}  // namespace
}  // namespace ui::results
