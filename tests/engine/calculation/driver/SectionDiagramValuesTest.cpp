/*
 * Checks how the curves drawn over a section's depth are made from a bare profile and the forces
 * of a series. The same series and profile go through Build twice, once with shear and flexure
 * selected and once with nothing selected. Selected curves are the profile's diagrams times a
 * governing force, with style First; unselected ones are the diagrams themselves, with style
 * Second.
 */
#include "engine/calculation/driver/SectionDiagramValues.h"

#include <gtest/gtest.h>

#include "engine/analysis/results/CheckSelection.h"
#include "engine/calculation/driver/MemberResolution.h"
#include "engine/records/AnalysisSetup.h"
#include "numeric/DoubleVector.h"

#include <vector>

namespace {

using engine::analysis::CheckSelection;
using engine::calculation::CurveStyle;
using engine::calculation::SectionDiagramValues;
using engine::calculation::SectionProfile;
using numeric::BoundedVector;

// Shear (3, -5) and moment (-2, 4) at two samples against a two-level profile: the shear curve
// takes -5 (the larger magnitude), the moment curves -2 and 4; unselected curves are the bare
// profile.
TEST(SectionDiagramValuesTest, CurvesAreScaledByTheGoverningForcesOfTheSelectedChecks) {
  SectionProfile profile;
  profile.Levels = BoundedVector::FromDoubles(std::vector<double>{-0.1, 0.1});
  profile.FirstDiagram = numeric::DoubleVector::FromSequence({0.0, 2.0});
  profile.SecondDiagram = numeric::DoubleVector::FromSequence({-1.0, 1.0});
  engine::records::AnalysisSeries series;
  // Polynomial0 holds the shear and Polynomial2 the moment.
  series.Polynomial0 = BoundedVector::FromDoubles(std::vector<double>{3, -5});
  series.Polynomial2 = BoundedVector::FromDoubles(std::vector<double>{-2, 4});

  CheckSelection both;
  both.Flags[CheckSelection::kShear] = true;
  both.Flags[CheckSelection::kFlexure] = true;
  const SectionDiagramValues scaled = SectionDiagramValues::Build(series, both, profile);
  EXPECT_EQ(CurveStyle::First, scaled.ShearCurve.Style);
  // 2.0 x -5: the magnitude picks the sample, but its sign stays, so the curve changes side.
  EXPECT_EQ(-10, scaled.ShearCurve.Values[1].Value());
  // The curve refers to the profile's own level vector, not to an equal copy.
  EXPECT_TRUE(scaled.ShearCurve.Levels.SameObject(profile.Levels));
  EXPECT_EQ(2, scaled.MomentCurves.first.Values[0].Value());   // -1 x -2
  EXPECT_EQ(4, scaled.MomentCurves.second.Values[1].Value());  // 1 x 4

  const SectionDiagramValues bare = SectionDiagramValues::Build(series, CheckSelection{}, profile);
  EXPECT_EQ(CurveStyle::Second, bare.ShearCurve.Style);
  EXPECT_EQ(2, bare.ShearCurve.Values[1].Value());
  EXPECT_EQ(-1, bare.MomentCurves.first.Values[0].Value());
  EXPECT_EQ(1, bare.MomentCurves.second.Values[1].Value());
}

}  // namespace
