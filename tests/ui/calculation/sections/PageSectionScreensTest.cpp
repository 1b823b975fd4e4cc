// The ten page sections on a page of the harness with the fixture beam's result, as people see
// them in the side column (320 wide) and on a phone (375), light and dark. The PNG and SVG
// screenshots and the view trees go to build/screenshots/ui-calculation/sections/; four pages (the
// flexure, compression, first stress and length-formula pages) are compared with the reviewed
// goldens in tests/ui/calculation/sections/goldens/ (scripts/update-page-section-goldens.sh
// rewrites them; look at them and review the diff before committing).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "tests/support/ScreenGoldens.h"
#include "tests/ui/calculation/sections/PageSectionFixture.h"
#include "ui/calculation/sections/CheckPages.h"
#include "ui/calculation/sections/FormulaPages.h"
#include "ui/calculation/sections/StressPages.h"
#include "ui/calculation/sections/ValueCells.h"
#include "ui/results/lists/SpanFigureSection.h"
#include "ui/results/panels/ResultValueSections.h"

namespace pagesections {
namespace {

using namespace ui::calculation;

struct PageForm {
  const char* Name;
  std::function<std::shared_ptr<PageSection>()> Make;
  bool Golden;
};

const PageForm kPages[] = {
    {"deflection", [] { return std::make_shared<DeflectionPage>(); }, false},
    {"flexure", [] { return std::make_shared<FlexurePage>(); }, true},
    {"shear", [] { return std::make_shared<ShearPage>(); }, false},
    {"tension", [] { return std::make_shared<TensionPage>(); }, false},
    {"compression", [] { return std::make_shared<CompressionPage>(); }, true},
    {"stress-a", [] { return std::make_shared<StressPageA>(); }, true},
    {"stress-b", [] { return std::make_shared<StressPageB>(); }, false},
    {"stress-c", [] { return std::make_shared<StressPageC>(); }, false},
    {"length-formula", [] { return std::make_shared<LengthFormulaPage>(); }, true},
    {"slope", [] { return std::make_shared<SlopePage>(); }, false},
};

// After the view tree, what the page shows in words: its title, every cell top to bottom (caption,
// value, hidden), and every formula row (label, range, terms).
void AppendShownTexts(const PageSection& page, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::app);
  out << "title: " << page.Title() << "\n";
  for (const auto& child : page.StackedChildren()) {
    if (const auto cell = std::dynamic_pointer_cast<ValueCell>(child)) {
      out << "cell: " << (cell->Figure() ? cell->Figure()->ToString() + " | " : std::string()) << cell->Caption().value_or("")
          << " = " << cell->ValueText().value_or("(none)") << (cell->HiddenOverride().value_or(false) ? " (hidden)" : "")
          << "\n";
    }
  }
  if (const auto* list = dynamic_cast<const ListPageSection*>(&page)) {
    for (const auto& row : list->List()->Spans()) {
      out << "row: " << row.Marker << " [" << row.Start.Value() << ", " << row.End.Value() << "] " << TermsText(row.Figure)
          << "\n";
    }
  }
}

class PageScreens : public PageSectionFixture,
                    public ::testing::WithParamInterface<std::tuple<std::size_t, double, bool>> {};

TEST_P(PageScreens, ShowTheFixtureResult) {
  const auto [index, width, dark] = GetParam();
  const PageForm& form = kPages[index];
  const std::string name =
      std::string(form.Name) + "-" + std::to_string(static_cast<int>(width)) + (dark ? "-dark" : "-light");
  UseWindow(width, 1400, dark);
  const std::shared_ptr<PageSection> page = form.Make();
  OpenPage(page);
  ShowFixture(*page);
  Settle();
  // The window just as tall as the page, so that the picture holds nothing else.
  harness_.ResizeWindow(width, std::ceil(page->Measure().Y()));
  Settle();
  // Stacked from the top: every child framed as wide as the page, one under the other.
  double y = 0.0;
  for (const auto& child : page->StackedChildren()) {
    if (child->HiddenOverride().value_or(false)) continue;
    EXPECT_DOUBLE_EQ(child->Frame().Y(), y) << name;
    EXPECT_DOUBLE_EQ(child->Frame().Width(), width) << name;
    y += child->Frame().Height();
  }
  EXPECT_DOUBLE_EQ(page->Measure().Y(), y + PageSection::kBottomPadding) << name;
  const auto folder = sectionscreens::ShotFolder("ui-calculation/sections");
  sectionscreens::WriteScreen(harness_, folder, name);
  AppendShownTexts(*page, folder / (name + ".txt"));
  if (form.Golden && width == 375.0) {
    testsupport::ExpectScreenMatchesGoldens(folder, hosttests::SourceFolder() / "tests/ui/calculation/sections/goldens",
                                            name, "scripts/update-page-section-goldens.sh");
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, PageScreens,
                         ::testing::Combine(::testing::Range(std::size_t{0}, std::size(kPages)),
                                            ::testing::Values(320.0, 375.0), ::testing::Values(false, true)),
                         [](const auto& info) {
                           std::string name = kPages[std::get<0>(info.param)].Name;
                           std::erase(name, '-');
                           return name + std::to_string(static_cast<int>(std::get<1>(info.param))) +
                                  (std::get<2>(info.param) ? "Dark" : "Light");
                         });

}  // namespace
}  // namespace pagesections
