// The analysis pieces of a member: breakpoints, pieces, the items on each and their sums per
// load source.
#include "engine/analysis/member/AnalysisModel.h"

#include "engine/analysis/member/detail/Rejection.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <variant>

#include "engine/analysis/core/BoundedPolynomial.h"
#include "engine/analysis/member/LoadCase.h"
#include "engine/codes/combinations/LoadCombination.h"
#include "engine/records/LoadCaseRecords.h"
#include "numeric/Culture.h"
#include "services/guard/Exceptions.h"
#include "services/guard/Guard.h"

namespace engine::analysis {
namespace {

using numeric::BoundedDouble;
using numeric::BoundedVector;
using records::MemberPiece;
using records::PieceTerm;
using records::PieceValues;
using records::TermSource;


// The text a term source stands for, when it is one the analysis knows.
const std::string* TextOf(const TermSource& source, std::string& scratch) {
  if (const auto* own = dynamic_cast<const CombinationSource*>(&source)) return &own->Text();
  if (const auto* combination = dynamic_cast<const codes::LoadCombination*>(&source)) {
    scratch = combination->Describe();
    return &scratch;
  }
  return nullptr;
}

bool IsOfSource(const std::shared_ptr<const TermSource>& termSource, const std::optional<std::string>& source) {
  if (!source.has_value()) return termSource == nullptr;
  if (termSource == nullptr) return false;
  std::string scratch;
  const std::string* text = TextOf(*termSource, scratch);
  return text != nullptr && *text == *source;
}

// IsOfSource with its answers kept per source object: the terms of one combination share one
// source object, so the text is compared once per object rather than once per term.
class SourceTest {
 public:
  explicit SourceTest(const std::optional<std::string>& source) : source_(source) {}
  bool operator()(const std::shared_ptr<const TermSource>& termSource) {
    if (termSource == nullptr) return !source_.has_value();
    for (const auto& [known, answer] : known_) {
      if (known == termSource.get()) return answer;
    }
    const bool answer = IsOfSource(termSource, source_);
    known_.emplace_back(termSource.get(), answer);
    return answer;
  }

 private:
  const std::optional<std::string>& source_;
  std::vector<std::pair<const TermSource*, bool>> known_;
};

PieceValues SumPieceOf(const MemberPiece& piece, SourceTest& isOfSource) {
  PieceValues sum;
  sum.Start = piece.Start();
  sum.End = piece.End();
  if (piece.Terms() != nullptr) {
    for (const PieceTerm& term : *piece.Terms()) {
      if (isOfSource(term.Source)) sum = PieceFunctions::Combine(sum, term.Values);
    }
  }
  if (piece.ClosedAtEnd()) {
    const BoundedDouble x = piece.Start();
    sum.Polynomial0 = AnalysisModel::ConstantAt(sum.Polynomial0, x);
    sum.Polynomial1 = AnalysisModel::ConstantAt(sum.Polynomial1, x);
    sum.Polynomial2 = AnalysisModel::ConstantAt(sum.Polynomial2, x);
    sum.Polynomial3 = AnalysisModel::ConstantAt(sum.Polynomial3, x);
    sum.Polynomial4 = AnalysisModel::ConstantAt(sum.Polynomial4, x);
    sum.Polynomial5 = AnalysisModel::ConstantAt(sum.Polynomial5, x);
  }
  return sum;
}

// The components of a case value: those of a component array; per-element load arrays hold none.
const std::vector<records::LoadComponent>* ComponentsOf(const records::LoadCaseValue& value) {
  const auto* components = std::get_if<records::ComponentArray>(&value.Loads);
  return components != nullptr ? components->get() : nullptr;
}

void AddItems(std::vector<LoadItem>& items, const records::LoadCaseValue& value,
              const std::optional<std::string>& source) {
  const auto* components = ComponentsOf(value);
  if (components == nullptr) return;
  for (const records::LoadComponent& component : *components) {
    if (component.Terms == nullptr || component.Terms->empty()) {
      PieceValues empty;
      empty.Start = BoundedDouble::FromDouble(component.StartPosition);
      empty.End = BoundedDouble::FromDouble(component.EndPosition);
      items.push_back(LoadItem{source, std::move(empty)});
      continue;
    }
    for (const PieceValues& set : *component.Terms) items.push_back(LoadItem{source, set});
  }
}

// One shared source object per combination text.
std::shared_ptr<const TermSource> SourceFor(const std::optional<std::string>& text,
                                            std::vector<std::shared_ptr<const CombinationSource>>& made) {
  if (!text.has_value()) return nullptr;
  for (const auto& source : made) {
    if (source->Text() == *text) return source;
  }
  made.push_back(std::make_shared<const CombinationSource>(*text));
  return made.back();
}

}  // namespace

bool CombinationSource::SameSourceAs(const TermSource& other) const {
  std::string scratch;
  const std::string* text = TextOf(other, scratch);
  return text != nullptr && *text == text_;
}

BoundedVector PieceFunctions::AddPolynomials(const BoundedVector& p, const BoundedVector& q) {
  if (p.IsAbsent()) return q;
  if (q.IsAbsent()) return p;
  return p + q;
}

PieceValues PieceFunctions::Combine(const PieceValues& sum, const PieceValues& next) {
  PieceValues out;
  out.Start = BoundedDouble::Max(sum.Start, next.Start);
  out.End = BoundedDouble::Min(sum.End, next.End);
  out.Polynomial0 = AddPolynomials(sum.Polynomial0, next.Polynomial0);
  out.Polynomial1 = AddPolynomials(sum.Polynomial1, next.Polynomial1);
  out.Polynomial2 = AddPolynomials(sum.Polynomial2, next.Polynomial2);
  out.Polynomial3 = AddPolynomials(sum.Polynomial3, next.Polynomial3);
  out.Polynomial4 = AddPolynomials(sum.Polynomial4, next.Polynomial4);
  out.Polynomial5 = AddPolynomials(sum.Polynomial5, next.Polynomial5);
  return out;
}

PieceValues PieceFunctions::Sum(std::span<const PieceValues> sets, BoundedDouble start, BoundedDouble end) {
  PieceValues sum;
  sum.Start = start;
  sum.End = end;
  for (const PieceValues& set : sets) sum = Combine(sum, set);
  return sum;
}

PieceList AnalysisModel::Analyse(const LoadCase& loadCase) {
  std::vector<LoadItem> items;
  AddItems(items, loadCase.Model, std::nullopt);
  if (loadCase.CombinationModels != nullptr) {
    for (const CombinationEntry& entry : *loadCase.CombinationModels) {
      AddItems(items, entry.CaseValue, entry.Combination.Describe());
    }
  }
  return BuildPieces(items, true);
}

PieceList AnalysisModel::BuildPieces(std::span<const LoadItem> items, bool includeEndPoint) {
  if (items.empty()) {
    throw std::invalid_argument("the analysis pieces need at least one load item; none was given");
  }
  // The items' positions, each replaced by the breakpoint it shares with an earlier one.
  std::vector<std::pair<BoundedDouble, BoundedDouble>> spans;
  spans.reserve(items.size());
  std::vector<BoundedDouble> breakpoints;
  for (const LoadItem& item : items) {
    BoundedDouble start = item.Functions.Start;
    BoundedDouble end = item.Functions.End;
    if (!std::isfinite(start.Value()) || !std::isfinite(end.Value())) {
      throw std::invalid_argument("a load item of the analysis spans " + detail::NumberText(start.Value()) + " to " +
                                  detail::NumberText(end.Value()) + "; its positions must be finite");
    }
    if (const auto found = FindOrAddBreakpoint(breakpoints, start)) start = *found;
    if (const auto found = FindOrAddBreakpoint(breakpoints, end)) end = *found;
    spans.emplace_back(start, end);
  }
  double largestEnd = spans.front().second.Value();
  for (const auto& span : spans) largestEnd = std::max(largestEnd, span.second.Value());
  double largestBreakpoint = breakpoints.front().Value();
  for (const BoundedDouble& b : breakpoints) largestBreakpoint = std::max(largestBreakpoint, b.Value());
  if (largestBreakpoint < largestEnd) breakpoints.push_back(BoundedDouble::Exact(largestEnd));
  std::stable_sort(breakpoints.begin(), breakpoints.end(),
                   [](BoundedDouble a, BoundedDouble b) { return a.Value() < b.Value(); });

  const std::size_t n = breakpoints.size();
  std::vector<std::shared_ptr<MemberPiece>> pieces;
  pieces.reserve(n);
  for (std::size_t k = 0; k + 1 < n; ++k) {
    auto piece = std::make_shared<MemberPiece>();
    piece->SetStart(breakpoints[k]);
    piece->SetEnd(breakpoints[k + 1]);
    pieces.push_back(std::move(piece));
  }
  const BoundedDouble last = breakpoints.back();
  if (includeEndPoint) {
    auto piece = std::make_shared<MemberPiece>();
    piece->SetStart(last);
    piece->SetEnd(last);
    piece->SetClosedAtEnd(true);
    pieces.push_back(std::move(piece));
  }
  PieceList ordered(pieces.begin(), pieces.end());

  std::vector<std::vector<PieceTerm>> terms(pieces.size());
  std::vector<std::shared_ptr<const CombinationSource>> sources;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto [start, end] = spans[i];
    const bool isPoint = start == end;
    if (isPoint && !(includeEndPoint && start == last)) continue;
    const std::int32_t index = IndexOfPieceStart(ordered, start);
    if (index < 0) {
      services::Guard::Fail(services::Guard::SoftAnalysis(),
                            "no analysis piece starts at " + detail::NumberText(start.Value()) +
                                ", where a load item starts: the piece index is " + std::to_string(index));
      continue;
    }
    const double itemEnd = end.Snapped();
    PieceTerm term{SourceFor(items[i].Source, sources), items[i].Functions};
    term.Values.Start = start;
    term.Values.End = end;
    // Every piece from the item's start on is scanned: the test alone decides.
    for (std::size_t j = static_cast<std::size_t>(index); j < pieces.size(); ++j) {
      if (pieces[j]->End().Snapped() <= itemEnd) terms[j].push_back(term);
    }
  }
  for (std::size_t j = 0; j < pieces.size(); ++j) {
    pieces[j]->SetTerms(std::make_shared<const std::vector<PieceTerm>>(std::move(terms[j])));
  }
  return ordered;
}

std::optional<BoundedDouble> AnalysisModel::FindOrAddBreakpoint(std::vector<BoundedDouble>& breakpoints,
                                                                 BoundedDouble x) {
  for (const BoundedDouble& b : breakpoints) {
    if (b == x) return b;
  }
  breakpoints.push_back(x);
  return std::nullopt;
}

std::int32_t AnalysisModel::IndexOfPieceStart(const PieceList& pieces, BoundedDouble start) {
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i] != nullptr && pieces[i]->Start() == start) return static_cast<std::int32_t>(i);
  }
  return -1;
}

ResolvedPieceList AnalysisModel::EvaluatePieces(const PieceList& pieces, const std::optional<std::string>& source) {
  SourceTest isOfSource(source);
  ResolvedPieceList out;
  out.reserve(pieces.size());
  for (const auto& piece : pieces) {
    if (piece == nullptr) {
      throw services::NullReferenceError("the analysis pieces to evaluate hold an absent piece");
    }
    auto resolved = std::make_shared<records::ResolvedPiece>();
    resolved->SetStart(piece->Start());
    resolved->SetEnd(piece->End());
    resolved->SetClosedAtEnd(piece->ClosedAtEnd());
    resolved->SetValues(SumPieceOf(*piece, isOfSource));
    out.push_back(std::move(resolved));
  }
  return out;
}

PieceValues AnalysisModel::SumPiece(const MemberPiece& piece, const std::optional<std::string>& source) {
  SourceTest isOfSource(source);
  return SumPieceOf(piece, isOfSource);
}

BoundedVector AnalysisModel::ConstantAt(const BoundedVector& p, BoundedDouble x) {
  const BoundedDouble zero;
  return BoundedPolynomial::FromCoefficients(BoundedPolynomial::Evaluate(p, x), zero, zero, zero, zero, zero);
}

}  // namespace engine::analysis
