/*
 * Builds the table rows of the list pages from shared constant descriptions. A description pairs a
 * pointer to a PieceValues member with a label, a kind tag and the indexes of the flags it needs,
 * so MakeFormulaRow can serve the pages without knowing which one is asking. The piece supplies
 * the polynomial, and PieceFormula::Build turns it into the tag and formula stored in the row.
 */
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

// The row kinds keep spans over these arrays, not copies, so the arrays must outlive them;
// namespace scope ensures that. An empty array means the flag loop runs zero times and a row is
// made whatever the options are.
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
  // Reached only for a value outside the enumerators, which then gets an empty text label.
  return std::string();
}

}  // namespace

// Built on the first call and shared by later ones, so callers may keep the reference.
const FormulaRowKind& FormulaRowKinds::Shear() {
  static const FormulaRowKind kind{FormulaLabel::Shear, &PieceValues::Polynomial0, QuantityKindTags::Force, kNoOptions};
  return kind;
}

const FormulaRowKind& FormulaRowKinds::Axial() {
  static const FormulaRowKind kind{FormulaLabel::Axial, &PieceValues::Polynomial1, QuantityKindTags::Force, kNoOptions};
  return kind;
}

const FormulaRowKind& FormulaRowKinds::Moment() {
  static const FormulaRowKind kind{FormulaLabel::MomentText, &PieceValues::Polynomial2, QuantityKindTags::Moment,
                                   kNoOptions};
  return kind;
}

const FormulaRowKind& FormulaRowKinds::Slope() {
  static const FormulaRowKind kind{FormulaLabel::SlopeText, &PieceValues::Polynomial3, QuantityKindTags::Angle,
                                   kNoOptions};
  return kind;
}

// Has the same label and kind tag as LengthFormula; the polynomial and the required flags tell the
// two apart.
const FormulaRowKind& FormulaRowKinds::Deflection() {
  static const FormulaRowKind kind{FormulaLabel::Titled, &PieceValues::Polynomial4, QuantityKindTags::SecondaryLength,
                                   kDeflectionOptions};
  return kind;
}

const FormulaRowKind& FormulaRowKinds::LengthFormula() {
  static const FormulaRowKind kind{FormulaLabel::Titled, &PieceValues::Polynomial5, QuantityKindTags::SecondaryLength,
                                   kLengthOptions};
  return kind;
}

std::optional<PageRow> MakeFormulaRow(const FormulaRowKind& kind,
                                      const std::shared_ptr<const engine::records::ResolvedPiece>& piece,
                                      engine::analysis::FormulaPositions positions,
                                      const numeric::UnitPreferences& units, const services::TextRecord& format,
                                      std::string_view variable, const PiecesValue& options) {
  // The flags are tested before the piece, so a null piece with a required flag clear gives no row
  // instead of an exception. For deflection, flag 0 set and flag 17 clear returns nullopt on the
  // second pass.
  for (const std::size_t flag : kind.RequiredOptions) {
    if (!options.Options.at(flag)) return std::nullopt;
  }
  if (!piece) throw services::NullReferenceError("a formula row has no piece");
  PageRow row;
  row.Label = MakeRowLabel(kind.Label);
  // The member pointer picks the polynomial out of this piece's values, for example Polynomial3
  // for the slope kind.
  auto [tag, formula] = engine::analysis::PieceFormula::Build(positions, *piece, piece->Values().*kind.Polynomial,
                                                              kind.KindTag, variable, units, format);
  row.KindTag = std::move(tag);
  row.Formula = std::move(formula);
  // The row shares ownership of the piece, so its start and end can still be read when the list
  // entry is made.
  row.Piece = piece;
  return row;
}

}  // namespace ui::calculation
