/*
 * Turns the unit stress profiles of a section into curves by multiplying each with a governing
 * force taken from the member's analysis series. Shear yields one curve and bending two, all drawn
 * against the same profile levels. A force that is not selected or has no samples is replaced by
 * an exact 1, and the curve style records which of the two happened.
 */
#include "engine/calculation/driver/SectionDiagramValues.h"

#include <cmath>

#include "engine/analysis/results/CheckSelection.h"
#include "engine/calculation/driver/MemberResolution.h"
#include "engine/records/AnalysisSetup.h"

namespace engine::calculation {

namespace {

using numeric::BoundedDouble;

constexpr BoundedDouble kOne = BoundedDouble::Exact(1.0);

DiagramCurve Curve(const SectionProfile& profile, const numeric::DoubleVector& diagram, BoundedDouble factor,
                   bool scaled) {
  return DiagramCurve{scaled ? CurveStyle::First : CurveStyle::Second, profile.Levels,
                      numeric::BoundedVector::MultiplyScalar(numeric::BoundedVector::FromDoubleVector(diagram), factor)};
}

}  // namespace

SectionDiagramValues SectionDiagramValues::Build(const records::AnalysisSeries& vectors,
                                                 const analysis::CheckSelection& selection,
                                                 const SectionProfile& profile) {
  const numeric::BoundedVector& shear = vectors.Polynomial0;
  const numeric::BoundedVector& moment = vectors.Polynomial2;
  // The vector is tested for null and for samples before its extremes are read, so Min and Max are
  // not asked of an empty series.
  const bool scaleShear = selection.Has(analysis::CheckSelection::kShear) && shear && shear.Count() > 0;
  const bool scaleMoment = selection.Has(analysis::CheckSelection::kFlexure) && moment && moment.Count() > 0;

  BoundedDouble shearFactor = kOne;
  if (scaleShear) {
    const BoundedDouble low = shear.Min();
    const BoundedDouble high = shear.Max();
    // Magnitudes are compared but the signed value is kept: extremes of -80 and 50 give -80. The
    // comparison is strict, so -50 and 50 give 50.
    shearFactor = std::fabs(low.Snapped()) > std::fabs(high.Snapped()) ? low : high;
  }
  // Without a usable moment both factors are 1, and the two bending curves come out identical.
  const BoundedDouble smallest = scaleMoment ? moment.Min() : kOne;
  const BoundedDouble largest = scaleMoment ? moment.Max() : kOne;

  SectionDiagramValues values;
  values.ShearCurve = Curve(profile, profile.FirstDiagram, shearFactor, scaleShear);
  values.MomentCurves = {Curve(profile, profile.SecondDiagram, smallest, scaleMoment),
                         Curve(profile, profile.SecondDiagram, largest, scaleMoment)};
  return values;
}

}  // namespace engine::calculation
