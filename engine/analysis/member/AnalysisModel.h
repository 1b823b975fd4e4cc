// The analysis pieces of a member: the function sets of a load case's own loads and of every
// load combination, the member cut into pieces at each position where some set starts or ends,
// and per piece the sum of the sets of one load source.
//
// Every position and value is error-bounded. Two positions are one breakpoint when they are
// equal within their bounds (BoundedDouble ==), and then carry the value met first; every
// ordering compares snapped values. The order of the folds is part of the results (bounds
// included), so it is written once here, in the order the analysis needs.
//
// A load source is the text of a load combination (LoadCombination::Describe()); the case's own
// loads have none. Combinations built apart with the same text are one source.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/records/AnalysisPieces.h"
#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace engine::analysis {

struct LoadCase;

// The term source of a combination's load items: the combination's text. It is the same source
// as another such source, or a LoadCombination, with an equal text.
class CombinationSource final : public records::TermSource {
 public:
  explicit CombinationSource(std::string text) : text_(std::move(text)) {}
  [[nodiscard]] const std::string& Text() const { return text_; }
  [[nodiscard]] bool SameSourceAs(const records::TermSource& other) const override;

 private:
  std::string text_;
};

// One function set with where it came from: absent Source for the case's own loads, the
// combination's text for a combination's.
struct LoadItem {
  std::optional<std::string> Source;
  records::PieceValues Functions;
};

// The sums of function sets (also PieceFunctions), with the analysis's names for the six
// polynomials of a set.
class PieceFunctions {
 public:
  [[nodiscard]] static const numeric::BoundedVector& Shear(const records::PieceValues& v) { return v.Polynomial0; }
  [[nodiscard]] static const numeric::BoundedVector& Axial(const records::PieceValues& v) { return v.Polynomial1; }
  [[nodiscard]] static const numeric::BoundedVector& Moment(const records::PieceValues& v) { return v.Polynomial2; }
  [[nodiscard]] static const numeric::BoundedVector& Slope(const records::PieceValues& v) { return v.Polynomial3; }
  [[nodiscard]] static const numeric::BoundedVector& Deflection(const records::PieceValues& v) {
    return v.Polynomial4;
  }
  [[nodiscard]] static const numeric::BoundedVector& Extra(const records::PieceValues& v) { return v.Polynomial5; }

  // absent + absent = absent; p + absent = p; absent + q = q; otherwise the element-wise sum.
  [[nodiscard]] static numeric::BoundedVector AddPolynomials(const numeric::BoundedVector& p,
                                                             const numeric::BoundedVector& q);
  // The larger start and the smaller end (snapped comparisons; a tie takes next's value), and
  // the six sums of AddPolynomials(sum, next).
  [[nodiscard]] static records::PieceValues Combine(const records::PieceValues& sum, const records::PieceValues& next);
  // The sets folded with Combine in order, from (start, end) with six absent polynomials.
  [[nodiscard]] static records::PieceValues Sum(std::span<const records::PieceValues> sets,
                                                numeric::BoundedDouble start, numeric::BoundedDouble end);
};

using PieceList = std::vector<std::shared_ptr<const records::MemberPiece>>;
using ResolvedPieceList = std::vector<std::shared_ptr<const records::ResolvedPiece>>;

class AnalysisModel {
 public:
  // The pieces of the case, in position order with the end-point piece last. The items are the
  // sets of every own load component in order, then per combination entry the sets of its
  // components (source: the combination's text); a component without sets gives one set with
  // no functions over its interval. The sets are read from components held as a component
  // array (LoadCaseValue::Loads); per-element load arrays hold none. Fails as BuildPieces when
  // no item results.
  [[nodiscard]] static PieceList Analyse(const LoadCase& loadCase);

  // The pieces between the breakpoints of the items (each item's start, then its end, in item
  // order, with the largest item end added when no breakpoint reaches it), each with the items
  // that cover it; with includeEndPoint, last the zero-length piece at the last breakpoint,
  // ClosedAtEnd set. An item whose start and end are one breakpoint lands only in that piece,
  // and only when it lies at the last breakpoint. No items is std::invalid_argument. An item
  // that no piece starts at fails through the analysis guard (Guard::SoftAnalysis) and is left
  // out when the guard returns.
  [[nodiscard]] static PieceList BuildPieces(std::span<const LoadItem> items, bool includeEndPoint);

  // The sums of every source on the pieces of Analyse(loadCase): first the case's own loads, then
  // one list per combination entry in order (entries of one text share their sum, as sources do).
  // The values are those of EvaluatePieces for each source up to the order of the additions (the
  // last bits and the bounds): each source is summed in one sweep along the member, a piece's sum
  // being the previous one's with the items that end there taken out and those that start there
  // added, so the work grows with the items and the pieces, not with their product, and no piece
  // holds its terms. Fails as Analyse.
  [[nodiscard]] static std::vector<ResolvedPieceList> EvaluateSources(const LoadCase& loadCase);

  // The first breakpoint equal to x within bounds; when there is none, x is appended to the list
  // and the result is absent.
  [[nodiscard]] static std::optional<numeric::BoundedDouble> FindOrAddBreakpoint(
      std::vector<numeric::BoundedDouble>& breakpoints, numeric::BoundedDouble x);

  // The index of the first piece whose start equals start within bounds, or -1.
  [[nodiscard]] static std::int32_t IndexOfPieceStart(const PieceList& pieces, numeric::BoundedDouble start);

  // Per piece, in order, the sum of its terms of the source (absent: the case's own loads),
  // with the piece's start, end and end-point flag. An absent piece is a
  // services::NullReferenceError.
  [[nodiscard]] static ResolvedPieceList EvaluatePieces(const PieceList& pieces,
                                                        const std::optional<std::string>& source);
  // The sum of the piece's terms of the source, folded from the piece's own interval with no
  // functions; at the end-point piece each function is replaced by its constant at the piece
  // start (an absent one by six zeros).
  [[nodiscard]] static records::PieceValues SumPiece(const records::MemberPiece& piece,
                                                     const std::optional<std::string>& source);

  // The polynomial whose only non-zero coefficient is p(x) (value and bound of
  // BoundedPolynomial::Evaluate); an absent p gives six exact zeros.
  [[nodiscard]] static numeric::BoundedVector ConstantAt(const numeric::BoundedVector& p, numeric::BoundedDouble x);
};

}  // namespace engine::analysis
