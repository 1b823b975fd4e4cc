// The simply supported beam's full result entry, for the result-item providers and the screens
// that show them: w = 10 kN/m over L = 6 m, sampled every metre.
//
// By hand: V = 30 − 10x kN, M = 30x − 5x² kN·m (45 kN·m at midspan); a constant axial
// compression of 20 kN; with EI = 10 MN·m², the slope θ = w (L³ − 6Lx² + 4x³) / (24 EI) and the
// deflection y = w x (L³ − 2Lx² + x³) / (24 EI) (5wL⁴ / 384EI = 6.75 mm at midspan). The
// stresses: A = V / Av with Av = 0.005 m², B = M / S and C = −M / S with S = 0.001 m³.
//
// The checks: shear strength 100 kN, compression 200 kN, tension 300 kN, flexure 500 kN·m, the
// deflection limit L / 360, and the section's stress limits 345, 250 and 200 MPa (first, second,
// third). The demands carry their ratios as given below.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/analysis/results/ResultEvaluation.h"
#include "engine/checks/runners/CheckRunners.h"
#include "engine/records/AnalysisSetup.h"
#include "engine/records/CheckResults.h"
#include "numeric/BoundedVector.h"
#include "ui/results/entry/ResultEntry.h"

namespace beamentry {

constexpr double kSpan = 6.0;
constexpr double kLoad = 10000.0;
constexpr double kStiffness = 1.0e7;
constexpr double kShearArea = 0.005;
constexpr double kModulus = 0.001;
constexpr std::int32_t kSamples = 7;

inline double Shear(double x) { return kLoad * (kSpan / 2.0 - x); }
inline double Moment(double x) { return kLoad * x * (kSpan - x) / 2.0; }
inline double Slope(double x) {
  return kLoad * (kSpan * kSpan * kSpan - 6.0 * kSpan * x * x + 4.0 * x * x * x) / (24.0 * kStiffness);
}
inline double Deflection(double x) {
  return kLoad * x * (kSpan * kSpan * kSpan - 2.0 * kSpan * x * x + x * x * x) / (24.0 * kStiffness);
}

template <class F>
numeric::BoundedVector Along(F value) {
  std::vector<double> values;
  for (std::int32_t i = 0; i < kSamples; ++i) values.push_back(value(static_cast<double>(i)));
  return numeric::BoundedVector::FromDoubles(values);
}

inline numeric::BoundedVector Constant(double value) {
  return Along([value](double) { return value; });
}

inline engine::records::AnalysisSeries BeamSeries() {
  engine::records::AnalysisSeries s;
  s.Positions = Along([](double x) { return x; });
  s.Polynomial0 = Along(Shear);
  s.Polynomial1 = Constant(20000.0);
  s.Polynomial1Positive = Constant(20000.0);
  s.Polynomial1Negative = Constant(0.0);
  s.Polynomial2 = Along(Moment);
  s.Polynomial3 = Along(Slope);
  s.Polynomial5 = Along(Deflection);
  s.Polynomial4 = Along(Deflection);
  s.ScaledPolynomial0 = Along([](double x) { return Shear(x) / kShearArea; });
  s.ScaledPolynomial2B = Along([](double x) { return Moment(x) / kModulus; });
  s.ScaledPolynomial2C = Along([](double x) { return -Moment(x) / kModulus; });
  return s;
}

inline engine::analysis::CheckEntry<engine::analysis::GoverningValue> Demand(double ratio) {
  engine::analysis::GoverningValue value;
  value.Ratio = numeric::BoundedDouble::FromDouble(ratio);
  return {value, {}};
}

// The ratios of the demands: shear 0.3, compression 0.1, tension 0.05, flexure 0.09, deflection
// 0.4; stresses 0.2, 0.3, 0.4, 0.5 and 0.6 in field order.
inline engine::analysis::CheckEvaluation BeamDemands() {
  engine::analysis::CheckEvaluation d;
  d.Shear = Demand(0.3);
  d.Compression = Demand(0.1);
  d.Tension = Demand(0.05);
  engine::analysis::GoverningFlexureValue flexure;
  flexure.Ratio = numeric::BoundedDouble::FromDouble(0.09);
  d.Flexure.Value = flexure;
  d.Deflection = Demand(0.4);
  return d;
}

inline engine::analysis::ResultSummary BeamStressDemands() {
  return {Demand(0.2), Demand(0.3), Demand(0.4), Demand(0.5), Demand(0.6)};
}

inline engine::checks::CheckRunResults BeamChecks() {
  engine::checks::CheckRunResults c;
  c.DeflectionLimits = Constant(kSpan / 360.0);
  c.SectionFirstLimits = Constant(345.0e6);
  c.SectionSecondLimits = Constant(250.0e6);
  c.SectionThirdLimits = Constant(200.0e6);
  c.Shear.emplace().PositionStrengths = Constant(100000.0);
  c.Compression.emplace().PositionStrengths = Constant(200000.0);
  c.Tension.emplace().PositionStrengths = Constant(300000.0);
  c.Flexure.emplace().PositionStrengths = Constant(500000.0);
  return c;
}

// Every show flag set, the checks, the demands, and two load cases (each the governing series again).
inline ui::results::ResultEntry BeamEntry() {
  ui::results::ResultBlock block;
  block.SetSeries(BeamSeries());
  block.SetChecks(BeamChecks());
  block.SetDemands(BeamDemands());
  block.SetStressDemands(BeamStressDemands());
  block.SetCaseSeries(ui::results::ResultBlock::SeriesList{BeamSeries(), BeamSeries()});
  block.SetShowStress(true);
  block.SetShowShear(true);
  block.SetShowAxial(true);
  block.SetShowMoment(true);
  block.SetShowLength(true);
  block.SetShowAngle(true);
  block.SetShowLengthA(true);
  ui::results::ResultEntry entry;
  entry.SetBlock(block);
  return entry;
}

}  // namespace beamentry
