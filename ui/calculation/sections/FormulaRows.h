// The formula rows of the list page sections: which polynomial of a piece a page writes, under
// which label and kind tag, and which of the page's option flags must be set for it to list any.
// One table row per page; every page's CreateRow goes through MakeFormulaRow.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/analysis/member/PieceFormula.h"
#include "engine/records/AnalysisPieces.h"
#include "ui/calculation/sections/PageSection.h"

namespace ui::calculation {

// The label a page's rows carry.
enum class FormulaLabel {
  Shear,        // the shear symbol with its mark
  Axial,        // the axial symbol with its mark
  Titled,       // the limited-length symbol with its mark
  MomentText,   // the moment symbol's text
  SlopeText,    // the slope symbol's text
};

struct FormulaRowKind {
  FormulaLabel Label;
  numeric::BoundedVector engine::records::PieceValues::*Polynomial;
  std::string_view KindTag;
  // Flags that must all be set, in the order they are tested.
  std::span<const std::size_t> RequiredOptions;
};

// The rows of the seven list pages.
struct FormulaRowKinds {
  [[nodiscard]] static const FormulaRowKind& Shear();
  [[nodiscard]] static const FormulaRowKind& Axial();
  [[nodiscard]] static const FormulaRowKind& Moment();
  [[nodiscard]] static const FormulaRowKind& Slope();
  [[nodiscard]] static const FormulaRowKind& Deflection();
  [[nodiscard]] static const FormulaRowKind& LengthFormula();
};

// No row when one of the kind's required flags is clear; else the label, and the kind tag and
// formula of the kind's polynomial in the user's units (about the piece start for local
// positions), with the piece.
[[nodiscard]] std::optional<PageRow> MakeFormulaRow(const FormulaRowKind& kind,
                                                    const std::shared_ptr<const engine::records::ResolvedPiece>& piece,
                                                    engine::analysis::FormulaPositions positions,
                                                    const numeric::UnitPreferences& units,
                                                    const services::TextRecord& format, std::string_view variable,
                                                    const PiecesValue& options);

}  // namespace ui::calculation
