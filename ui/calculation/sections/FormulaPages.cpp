/*
 * Defines two list pages whose code differs only in the diagram content, the title key and the row
 * kind they name. Each constructor hands its content to ListPageSection, which builds the diagram
 * and the list. ListPageSection::SetRows then calls CreateRow once per piece, and the call goes
 * straight on to MakeFormulaRow.
 */
#include "ui/calculation/sections/FormulaPages.h"

#include "ui/calculation/sections/FormulaRows.h"
#include "ui/calculation/sections/PageContents.h"
#include "ui/calculation/sections/SectionTexts.h"

namespace ui::calculation {

LengthFormulaPage::LengthFormulaPage() : ListPageSection(std::make_shared<LengthFormulaPageContent>()) {}

std::string LengthFormulaPage::Title() const { return SectionText(PageTitleKey::LengthFormula); }

// This row kind requires flags 0, 17 and 16, so with one of them clear each piece gives nullopt
// and the page's list ends up empty.
std::optional<PageRow> LengthFormulaPage::CreateRow(const std::shared_ptr<const engine::records::ResolvedPiece>& piece,
                                                    engine::analysis::FormulaPositions positions,
                                                    const numeric::UnitPreferences& units,
                                                    const services::TextRecord& format, std::string_view variable,
                                                    const PiecesValue& options) const {
  return MakeFormulaRow(FormulaRowKinds::LengthFormula(), piece, positions, units, format, variable, options);
}

SlopePage::SlopePage() : ListPageSection(std::make_shared<SlopePageContent>()) {}

std::string SlopePage::Title() const { return SectionText(PageTitleKey::Slope); }

// The slope kind requires no flags, so options never suppress a row here.
std::optional<PageRow> SlopePage::CreateRow(const std::shared_ptr<const engine::records::ResolvedPiece>& piece,
                                            engine::analysis::FormulaPositions positions,
                                            const numeric::UnitPreferences& units, const services::TextRecord& format,
                                            std::string_view variable, const PiecesValue& options) const {
  return MakeFormulaRow(FormulaRowKinds::Slope(), piece, positions, units, format, variable, options);
}

}  // namespace ui::calculation
