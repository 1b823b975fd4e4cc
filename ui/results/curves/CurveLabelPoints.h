// The label points of a diagram curve: where its values are written as labels. These are the
// local maxima and minima, the ends of flat stretches, the places where the curve changes sign,
// and the start and end of the curve when they are its largest or smallest value.
//
// All of it is error-bounded arithmetic: every test for zero, negative, positive and equal is
// BoundedDouble's (a value is zero when it is 0 or lies within its bound; two values are equal
// when their difference is zero in that sense), and every difference, product and quotient
// carries its bound.
#pragma once

#include <vector>

#include "numeric/BoundedDouble.h"
#include "numeric/BoundedVector.h"

namespace ui::results {

// The sign of a bounded number: zero by the bounded test, else negative or positive. NaN has
// none of the three.
struct SignClass {
  bool Negative = false;
  bool Zero = false;
  bool Positive = false;

  [[nodiscard]] static SignClass Of(numeric::BoundedDouble value);
  // Negative or positive: a sign beyond the bound (false for NaN).
  [[nodiscard]] bool IsNonZero() const { return Negative || Positive; }

  friend constexpr bool operator==(const SignClass&, const SignClass&) = default;
};

class CurveLabelPoints {
 public:
  // A label point: the two-element vector (x, y).
  using PointList = std::vector<numeric::BoundedVector>;

  // A candidate is dropped when its step from the last kept candidate is less than this part of
  // the value span.
  static constexpr double kThinningStep = 0.02;

  // The label points of the curve (xs ascending, ys the signed values at xs, range the
  // two-element MinMax of ys), in order: the start point when it is an extreme the candidates
  // miss, the thinned candidates, the end point likewise. Empty for fewer than two values.
  [[nodiscard]] static PointList Find(const numeric::BoundedVector& xs, const numeric::BoundedVector& ys,
                                      const numeric::BoundedVector& range);

  // The candidates along the curve, each point examined once from the second to the last but
  // one, and every segment searched for a change of sign. Fewer than four points give none.
  [[nodiscard]] static PointList FindCandidates(const numeric::BoundedVector& xs, const numeric::BoundedVector& ys);

  // The first candidate, then each candidate whose step from the last one kept is at least
  // kThinningStep of the span (max − min of range); a step that is not a number drops the
  // candidate.
  [[nodiscard]] static PointList Thin(const PointList& candidates, const numeric::BoundedVector& range);

  // Puts the start point (xs[0], ys[0]) in front when the list is empty, when the start is the
  // largest value and the first listed point is not, or when the start is the smallest value and
  // the first listed point is not (max and min are those of range).
  static void AddStart(PointList& list, const numeric::BoundedVector& xs, const numeric::BoundedVector& ys,
                       const numeric::BoundedVector& range);
  // The same for the last point of the curve, appended at the end.
  static void AddEnd(PointList& list, const numeric::BoundedVector& xs, const numeric::BoundedVector& ys,
                     const numeric::BoundedVector& range);

  // Where the straight line through (x1, y1) and (x2, y2) crosses zero: x1 + (x2 − x1) × (−y1) /
  // (y2 − y1); the midpoint of x1 and x2 when y2 − y1 is zero.
  [[nodiscard]] static numeric::BoundedDouble ZeroCrossing(numeric::BoundedDouble x1, numeric::BoundedDouble y1,
                                                           numeric::BoundedDouble x2, numeric::BoundedDouble y2);
};

}  // namespace ui::results
