/*
 * Makes value cells and their symbols, keeping no state and attaching nothing to a parent, which
 * is left to the caller.
 */
#include "ui/calculation/sections/ValueCells.h"

#include "geometry/drawing/LabelLayout.h"
#include "ui/results/panels/ResultValueSections.h"
#include "ui/symbols/theme/AppTheme.h"

namespace ui::calculation {

std::shared_ptr<ValueCell> MakeValueCell(std::shared_ptr<geometry::ILabelContent> symbol, const std::string& caption) {
  auto cell = std::make_shared<ValueCell>();
  cell->SetDelayRelease(false);
  cell->SetRowHeight(symbols::AppTheme::TallRowHeight());
  // A null symbol skips this call, so the cell keeps whatever figure state it was constructed
  // with.
  if (symbol) cell->SetFigure(std::move(symbol));
  cell->SetCaption(caption);
  return cell;
}

std::shared_ptr<geometry::LabelLayout> CellSymbol(std::string_view text, std::string_view mark) {
  auto layout = geometry::LabelLayout::InitWithContent(std::string(text));
  layout->SetSubscript(std::string(mark));
  return layout;
}

}  // namespace ui::calculation
