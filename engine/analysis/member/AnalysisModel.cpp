// The analysis pieces of a member: breakpoints, pieces, the items on each and their sums per
// load source.
#include "engine/analysis/member/AnalysisModel.h"

#include "engine/analysis/member/detail/Rejection.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <stdexcept>
#include <unordered_map>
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

// The function sets AddItems makes of a case value, as pointers to the sets the value holds; a
// component without sets gets its set with no functions in `made`, whose elements keep their
// places.
void AddSets(std::vector<const PieceValues*>& sets, std::deque<PieceValues>& made,
             const records::LoadCaseValue& value) {
  const auto* components = ComponentsOf(value);
  if (components == nullptr) return;
  for (const records::LoadComponent& component : *components) {
    if (component.Terms == nullptr || component.Terms->empty()) {
      PieceValues& empty = made.emplace_back();
      empty.Start = BoundedDouble::FromDouble(component.StartPosition);
      empty.End = BoundedDouble::FromDouble(component.EndPosition);
      sets.push_back(&empty);
      continue;
    }
    for (const PieceValues& set : *component.Terms) sets.push_back(&set);
  }
}

const PieceValues& FunctionsOf(const LoadItem& item) { return item.Functions; }
const PieceValues& FunctionsOf(const PieceValues* set) { return *set; }

// The number of items AddItems makes of a case value.
std::size_t ItemCount(const records::LoadCaseValue& value) {
  const auto* components = ComponentsOf(value);
  if (components == nullptr) return 0;
  std::size_t count = 0;
  for (const records::LoadComponent& component : *components) {
    count += component.Terms == nullptr || component.Terms->empty() ? 1 : component.Terms->size();
  }
  return count;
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

// The breakpoints of the items as they are met, each position that equals one met before
// (BoundedDouble ==) taking that one: a list in the order met, searched by value. Breakpoints are
// pairwise unequal, so only those whose values lie within the largest bound of x can match.
class BreakpointSet {
 public:
  // The index (in the order met) of the first breakpoint equal to x; x is added when none is.
  std::size_t FindOrAdd(BoundedDouble x) {
    // The same bits give the same answer every time: breakpoints are only added, each after those
    // met before, so the first one equal to x stays first (x itself when it was added). Most
    // positions come again (every source's items start and end where the loads do), and a look-up
    // by bits is cheaper than the search by value.
    const BitsKey bits{std::bit_cast<std::uint64_t>(x.Value()), std::bit_cast<std::uint64_t>(x.Error())};
    const auto known = byBits_.find(bits);
    if (known != byBits_.end()) return known->second;
    // Twice the reach of any match, so that rounding the window's ends loses none.
    const double reach = 2 * (largestError_ + x.Error()) * BoundedDouble::ErrorUnit;
    std::size_t first = inOrder_.size();
    for (auto at = byValue_.lower_bound(x.Value() - reach); at != byValue_.end() && at->first <= x.Value() + reach;
         ++at) {
      if (at->second < first && inOrder_[at->second] == x) first = at->second;
    }
    if (first == inOrder_.size()) Add(x);
    byBits_.emplace(bits, first);
    return first;
  }
  // Adds x without a search.
  void Add(BoundedDouble x) {
    byValue_.emplace(x.Value(), inOrder_.size());
    inOrder_.push_back(x);
    largestError_ = std::max(largestError_, x.Error());
  }
  [[nodiscard]] const std::vector<BoundedDouble>& InOrder() const { return inOrder_; }

 private:
  // The value's and the bound's bits of a position looked up before.
  using BitsKey = std::pair<std::uint64_t, std::uint64_t>;
  struct BitsHash {
    std::size_t operator()(const BitsKey& key) const {
      return static_cast<std::size_t>(key.first * 0x9E3779B97F4A7C15ULL ^ (key.second + (key.first >> 29)));
    }
  };

  std::vector<BoundedDouble> inOrder_;
  std::multimap<double, std::size_t> byValue_;
  std::unordered_map<BitsKey, std::size_t, BitsHash> byBits_;
  double largestError_ = 0;
};

// How the items cut the member: the breakpoints in position order, the pieces between them (and
// the end-point piece), and per item its start and end breakpoints and the pieces it covers,
// [First, Last) (empty for an item that lands in no piece).
struct PieceLayout {
  struct Cover {
    BoundedDouble Start;
    BoundedDouble End;
    std::size_t First = 0;
    std::size_t Last = 0;
  };
  std::vector<BoundedDouble> Breakpoints;
  bool EndPoint = false;
  std::vector<Cover> Covers;

  [[nodiscard]] std::size_t PieceCount() const { return Breakpoints.size() - 1 + (EndPoint ? 1 : 0); }
  [[nodiscard]] BoundedDouble PieceStart(std::size_t j) const { return Breakpoints[j]; }
  [[nodiscard]] BoundedDouble PieceEnd(std::size_t j) const {
    return j + 1 < Breakpoints.size() ? Breakpoints[j + 1] : Breakpoints.back();
  }
};

// The layout of BuildPieces. An item covers the pieces from the one that starts at its start on
// whose end (snapped) does not pass its end; the ends of the pieces only grow (breakpoints are
// pairwise unequal, so their snapped values are strictly ordered), which makes the covered pieces
// one run found by bisection.
template <class Item>
PieceLayout LayOut(std::span<const Item> items, bool includeEndPoint) {
  if (items.empty()) {
    throw std::invalid_argument("the analysis pieces need at least one load item; none was given");
  }
  BreakpointSet set;
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  spans.reserve(items.size());
  for (const Item& item : items) {
    const BoundedDouble start = FunctionsOf(item).Start;
    const BoundedDouble end = FunctionsOf(item).End;
    if (!std::isfinite(start.Value()) || !std::isfinite(end.Value())) {
      throw std::invalid_argument("a load item of the analysis spans " + detail::NumberText(start.Value()) + " to " +
                                  detail::NumberText(end.Value()) + "; its positions must be finite");
    }
    const std::size_t first = set.FindOrAdd(start);
    spans.emplace_back(first, set.FindOrAdd(end));
  }
  const std::vector<BoundedDouble>& met = set.InOrder();
  double largestEnd = met[spans.front().second].Value();
  for (const auto& span : spans) largestEnd = std::max(largestEnd, met[span.second].Value());
  double largestBreakpoint = met.front().Value();
  for (const BoundedDouble& b : met) largestBreakpoint = std::max(largestBreakpoint, b.Value());
  if (largestBreakpoint < largestEnd) set.Add(BoundedDouble::Exact(largestEnd));

  std::vector<std::size_t> order(met.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&met](std::size_t a, std::size_t b) { return met[a].Value() < met[b].Value(); });
  std::vector<std::size_t> placeOf(met.size());
  PieceLayout layout;
  layout.EndPoint = includeEndPoint;
  layout.Breakpoints.reserve(met.size());
  for (std::size_t k = 0; k < order.size(); ++k) {
    placeOf[order[k]] = k;
    layout.Breakpoints.push_back(met[order[k]]);
  }
  const std::size_t pieces = layout.PieceCount();
  const BoundedDouble last = layout.Breakpoints.back();
  std::vector<double> snappedEnds(pieces);
  for (std::size_t j = 0; j < pieces; ++j) snappedEnds[j] = layout.PieceEnd(j).Snapped();

  layout.Covers.reserve(items.size());
  for (const auto& [startIndex, endIndex] : spans) {
    PieceLayout::Cover& cover = layout.Covers.emplace_back();
    cover.Start = met[startIndex];
    cover.End = met[endIndex];
    const bool isPoint = cover.Start == cover.End;
    if (isPoint && !(includeEndPoint && cover.Start == last)) continue;
    const std::size_t first = placeOf[startIndex];
    if (first >= pieces) {
      services::Guard::Fail(services::Guard::SoftAnalysis(),
                            "no analysis piece starts at " + detail::NumberText(cover.Start.Value()) +
                                ", where a load item starts: the piece index is -1");
      continue;
    }
    const auto stop = std::upper_bound(snappedEnds.begin() + static_cast<std::ptrdiff_t>(first), snappedEnds.end(),
                                       cover.End.Snapped());
    cover.First = first;
    cover.Last = static_cast<std::size_t>(stop - snappedEnds.begin());
  }
  return layout;
}

// Six-coefficient sums of exact zeros made in shared blocks of bodies, a chunk of them at a
// time, so that a chunk of sums takes one allocation.
class SumParts {
 public:
  [[nodiscard]] BoundedVector Next() {
    if (block_.Left() == 0) block_ = BoundedVector::BodyBlock(kChunk);
    return BoundedVector::FromBlock(block_, BoundedPolynomial::CoefficientCount);
  }

 private:
  static constexpr std::int32_t kChunk = 32;
  BoundedVector::BodyBlock block_;
};

// The sums of one source's items on every piece, in one sweep along the member: a piece's sum is
// the previous one's with the items that end before it taken out and those that start at it added
// (each in item order). A polynomial no covering item has stays absent, and its running sum starts
// again from the next item that has it.
class SourceSweep {
 public:
  explicit SourceSweep(const PieceLayout& layout) : layout_(layout) {}

  // The item joins the source.
  void Take(std::size_t item) {
    const PieceLayout::Cover& cover = layout_.Covers[item];
    if (cover.First >= cover.Last) return;
    starts_.emplace_back(cover.First, item);
    if (cover.Last < layout_.PieceCount()) ends_.emplace_back(cover.Last, item);
  }

  [[nodiscard]] ResolvedPieceList Resolve(std::span<const PieceValues* const> sets) {
    // In piece order, item order within a piece (the items were taken in item order).
    const std::size_t pieces = layout_.PieceCount();
    SortByPiece(starts_, pieces);
    SortByPiece(ends_, pieces);
    BoundedVector sum[6];
    // Whether sum[k] is this sweep's own vector, made by a sum and not yet handed to a piece: the
    // next terms are then added into it (the same element operations) instead of into a new one.
    bool own[6] = {};
    std::size_t covering[6] = {};
    std::size_t nextStart = 0;
    std::size_t nextEnd = 0;
    ResolvedPieceList out;
    out.reserve(pieces);
    // The pieces of the source live in one array; each handed-out pointer shares it.
    const auto made = std::make_shared<std::vector<records::ResolvedPiece>>(pieces);
    for (std::size_t j = 0; j < pieces; ++j) {
      for (; nextEnd < ends_.size() && ends_[nextEnd].first == j; ++nextEnd) {
        const PieceValues& set = *sets[ends_[nextEnd].second];
        for (int k = 0; k < 6; ++k) {
          const BoundedVector& p = Polynomial(set, k);
          if (p.IsAbsent()) continue;
          if (--covering[k] == 0) {
            sum[k] = BoundedVector();
            own[k] = false;
          } else {
            Accumulate(sum[k], own[k], p, false);
          }
        }
      }
      for (; nextStart < starts_.size() && starts_[nextStart].first == j; ++nextStart) {
        const PieceValues& set = *sets[starts_[nextStart].second];
        for (int k = 0; k < 6; ++k) {
          const BoundedVector& p = Polynomial(set, k);
          if (p.IsAbsent()) continue;
          if (covering[k]++ == 0) {
            sum[k] = p;
            own[k] = false;
          } else {
            Accumulate(sum[k], own[k], p, true);
          }
        }
      }
      const bool closed = layout_.EndPoint && j + 1 == pieces;
      PieceValues values;
      values.Start = layout_.PieceStart(j);
      values.End = layout_.PieceEnd(j);
      BoundedVector* fields[] = {&values.Polynomial0, &values.Polynomial1, &values.Polynomial2,
                                 &values.Polynomial3, &values.Polynomial4, &values.Polynomial5};
      for (int k = 0; k < 6; ++k) {
        *fields[k] = closed ? ConstantAt(sum[k], values.Start) : sum[k];
        if (!closed) own[k] = false;
      }
      records::ResolvedPiece& resolved = (*made)[j];
      resolved.SetStart(values.Start);
      resolved.SetEnd(values.End);
      resolved.SetClosedAtEnd(closed);
      resolved.SetValues(std::move(values));
      out.emplace_back(made, &resolved);
    }
    return out;
  }

 private:
  // A stable sort by piece, by counting: the pieces are few and known, so each entry goes
  // straight to its place.
  static void SortByPiece(std::vector<std::pair<std::size_t, std::size_t>>& entries, std::size_t pieces) {
    std::vector<std::size_t> place(pieces + 1, 0);
    for (const auto& entry : entries) ++place[entry.first + 1];
    for (std::size_t j = 1; j < place.size(); ++j) place[j] += place[j - 1];
    std::vector<std::pair<std::size_t, std::size_t>> sorted(entries.size());
    for (const auto& entry : entries) sorted[place[entry.first]++] = entry;
    entries = std::move(sorted);
  }

  // sum + p or sum - p (BoundedVector's operators, element by element, sum's length): into sum
  // itself when the sweep owns it, else into a new vector that it then owns. sum is present.
  void Accumulate(BoundedVector& sum, bool& own, const BoundedVector& p, bool add) {
    if (!own) {
      const std::int32_t n = sum.Count();
      if (n != BoundedPolynomial::CoefficientCount) {
        sum = add ? sum + p : sum - p;
      } else {
        // The element operations of sum + p and sum - p, into a vector of a shared block.
        const numeric::BoundedDouble* s = sum.Data();
        const numeric::BoundedDouble* q = p.DataCovering(n);
        BoundedVector into = parts_.Next();
        numeric::BoundedDouble* out = into.Data();
        if (add) {
          for (std::int32_t i = 0; i < n; ++i) out[i] = s[i] + q[i];
        } else {
          for (std::int32_t i = 0; i < n; ++i) out[i] = s[i] - q[i];
        }
        sum = std::move(into);
      }
      own = true;
      return;
    }
    const std::int32_t n = sum.Count();
    const numeric::BoundedDouble* q = p.DataCovering(n);
    numeric::BoundedDouble* out = sum.Data();
    if (add) {
      for (std::int32_t i = 0; i < n; ++i) out[i] = out[i] + q[i];
    } else {
      for (std::int32_t i = 0; i < n; ++i) out[i] = out[i] - q[i];
    }
  }

  // AnalysisModel::ConstantAt in a vector of a shared block (whose other coefficients are the
  // exact zeros).
  BoundedVector ConstantAt(const BoundedVector& p, BoundedDouble x) {
    const BoundedDouble value = BoundedPolynomial::Evaluate(p, x);
    BoundedVector out = parts_.Next();
    out[0] = value;
    return out;
  }

  static const BoundedVector& Polynomial(const PieceValues& set, int k) {
    const BoundedVector* polynomials[] = {&set.Polynomial0, &set.Polynomial1, &set.Polynomial2,
                                          &set.Polynomial3, &set.Polynomial4, &set.Polynomial5};
    return *polynomials[k];
  }

  const PieceLayout& layout_;
  SumParts parts_;
  std::vector<std::pair<std::size_t, std::size_t>> starts_;  // (first piece, item)
  std::vector<std::pair<std::size_t, std::size_t>> ends_;    // (piece after the last, item)
};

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
  const PieceLayout layout = LayOut<LoadItem>(items, includeEndPoint);
  const std::size_t count = layout.PieceCount();
  std::vector<std::shared_ptr<MemberPiece>> pieces;
  pieces.reserve(count);
  for (std::size_t j = 0; j < count; ++j) {
    auto piece = std::make_shared<MemberPiece>();
    piece->SetStart(layout.PieceStart(j));
    piece->SetEnd(layout.PieceEnd(j));
    piece->SetClosedAtEnd(includeEndPoint && j + 1 == count);
    pieces.push_back(std::move(piece));
  }
  std::vector<std::vector<PieceTerm>> terms(count);
  std::vector<std::shared_ptr<const CombinationSource>> sources;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const PieceLayout::Cover& cover = layout.Covers[i];
    if (cover.First >= cover.Last) continue;
    PieceTerm term{SourceFor(items[i].Source, sources), items[i].Functions};
    term.Values.Start = cover.Start;
    term.Values.End = cover.End;
    for (std::size_t j = cover.First; j < cover.Last; ++j) terms[j].push_back(term);
  }
  for (std::size_t j = 0; j < count; ++j) {
    pieces[j]->SetTerms(std::make_shared<const std::vector<PieceTerm>>(std::move(terms[j])));
  }
  return PieceList(pieces.begin(), pieces.end());
}

std::vector<ResolvedPieceList> AnalysisModel::EvaluateSources(const LoadCase& loadCase) {
  // The function sets of every source, in item order, with the number of their source: the own
  // loads 0, then per combination entry the source of its text (entries of one text share it).
  // The sets are read where the case holds them, not copied: with many loads the sets of all
  // sources run to hundreds of thousands. They carry no text: a combination's text names every
  // load it holds, and a copy per set would grow with loads times sets.
  std::vector<const PieceValues*> sets;
  std::deque<PieceValues> made;
  std::vector<std::size_t> sourceOf;
  std::vector<std::size_t> entrySources;
  std::vector<std::string> texts;
  std::size_t itemCount = ItemCount(loadCase.Model);
  if (loadCase.CombinationModels != nullptr) {
    for (const CombinationEntry& entry : *loadCase.CombinationModels) itemCount += ItemCount(entry.CaseValue);
  }
  sets.reserve(itemCount);
  sourceOf.reserve(itemCount);
  const auto add = [&](const records::LoadCaseValue& value, std::size_t source) {
    AddSets(sets, made, value);
    sourceOf.resize(sets.size(), source);
  };
  add(loadCase.Model, 0);
  if (loadCase.CombinationModels != nullptr) {
    for (const CombinationEntry& entry : *loadCase.CombinationModels) {
      std::string text = entry.Combination.Describe();
      const auto known = std::find(texts.begin(), texts.end(), text);
      const std::size_t source = 1 + static_cast<std::size_t>(known - texts.begin());
      if (known == texts.end()) texts.push_back(std::move(text));
      entrySources.push_back(source);
      add(entry.CaseValue, source);
    }
  }
  const std::span<const PieceValues* const> items(sets);
  const PieceLayout layout = LayOut(items, true);
  std::vector<SourceSweep> sweeps(1 + texts.size(), SourceSweep(layout));
  for (std::size_t i = 0; i < sets.size(); ++i) sweeps[sourceOf[i]].Take(i);
  std::vector<ResolvedPieceList> bySource;
  bySource.reserve(sweeps.size());
  for (SourceSweep& sweep : sweeps) bySource.push_back(sweep.Resolve(items));
  std::vector<ResolvedPieceList> out;
  out.reserve(1 + entrySources.size());
  out.push_back(bySource[0]);
  for (const std::size_t source : entrySources) out.push_back(bySource[source]);
  return out;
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
