#include "ui/results/curves/CurveLabelPoints.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace ui::results {

using numeric::BoundedDouble;
using numeric::BoundedVector;

namespace {

BoundedVector LabelPointAt(const BoundedVector& xs, const BoundedVector& ys, std::int32_t k) {
  return BoundedVector::FromPair(xs[k], ys[k]);
}

// Where the start or end point goes: in front of the list or after it.
enum class ListEnd { Front, Back };

// The start (or end) point is listed when the list is empty, when it is the largest value and the
// nearest listed point is not, or when it is the smallest value and the nearest listed point is
// not.
void AddEndPoint(CurveLabelPoints::PointList& list, const BoundedVector& xs, const BoundedVector& ys,
                 const BoundedVector& range, ListEnd end) {
  const BoundedDouble value = end == ListEnd::Front ? ys.First() : ys.Last();
  BoundedVector point = BoundedVector::FromPair(end == ListEnd::Front ? xs.First() : xs.Last(), value);
  auto insert = [&] {
    if (end == ListEnd::Front) {
      list.insert(list.begin(), std::move(point));
    } else {
      list.push_back(std::move(point));
    }
  };
  if (list.empty()) {
    insert();
    return;
  }
  const BoundedDouble listed = (end == ListEnd::Front ? list.front() : list.back()).Y();
  const BoundedDouble max = range.Max();
  const BoundedDouble min = range.Min();
  if (!(listed == max) && value == max) {
    insert();
  } else if (listed == min) {
    return;
  } else if (value == min) {
    insert();
  }
}

}  // namespace

SignClass SignClass::Of(BoundedDouble value) {
  SignClass sign;
  sign.Zero = value.IsZero();
  if (!sign.Zero) {
    sign.Negative = value.Value() < 0;
    sign.Positive = value.Value() > 0;
  }
  return sign;
}

CurveLabelPoints::PointList CurveLabelPoints::Find(const BoundedVector& xs, const BoundedVector& ys,
                                                   const BoundedVector& range) {
  if (ys.Count() < 2) return {};
  PointList list = Thin(FindCandidates(xs, ys), range);
  AddStart(list, xs, ys, range);
  AddEnd(list, xs, ys, range);
  return list;
}

CurveLabelPoints::PointList CurveLabelPoints::FindCandidates(const BoundedVector& xs, const BoundedVector& ys) {
  PointList list;
  const std::int32_t n = xs.Count();
  if (n < 4) return list;
  const BoundedVector slopes = BoundedVector::Slopes(xs, ys);
  // The window at point k = i − 1 reads the slopes on either side of it and the one after; past
  // the last slope it reads NaN, which has no sign, so that the last interior point is searched
  // for an extreme and the last segment for a change of sign like every other.
  auto slope = [&](std::int32_t j) { return j < n - 1 ? slopes[j] : BoundedDouble::NaN; };
  for (std::int32_t i = 2; i <= n; ++i) {
    const BoundedDouble a = slopes[i - 2];
    const BoundedDouble c = slope(i);
    const SignClass sa = SignClass::Of(a);
    const SignClass sb = SignClass::Of(slope(i - 1));
    const SignClass sc = SignClass::Of(c);
    if (sa.Negative && sb.Positive) {
      list.push_back(LabelPointAt(xs, ys, i - 1));  // a minimum
    } else if (sa.Negative && sb.Zero && sc.Positive) {
      // A minimum in the middle of a flat stretch: where the slopes on either side would meet zero.
      list.push_back(BoundedVector::FromPair(ZeroCrossing(xs[i - 1], a, xs[i], c), ys[i - 1]));
    } else if (sa.Positive && sb.Negative) {
      list.push_back(LabelPointAt(xs, ys, i - 1));  // a maximum
    } else if (sa.Positive && sb.Zero && sc.Negative) {
      list.push_back(LabelPointAt(xs, ys, i - 1));
    } else if (sa.Zero && sb.Zero && sc.IsNonZero()) {
      list.push_back(LabelPointAt(xs, ys, i));  // the end of a flat stretch
    } else if (sa.IsNonZero() && sb.Zero && sc.Zero) {
      list.push_back(LabelPointAt(xs, ys, i - 1));  // the start of a flat stretch
    } else if (SignClass::Of(ys[i - 2]) != SignClass::Of(ys[i - 1])) {
      const BoundedDouble x = ZeroCrossing(xs[i - 2], ys[i - 2], xs[i - 1], ys[i - 1]);
      list.push_back(BoundedVector::FromPair(x, BoundedDouble(0)));
    }
  }
  return list;
}

CurveLabelPoints::PointList CurveLabelPoints::Thin(const PointList& candidates, const BoundedVector& range) {
  PointList kept;
  if (candidates.empty()) return kept;
  const BoundedDouble span = range.Max() - range.Min();
  const BoundedDouble step = BoundedDouble::Exact(kThinningStep);
  kept.push_back(candidates.front());
  for (std::size_t k = 1; k < candidates.size(); ++k) {
    const BoundedVector& p = candidates[k];
    // Measured from the last kept candidate, so that a run of near-equal candidates keeps one.
    const BoundedDouble v = (p.Y() - kept.back().Y()) / span;
    if (std::isnan(v.Value()) || BoundedDouble::Abs(v) < step) continue;
    kept.push_back(p);
  }
  return kept;
}

void CurveLabelPoints::AddStart(PointList& list, const BoundedVector& xs, const BoundedVector& ys,
                                const BoundedVector& range) {
  AddEndPoint(list, xs, ys, range, ListEnd::Front);
}

void CurveLabelPoints::AddEnd(PointList& list, const BoundedVector& xs, const BoundedVector& ys,
                              const BoundedVector& range) {
  AddEndPoint(list, xs, ys, range, ListEnd::Back);
}

BoundedDouble CurveLabelPoints::ZeroCrossing(BoundedDouble x1, BoundedDouble y1, BoundedDouble x2, BoundedDouble y2) {
  const BoundedDouble dy = y2 - y1;
  if (dy.IsZero()) return (x1 + x2) * BoundedDouble::Exact(0.5);
  return x1 + (((x2 - x1) * (-y1)) / dy);
}

}  // namespace ui::results
