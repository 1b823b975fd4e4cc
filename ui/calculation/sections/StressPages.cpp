/*
 * Builds and fills the stress check pages. A page is given a list of check numbers and makes three
 * cells for each, limit, value and ratio, kept in that order in one flat list that both layouts
 * and the result display index by position. A rotated figure is added after the cells. Showing a
 * result looks up each check number in the entry and writes its capacity, demand and ratio.
 * Building must come first, and the subclasses supply the title, symbol and captions.
 */
#include "ui/calculation/sections/StressPages.h"

#include <utility>

#include "geometry/drawing/LabelLayout.h"
#include "numeric/QuantityKindTags.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/base/DiagramSectionBase.h"
#include "ui/results/lists/SpanFigureSection.h"
#include "ui/calculation/sections/PageContents.h"
#include "ui/calculation/sections/RotatedFigureSection.h"
#include "ui/calculation/sections/ValueCells.h"
#include "ui/navigation/binding/PageController.h"
#include "ui/results/curves/NumberFormatContext.h"
#include "ui/results/curves/ResultFormatter.h"
#include "ui/results/panels/ResultValueSections.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::calculation {

namespace {

using engine::analysis::GoverningValue;
using numeric::BoundedDouble;

// Gives null alike for an entry without stress demands, a demand without a value and an unknown
// number, so the caller handles one absent case. The result is a pointer, not a copy, so it is for
// use while the entry lives.
const GoverningValue* StressCheckOf(const results::ResultEntry& entry, int check) {
  const auto& block = entry.Block().StressDemands();
  if (!block) return nullptr;
  const auto pick = [](const auto& value) -> const GoverningValue* { return value.Value ? &*value.Value : nullptr; };
  switch (check) {
    case 1:
      return pick(block->SecondPositive);
    case 2:
      return pick(block->SecondNegative);
    case 3:
      return pick(block->ThirdPositive);
    case 4:
      return pick(block->ThirdNegative);
    case 5:
      return pick(block->First);
    default:
      return nullptr;
  }
}

}  // namespace

StressPage::StressPage(std::vector<int> checks, std::shared_ptr<results::SectionContent> content)
    : PageSection(std::move(content)), checks_(std::move(checks)) {}

void StressPage::BuildContent() {
  PageSection::BuildContent();
  auto figure = std::make_shared<RotatedFigureSection>();
  // The figure needs both before it is built: its build passes the diagram page to its touch
  // controller, and committing a keypad edit throws without the page controller.
  figure->SetPageController(PageController());
  figure->SetDiagramPage(FigurePage());
  SetFigure(figure);

  // The positions 3 * i, 3 * i + 1 and 3 * i + 2 hold only if the list starts empty, so a repeated
  // build must not append to old cells.
  cells_.clear();
  const std::string symbol = SymbolText();
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    auto limit = MakeValueCell(CellSymbol(symbol, CellSymbols::kLimitMark), LimitCaption(i));
    // Has to happen before the move below, which leaves limit null.
    if (i == 0) limit->SetShowSeparator(true);
    cells_.push_back(std::move(limit));
    cells_.push_back(MakeValueCell(CellSymbol(symbol, CellSymbols::kValueMark), ValueCaption(i)));
    cells_.push_back(MakeValueCell(nullptr, SectionText(CommonCaptionKey::Ratio)));
  }

  ElementList handed;
  // A single check puts its value ahead of its limit, order 1, 0, 2; with several checks the cells
  // keep their stored order.
  if (checks_.size() == 1) {
    handed = {cells_[1], cells_[0], cells_[2]};
  } else {
    handed.assign(cells_.begin(), cells_.end());
  }
  handed.push_back(figure);
  AddChildrenInOrder(handed);

  // The values and ratios of every check first, then their limits, then the drawings.
  ElementList stacked;
  // For two checks the stacked order is cells 1, 2, 4, 5, then 0, 3, then the body and the figure.
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    stacked.push_back(cells_[3 * i + 1]);
    stacked.push_back(cells_[3 * i + 2]);
  }
  for (std::size_t i = 0; i < checks_.size(); ++i) stacked.push_back(cells_[3 * i]);
  stacked.push_back(Body());
  stacked.push_back(figure);
  SetStackedChildren(std::move(stacked));
}

void StressPage::ShowResult(const results::ResultEntry& entry) {
  PageSection::ShowResult(entry);
  // Before the build the list is empty, so a page with checks throws here instead of indexing past
  // the end.
  if (cells_.size() != 3 * checks_.size()) throw services::NullReferenceError("a stress page shows a result before it is built");
  const navigation::PageController& page = RequiredPage();
  const navigation::PageUnitContext& context = page.PageUnitContext();
  const results::NumberFormatContext format{page.PageUnits(), context.Text.value_or(std::string()), context.Code};
  const std::string_view tag = numeric::QuantityKindTags::Stress;
  for (std::size_t i = 0; i < checks_.size(); ++i) {
    // A missing check still passes an empty value to each formatter, so the cells are rewritten
    // and do not keep the previous result's numbers.
    const GoverningValue* check = StressCheckOf(entry, checks_[i]);
    cells_[3 * i]->SetValueText(
        results::ResultFormatter::FormatQuantity(format, check ? check->Capacity : std::nullopt, tag));
    cells_[3 * i + 1]->SetValueText(results::ResultFormatter::FormatQuantity(
        format, check ? std::optional<BoundedDouble>(check->Demand) : std::nullopt, tag));
    cells_[3 * i + 2]->SetValueText(results::ResultFormatter::FormatPercent(check ? check->Ratio : std::nullopt));
  }
  for (const auto& cell : cells_) cell->Refresh();
}

void StressPage::ClearTouchUnless(const framework::Element* sender) {
  PageSection::ClearTouchUnless(sender);
  // The figure is absent until the build. When the sender is the figure itself, it ignores the
  // call and keeps its press.
  if (Figure()) Figure()->ClearTouchUnless(sender);
}

// --- The three pages

StressPageA::StressPageA() : StressPageA({1, 2}, std::make_shared<StressPageAContent>()) {}

StressPageA::StressPageA(std::vector<int> checks, std::shared_ptr<results::SectionContent> content)
    : StressPage(std::move(checks), std::move(content)) {}

std::string StressPageA::Title() const {
  return SectionText(PageTitleKey::NormalStress) + std::string(CellSymbols::kTitleJoin) +
         SectionText(PageTitleKey::FirstStressPart) + std::string(CellSymbols::kTitleClose);
}

std::string StressPageA::SymbolText() const { return SectionText(SymbolTextKey::NormalStress); }

// The argument is the position in the page's list, not the check number: on the page with checks 3
// and 4, check 3 is position 0 and takes the first caption.
std::string StressPageA::LimitCaption(std::size_t check) const {
  return SectionText(check == 0 ? StressCaptionKey::FirstLimit : StressCaptionKey::SecondLimit);
}

std::string StressPageA::ValueCaption(std::size_t check) const {
  return SectionText(check == 0 ? StressCaptionKey::FirstValue : StressCaptionKey::SecondValue);
}

// Builds on StressPageA with other checks and content, and its own title replaces only the
// bracketed part.
StressPageB::StressPageB() : StressPageA({3, 4}, std::make_shared<StressPageBContent>()) {}

std::string StressPageB::Title() const {
  return SectionText(PageTitleKey::NormalStress) + std::string(CellSymbols::kTitleJoin) +
         SectionText(PageTitleKey::SecondStressPart) + std::string(CellSymbols::kTitleClose);
}

// With one check the page has three cells and takes the value-first order; number 5 selects the
// block's First demand.
StressPageC::StressPageC() : StressPage({5}, std::make_shared<StressPageCContent>()) {}

std::string StressPageC::Title() const { return SectionText(PageTitleKey::ShearStress); }

std::string StressPageC::SymbolText() const { return SectionText(SymbolTextKey::ShearStress); }

// The shear stress's limit takes the second caption of its set and its value the first.
std::string StressPageC::LimitCaption(std::size_t /*check*/) const { return SectionText(StressCCaptionKey::Limit); }

std::string StressPageC::ValueCaption(std::size_t /*check*/) const { return SectionText(StressCCaptionKey::Value); }

}  // namespace ui::calculation
