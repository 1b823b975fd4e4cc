#include "ui/calculation/sections/FormulaRows.h"

#include <array>

#include "geometry/drawing/LabelLayout.h"
#include "numeric/QuantityKindTags.h"
#include "services/guard/Exceptions.h"
#include "ui/calculation/sections/SectionTexts.h"
#include "ui/results/figures/SectionContent.h"

namespace ui::calculation {

namespace {

using engine::records::PieceValues;
using numeric::QuantityKindTags;

constexpr std::array<std::size_t, 0> kNoOptions{};
// Deflection rows need the first and the last flag; the second length needs flag 16 as well.
constexpr std::array<std::size_t, 2> kDeflectionOptions{0, 17};
constexpr std::array<std::size_t, 3> kLengthOptions{0, 17, 16};

std::variant<std::shared_ptr<geometry::LabelLayout>, std::string> MakeRowLabel(FormulaLabel label) {
  switch (label) {
    case FormulaLabel::Shear:
      return results::ResultLabels::CreateShear();
    case FormulaLabel::Axial:
      return results::ResultLabels::CreateDefault();
    case FormulaLabel::Titled:
      return results::ResultLabels::CreateTitled();
    case FormulaLabel::MomentText:
      return SectionText(SymbolTextKey::Moment);
    case FormulaLabel::SlopeText:
      return SectionText(SymbolTextKey::Slope);
  }
  return std::string();
}

}  // namespace

const FormulaRowSpec& FormulaRowSpecs::Shear() {
  static const FormulaRowSpec spec{FormulaLabel::Shear, &PieceValues::Polynomial0, QuantityKindTags::Force, kNoOptions};
  return spec;
}

const FormulaRowSpec& FormulaRowSpecs::Axial() {
  static const FormulaRowSpec spec{FormulaLabel::Axial, &PieceValues::Polynomial1, QuantityKindTags::Force, kNoOptions};
  return spec;
}

const FormulaRowSpec& FormulaRowSpecs::Moment() {
  static const FormulaRowSpec spec{FormulaLabel::MomentText, &PieceValues::Polynomial2, QuantityKindTags::Moment,
                                   kNoOptions};
  return spec;
}

const FormulaRowSpec& FormulaRowSpecs::Slope() {
  static const FormulaRowSpec spec{FormulaLabel::SlopeText, &PieceValues::Polynomial3, QuantityKindTags::Angle,
                                   kNoOptions};
  return spec;
}

const FormulaRowSpec& FormulaRowSpecs::Deflection() {
  static const FormulaRowSpec spec{FormulaLabel::Titled, &PieceValues::Polynomial4, QuantityKindTags::SecondaryLength,
                                   kDeflectionOptions};
  return spec;
}

const FormulaRowSpec& FormulaRowSpecs::LengthFormula() {
  static const FormulaRowSpec spec{FormulaLabel::Titled, &PieceValues::Polynomial5, QuantityKindTags::SecondaryLength,
                                   kLengthOptions};
  return spec;
}

std::optional<PageRow> MakeFormulaRow(const FormulaRowSpec& spec,
                                      const std::shared_ptr<const engine::records::ResolvedPiece>& piece,
                                      engine::analysis::FormulaPositions positions,
                                      const numeric::UnitPreferences& units, const services::TextRecord& format,
                                      std::string_view variable, const PiecesValue& options) {
  for (const std::size_t flag : spec.RequiredOptions) {
    if (!options.Options.at(flag)) return std::nullopt;
  }
  if (!piece) throw services::NullReferenceError("a formula row has no piece");
  PageRow row;
  row.Label = MakeRowLabel(spec.Label);
  auto [tag, formula] = engine::analysis::PieceFormula::Build(positions, *piece, piece->Values().*spec.Polynomial,
                                                              spec.KindTag, variable, units, format);
  row.KindTag = std::move(tag);
  row.Formula = std::move(formula);
  row.Piece = piece;
  return row;
}

}  // namespace ui::calculation
