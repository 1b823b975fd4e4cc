// The two formula pages: the diagram of their quantity and its formula on every piece of the
// member, nothing else.
#pragma once

#include "ui/calculation/sections/PageSection.h"

namespace ui::calculation {

// The second length along the member.
class LengthFormulaPage final : public ListPageSection {
 public:
  LengthFormulaPage();
  [[nodiscard]] std::string Title() const override;
  [[nodiscard]] std::optional<PageRow> CreateRow(const std::shared_ptr<const engine::records::ResolvedPiece>& piece,
                                                 engine::analysis::FormulaPositions positions,
                                                 const numeric::UnitPreferences& units,
                                                 const services::TextRecord& format, std::string_view variable,
                                                 const PiecesValue& options) const override;
};

// The slope of the member's axis.
class SlopePage final : public ListPageSection {
 public:
  SlopePage();
  [[nodiscard]] std::string Title() const override;
  [[nodiscard]] std::optional<PageRow> CreateRow(const std::shared_ptr<const engine::records::ResolvedPiece>& piece,
                                                 engine::analysis::FormulaPositions positions,
                                                 const numeric::UnitPreferences& units,
                                                 const services::TextRecord& format, std::string_view variable,
                                                 const PiecesValue& options) const override;
};

}  // namespace ui::calculation
