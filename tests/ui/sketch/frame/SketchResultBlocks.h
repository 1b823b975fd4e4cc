// Member results of the sketch tests: the series of a member's result block sampled from
// closed-form functions along the member.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/records/AnalysisSetup.h"
#include "numeric/BoundedVector.h"
#include "numeric/DoubleVector.h"
#include "ui/results/entry/ResultBlock.h"
#include "ui/sketch/frame/SketchState.h"

namespace sketchtest {

using Along = std::function<double(double)>;

// The samples of a member result: 25 points evenly spread over the member.
constexpr int kResultSamples = 24;

// f at kResultSamples + 1 evenly spaced points of 0..L.
inline numeric::BoundedVector SampledSeries(double length, const Along& f) {
  std::vector<double> values;
  for (int i = 0; i <= kResultSamples; ++i) values.push_back(f(length * i / kResultSamples));
  return numeric::BoundedVector::FromDoubles(values);
}

// A member result whose moment, shear and axial force (N·m, N) are the functions of the position
// along 0..L (zero where none is given), every result section shown.
inline std::shared_ptr<const ui::results::ResultBlock> ResultAlong(double length, const Along& moment,
                                                                  const Along& shear = {}, const Along& axial = {}) {
  const auto zero = [](double) { return 0.0; };
  engine::records::AnalysisSeries series;
  series.Positions = SampledSeries(length, [](double x) { return x; });
  series.Polynomial2 = SampledSeries(length, moment ? moment : zero);
  series.Polynomial0 = SampledSeries(length, shear ? shear : zero);
  series.Polynomial1 = SampledSeries(length, axial ? axial : zero);
  auto block = std::make_shared<ui::results::ResultBlock>();
  block->SetSeries(std::move(series));
  block->SetShowMoment(true);
  block->SetShowShear(true);
  block->SetShowAxial(true);
  return block;
}

}  // namespace sketchtest
