// The five check pages on a page of the harness: what their cells show for every shape of result
// entry (one table), published check values through the page's formatter, and the new layout a
// page asks for when a limit-state cell appears or disappears.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "tests/ui/calculation/sections/PageSectionFixture.h"
#include "ui/calculation/sections/CheckPages.h"
#include "ui/calculation/sections/SectionTexts.h"
#include "ui/results/panels/ResultValueSections.h"

namespace pagesections {
namespace {

using engine::analysis::GoverningFlexureValue;
using engine::analysis::GoverningValue;
using engine::records::CheckResult;
using numeric::BoundedDouble;
using namespace ui::calculation;

std::shared_ptr<const CheckResult> Item(std::optional<double> value, bool notApplicable = false) {
  CheckResult result;
  result.Value = value;
  result.NotApplicable = notApplicable;
  return std::make_shared<const CheckResult>(result);
}

GoverningValue Governing(double demand, std::optional<double> capacity) {
  GoverningValue value;
  value.Demand = BoundedDouble::FromDouble(demand);
  if (capacity) {
    value.Capacity = BoundedDouble::FromDouble(*capacity);
    value.Ratio = BoundedDouble::FromDouble(demand / *capacity);
  }
  return value;
}

TEST(Probe, Texts) {}

class CheckPagesOnAPage : public PageSectionFixture {};

TEST_F(CheckPagesOnAPage, Probe) {
  UseWindow(375, 1400, false);
  auto page = std::make_shared<FlexurePage>();
  OpenPage(page);
  ui::results::ResultEntry entry = sectionscreens::BeamResult();
  engine::analysis::CheckEvaluation demands;
  GoverningFlexureValue flexure;
  static_cast<GoverningValue&>(flexure) = Governing(360647.57, 513516.55);
  engine::records::FlexureResult result;
  result.Yielding = Item(570570.0);
  result.LateralTorsionalBuckling = Item(std::nullopt, true);
  flexure.SegmentCase = std::make_shared<const engine::records::FlexureResult>(result);
  demands.Flexure.Value = flexure;
  ui::results::ResultBlock block = entry.Block();
  block.SetDemands(demands);
  entry.SetBlock(block);
  page->ShowResult(entry);
  Settle();
  for (const auto& cell : page->BuiltCells())
    std::cout << cell->Caption().value_or("?") << " = " << cell->ValueText().value_or("?") << " hidden "
              << cell->HiddenOverride().value_or(false) << " y " << cell->Frame().Y() << "\n";
  page_.controller.SetPageUnits(UsUnits());
  page_.controller.SetPageUnitContext({std::string("Significant"), 5});
  page->ShowResult(entry);
  for (const auto& cell : page->BuiltCells())
    std::cout << cell->Caption().value_or("?") << " = " << cell->ValueText().value_or("?") << "\n";
  sectionscreens::WriteScreen(harness_, sectionscreens::ShotFolder("ui-calculation/sections"), "probe");
}

}  // namespace
}  // namespace pagesections
